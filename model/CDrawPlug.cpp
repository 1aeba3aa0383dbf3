/*
 * Draws, tests and exports the ellipse that fills the primitive's box, but only while the kind is
 * shapePlug; for other kinds drawing and export do nothing and the intersection test fails. Both
 * constructors start at shapeRectangle, so the kind has to be set, loaded or cloned before
 * anything appears. Handle behaviour and the record layout come from CDrawRoundedShape.
 */
#include "model/CDrawPlug.h"

#include "model/CDrawingOutput.h"
#include "model/DrawHelpers.h"
#include "model/DrawShapeGeometry.h"
#include "platform/archive/CArchive.h"

#include <QPainter>

// CDrawObj is named as the runtime base because CDrawRoundedShape, the direct C++ parent, declares
// no runtime class.
IMPLEMENT_SERIAL(CDrawPlug, CDrawObj, 0)

CDrawPlug::CDrawPlug()
{
    m_nShape = shapeRectangle;
}

CDrawPlug::CDrawPlug(const CRect& position) : CDrawRoundedShape(position)
{
    m_nShape = shapeRectangle;
}

void CDrawPlug::Serialize(CArchive& ar)
{
    SerializeKindAndRoundness(ar);
}

void CDrawPlug::Draw(QPainter& g, const CRect& rcElement, IDrawView*, COLORREF)
{
    if (m_nShape != shapePlug)
        return;
    CRect pos = m_position;
    pos.OffsetRect(rcElement.left, rcElement.top);
    // Terminals are always red, whatever the element's colour; width 0 is the thinnest line.
    QPen pen(QColor(255, 0, 0, 255), 0.0);
    g.save();
    g.setPen(pen);
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRectF(pos.left, pos.top, pos.Width(), pos.Height()));
    g.restore();
}

void CDrawPlug::DrawGdi(QPainter& dc, int dx, int dy)
{
    if (m_nShape != shapePlug)
        return;
    CRect pos = m_position;
    pos.OffsetRect(dx, dy);
    // Normalising must precede the subtraction below: a reversed width of -10 would become -11 and
    // grow, while 10 becomes 9 as intended.
    pos.NormalizeRect();
    dc.save();
    dc.setPen(m_bPen ? MakeGdiPen(m_logpen) : QPen(Qt::NoPen));
    dc.setBrush(m_bBrush ? MakeGdiBrush(m_logbrush) : QBrush(Qt::NoBrush));
    dc.drawEllipse(QRect(pos.left, pos.top, pos.Width() - 1, pos.Height() - 1));
    dc.restore();
}

bool CDrawPlug::Intersects(const CRect& rect, int angle)
{
    const CRect turned = RotateRectGdip(m_position, angle, 45, 45);
    CRect common;
    // The box comparison rejects most distant rectangles before the region test has to run. The
    // turned box stays unnormalised for that later call.
    if (!common.IntersectRect(rect.Normalized(), turned.Normalized()))
        return false;
    if (m_nShape != shapePlug)
        return false;
    return ShapeRegionTouches(shapePlug, turned.TopLeft(), turned.BottomRight(), m_roundness, m_logpen.lopnWidth, rect);
}

std::unique_ptr<CDrawObj> CDrawPlug::Clone() const
{
    auto copy = std::make_unique<CDrawPlug>(m_position);
    // This brings over kind 5; without it the copy would stay at the constructor's shapeRectangle
    // and never be drawn.
    CopyStyleTo(*copy);
    copy->m_roundness = m_roundness;
    return copy;
}

std::int32_t CDrawPlug::WriteDxf(CDrawingOutput& writer, const CRect& rcElement, CDrawingTransform* transform, COLORREF)
{
    if (m_nShape != shapePlug)
        return 0;
    CDxfShapeStyle style;
    style.m_crColor = RGB(255, 0, 0);
    style.m_dLineWidth = 0.0;
    CRect r = m_position;
    // Without a transform the box is exported in coordinates relative to the element.
    if (transform)
        transform->OffsetRect(rcElement, r);
    return writer.Ellipse(&style, r, transform);
}
