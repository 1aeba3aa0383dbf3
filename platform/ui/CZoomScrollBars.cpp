/*
 * Drives a scroll area's bars in device pixels: DeriveSteps fills in missing steps, Apply sets
 * ranges and steps, and the other two read or move the position.
 */
#include "platform/ui/CZoomScrollBars.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

// Page steps are settled first because line steps derive from them. With zero base steps, a total
// of 2000 x 1000 gives pages of 200 x 100 and lines of 20 x 10.
void CZoomScrollBars::DeriveSteps(CSize basePage, CSize baseLine, CSize deviceTotal, CSize& page, CSize& line)
{
    page = basePage;
    line = baseLine;
    page.cy = std::abs(page.cy);
    line.cy = std::abs(line.cy);
    if (page.cx == 0)
        page.cx = deviceTotal.cx / 10;
    if (page.cy == 0)
        page.cy = deviceTotal.cy / 10;
    if (line.cx == 0)
        line.cx = page.cx / 10;
    if (line.cy == 0)
        line.cy = page.cy / 10;
}

void CZoomScrollBars::Apply(QAbstractScrollArea& area, CSize deviceTotal, CSize page, CSize line)
{
    const QSize client = area.viewport()->size();
    QScrollBar* h = area.horizontalScrollBar();
    QScrollBar* v = area.verticalScrollBar();
    // A total of 2000 in a viewport 800 wide gives the range 0 to 1200; a page that fits gives 0
    // to 0.
    h->setRange(0, std::max(0, deviceTotal.cx - client.width()));
    v->setRange(0, std::max(0, deviceTotal.cy - client.height()));
    h->setPageStep(std::max(1, page.cx));
    v->setPageStep(std::max(1, page.cy));
    h->setSingleStep(std::max(1, line.cx));
    v->setSingleStep(std::max(1, line.cy));
}

CPoint CZoomScrollBars::GetPosition(const QAbstractScrollArea& area)
{
    return {area.horizontalScrollBar()->value(), area.verticalScrollBar()->value()};
}

void CZoomScrollBars::ScrollTo(QAbstractScrollArea& area, CPoint position)
{
    area.horizontalScrollBar()->setValue(position.x);
    area.verticalScrollBar()->setValue(position.y);
}
