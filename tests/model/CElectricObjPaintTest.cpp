// Painting an element: in the editor, on paper, while a run shows its states, in the library, and
// its name; and its export as one drawing block.
#include "model/CElectricObj.h"

#include "tests/model/ElectricObjFixture.h"
#include "tests/model/ElementTestSupport.h"
#include "model/CDrawRect.h"
#include "model/CDrawingOutput.h"
#include "model/CircuitCodes.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

using namespace elemtest;
using Kind = CRecordedPrimitive::Kind;

namespace {

// ------------------------------------------------------------------------------------------------
// Painting

struct ElectricObjPainting : ::testing::Test {
    // Painting the name needs fonts, and Qt supplies them only once an application object exists,
    // so one is made sure of before the first painter opens.
    void SetUp() override { EnsureQtApplication(); }
    // The device keeps adding to its record until Clear is called. GoogleTest builds a new fixture
    // for each test, so a test that paints once can count from an empty record.
    CRecordingPaintDevice device{1000, 1000};
};

TEST_F(ElectricObjPainting, EditorPaintingDrawsRestSymbolPlugsNameAndFrame)
{
    // The fixture's contact is turned by 90 degrees. At angle 0 a page position is simply the
    // primitive's own position plus the symbol origin (100, 200): the rest line (10, 45)-(80, 45)
    // is expected at (110, 245)-(180, 245).
    auto e = MakeContact();
    e->SetAngle(0);
    FakeElementView view;
    view.selected = e.get();
    {
        // The inner block ends the painter before the record is read; Qt also allows one active
        // painter per device, so a painter left open would block the next one.
        QPainter p(&device);
        e->Draw(p, &view);
    }
    const auto lines = device.OfKind(Kind::line);
    ASSERT_EQ(lines.size(), 1u) << device.Dump();
    EXPECT_EQ(lines[0].points[0], QPointF(110, 245));
    EXPECT_EQ(lines[0].points[1], QPointF(180, 245));
    EXPECT_EQ(lines[0].pen.color(), QColor(0, 0, 0));
    // Two red plugs, then eight tracker corners (symbol box and label).
    const auto ellipses = device.OfKind(Kind::ellipse);
    // The count is asserted, not just expected, because the checks below index up to ellipse 6 and
    // would read past the end of a shorter list.
    ASSERT_EQ(ellipses.size(), 2u + 8u) << device.Dump();
    EXPECT_EQ(ellipses[0].rect, QRectF(100, 240, 10, 10));
    EXPECT_EQ(ellipses[0].pen.color(), QColor(255, 0, 0));
    // Bounding (100, 240, 190, 250) enlarged by 3: corner circles around (97, 237) and so on.
    EXPECT_EQ(ellipses[2].rect, QRectF(95, 235, 4, 4));
    // The third corner is the bottom right one: (190 + 3, 250 + 3) is the centre (193, 253), and a
    // circle 4 wide around it starts at (191, 251).
    EXPECT_EQ(ellipses[4].rect, QRectF(191, 251, 4, 4));
    EXPECT_EQ(ellipses[2].pen.color(), QColor(0xE6, 0x78, 0x00));
    // Label (100, 180, 140, 195) enlarged by 3.
    EXPECT_EQ(ellipses[6].rect, QRectF(95, 175, 4, 4));
    EXPECT_EQ(device.AllText(), "K1");
    EXPECT_EQ(device.OfKind(Kind::text)[0].pen.color(), QColor(0, 0, 255));
}

// Plugs and tracker corners are both recorded as ellipses, so a count of zero rules out both at
// once. The element is still selected here, which shows that printing outweighs the selection.
TEST_F(ElectricObjPainting, PrintingDrawsNeitherPlugsNorFrame)
{
    auto e = MakeContact();
    FakeElementView view;
    view.selected = e.get();
    view.printing = true;
    {
        QPainter p(&device);
        e->Draw(p, &view);
    }
    EXPECT_EQ(device.Count(Kind::ellipse), 0u) << device.Dump();
    EXPECT_EQ(device.Count(Kind::line), 1u);
}

TEST_F(ElectricObjPainting, RotatedSymbolIsTurnedAboutTheCellCentre)
{
    // The list is drawn directly and without a view, so that nothing but the rest line is recorded
    // and the turn can be checked on its own.
    auto e = MakeContact(); // 90 degrees
    {
        QPainter p(&device);
        e->DrawPrimitiveList(CElectricObj::listState0, p, e->GetSymbolRect(), nullptr);
    }
    const auto lines = device.OfKind(Kind::line);
    ASSERT_EQ(lines.size(), 1u);
    // (110, 245) and (180, 245) turned about (145, 245).
    EXPECT_NEAR(lines[0].points[0].x(), 145, 1e-6);
    // The left end lies 35 units left of the centre. Turned clockwise, with y growing downwards,
    // it lands 35 units above it, at 245 - 35 = 210. The rotation runs in floating point, hence
    // the tolerance.
    EXPECT_NEAR(lines[0].points[0].y(), 210, 1e-6);
    EXPECT_NEAR(lines[0].points[1].x(), 145, 1e-6);
    EXPECT_NEAR(lines[0].points[1].y(), 280, 1e-6);
}

// Which list is drawn and which colour it gets are separate choices. A normally closed contact at
// rest keeps its rest line and only changes colour with the powered flag, while the opened one is
// black although the flag is set. For the coil rows the list follows from the initial state and
// the powered flag, with the state left at 0.
TEST_F(ElectricObjPainting, SimulationChoosesTheListByCategoryAndState)
{
    struct Case {
        std::int32_t category, initial, state, powered;
        // The end of the line tells the lists apart: 200 + 45 = 245 comes from the state-0 list,
        // 200 + 20 = 220 from the state-1 list.
        int expectedEndY;
        QColor colour;
        const char* what;
    };
    // The rest line ends at y 245, the other-state line at y 220 (angle 0, origin (100, 200)).
    const Case cases[] = {
        {3, 0, 0, 1, 245, QColor(0, 0, 0), "open contact at rest"},
        {3, 0, 1, 1, 220, QColor(255, 0, 0), "closed contact, highlighted by its state"},
        {3, 1, 1, 0, 245, QColor(0, 0, 0), "normally closed at rest, unpowered"},
        {3, 1, 1, 1, 245, QColor(255, 0, 0), "normally closed at rest, powered"},
        {3, 1, 0, 1, 220, QColor(0, 0, 0), "normally closed, opened"},
        {7, 0, 0, 1, 220, QColor(255, 0, 0), "powered coil"},
        {7, 1, 0, 1, 245, QColor(255, 0, 0), "powered coil of initial state 1"},
        {2, 0, 1, 0, 220, QColor(0, 0, 0), "switch operated"},
        {2, 1, 1, 0, 245, QColor(0, 0, 0), "normally closed switch at rest"},
        {15, 0, 1, 1, 245, QColor(255, 0, 0), "terminal block"},
    };
    for (const Case& c : cases) {
        // A new element for each row keeps flags set by the row before from deciding the result;
        // the device is shared and has to be cleared instead.
        auto e = MakeContact();
        e->SetAngle(0);
        e->SetCategory(c.category);
        e->SetInitialState(c.initial);
        e->SetState(c.state);
        e->SetPowered(c.powered);
        device.Clear();
        {
            QPainter p(&device);
            e->DrawSimulation(p, nullptr);
        }
        const auto lines = device.OfKind(Kind::line);
        ASSERT_EQ(lines.size(), 1u) << c.what << device.Dump();
        EXPECT_EQ(lines[0].points[1].y(), c.expectedEndY) << c.what;
        EXPECT_EQ(lines[0].pen.color(), c.colour) << c.what;
        EXPECT_EQ(device.Count(Kind::ellipse), 0u) << c.what; // no plugs while simulating
    }
    // Category 256 is what a new element starts with. Neither state list is drawn for it, yet the
    // name is still written.
    auto other = MakeContact();
    other->SetCategory(256);
    device.Clear();
    {
        QPainter p(&device);
        other->DrawSimulation(p, nullptr);
    }
    EXPECT_EQ(device.Count(Kind::line), 0u);
    EXPECT_EQ(device.AllText(), "K1");
}

// Both state lists hold the same circle, so the motor body is drawn whichever list is chosen.
// There are no plugs and no name, so whatever else is recorded comes from the overlay.
std::unique_ptr<CElectricObj> MakeMotor()
{
    auto e = std::make_unique<CElectricObj>();
    e->SetCategory(circuit::kCatMotor);
    e->SetSymbolRect(CRect(100, 200, 190, 290));
    e->AddPrimitive(0, MakeRect(shapeEllipse, CRect(20, 20, 70, 70)));
    e->AddPrimitive(1, MakeRect(shapeEllipse, CRect(20, 20, 70, 70)));
    return e;
}

// Script variable 3 carries the direction of turning; its starting value -1 means that the motor
// stands still. The tick comes from the view, so the element needs no animation counter of its
// own.
TEST_F(ElectricObjPainting, MotorMarkTurnsWithTheTickAndShowsTheDirection)
{
    struct Case {
        std::int32_t direction;
        std::int32_t tick;
        QPolygonF mark;
        // Horizontal offset from the arrow's tip at (145, 267) to its two tails, which lie 3 units
        // below and above it, at y 270 and 264. The sign is the direction shown.
        double arrowDx;
    };
    // Ellipse (120, 220, 170, 270) shrunk by 3: (123, 223, 167, 267), centre (145, 245), w 44, E = 267.
    const QPolygonF even{QPointF(135, 240), QPointF(155, 250), QPointF(155, 240), QPointF(135, 250)};
    // Both marks are two triangles meeting at the centre (145, 245), because the order of the
    // points makes the outline cross itself. The even one reaches 10 sideways and 5 up and down,
    // the odd one the reverse; reordering the points would give a plain rectangle.
    const QPolygonF odd{QPointF(140, 235), QPointF(150, 235), QPointF(140, 255), QPointF(150, 255)};
    // Ticks 0 and 2 expect the same mark, so the parity of the tick picks it. Directions 0 and 2
    // lean the arrow one way and direction 1 the other.
    const Case cases[] = {{0, 0, even, 3}, {2, 1, odd, 3}, {1, 2, even, -3}};
    for (const Case& c : cases) {
        auto e = MakeMotor();
        e->SetScriptVariable(3, c.direction);
        FakeElementView view;
        view.tick = c.tick;
        device.Clear();
        {
            QPainter p(&device);
            e->DrawSimulation(p, &view);
        }
        const auto polygons = device.OfKind(Kind::polygon);
        ASSERT_EQ(polygons.size(), 1u) << device.Dump();
        EXPECT_EQ(polygons[0].localPoints, c.mark);
        // An alpha of 51 out of 255 is one fifth opaque, which leaves the motor circle visible
        // beneath the mark.
        EXPECT_EQ(polygons[0].brush.color(), QColor(255, 0, 0, 51));
        const auto lines = device.OfKind(Kind::line);
        ASSERT_EQ(lines.size(), 2u) << device.Dump();
        EXPECT_EQ(lines[0].points[0], QPointF(145, 267));
        EXPECT_EQ(lines[0].points[1], QPointF(145 + c.arrowDx, 270));
        EXPECT_EQ(lines[1].points[1], QPointF(145 + c.arrowDx, 264));
        EXPECT_EQ(e->GetPowered(), 0); // the step sets it, never the paint
    }
}

TEST_F(ElectricObjPainting, MotorThatDoesNotTurnDrawsNoMarkAndKeepsItsPoweredFlag)
{
    // Variable 3 is left at -1, so the powered flag alone must not bring out the mark. The null
    // view shows that a simulation paint also works without one.
    auto e = MakeMotor();
    e->SetPowered(1);
    {
        QPainter p(&device);
        e->DrawSimulation(p, nullptr);
    }
    EXPECT_EQ(device.Count(Kind::polygon), 0u);
    EXPECT_EQ(device.Count(Kind::line), 0u);
    EXPECT_EQ(e->GetPowered(), 1);
    EXPECT_EQ(device.Count(Kind::ellipse), 1u); // the motor circle itself
}

// A paint reads the motor and changes nothing: painted twice between two steps, a turning motor
// whose flag the step left unpowered (as a star-delta motor's was) and a standing one whose flag
// the step left powered draw the same both times.
TEST_F(ElectricObjPainting, TwoPaintsInARowDrawAMotorTheSame)
{
    // The third pair is the ordinary running motor, where direction and flag agree; it stands
    // beside the two pairs in which they disagree.
    for (const auto& [direction, powered] : {std::pair{0, 0}, std::pair{-1, 1}, std::pair{0, 1}}) {
        SCOPED_TRACE("direction " + std::to_string(direction) + ", powered " + std::to_string(powered));
        auto e = MakeMotor();
        e->SetScriptVariable(3, direction);
        e->SetPowered(powered);
        // One view serves both paints, so the tick stays the same. A tick that moved on would
        // change the mark and make the dumps differ for a good reason.
        FakeElementView view;
        std::string paints[2];
        for (std::string& dump : paints) {
            device.Clear();
            {
                QPainter p(&device);
                e->DrawSimulation(p, &view);
            }
            dump = device.Dump();
        }
        EXPECT_EQ(paints[0], paints[1]);
        // Equal dumps do not prove that the flag was left alone, since a change might not show in
        // the drawing, so it is compared separately.
        EXPECT_EQ(e->GetPowered(), powered);
    }
}

TEST_F(ElectricObjPainting, TrippedElementShowsTheCrossAndNoOverlay)
{
    auto e = MakeMotor();
    // Direction 0 would make the motor turn, so the missing mark is the work of the trip and not
    // of a standing motor.
    e->SetScriptVariable(3, 0);
    e->SetTripped(1);
    {
        QPainter p(&device);
        e->DrawSimulation(p, nullptr);
    }
    EXPECT_EQ(device.Count(Kind::polygon), 0u) << device.Dump();
    const auto lines = device.OfKind(Kind::line);
    // A direction arrow would also add two lines; the end points below show that these two are the
    // diagonals of the bounding rectangle.
    ASSERT_EQ(lines.size(), 2u);
    // Bounding (20, 20, 70, 70) at (100, 200).
    EXPECT_EQ(lines[0].points[0], QPointF(120, 220));
    EXPECT_EQ(lines[0].points[1], QPointF(170, 270));
    EXPECT_EQ(lines[1].points[0], QPointF(170, 220));
    EXPECT_EQ(lines[1].points[1], QPointF(120, 270));
    EXPECT_EQ(lines[0].pen.color(), QColor(255, 0, 0));
    EXPECT_EQ(lines[0].pen.widthF(), 3.0);
}

TEST_F(ElectricObjPainting, TimerValueBoxStaysUprightOnATurnedSymbol)
{
    // The motor is reused as a symbol with a single circle. With its category and type changed to
    // a timer, the one rectangle recorded can only be the value box.
    auto e = MakeMotor();
    e->SetCategory(circuit::kCatTimer);
    e->SetType(circuit::kTypeOnDelayTimer);
    e->SetAngle(90);
    e->SetAccumulator(12);
    {
        QPainter p(&device);
        e->DrawSimulation(p, nullptr);
    }
    const auto rects = device.OfKind(Kind::rect);
    ASSERT_EQ(rects.size(), 1u) << device.Dump();
    // Centre (145, 245): box from (115, 235), two characters wide (16), at least down to y 245 and
    // as deep as the value's text, so that its digits stand inside it.
    EXPECT_EQ(rects[0].rect.topLeft(), QPointF(115, 235));
    EXPECT_EQ(rects[0].rect.width(), 16);
    // The depth depends on the metrics of the font in use, so it has a lower bound and no exact
    // value.
    EXPECT_GE(rects[0].rect.height(), 10);
    // The turn belongs to the symbol's primitives. If it were still on the painter when the box is
    // drawn, the digits would lie on their side.
    EXPECT_TRUE(rects[0].transform.isIdentity());
    EXPECT_EQ(rects[0].pen.color(), QColor(0, 0, 255));
    EXPECT_EQ(device.AllText(), "12");
    // The symbol itself is turned.
    const auto ellipses = device.OfKind(Kind::ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_FALSE(ellipses[0].transform.isIdentity());
}

TEST(ElectricObjPaint, AmmeterTextFollowsTheRange)
{
    struct Case {
        std::int32_t hundredths;
        const char* text;
    };
    // The input is in hundredths. Two decimals are kept up to 99.99; from 100.00 the value is a
    // whole number padded to four characters, so 10000 gives " 100". 999999 is 9999.99 and rounds
    // up to "10000", and one hundredth more gives "OVER".
    const Case cases[] = {{0, "0.00"},       {9999, "99.99"},   {10000, " 100"},
                          {999999, "10000"}, {1000000, "OVER"}, {123, "1.23"}};
    for (const Case& c : cases)
        EXPECT_EQ(CElectricObj::FormatAmmeterValue(c.hundredths), c.text) << c.hundredths;
}

TEST_F(ElectricObjPainting, MetersWriteTheirValueOnRectanglePrimitives)
{
    struct Case {
        std::int32_t category;
        std::int32_t current, voltage;
        const char* text;
    };
    // The ammeter's current is in hundredths, so 250 reads "2.50", while the voltmeter writes its
    // 220 as it stands.
    const Case cases[] = {{circuit::kCatAmmeter, 250, 0, "2.50"}, {circuit::kCatVoltmeter, 0, 220, "220"}};
    for (const Case& c : cases) {
        auto e = std::make_unique<CElectricObj>();
        e->SetCategory(c.category);
        e->SetSymbolRect(CRect(100, 200, 190, 290));
        e->AddPrimitive(0, MakeRect(shapeRectangle, CRect(30, 30, 60, 50)));
        // The line is the counterexample: a value written on it as well would give a second text.
        e->AddPrimitive(0, MakeRect(shapeLine, CRect(0, 45, 30, 45)));
        e->SetPresentCurrent(c.current);
        e->SetPresentVoltage(c.voltage);
        device.Clear();
        {
            QPainter p(&device);
            e->DrawSimulation(p, nullptr);
        }
        const auto texts = device.OfKind(Kind::text);
        ASSERT_EQ(texts.size(), 1u) << device.Dump();
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].pen.color(), QColor(0, 0, 0));
    }
}

TEST_F(ElectricObjPainting, LibraryRowAndSelection)
{
    auto e = MakeContact();
    e->SetAngle(0);
    // With the symbol at the origin the row offset can be read off directly: row 1 moves it by
    // (60, 90), so the line's start (10, 45) comes out at (70, 135).
    e->SetSymbolRect(CRect(0, 0, 90, 90));
    {
        QPainter p(&device);
        e->DrawInLibrary(p, 1, nullptr);
        e->DrawLibrarySelection(1, p);
    }
    const auto lines = device.OfKind(Kind::line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[0], QPointF(70, 135)); // moved by (60, 90)
    EXPECT_EQ(device.Count(Kind::ellipse), 2u);
    EXPECT_EQ(device.AllText(), "");
    const auto rects = device.OfKind(Kind::rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, QRectF(63, 90, 90, 90));
    EXPECT_EQ(rects[0].pen.style(), Qt::DotLine);
    EXPECT_EQ(rects[0].pen.color(), QColor(225, 0, 0));

    device.Clear();
    // A set powered flag keeps the element out of the library: the same call that drew the row
    // above now records nothing at all.
    e->SetPowered(1);
    {
        QPainter p(&device);
        e->DrawInLibrary(p, 1, nullptr);
    }
    EXPECT_TRUE(device.Items().empty());
}

// ------------------------------------------------------------------------------------------------
// Export

TEST(ElectricObjExport, WritesNameThenOneBlockOfRestAndTerminalPrimitives)
{
    auto e = MakeContact();
    e->SetColor(0x123456);
    RecordingOutput out;
    FakeTransform blockTransform;
    FakeTransform page;
    // The export asks the page's transform for the block's own one and gives that the size of the
    // symbol, 90 by 90, which is checked further down.
    page.block = &blockTransform;
    EXPECT_EQ(e->WriteDxf(out, CRect(0, 0, 1000, 800), &page), 1);
    ASSERT_GE(out.calls.size(), 3u);
    // Colours are Windows colour values with red in the lowest byte, so 0xFF0000 is blue, as the
    // name is on screen, and not the element's own colour.
    EXPECT_EQ(out.calls[0], "deferred K1 ObjectName " + std::to_string(0xFF0000));
    // The block head carries the angle.
    EXPECT_EQ(out.calls[1], "block K1 " + std::to_string(0x123456) + " 100,200,190,290 90");
    // Rest line and the two plugs, not the other-state line.
    EXPECT_EQ(out.calls.size(), 6u);
    EXPECT_EQ(std::count(out.calls.begin(), out.calls.end(), "ellipse"), 2);
    EXPECT_EQ(out.calls.back(), "end");
    EXPECT_EQ(blockTransform.width, 90);
    EXPECT_EQ(blockTransform.height, 90);
    // The result of the output is passed on: once it answers 0, the export returns 0 as well.
    out.answer = 0;
    EXPECT_EQ(e->WriteDxf(out, CRect(0, 0, 1000, 800), &page), 0);
}

} // namespace

// A view that writes thousands of names sets their font once beforehand; a name then writes the
// same pixels as on a painter with any other font, pen and brush, and leaves each as it found it.
TEST(ElectricObjName, SamePixelsWhetherOrNotThePainterHasTheNameFontAndLeavesThePainterAsItWas)
{
    EnsureQtApplication();
    CElectricObj element;
    element.SetName("MC1");
    element.SetLabelRect(CRect(20, 30, 60, 45));
    // Paints the name twice on a fresh image, starting from the name font or from a clearly
    // different one, and hands back the painter's font, pen and brush as they stand afterwards.
    auto paint = [&](bool primed, QFont* fontAfter, QPen* penAfter, QBrush* brushAfter) {
        QImage image(120, 90, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter g(&image);
        // The scale puts the label (20, 30, 60, 45) on the pixels (24, 36) to (72, 54), well
        // inside the image.
        g.scale(1.2, 1.2);
        if (primed)
            g.setFont(CElectricObj::NameFont());
        else
            g.setFont(QFont(QStringLiteral("Serif"), 20));
        g.setPen(QPen(Qt::red, 3));
        g.setBrush(Qt::green);
        // Read back from the painter, so that the later comparison is between two fonts the
        // painter itself reported.
        const QFont font = g.font();
        element.DrawName(g);
        element.DrawName(g); // the second time with the layout it kept
        *fontAfter = g.font();
        *penAfter = g.pen();
        *brushAfter = g.brush();
        EXPECT_EQ(*fontAfter, font);
        return image;
    };
    QFont font;
    QPen pen;
    QBrush brush;
    const QImage plain = paint(false, &font, &pen, &brush);
    EXPECT_EQ(pen, QPen(Qt::red, 3));
    EXPECT_EQ(brush, QBrush(Qt::green));
    const QImage primed = paint(true, &font, &pen, &brush);
    EXPECT_EQ(font, CElectricObj::NameFont());
    EXPECT_EQ(pen, QPen(Qt::red, 3));
    EXPECT_EQ(brush, QBrush(Qt::green));
    // Two blank images would be equal too, which is why the search for blue follows.
    EXPECT_EQ(plain, primed);
    // Something was written, in the names' blue.
    bool blue = false;
    // The limits leave room for smoothed edges, while the red limit keeps out the white
    // background, whose blue is also 255.
    for (int y = 0; y < primed.height() && !blue; ++y)
        for (int x = 0; x < primed.width() && !blue; ++x)
            blue = qBlue(primed.pixel(x, y)) > 200 && qRed(primed.pixel(x, y)) < 100;
    EXPECT_TRUE(blue);
}
