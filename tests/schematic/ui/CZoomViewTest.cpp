/*
 * Pins down how a zoomed, scrolled view turns page units into pixels, on screen and in print. A
 * typical test sets the dots per inch, then the page through SetupZoom, then the factor through
 * ZoomBy, and reads the mapping, the centre or converted points. At scale 1.0 a unit is one pixel
 * at any dpi; another scale gives scale * dpi pixels per 100 units. The scroll range has to follow
 * the same rule, or part of the page stays out of reach.
 */
#include "schematic/ui/CZoomView.h"

#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include <climits>
#include <limits>
#include <memory>

namespace {

class CZoomViewTest : public ::testing::Test {
protected:
    // Qt aborts when a widget is built before the application object, so EnsureQtApplication comes
    // first.
    void SetUp() override
    {
        EnsureQtApplication();
        m_pView = std::make_unique<CZoomView>();
        m_pView->resize(400, 300);
    }
    std::unique_ptr<CZoomView> m_pView;
    CZoomView& m_view() { return *m_pView; }
};

struct CMappingCase {
    int dpi;
    float scale;
    CSize window;
    CSize viewport;
};

TEST_F(CZoomViewTest, ScreenMappingFollowsScaleAndDpi)
{
    // For example 1.25 * 96 = 120 and 2.0 * 144 = 288 pixels per 100 units.
    const CMappingCase cases[] = {
        {96, 1.0f, {1600, 1200}, {1600, 1200}}, // one unit per pixel whatever the screen
        {144, 1.0f, {1600, 1200}, {1600, 1200}}, {96, 1.25f, {100, 100}, {120, 120}},
        {96, 0.5f, {100, 100}, {48, 48}},        {144, 2.0f, {100, 100}, {288, 288}},
    };
    for (const CMappingCase& c : cases) {
        // ZoomBy multiplies the current scale; a fresh view starts at 1.0, so c.scale is also the
        // resulting scale.
        CZoomView view;
        view.SetScreenDpi(c.dpi, c.dpi);
        view.SetupZoom(CSize(1600, 1200), CSize(0, 0), CSize(0, 0));
        view.ZoomBy(nullptr, c.scale);
        const CZoomView::CMapping m = view.GetScreenMapping();
        EXPECT_EQ(m.m_window, c.window) << c.dpi << " dpi, scale " << c.scale;
        EXPECT_EQ(m.m_viewport, c.viewport) << c.dpi << " dpi, scale " << c.scale;
    }
}

TEST_F(CZoomViewTest, PrintingIgnoresScaleAndScroll)
{
    m_view().SetScreenDpi(96, 96);
    m_view().SetupZoom(CSize(3000, 3000), CSize(0, 0), CSize(0, 0));
    m_view().ZoomBy(nullptr, 2.0f);
    m_view().ScrollToPosition(CPoint(500, 400));
    const CZoomView::CMapping m = m_view().GetPrintMapping(600, 300, false);
    // 100 units span one inch of the printer, here 600 by 300 dots.
    EXPECT_EQ(m.m_window, CSize(100, 100));
    EXPECT_EQ(m.m_viewport, CSize(600, 300));
    EXPECT_EQ(m.m_origin, CPoint(0, 0));
    // Shows that the scroll took effect; otherwise the zero print origin would prove nothing.
    EXPECT_NE(m_view().GetScreenMapping().m_origin, CPoint(0, 0));
}

TEST_F(CZoomViewTest, ZeroPageAndLineSizesBecomeTenths)
{
    m_view().SetupZoom(CSize(1600, 1200), CSize(0, 0), CSize(0, 0));
    EXPECT_EQ(m_view().GetPageScrollSize(), CSize(160, 120));
    EXPECT_EQ(m_view().GetLineScrollSize(), CSize(16, 12));
    // Signs are dropped, and a zero line size becomes a tenth of the page step, not of the page:
    // 200 / 10 = 20, where 1600 / 10 would be 160.
    m_view().SetupZoom(CSize(1600, 1200), CSize(200, -300), CSize(0, -7));
    EXPECT_EQ(m_view().GetPageScrollSize(), CSize(200, 300));
    EXPECT_EQ(m_view().GetLineScrollSize(), CSize(20, 7));
}

TEST_F(CZoomViewTest, ZoomByKeepsTheCentre)
{
    // Qt holds back the resize event of a hidden widget until show(), so the viewport gets its
    // final size only here.
    m_view().show();
    m_view().SetScreenDpi(96, 96);
    m_view().SetupZoom(CSize(4000, 4000), CSize(0, 0), CSize(0, 0));
    const CPoint centre(1000, 800);
    m_view().ZoomBy(&centre, 1.25f);
    CPoint seen = m_view().GetDocCenter();
    EXPECT_NEAR(seen.x, 1000, 1);
    EXPECT_NEAR(seen.y, 800, 1);
    // Without a centre the window's middle stays where it is.
    m_view().ZoomBy(nullptr, 2.0f);
    seen = m_view().GetDocCenter();
    EXPECT_NEAR(seen.x, 1000, 1);
    EXPECT_NEAR(seen.y, 800, 1);
}

TEST_F(CZoomViewTest, ScaleNeverBecomesZeroOrNegative)
{
    m_view().SetupZoom(CSize(1600, 1200), CSize(0, 0), CSize(0, 0));
    // NaN compares false with everything, so a check for scale <= 0 alone would let it through.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(m_view().ZoomBy(nullptr, bad), 1);
        EXPECT_FLOAT_EQ(m_view().GetZoomScale(), 1.0f);
    }
    for (int i = 0; i < 40; ++i)
        m_view().ZoomBy(nullptr, 0.1f);
    EXPECT_FLOAT_EQ(m_view().GetZoomScale(), CZoomView::MinScale);
    EXPECT_GT(m_view().GetScreenMapping().m_viewport.cx, 0);
}

TEST_F(CZoomViewTest, ConversionsGoBothWaysThroughTheSameMapping)
{
    m_view().show();
    m_view().SetScreenDpi(96, 96);
    m_view().SetupZoom(CSize(4000, 4000), CSize(0, 0), CSize(0, 0));
    m_view().ZoomBy(nullptr, 1.25f);
    m_view().ScrollToPosition(CPoint(120, 60));
    CPoint p(500, 250);
    m_view().DocToDevice(&p, 1);
    // 1.25 * 96 = 120 pixels per 100 units, so the factor is 1.2, not 1.25: 600 - 120 = 480 and
    // 300 - 60 = 240.
    EXPECT_EQ(p, CPoint(500 * 12 / 10 - 120, 250 * 12 / 10 - 60));
    m_view().DeviceToDoc(&p, 1);
    EXPECT_EQ(p, CPoint(500, 250));
}

// Regression: the scroll range was the page size times the scale, while the screen mapping also
// counts the screen's dots per inch; above 96 dpi the page's right and bottom parts (with the title
// table) could never be scrolled into view.
TEST_F(CZoomViewTest, FarCornerOfThePageScrollsIntoViewAtAnyScreenResolution)
{
    for (int dpi : {96, 120, 144, 192}) {
        for (float scale : {1.25f, 2.0f, 0.5f}) {
            CZoomView view;
            view.resize(400, 300);
            view.show();
            view.SetScreenDpi(dpi, dpi);
            view.SetupZoom(CSize(1600, 1200), CSize(0, 0), CSize(0, 0));
            view.ZoomBy(nullptr, scale);
            // Far past the end of any range here; the next call then goes to the maxima the scroll
            // bars really have.
            view.ScrollToPosition(CPoint(INT_MAX / 2, INT_MAX / 2));
            view.ScrollToPosition(CPoint(view.horizontalScrollBar()->maximum(), view.verticalScrollBar()->maximum()));
            CPoint corner(1600, 1200);
            view.DocToDevice(&corner, 1);
            const QSize client = view.viewport()->size();
            // At 144 dpi and scale 2.0 the corner lies 1600 * 288 / 100 = 4608 pixels from the
            // page's left edge; a range built on 3200 would leave it outside.
            EXPECT_LE(corner.x, client.width()) << dpi << " dpi, scale " << scale;
            EXPECT_LE(corner.y, client.height()) << dpi << " dpi, scale " << scale;
        }
    }
}

} // namespace
