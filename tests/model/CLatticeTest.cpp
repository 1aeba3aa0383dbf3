#include "model/CLattice.h"

#include "DrawTestSupport.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace drawtest;

namespace {
class FakeRealDocument : public IRealDocument {
public:
    explicit FakeRealDocument(CSize page) : m_page(page) {}
    CSize GetPageSize() override { return m_page; }
    CSize m_page;
};

const Bytes kLatticeClass = {0xFF, 0xFF, 0x00, 0x00, 0x08, 0x00, 'C', 'L', 'a', 't', 't', 'i', 'c', 'e'};

// The lattice record with the defaults: spacing, margins, offset, page size, visible, then the spot.
const Bytes kDefaultLattice = {
    0x05, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, // spacing (5, 5)
    0x0A, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00,
    0x36, 0x06, 0x00, 0x00, 0xA6, 0x04, 0x00, 0x00, // margins (10, 10, 1590, 1190)
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // offset (0, 0)
    0x40, 0x06, 0x00, 0x00, 0xB0, 0x04, 0x00, 0x00, // page (1600, 1200)
    0x01, 0x00, 0x00, 0x00,                         // visible
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // spot x, y
    0x80, 0x80, 0x80, 0x00,                         // fill colour grey
    0x00, 0x00, 0x00, 0x00,                         // reserved
    0x00, 0x00, 0x00, 0x00,                         // pen colour
    0x00, 0x00, 0x00, 0x00,                         // pen style
    0x01, 0x00, 0x00, 0x00,                         // pen width
    0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, // half width, half height
    0x03, 0x00, 0x00, 0x00,                         // shape: single pixel
};

class CLatticeDraw : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }
    // The lattice over the page, the painter scaled as a view's zoom scales it.
    bool Draw(CLattice& lattice, CSize page, double scale = 1.0)
    {
        FakeRealDocument doc(page);
        QPainter g(&m_device);
        if (scale != 1.0)
            g.scale(scale, scale);
        return lattice.Draw(g, nullptr, doc);
    }
    // How many dots the device holds.
    std::size_t DotsDrawn()
    {
        std::size_t dots = 0;
        for (const CRecordedPrimitive& p : m_device.OfKind(CRecordedPrimitive::Kind::point))
            dots += std::size_t(p.points.size());
        return dots;
    }
    CRecordingPaintDevice m_device{2000, 2000};
};
} // namespace

TEST(CLattice, StoresTheRecordOfTheTable)
{
    CLattice lattice;
    EXPECT_EQ(StoreObject(lattice), Join({kLatticeClass, kDefaultLattice}));
}

TEST(CLattice, RecordReadBackRestoresEveryFieldIncludingTheReservedValue)
{
    CLattice lattice;
    lattice.SetSpacing(7, 9);
    lattice.m_margins = CRect(1, 2, 3, 4);
    lattice.m_offset = CPoint(-5, 6);
    lattice.m_pageSize = CSize(800, 600);
    lattice.m_bVisible = 0;
    lattice.m_spot.m_x = 11;
    lattice.m_spot.m_y = 12;
    lattice.m_spot.m_crFill = RGB(1, 2, 3);
    lattice.m_spot.m_nReserved = 77;
    lattice.m_spot.m_crPen = RGB(4, 5, 6);
    lattice.m_spot.m_nPenStyle = PS_DOT;
    lattice.m_spot.m_nPenWidth = 2;
    lattice.m_spot.m_nHalfWidth = 3;
    lattice.m_spot.m_nHalfHeight = 4;
    lattice.m_spot.m_nShape = CDrawSpot::shapeTriangle;
    auto back = LoadObject<CLattice>(StoreObject(lattice));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_spacing, CSize(7, 9));
    EXPECT_EQ(back->m_margins, CRect(1, 2, 3, 4));
    EXPECT_EQ(back->m_offset, CPoint(-5, 6));
    EXPECT_EQ(back->m_pageSize, CSize(800, 600));
    EXPECT_EQ(back->m_bVisible, 0);
    const CDrawSpot& s = back->m_spot;
    EXPECT_EQ(s.m_x, 11);
    EXPECT_EQ(s.m_y, 12);
    EXPECT_EQ(s.m_crFill, RGB(1, 2, 3));
    EXPECT_EQ(s.m_nReserved, 77);
    EXPECT_EQ(s.m_crPen, RGB(4, 5, 6));
    EXPECT_EQ(s.m_nPenStyle, PS_DOT);
    EXPECT_EQ(s.m_nPenWidth, 2);
    EXPECT_EQ(s.m_nHalfWidth, 3);
    EXPECT_EQ(s.m_nHalfHeight, 4);
    EXPECT_EQ(s.m_nShape, CDrawSpot::shapeTriangle);
}

TEST(CLattice, TruncatedRecordIsAnArchiveError)
{
    const Bytes record = Join({kLatticeClass, kDefaultLattice});
    const Bytes part(record.begin(), record.end() - 4);
    CArchive ar(part);
    EXPECT_THROW(ar.ReadObject(), CArchiveException);
}

TEST(CLattice, NegativeSpacingAndPositionBecomeZero)
{
    CLattice lattice;
    lattice.SetSpacing(-3, 7);
    EXPECT_EQ(lattice.GetSpacing(), CSize(0, 7));
    lattice.m_spacing = CSize(4, -2); // as a record may bring it
    EXPECT_EQ(lattice.GetSpacing(), CSize(4, 0));
    EXPECT_EQ(lattice.m_spacing, CSize(4, 0));
    CDrawSpot spot;
    spot.SetPosition(-1, -1);
    EXPECT_EQ(spot.m_x, 0);
    EXPECT_EQ(spot.m_y, 0);
}

TEST_F(CLatticeDraw, DotsStandEveryTwoStepsInsideThePage)
{
    struct Case {
        CSize page;
        CSize spacing;
        std::size_t dots;
    };
    const Case cases[] = {
        {{10, 10}, {5, 5}, 0},
        {{11, 11}, {5, 5}, 1},
        {{1600, 1200}, {5, 5}, 159u * 119u},
        {{100, 50}, {10, 5}, 4u * 4u},
    };
    for (const Case& c : cases) {
        m_device.Clear();
        CLattice lattice;
        lattice.SetSpacing(c.spacing.cx, c.spacing.cy);
        EXPECT_TRUE(Draw(lattice, c.page));
        EXPECT_EQ(m_device.Count(CRecordedPrimitive::Kind::point), c.dots) << c.page.cx << "x" << c.page.cy;
    }
}

TEST_F(CLatticeDraw, AClipDrawsOnlyTheDotsReachingIntoItAndTheSpotStillEndsAtThePagesLastDot)
{
    CLattice lattice;
    lattice.SetSpacing(5, 5);
    FakeRealDocument doc(CSize(1600, 1200));
    // Dots every 10 units; the clip, widened by the spot's half size and one more, holds the dots
    // 100 to 200 across and 50 to 80 down.
    const CRect clip(100, 50, 200, 80);
    {
        QPainter g(&m_device);
        EXPECT_TRUE(lattice.Draw(g, nullptr, doc, &clip));
    }
    EXPECT_EQ(m_device.Count(CRecordedPrimitive::Kind::point), 11u * 4u) << m_device.Dump();
    for (const CRecordedPrimitive& p : m_device.OfKind(CRecordedPrimitive::Kind::point))
        for (const QPointF& q : p.points) {
            EXPECT_GE(q.x(), 90);
            EXPECT_LE(q.x(), 210);
            EXPECT_GE(q.y(), 40);
            EXPECT_LE(q.y(), 90);
        }
    EXPECT_EQ(CPoint(lattice.m_spot.m_x, lattice.m_spot.m_y), CPoint(1590, 1190));
}

TEST_F(CLatticeDraw, TheOnlyDotOfAnElevenUnitPageIsAGreyPixelAtTenTen)
{
    CLattice lattice;
    Draw(lattice, CSize(11, 11));
    const auto points = m_device.OfKind(CRecordedPrimitive::Kind::point);
    ASSERT_EQ(points.size(), 1u) << m_device.Dump();
    EXPECT_EQ(points[0].points[0], QPointF(10, 10));
    EXPECT_EQ(points[0].pen.color(), QColor(128, 128, 128));
}

TEST_F(CLatticeDraw, InvisibleOrZeroSpacingDrawsNothing)
{
    CLattice hidden;
    hidden.SetVisible(false);
    EXPECT_TRUE(Draw(hidden, CSize(100, 100)));
    CLattice flat;
    flat.SetSpacing(0, 5);
    EXPECT_TRUE(Draw(flat, CSize(100, 100)));
    flat.SetSpacing(5, 0);
    EXPECT_TRUE(Draw(flat, CSize(100, 100)));
    EXPECT_TRUE(m_device.Items().empty()) << m_device.Dump();
}

TEST_F(CLatticeDraw, UnequalEllipseDotIsRefusedOnceForTheWholeGrid)
{
    CLattice lattice;
    lattice.m_spot.m_nShape = CDrawSpot::shapeEllipse;
    lattice.m_spot.m_nHalfWidth = 2;
    lattice.m_spot.m_nHalfHeight = 3;
    EXPECT_FALSE(Draw(lattice, CSize(100, 100)));
    EXPECT_TRUE(m_device.Items().empty());
}

TEST_F(CLatticeDraw, SpotShapesAroundTheirCentre)
{
    CDrawSpot spot;
    spot.SetPosition(20, 30);
    spot.m_nHalfWidth = 3;
    spot.m_nHalfHeight = 3;
    {
        QPainter g(&m_device);
        spot.m_nShape = CDrawSpot::shapeEllipse;
        EXPECT_TRUE(spot.Draw(g));
        spot.m_nShape = CDrawSpot::shapeRectangle;
        EXPECT_TRUE(spot.Draw(g));
        spot.m_nShape = CDrawSpot::shapeTriangle;
        EXPECT_TRUE(spot.Draw(g));
        spot.m_nShape = 9;
        EXPECT_TRUE(spot.Draw(g));
    }
    const auto ellipses = m_device.OfKind(CRecordedPrimitive::Kind::ellipse);
    const auto rects = m_device.OfKind(CRecordedPrimitive::Kind::rect);
    const auto lines = m_device.OfKind(CRecordedPrimitive::Kind::polyline);
    ASSERT_EQ(ellipses.size(), 1u) << m_device.Dump();
    ASSERT_EQ(rects.size(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    // (x - w, y - h) to (x + w, y + h), the right and bottom edges excluded as the device context does.
    EXPECT_EQ(ellipses[0].rect, QRectF(17, 27, 5, 5));
    EXPECT_EQ(rects[0].rect, QRectF(17, 27, 5, 5));
    EXPECT_EQ(rects[0].brush.color(), QColor(128, 128, 128));
    EXPECT_EQ(lines[0].points, QPolygonF({{20, 30}, {17, 33}, {23, 33}, {20, 30}}));
    EXPECT_EQ(m_device.Items().size(), 3u);
}

// A crafted drawing (a huge page at a tiny zoom) put millions of grid dots into one repaint and
// froze the window: whatever the page and the scale, no more dots than the device has pixels.
TEST_F(CLatticeDraw, ATinyScaleThinsTheGridToNoMoreDotsThanPixels)
{
    struct Case {
        double scale;
        CSize page;
    };
    for (const Case& c : {Case{0.05, {4000, 4000}}, Case{0.01, {20000, 20000}}, Case{0.2, {1600, 1200}}}) {
        m_device.Clear();
        CLattice lattice;
        EXPECT_TRUE(Draw(lattice, c.page, c.scale));
        // The page's pixels on the device, and the dots drawn on it.
        const double pixels = c.page.cx * c.scale * c.page.cy * c.scale;
        for (const CRecordedPrimitive& p : m_device.OfKind(CRecordedPrimitive::Kind::point))
            for (const QPointF& q : p.points)
                ASSERT_EQ(int(std::lround(q.x() / c.scale)) % 10, 0) << "a dot off the grid";
        const std::size_t dots = DotsDrawn();
        EXPECT_GT(dots, 0u) << c.scale;
        // Neighbouring dots at least two pixels apart: a quarter of the pixels at most.
        EXPECT_LE(double(dots), pixels / 4) << c.scale;
    }
    // At the usual scales every dot stays.
    m_device.Clear();
    CLattice lattice;
    Draw(lattice, CSize(1600, 1200), 0.25);
    EXPECT_EQ(DotsDrawn(), 159u * 119u);
}
