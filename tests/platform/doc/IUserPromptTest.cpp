/*
 * Checks the helpers behind file dialogs and the scripted prompt used in their place. The helpers
 * build a dialog's filter text, match a name against a filter and complete a name with a default
 * extension. The scripted prompt records each message, question or dialog, and takes its replies
 * from queues filled beforehand, one for answers and one for paths. Once a queue is empty it
 * refuses and counts the question as unanswered.
 */
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/IUserPrompt.h"

#include <gtest/gtest.h>

TEST(FileFilter, OffersBothCasesOfEveryExtension)
{
    // A pattern is listed as written, then in upper and lower case, with repeats dropped: "*.Cpg"
    // gives three forms, "*.CPG" two. Patterns in brackets at the end of the description are
    // replaced, not doubled, and the spacing before the bracket stays. Blanks are trimmed,
    // "*.BMP;*.GIF" is split at the semicolon, "*.*" becomes "*", and a filter with no patterns
    // gives "*".
    struct Case {
        CFileFilter filter;
        const char* expected;
    } cases[] = {
        {{"회로도 파일(*.CPG)", {"*.CPG"}}, "회로도 파일(*.CPG *.cpg)"},
        {{"실배선 파일(*.RPG)", {"*.rpg"}}, "실배선 파일(*.rpg *.RPG)"},
        {{"Drawing", {"*.Cpg"}}, "Drawing (*.Cpg *.CPG *.cpg)"},
        {{"윈도우 메타파일 (*.emf)", {" *.EMF"}}, "윈도우 메타파일 (*.EMF *.emf)"},
        {{"모든 파일 (*.*)", {"*.*"}}, "모든 파일 (*)"},
        {{"그림", {"*.BMP;*.GIF"}}, "그림 (*.BMP *.bmp *.GIF *.gif)"},
        {{"", {}}, "*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeNameFilter(c.filter), c.expected) << c.filter.description;
}

TEST(FileFilter, MatchesNamesWithoutRegardToCase)
{
    CFileFilter cpg{"회로도 파일(*.CPG)", {"*.CPG"}};
    // The pattern has to cover the whole name: "a.cpg.bak" goes on after the extension and "cpg"
    // lacks the dot, while in ".CPG" the star stands for nothing.
    struct Case {
        const char* name;
        bool matches;
    } cases[] = {
        {"회로1.CPG", true}, {"회로1.cpg", true}, {"a.Cpg", true}, {"a.cpg.bak", false}, {"cpg", false}, {".CPG", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFilter(c.name, cpg), c.matches) << c.name;
    // Here "*.*" takes a name without a dot too.
    EXPECT_TRUE(MatchesFilter("x", CFileFilter{"all", {"*.*"}}));
}

TEST(ScriptedPrompt, RecordsMessagesWithKindIconAndCaption)
{
    CScriptedPrompt prompt;
    prompt.ShowWarning("[경고] 합선입니다.");
    prompt.ShowInfo("파트리스트 저장을 완료 했습니다.", "Zarvo");
    prompt.ShowError("PLC simulator Error!");
    ASSERT_EQ(prompt.GetCount(), 3u);
    EXPECT_EQ(prompt.GetRecords()[0].icon, PromptIcon::warning);
    EXPECT_EQ(prompt.GetRecords()[1].caption, "Zarvo");
    EXPECT_EQ(prompt.GetRecords()[2].icon, PromptIcon::error);
    EXPECT_EQ(
        prompt.GetMessageTexts(),
        (std::vector<std::string>{"[경고] 합선입니다.", "파트리스트 저장을 완료 했습니다.", "PLC simulator Error!"}));
    // Plain messages need no answer and do not add to the count.
    EXPECT_EQ(prompt.GetUnanswered(), 0);
}

TEST(ScriptedPrompt, AnswersQuestionsFromTheQueueThenRefuses)
{
    CScriptedPrompt prompt;
    prompt.QueueAnswer(PromptAnswer::yes);
    prompt.QueueAnswer(PromptAnswer::no);
    EXPECT_EQ(prompt.AskYesNo("프로젝트가 열려 있습니다. \n\n파트리스트를 저장 하시겠습니까?"), PromptAnswer::yes);
    // The queue is taken in order, whatever the kind of question, so the second answer goes to
    // this one.
    EXPECT_EQ(prompt.AskYesNoCancel("저장?"), PromptAnswer::no);
    EXPECT_EQ(prompt.AskYesNo("again"), PromptAnswer::no);
    EXPECT_EQ(prompt.AskYesNoCancel("again"), PromptAnswer::cancel);
    // The two "again" questions met an empty queue and were refused, with no and with cancel.
    EXPECT_EQ(prompt.GetUnanswered(), 2);
    EXPECT_EQ(prompt.GetRecords()[1].buttons, PromptButtons::yesNoCancel);
}

TEST(ScriptedPrompt, AnswersDialogsWithQueuedPathsAndRecordsFilters)
{
    CScriptedPrompt prompt;
    prompt.QueuePath("/tmp/a.cpg");
    // A queued nullopt plays a user who cancels the dialog. It uses up an entry and is not counted
    // as unanswered, unlike the folder request below.
    prompt.QueuePath(std::nullopt);
    std::vector<CFileFilter> filters{{"프로젝트 파일(*.EPJ)", {"*.EPJ"}}, {"회로도 파일(*.CPG)", {"*.CPG"}}};
    EXPECT_EQ(prompt.GetOpenFileName("열기", "", filters), std::optional<std::string>("/tmp/a.cpg"));
    EXPECT_EQ(prompt.GetSaveFileName("저장", "/tmp", filters, "CPG"), std::nullopt);
    EXPECT_EQ(prompt.GetFolderName("폴더", "/tmp"), std::nullopt);
    EXPECT_EQ(prompt.GetUnanswered(), 1) << "only the folder dialog found the queue empty";
    ASSERT_EQ(prompt.GetCount(), 3u);
    EXPECT_EQ(prompt.GetRecords()[0].kind, CScriptedPrompt::Kind::openFile);
    EXPECT_EQ(prompt.GetRecords()[0].filters.size(), 2u);
    EXPECT_EQ(prompt.GetRecords()[1].defaultExt, "CPG");
    EXPECT_EQ(prompt.GetRecords()[2].kind, CScriptedPrompt::Kind::folder);
}

TEST(FileFilter, DefaultExtensionCompletesOnlyANameWithoutOne)
{
    // A dot counts only in the last part of the path, so "/home/u.d/plan" still gets its
    // extension. A trailing dot is completed instead of doubled, "plan." to "plan.dxf", and an
    // empty default leaves the path as it is.
    struct Case {
        const char* path;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"/home/u/plan", "dxf", "/home/u/plan.dxf"},     {"/home/u/plan.dxf", "dxf", "/home/u/plan.dxf"},
        {"/home/u/PLAN.DXF", "dxf", "/home/u/PLAN.DXF"}, {"/home/u/회로.CPG", "CPG", "/home/u/회로.CPG"},
        {"/home/u/회로", "CPG", "/home/u/회로.CPG"},     {"/home/u.d/plan", "dxf", "/home/u.d/plan.dxf"},
        {"/home/u/plan.", "dxf", "/home/u/plan.dxf"},    {"/home/u/plan", "", "/home/u/plan"},
        {"/home/u/.plan", "dxf", "/home/u/.plan.dxf"}, // a hidden file's name, not an extension
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddDefaultExtension(c.path, c.ext), c.expected) << c.path;
}
