// Painting what the mouse handlers keep of a drag: the outlines of the objects being moved, the
// wires dragged, the area selection's band, the wire and the shape being drawn. It reads the
// processor's state and changes nothing.
#include "platform/draw/GdiConvert.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CRectObj.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>

namespace {
// The drag feedback colours, as the drawing's colour values (0x00BBGGRR).
constexpr COLORREF kMouseToolMoveOutlineColour = 0x0000FF;
constexpr COLORREF kMouseToolSegmentGhostColour = 0x898FFE;
constexpr COLORREF kMouseToolPendingWireColour = 0xFF0000;

// A page-unit value scaled by the zoom, truncated, kept inside int.
int MouseToolScaled(int v, float zoom)
{
    const double d = double(float(v) * zoom);
    if (d >= double(INT_MAX))
        return INT_MAX;
    if (d <= double(INT_MIN))
        return INT_MIN;
    return int(d);
}

void MouseToolDrawChainLines(QPainter& dc, CRealLine* head, float zoom)
{
    for (CRealLine* s = head; s; s = s->GetNext()) {
        if (!s->StartPointObject() || !s->EndPointObject())
            continue;
        const CPoint a = *s->StartPointObject();
        const CPoint b = *s->EndPointObject();
        dc.drawLine(QPoint(MouseToolScaled(a.x, zoom), MouseToolScaled(a.y, zoom)),
                    QPoint(MouseToolScaled(b.x, zoom), MouseToolScaled(b.y, zoom)));
    }
}
} // namespace

// ---- Painting the drag feedback ----

void CCommand_m::DrawFeedback(QPainter& dc, IRealEditView* view, CRealDoc* document)
{
    if (!view || !document)
        return;
    const float zoom = document->GetZoom();
    dc.save();
    view->ApplyScrollOffset(dc);
    dc.setBrush(Qt::NoBrush);

    // Outlines of the objects being moved.
    if (m_nDragged && !m_moveFeedback.empty()) {
        QPen pen(ColorrefToQColor(kMouseToolMoveOutlineColour));
        pen.setWidth(1);
        pen.setStyle(Qt::DashDotLine);
        dc.setPen(pen);
        for (const CRect& r : m_moveFeedback) {
            const CRect v = view->ScaleRect(r.Normalized());
            dc.drawRect(QRect(v.left, v.top, v.Width(), v.Height()));
        }
    }

    // The selected wires while they are dragged: a whole wire in its own pen, the chain of a single
    // segment in the feedback colour of a one- or several-object move.
    if (m_nDragged && !m_nBandActive) {
        for (CObj* o : m_selection) {
            if (auto* wire = dynamic_cast<CListManager*>(o)) {
                QPen pen(ColorrefToQColor(wire->GetColor()));
                pen.setWidth(std::max(1, wire->GetWidth()));
                dc.setPen(pen);
                MouseToolDrawChainLines(dc, wire->GetHead(), zoom);
            } else if (auto* segment = dynamic_cast<CRealLine*>(o)) {
                QPen pen(ColorrefToQColor(m_nMultiMove ? kMouseToolMoveOutlineColour : kMouseToolSegmentGhostColour));
                pen.setWidth(1);
                dc.setPen(pen);
                MouseToolDrawChainLines(dc, CListManager::GetHeadLine(segment), zoom);
            }
        }
    }

    // The rubber band of an area selection.
    if (m_nBandActive && m_nDragged) {
        QPen pen(Qt::black);
        pen.setWidth(1);
        pen.setStyle(Qt::DotLine);
        dc.setPen(pen);
        const CRect v = view->ScaleRect(m_rubberBand.Normalized());
        dc.drawRect(QRect(v.left, v.top, v.Width(), v.Height()));
    }

    // The wire being drawn.
    if (!m_pendingSegments.empty()) {
        QPen pen(ColorrefToQColor(kMouseToolPendingWireColour));
        pen.setWidth(std::max(1, int(GetLineWidth())));
        dc.setPen(pen);
        MouseToolDrawChainLines(dc, m_pendingSegments.front(), zoom);
    }
    view->ResetWindowOrg(dc);
    dc.restore();

    // The shape being drawn, as its own rubber band.
    if (auto* shape = dynamic_cast<CRectObj*>(m_pDrawing))
        shape->DrawTracking(dc, *view, CRect(0, 0, 0, 0));
}
