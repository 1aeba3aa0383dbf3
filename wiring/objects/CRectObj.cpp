#include "wiring/objects/CRectObj.h"

#include "model/CStyledLine.h"
#include "model/GdiRecords.h"
#include "platform/archive/CArchive.h"
#include "platform/draw/GdiConvert.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/objects/WiringServices.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <cstdlib>

namespace {
// GDI makes pens of the styles solid to inside-frame and brushes that need no pattern; anything
// else fails to be made.
bool PenStyleCanBeMade(std::int32_t style)
{
    return style >= 0 && style <= 6;
}
bool BrushStyleCanBeMade(std::int32_t style)
{
    return style >= 0 && style <= 2;
}

QBrush MakeShapeBrush(std::int32_t style, COLORREF colour)
{
    LOGBRUSH lb;
    lb.lbStyle = static_cast<std::uint32_t>(style);
    lb.lbColor = colour;
    lb.lbHatch = 3; // diagonal cross, when the style is hatched
    return MakeGdiBrush(lb);
}

// A line walked by the dash pattern of the pen style, as wires are, with a solid pen of the same
// colour and width so the painter does not dash it a second time.
void DrawStyledSegment(QPainter& dc, int style, int width, int x1, int y1, int x2, int y2)
{
    std::int32_t pattern[8] = {};
    const int count = BuildDashPattern(pattern, true, width > 0 ? width : 1, style);
    const QPen saved = dc.pen();
    if (saved.style() != Qt::NoPen && count > 0) {
        QPen solid = saved;
        solid.setStyle(Qt::SolidLine);
        dc.setPen(solid);
    }
    CStyledLine line(&dc, pattern, count);
    line.MoveTo(x1, y1);
    line.LineTo(x2, y2);
    dc.setPen(saved);
}

QPolygon ToPolygon(const std::vector<CPoint>& points)
{
    QPolygon poly;
    for (const CPoint& p : points)
        poly << QPoint(p.x, p.y);
    return poly;
}
} // namespace

std::vector<CPoint> ArrowHeadOutline(int x1, int y1, int x2, int y2)
{
    if (std::abs(y2 - y1) < 20) {
        const CPoint apex(x2 >= x1 ? x2 + 20 : x2 - 20, y2);
        return {apex, {x2, y2 + 5}, {x2, y2 - 5}, apex};
    }
    if (x2 == x1) {
        const CPoint apex(x1, y2 >= y1 ? y2 + 20 : y2 - 20);
        return {apex, {x1 + 5, y2}, {x1 - 5, y2}, apex};
    }
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double len = std::hypot(dx, dy);
    const double ux = dx / len;
    const double uy = dy / len;
    const CPoint apex(int(std::lround(x2 + 20 * ux)), int(std::lround(y2 + 20 * uy)));
    const CPoint a(int(std::lround(x2 - 5 * uy)), int(std::lround(y2 + 5 * ux)));
    const CPoint b(int(std::lround(x2 + 5 * uy)), int(std::lround(y2 - 5 * ux)));
    return {apex, a, b, apex};
}

CRectObj::CRectObj()
{
    SetImageFile("Rectangle");
    SetKind(kKindRectangle);
    m_nShape = kRectangle;
    if (IRealView* view = CWiringContext::Current().Host().GetActiveRealView()) {
        m_nPenStyle = view->GetLineType();
        m_crPen = view->GetLineColor();
        m_nPenWidth = view->GetLineWidth();
        m_crBrush = view->GetFillColor();
    }
    m_nBrushStyle = 0;
}

void CRectObj::Serialize(CArchive& ar)
{
    CObj::Serialize(ar);
    if (ar.IsStoring())
        ar << m_crBrush << m_nBrushStyle << m_crPen << m_nPenStyle << m_nPenWidth << m_nShape;
    else
        ar >> m_crBrush >> m_nBrushStyle >> m_crPen >> m_nPenStyle >> m_nPenWidth >> m_nShape;
}

void CRectObj::MoveTo(const CRect& rect, int keepOffsets)
{
    CObj::MoveTo(rect, keepOffsets);
}

void CRectObj::CopyFrom(CObj& source)
{
    CObj::CopyFrom(source);
    if (auto* src = dynamic_cast<CRectObj*>(&source)) {
        m_crBrush = src->m_crBrush;
        m_nBrushStyle = src->m_nBrushStyle;
        m_crPen = src->m_crPen;
        m_nPenStyle = src->m_nPenStyle;
        m_nPenWidth = src->m_nPenWidth;
        SetShape(src->GetShape());
    }
}

void CRectObj::DrawShape(QPainter& dc, const CRect& r, bool arrowHead, bool styledLine)
{
    switch (m_nShape) {
    case kLine:
        if (styledLine)
            DrawStyledSegment(dc, m_nPenStyle, m_nPenWidth, r.left, r.top, r.right, r.bottom);
        else
            dc.drawLine(r.left, r.top, r.right, r.bottom);
        break;
    case kRectangle: dc.drawRect(QRectF(r.left, r.top, r.Width(), r.Height())); break;
    case kRoundRect: {
        // Corner ellipses a fifth of the width and of the height (integer division).
        const int ew = r.Width() / 5;
        const int eh = r.Height() / 5;
        dc.drawRoundedRect(QRectF(r.left, r.top, r.Width(), r.Height()), ew / 2.0, eh / 2.0, Qt::AbsoluteSize);
        break;
    }
    case kEllipse: dc.drawEllipse(QRectF(r.left, r.top, r.Width(), r.Height())); break;
    case kArrow: {
        // The start dot's brush takes the brush style's number as its colour: black for the solid
        // style every shape has.
        const QBrush saved = dc.brush();
        dc.setBrush(ColorrefToQColor(static_cast<COLORREF>(m_nBrushStyle)));
        dc.drawEllipse(QRectF(r.left - 3, r.top - 3, 6, 6));
        dc.setBrush(saved);
        if (styledLine)
            DrawStyledSegment(dc, m_nPenStyle, m_nPenWidth, r.left, r.top, r.right, r.bottom);
        else
            dc.drawLine(r.left, r.top, r.right, r.bottom);
        if (arrowHead)
            dc.drawPolyline(ToPolygon(ArrowHeadOutline(r.left, r.top, r.right, r.bottom)));
        break;
    }
    default: break;
    }
}

bool CRectObj::DrawingPenStyle(std::int32_t& penStyle) const
{
    IWiringHost& host = CWiringContext::Current().Host();
    if (!BrushStyleCanBeMade(m_nBrushStyle)) {
        host.ReportMessage(kBrushFailedText);
        return false;
    }
    // A zero width means no outline: the null pen for this drawing only; the stored style stays.
    penStyle = m_nPenWidth == 0 ? std::int32_t(PS_NULL) : m_nPenStyle;
    if (!PenStyleCanBeMade(penStyle)) {
        host.ReportMessage(kPenFailedText);
        return false;
    }
    return true;
}

void CRectObj::Draw(QPainter& dc, IRealView*)
{
    std::int32_t penStyle = 0;
    if (!DrawingPenStyle(penStyle))
        return;
    dc.save();
    dc.setBrush(MakeShapeBrush(m_nBrushStyle, m_crBrush));
    dc.setPen(MakeGdiPen(penStyle, m_nPenWidth, m_crPen));
    DrawShape(dc, GetObjRect(), true, true);
    dc.restore();
}

void CRectObj::DrawTracking(QPainter& dc, IRealView& view, const CRect& resetRect)
{
    std::int32_t& counter = CWiringContext::Current().TrackingCounter();
    std::int32_t penStyle = 0;
    if (!DrawingPenStyle(penStyle))
        return;
    dc.save();
    view.ApplyScrollOffset(dc);
    // Not-xor: a second drawing of the same band restores what was under it.
    dc.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    dc.setBrush(MakeShapeBrush(m_nBrushStyle, m_crBrush));
    dc.setPen(MakeGdiPen(penStyle, m_nPenWidth, m_crPen));
    if (resetRect.IsRectNull())
        counter = 0;
    const CRect present = GetObjRect();
    if (counter != 0)
        DrawShape(dc, view.ScaleRect(GetPrevRect()), false, false);
    DrawShape(dc, view.ScaleRect(present), false, false);
    SetPrevRect(present);
    ++counter;
    view.ResetWindowOrg(dc);
    dc.restore();
}
