/*
 * Converts colours and pens between their Windows and Qt forms, one value at a time and without
 * state. Both pen makers take their dash pattern from PenStyleFromGdi and then apply their own
 * rules for width, caps and joins.
 */
#include "platform/draw/GdiConvert.h"

QColor ColorrefToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QColor ArgbToQColor(std::uint32_t argb)
{
    return QColor::fromRgba(argb);
}

COLORREF QColorToColorref(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

Qt::PenStyle PenStyleFromGdi(int style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine; // 0 solid, 6 inside frame, and anything unknown
    }
}

QPen MakeGdiplusPen(std::uint32_t argb, double width, int dashStyle)
{
    QPen pen(ArgbToQColor(argb));
    pen.setWidthF(width);
    // Number 5 is caught here because PenStyleFromGdi would make the pen invisible.
    pen.setStyle(dashStyle == 5 ? Qt::SolidLine : PenStyleFromGdi(dashStyle));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QPen MakeGdiPen(int style, int width, COLORREF color)
{
    QPen pen(ColorrefToQColor(color));
    Qt::PenStyle qs = PenStyleFromGdi(style);
    // Style 1 at width 3 becomes solid and at width 1 stays dashed; a null pen stays invisible at
    // every width.
    if (width > 1 && qs != Qt::NoPen)
        qs = Qt::SolidLine;
    pen.setStyle(qs);
    if (width <= 0) {
        pen.setWidth(0);
        pen.setCosmetic(true);
    } else {
        pen.setWidth(width);
    }
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}
