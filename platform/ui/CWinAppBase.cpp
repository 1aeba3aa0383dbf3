#include "platform/ui/CWinAppBase.h"

#include "platform/ui/CCommandRouter.h"
#include "platform/ui/CQtUserPrompt.h"

#include <cstdio>

namespace {
CWinAppBase* s_pCurrentApp = nullptr; // the program's one application object

class CStderrPrompt : public IUserPrompt {
public:
    PromptAnswer MessageBox(const std::string& text, const std::string& caption, PromptButtons buttons,
                            PromptIcon) override
    {
        std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
        if (buttons == PromptButtons::ok) return PromptAnswer::ok;
        return buttons == PromptButtons::yesNo ? PromptAnswer::no : PromptAnswer::cancel;
    }
    std::optional<std::string> GetOpenFileName(const std::string&, const std::string&, const std::vector<CFileFilter>&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> GetSaveFileName(const std::string&, const std::string&, const std::vector<CFileFilter>&,
                                               const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> GetFolderName(const std::string&, const std::string&) override { return std::nullopt; }
};
} // namespace

CWinAppBase::CWinAppBase() : m_pRouter(std::make_unique<CCommandRouter>()), m_pPrevious(s_pCurrentApp)
{
    s_pCurrentApp = this;
    m_pRouter->SetRoot(this);
}

CWinAppBase::~CWinAppBase()
{
    if (s_pCurrentApp == this) s_pCurrentApp = m_pPrevious;
}

CWinAppBase* CWinAppBase::GetCurrent()
{
    return s_pCurrentApp;
}

IUserPrompt& CWinAppBase::GetPrompt()
{
    if (!m_pPrompt) m_pPrompt = CreateDefaultPrompt();
    return *m_pPrompt;
}

std::unique_ptr<IUserPrompt> CWinAppBase::CreateDefaultPrompt()
{
    return std::make_unique<CQtUserPrompt>();
}

IUserPrompt& AfxGetPrompt()
{
    if (CWinAppBase* app = CWinAppBase::GetCurrent()) return app->GetPrompt();
    static CStderrPrompt s_fallback; // keeps no state
    return s_fallback;
}
