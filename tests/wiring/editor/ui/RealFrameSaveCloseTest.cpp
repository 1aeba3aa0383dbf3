// Saving and closing a wiring window with the scripted prompter: a save never loses work (a
// cancelled file dialog, a refusal of the project tree or a failed write keep the drawing modified
// and the window open), a failed write says so and stays out of the recent files, and nothing
// closes while the drawing simulates.
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"

using namespace realframetest;

namespace {

const char* const kQuestion = "RealCircuit1 - 실배선 뷰를 저장 합니다.";

class RealFrameSaving : public RealFrameFixture {
protected:
    bool CloseWindow()
    {
        const bool accepted = m_frame->close();
        FlushDeletes();
        return accepted;
    }
};

TEST_F(RealFrameSaving, ANewDrawingIsSavedUnderTheChosenPathAndRetitled)
{
    m_doc.SetModifiedFlag(true);
    m_host.m_prompt.QueueAnswer(PromptAnswer::yes);
    m_host.m_prompt.QueuePath("/tmp/panel.RPG");
    EXPECT_TRUE(m_frame->SaveRealCircuit());
    EXPECT_EQ(Messages(), std::vector<std::string>{kQuestion});
    const CScriptedPrompt::Record& dialog = m_host.m_prompt.GetRecords().back();
    EXPECT_EQ(dialog.kind, CScriptedPrompt::Kind::saveFile);
    EXPECT_EQ(dialog.defaultExt, "RPG");
    ASSERT_EQ(dialog.filters.size(), 1u);
    EXPECT_EQ(dialog.filters[0].description, "Real Files(*.RPG)");
    EXPECT_EQ(m_host.m_treeAsked, std::vector<std::string>{"/tmp/panel.RPG"});
    ASSERT_EQ(m_host.m_writes.size(), 1u);
    EXPECT_EQ(m_host.m_writes[0], std::make_pair(std::string("/tmp/panel.RPG"), false));
    EXPECT_EQ(m_host.m_recent, std::vector<std::string>{"/tmp/panel.RPG"});
    EXPECT_EQ(m_frame->GetFrameTitle(), "/tmp/panel.RPG");
    EXPECT_TRUE(m_host.IsRegistered("/tmp/panel.RPG"));
    EXPECT_FALSE(m_host.IsRegistered(kTitle));
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(RealFrameSaving, ADrawingWithAFileGoesBackIntoItWithoutADialog)
{
    m_doc.SetPathName("/tmp/old.RPG");
    m_doc.SetModifiedFlag(true);
    m_host.m_prompt.QueueAnswer(PromptAnswer::yes);
    EXPECT_TRUE(m_frame->SaveRealCircuit());
    ASSERT_EQ(m_host.m_writes.size(), 1u);
    EXPECT_EQ(m_host.m_writes[0], std::make_pair(std::string("/tmp/old.RPG"), true));
    EXPECT_TRUE(m_host.m_treeAsked.empty());
    EXPECT_EQ(m_host.m_recent, std::vector<std::string>{"/tmp/old.RPG"});
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(RealFrameSaving, AnUnmodifiedDrawingIsNotAskedAbout)
{
    EXPECT_TRUE(m_frame->SaveRealCircuit());
    EXPECT_EQ(m_host.m_prompt.GetCount(), 0u);
}

// The fault: a cancelled save dialog cleared the modified mark, and the close that asked went on,
// dropping the drawing unsaved.
TEST_F(RealFrameSaving, CancelInTheSaveDialogKeepsTheModifiedMarkAndTheWindow)
{
    m_doc.SetModifiedFlag(true);
    m_host.m_prompt.QueueAnswer(PromptAnswer::yes);
    m_host.m_prompt.QueuePath(std::nullopt);
    EXPECT_FALSE(CloseWindow());
    ASSERT_FALSE(m_frame.isNull());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_host.m_writes.empty());
    EXPECT_TRUE(m_host.m_unregistered.empty());
}

// The fault: when the project tree refused the path, the modified mark was cleared and the close
// went on.
TEST_F(RealFrameSaving, ARefusalOfTheProjectTreeKeepsTheModifiedMarkAndTheWindow)
{
    m_host.m_bTreeAccepts = false;
    m_doc.SetModifiedFlag(true);
    m_host.m_prompt.QueueAnswer(PromptAnswer::yes);
    m_host.m_prompt.QueuePath("/tmp/taken.RPG");
    EXPECT_FALSE(CloseWindow());
    ASSERT_FALSE(m_frame.isNull());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_host.m_writes.empty());
    EXPECT_EQ(m_frame->GetFrameTitle(), kTitle);
}

// The fault: a write that failed still cleared the modified mark, entered the recent files and let
// the window close.
TEST_F(RealFrameSaving, AFailedWriteSaysSoKeepsTheMarkStaysOutOfTheRecentFilesAndAbortsTheClose)
{
    struct Case {
        const char* what;
        const char* pathName; // the drawing's file, or none
    };
    for (const Case& c : {Case{"new drawing", ""}, Case{"drawing with a file", "/tmp/old.RPG"}}) {
        m_host.m_prompt.Clear();
        m_host.m_recent.clear();
        m_host.m_bWriteOk = false;
        m_doc.SetPathName(c.pathName);
        m_doc.SetModifiedFlag(true);
        m_host.m_prompt.QueueAnswer(PromptAnswer::yes);
        m_host.m_prompt.QueuePath("/tmp/new.RPG");
        EXPECT_FALSE(CloseWindow()) << c.what;
        ASSERT_FALSE(m_frame.isNull()) << c.what;
        EXPECT_TRUE(m_doc.IsModified()) << c.what;
        EXPECT_TRUE(m_host.m_recent.empty()) << c.what;
        const std::vector<std::string> messages = Messages();
        ASSERT_EQ(messages.size(), 2u) << c.what;
        EXPECT_NE(messages[1].find("저장하지 못했습니다"), std::string::npos) << c.what;
        EXPECT_TRUE(m_host.m_unregistered.empty() || m_host.m_unregistered.back() == "/tmp/new.RPG") << c.what;
        EXPECT_TRUE(m_host.IsRegistered(kTitle)) << c.what;
    }
}

TEST_F(RealFrameSaving, NoAtTheCloseGivesTheChangesUpAndCloses)
{
    m_doc.SetModifiedFlag(true);
    m_host.m_prompt.QueueAnswer(PromptAnswer::no);
    EXPECT_TRUE(CloseWindow());
    EXPECT_TRUE(m_frame.isNull());
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(m_host.m_writes.empty());
    EXPECT_EQ(m_host.m_unregistered, std::vector<std::string>{kTitle});
}

// The fault: "No" to the save command's question cleared the modified mark, so the close that
// followed did not ask and the changes were lost.
TEST_F(RealFrameSaving, NoToTheSaveCommandLeavesTheMarkSoTheCloseStillAsks)
{
    m_doc.SetModifiedFlag(true);
    m_host.m_prompt.QueueAnswer(PromptAnswer::no);
    Run(CRealFrame::kCmdSave);
    EXPECT_TRUE(m_doc.IsModified());
    m_host.m_prompt.QueueAnswer(PromptAnswer::no);
    CloseWindow();
    EXPECT_EQ(Messages(), (std::vector<std::string>{kQuestion, kQuestion}));
}

TEST_F(RealFrameSaving, TheSaveCommandAsksEvenForAnUnchangedDrawing)
{
    m_host.m_prompt.QueueAnswer(PromptAnswer::no);
    Run(CRealFrame::kCmdSave);
    EXPECT_EQ(Messages(), std::vector<std::string>{kQuestion});
    EXPECT_FALSE(m_doc.IsModified()); // "No" leaves it as it was before the command
}

TEST_F(RealFrameSaving, WhileTheDrawingSimulatesSaveSaysSoAndCloseIsRefused)
{
    m_doc.SetModifiedFlag(true);
    m_doc.SetSimulating(1);
    Run(CRealFrame::kCmdSave);
    Run(CRealFrame::kCmdSaveAs);
    EXPECT_FALSE(CloseWindow());
    Run(CRealFrame::kCmdClose);
    FlushDeletes();
    ASSERT_FALSE(m_frame.isNull());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"시뮬레이션중입니다.", "시뮬레이션중입니다.",
                                                    "시뮬레이션을 종료하세요!", "시뮬레이션을 종료하세요!"}));
    EXPECT_TRUE(m_host.m_writes.empty());
    m_doc.SetSimulating(0);
}

TEST_F(RealFrameSaving, WhileTheClockRunsAnotherDrawingNothingClosesAndNothingIsAsked)
{
    m_host.m_bGlobalSimulating = true;
    m_doc.SetModifiedFlag(true);
    EXPECT_FALSE(CloseWindow());
    ASSERT_FALSE(m_frame.isNull());
    EXPECT_EQ(m_host.m_prompt.GetCount(), 0u);
}

TEST_F(RealFrameSaving, SaveAsWritesACopyAndLeavesTheWindowItsTitleAndMark)
{
    m_doc.SetModifiedFlag(true);
    m_host.m_prompt.QueuePath("/tmp/copy.RPG");
    Run(CRealFrame::kCmdSaveAs);
    ASSERT_EQ(m_host.m_writes.size(), 1u);
    EXPECT_EQ(m_host.m_writes[0], std::make_pair(std::string("/tmp/copy.RPG"), false));
    EXPECT_EQ(m_host.m_recent, std::vector<std::string>{"/tmp/copy.RPG"});
    EXPECT_TRUE(m_host.m_treeAsked.empty());
    EXPECT_EQ(m_frame->GetFrameTitle(), kTitle);
    EXPECT_TRUE(m_doc.IsModified());
    // Cancelled: nothing written, the mark stays.
    m_host.m_prompt.QueuePath(std::nullopt);
    EXPECT_FALSE(m_frame->SaveRealCircuitAs());
    EXPECT_EQ(m_host.m_writes.size(), 1u);
    EXPECT_TRUE(m_doc.IsModified());
}

} // namespace
