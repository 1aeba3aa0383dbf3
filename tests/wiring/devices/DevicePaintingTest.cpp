// The shapes that make each symbol, recorded rather than rasterised.
#include "DeviceScenario.h"

#include "model/CSymbolStandard.h"
#include "model/CircuitCodes.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"
#include "wiring/devices/CDeviceGraphics.h"
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/devices/ContactPainters.h"
#include "wiring/devices/LoadDevices.h"
#include "wiring/devices/MotorDevices.h"
#include "wiring/devices/HandSwitchDevices.h"
#include "wiring/devices/ProtectionDevices.h"
#include "wiring/devices/SwitchDevices.h"
#include "wiring/devices/TimerDevices.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

using namespace circuit;
using Kind = CRecordedPrimitive::Kind;

namespace {

// These values go unchanged to the owner, to CDeviceGraphics and to the program-wide setting, so
// they must match the numbering used there.
constexpr std::int32_t kIEC = 0;
constexpr std::int32_t kKS = 1;

// One recording device serves all drawings of a test. DrawDevice and Paint both clear it first, so
// counts and lookups refer to the latest drawing only, and anything needed from an earlier one has
// to be copied out before drawing again.
class DevicePainting : public ::testing::Test {
protected:
    // Qt needs an application object before fonts and text can be used, and many symbols draw
    // text.
    void SetUp() override { EnsureQtApplication(); }

    // Draws the device in a part at (100,100)-(300,300), angle as given.
    void DrawDevice(CCirDevice& d, std::int32_t standard, int boxW, int boxH, int simulating = 0, int angle = 0,
                    CRect part = {100, 100, 300, 300})
    {
        // The standard reaches the device through its owner, so it is set before the device is
        // drawn. The owner is a fixture member and outlives the devices, which are local to the
        // test bodies.
        owner.SetStandard(standard);
        // The device's own category and type are handed back to it, so Setup does not change them.
        // The point list holds one default point per terminal; the real places come from
        // PlaceTerminals.
        d.Setup(&owner, d.GetCategory(), d.GetType(), 0, 0, 0, 0, 0, boxW, boxH,
                std::vector<CPoint>(d.GetTerminalCount()));
        // Has to come before Draw and use the same angle, so that terminals and symbol are laid
        // out for the same orientation.
        d.PlaceTerminals(angle, part);
        device.Clear();
        // The painter ends when this method returns. Qt allows one active painter per device, so a
        // painter left open would block the next drawing.
        QPainter p(&device);
        d.Draw(simulating, p, angle);
    }

    // For the free symbol functions, which take no device or owner: the standard goes straight
    // into the graphics object. That object is declared after the painter it uses, so it is
    // destroyed first.
    template <class F> void Paint(std::int32_t standard, F f)
    {
        device.Clear();
        QPainter p(&device);
        CDeviceGraphics g(p, standard);
        f(g);
    }

    // Matches whole segments by their end points, in either drawing direction. A longer line that
    // merely covers the segment does not count, so a negative check means no more than that this
    // exact segment is missing.
    bool HasLine(int x1, int y1, int x2, int y2) const
    {
        for (const CRecordedPrimitive& r : device.OfKind(Kind::line)) {
            const QPointF a = r.points[0], b = r.points[1];
            if ((Near(a, x1, y1) && Near(b, x2, y2)) || (Near(a, x2, y2) && Near(b, x1, y1)))
                return true;
        }
        // Polylines count segment by segment.
        for (const CRecordedPrimitive& r : device.OfKind(Kind::polyline))
            for (int i = 0; i + 1 < r.points.size(); ++i) {
                const QPointF a = r.points[i], b = r.points[i + 1];
                if ((Near(a, x1, y1) && Near(b, x2, y2)) || (Near(a, x2, y2) && Near(b, x1, y1)))
                    return true;
            }
        return false;
    }
    // Compares only the bounding rectangle, not pen or brush; tests that care about colour look at
    // the recorded primitives themselves.
    bool HasShape(Kind kind, int x, int y, int w, int h) const
    {
        for (const CRecordedPrimitive& r : device.OfKind(kind))
            if (std::abs(r.rect.x() - x) < 0.01 && std::abs(r.rect.y() - y) < 0.01 &&
                std::abs(r.rect.width() - w) < 0.01 && std::abs(r.rect.height() - h) < 0.01)
                return true;
        return false;
    }
    // The tolerance absorbs floating-point rounding from the painter's transformation, while a
    // shift of one unit still fails.
    static bool Near(QPointF p, int x, int y) { return std::abs(p.x() - x) < 0.01 && std::abs(p.y() - y) < 0.01; }

    CFakeOwner owner;
    CRecordingPaintDevice device;
};

} // namespace

// The leads run from each dot towards the middle by k: 106 + 16 = 122 and 154 - 16 = 138. The
// blade starts at the lower lead's end (115,138) and reaches (115,122) when closed, or swings to
// (107,118) when open.
TEST_F(DevicePainting, ContactBladeAndContactMarksByStandardAndPosition)
{
    // Box 30 x 60 at (100,100), no labels: cx 115, y1 106, y2 154, k 16.
    CCirContact contact;
    contact.SetPosition(0);
    DrawDevice(contact, kIEC, 30, 60);
    EXPECT_TRUE(HasLine(115, 106, 115, 122)) << device.Dump();
    EXPECT_TRUE(HasLine(115, 154, 115, 138));
    EXPECT_TRUE(HasLine(115, 138, 107, 118)); // open blade
    // In IEC the two ellipses are the terminal dots alone; the contact circles counted below exist
    // only in KS.
    EXPECT_EQ(device.Count(Kind::ellipse), 2u);

    contact.SetPosition(1);
    DrawDevice(contact, kIEC, 30, 60);
    EXPECT_TRUE(HasLine(115, 138, 115, 122)); // closed blade

    contact.SetPosition(0);
    DrawDevice(contact, kKS, 30, 60);
    EXPECT_EQ(device.Count(Kind::ellipse), 4u); // two terminals, two contact circles
    EXPECT_TRUE(HasShape(Kind::ellipse, 112, 119, 6, 6));
    EXPECT_TRUE(HasShape(Kind::ellipse, 112, 138, 6, 6));
    // The bar moves sideways instead of swinging: closed, it touches the circles' right edge at
    // 112 + 6 = 118; open, it stands 4 further right at 122.
    EXPECT_TRUE(HasLine(122, 119, 122, 144)); // open bar
    contact.SetPosition(1);
    DrawDevice(contact, kKS, 30, 60);
    EXPECT_TRUE(HasLine(118, 119, 118, 144)); // closed bar
}

// The link length is signed: -12 takes the line from the contact's axis at 115 to 103, at the
// middle height of 130. Powered, in the path and simulating together turn the symbol lines red,
// which is what makes a black linkage line distinguishable.
TEST_F(DevicePainting, LinkageLineIsDashedAndAlwaysBlack)
{
    CCirContact contact;
    contact.SetPosition(1);
    contact.SetLinkLength(-12);
    contact.SetPowered(1);
    contact.SetInPath(1);
    DrawDevice(contact, kIEC, 30, 60, 1);
    bool found = false;
    for (const CRecordedPrimitive& r : device.OfKind(Kind::line)) {
        // The pen style tells the two kinds apart: solid lines belong to the symbol, and whatever
        // else is recorded must be the linkage.
        if (r.pen.style() == Qt::SolidLine) {
            EXPECT_EQ(r.pen.color(), QColor(255, 0, 0)) << "symbol lines are red while energised";
            continue;
        }
        found = true;
        EXPECT_EQ(r.pen.color(), QColor(0, 0, 0));
        EXPECT_EQ(r.pen.dashPattern(), (QList<qreal>{2.0, 1.0}));
        EXPECT_TRUE(Near(r.points[0], 115, 130) && Near(r.points[1], 103, 130)) << device.Dump();
    }
    // Without this the test would pass if no dashed line were drawn at all, since the loop would
    // then have nothing to check.
    EXPECT_TRUE(found);
}

TEST_F(DevicePainting, CoilIsARectangleInIecAndAWhiteFilledCircleInKs)
{
    // Box 30 x 60 at (100,100): cx 115, cy 130.
    CCirCoil coil;
    DrawDevice(coil, kIEC, 30, 60);
    // Both coil shapes are centred on (115,130): the rectangle spans 109 to 121 by 127 to 133, the
    // KS ellipse 105 to 125 by 121 to 139.
    EXPECT_TRUE(HasShape(Kind::rect, 109, 127, 12, 6)) << device.Dump();
    EXPECT_EQ(device.Count(Kind::ellipse), 2u); // terminal dots only

    coil.SetCaption("MC");
    DrawDevice(coil, kKS, 30, 60);
    EXPECT_TRUE(HasShape(Kind::ellipse, 105, 121, 20, 18));
    EXPECT_EQ(device.Count(Kind::rect), 0u);
    EXPECT_TRUE(device.AllText().contains("MC"));
}

// The arc is recorded as a path, so its position is read from the path's bounding rectangle. For
// the IEC box at x 122 with width 6 the centre is 125: the on-delay half covers 122 to 125 and
// ends at the centre, the off-delay half covers 125 to 128 and begins there.
TEST_F(DevicePainting, TimedContactsCarryTheirDelayMarkInBothStandards)
{
    // Box (100,100)-(140,140): cx 120. The mark is a half circle whose centre lies on the side the
    // late movement goes to: right for on-delay, left for off-delay.
    struct Case {
        std::int32_t standard;
        bool offDelay;
        QRectF arcBox; // the full circle the half is taken from
        bool centreRight;
    };
    const Case cases[] = {{kIEC, false, {122, 107, 6, 6}, true},
                          {kIEC, true, {122, 107, 6, 6}, false},
                          {kKS, false, {126, 109, 6, 6}, true},
                          {kKS, true, {123, 109, 6, 6}, false}};
    for (const Case& c : cases) {
        Paint(c.standard, [&](CDeviceGraphics& g) {
            if (c.offDelay)
                DrawOffTimerContactSymbol(g, 0, 0, 2, 100, 100, 140, 140);
            else
                DrawOnTimerContactSymbol(g, 0, 0, 2, 100, 100, 140, 140);
        });
        const auto paths = device.OfKind(Kind::path);
        // A fatal check, because the next line reads the first element.
        ASSERT_EQ(paths.size(), 1u) << c.standard << c.offDelay << device.Dump();
        const QRectF arc = paths[0].path.boundingRect();
        // A half circle is half the box wide, on one side of its centre.
        const double centreX = c.arcBox.center().x();
        EXPECT_NEAR(arc.height(), 6.0, 0.5) << c.standard << c.offDelay;
        EXPECT_NEAR(arc.width(), 3.0, 0.5) << c.standard << c.offDelay;
        // The half circle's flat side lies on the centre line, so the edge compared is the right
        // one for on-delay and the left one for off-delay.
        EXPECT_NEAR(c.centreRight ? arc.right() : arc.left(), centreX, 0.5) << c.standard << c.offDelay;
    }
}

// Circle and cross share the centre (135,111): the circle spans 128 to 142 and the cross reaches 4
// units to each side, from 131 to 139.
TEST_F(DevicePainting, LampHasACrossOnlyInIecAndFillsWhenLitWhileSimulating)
{
    // Box 71 x 77 at (100,100): cx 135.
    CCirLamp lamp;
    lamp.SetColor(0xFF00FF00u);
    DrawDevice(lamp, kIEC, 71, 77);
    EXPECT_TRUE(HasLine(131, 107, 139, 115)) << device.Dump();
    EXPECT_TRUE(HasLine(131, 115, 139, 107));
    EXPECT_TRUE(HasShape(Kind::ellipse, 128, 104, 14, 14));

    DrawDevice(lamp, kKS, 71, 77);
    EXPECT_FALSE(HasLine(131, 107, 139, 115));

    // Lit by its part but no longer in a path: filled with the lamp colour, pen black.
    lamp.SetPosition(1);
    // Simulation is on, but the lamp is neither powered nor in a path. The fill thus depends on
    // its position, while the red pen of an energised symbol must not appear.
    DrawDevice(lamp, kKS, 71, 77, 1);
    bool filled = false;
    for (const CRecordedPrimitive& r : device.OfKind(Kind::ellipse))
        if (r.brush.style() == Qt::SolidPattern && r.brush.color() == QColor(0, 255, 0))
            filled = true;
    EXPECT_TRUE(filled) << device.Dump();
    for (const CRecordedPrimitive& r : device.OfKind(Kind::line))
        EXPECT_EQ(r.pen.color(), QColor(0, 0, 0));
}

// The circle sits on the box's lower edge, 141 + 16 = 157, and is centred on x 129. Counting four
// ellipses also ensures that neither standard adds a shape of its own.
TEST_F(DevicePainting, MotorIsTheSameCircleWithMInBothStandards)
{
    // Box 58 x 57 at (100,100): cx 129, B 157.
    for (std::int32_t standard : {kIEC, kKS}) {
        CCirDCMotor motor;
        DrawDevice(motor, standard, 58, 57);
        EXPECT_TRUE(HasShape(Kind::ellipse, 121, 141, 16, 16)) << device.Dump();
        EXPECT_TRUE(device.AllText().contains("M"));
        EXPECT_EQ(device.Count(Kind::ellipse), 4u); // three terminal dots and the motor
    }
}

// A clockwise quarter turn makes the old bottom edge the new left edge. The rectangle's bottom was
// 127 + 6 = 133, so its new left is 100 + 160 - 133 = 127. Its new top comes from the old left,
// 100 + 109 - 100 = 109, and width and height swap.
TEST_F(DevicePainting, TheSymbolTurnsWithThePartAboutItsBoxCorner)
{
    // At 90 degrees the box (L,T)-(L+30,T+60) is turned clockwise and stays anchored at its
    // top-left corner: the coil's rectangle (109,127,12,6) lands at (L + B - 133, ...) = a
    // 6 x 12 rectangle.
    CCirCoil coil;
    DrawDevice(coil, kIEC, 30, 60, 0, 90);
    // The area at 90 degrees is the part rectangle itself (no margins): box (100,100)-(130,160).
    const auto rects = device.OfKind(Kind::rect);
    // Stops the test here if the rectangle is missing, as the checks below index it.
    ASSERT_EQ(rects.size(), 1u);
    // (x, y) -> (L + B - y, T + x - L) with L 100, T 100, B 160.
    EXPECT_NEAR(rects[0].rect.x(), 100 + 160 - 133, 0.01);
    EXPECT_NEAR(rects[0].rect.y(), 100 + 109 - 100, 0.01);
    EXPECT_NEAR(rects[0].rect.width(), 6, 0.01);
    EXPECT_NEAR(rects[0].rect.height(), 12, 0.01);
}

// A line of length zero would still be recorded as a primitive, so the painter has to skip the
// call altogether when there is no linkage. Length 14 is the counter-check that the line does
// appear otherwise.
TEST_F(DevicePainting, PushBreakContactWithoutLinkLengthDrawsNoDashedLine)
{
    for (std::int32_t standard : {kIEC, kKS}) {
        for (int length : {0, 14}) {
            Paint(standard,
                  [&](CDeviceGraphics& g) { DrawPushBreakContact(g, 0, 0, 1, 100, 100, 160, 130, 1, length, 0); });
            std::size_t dashed = 0;
            for (const CRecordedPrimitive& r : device.OfKind(Kind::line))
                if (r.pen.style() != Qt::SolidLine)
                    ++dashed;
            EXPECT_EQ(dashed, length ? 1u : 0u) << standard << " " << length;
        }
    }
}

// The KS arc is the right half of an 18 x 54 box, so it starts 9 units in: a closed breaker's arc
// covers x 12 to 21, an open one's 18 to 27, both from y 47 to 101. The IEC blade keeps its foot
// at (12,95) and only its tip moves, from x 8 closed to x 4 open.
TEST_F(DevicePainting, BreakerBladeAndArcFollowTheDesignGeometry)
{
    // Box 25 x 145 at (0,0): cx 12, m 44; IEC blade from (12,95); KS arc boxes (3,47,18,54) closed
    // and (9,47,18,54) open, of which the right half is drawn.
    struct Case {
        std::int32_t standard;
        int position;
    };
    for (const Case c : {Case{kIEC, 1}, Case{kIEC, 0}, Case{kKS, 1}, Case{kKS, 0}}) {
        CCirBreaker breaker;
        breaker.SetPosition(c.position);
        // The part is placed at the origin, so the expected numbers are the symbol's own
        // coordinates without an offset.
        DrawDevice(breaker, c.standard, 25, 145, 0, 0, {0, 0, 300, 300});
        if (c.standard == kIEC) {
            EXPECT_TRUE(HasLine(12, 95, c.position ? 8 : 4, 44)) << device.Dump();
            continue;
        }
        const auto paths = device.OfKind(Kind::path);
        ASSERT_EQ(paths.size(), 1u);
        const QRectF arc = paths[0].path.boundingRect();
        const double left = c.position ? 3 : 9;
        EXPECT_NEAR(arc.left(), left + 9, 0.5);
        EXPECT_NEAR(arc.right(), left + 18, 0.5);
        EXPECT_NEAR(arc.top(), 47, 0.5);
        EXPECT_NEAR(arc.bottom(), 101, 0.5);
    }
}

TEST_F(DevicePainting, FuseShowsItsElementAndABlownKsFuseItsGap)
{
    // Box 22 x 68 at (100,50): rectangle (108,78,6,12); KS blown adds the white band (108,82,6,4).
    CCirFuse fuse;
    fuse.SetPosition(1);
    DrawDevice(fuse, kIEC, 22, 68, 0, 0, {100, 50, 300, 300});
    EXPECT_TRUE(HasShape(Kind::rect, 108, 78, 6, 12));
    // The element runs down the middle of the rectangle, x 108 + 3 = 111, over its full height
    // from 78 to 90. Its absence after blowing is the only difference checked in IEC.
    EXPECT_TRUE(HasLine(111, 78, 111, 90)); // the closed IEC element
    fuse.SetPosition(0);
    DrawDevice(fuse, kIEC, 22, 68, 0, 0, {100, 50, 300, 300});
    EXPECT_FALSE(HasLine(111, 78, 111, 90));
    DrawDevice(fuse, kKS, 22, 68, 0, 0, {100, 50, 300, 300});
    EXPECT_TRUE(HasShape(Kind::rect, 108, 82, 6, 4));
    // Besides the gap, a blown KS fuse has a diagonal from the rectangle's top left (108,78) to
    // its bottom right (114,90).
    EXPECT_TRUE(HasLine(108, 78, 114, 90));
}

// Without labels the 6-unit dots touch the edges of the 50 x 88 box: 50 - 6 = 44 and 88 - 6 = 82.
// With one-character labels the rows move 12 inwards, to 12 and 88 - 12 - 6 = 70, and the columns
// close up from 22 to 19 apart.
TEST_F(DevicePainting, EocrPathMovesItsDotsForLabels)
{
    struct Case {
        std::array<std::string, 6> labels;
        std::vector<QPointF> dots;
    };
    const Case cases[] = {
        {{}, {{0, 0}, {22, 0}, {44, 0}, {0, 82}, {22, 82}, {44, 82}}},
        {{"R", "S", "T", "U", "V", "W"}, {{0, 12}, {19, 12}, {38, 12}, {0, 70}, {19, 70}, {38, 70}}},
    };
    for (const Case& c : cases) {
        CCirEOCR eocr;
        eocr.SetLabels(c.labels);
        DrawDevice(eocr, kIEC, 50, 88, 0, 0, {0, 0, 300, 300});
        for (const QPointF& dot : c.dots)
            EXPECT_TRUE(HasShape(Kind::ellipse, int(dot.x()), int(dot.y()), 6, 6)) << dot.x() << "," << dot.y();
    }
}

// Nothing at all may be recorded, not even terminal dots. This is separate from conduction: the
// sensor output in position 1 does link its terminals and still has no symbol.
TEST_F(DevicePainting, DevicesInAPositionWithoutASymbolDrawNothing)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CCirDevice>()> make;
        int position;
    };
    const auto toggle2 = [] { return std::unique_ptr<CCirDevice>(std::make_unique<CCirToggleSwitch2Step>()); };
    const auto toggle3 = [] { return std::unique_ptr<CCirDevice>(std::make_unique<CCirToggleSwitch3Step>()); };
    const auto reverser = [] { return std::unique_ptr<CCirDevice>(std::make_unique<CCirForwardReverseSwitch>()); };
    const auto output = [] { return std::unique_ptr<CCirDevice>(std::make_unique<CCirSensorOutput>(1)); };
    const Case cases[] = {
        {"toggle 2-step at 0", toggle2, 0},    {"toggle 2-step at 1", toggle2, 1},
        {"toggle 3-step at 1", toggle3, 1},    {"forward/reverse at 1", reverser, 1},
        {"forward/reverse at 4", reverser, 4}, {"sensor output", output, 1},
    };
    for (const Case& c : cases) {
        for (std::int32_t standard : {kIEC, kKS}) {
            std::unique_ptr<CCirDevice> d = c.make();
            d->SetPosition(c.position);
            DrawDevice(*d, standard, 60, 40);
            EXPECT_TRUE(device.Items().empty()) << c.name << "\n" << device.Dump();
        }
    }
}

// Painting and linking use different rules: the painters close the blade for position 1 alone,
// while the link rule of the switched contacts accepts non-zero positions. Keep both in mind when
// adding a position.
TEST_F(DevicePainting, ContactPaintersDrawOpenForAnyPositionButOne)
{
    // Box (100,100)-(130,160) with dots: cx 115, y1 106, y2 154, k 16; the open IEC blade ends at
    // (107,118) although the link rule conducts in position 2.
    for (int position : {0, 2, 3}) {
        Paint(kIEC,
              [&](CDeviceGraphics& g) { DrawContactSymbol(g, 0, 0, position, 100, 100, 130, 160, 0, "", "", 1); });
        EXPECT_TRUE(HasLine(115, 138, 107, 118)) << position;
    }
    // Push-style: without the first mark there is no left dot and the lead starts at the box edge.
    // Box (100,100)-(160,130): W 60, s 16, cy 115.
    Paint(kIEC, [&](CDeviceGraphics& g) { DrawPushMakeContact(g, 0, 0, 2, 100, 100, 160, 130, 0, 0); });
    // The lead ends at 122 with or without the left dot, as the gap is fixed at 100 + 6 + 16 = 122
    // and 160 - 6 - 16 = 138. Only its start changes: 100 without the dot, 106 with it.
    EXPECT_TRUE(HasLine(100, 115, 122, 115)) << device.Dump();
    EXPECT_EQ(device.Count(Kind::ellipse), 1u);
    EXPECT_TRUE(HasLine(138, 115, 120, 125)); // open blade to (s + 4, cy + 10)
    Paint(kIEC, [&](CDeviceGraphics& g) { DrawPushMakeContact(g, 0, 0, 1, 100, 100, 160, 130, 1, 0); });
    EXPECT_TRUE(HasLine(106, 115, 122, 115));
    EXPECT_EQ(device.Count(Kind::ellipse), 2u);
}

// The bubble for KA1 is 3 x 12 = 36 wide. Labels 13 and 14 take 2 x 12 = 24 on each side, so the
// left dot starts at 100 + 24 = 124 and the right one at 200 - 24 - 6 = 170.
TEST_F(DevicePainting, LabelsTakeTwelveUnitsPerByte)
{
    // A 3-character label bubble is 36 wide; two 2-byte labels move a horizontal switch contact's
    // dots 24 in from each side.
    Paint(kKS, [&](CDeviceGraphics& g) { DrawCoilSymbol(g, 0, 0, 0, 100, 100, 220, 130, "KA1", "", ""); });
    EXPECT_TRUE(HasShape(Kind::ellipse, 100, 100, 36, 12)) << device.Dump();

    CCirSwitchContact2 contact;
    contact.SetLabels("13", "14");
    DrawDevice(contact, kIEC, 100, 30); // box (100,100)-(200,130), cy 115
    EXPECT_TRUE(HasShape(Kind::ellipse, 124, 112, 6, 6)) << device.Dump();
    EXPECT_TRUE(HasShape(Kind::ellipse, 170, 112, 6, 6));
}

TEST_F(DevicePainting, KsCoilCaptionPlacement)
{
    // Box 30 x 60 at (100,100): cx 115, cy 130. Captions of up to three and of five characters use
    // the default rectangle, one of four the wide one; an empty caption draws no text.
    struct Case {
        std::string caption;
        bool drawn;
    };
    for (const Case& c : {Case{"", false}, Case{"MC", true}, Case{"TIMER", true}, Case{"RELY", true}}) {
        CCirCoil coil;
        coil.SetCaption(c.caption);
        DrawDevice(coil, kKS, 30, 60);
        // Compares presence, not the number of text items, so a caption recorded in several pieces
        // would pass; the next check looks for the whole caption.
        EXPECT_EQ(device.Count(Kind::text) > 0, c.drawn) << c.caption;
        if (c.drawn) {
            EXPECT_TRUE(device.AllText().contains(QString::fromStdString(c.caption)));
        }
    }
}

// The drawing in position 0 serves as the reference, and the whole dump is compared, so any
// additional or moved shape fails. The link length is set so that the linkage line is part of the
// comparison.
TEST_F(DevicePainting, KnifeWithItsFuseBlownLooksOpen)
{
    for (std::int32_t standard : {kIEC, kKS}) {
        CCirCoverKnifeSwitch knife;
        knife.SetLinkLength(10);
        knife.SetPosition(0);
        DrawDevice(knife, standard, 30, 100);
        // Copied before the second drawing, which clears the recording.
        const std::string open = device.Dump();
        knife.SetPosition(-1);
        DrawDevice(knife, standard, 30, 100);
        EXPECT_EQ(device.Dump(), open) << standard;
    }
}

// The marks match the rows closed in each position: three for CM at 3, two for VM at 4 and one for
// the lever at 1. Texts are independent of that, since VM at 0 closes nothing and still shows
// four.
TEST_F(DevicePainting, CamsShowTextsAndMarksOnlyWherePositionsHaveThem)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CCirDevice>()> make;
        int position;
        std::size_t texts, marks;
    };
    const Case cases[] = {
        {"CM at 1", [] { return std::unique_ptr<CCirDevice>(std::make_unique<CCirCamSwitchCM>()); }, 1, 0, 0},
        {"CM at 3", [] { return std::unique_ptr<CCirDevice>(std::make_unique<CCirCamSwitchCM>()); }, 3, 4, 3},
        {"VM at 0", [] { return std::unique_ptr<CCirDevice>(std::make_unique<CCirCamSwitchVM>()); }, 0, 4, 0},
        {"VM at 4", [] { return std::unique_ptr<CCirDevice>(std::make_unique<CCirCamSwitchVM>()); }, 4, 4, 2},
        {"lever at 1", [] { return std::unique_ptr<CCirDevice>(std::make_unique<CCirCamSwitchLever>()); }, 1, 2, 1},
        {"lever at 2", [] { return std::unique_ptr<CCirDevice>(std::make_unique<CCirCamSwitchLever>()); }, 2, 0, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CCirDevice> d = c.make();
        d->SetPosition(c.position);
        DrawDevice(*d, kIEC, 120, 115);
        std::size_t texts = 0, marks = 0;
        for (const CRecordedPrimitive& r : device.Items()) {
            // Blank strings are not counted, because they leave nothing visible.
            if (r.kind == Kind::text && !r.text.trimmed().isEmpty())
                ++texts;
            // A mark is recognised by its solid brush; ellipses drawn as mere outlines are passed
            // over.
            if (r.kind == Kind::ellipse && r.brush.style() == Qt::SolidPattern)
                ++marks;
        }
        EXPECT_EQ(texts, c.texts) << c.name;
        EXPECT_EQ(marks, c.marks) << c.name;
    }
}

// With a null owner there is no part to supply a standard, so the device has to fall back to the
// program-wide one. The coil makes the choice visible: it has a rectangle in IEC and none in KS.
TEST_F(DevicePainting, ADeviceWithoutPartDrawsInTheProgramsStandard)
{
    // The setting is shared by the whole process, so it is saved here and put back at the end;
    // otherwise later tests would depend on the order in which they run. The checks in between are
    // non-fatal, so a failed one still reaches the restore.
    const std::int32_t before = ProgramSymbolStandard().GetSymbolStandard();
    for (std::int32_t standard : {kIEC, kKS}) {
        SetSymbolStandard(standard);
        CCirCoil coil;
        coil.Setup(nullptr, kCatCoil, kTypeRelay, 0, 0, 0, 0, 0, 30, 60, std::vector<CPoint>(2));
        coil.PlaceTerminals(0, {100, 100, 300, 300});
        device.Clear();
        {
            // Lives in a block of its own so that painting has ended before the recording is read
            // and before the next round opens another painter.
            QPainter p(&device);
            coil.Draw(0, p, 0);
        }
        EXPECT_EQ(device.Count(Kind::rect), standard == kIEC ? 1u : 0u);
    }
    SetSymbolStandard(before);
}
