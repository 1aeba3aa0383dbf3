// The mouse, the keys and the palette's drag and drop in the wiring view: each is handed to the
// view's editing engine as the point in client pixels, with the button and Ctrl flags.
#include "wiring/editor/ui/CRealView.h"

#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/CRealPartDragData.h"
#include "wiring/editor/CRealShareSlots.h"
#include "wiring/objects/CTreeManager.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <optional>
#include <string>

// ---- Mouse and keys ----

unsigned CRealView::MouseFlags(const QMouseEvent* event) const
{
    unsigned flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= CCommand_m::kFlagLButton;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= CCommand_m::kFlagControl;
    return flags;
}

void CRealView::UpdateCursor()
{
    // The cross in connect mode, else the arrow; a part under the mouse may set its own after.
    const bool connect = m_pRealDoc && m_bActive && m_pRealDoc->GetToolMode() == CRealDoc::kToolConnect;
    viewport()->setCursor(connect ? Qt::CrossCursor : Qt::ArrowCursor);
}

void CRealView::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_pRealDoc) {
        if (event->button() == Qt::LeftButton)
            m_command.OnLButtonDown(MouseFlags(event), CPoint(p.x(), p.y()), m_pRealDoc, this);
        else if (event->button() == Qt::RightButton)
            m_command.OnRButtonDown(MouseFlags(event), CPoint(p.x(), p.y()), m_pRealDoc, this);
    }
    CRealZoomView::mousePressEvent(event);
}

void CRealView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_pRealDoc && event->button() == Qt::LeftButton)
        m_command.OnLButtonUp(MouseFlags(event), CPoint(p.x(), p.y()), m_pRealDoc, this);
    CRealZoomView::mouseReleaseEvent(event);
}

void CRealView::mouseMoveEvent(QMouseEvent* event)
{
    UpdateCursor();
    const QPoint p = event->position().toPoint();
    if (m_pRealDoc)
        m_command.OnMouseMove(MouseFlags(event), CPoint(p.x(), p.y()), m_pRealDoc, this);
    CRealZoomView::mouseMoveEvent(event);
}

void CRealView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_pRealDoc && event->button() == Qt::LeftButton)
        m_command.OnLButtonDblClk(MouseFlags(event), CPoint(p.x(), p.y()), m_pRealDoc, this);
    CRealZoomView::mouseDoubleClickEvent(event);
}

void CRealView::keyPressEvent(QKeyEvent* event)
{
    const bool escape = event->key() == Qt::Key_Escape;
    if (m_pRealDoc) {
        if (escape)
            m_command.OnKey(CCommand_m::kKeyEscape, m_pRealDoc, this);
        // Esc ends the tool in use, but never a run: the frame's stop command does that.
        if (escape && !m_pRealDoc->IsSimulating()) {
            if (m_pOwner)
                m_pOwner->ReturnToSelectMode();
            m_pRealDoc->SetToolMode(CRealDoc::kToolSelect);
            if (m_pOwner) {
                m_pOwner->RemoveDrawingLineMarker();
                m_pOwner->SetCurrentTool(kSelectToolId);
            }
            UpdateCursor();
        }
    }
    CRealZoomView::keyPressEvent(event);
}

void CRealView::focusInEvent(QFocusEvent* event)
{
    CRealZoomView::focusInEvent(event);
    m_command.ImportClipboard();
}

// ---- Parts dropped from the palette ----

void CRealView::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_pRealDoc && CRealPartDragData::ReadMimeData(event->mimeData())) {
        m_bDragInside = true;
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void CRealView::dragMoveEvent(QDragMoveEvent* event)
{
    // A running drawing or a drawing tool takes no part: the drag shows it cannot be dropped.
    if (m_pRealDoc && !m_pRealDoc->IsSimulating() && m_pRealDoc->GetToolMode() == CRealDoc::kToolSelect &&
        CRealPartDragData::ReadMimeData(event->mimeData())) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void CRealView::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_bDragInside = false;
    CRealZoomView::dragLeaveEvent(event);
}

bool CRealView::DropPart(int kind, CPoint client)
{
    if (!m_pRealDoc || m_pRealDoc->IsSimulating() || m_pRealDoc->GetToolMode() != CRealDoc::kToolSelect)
        return false;
    const int before = m_pRealDoc->GetTree().GetCount();
    // The palette's request, as the processor takes it on a mouse move over the view: the part is
    // placed under the point and dragged there, and the release makes it one undo step.
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, "true " + std::to_string(kind));
    const bool wasInside = m_bDragInside;
    const bool wasActive = m_bActive;
    m_bDragInside = true;
    m_bActive = true;
    m_command.OnMouseMove(CCommand_m::kFlagLButton, client, m_pRealDoc, this);
    m_command.OnLButtonUp(0, client, m_pRealDoc, this);
    m_bDragInside = wasInside;
    m_bActive = wasActive;
    // A kind the factory does not make leaves the request unused: it must not wait for the next move.
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, "");
    RedrawAll();
    return m_pRealDoc->GetTree().GetCount() > before;
}

void CRealView::dropEvent(QDropEvent* event)
{
    m_bDragInside = false;
    const std::optional<int> kind = CRealPartDragData::ReadMimeData(event->mimeData());
    const QPoint p = event->position().toPoint();
    if (kind && DropPart(*kind, CPoint(p.x(), p.y()))) {
        event->acceptProposedAction();
        setFocus();
        return;
    }
    event->ignore();
}
