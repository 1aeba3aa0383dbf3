/*
 * Connects a scrolling widget to one document. SetDocument and the destructor keep the document's
 * view list in step with m_pDocument; a change reported through OnUpdate schedules a repaint,
 * which reaches OnDraw by way of paintEvent. Commands try the view's own handlers before the
 * document.
 */
#include "platform/ui/CViewBase.h"

#include "platform/doc/CDocumentBase.h"
#include "platform/ui/CFrameBase.h"

#include <QPainter>

CViewBase::CViewBase(QWidget* parent) : QAbstractScrollArea(parent) {}

CViewBase::~CViewBase()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CViewBase::SetDocument(CDocumentBase* pDocument)
{
    // Joining the same document again must not take the view out of its list and add it a second
    // time.
    if (m_pDocument == pDocument)
        return;
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    m_pDocument = pDocument;
    if (m_pDocument)
        m_pDocument->AddView(this);
}

CFrameBase* CViewBase::GetParentFrame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<CFrameBase*>(w))
            return frame;
    return nullptr;
}

void CViewBase::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CViewBase::OnUpdate(IDocumentView*, std::intptr_t, void*)
{
    // A scroll area shows its content in the viewport, so that is the widget to repaint.
    viewport()->update();
}

void CViewBase::OnDocumentTitleChanged()
{
    if (CFrameBase* frame = GetParentFrame())
        frame->OnUpdateFrameTitle();
}

void CViewBase::OnDraw(QPainter&) {}

bool CViewBase::RouteCmdMsg(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI)
{
    if (DispatchOwnCmd(nID, nCode, pCmdUI))
        return true;
    return m_pDocument && m_pDocument->RouteCmdMsg(nID, nCode, pCmdUI);
}

void CViewBase::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    OnDraw(painter);
}
