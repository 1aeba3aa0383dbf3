#pragma once
// Base of the application object: the last target of every command route, owner of the prompt in
// use and of the command router. There is one application object in the program; the most recently
// constructed one that still exists is the current one, so a test can make its own. Constructing one
// installs the hook through which AfxGetPrompt (AppPrompt.h) finds the current object's prompt.
#include "platform/doc/CCmdTarget.h"
#include "platform/doc/AppPrompt.h"

#include <memory>

class CCommandRouter;
class CPrinterDefaults;

class CWinAppBase : public CCmdTarget {
public:
    CWinAppBase();
    ~CWinAppBase() override;

    // The current application object, or null.
    static CWinAppBase* GetCurrent();

    // The prompt in use: the one installed, else a Qt prompt made on first use.
    IUserPrompt& GetPrompt();
    // Replaces the prompt (tests install a CScriptedPrompt) and returns it.
    template <class T> T& InstallPrompt(std::unique_ptr<T> prompt)
    {
        T& ref = *prompt;
        m_pPrompt = std::move(prompt);
        return ref;
    }

    CCommandRouter& GetCommandRouter() { return *m_pRouter; }
    // The printer the print dialogs and previews of every window start from (CPrinterDefaults).
    CPrinterDefaults& GetPrinterDefaults() { return *m_pPrinterDefaults; }

    // The program-wide simulating flag: set by the main frame's simulation clock from a successful
    // start to the stop. Editors, frames and dialogs read it to refuse changes during a run.
    bool IsSimulating() const { return m_bSimulating; }
    void SetSimulating(bool bOn) { m_bSimulating = bOn; }

protected:
    // Made instead of the Qt prompt when nothing was installed.
    virtual std::unique_ptr<IUserPrompt> CreateDefaultPrompt();

private:
    std::unique_ptr<IUserPrompt> m_pPrompt;
    std::unique_ptr<CCommandRouter> m_pRouter;
    std::unique_ptr<CPrinterDefaults> m_pPrinterDefaults;
    CWinAppBase* m_pPrevious; // the application object that was current before this one
    bool m_bSimulating = false;
};
