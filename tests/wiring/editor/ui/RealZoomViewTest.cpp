// The zoom view's arithmetic: absolute scales, truncated device totals, the scroll steps' defaults,
// centring each axis on its own, the point under the window's middle kept, and the page fitted to
// the paper's aspect with the whole difference as its origin.
#include "wiring/editor/ui/CRealZoomView.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace {

class RealZoomView : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.resize(400, 300);
        // The viewport takes its size when the view is laid out, which a shown view is.
        m_view.show();
        m_view.SetZoomSizes(CSize(1630, 1230), CSize(0, 0), CSize(0, 0));
    }
    CRealZoomView m_view;
};

struct SZoomTotalCase {
    float scale;
    CSize device;
};

} // namespace

TEST_F(RealZoomView, DeviceTotalIsTheLogicalTotalTimesTheScaleTruncated)
{
    const SZoomTotalCase cases[] = {
        {0.75f, {1222, 922}},  // 1222.5 x 922.5: truncated, not rounded
        {1.25f, {2037, 1537}}, // 2037.5 x 1537.5
        {0.25f, {407, 307}},   // 407.5 x 307.5
        {1.5f, {2445, 1845}},  {1.0f, {1630, 1230}},
    };
    for (const SZoomTotalCase& c : cases) {
        EXPECT_EQ(m_view.SetZoomAt(nullptr, c.scale), 1);
        EXPECT_EQ(m_view.GetDeviceTotal(), c.device) << c.scale;
        EXPECT_EQ(m_view.GetLogicalTotal(), CSize(1630, 1230)) << c.scale;
    }
}

TEST_F(RealZoomView, ZeroScrollStepsBecomeATenthOfTheTotalAndATenthOfThatAgain)
{
    m_view.SetZoomAt(nullptr, 0.75f);
    EXPECT_EQ(m_view.GetPageScrollSize(), CSize(122, 92));
    EXPECT_EQ(m_view.GetLineScrollSize(), CSize(12, 9));
}

TEST_F(RealZoomView, GivenScrollStepsAreKeptAndANegativeHeightIsMadePositive)
{
    m_view.SetZoomSizes(CSize(1630, 1230), CSize(200, -150), CSize(0, -7));
    EXPECT_EQ(m_view.GetPageScrollSize(), CSize(200, 150));
    EXPECT_EQ(m_view.GetLineScrollSize(), CSize(20, 7));
}

TEST_F(RealZoomView, TheScaleIsAbsolute)
{
    m_view.SetZoomScale(1.25f, nullptr);
    m_view.SetZoomScale(1.25f, nullptr);
    EXPECT_FLOAT_EQ(m_view.GetZoomScale(), 1.25f);
    EXPECT_EQ(m_view.GetDeviceTotal(), CSize(2037, 1537));
}

TEST_F(RealZoomView, AScaleThatIsNotAPositiveNumberChangesNothing)
{
    m_view.SetZoomAt(nullptr, 0.75f);
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        m_view.SetZoomAt(nullptr, bad);
        EXPECT_FLOAT_EQ(m_view.GetZoomScale(), 0.75f);
        EXPECT_EQ(m_view.GetDeviceTotal(), CSize(1222, 922));
    }
}

TEST_F(RealZoomView, EachAxisIsCentredOnItsOwnWhereThePageIsSmallerThanTheWindow)
{
    // 1222 x 922 at 0.75: a window wider but not taller than the page centres horizontally only.
    m_view.resize(1500, 600);
    m_view.SetZoomAt(nullptr, 0.75f);
    m_view.ScrollToDevicePosition(CPoint(0, 40));
    const CSize client = m_view.GetClientExtent();
    ASSERT_GT(client.cx, 1222);
    ASSERT_LT(client.cy, 922);
    EXPECT_EQ(m_view.GetPageOrigin(), CPoint((client.cx - 1222) / 2, -40));

    // Taller but not wider: centred vertically only.
    m_view.resize(600, 1500);
    m_view.SetZoomAt(nullptr, 0.75f);
    m_view.ScrollToDevicePosition(CPoint(30, 0));
    const CSize tall = m_view.GetClientExtent();
    EXPECT_EQ(m_view.GetPageOrigin(), CPoint(-30, (tall.cy - 922) / 2));
}

TEST_F(RealZoomView, PointsConvertThroughTheScaleAndTheOrigin)
{
    m_view.SetZoomAt(nullptr, 0.75f);
    m_view.ScrollToDevicePosition(CPoint(100, 50));
    CPoint p[2] = {CPoint(400, 200), CPoint(0, 0)};
    m_view.ViewLPtoDP(p, 2);
    EXPECT_EQ(p[0], CPoint(300 - 100, 150 - 50));
    EXPECT_EQ(p[1], CPoint(-100, -50));
    m_view.ViewDPtoLP(p, 2);
    EXPECT_EQ(p[0], CPoint(400, 200));
    EXPECT_EQ(p[1], CPoint(0, 0));
    EXPECT_EQ(m_view.AddScrollPosition(CPoint(5, 6)), CPoint(105, 56));
}

TEST_F(RealZoomView, ZoomingWithoutAPointKeepsThePointUnderTheMiddleOfTheWindow)
{
    m_view.SetZoomAt(nullptr, 1.0f);
    m_view.CenterOnLogicalPoint(CPoint(800, 600));
    const CPoint before = m_view.GetLogicalCenterPoint();
    EXPECT_LE(std::abs(before.x - 800), 1);
    EXPECT_LE(std::abs(before.y - 600), 1);
    m_view.SetZoomAt(nullptr, 1.5f);
    const CPoint after = m_view.GetLogicalCenterPoint();
    EXPECT_LE(std::abs(after.x - 800), 1);
    EXPECT_LE(std::abs(after.y - 600), 1);
}

TEST_F(RealZoomView, ZoomingAtAPointCentresIt)
{
    const CPoint at(1000, 700);
    m_view.SetZoomAt(&at, 1.25f);
    const CPoint centre = m_view.GetLogicalCenterPoint();
    EXPECT_LE(std::abs(centre.x - 1000), 1);
    EXPECT_LE(std::abs(centre.y - 700), 1);
}

// The page with its margin (the logical total, 1630 x 1230) fills the paper keeping its aspect and
// sits in the middle of the side the paper has to spare.
TEST_F(RealZoomView, ThePrintTransformCentresTheFittedPageOnThePaper)
{
    struct SCase {
        CSize printable;
        QPointF topLeft, bottomRight;
    };
    const SCase cases[] = {
        // 1.5 against 1.325: narrower, 1630 x 3200 / 1230 = 4240.7, so 4240 wide and 560 to spare,
        // half of it on each side.
        {{4800, 3200}, {280, 0}, {4520, 3200}},
        // A tall paper: lower, 1230 x 3200 / 1630 = 2414.7, so 2414 high and 2386 to spare.
        {{3200, 4800}, {0, 1193}, {3200, 3607}},
        // The same aspect: the whole paper.
        {{3260, 2460}, {0, 0}, {3260, 2460}},
    };
    for (const SCase& c : cases) {
        const QTransform t = m_view.GetPrintTransform(c.printable);
        EXPECT_EQ(t.map(QPointF(0, 0)), c.topLeft) << c.printable.cx << "x" << c.printable.cy;
        EXPECT_EQ(t.map(QPointF(1630, 1230)), c.bottomRight) << c.printable.cx << "x" << c.printable.cy;
    }
}
