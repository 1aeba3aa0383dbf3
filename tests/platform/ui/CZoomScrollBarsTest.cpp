#include "platform/ui/CZoomScrollBars.h"

#include "tests/support/QtTestApp.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

TEST(ZoomScrollBarSteps, ZeroStepsBecomeTenthsAndVerticalStepsTheirSize)
{
    struct Case {
        CSize basePage, baseLine, total;
        CSize page, line;
    };
    const Case cases[] = {
        // Nothing given: a tenth of the page, then a tenth of that.
        {{0, 0}, {0, 0}, {2000, 1000}, {200, 100}, {20, 10}},
        // Given steps stay; a page y axis running upwards gives negative vertical steps.
        {{300, -150}, {30, -15}, {2000, 1000}, {300, 150}, {30, 15}},
        // A given page step with no line step: the line step follows the given page step.
        {{500, 0}, {0, 7}, {2000, 1000}, {500, 100}, {50, 7}},
    };
    for (const Case& c : cases) {
        CSize page, line;
        CZoomScrollBars::DeriveSteps(c.basePage, c.baseLine, c.total, page, line);
        EXPECT_EQ(page, c.page) << c.basePage.cx << "," << c.basePage.cy;
        EXPECT_EQ(line, c.line) << c.baseLine.cx << "," << c.baseLine.cy;
    }
}

TEST(ZoomScrollBarSteps, BarsRangeOverWhatTheViewportCannotShowWithStepsOfAtLeastOnePixel)
{
    EnsureQtApplication();
    QAbstractScrollArea area;
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.resize(300, 200);
    area.setFrameShape(QFrame::NoFrame);
    const QSize client = area.viewport()->size();
    CZoomScrollBars::Apply(area, CSize(client.width() + 500, client.height() - 20), CSize(0, 40), CSize(4, 0));
    EXPECT_EQ(area.horizontalScrollBar()->maximum(), 500);
    EXPECT_EQ(area.verticalScrollBar()->maximum(), 0); // smaller than the viewport: nothing to scroll
    EXPECT_EQ(area.horizontalScrollBar()->pageStep(), 1);
    EXPECT_EQ(area.verticalScrollBar()->pageStep(), 40);
    EXPECT_EQ(area.horizontalScrollBar()->singleStep(), 4);
    EXPECT_EQ(area.verticalScrollBar()->singleStep(), 1);

    CZoomScrollBars::ScrollTo(area, CPoint(900, 30));
    EXPECT_EQ(CZoomScrollBars::GetPosition(area), CPoint(500, 0)); // clamped to the ranges
}
