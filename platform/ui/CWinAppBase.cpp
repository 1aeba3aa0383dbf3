/*
 * Keeps track of the current application object and supplies its prompt. Construction remembers
 * the previous object, takes its place, and only then sets the hook and the router's root.
 */
#include "platform/ui/CWinAppBase.h"

#include "platform/ui/CCommandRouter.h"
#include "platform/ui/CPrinterDefaults.h"
#include "platform/ui/CQtUserPrompt.h"

namespace {
CWinAppBase* s_pCurrentApp = nullptr; // the program's one application object

// What AfxGetPrompt asks: the prompt of the current application object, if there is one.
IUserPrompt* CurrentAppPrompt()
{
    return s_pCurrentApp ? &s_pCurrentApp->GetPrompt() : nullptr;
}
} // namespace

CWinAppBase::CWinAppBase()
    : m_pRouter(std::make_unique<CCommandRouter>()), m_pPrinterDefaults(std::make_unique<CPrinterDefaults>()),
      m_pPrevious(s_pCurrentApp)
{
    s_pCurrentApp = this;
    AfxSetAppPromptHook(&CurrentAppPrompt);
    m_pRouter->SetRoot(this);
}

CWinAppBase::~CWinAppBase()
{
    // If B was made after A, destroying B makes A current again.
    if (s_pCurrentApp == this)
        s_pCurrentApp = m_pPrevious;
}

CWinAppBase* CWinAppBase::GetCurrent()
{
    return s_pCurrentApp;
}

IUserPrompt& CWinAppBase::GetPrompt()
{
    // Created on first use because a virtual call from the constructor would not reach a derived
    // class's CreateDefaultPrompt.
    if (!m_pPrompt)
        m_pPrompt = CreateDefaultPrompt();
    return *m_pPrompt;
}

std::unique_ptr<IUserPrompt> CWinAppBase::CreateDefaultPrompt()
{
    return std::make_unique<CQtUserPrompt>();
}
