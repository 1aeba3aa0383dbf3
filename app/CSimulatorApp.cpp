#include "app/CSimulatorApp.h"

#include "app/CMainFrame.h"
#include "platform/ui/CCommandRouter.h"
#include "platform/ui/CQtUserPrompt.h"
#include "platform/ui/CommandIds.h"

CSimulatorApp::CSimulatorApp()
{
    OnCommand(ZarvoCmd::AppAbout, [this] { OnAppAbout(); });
}

CSimulatorApp::~CSimulatorApp()
{
    ExitInstance();
}

CSimulatorApp* CSimulatorApp::GetApp()
{
    return dynamic_cast<CSimulatorApp*>(CWinAppBase::GetCurrent());
}

bool CSimulatorApp::InitInstance(bool bShow)
{
    if (m_pMainFrame) return true;
    m_pMainFrame = std::make_unique<CMainFrame>(this);
    if (auto* qtPrompt = dynamic_cast<CQtUserPrompt*>(&GetPrompt())) qtPrompt->SetParentWidget(m_pMainFrame.get());
    // Commands start their route at the main frame, which passes them to the active drawing first.
    GetCommandRouter().SetRoot(m_pMainFrame.get());
    // Toolbar buttons and accelerators have no "about to show" of their own.
    GetCommandRouter().StartIdleUpdates();
    if (bShow) m_pMainFrame->show();
    return true;
}

int CSimulatorApp::ExitInstance(int nExitCode)
{
    GetCommandRouter().StopIdleUpdates();
    GetCommandRouter().SetRoot(this);
    m_pMainFrame.reset();
    return nExitCode;
}

void CSimulatorApp::OnAppAbout()
{
    GetPrompt().ShowInfo("Zarvo 1.0", "Zarvo 정보");
}
