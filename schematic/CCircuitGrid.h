#pragma once
// The grid of a schematic's page as the view paints it: a dotted red frame from the first grid point
// to the page's corner, and, when the view is zoomed in beyond half size, every second grid point
// within the part of the page being painted. Widget-free, so the file's fuzz target paints it too.
#include "platform/geometry/CGeometry.h"

#include <QColor>

class QPainter;

// Paints on a painter whose transform is the page's (drawing units). shown is the part of the page
// the window shows, visiblePage the part being painted; zoomPercent the view's zoom.
void DrawCircuitGrid(QPainter& painter, CSize grid, CSize page, const CRect& shown, const CRect& visiblePage,
                     int zoomPercent, bool whiteBackground, const QColor& dots);
