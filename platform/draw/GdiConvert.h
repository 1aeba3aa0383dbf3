#pragma once
// Colours and pens as the records hold them (COLORREF, GDI pen styles, GDI+ ARGB and dash styles)
// turned into Qt's, with the defaults of the Windows drawing libraries they came from: GDI+ pens
// have flat caps and mitred joins, GDI pens round ones, unlike Qt's square caps.
#include "platform/geometry/CGeometry.h"

#include <QColor>
#include <QPen>

#include <cstdint>

QColor ColorrefToQColor(COLORREF color);
// Keeps the alpha of 0xAARRGGBB.
QColor ArgbToQColor(std::uint32_t argb);
// Drops the alpha.
COLORREF QColorToColorref(const QColor& color);

// GDI pen styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 null, 6 inside frame.
// GDI+ dash styles use the same numbers 0 to 4 (5, custom, is drawn solid here).
Qt::PenStyle PenStyleFromGdi(int style);

// A GDI+ pen: width in world units, flat caps, mitred joins.
QPen MakeGdiplusPen(std::uint32_t argb, double width, int dashStyle = 0);
// A GDI pen made by CreatePen: width 0 is one device pixel; a dashed style wider than one pixel
// is drawn solid, as GDI does; round caps and joins.
QPen MakeGdiPen(int style, int width, COLORREF color);
