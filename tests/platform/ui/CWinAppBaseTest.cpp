/*
 * Checks that application objects nest: the newest one is current, and destroying it makes the one
 * before it current again. AfxGetPrompt follows the current application, so each message lands in
 * the prompt installed there.
 */
#include "platform/doc/CScriptedPrompt.h"
#include "platform/ui/CWinAppBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(WinAppBase, CurrentAppOwnsThePromptTestsInstall)
{
    // Holds only if no earlier test in the same process left an application object alive.
    EXPECT_EQ(CWinAppBase::GetCurrent(), nullptr);
    {
        CWinAppBase app;
        EXPECT_EQ(CWinAppBase::GetCurrent(), &app);
        // The application takes ownership; the returned reference lets the test read the prompt
        // for as long as app lives.
        CScriptedPrompt& scripted = app.InstallPrompt(std::make_unique<CScriptedPrompt>());
        AfxGetPrompt().ShowInfo("hello");
        EXPECT_EQ(scripted.GetMessageTexts(), std::vector<std::string>{"hello"});
        {
            CWinAppBase inner;
            EXPECT_EQ(CWinAppBase::GetCurrent(), &inner);
            CScriptedPrompt& innerScripted = inner.InstallPrompt(std::make_unique<CScriptedPrompt>());
            AfxGetPrompt().ShowInfo("inner");
            EXPECT_EQ(innerScripted.GetMessageTexts(), std::vector<std::string>{"inner"});
        }
        EXPECT_EQ(CWinAppBase::GetCurrent(), &app);
        // Goes to the outer prompt again, whose list continues after "hello" and never saw
        // "inner".
        AfxGetPrompt().ShowInfo("again");
        EXPECT_EQ(scripted.GetMessageTexts(), (std::vector<std::string>{"hello", "again"}));
    }
    EXPECT_EQ(CWinAppBase::GetCurrent(), nullptr);
    // Without an application object questions are refused rather than left hanging.
    EXPECT_EQ(AfxGetPrompt().AskYesNo("?"), PromptAnswer::no);
}
