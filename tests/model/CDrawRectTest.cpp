/*
 * Checks CDrawRect from its constructor defaults and byte record through handles, hit tests, moves
 * and cloning to painting and DXF export. The byte arrays at the top are joined into whole
 * records, which stored objects must match exactly and from which the truncation test cuts its
 * pieces. m_nShape selects the behaviour, so many tests change it after construction and then make
 * the same calls. Painting runs through a fixture that records primitives: Draw takes the colour
 * passed in, while DrawGdi and WriteDxf look at the object's own pen. Documents and export targets
 * are fakes that keep what was reported to them.
 */
#include "model/CDrawRect.h"

#include "DrawTestSupport.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace drawtest;

namespace {
// New-class record of "CDrawRect": tag 0xFFFF, schema 0, name length 9, the name.
const Bytes kRectClass = {0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00, 'C', 'D', 'r', 'a', 'w', 'R', 'e', 'c', 't'};

// The CDrawObj record of a primitive at (10, 20, 30, 40) with the constructor's defaults.
const Bytes kDefaultBase = {
    0x0A, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x1E, 0x00, 0x00, 0x00,
    0x28, 0x00, 0x00, 0x00, // position
    0x01, 0x00,             // pen flag
    0x06, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00,                                                 // pen: inside frame, (1, 1), black
    0x00, 0x00,                                                             // brush flag
    0x00, 0x00, 0x00, 0x00, 0xC0, 0xC0, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, // brush: solid, 0xC0C0C0, hatch 0
    0x00, 0x00,                                                             // angle
};
// Kind 2 and roundness (16, 16).
const Bytes kDefaultRectTail = {0x02, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00};

QColor Red()
{
    return QColor(255, 0, 0);
}
// The top left corner is added to an object's position: (10, 20, 30, 40) lands at (110, 220, 130,
// 240).
const CRect kElement(100, 200, 190, 290);
} // namespace

// The same defaults stand in byte form in kDefaultBase and kDefaultRectTail, so a changed default
// must be changed in both places.
TEST(CDrawRect, ConstructorGivesTheTableDefaults)
{
    CDrawRect r(CRect(10, 20, 30, 40));
    EXPECT_EQ(r.m_nShape, 2);
    EXPECT_EQ(r.m_roundness, CPoint(16, 16));
    EXPECT_EQ(r.m_bPen, 1);
    EXPECT_EQ(r.m_logpen.lopnStyle, 6u);
    EXPECT_EQ(r.m_logpen.lopnWidth, CPoint(1, 1));
    EXPECT_EQ(r.m_logpen.lopnColor, 0u);
    EXPECT_EQ(r.m_bBrush, 0);
    EXPECT_EQ(r.m_logbrush.lbColor, 0xC0C0C0u);
    EXPECT_EQ(r.m_nAngle, 0);
    EXPECT_EQ(r.GetDocument(), nullptr);
}

TEST(CDrawRect, StoresTheRecordOfTheTable)
{
    CDrawRect r(CRect(10, 20, 30, 40));
    EXPECT_EQ(StoreObject(r), Join({kRectClass, kDefaultBase, kDefaultRectTail}));
}

TEST(CDrawRect, SecondRecordOfTheClassCarriesAClassReference)
{
    CDrawRect a(CRect(10, 20, 30, 40)), b(CRect(10, 20, 30, 40));
    // Both objects go into one archive because class indexes are counted per archive. The second
    // class tag is 0x8000 combined with index 1, stored low byte first as 0x01, 0x80; a separate
    // archive would repeat the full class name.
    CArchive ar;
    ar.WriteObject(&a);
    ar.WriteObject(&b);
    // The class took index 1 and the first object index 2: the second record starts with 0x8001.
    EXPECT_EQ(ar.GetBuffer(),
              Join({kRectClass, kDefaultBase, kDefaultRectTail, {0x01, 0x80}, kDefaultBase, kDefaultRectTail}));
}

TEST(CDrawRect, LoadsFlagsAndKindZeroExtended)
{
    const Bytes record = {
        0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00, 'C', 'D', 'r', 'a', 'w', 'R', 'e', 'c', 't', 0xF6, 0xFF, 0xFF, 0xFF, 0x05,
        0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, // (-10, 5, 100, 3)
        0xFF, 0xFF,                                                       // pen flag 0xFFFF
        0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x11, 0x22, 0x33, 0x00, // dot, (3, 4),
                                                                                                        // 0x332211
        0x01, 0x80,                                                             // brush flag 0x8001
        0x02, 0x00, 0x00, 0x00, 0x44, 0x55, 0x66, 0x00, 0x05, 0x00, 0x00, 0x00, // hatched, 0x665544, 5
        0xA6, 0xFF,                                                             // angle -90
        0xFE, 0xFF,                                                             // kind 0xFFFE
        0x08, 0x00, 0x00, 0x00, 0xFC, 0xFF, 0xFF, 0xFF,                         // roundness (8, -4)
    };
    auto r = LoadObject<CDrawRect>(record);
    ASSERT_TRUE(r);
    // Bottom 3 lies above top 5 and is kept so: loading does not normalise the position.
    EXPECT_EQ(r->m_position, CRect(-10, 5, 100, 3));
    // The stored 16-bit flag widens to 65535, not to -1. The brush flag and the kind follow the
    // same rule, so comparing them with negative numbers would not match.
    EXPECT_EQ(r->m_bPen, 0xFFFF);
    EXPECT_EQ(r->m_logpen.lopnStyle, 2u);
    EXPECT_EQ(r->m_logpen.lopnWidth, CPoint(3, 4));
    EXPECT_EQ(r->m_logpen.lopnColor, 0x332211u);
    EXPECT_EQ(r->m_bBrush, 0x8001);
    EXPECT_EQ(r->m_logbrush.lbStyle, 2u);
    EXPECT_EQ(r->m_logbrush.lbColor, 0x665544u);
    EXPECT_EQ(r->m_logbrush.lbHatch, 5);
    // The angle is the signed exception among the 16-bit fields: 0xFFA6 is 65446, and 65446 -
    // 65536 = -90.
    EXPECT_EQ(r->m_nAngle, -90);
    EXPECT_EQ(r->m_nShape, 0xFFFE);
    EXPECT_EQ(r->m_roundness, CPoint(8, -4));
}

TEST(CDrawRect, StoredAndLoadedRecordKeepsEveryField)
{
    // Each value set here differs from what the constructor gives, so a field left out of storing
    // or loading would come back as something else.
    CDrawRect r(CRect(1, 2, 3, 4));
    r.m_bPen = 0;
    r.m_logpen = {PS_DASH, CPoint(2, 7), RGB(1, 2, 3)};
    r.m_bBrush = 1;
    r.m_logbrush = {BS_HATCHED, RGB(9, 8, 7), 3};
    r.m_nShape = shapeHalfEllipse;
    r.m_nAngle = 270;
    r.m_roundness = CPoint(5, 6);
    auto back = LoadObject<CDrawRect>(StoreObject(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_position, r.m_position);
    EXPECT_EQ(back->m_bPen, r.m_bPen);
    EXPECT_EQ(back->m_logpen, r.m_logpen);
    EXPECT_EQ(back->m_bBrush, r.m_bBrush);
    EXPECT_EQ(back->m_logbrush, r.m_logbrush);
    EXPECT_EQ(back->m_nShape, r.m_nShape);
    EXPECT_EQ(back->m_nAngle, r.m_nAngle);
    EXPECT_EQ(back->m_roundness, r.m_roundness);
}

TEST(CDrawRect, TruncatedRecordIsAnArchiveError)
{
    Bytes record = Join({kRectClass, kDefaultBase, kDefaultRectTail});
    // The whole record has 15 + 50 + 10 = 75 bytes. The cuts leave 74 bytes (the last roundness
    // byte is gone), 66 (only half of the kind is there) and 25 (the position breaks off inside
    // its third number), so reading must fail in the middle of a field in the base part as well as
    // in the tail.
    for (std::size_t cut : {record.size() - 1, record.size() - 9, kRectClass.size() + 10}) {
        const Bytes part(record.begin(), record.begin() + cut);
        CArchive ar(part);
        EXPECT_THROW(ar.ReadObject(RUNTIME_CLASS(CDrawRect)), CArchiveException) << cut;
    }
}

TEST(CDrawRect, HandlesStandAtCornersAndEdgeMiddles)
{
    CDrawRect r(CRect(10, 20, 30, 41));
    // Handles run clockwise from the top left corner. Middles are cut to whole numbers: (20 + 41)
    // / 2 gives 30, not 30.5.
    const CPoint expected[] = {{10, 20}, {20, 20}, {30, 20}, {30, 30}, {30, 41}, {20, 41}, {10, 41}, {10, 30}};
    EXPECT_EQ(r.GetHandleCount(), 8);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(r.GetHandle(n), expected[n - 1]) << n;
    // Numbers outside 1 to 8 fall back to the top left corner instead of failing. Number 9 is a
    // handle of its own only for a rounded rectangle.
    EXPECT_EQ(r.GetHandle(0), CPoint(10, 20));
    EXPECT_EQ(r.GetHandle(9), CPoint(10, 20));
    // The handle square reaches 3 units to each side of its point, here (30, 41).
    EXPECT_EQ(r.GetHandleRect(5, nullptr), CRect(27, 38, 33, 44));
}

TEST(CDrawRect, LineHasTwoHandlesAtItsEnds)
{
    CDrawRect line(CRect(10, 20, 30, 41));
    line.m_nShape = shapeLine;
    EXPECT_EQ(line.GetHandleCount(), 2);
    EXPECT_EQ(line.GetHandle(1), CPoint(10, 20));
    EXPECT_EQ(line.GetHandle(2), CPoint(30, 41));
    // Handle 2 of a line stands for the lower right corner, which is handle 5 of a rectangle, so
    // it gets the diagonal cursor and not the vertical one of a top edge.
    EXPECT_EQ(line.GetHandleCursor(2), Qt::SizeFDiagCursor);
    line.MoveHandleTo(2, CPoint(50, 60), nullptr);
    EXPECT_EQ(line.m_position, CRect(10, 20, 50, 60));
}

TEST(CDrawRect, HandleCursorsFollowTheDirectionOfTheHandle)
{
    CDrawRect r(CRect(0, 0, 10, 10));
    // Opposite handles, n and n + 4, share a cursor because they pull along the same direction.
    const Qt::CursorShape expected[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(r.GetHandleCursor(n), expected[n - 1]) << n;
    r.m_nShape = shapeRoundRect;
    EXPECT_EQ(r.GetHandleCursor(9), Qt::SizeAllCursor);
}

TEST(CDrawRect, MovingAHandleReplacesItsCoordinates)
{
    struct Case {
        int handle;
        CRect expected;
    };
    // Corner handles replace two coordinates, edge middles just one and ignore the other part of
    // the point. The result is not normalised: handle 3 sets right to 1 while left stays 10.
    // Number 12 is out of range and acts like handle 1.
    const Case cases[] = {
        {1, {1, 2, 30, 40}},  {2, {10, 2, 30, 40}}, {3, {10, 2, 1, 40}},  {4, {10, 20, 1, 40}}, {5, {10, 20, 1, 2}},
        {6, {10, 20, 30, 2}}, {7, {1, 20, 30, 2}},  {8, {1, 20, 30, 40}}, {12, {1, 2, 30, 40}},
    };
    for (const Case& c : cases) {
        CDrawRect r(CRect(10, 20, 30, 40));
        r.MoveHandleTo(c.handle, CPoint(1, 2), nullptr);
        EXPECT_EQ(r.m_position, c.expected) << c.handle;
    }
}

TEST(CDrawRect, RoundnessHandleStaysInTheLowerRightQuarter)
{
    // Normalised position (10, 20, 30, 40): x kept in [20, 29], y in [30, 39].
    struct Case {
        CPoint to;
        CPoint roundness;
    };
    // Roundness is twice the distance from the kept point to the lower right corner (30, 40). For
    // (0, 0) the point is first moved to (20, 30), giving (20, 20); for (100, 100) it becomes (29,
    // 39), giving (2, 2), so roundness does not drop to zero by dragging.
    const Case cases[] = {{{0, 0}, {20, 20}}, {{100, 100}, {2, 2}}, {{25, 35}, {10, 10}}, {{22, 39}, {16, 2}}};
    for (const Case& c : cases) {
        CDrawRect r(CRect(30, 40, 10, 20));
        r.m_nShape = shapeRoundRect;
        ASSERT_EQ(r.GetHandleCount(), 9);
        r.MoveHandleTo(9, c.to, nullptr);
        EXPECT_EQ(r.m_roundness, c.roundness) << c.to.x << "," << c.to.y;
        // The reversed corners stay as they were: normalising serves the calculation and is not
        // written back.
        EXPECT_EQ(r.m_position, CRect(30, 40, 10, 20));
        EXPECT_EQ(r.GetHandle(9), CPoint(30 - c.roundness.x / 2, 40 - c.roundness.y / 2));
    }
}

TEST(CDrawRect, UnselectedIsHitBelowTheTopUpToTheBottomAndFromLeftToBeforeRight)
{
    CDrawRect r(CRect(10, 20, 30, 40));
    struct Case {
        CPoint p;
        int hit;
    };
    // The two axes differ: x takes in the left edge and leaves out the right, y leaves out the top
    // and takes in the bottom. So (29, 40) hits while (10, 20) and (30, 30) miss. A hit gives 1,
    // which for a selected object would mean handle 1, so the result can only be read together
    // with the selected flag.
    const Case cases[] = {{{10, 21}, 1}, {{10, 20}, 0}, {{29, 40}, 1}, {{30, 30}, 0}, {{9, 30}, 0}, {{20, 41}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(r.HitTest(c.p, nullptr, false), c.hit) << c.p.x << "," << c.p.y;
}

TEST(CDrawRect, SelectedIsHitOnItsHandles)
{
    CDrawRect r(CRect(10, 20, 30, 40));
    struct Case {
        CPoint p;
        int handle;
    };
    // Each handle square has the same edge rule as the body: around (10, 20) x runs from 7 to
    // below 13 and y from above 17 to 23. The point (20, 30) lies inside the rectangle but on no
    // handle and gives 0, so a selected object is not hit by its body here.
    const Case cases[] = {{{10, 20}, 1}, {{7, 23}, 1},  {{13, 20}, 0}, {{10, 17}, 0},
                          {{30, 40}, 5}, {{20, 20}, 2}, {{20, 30}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(r.HitTest(c.p, nullptr, true), c.handle) << c.p.x << "," << c.p.y;
}

TEST(CDrawRect, IntersectsByKind)
{
    struct Case {
        int kind;
        CRect position;
        int angle;
        CRect test;
        bool hit;
    };
    // The rotated cases use one position with two test rectangles, one at the turned place and one
    // at the old place, so ignoring the angle fails both. For kind 3 the default roundness 16
    // means a corner radius of 8 about (8, 8): the point (2, 2) is about 8.5 away and so outside.
    // Kind 7 is hit at a corner of its box where kind 4 is missed.
    const Case cases[] = {
        {2, {10, 20, 30, 40}, 0, {25, 35, 50, 50}, true},
        {2, {10, 20, 30, 40}, 0, {31, 41, 50, 50}, false},
        {2, {0, 0, 10, 10}, 90, {82, 2, 85, 5}, true}, // turned about (45, 45) to (80, 0, 90, 10)
        {2, {0, 0, 10, 10}, 90, {2, 2, 5, 5}, false},
        {1, {0, 0, 90, 90}, 0, {40, 40, 50, 50}, true},   // on the diagonal
        {1, {0, 0, 90, 90}, 0, {60, 40, 62, 42}, false},  // inside the box, off the band
        {1, {10, 50, 80, 50}, 0, {40, 49, 45, 51}, true}, // a flat line is widened to be hit
        {4, {0, 0, 40, 40}, 0, {1, 1, 3, 3}, false},      // the corner is outside the ellipse
        {4, {0, 0, 40, 40}, 0, {18, 18, 22, 22}, true},
        {7, {0, 0, 40, 40}, 0, {1, 1, 3, 3}, true},
        {6, {0, 0, 40, 40}, 0, {0, 0, 40, 40}, false}, // kind 6 is never hit
        {3, {0, 0, 40, 40}, 0, {0, 0, 2, 2}, false},   // the rounded corner is cut off
        {3, {0, 0, 40, 40}, 0, {10, 10, 12, 12}, true},
    };
    for (const Case& c : cases) {
        CDrawRect r(c.position);
        r.m_nShape = c.kind;
        EXPECT_EQ(r.Intersects(c.test, c.angle), c.hit)
            << "kind " << c.kind << " test " << c.test.left << "," << c.test.top;
    }
}

TEST(CDrawRect, MoveToWithAViewMarksModifiedAndLeavesRepaintToTheCaller)
{
    FakeDocument doc;
    FakeView view;
    CDrawRect r(CRect(0, 0, 10, 10));
    r.SetDocument(&doc);
    // Moving to the position it already has must not mark the document. This call has to come
    // first, because the flag stays set after the next move.
    r.MoveTo(CRect(0, 0, 10, 10), &view);
    EXPECT_FALSE(doc.m_bModified);
    r.MoveTo(CRect(5, 5, 15, 15), &view);
    EXPECT_EQ(r.m_position, CRect(5, 5, 15, 15));
    EXPECT_TRUE(doc.m_bModified);
    EXPECT_EQ(doc.m_nUpdates, 0);
    // Without a view nobody else repaints, so the object itself reports to the document, passing
    // itself as the hint object.
    r.MoveTo(CRect(6, 6, 16, 16), nullptr);
    EXPECT_EQ(doc.m_nUpdates, 2); // before and after the move
    EXPECT_EQ(doc.m_nLastHint, 1);
    EXPECT_EQ(doc.m_pLastHintObject, &r);
}

TEST(CDrawRect, ColourChangesRepaintAndMarkModified)
{
    FakeDocument doc;
    CDrawRect r(CRect(0, 0, 10, 10));
    r.SetDocument(&doc);
    r.SetLineColor(RGB(1, 2, 3));
    r.SetFillColor(RGB(4, 5, 6));
    EXPECT_EQ(r.m_logpen.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(r.m_logbrush.lbColor, RGB(4, 5, 6));
    // One update for each of the two setters.
    EXPECT_EQ(doc.m_nUpdates, 2);
    EXPECT_TRUE(doc.m_bModified);
}

TEST(CDrawRect, CloneCopiesStyleKindAndRoundnessButNotDocumentOrAngle)
{
    FakeDocument doc;
    CDrawRect r(CRect(1, 2, 3, 4));
    r.SetDocument(&doc);
    r.m_bPen = 0;
    r.m_logpen = {PS_DOT, CPoint(2, 2), RGB(1, 1, 1)};
    r.m_bBrush = 1;
    r.m_logbrush.lbColor = RGB(7, 7, 7);
    r.m_nShape = shapeEllipse;
    r.m_roundness = CPoint(3, 9);
    r.m_nAngle = 90;
    auto copy = r.Clone();
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CDrawRect)));
    // static_cast does not check the type, so the class assertion above has to come before it.
    auto* c = static_cast<CDrawRect*>(copy.get());
    EXPECT_EQ(c->m_position, r.m_position);
    EXPECT_EQ(c->m_bPen, 0);
    EXPECT_EQ(c->m_logpen, r.m_logpen);
    EXPECT_EQ(c->m_bBrush, 1);
    EXPECT_EQ(c->m_logbrush, r.m_logbrush);
    EXPECT_EQ(c->m_nShape, shapeEllipse);
    EXPECT_EQ(c->m_roundness, CPoint(3, 9));
    // The angle was 90 in the source and is 0 in the copy; whoever clones a turned object has to
    // set the angle again. The copy also belongs to no document until SetDocument gives it one.
    EXPECT_EQ(c->m_nAngle, 0);
    EXPECT_EQ(c->GetDocument(), nullptr);
}

// Gives painting tests a Qt application and a recording device. Paint opens and ends its own
// painter, so the device can be read as soon as it returns. Items of several Paint calls in one
// test add up in m_device, while googletest builds a new fixture, with an empty device, for each
// test.
class CDrawRectPaint : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }
    void Paint(CDrawRect& r, COLORREF colour = RGB(255, 0, 0))
    {
        QPainter g(&m_device);
        r.Draw(g, kElement, nullptr, colour);
    }
    CRecordingPaintDevice m_device;
};

TEST_F(CDrawRectPaint, RectangleAndEllipseUseTheElementColourAndAOneUnitPen)
{
    CDrawRect r(CRect(10, 20, 30, 40));
    r.m_logpen.lopnColor = RGB(0, 255, 0); // not used by this drawing
    r.m_bBrush = 1;                        // nor is the fill
    Paint(r);
    r.m_nShape = shapeEllipse;
    Paint(r);
    const auto rects = m_device.OfKind(CRecordedPrimitive::Kind::rect);
    const auto ellipses = m_device.OfKind(CRecordedPrimitive::Kind::ellipse);
    ASSERT_EQ(rects.size(), 1u) << m_device.Dump();
    ASSERT_EQ(ellipses.size(), 1u) << m_device.Dump();
    // Draw keeps the full size of 20 by 20, unlike DrawGdi, which leaves out the right and bottom
    // edges and records 19 by 19.
    EXPECT_EQ(rects[0].rect, QRectF(110, 220, 20, 20));
    EXPECT_EQ(ellipses[0].rect, QRectF(110, 220, 20, 20));
    EXPECT_EQ(rects[0].pen.color(), Red());
    EXPECT_DOUBLE_EQ(rects[0].pen.widthF(), 1.0);
    EXPECT_EQ(rects[0].brush.style(), Qt::NoBrush);
}

TEST_F(CDrawRectPaint, LineKeepsItsDirection)
{
    // The corners are reversed on purpose: the line must start at (130, 240) and end at (110,
    // 220), which normalising would turn round.
    CDrawRect r(CRect(30, 40, 10, 20));
    r.m_nShape = shapeLine;
    Paint(r);
    const auto lines = m_device.OfKind(CRecordedPrimitive::Kind::line);
    ASSERT_EQ(lines.size(), 1u) << m_device.Dump();
    EXPECT_EQ(lines[0].points[0], QPointF(130, 240));
    EXPECT_EQ(lines[0].points[1], QPointF(110, 220));
}

TEST_F(CDrawRectPaint, HalfEllipseDrawsTheLeftHalfUnlessRightIsLeftOfLeft)
{
    CDrawRect left(CRect(10, 20, 30, 40));
    left.m_nShape = shapeHalfEllipse;
    Paint(left);
    // The same box with left and right exchanged. The order of the two selects the half, so
    // normalising before drawing would lose it.
    CDrawRect right(CRect(30, 20, 10, 40));
    right.m_nShape = shapeHalfEllipse;
    Paint(right);
    const auto paths = m_device.OfKind(CRecordedPrimitive::Kind::path);
    ASSERT_EQ(paths.size(), 2u) << m_device.Dump();
    // The arc box is (110, 220, 19, 19): its centre line is x = 119.5.
    const QRectF l = paths[0].path.boundingRect();
    EXPECT_NEAR(l.left(), 110, 0.01);
    EXPECT_NEAR(l.right(), 119.5, 0.01);
    EXPECT_NEAR(l.top(), 220, 0.01);
    EXPECT_NEAR(l.bottom(), 239, 0.01);
    const QRectF r = paths[1].path.boundingRect();
    EXPECT_NEAR(r.left(), 119.5, 0.01);
    EXPECT_NEAR(r.right(), 129, 0.01);
}

TEST_F(CDrawRectPaint, RoundnessLargerThanTheRectangleIsCutToHalfItsSize)
{
    CDrawRect r(CRect(10, 20, 30, 40));
    r.m_nShape = shapeRoundRect;
    // Far more than the size of 20 by 20. Each radius is limited to 10, half the side, so that the
    // arcs meet without leaving the box.
    r.m_roundness = CPoint(100, 100);
    Paint(r);
    const auto paths = m_device.OfKind(CRecordedPrimitive::Kind::path);
    ASSERT_EQ(paths.size(), 1u) << m_device.Dump();
    const QRectF box = paths[0].path.boundingRect();
    EXPECT_NEAR(box.left(), 110, 0.01);
    EXPECT_NEAR(box.top(), 220, 0.01);
    EXPECT_NEAR(box.width(), 20, 0.01);
    EXPECT_NEAR(box.height(), 20, 0.01);
    // Four quarter arcs of radius 10 make a circle: the corner point (110, 220) is outside it.
    EXPECT_FALSE(paths[0].path.contains(QPointF(111, 221)));
}

TEST_F(CDrawRectPaint, KindSixDrawsNothing)
{
    CDrawRect r(CRect(10, 20, 30, 40));
    r.m_nShape = shapeNothing;
    Paint(r);
    EXPECT_TRUE(m_device.Items().empty()) << m_device.Dump();
}

TEST(CDrawRectDxf, WritesOneEntityInThePenOrTheElementColour)
{
    FakeOutput out;
    FakeTransform page;
    CDrawRect r(CRect(10, 20, 30, 40));
    // Export differs from Draw: with the pen flag set it takes the pen's colour and the x part of
    // its width, so 3 is written and 9 is ignored.
    r.m_logpen.lopnColor = RGB(0, 255, 0);
    r.m_logpen.lopnWidth = CPoint(3, 9);
    EXPECT_EQ(r.WriteDxf(out, kElement, &page, RGB(0, 0, 255)), 1);
    // Without a pen the colour passed in is used and the width falls back to 1.
    r.m_bPen = 0;
    r.m_nShape = shapeRoundRect;
    EXPECT_EQ(r.WriteDxf(out, kElement, &page, RGB(0, 0, 255)), 1);
    ASSERT_EQ(out.m_calls.size(), 2u);
    EXPECT_EQ(out.m_calls[0].op, "rectangle");
    EXPECT_EQ(out.m_calls[0].rect, CRect(110, 220, 130, 240));
    EXPECT_EQ(out.m_calls[0].style.m_crColor, RGB(0, 255, 0));
    EXPECT_DOUBLE_EQ(out.m_calls[0].style.m_dLineWidth, 3.0);
    EXPECT_EQ(out.m_calls[0].style.m_bFilled, 0);
    EXPECT_EQ(out.m_calls[0].style.m_strLayer, "0");
    EXPECT_EQ(out.m_calls[1].op, "roundrect");
    EXPECT_EQ(out.m_calls[1].a, 16);
    EXPECT_EQ(out.m_calls[1].style.m_crColor, RGB(0, 0, 255));
    EXPECT_DOUBLE_EQ(out.m_calls[1].style.m_dLineWidth, 1.0);
}

TEST(CDrawRectDxf, KindSixReportsSuccessWithoutWritingAndUnknownKindsFail)
{
    FakeOutput out;
    FakeTransform page;
    CDrawRect r(CRect(10, 20, 30, 40));
    r.m_nShape = shapeNothing;
    // A result of 1 does not prove that something was written. Kind 6 counts as handled with no
    // output, while shapeText, which CDrawRect does not export, gives 0.
    EXPECT_EQ(r.WriteDxf(out, kElement, &page, 0), 1);
    r.m_nShape = shapeText;
    EXPECT_EQ(r.WriteDxf(out, kElement, &page, 0), 0);
    EXPECT_TRUE(out.m_calls.empty());
}

TEST_F(CDrawRectPaint, DeviceContextDrawingUsesTheOwnPenAndBrushMovedByTheOffset)
{
    CDrawRect r(CRect(10, 20, 30, 40));
    r.m_logpen = {PS_SOLID, CPoint(1, 1), RGB(0, 0, 255)};
    r.m_bBrush = 1;
    r.m_logbrush.lbColor = RGB(0, 255, 0);
    {
        QPainter g(&m_device);
        r.DrawGdi(g, 100, 200);
        // The brush flag stays set, so the ellipse is still filled although it has no outline.
        r.m_bPen = 0;
        r.m_nShape = shapeEllipse;
        r.DrawGdi(g, 0, 0);
        r.m_nShape = shapeLine;
        r.DrawGdi(g, 1, 1);
    }
    const auto rects = m_device.OfKind(CRecordedPrimitive::Kind::rect);
    const auto ellipses = m_device.OfKind(CRecordedPrimitive::Kind::ellipse);
    // The number of lines is not asserted: no recorded line and a line with no pen both leave
    // nothing visible, and the loop below accepts either.
    const auto lines = m_device.OfKind(CRecordedPrimitive::Kind::line);
    ASSERT_EQ(rects.size(), 1u) << m_device.Dump();
    ASSERT_EQ(ellipses.size(), 1u);
    // Right and bottom edges excluded, as a device context draws a rectangle.
    EXPECT_EQ(rects[0].rect, QRectF(110, 220, 19, 19));
    EXPECT_EQ(rects[0].pen.color(), QColor(0, 0, 255));
    EXPECT_EQ(rects[0].brush.color(), QColor(0, 255, 0));
    EXPECT_EQ(ellipses[0].pen.style(), Qt::NoPen);
    EXPECT_EQ(ellipses[0].brush.color(), QColor(0, 255, 0));
    for (const auto& line : lines)
        EXPECT_EQ(line.pen.style(), Qt::NoPen); // a line drawn without a pen shows nothing
}
