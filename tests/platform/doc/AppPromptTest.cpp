/*
 * Checks which prompt AfxGetPrompt hands out: one that refuses while no hook is set or the hook
 * answers null, and the hook's own prompt otherwise. The fixture takes the current hook away
 * before a test and restores it afterwards. Because the hook is a plain function pointer, a test's
 * local prompt reaches it through a file-level pointer.
 */
#include "platform/doc/AppPrompt.h"
#include "platform/doc/CScriptedPrompt.h"

#include <gtest/gtest.h>

namespace {
CScriptedPrompt* g_pInstalled = nullptr;
IUserPrompt* InstalledPrompt()
{
    return g_pInstalled;
}

// Runs with no application hook and puts back whatever hook was there.
class AppPromptTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = AfxSetAppPromptHook(nullptr); }
    void TearDown() override
    {
        AfxSetAppPromptHook(m_previous);
        // The pointer may aim at a prompt on the finished test's stack, so it must not survive
        // into the next test.
        g_pInstalled = nullptr;
    }
    AppPromptHook m_previous = nullptr;
};
} // namespace

TEST_F(AppPromptTest, WithoutAnApplicationEveryQuestionIsRefused)
{
    struct Case {
        PromptButtons buttons;
        PromptAnswer answer;
    } cases[] = {
        {PromptButtons::ok, PromptAnswer::ok},
        {PromptButtons::okCancel, PromptAnswer::cancel},
        {PromptButtons::yesNo, PromptAnswer::no},
        {PromptButtons::yesNoCancel, PromptAnswer::cancel},
    };
    // yesNo has no cancel button, so its refusal is no.
    for (const Case& c : cases)
        EXPECT_EQ(AfxGetPrompt().MessageBox("?", "", c.buttons, PromptIcon::question), c.answer)
            << static_cast<int>(c.buttons);
    EXPECT_EQ(AfxGetPrompt().GetOpenFileName("", "", {}), std::nullopt);
    EXPECT_EQ(AfxGetPrompt().GetSaveFileName("", "", {}, "CPG"), std::nullopt);
    EXPECT_EQ(AfxGetPrompt().GetFolderName("", ""), std::nullopt);
}

TEST_F(AppPromptTest, TheHookFindsTheApplicationsPromptWhileThereIsOne)
{
    EXPECT_EQ(AfxSetAppPromptHook(&InstalledPrompt), nullptr);
    // The hook answers null: no application object now.
    EXPECT_EQ(AfxGetPrompt().AskYesNo("?"), PromptAnswer::no);

    CScriptedPrompt scripted;
    g_pInstalled = &scripted;
    scripted.QueueAnswer(PromptAnswer::yes);
    EXPECT_EQ(AfxGetPrompt().AskYesNo("저장?"), PromptAnswer::yes);
    EXPECT_EQ(&AfxGetPrompt(), &scripted);

    // Setting a hook returns the one it replaces, which is what SetUp relies on.
    EXPECT_EQ(AfxSetAppPromptHook(nullptr), &InstalledPrompt);
    EXPECT_NE(&AfxGetPrompt(), &scripted);
}
