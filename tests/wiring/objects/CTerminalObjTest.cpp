// The element base through a fake part kind with two devices: its record, the geometry that follows
// the rectangle and angle, names and values handed to the devices, a simulation run's state, the
// terminal mark and the hotspot cursors.
#include "wiring/objects/CTerminalObj.h"

#include "model/CircuitCodes.h"

#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"
#include "WiringTestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace wiringtest;

namespace {

// The record of the fake part: the CObj record (serial 3, picture "relay_01.kgb" at (0, 0, 100, 200)
// turned 90 degrees, name "K1"), state 2, the circuit area, insets (5, 6, 7, 8), the coil's and the
// contact's records, 20 reserved values.
Rec DeviceRecord(std::string_view name, std::int32_t category, std::int32_t state)
{
    Rec r;
    r.str(name).i32(category).i32(0).i32(state).i32(0).i32(100).i32(250).i32(10).zeros(3).i32(3).zeros(9);
    return r.zeros(20);
}

Rec PartRecord(CRect area)
{
    Rec obj;
    obj.i32(0).i32(0).str("K1").f64(3.0).rec(PictureRecord("relay_01.kgb", {}, 0, {0, 0, 100, 200}, 90));
    obj.f32(100.0f).f32(250.0f).str("K1").i32(0).i32(0).i32(1).i32(1).f32(0).f32(0).f32(10.0f).f32(0).zeros(20);
    obj.i32(0).i32(0).i32(0);           // no labels
    obj.i32(0).i32(0).i32(0).i32(0);    // effect handle, created flags
    obj.i32(0).i32(0).i32(0).zeros(17); // placing, lock, bend, reserved
    Rec r;
    r.rec(obj).i32(2).rect(area.left, area.top, area.right, area.bottom).rect(5, 6, 7, 8);
    r.rec(DeviceRecord("K1", 6, 1)).rec(DeviceRecord("K1", 7, 0));
    return r.i32(1).zeros(19);
}

} // namespace

TEST(ElementBaseRecord, LoadingRecomputesHotspotsAreaAndTerminalsFromRectangleAndAngle)
{
    ContextScope scope;
    FakeTwoDevicePart part;
    // The stored area is stale; it follows from the rectangle and the angle once loaded.
    Load(part, PartRecord({1, 1, 1, 1}).bytes());
    EXPECT_EQ(part.GetState(), 2);
    EXPECT_EQ(part.m_shown, std::vector<std::int32_t>{2});
    EXPECT_EQ(part.Hotspots()[0].m_rect, CRect(40, 10, 80, 170));
    EXPECT_EQ(part.CircuitArea().GetRect(), CRect(8, 5, 94, 193));
    EXPECT_EQ(part.m_coil.GetTerminal(0)->GetPosition(), CPoint(90, 10));
    EXPECT_EQ(part.m_coil.GetTerminal(1)->GetPosition(), CPoint(10, 10));
    EXPECT_EQ(part.m_contact.GetTerminal(0)->GetPosition(), CPoint(90, 50));
    EXPECT_EQ(part.m_contact.GetTerminal(1)->GetPosition(), CPoint(10, 50));
    EXPECT_EQ(part.m_coil.GetCategory(), 6);
    EXPECT_EQ(part.m_contact.GetCategory(), 7);
    EXPECT_EQ(part.GetReserved(0), 1);
    EXPECT_EQ(Store(part), PartRecord({8, 5, 94, 193}).bytes());
}

TEST(ElementBaseRecord, EveryCutIsAnArchiveError)
{
    ContextScope scope;
    const Bytes whole = PartRecord({8, 5, 94, 193}).bytes();
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        FakeTwoDevicePart part;
        CArchive ar(Bytes(whole.begin(), whole.begin() + cut));
        EXPECT_THROW(part.Serialize(ar), CArchiveException) << "cut at " << cut;
    }
}

TEST(ElementBase, HandsNameAndValuesToEveryDeviceClampingFloats)
{
    ContextScope scope;
    struct Case {
        double value;
        std::int32_t expected;
        // The whole amperes of the maximum current kept for older readers: rounded up.
        std::int32_t wholeAmperes;
    };
    const Case cases[] = {
        {1.9, 1, 2},
        {-1.9, -1, -1},
        {0.75, 0, 1},
        {std::nan(""), 0, 0},
        {1e20, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
        {-1e20, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        FakeTwoDevicePart part;
        CObjInfo info;
        info.SetName("MC1");
        info.SetMaxCurrent(c.value);
        info.SetMaxVoltage(220.0);
        info.SetPresentCurrent(0.5);
        info.SetPresentVoltage(c.value);
        info.SetPower(60.0);
        info.SetSetValue(3.7);
        part.SetInfo(info);
        for (FakeDevice* d : {&part.m_coil, &part.m_contact}) {
            EXPECT_EQ(d->GetName(), "MC1");
            EXPECT_EQ(d->GetMaxCurrent(), c.wholeAmperes) << c.value;
            EXPECT_EQ(d->GetMaxVoltage(), 220);
            EXPECT_EQ(d->GetPresentCurrent(), 0);
            EXPECT_EQ(d->GetPresentVoltage(), c.expected) << c.value;
            EXPECT_EQ(d->GetPower(), 60);
            EXPECT_EQ(d->GetSetValue(), 3);
        }
    }
}

TEST(ElementBase, MeteredDevicesTakeThePresentAmperesInHundredths)
{
    // The record shows amperes; a fuse, thermal relay or ammeter keeps hundredths, so 2.2 A in the
    // record is 220 in the device (cutting 2.2 to 2 made it 0.02 A). Other devices keep a source
    // index there and take the amperes cut to an integer, as before.
    ContextScope scope;
    struct Case {
        std::int32_t category;
        double amperes;
        std::int32_t expected;
    };
    const Case cases[] = {
        {circuit::kCatFuse, 2.2, 220},        {circuit::kCatThermalRelay, 2.01, 201}, {circuit::kCatAmmeter, 0.5, 50},
        {circuit::kCatFuse, std::nan(""), 0}, {circuit::kCatFuse, 1e20, INT_MAX},     {circuit::kCatLamp, 2.2, 2},
    };
    for (const Case& c : cases) {
        FakeTwoDevicePart part;
        part.m_coil.SetCategory(c.category);
        CObjInfo info;
        info.SetPresentCurrent(c.amperes);
        part.SetInfo(info);
        EXPECT_EQ(part.m_coil.GetPresentCurrent(), c.expected) << c.category << " " << c.amperes;
    }
}

TEST(ElementBase, UniqueNameNamesTheDevicesAndCollectingHandsThemOver)
{
    ContextScope scope;
    FakeTwoDevicePart a, b;
    a.SetUniqueName("계전기(8핀)");
    b.SetUniqueName("계전기(8핀)");
    EXPECT_EQ(b.GetName(), "계전기(8핀)_1");
    EXPECT_EQ(b.GetDisplayName(), "계전기(8핀)_1");
    EXPECT_EQ(b.m_contact.GetName(), "계전기(8핀)_1");
    std::vector<CCircuitObj*> list;
    a.CollectDevices(list);
    b.CollectDevices(list);
    const std::vector<CCircuitObj*> expected{&a.m_coil, &a.m_contact, &b.m_coil, &b.m_contact};
    EXPECT_EQ(list, expected);
}

TEST(ElementBase, SimulationRunRestoresTheStateItStartedWith)
{
    ContextScope scope;
    FakeTwoDevicePart part;
    part.StoreState(1);
    part.m_coil.SetInPath(1);
    part.SetSimulating(1);
    EXPECT_EQ(part.GetSavedState(), 1);
    EXPECT_EQ(part.m_coil.GetInPath(), 0);
    EXPECT_EQ(part.m_coil.m_nDisabled, 0);
    EXPECT_EQ(part.m_contact.m_nDisabled, 0);
    part.SetState(3); // tripped during the run
    part.m_shown.clear();
    part.SetSimulating(0);
    EXPECT_EQ(part.m_shown, std::vector<std::int32_t>{1});
    EXPECT_EQ(part.GetState(), 1);
}

TEST(ElementBase, CopyTakesDevicesAndHotspotsOnlyAsFarAsBothHave)
{
    ContextScope scope;
    FakeTwoDevicePart source;
    source.m_coil.SetCategory(6);
    source.m_contact.SetCategory(7);
    source.StoreState(4);
    source.Hotspots()[0].Set(9, 5, CRect(1, 2, 3, 4), 1, 1, 1, 1);
    FakeTwoDevicePart shorter;
    shorter.Devices().pop_back(); // a mismatched pair must not run off the shorter array
    shorter.Hotspots().clear();
    shorter.CopyFrom(source);
    EXPECT_EQ(shorter.m_coil.GetCategory(), 6);
    EXPECT_EQ(shorter.m_contact.m_nCopied, 0);
    EXPECT_EQ(shorter.GetState(), 4);
    FakeTwoDevicePart same;
    same.CopyFrom(source);
    EXPECT_EQ(same.m_contact.GetCategory(), 7);
    EXPECT_EQ(same.Hotspots()[0].m_nId, 9);
    EXPECT_NE(same.GetSerial(), source.GetSerial());
}

TEST(ElementBase, WireEndSnapsOntoTheDeviceTerminalUnderIt)
{
    ContextScope scope;
    FakeTwoDevicePart part;
    part.MoveTo(CRect(100, 100, 200, 300), 0);
    // Coil terminal 0 at (110, 110): the 15 x 15 box around it holds (115, 104).
    CPort wireEnd(115, 104, 0, 0, nullptr, 0);
    EXPECT_EQ(part.GetTerminalPointAt(&wireEnd, 115, 104, nullptr), CPoint(110, 110));
    EXPECT_EQ(wireEnd.GetPosition(), CPoint(110, 110));
    CPort far(160, 200, 0, 0, nullptr, 0);
    EXPECT_EQ(part.GetTerminalPointAt(&far, 160, 200, nullptr), CPoint(0, 0));
    EXPECT_EQ(far.GetPosition(), CPoint(160, 200));
}

TEST(ElementBase, TerminalMarkFollowsTheCursorAndIsErasedOnLeaving)
{
    EnsureQtApplication();
    ContextScope scope;
    FakeTwoDevicePart part;
    part.MoveTo(CRect(0, 0, 100, 200), 0); // coil terminals at (10, 10) and (10, 90)
    FakeView view;
    CRecordingPaintDevice device;
    QPainter dc(&device);

    EXPECT_EQ(part.DrawTerminalMark(1, 10, 10, &view, &dc, 0), 1);
    EXPECT_EQ(part.GetMarkRect(), CRect(3, 3, 17, 17));
    ASSERT_EQ(device.Count(CRecordedPrimitive::Kind::ellipse), 1u);
    EXPECT_EQ(device.OfKind(CRecordedPrimitive::Kind::ellipse)[0].brush.color(), QColor(6, 150, 6));
    EXPECT_TRUE(view.m_invalidated.empty());

    // The same terminal again: still on it, nothing redrawn.
    EXPECT_EQ(part.DrawTerminalMark(1, 12, 8, &view, &dc, 0), 1);
    EXPECT_EQ(device.Count(CRecordedPrimitive::Kind::ellipse), 1u);

    // To the other terminal: the old mark is erased, the new one drawn.
    EXPECT_EQ(part.DrawTerminalMark(1, 10, 90, &view, &dc, 0), 1);
    EXPECT_EQ(view.m_invalidated, std::vector<CRect>{CRect(3, 3, 17, 17)});
    EXPECT_EQ(part.GetMarkRect(), CRect(3, 83, 17, 97));

    // Off the part: erased, no mark left.
    EXPECT_EQ(part.DrawTerminalMark(0, 500, 500, &view, &dc, 0), 0);
    EXPECT_EQ(view.m_invalidated.back(), CRect(3, 83, 17, 97));
    EXPECT_TRUE(part.GetMarkRect().IsRectNull());
    EXPECT_EQ(part.DrawTerminalMark(0, 500, 500, &view, &dc, 0), 0);
    EXPECT_EQ(view.m_invalidated.size(), 2u);

    // Placing a part never marks.
    EXPECT_EQ(part.DrawTerminalMark(1, 10, 10, &view, &dc, CTerminalObj::kHitPlacing), 1);
    EXPECT_EQ(device.Count(CRecordedPrimitive::Kind::ellipse), 2u);
    EXPECT_TRUE(part.GetMarkRect().IsRectNull());
}

TEST(ElementBase, HiddenInternalCircuitDrawsOnlyPictureAndLabels)
{
    EnsureQtApplication();
    ContextScope scope;
    FakeView view;
    CRecordingPaintDevice device;
    QPainter dc(&device);
    FakeTwoDevicePart part;
    part.MoveTo(CRect(0, 0, 100, 200), 0);
    part.Draw(dc, &view);
    EXPECT_TRUE(part.m_coil.m_drawnSimulating.empty());

    part.SetHideInternalCircuit(0);
    part.SetSimulating(1);
    device.Clear();
    part.Draw(dc, &view);
    EXPECT_EQ(part.m_coil.m_drawnSimulating, std::vector<std::int32_t>{1});
    EXPECT_EQ(part.m_contact.m_drawnSimulating, std::vector<std::int32_t>{1});
    // The area less the insets (5, 6, 7, 8) is cleared to white under the symbols.
    ASSERT_GE(device.Count(CRecordedPrimitive::Kind::rect), 1u);
    const CRecordedPrimitive area = device.OfKind(CRecordedPrimitive::Kind::rect)[0];
    EXPECT_EQ(area.rect, QRectF(5, 6, 88, 186));
    EXPECT_EQ(area.brush.color(), QColor(Qt::white));
}

TEST(ElementBase, TurnsAFreshStatePictureByQuarterTurns)
{
    ContextScope scope;
    struct Case {
        int angle;
        CRect placement;
    };
    const Case cases[] = {{0, {100, 100, 160, 120}},
                          {90, {100, 100, 120, 160}},
                          {180, {100, 100, 160, 120}},
                          {270, {100, 100, 120, 160}},
                          {45, {100, 100, 160, 120}}};
    for (const Case& c : cases) {
        CTerminalObj part;
        part.GetImage().SetPlacementDirect(CRect(100, 100, 160, 120));
        part.RotatePictureTo(c.angle);
        EXPECT_EQ(part.GetObjRect(), c.placement) << c.angle;
    }
}

TEST(HotspotCursors, TableTurnsEachTypeClockwiseWithThePart)
{
    const int expected[11][4] = {
        {178, 178, 178, 178}, {181, 188, 185, 179}, {188, 185, 179, 181}, {185, 179, 181, 188},
        {179, 181, 188, 185}, {184, 187, 186, 182}, {182, 184, 187, 186}, {183, 189, 183, 189},
        {187, 186, 182, 184}, {186, 182, 184, 187}, {189, 183, 189, 183},
    };
    const int angles[4] = {0, 90, 180, 270};
    for (int type = 0; type < 11; ++type)
        for (int a = 0; a < 4; ++a)
            EXPECT_EQ(HotspotCursorFor(type, angles[a]), expected[type][a]) << type << " at " << angles[a];
    EXPECT_EQ(HotspotCursorFor(1, 45), 0);
    EXPECT_EQ(HotspotCursorFor(11, 0), 0);
    EXPECT_EQ(HotspotCursorFor(-1, 0), 0);
}

TEST(HotspotCursors, EachCursorHasItsHotSpotOnTheTip)
{
    struct Case {
        int id;
        QPoint hot;
    };
    // 32 x 32 pictures: the arrows reach 13 from the centre (16, 16); the double arrows are held in
    // the middle; the hand by its finger tip.
    const Case cases[] = {
        {kCursorHand, {12, 1}},       {kCursorRight, {29, 16}},  {kCursorLeft, {3, 16}},
        {kCursorUp, {16, 3}},         {kCursorDown, {16, 29}},   {kCursorUpLeft, {7, 7}},
        {kCursorDownRight, {25, 25}}, {kCursorUpRight, {25, 7}}, {kCursorDownLeft, {7, 25}},
        {kCursorLeftRight, {16, 16}}, {kCursorUpDown, {16, 16}},
    };
    for (const Case& c : cases) {
        QPoint hot;
        const QImage image = CHotspotCursors::DrawCursorImage(c.id, &hot);
        EXPECT_EQ(image.size(), QSize(32, 32)) << c.id;
        EXPECT_EQ(hot, c.hot) << c.id;
    }
    EXPECT_TRUE(CHotspotCursors::DrawCursorImage(180, nullptr).isNull());
}

TEST(HotspotCursors, RightwardTypeOnAPartTurnedHalfwayShowsTheRightArrow)
{
    EnsureQtApplication();
    ContextScope scope;
    FakeTwoDevicePart part;
    part.SetAngle(180);
    EXPECT_EQ(part.SetHotspotCursor(1), kCursorRight);
    ASSERT_EQ(scope.host.m_cursorHotSpots.size(), 1u);
    EXPECT_EQ(scope.host.m_cursorHotSpots[0], QPoint(29, 16));
    part.SetAngle(45);
    EXPECT_EQ(part.SetHotspotCursor(1), 0);
    EXPECT_EQ(scope.host.m_cursorHotSpots.size(), 1u);
}
