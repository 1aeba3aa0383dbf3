#include "platform/ui/CFrameBase.h"

#include "platform/doc/CDocumentBase.h"
#include "platform/doc/IUserPrompt.h"
#include "platform/ui/CViewBase.h"
#include "platform/ui/DrawingName.h"

#include <QCloseEvent>
#include <QMdiArea>

CFrameBase::CFrameBase(QWidget* parent) : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Only the active drawing window's view marks its selection: the view hears when its window
    // becomes the active one and when another one does.
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        const bool active = now.testFlag(Qt::WindowActive);
        if (active != before.testFlag(Qt::WindowActive) && m_pActiveView)
            m_pActiveView->OnActivateView(active);
    });
}

CFrameBase::~CFrameBase()
{
    // The base's destructor still reports a last change of state, when this frame and its view are
    // gone already.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
}

void CFrameBase::SetView(CViewBase* pView)
{
    setWidget(pView);
    m_pActiveView = pView;
    OnUpdateFrameTitle();
}

CViewBase* CFrameBase::GetActiveView() const
{
    return m_pActiveView.data();
}

CDocumentBase* CFrameBase::GetActiveDocument() const
{
    return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

void CFrameBase::OnUpdateFrameTitle()
{
    if (CDocumentBase* doc = GetActiveDocument())
        setWindowTitle(QString::fromStdString(doc->GetTitle()));
}

void CFrameBase::BringForward()
{
    raise();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}

std::string CFrameBase::SaveCaption(const std::string& action) const
{
    return "'" + windowTitle().toStdString() + "' " + action;
}

std::string CFrameBase::SaveAsCaption() const
{
    return SaveCaption("다른 이름으로 저장");
}

std::optional<std::string> AskMetafilePath(IUserPrompt& prompt, const CFrameBase* frame)
{
    const std::string action = "윈도우 메타파일로 저장";
    const std::string title = frame ? frame->windowTitle().toStdString() : std::string();
    return prompt.GetSaveFileName(frame ? ExportCaptionOfTitle(title, action) : action,
                                  frame ? frame->SaveDialogFolder() + ExportStemOfTitle(title) + ".emf"
                                        : std::string("noname.emf"),
                                  {CFileFilter{"윈도우 메타파일 (*.emf)", {"*.EMF"}}}, "emf");
}

bool CFrameBase::RouteCmdMsg(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI)
{
    // Held in a QPointer: the view may close while handling and must not be asked again.
    if (QPointer<CViewBase> view = m_pActiveView; view && view->RouteCmdMsg(nID, nCode, pCmdUI))
        return true;
    return DispatchOwnCmd(nID, nCode, pCmdUI);
}

bool CFrameBase::OnCloseRequest()
{
    CDocumentBase* doc = GetActiveDocument();
    return !doc || doc->SaveModified();
}

void CFrameBase::closeEvent(QCloseEvent* event)
{
    if (!OnCloseRequest()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
