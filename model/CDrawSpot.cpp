/*
 * Stores one dot as a centre with half extents and paints it in the selected shape. Draw checks
 * for unequal ellipse axes before it touches the painter, so a refusal leaves no state to restore.
 */
#include "model/CDrawSpot.h"

#include "model/DrawHelpers.h"
#include "platform/archive/CArchive.h"
#include "platform/draw/GdiConvert.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPolygon>

IMPLEMENT_SERIAL(CDrawSpot, CObject, 0)

void CDrawSpot::Serialize(CArchive& ar)
{
    // The record's field order differs from the member order.
    if (ar.IsStoring()) {
        ar << m_x << m_y << m_crFill << m_nReserved << m_crPen << m_nPenStyle << m_nPenWidth << m_nHalfWidth
           << m_nHalfHeight << m_nShape;
    } else {
        ar >> m_x >> m_y >> m_crFill >> m_nReserved >> m_crPen >> m_nPenStyle >> m_nPenWidth >> m_nHalfWidth >>
            m_nHalfHeight >> m_nShape;
    }
}

void CDrawSpot::SetPosition(int x, int y)
{
    m_x = x < 0 ? 0 : x;
    m_y = y < 0 ? 0 : y;
}

bool CDrawSpot::Draw(QPainter& dc)
{
    const int x = m_x, y = m_y, w = m_nHalfWidth, h = m_nHalfHeight;
    if (m_nShape == shapeEllipse && w != h)
        return false; // a dot is round or it is not drawn; the caller tells the user once
    dc.save();
    dc.setPen(MakeGdiPen(m_nPenStyle, m_nPenWidth, m_crPen));
    dc.setBrush(QBrush(OpaqueColor(m_crFill)));
    switch (m_nShape) {
    // With x = 10 and w = 3 the rectangle starts at 7 and is 5 wide; its one-unit outline covers 7
    // to 12, which is 2 * w pixels.
    case shapeEllipse: dc.drawEllipse(QRect(x - w, y - h, 2 * w - 1, 2 * h - 1)); break;
    case shapeRectangle: dc.drawRect(QRect(x - w, y - h, 2 * w - 1, 2 * h - 1)); break;
    case shapeTriangle: {
        QPolygon outline;
        // The first point is repeated because a polyline does not close itself. The centre point
        // is the apex, so the triangle extends downwards from it.
        outline << QPoint(x, y) << QPoint(x - w, y + h) << QPoint(x + w, y + h) << QPoint(x, y);
        dc.drawPolyline(outline);
        break;
    }
    case shapePixel:
        // A pixel takes the fill colour, so the pen set above is replaced; width 0 keeps it one
        // pixel at any scale.
        dc.setPen(QPen(OpaqueColor(m_crFill), 0));
        dc.drawPoint(x, y);
        break;
    default: break;
    }
    dc.restore();
    return true;
}
