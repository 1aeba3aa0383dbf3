/*
 * Checks how a decorated shape is stored, copied, given line caps, moved by its handles, hit,
 * exported and painted. The record tests join a class header, a base record and the decorated
 * fields, then compare or load the bytes through StoreObject and LoadObject. The geometry and
 * export tests call the shape directly, with fakes for the page and the output. The paint tests
 * draw into a recording device and read back the primitives in the order they were drawn, so they
 * check shapes, pens and brushes and not pixels.
 */
#include "model/CDrawDecoRect.h"

#include "DrawTestSupport.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace drawtest;

namespace {
// These bytes open the stored object and carry the class name. The store test expects them and the
// load test built by hand feeds them in, so the stored name must stay as it is.
const Bytes kDecoClass = {0xFF, 0xFF, 0x00, 0x00, 0x0D, 0x00, 'C', 'D', 'r', 'a',
                          'w',  'D',  'e',  'c',  'o',  'R',  'e', 'c', 't'};

// CDrawObj record of (10, 20, 30, 40) with the defaults.
const Bytes kDecoDefaultBase = {
    0x0A, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x1E, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x01,
    0x00, 0x06, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xC0, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// The decorated fields of a new shape: kind 2, caps 18 and 20, roundness (16, 16), scales 2 and
// 2, empty caption, face "굴림" (B1 BC B8 B2), 12 points, not italic, underlined or bold.
const Bytes kDefaultDeco = {
    0x02, 0x00, 0x12, 0x00, 0x14, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x02,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x04, 0xB1, 0xBC, 0xB8, 0xB2, 0x0C, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

CDrawDecoRect Shape(int kind, const CRect& position = CRect(10, 20, 30, 40))
{
    CDrawDecoRect d(position);
    d.m_nShape = kind;
    return d;
}
} // namespace

TEST(CDrawDecoRect, StoresTheRecordOfTheTable)
{
    CDrawDecoRect d(CRect(10, 20, 30, 40));
    EXPECT_EQ(StoreObject(d), Join({kDecoClass, kDecoDefaultBase, kDefaultDeco}));
}

TEST(CDrawDecoRect, LoadsEveryStoredFieldAndResetsTextColourAndAlignment)
{
    // Every field here differs from its value in kDefaultDeco, so one that was skipped on load
    // would still show its default.
    const Bytes deco = {
        0x09, 0x00, 0xF1, 0x00, 0xF2, 0x00,             // kind 9, caps 241 and 242
        0x05, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, // roundness (5, 6)
        0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, // scales 3 and 4
        0x02, 'O',  'K',                                // caption
        0x05, 'A',  'r',  'i',  'a',  'l',              // face
        0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, // 20 points, italic
        0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, // underline, bold
    };
    auto d = LoadObject<CDrawDecoRect>(Join({kDecoClass, kDecoDefaultBase, deco}));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->m_nShape, shapeArrowLine);
    EXPECT_EQ(d->m_nStartCap, capOpenArrow);
    EXPECT_EQ(d->m_nEndCap, capNotchedArrow);
    EXPECT_EQ(d->m_roundness, CPoint(5, 6));
    EXPECT_EQ(d->m_nStartCapScale, 3);
    EXPECT_EQ(d->m_nEndCapScale, 4);
    EXPECT_EQ(d->m_strCaption, "OK");
    EXPECT_EQ(d->m_strFontName, "Arial");
    EXPECT_EQ(d->m_nFontSize, 20);
    EXPECT_EQ(d->m_bItalic, 1);
    EXPECT_EQ(d->m_bUnderline, 1);
    EXPECT_EQ(d->m_bBold, 1);
    EXPECT_EQ(d->m_crText, 0u);
    EXPECT_EQ(d->m_nTextAlign, alignNear);
}

// Saving and cloning both keep the caption and drop the text colour and alignment, so code that
// needs those two has to set them again on the new object.
TEST(CDrawDecoRect, TextColourAndAlignmentAreLostOnSaveAndCopy)
{
    CDrawDecoRect d = Shape(shapeText);
    d.m_strCaption = "제어반";
    d.m_crText = RGB(255, 0, 0);
    d.m_nTextAlign = alignFar;
    auto loaded = LoadObject<CDrawDecoRect>(StoreObject(d));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_strCaption, "제어반");
    EXPECT_EQ(loaded->m_crText, 0u);
    EXPECT_EQ(loaded->m_nTextAlign, alignNear);
    auto copy = d.Clone();
    auto* c = static_cast<CDrawDecoRect*>(copy.get());
    EXPECT_EQ(c->m_strCaption, "제어반");
    EXPECT_EQ(c->m_crText, 0u);
    EXPECT_EQ(c->m_nTextAlign, alignNear);
}

TEST(CDrawDecoRect, CloneCopiesTheDecoratedFields)
{
    CDrawDecoRect d = Shape(shapeArrowLine);
    d.m_logpen = {dashDot, CPoint(1, 4), RGB(1, 2, 3)};
    d.m_bBrush = 1;
    d.m_logbrush.lbColor = RGB(4, 5, 6);
    d.m_nStartCap = capSquare;
    d.m_nEndCap = capDiamond;
    d.m_roundness = CPoint(7, 8);
    d.m_nStartCapScale = 5;
    d.m_nEndCapScale = 6;
    d.m_strFontName = "굴림체";
    d.m_nFontSize = 9;
    d.m_bItalic = d.m_bUnderline = d.m_bBold = 1;
    auto copy = d.Clone();
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CDrawDecoRect)));
    auto* c = static_cast<CDrawDecoRect*>(copy.get());
    EXPECT_EQ(c->m_nShape, shapeArrowLine);
    EXPECT_EQ(c->m_logpen, d.m_logpen);
    EXPECT_EQ(c->m_bBrush, 1);
    EXPECT_EQ(c->m_logbrush, d.m_logbrush);
    EXPECT_EQ(c->m_nStartCap, capSquare);
    EXPECT_EQ(c->m_nEndCap, capDiamond);
    EXPECT_EQ(c->m_roundness, CPoint(7, 8));
    EXPECT_EQ(c->m_nStartCapScale, 5);
    EXPECT_EQ(c->m_nEndCapScale, 6);
    EXPECT_EQ(c->m_strFontName, "굴림체");
    EXPECT_EQ(c->m_nFontSize, 9);
    EXPECT_EQ(c->m_bItalic + c->m_bUnderline + c->m_bBold, 3);
}

TEST(CDrawDecoRect, NewShapeHasACircleAtItsStartAndAnArrowAtItsEnd)
{
    CDrawDecoRect d(CRect(0, 0, 10, 10));
    EXPECT_EQ(d.m_nShape, shapeRectangle);
    EXPECT_EQ(d.GetArrowStyle(0), 2);
    EXPECT_EQ(d.GetArrowStyle(1), 4);
}

TEST(CDrawDecoRect, ArrowIndicesMapToCapCodes)
{
    struct Case {
        int index;
        std::int32_t code;
    };
    // Indices 0 to 4 map to 16 plus the index, while 5 and 6 jump to 241 and 242. An index outside
    // 0 to 6, such as 7 or -1, gives 16 and the call still returns 1.
    const Case cases[] = {{0, 16}, {1, 17}, {2, 18}, {3, 19}, {4, 20}, {5, 241}, {6, 242}, {7, 16}, {-1, 16}};
    for (const Case& c : cases) {
        CDrawDecoRect d(CRect(0, 0, 10, 10));
        EXPECT_EQ(d.SetArrowStyle(0, c.index), 1);
        // End number 5 reaches the end cap, as 1 does elsewhere, so the number need not be exactly
        // 1.
        EXPECT_EQ(d.SetArrowStyle(5, c.index), 1);
        EXPECT_EQ(d.m_nStartCap, c.code) << c.index;
        EXPECT_EQ(d.m_nEndCap, c.code) << c.index;
    }
    struct Back {
        std::int32_t code;
        int index;
    };
    // Codes without an index, here 255 and 21, read back as 0. Reading an index and setting it
    // again would therefore turn such a code into 16.
    const Back backs[] = {{16, 0}, {17, 1}, {18, 2}, {19, 3}, {20, 4}, {241, 5}, {242, 6}, {255, 0}, {21, 0}};
    for (const Back& b : backs) {
        CDrawDecoRect d(CRect(0, 0, 10, 10));
        d.m_nEndCap = b.code;
        EXPECT_EQ(d.GetArrowStyle(1), b.index) << b.code;
    }
}

TEST(CDrawDecoRect, ApplyLineCapsChoosesTheEnds)
{
    struct Case {
        int which;
        std::int32_t start, end;
    };
    // The new shape has caps 18 and 20. Choice 0 applies both, 1 the start alone, 2 the end alone;
    // 3 and 7 leave both at 16.
    const Case cases[] = {{0, 18, 20}, {1, 18, 16}, {2, 16, 20}, {3, 16, 16}, {7, 16, 16}};
    for (const Case& c : cases) {
        CDrawDecoRect d(CRect(0, 0, 10, 10));
        CDecoLineCaps caps;
        d.ApplyLineCaps(caps, c.which);
        EXPECT_EQ(caps.m_nStartCap, c.start) << c.which;
        EXPECT_EQ(caps.m_nEndCap, c.end) << c.which;
        EXPECT_EQ(caps.m_nStartScale, 2);
    }
    CDrawDecoRect d(CRect(0, 0, 10, 10));
    // 255 is not among the codes the index table knows, and it is applied as capNone instead of
    // being passed on.
    d.m_nStartCap = 255;
    CDecoLineCaps caps;
    d.ApplyLineCaps(caps, 0);
    EXPECT_EQ(caps.m_nStartCap, capNone);
}

TEST(CDrawDecoRect, ArrowLineHandlesAreThoseOfALine)
{
    CDrawDecoRect d = Shape(shapeArrowLine);
    EXPECT_EQ(d.GetHandleCount(), 2);
    EXPECT_EQ(d.GetHandle(2), CPoint(30, 40));
    EXPECT_EQ(d.GetHandleCursor(2), Qt::SizeFDiagCursor);
    d.MoveHandleTo(2, CPoint(1, 2), nullptr);
    // Moving handle 2 writes the right and bottom values as given. The rectangle is not put in
    // order, so left 10 stays greater than right 1 and the line keeps its direction.
    EXPECT_EQ(d.m_position, CRect(10, 20, 1, 2));
    EXPECT_EQ(Shape(shapeRoundRect).GetHandleCount(), 9);
    EXPECT_EQ(Shape(shapeText).GetHandleCount(), 8);
    CDrawDecoRect r = Shape(shapeRoundRect);
    r.SetRoundness(4, 6);
    // The ninth handle sits half the roundness in from the bottom right corner: 30 - 4 / 2 = 28
    // and 40 - 6 / 2 = 37.
    EXPECT_EQ(r.GetHandle(9), CPoint(28, 37));
    r.MoveHandleTo(9, CPoint(0, 0), nullptr);
    // Dragging to (0, 0) would ask for twice the distance to the corner, 60 by 80, but the
    // roundness stops at the shape's own size, 20 by 20.
    EXPECT_EQ(r.m_roundness, CPoint(20, 20));
}

TEST(CDrawDecoRect, IntersectsTurnsAboutItsOwnCentre)
{
    // (0, 0, 20, 10) turned by 90 about (10, 5) covers (5, -5) to (15, 15).
    struct Case {
        int kind;
        int angle;
        CRect test;
        bool hit;
    };
    // The thin test rectangle lies above the unturned shape, so kind 2 is hit at 90 degrees and
    // missed at 0. Kind 4 is missed at the corner of its bounds and hit in the middle, and kind 6
    // is not hit even by a test that covers it whole.
    const Case cases[] = {
        {2, 90, {6, -4, 8, -2}, true}, {2, 0, {6, -4, 8, -2}, false}, {8, 90, {6, -4, 8, -2}, true},
        {4, 0, {0, 0, 2, 2}, false},   {4, 0, {9, 4, 11, 6}, true},   {6, 0, {0, 0, 20, 10}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shape(c.kind, CRect(0, 0, 20, 10)).Intersects(c.test, c.angle), c.hit) << c.kind << " at " << c.angle;
    EXPECT_TRUE(Shape(shapeArrowLine, CRect(0, 0, 90, 90)).Intersects(CRect(40, 40, 50, 50), 0));
    // This test lies inside the bounding rectangle but at least 18 units to the right of the
    // diagonal, so the hit follows the line and not its bounds.
    EXPECT_FALSE(Shape(shapeArrowLine, CRect(0, 0, 90, 90)).Intersects(CRect(60, 40, 62, 42), 0));
}

TEST(CDrawDecoRect, ExportsItsShapeWithItsOwnLineAndFill)
{
    FakeOutput out;
    FakeTransform page;
    CDrawDecoRect arrow = Shape(shapeArrowLine);
    arrow.m_logpen.lopnColor = RGB(0, 255, 0);
    // The y part of lopnWidth is the line width, so the export gives 5.0 and not 1.
    arrow.m_logpen.lopnWidth = CPoint(1, 5);
    arrow.m_bBrush = 1;
    EXPECT_EQ(arrow.WriteDxf(out, CRect(100, 200, 120, 220), &page, RGB(9, 9, 9)), 1);
    ASSERT_EQ(out.m_calls.size(), 1u);
    EXPECT_EQ(out.m_calls[0].op, "arrowline");
    EXPECT_EQ(out.m_calls[0].rect, CRect(10, 20, 30, 40)); // the unmapped position
    EXPECT_EQ(out.m_calls[0].a, 18);
    EXPECT_EQ(out.m_calls[0].b, 20);
    EXPECT_EQ(out.m_calls[0].style.m_crColor, RGB(0, 255, 0));
    EXPECT_DOUBLE_EQ(out.m_calls[0].style.m_dLineWidth, 5.0);
    EXPECT_EQ(out.m_calls[0].style.m_bFilled, 1);
    for (int kind : {shapeHalfEllipse, shapeText})
        EXPECT_EQ(Shape(kind).WriteDxf(out, CRect(), &page, 0), 0);
    EXPECT_EQ(out.m_calls.size(), 1u);
    CDrawDecoRect plain = Shape(shapeEllipse);
    // With its own pen off the shape takes the colour passed in, RGB(9, 9, 9), and a line width of
    // 1.0.
    plain.m_bPen = 0;
    EXPECT_EQ(plain.WriteDxf(out, CRect(), &page, RGB(9, 9, 9)), 1);
    EXPECT_EQ(out.m_calls.back().op, "ellipse");
    EXPECT_EQ(out.m_calls.back().style.m_crColor, RGB(9, 9, 9));
    EXPECT_DOUBLE_EQ(out.m_calls.back().style.m_dLineWidth, 1.0);
}

class CDrawDecoRectPaint : public ::testing::Test {
protected:
    // Qt needs its application object before fonts and painting are used, so it is ensured before
    // each test.
    void SetUp() override { EnsureQtApplication(); }
    // The painter lives within this call, so painting has ended before a test reads the device.
    // The element rectangle, not the shape's own position, decides where things land.
    void Paint(CDrawDecoRect& d, const CRect& element)
    {
        QPainter g(&m_device);
        d.Draw(g, element, nullptr, RGB(9, 9, 9));
    }
    CRecordingPaintDevice m_device;
};

TEST_F(CDrawDecoRectPaint, FilledRectangleUsesItsOwnColoursWidthAndDashes)
{
    CDrawDecoRect d = Shape(shapeRectangle, CRect(0, 0, 40, 20));
    d.m_logpen = {dashDash, CPoint(1, 3), RGB(0, 0, 255)};
    d.m_bBrush = 1;
    d.m_logbrush.lbColor = RGB(0, 255, 0);
    Paint(d, CRect(100, 200, 140, 220));
    const auto rects = m_device.OfKind(CRecordedPrimitive::Kind::rect);
    // Fill and outline are two draws, the fill first so that the outline stays on top. The second
    // has no brush, or it would paint over the fill.
    ASSERT_EQ(rects.size(), 2u) << m_device.Dump();
    EXPECT_EQ(rects[0].rect, QRectF(100, 200, 40, 20));
    EXPECT_EQ(rects[0].brush.color(), QColor(0, 255, 0));
    EXPECT_EQ(rects[1].rect, QRectF(100, 200, 40, 20));
    EXPECT_EQ(rects[1].pen.color(), QColor(0, 0, 255));
    EXPECT_DOUBLE_EQ(rects[1].pen.widthF(), 3.0);
    // Qt counts dash lengths in pen widths, so 3 and 1 at width 3 come to 9 and 3 units.
    EXPECT_EQ(rects[1].pen.dashPattern(), (QList<qreal>{3, 1}));
    EXPECT_EQ(rects[1].brush.style(), Qt::NoBrush);
}

TEST_F(CDrawDecoRectPaint, LineRunsBetweenTheElementCornersAndWidthZeroIsThinnest)
{
    CDrawDecoRect d = Shape(shapeLine, CRect(0, 0, 40, 20));
    d.m_logpen.lopnWidth = CPoint(1, 0);
    // The element is given with its corners reversed, and the line must still run from (140, 220)
    // to (100, 200). Putting the rectangle in order would swap the ends.
    Paint(d, CRect(140, 220, 100, 200));
    const auto lines = m_device.OfKind(CRecordedPrimitive::Kind::line);
    ASSERT_EQ(lines.size(), 1u) << m_device.Dump();
    EXPECT_EQ(lines[0].points[0], QPointF(140, 220));
    EXPECT_EQ(lines[0].points[1], QPointF(100, 200));
    EXPECT_EQ(lines[0].DevicePenWidth(), 1.0);
}

TEST_F(CDrawDecoRectPaint, ArrowLineDrawsACircleAtTheStartAndAnArrowAtTheEnd)
{
    CDrawDecoRect d = Shape(shapeArrowLine, CRect(0, 0, 100, 0));
    Paint(d, CRect(100, 200, 200, 200));
    const auto paths = m_device.OfKind(CRecordedPrimitive::Kind::path);
    const auto lines = m_device.OfKind(CRecordedPrimitive::Kind::line);
    ASSERT_EQ(paths.size(), 2u) << m_device.Dump();
    ASSERT_EQ(lines.size(), 1u) << m_device.Dump();
    // Pen width 1 times scale 2: the circle has radius 2 about the start.
    const QRectF circle = paths[0].path.boundingRect();
    EXPECT_NEAR(circle.left(), 98, 1e-6);
    EXPECT_NEAR(circle.right(), 102, 1e-6);
    EXPECT_NEAR(circle.top(), 198, 1e-6);
    EXPECT_NEAR(circle.bottom(), 202, 1e-6);
    // The arrow (-1, -1), (1, 0), (-1, 1) scaled by 2 points out of the end.
    const QRectF head = paths[1].path.boundingRect();
    EXPECT_NEAR(head.left(), 198, 1e-6);
    EXPECT_NEAR(head.right(), 202, 1e-6);
    EXPECT_NEAR(head.top(), 198, 1e-6);
    EXPECT_NEAR(head.bottom(), 202, 1e-6);
    // The point lies beyond the line's end at x = 200, which shows the tip reaching past it. The
    // line itself still runs the full length, from 100 to 200.
    EXPECT_TRUE(paths[1].path.contains(QPointF(201, 200)));
    EXPECT_EQ(paths[1].brush.color(), QColor(0, 0, 0));
    EXPECT_EQ(lines[0].points[0], QPointF(100, 200));
    EXPECT_EQ(lines[0].points[1], QPointF(200, 200));
}

TEST_F(CDrawDecoRectPaint, OpenArrowIsStrokedAndTheLineReachesPastTheEnd)
{
    CDrawDecoRect d = Shape(shapeArrowLine, CRect(0, 0, 100, 0));
    d.SetArrowStyle(0, 0);
    d.SetArrowStyle(1, 5);
    Paint(d, CRect(100, 200, 200, 200));
    const auto paths = m_device.OfKind(CRecordedPrimitive::Kind::path);
    const auto lines = m_device.OfKind(CRecordedPrimitive::Kind::line);
    ASSERT_EQ(paths.size(), 1u) << m_device.Dump();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(paths[0].brush.style(), Qt::NoBrush);
    const QRectF head = paths[0].path.boundingRect();
    EXPECT_NEAR(head.left(), 196, 1e-6);  // (-2, +-2) scaled by 2
    EXPECT_NEAR(head.right(), 204, 1e-6); // the tip (2, 0)
    // Base inset -1: the line goes one head unit beyond its end.
    EXPECT_EQ(lines[0].points[1], QPointF(202, 200));
}

TEST_F(CDrawDecoRectPaint, ArrowLineWithoutHeadsIsAPlainLine)
{
    CDrawDecoRect d = Shape(shapeArrowLine, CRect(0, 0, 100, 0));
    d.SetArrowStyle(0, 0);
    d.SetArrowStyle(1, 0);
    Paint(d, CRect(100, 200, 200, 200));
    EXPECT_EQ(m_device.Items().size(), 1u) << m_device.Dump();
    EXPECT_EQ(m_device.Count(CRecordedPrimitive::Kind::line), 1u);
}

TEST_F(CDrawDecoRectPaint, TextBoxShowsItsCaptionOnlyWhenLargerThanFifteen)
{
    struct Case {
        CRect position;
        bool caption;
    };
    // Both sides have to exceed 15: 100 by 15 and 15 by 40 show no caption, 16 by 16 does. The box
    // itself is painted in all four cases.
    const Case cases[] = {
        {{0, 0, 100, 40}, true}, {{0, 0, 100, 15}, false}, {{0, 0, 16, 16}, true}, {{0, 0, 15, 40}, false}};
    for (const Case& c : cases) {
        m_device.Clear();
        CDrawDecoRect d = Shape(shapeText, c.position);
        d.m_strCaption = "전원";
        d.m_bBold = 1;
        d.m_crText = RGB(255, 0, 0);
        Paint(d, CRect(100, 200, 100 + c.position.right, 200 + c.position.bottom));
        EXPECT_EQ(m_device.Count(CRecordedPrimitive::Kind::rect), 1u) << m_device.Dump();
        EXPECT_EQ(m_device.AllText(), c.caption ? QStringLiteral("전원") : QString()) << c.position.right;
        if (c.caption) {
            const auto texts = m_device.OfKind(CRecordedPrimitive::Kind::text);
            ASSERT_FALSE(texts.empty());
            EXPECT_TRUE(texts[0].font.bold());
            EXPECT_DOUBLE_EQ(texts[0].font.pointSizeF(), 12.0);
            EXPECT_EQ(texts[0].pen.color(), QColor(255, 0, 0));
        }
    }
}

TEST_F(CDrawDecoRectPaint, TrackerMarksShrinkWithZoom)
{
    struct Case {
        int zoom;
        int half;
    };
    // The half size steps down as zoom grows: 4 at 51 and 100, 3 at 101 and 200, 2 at 250 and 300,
    // 1 at 400 and 500. At 50 and at 501 no marks are drawn, which the table writes as 0.
    const Case cases[] = {{50, 0},  {51, 4},  {100, 4}, {101, 3}, {200, 3},
                          {250, 2}, {300, 2}, {400, 1}, {500, 1}, {501, 0}};
    for (const Case& c : cases) {
        m_device.Clear();
        CDrawDecoRect d = Shape(shapeRectangle, CRect(0, 0, 40, 20));
        FakeView view(c.zoom);
        {
            QPainter g(&m_device);
            d.DrawTracker(g, trackerSelected, &view, CRect(0, 0, 40, 20), 0);
        }
        const auto rects = m_device.OfKind(CRecordedPrimitive::Kind::rect);
        if (c.half == 0) {
            EXPECT_TRUE(rects.empty()) << c.zoom;
            continue;
        }
        ASSERT_EQ(rects.size(), 8u) << c.zoom;
        EXPECT_EQ(rects[0].localRect, QRectF(-c.half, -c.half, 2 * c.half - 1, 2 * c.half - 1)) << c.zoom;
    }
}

TEST_F(CDrawDecoRectPaint, TrackerTurnsHandlesAboutTheCentreAndOnlyForSelectedOrActive)
{
    CDrawDecoRect d = Shape(shapeRectangle, CRect(0, 0, 40, 20));
    FakeView view(100);
    {
        QPainter g(&m_device);
        d.DrawTracker(g, trackerNormal, &view, CRect(0, 0, 40, 20), 90);
    }
    EXPECT_TRUE(m_device.Items().empty());
    {
        QPainter g(&m_device);
        d.DrawTracker(g, trackerActive, &view, CRect(0, 0, 40, 20), 90);
    }
    const auto rects = m_device.OfKind(CRecordedPrimitive::Kind::rect);
    ASSERT_EQ(rects.size(), 8u);
    // Handle 1 (0, 0) turned by 90 about (20, 10) is (30, -10).
    EXPECT_EQ(rects[0].localRect, QRectF(26, -14, 7, 7));
}
