// What shapes and texts hand the painter: outlines, corner radii, arrow heads, the rubber band, and
// messages that must not stop a paint.
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CTreeManager.h"

#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"
#include "WiringTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

using namespace wiringtest;
using Kind = CRecordedPrimitive::Kind;

namespace {
// Checks the drawing calls that shapes and texts make, mostly by painting into a recording device
// and comparing the primitives it kept. The shape tests set up one object, place it, paint it and
// then look up the recorded items by kind. Both the recorder and the object keep their state
// between paints, so a test that paints twice either clears the recorder or counts on the sum. The
// arrow head is also tested as a plain calculation, up to the integer limits. The last test
// compares rendered images instead, because there only the visible result matters.
struct ShapeFixture : ::testing::Test {
    ShapeFixture() { EnsureQtApplication(); }
    // The painter lives only for this call, so its drawing has ended when a test reads the
    // recorder. Pen and brush must be set beforehand; shape and place are set here.
    void DrawShape(std::int32_t shape, CRect rect)
    {
        obj.SetShape(shape);
        obj.MoveTo(rect, 0);
        QPainter dc(&device);
        obj.Draw(dc, &view);
    }
    ContextScope scope;
    FakeView view;
    CRecordingPaintDevice device;
    CRectObj obj;
};

QPolygonF Poly(std::initializer_list<QPointF> points)
{
    return QPolygonF(points);
}
} // namespace

TEST(ArrowHead, PointsTwentyBeyondTheEndAlongTheLine)
{
    struct Case {
        int x1, y1, x2, y2;
        std::vector<CPoint> outline;
    };
    // The outline is closed by repeating the tip. A line falling only 10 over 100 gets a level
    // head, with its tip at (120, 10) and not near (120, 12). In the slanted case the tip is (30 +
    // 12, 40 + 16) and the corners lie (4, 3) to either side of the end.
    const Case cases[] = {
        {0, 0, 100, 10, {{120, 10}, {100, 15}, {100, 5}, {120, 10}}},
        {100, 10, 0, 0, {{-20, 0}, {0, 5}, {0, -5}, {-20, 0}}},
        {50, 0, 50, 100, {{50, 120}, {55, 100}, {45, 100}, {50, 120}}},
        {50, 100, 50, 0, {{50, -20}, {55, 0}, {45, 0}, {50, -20}}},
        // Slanted: direction (0.6, 0.8); corners 5 to either side of the end.
        {0, 0, 30, 40, {{42, 56}, {26, 43}, {34, 37}, {42, 56}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrowHeadOutline(c.x1, c.y1, c.x2, c.y2), c.outline) << c.x2 << "," << c.y2;
}

TEST(ArrowHead, StaysInTheIntegerRangeWithEndsAtItsLimits)
{
    // Regression: the head's arithmetic overflowed with such ends.
    struct Case {
        int x1, y1, x2, y2;
        std::vector<CPoint> outline;
    };
    // The distance between the two limits does not fit an int, and neither does a tip 20 beyond
    // one of them. The tip is held at the limit, which flattens the head, while the corners still
    // spread by 5 across the line.
    const Case cases[] = {
        {INT_MIN, 0, INT_MAX, 0, {{INT_MAX, 0}, {INT_MAX, 5}, {INT_MAX, -5}, {INT_MAX, 0}}},
        {0, INT_MIN, 0, INT_MAX, {{0, INT_MAX}, {5, INT_MAX}, {-5, INT_MAX}, {0, INT_MAX}}},
        {0, INT_MAX, 0, INT_MIN, {{0, INT_MIN}, {5, INT_MIN}, {-5, INT_MIN}, {0, INT_MIN}}},
        // Almost along x: direction (-1, 0); the corners 5 across it.
        {INT_MAX, 0, INT_MIN, 100, {{INT_MIN, 100}, {INT_MIN, 95}, {INT_MIN, 105}, {INT_MIN, 100}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrowHeadOutline(c.x1, c.y1, c.x2, c.y2), c.outline) << c.x1 << "," << c.y1;
}

TEST_F(ShapeFixture, ZeroWidthPenDrawsNoOutlineAndKeepsTheStoredStyle)
{
    // Qt draws a pen of width 0 as a hairline, so leaving out the outline takes an explicit NoPen.
    // The fill is still painted, and the stored style must survive for when the width is raised
    // again.
    obj.SetPenWidth(0);
    obj.SetPenStyle(1);
    DrawShape(CRectObj::kRectangle, {10, 10, 110, 60});
    ASSERT_EQ(device.Count(Kind::rect), 1u);
    EXPECT_EQ(device.OfKind(Kind::rect)[0].pen.style(), Qt::NoPen);
    EXPECT_EQ(device.OfKind(Kind::rect)[0].brush.color(), QColor(255, 255, 255));
    EXPECT_EQ(obj.GetPenStyle(), 1);
}

TEST_F(ShapeFixture, RoundedRectangleUsesCornersAFifthOfItsSize)
{
    DrawShape(CRectObj::kRoundRect, {0, 0, 100, 50});
    ASSERT_EQ(device.Count(Kind::path), 1u);
    QPainterPath expected;
    // A fifth of 100 x 50 is 20 x 10 for the whole corner ellipse. Qt expects radii, hence half of
    // each.
    expected.addRoundedRect(QRectF(0, 0, 100, 50), 10, 5); // corner ellipses 20 x 10
    EXPECT_EQ(device.OfKind(Kind::path)[0].path, expected);
}

TEST_F(ShapeFixture, RoundedRectangleWiderThanAnIntHoldsKeepsItsCorners)
{
    // Regression: the width of such a rectangle overflowed before its corners were taken.
    obj.SetShape(CRectObj::kRoundRect);
    // The placement is set directly because DrawShape would go through MoveTo. The width is
    // 4,000,000,000, above the int maximum of 2,147,483,647, so it has to be taken in a wider
    // type.
    obj.GetImage().SetPlacementDirect(CRect(-2000000000, 0, 2000000000, 10));
    {
        QPainter dc(&device);
        obj.Draw(dc, &view);
    }
    ASSERT_EQ(device.Count(Kind::path), 1u);
    QPainterPath expected;
    expected.addRoundedRect(QRectF(-2e9, 0, 4e9, 10), 4e8, 1); // corner ellipses 8e8 x 2
    EXPECT_EQ(device.OfKind(Kind::path)[0].path, expected);
}

TEST_F(ShapeFixture, DashedLineIsOneStrokeThePainterDashes)
{
    obj.SetPenWidth(1);
    obj.SetPenStyle(2); // dots: 1 on, 2 off
    DrawShape(CRectObj::kLine, {0, 0, 400, 0});
    ASSERT_EQ(device.Count(Kind::line), 1u);
    const CRecordedPrimitive line = device.OfKind(Kind::line)[0];
    EXPECT_EQ(line.points, Poly({{0, 0}, {400, 0}}));
    // Qt counts dash lengths in pen widths, so at width 1 these are 1 and 2 units. The single
    // recorded line shows that the gaps are left to the painter instead of being cut into many
    // short strokes.
    EXPECT_EQ(line.pen.dashPattern(), (QList<qreal>{1.0, 2.0}));
}

TEST_F(ShapeFixture, ArrowHasAStartDotAShaftAndAHead)
{
    DrawShape(CRectObj::kArrow, {0, 0, 100, 10});
    ASSERT_EQ(device.Count(Kind::ellipse), 1u);
    const CRecordedPrimitive dot = device.OfKind(Kind::ellipse)[0];
    // The dot is 6 across and centred on the start (0, 0), so it reaches 3 to each side.
    EXPECT_EQ(dot.rect, QRectF(-3, -3, 6, 6));
    EXPECT_EQ(dot.brush.color(), QColor(0, 0, 0));
    ASSERT_EQ(device.Count(Kind::polyline), 1u);
    // The head is the one ArrowHeadOutline gives for the same ends, which ties the drawn arrow to
    // the calculation tested above.
    EXPECT_EQ(device.OfKind(Kind::polyline)[0].points, Poly({{120, 10}, {100, 15}, {100, 5}, {120, 10}}));
    // The number of strokes in the shaft is left open; only its presence is required.
    EXPECT_GE(device.Count(Kind::line), 1u);
}

TEST_F(ShapeFixture, LineAndEllipseFillTheirRectangle)
{
    DrawShape(CRectObj::kEllipse, {20, 30, 60, 50});
    ASSERT_EQ(device.Count(Kind::ellipse), 1u);
    EXPECT_EQ(device.OfKind(Kind::ellipse)[0].rect, QRectF(20, 30, 40, 20));
    // The recorder adds up over paints, so it is emptied before each further shape; otherwise the
    // final check for an empty list would fail.
    device.Clear();
    obj.SetPenStyle(0);
    DrawShape(CRectObj::kLine, {0, 0, 40, 0});
    ASSERT_EQ(device.Count(Kind::line), 1u);
    EXPECT_EQ(device.OfKind(Kind::line)[0].points, Poly({{0, 0}, {40, 0}}));
    device.Clear();
    // An unknown shape code is accepted and stored, but paints nothing.
    DrawShape(12345, {0, 0, 40, 40});
    EXPECT_TRUE(device.Items().empty());
}

TEST_F(ShapeFixture, ABrushOrPenThatCannotBeMadeIsReportedWithoutStoppingThePaint)
{
    obj.SetBrushStyle(3); // a pattern brush without its pattern
    DrawShape(CRectObj::kRectangle, {0, 0, 10, 10});
    // The brush is made good again so that the second failure comes from the pen alone.
    obj.SetBrushStyle(0);
    obj.SetPenStyle(7);
    DrawShape(CRectObj::kRectangle, {0, 0, 10, 10});
    EXPECT_TRUE(device.Items().empty());
    // Each failed paint leaves one report and no primitive. The reports go to their own list, and
    // the message list must stay empty, since a message shown in the middle of a paint would hold
    // it up.
    EXPECT_EQ(scope.host.m_reported,
              (std::vector<std::string>{"브러쉬를 생성할 수 없습니다.", "펜을 생성할 수 없습니다."}));
    EXPECT_TRUE(scope.host.m_messages.empty());
}

TEST_F(ShapeFixture, RubberBandErasesThePreviousShapeBeforeDrawingTheNew)
{
    QPainter dc(&device);
    obj.MoveTo(CRect(0, 0, 50, 50), 0);
    // A null rectangle starts a band: nothing has been drawn yet, so there is nothing to erase.
    obj.DrawTracking(dc, view, CRect());
    EXPECT_EQ(device.Count(Kind::rect), 1u);
    obj.MoveTo(CRect(0, 0, 80, 60), 0);
    // This rectangle has no area but is not null, which is enough to continue the band. What gets
    // erased is the place drawn last, 50 x 50, and not the rectangle passed in.
    obj.DrawTracking(dc, view, CRect(1, 1, 1, 1));
    const auto rects = device.OfKind(Kind::rect);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[1].rect, QRectF(0, 0, 50, 50));
    EXPECT_EQ(rects[2].rect, QRectF(0, 0, 80, 60));
    // A reset starts a new band: one drawing only.
    obj.DrawTracking(dc, view, CRect());
    EXPECT_EQ(device.Count(Kind::rect), 4u);
}

TEST(TextDrawing, HiddenTextDrawsNothingButStillFollowsItsText)
{
    EnsureQtApplication();
    ContextScope scope;
    CRecordingPaintDevice device;
    QPainter dc(&device);
    CTreeManager tree;
    // The tree owns the text from here on; the pointer it returns is only for use while the tree
    // lives.
    auto* text = static_cast<CObjFont*>(tree.Add(std::make_unique<CObjFont>(CObjFont::kFreeText, 0, "ABC")));
    // Colours hold red in the lowest byte, so 0x0000FF is red and not blue, as the recorded pen
    // shows.
    text->SetTextColor(0x0000FF);
    text->MoveTo(CRect(10, 10, 0, 0), 0);
    // A text can be painted without a view, whereas a plain object given none paints nothing.
    text->Draw(dc, nullptr);
    EXPECT_EQ(device.AllText(), QString("ABC"));
    EXPECT_EQ(device.OfKind(Kind::text)[0].pen.color(), QColor(255, 0, 0));
    device.Clear();
    text->SetVisible(0);
    text->SetText("ABCDE");
    text->Draw(dc, nullptr);
    EXPECT_TRUE(device.Items().empty());
    // The extent follows the text when the drawing lays its texts out, as before every paint.
    tree.LayOutLabels(CSize());
    // Five characters of 8 make the width 40, so the right edge moves to 50 although the text is
    // hidden.
    EXPECT_EQ(text->GetObjRect(), CRect(10, 10, 50, 26));
}

// A label keeps its laid-out text between paints: what it shows after its text or its font changed
// must be what a label made with them shows.
TEST(TextDrawing, ALabelPaintedAgainAfterItsTextOrFontChangedShowsWhatANewLabelWould)
{
    EnsureQtApplication();
    // Each paint gets a fresh white image of the same size and scale, so two results differ only
    // if the label was drawn differently.
    const auto paint = [](CObjFont& label) {
        QImage image(160, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter dc(&image);
        dc.scale(0.75, 0.75);
        label.Draw(dc, nullptr);
        return image;
    };
    // The font is read, changed and set back as a whole, before MoveTo, so that the new label's
    // extent fits its text in that font.
    const auto made = [](const std::string& text, std::int32_t height) {
        auto label = std::make_unique<CObjFont>(CObjFont::kCurrentLabel, 0, text);
        CLogFont font = label->GetLogFont();
        font.lfHeight = height;
        label->SetLogFont(font);
        label->MoveTo(CRect(10, 10, 0, 0), 0);
        return label;
    };
    std::unique_ptr<CObjFont> label = made("0.50 A", 16);
    const QImage first = paint(*label);
    label->SetText("12.75 A");
    const QImage changedText = paint(*label);
    // If the old layout were used again, this picture would equal the first. The comparison with a
    // new label then shows that the result is also right, not merely different.
    EXPECT_NE(changedText, first);
    EXPECT_EQ(changedText, paint(*made("12.75 A", 16)));
    CLogFont larger = label->GetLogFont();
    larger.lfHeight = 24;
    // Only the font changes now, so a kept layout that is renewed by a change of text alone would
    // fail here.
    label->SetLogFont(larger);
    EXPECT_EQ(paint(*label), paint(*made("12.75 A", 24)));
}
