/*
 * Draws, tests and exports one of several outlines, chosen by m_nShape in each operation. Draw
 * takes the element's colour, while DrawGdi uses the primitive's own pen and brush. Box-like kinds
 * work on a normalised box, but lines and half ellipses also need the raw corners, because their
 * direction is lost once the box is normalised. A change to the set of kinds therefore has to be
 * followed through Draw, DrawGdi, Intersects and WriteDxf.
 */
#include "model/CDrawRect.h"

#include "model/CDrawingOutput.h"
#include "model/DrawHelpers.h"
#include "model/DrawShapeGeometry.h"
#include "platform/archive/CArchive.h"

#include <QPainter>
#include <QPainterPath>

IMPLEMENT_SERIAL(CDrawRect, CDrawObj, 0)

namespace {
// A filled or outlined box as the plain device context covers it: right and bottom excluded.
QRect GdiBox(const CRect& r)
{
    // Qt's outline of an integer rectangle reaches one pixel past its width and height, hence the
    // subtraction. A box (0, 0, 10, 6) becomes a 9 by 5 QRect, whose one-unit outline covers 10 by
    // 6 pixels.
    const CRect n = r.Normalized();
    return QRect(n.left, n.top, n.Width() - 1, n.Height() - 1);
}
} // namespace

CDrawRect::CDrawRect()
{
    m_nShape = shapeRectangle;
}

CDrawRect::CDrawRect(const CRect& position) : CDrawRoundedShape(position)
{
    m_nShape = shapeRectangle;
}

void CDrawRect::Serialize(CArchive& ar)
{
    SerializeKindAndRoundness(ar);
}

void CDrawRect::Draw(QPainter& g, const CRect& rcElement, IDrawView*, COLORREF colour)
{
    const CRect origin = rcElement.Normalized();
    CRect pos = m_position;
    pos.OffsetRect(origin.left, origin.top);
    // x, y, w and h are separate copies for the box-like kinds; pos keeps its raw corners for the
    // line and half ellipse cases below.
    int x = pos.left, y = pos.top, w = pos.right - pos.left, h = pos.bottom - pos.top;
    NormalizeRectSize(x, y, w, h);

    // The symbol is drawn in the element's colour; the primitive's own pen and brush serve only the
    // device-context drawing and the export.
    if (m_nShape == shapeRectangle && FillOneUnitFrame(g, x, y, w, h, OpaqueColor(colour)))
        return;
    QPen pen(OpaqueColor(colour), 1.0);
    // A non-cosmetic pen scales with the painter's transform, so lines thicken as the view zooms
    // in. The flat cap stops a line exactly at its end points, and the miter join keeps rectangle
    // corners square.
    pen.setCosmetic(false);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    g.save();
    g.setPen(pen);
    g.setBrush(Qt::NoBrush);
    switch (m_nShape) {
    case shapeLine: g.drawLine(QPointF(pos.left, pos.top), QPointF(pos.right, pos.bottom)); break;
    case shapeRectangle: g.drawRect(QRectF(x, y, w, h)); break;
    case shapeEllipse: g.drawEllipse(QRectF(x, y, w, h)); break;
    case shapeRoundRect: {
        // Roundness holds the full size of the corner ellipse, so half of it is the radius,
        // limited to half the box. With roundness 16 and a width of 10, rx starts at 8, 16 >= 10
        // holds, and rx becomes 5.
        int rx = m_roundness.x / 2;
        int ry = m_roundness.y / 2;
        if (2 * rx >= w)
            rx = w / 2;
        if (2 * ry >= h)
            ry = h / 2;
        g.drawPath(RoundRectPath(x, y, w, h, rx, ry));
        break;
    }
    // The last argument tells the helper that the box was reversed horizontally, which the
    // normalised x and w no longer show.
    case shapeHalfEllipse: g.drawPath(HalfEllipsePath(x, y, w, h, pos.right < pos.left)); break;
    default: break;
    }
    g.restore();
}

void CDrawRect::DrawGdi(QPainter& dc, int dx, int dy)
{
    CRect pos = m_position;
    pos.OffsetRect(dx, dy);
    dc.save();
    dc.setPen(m_bPen ? MakeGdiPen(m_logpen) : QPen(Qt::NoPen));
    dc.setBrush(m_bBrush ? MakeGdiBrush(m_logbrush) : QBrush(Qt::NoBrush));
    switch (m_nShape) {
    case shapeLine: dc.drawLine(QPoint(pos.left, pos.top), QPoint(pos.right, pos.bottom)); break;
    case shapeRectangle: dc.drawRect(GdiBox(pos)); break;
    // Qt takes radii here, so the size is halved. Dividing by 2.0 keeps odd sizes exact: 5 gives
    // 2.5, where Draw's integer division gives 2.
    case shapeRoundRect: dc.drawRoundedRect(GdiBox(pos), m_roundness.x / 2.0, m_roundness.y / 2.0); break;
    case shapeEllipse: dc.drawEllipse(GdiBox(pos)); break;
    default: break;
    }
    dc.restore();
}

bool CDrawRect::Intersects(const CRect& rect, int angle)
{
    // A level or upright line has a box without area, which would never intersect anything, so
    // flat boxes are widened before the test.
    const CRect turned = WidenFlatRect(RotateRectGdip(m_position, angle, 45, 45));
    CRect common;
    if (!common.IntersectRect(rect.Normalized(), turned.Normalized()))
        return false;
    // For a rectangle the box overlap is the whole answer, so a selection lying entirely inside
    // the outline also counts, filled or not.
    if (m_nShape == shapeRectangle)
        return true;
    return ShapeRegionTouches(m_nShape, turned.TopLeft(), turned.BottomRight(), m_roundness, m_logpen.lopnWidth, rect);
}

std::unique_ptr<CDrawObj> CDrawRect::Clone() const
{
    auto copy = std::make_unique<CDrawRect>(m_position);
    CopyStyleTo(*copy);
    copy->m_roundness = m_roundness;
    return copy;
}

std::int32_t CDrawRect::WriteDxf(CDrawingOutput& writer, const CRect& rcElement, CDrawingTransform* transform,
                                 COLORREF colour)
{
    CDxfShapeStyle style;
    style.m_crColor = colour;
    // The element's colour is only the fallback: an enabled pen replaces it and also sets the line
    // width, taken from the x part alone.
    if (m_bPen) {
        style.m_crColor = m_logpen.lopnColor;
        style.m_dLineWidth = m_logpen.lopnWidth.x;
    }
    CRect r = m_position;
    if (transform)
        transform->OffsetRect(rcElement, r);
    switch (m_nShape) {
    case shapeLine: return writer.Line(&style, r.left, r.top, r.right, r.bottom, transform);
    case shapeRectangle: return writer.Rectangle(&style, r, transform);
    case shapeRoundRect: return writer.RoundRectangle(&style, r, m_roundness.x, m_roundness.y, transform);
    case shapeEllipse: return writer.Ellipse(&style, r, transform);
    case shapeHalfEllipse: return writer.HalfEllipse(&style, r, transform);
    // This kind reports 1 although nothing is passed to the writer, whereas a kind not listed here
    // reports 0.
    case shapeNothing: return 1;
    default: return 0;
    }
}
