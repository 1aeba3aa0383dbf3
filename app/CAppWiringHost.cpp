/*
 * Carries out what the wiring objects ask of the program, through the application's main frame,
 * active view and prompt. Frame and view are looked up afresh on each call, so a request made
 * without them does nothing or gives a null, zero or false answer.
 */
#include "app/CAppWiringHost.h"

#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "model/ui/CInsertTextDlg.h"
#include "platform/ui/CFrameBase.h"
#include "platform/ui/CViewBase.h"

#include <QPointer>
#include <QTimer>

namespace {
CViewBase* ActiveView(CSimulatorApp& app)
{
    CMainFrame* frame = app.GetMainFrame();
    CFrameBase* child = frame ? frame->GetActiveChild() : nullptr;
    return child ? child->GetActiveView() : nullptr;
}
} // namespace

bool CAppWiringHost::HasMainWindow() const
{
    return m_app.GetMainFrame() != nullptr;
}

std::int32_t CAppWiringHost::PlaySound(int effect)
{
    CMainFrame* frame = m_app.GetMainFrame();
    return frame ? std::int32_t(frame->PlaySound(effect)) : 0;
}

void CAppWiringHost::StopSound(std::int32_t handle)
{
    if (CMainFrame* frame = m_app.GetMainFrame())
        frame->StopSound(std::uint32_t(handle));
}

IRealView* CAppWiringHost::GetActiveRealView()
{
    // The cast gives null both without an active view and when that view is not a wiring view.
    return dynamic_cast<IRealView*>(ActiveView(m_app));
}

void CAppWiringHost::ShowMessage(const std::string& text)
{
    m_app.GetPrompt().ShowInfo(text);
}

void CAppWiringHost::ReportMessage(const std::string& text)
{
    CMainFrame* frame = m_app.GetMainFrame();
    if (!frame) {
        m_app.GetPrompt().ShowInfo(text);
        return;
    }
    // The lambda captures the application and a guarded frame pointer, not this host. With the
    // frame as context, Qt drops the call if the frame is destroyed first.
    CSimulatorApp* app = &m_app;
    QPointer<CMainFrame> guard(frame);
    QTimer::singleShot(0, frame, [app, guard, text] {
        if (guard && CSimulatorApp::GetApp() == app)
            app->GetPrompt().ShowInfo(text);
    });
}

std::optional<std::string> CAppWiringHost::AskText(const std::string& text)
{
    CInsertTextDlg dlg(m_app.GetMainFrame());
    dlg.m_strText = text;
    // Cancelling gives no value, which callers can tell apart from an empty text confirmed with
    // OK.
    if (dlg.DoModal() != CInsertTextDlg::IDOK)
        return std::nullopt;
    return dlg.m_strText;
}

void CAppWiringHost::SetCursor(const QCursor& cursor)
{
    if (CViewBase* view = ActiveView(m_app))
        view->viewport()->setCursor(cursor);
}
