#include "wiring/objects/CRectObj.h"

#include "model/GdiRecords.h"
#include "platform/archive/CArchive.h"
#include "platform/draw/GdiConvert.h"
#include "wiring/objects/CDashedLine.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/objects/WiringGeometry.h"
#include "wiring/objects/WiringServices.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <cstdint>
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

// A line dashed by the pattern of the pen style, as wires are. A line to where the pen stands draws
// nothing.
void DrawStyledSegment(QPainter& dc, int style, int width, int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && y1 == y2)
        return;
    const QPen saved = dc.pen();
    dc.setPen(CDashedLine::Dashed(saved, style, width > 0 ? width : 1));
    dc.drawLine(QPoint(x1, y1), QPoint(x2, y2));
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
    // In doubles, which hold every int and every sum here exactly, then clamped back: the ends may
    // lie anywhere an int reaches, and the head reaches 20 beyond them.
    const auto at = [](double x, double y) { return CPoint(ClampToInt(x), ClampToInt(y)); };
    const double ex = x2, ey = y2;
    const double dx = ex - x1;
    const double dy = ey - y1;
    if (std::abs(dy) < 20) {
        const CPoint apex = at(x2 >= x1 ? ex + 20 : ex - 20, ey);
        return {apex, at(ex, ey + 5), at(ex, ey - 5), apex};
    }
    if (x2 == x1) {
        const CPoint apex = at(ex, y2 >= y1 ? ey + 20 : ey - 20);
        return {apex, at(ex + 5, ey), at(ex - 5, ey), apex};
    }
    const double len = std::hypot(dx, dy);
    const double ux = dx / len;
    const double uy = dy / len;
    const CPoint apex = at(std::round(ex + 20 * ux), std::round(ey + 20 * uy));
    const CPoint a = at(std::round(ex - 5 * uy), std::round(ey + 5 * ux));
    const CPoint b = at(std::round(ex + 5 * uy), std::round(ey - 5 * ux));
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
    // Sizes in 64 bits: a rectangle's sides may span more than an int holds.
    const std::int64_t width = std::int64_t(r.right) - r.left;
    const std::int64_t height = std::int64_t(r.bottom) - r.top;
    const QRectF box(r.left, r.top, double(width), double(height));
    switch (m_nShape) {
    case kLine:
        if (styledLine)
            DrawStyledSegment(dc, m_nPenStyle, m_nPenWidth, r.left, r.top, r.right, r.bottom);
        else
            dc.drawLine(r.left, r.top, r.right, r.bottom);
        break;
    case kRectangle: dc.drawRect(box); break;
    case kRoundRect: {
        // Corner ellipses a fifth of the width and of the height (integer division).
        const std::int64_t ew = width / 5;
        const std::int64_t eh = height / 5;
        dc.drawRoundedRect(box, double(ew) / 2.0, double(eh) / 2.0, Qt::AbsoluteSize);
        break;
    }
    case kEllipse: dc.drawEllipse(box); break;
    case kArrow: {
        // The start dot's brush takes the brush style's number as its colour: black for the solid
        // style every shape has.
        const QBrush saved = dc.brush();
        dc.setBrush(ColorrefToQColor(static_cast<COLORREF>(m_nBrushStyle)));
        dc.drawEllipse(QRectF(double(r.left) - 3, double(r.top) - 3, 6, 6));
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
