#pragma once
// The scroll bars of a zooming view: the page's size in device pixels sets their ranges, and the
// page and line steps default to a tenth of the page and a tenth of the page step. The schematic's
// and the wiring drawing's zooming views both keep their bars this way, each with its own mapping
// of page units to pixels.
#include "platform/geometry/CGeometry.h"

class QAbstractScrollArea;

class CZoomScrollBars {
public:
    // The steps from the view's base steps: a zero page step becomes a tenth of the device total, a
    // zero line step a tenth of the page step. Vertical steps count by their size, as a page whose
    // y axis runs upwards gives them negative.
    static void DeriveSteps(CSize basePage, CSize baseLine, CSize deviceTotal, CSize& page, CSize& line);
    // Each bar ranges over the part of the device total the viewport cannot show; no step is below
    // one pixel.
    static void Apply(QAbstractScrollArea& area, CSize deviceTotal, CSize page, CSize line);
    // The bars' positions in device pixels.
    static CPoint GetPosition(const QAbstractScrollArea& area);
    // The bars clamp the position to their ranges.
    static void ScrollTo(QAbstractScrollArea& area, CPoint position);
};
