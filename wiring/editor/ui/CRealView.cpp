#include "wiring/editor/ui/CRealView.h"

#include "wiring/editor/CRealDoc.h"

#include <QPainter>
#include <QPrinter>

CRealView::CRealView(QWidget* parent) : CRealZoomView(parent), m_command(nullptr) {}

CRealView::~CRealView() = default;

void CRealView::SetDocument(CRealDoc* document)
{
    m_pRealDoc = document;
    CViewBase::SetDocument(document);
}

void CRealView::SetEditorHost(IRealEditorHost* host)
{
    m_command.SetHost(host);
}

void CRealView::OnDraw(QPainter& painter)
{
    DrawContents(painter, false);
}

void CRealView::DrawContents(QPainter&, bool) {}

CRect CRealView::GetPaintRect() const
{
    const CSize c = GetClientExtent();
    return {0, 0, c.cx, c.cy};
}

void CRealView::OnZoomSelected(int) {}
void CRealView::OnZoomEntered(int) {}
void CRealView::SetPrinterOrientation(int kind)
{
    if (kind == 1 || kind == 2)
        m_nPrinterOrientation = kind;
}
bool CRealView::PrintTo(QPrinter&)
{
    return false;
}
bool CRealView::PrintWithDialog()
{
    return false;
}
void CRealView::PrintPreview() {}
void CRealView::OnInitialUpdate() {}
void CRealView::OnUpdate(IDocumentView*, std::intptr_t, void*)
{
    viewport()->update();
}
void CRealView::SetGridSpacing(int x, int y)
{
    m_lattice.SetSpacing(x, y);
}
void CRealView::RedrawAll()
{
    viewport()->update();
}
bool CRealView::IsActiveView() const
{
    return m_bActive;
}
bool CRealView::IsCursorInClient() const
{
    return false;
}
CPoint CRealView::ClientToScreen(CPoint client) const
{
    return client;
}
IWiringDocument* CRealView::GetWiringDocument()
{
    return m_pRealDoc;
}
void CRealView::InvalidateDeviceRect(const CRect&) {}
CPoint CRealView::ApplyScrollOffset(QPainter&)
{
    return {0, 0};
}
CRect CRealView::ScaleRect(const CRect& rect)
{
    return rect;
}
void CRealView::ResetWindowOrg(QPainter&) {}
int CRealView::GetZoomPercent() const
{
    return 100;
}
void CRealView::OnDocumentGone()
{
    m_pRealDoc = nullptr;
    CViewBase::OnDocumentGone();
}
void CRealView::mousePressEvent(QMouseEvent*) {}
void CRealView::mouseReleaseEvent(QMouseEvent*) {}
void CRealView::mouseMoveEvent(QMouseEvent*) {}
void CRealView::mouseDoubleClickEvent(QMouseEvent*) {}
void CRealView::keyPressEvent(QKeyEvent*) {}
void CRealView::focusInEvent(QFocusEvent*) {}
void CRealView::paintEvent(QPaintEvent* event)
{
    CViewBase::paintEvent(event);
}
void CRealView::dragEnterEvent(QDragEnterEvent*) {}
void CRealView::dragMoveEvent(QDragMoveEvent*) {}
void CRealView::dropEvent(QDropEvent*) {}
void CRealView::dragLeaveEvent(QDragLeaveEvent*) {}
void CRealView::RegisterMessages() {}
unsigned CRealView::MouseFlags(const QMouseEvent*) const
{
    return 0;
}
