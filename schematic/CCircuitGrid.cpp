#include "schematic/CCircuitGrid.h"

#include "model/DrawHelpers.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

void DrawCircuitGrid(QPainter& painter, CSize grid, CSize page, const CRect& shown, const CRect& visiblePage,
                     int zoomPercent, bool whiteBackground, const QColor& dots)
{
    const int right = std::min(shown.right, page.cx);
    const int bottom = std::min(shown.bottom, page.cy);

    painter.save();
    painter.setWorldTransform(QTransform());
    QPen border(QColor(0xFF, 0, 0), 1, Qt::DotLine);
    border.setCosmetic(true);
    painter.setPen(border);
    // On the usual white background the page's white would only paint every pixel of the window
    // a second time.
    painter.setBrush(whiteBackground ? QBrush(Qt::NoBrush) : QBrush(Qt::white));
    painter.drawRect(QRect(QPoint(grid.cx, grid.cy), QPoint(page.cx, page.cy)));
    if (zoomPercent > 50 && grid.cx > 0 && grid.cy > 0) {
        // Every second grid point: x = gx, 3gx, 5gx, ... and the same downward. The file's reader
        // bounds the spacing, so twice it stays far inside the integer range.
        const int stepX = 2 * grid.cx;
        const int stepY = 2 * grid.cy;
        auto first = [](int from, int g, int step) {
            if (from <= g)
                return g;
            return g + ((from - g + step - 1) / step) * step;
        };
        const int x0 = first(visiblePage.left, grid.cx, stepX);
        const int y0 = first(visiblePage.top, grid.cy, stepY);
        const int x1 = std::min(right, visiblePage.right + 1);
        const int y1 = std::min(bottom, visiblePage.bottom + 1);
        DrawDotLattice(painter, x0, x1, stepX, y0, y1, stepY, dots);
    }
    painter.restore();
}
