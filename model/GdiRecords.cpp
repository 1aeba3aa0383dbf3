#include "model/GdiRecords.h"

#include "model/DrawHelpers.h"

#include <QBrush>
#include <QPen>

QPen MakeGdiPen(std::uint32_t style, int width, COLORREF colour)
{
    QPen pen(OpaqueColor(colour));
    pen.setWidth(width <= 1 ? 0 : width); // 0 and 1 both mean one pixel whatever the zoom
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    switch (style) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    case PS_NULL: pen.setStyle(Qt::NoPen); break;
    default: pen.setStyle(Qt::SolidLine); break; // solid, inside frame and anything unknown
    }
    return pen;
}

QPen MakeGdiPen(const LOGPEN& pen) { return MakeGdiPen(pen.lopnStyle, pen.lopnWidth.x, pen.lopnColor); }

QBrush MakeGdiBrush(const LOGBRUSH& brush)
{
    const QColor colour = OpaqueColor(brush.lbColor);
    switch (brush.lbStyle) {
    case BS_SOLID: return QBrush(colour);
    case BS_HATCHED: {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        const bool known = brush.lbHatch >= 0 && brush.lbHatch < 6;
        return QBrush(colour, known ? hatches[brush.lbHatch] : Qt::SolidPattern);
    }
    default: return QBrush(Qt::NoBrush);
    }
}
