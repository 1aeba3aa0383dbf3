// Saving and closing a wiring window with the scripted prompter: a save never loses work (a
// cancelled file dialog, a refusal of the project tree or a failed write keep the drawing modified
// and the window open), a failed write says so and stays out of the recent files, and nothing
// closes while the drawing simulates.
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"

#include <algorithm>

using namespace realframetest;

namespace {

const char* const kQuestion = "'RealCircuit1' 실배선 도면의 변경 내용을 저장하시겠습니까?";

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
    m_host.m_prompt.QueuePath("/tmp/panel.RPG");
    EXPECT_TRUE(m_frame->SaveRealCircuit());
    EXPECT_TRUE(Messages().empty()); // saving is the answer: the file dialog alone asks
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
    EXPECT_TRUE(m_frame->SaveRealCircuit());
    EXPECT_EQ(m_host.m_prompt.GetCount(), 0u);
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

// A cancelled file dialog of a new drawing's save command leaves the mark, so the close that
// follows still asks.
TEST_F(RealFrameSaving, ACancelledSaveCommandLeavesTheMarkSoTheCloseStillAsks)
{
    m_doc.SetModifiedFlag(true);
    m_host.m_prompt.QueuePath(std::nullopt);
    Run(CRealFrame::kCmdSave);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_host.m_writes.empty());
    m_host.m_prompt.QueueAnswer(PromptAnswer::no);
    CloseWindow();
    EXPECT_EQ(Messages(), (std::vector<std::string>{kQuestion}));
}

// The fault: Ctrl+S on a drawing with a file asked "save?" first, changed or not. The command is the
// answer: it writes the drawing into its file, asking nothing.
TEST_F(RealFrameSaving, TheSaveCommandSavesADrawingWithAFileWithoutAsking)
{
    for (bool modified : {true, false}) {
        m_host.m_writes.clear();
        m_doc.SetPathName("/tmp/named.RPG");
        m_doc.SetModifiedFlag(modified);
        Run(CRealFrame::kCmdSave);
        EXPECT_EQ(m_host.m_prompt.GetCount(), 0u) << modified;
        ASSERT_EQ(m_host.m_writes.size(), 1u) << modified;
        EXPECT_EQ(m_host.m_writes[0], std::make_pair(std::string("/tmp/named.RPG"), true));
        EXPECT_FALSE(m_doc.IsModified()) << modified;
    }
}

// The fault: the close's question had only Yes and No, and Esc or the box's close button answered
// No: the window closed and the changes were gone.
TEST_F(RealFrameSaving, TheCloseAsksSaveDiscardOrCancelAndCancelKeepsTheWindowAndTheChanges)
{
    m_doc.SetPathName("/tmp/named.RPG");
    m_doc.SetModifiedFlag(true);
    m_host.m_prompt.QueueAnswer(PromptAnswer::cancel); // Esc and the close button give cancel
    EXPECT_FALSE(CloseWindow());
    ASSERT_FALSE(m_frame.isNull());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_host.m_writes.empty());
    EXPECT_TRUE(m_host.m_unregistered.empty());
    ASSERT_EQ(m_host.m_prompt.GetRecords().size(), 1u);
    const CScriptedPrompt::Record& question = m_host.m_prompt.GetRecords()[0];
    EXPECT_EQ(question.text, kQuestion);
    EXPECT_EQ(question.buttons, PromptButtons::yesNoCancel);
    EXPECT_EQ(question.icon, PromptIcon::question);
    // Yes then saves and closes.
    m_host.m_prompt.QueueAnswer(PromptAnswer::yes);
    EXPECT_TRUE(CloseWindow());
    EXPECT_TRUE(m_frame.isNull());
    EXPECT_EQ(m_host.m_writes.size(), 1u);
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

// The fault: while the clock ran, the close command and the close box did nothing and said
// nothing: the check of the clock returned before the learner was told.
TEST_F(RealFrameSaving, WhileTheClockRunsNothingClosesAndTheLearnerIsToldToStopIt)
{
    for (int simulatingHere : {1, 0}) {
        m_host.m_prompt.Clear();
        m_host.m_bGlobalSimulating = true;
        m_doc.SetSimulating(simulatingHere);
        m_doc.SetModifiedFlag(true);
        Run(CRealFrame::kCmdClose);
        EXPECT_FALSE(CloseWindow());
        ASSERT_FALSE(m_frame.isNull());
        EXPECT_EQ(Messages(), (std::vector<std::string>{"시뮬레이션을 종료하세요!", "시뮬레이션을 종료하세요!"}))
            << simulatingHere;
    }
    m_doc.SetSimulating(0);
    m_host.m_bGlobalSimulating = false;
}

// Save As moves the window to the new file, so that no later save overwrites the file it came from.
TEST_F(RealFrameSaving, SaveAsMovesTheWindowToTheNewFile)
{
    m_doc.SetPathName("/tmp/old.RPG");
    m_doc.SetTitle("/tmp/old.RPG");
    m_frame->setWindowTitle("/tmp/old.RPG");
    m_host.m_registry = {"/tmp/old.RPG"};
    m_doc.SetModifiedFlag(true);
    // Cancelled: nothing written, the window and its mark stay.
    m_host.m_prompt.QueuePath(std::nullopt);
    Run(CRealFrame::kCmdSaveAs);
    EXPECT_TRUE(m_host.m_writes.empty());
    EXPECT_EQ(m_frame->GetFrameTitle(), "/tmp/old.RPG");
    EXPECT_TRUE(m_doc.IsModified());

    m_host.m_prompt.QueuePath("/tmp/copy.RPG");
    Run(CRealFrame::kCmdSaveAs);
    EXPECT_EQ(m_host.m_treeAsked, std::vector<std::string>{"/tmp/copy.RPG"});
    EXPECT_EQ(m_host.m_writes, (std::vector<std::pair<std::string, bool>>{{"/tmp/copy.RPG", false}}));
    EXPECT_EQ(m_host.m_retitled, (std::vector<std::pair<std::string, std::string>>{{"/tmp/old.RPG", "/tmp/copy.RPG"}}));
    EXPECT_EQ(m_host.m_recent, std::vector<std::string>{"/tmp/copy.RPG"});
    EXPECT_EQ(m_frame->GetFrameTitle(), "/tmp/copy.RPG");
    EXPECT_EQ(m_doc.GetPathName(), "/tmp/copy.RPG");
    EXPECT_FALSE(m_doc.IsModified());

    // The next save goes into the new file.
    m_doc.SetModifiedFlag(true);
    Run(CRealFrame::kCmdSave);
    ASSERT_EQ(m_host.m_writes.size(), 2u);
    EXPECT_EQ(m_host.m_writes[1], std::make_pair(std::string("/tmp/copy.RPG"), true));
}

// A name the project tree refuses, or a file that cannot be written, leaves the window on its file.
TEST_F(RealFrameSaving, SaveAsThatFailsLeavesTheWindowOnItsFile)
{
    m_doc.SetPathName("/tmp/old.RPG");
    for (bool treeRefuses : {true, false}) {
        m_host.m_bTreeAccepts = !treeRefuses;
        m_host.m_bWriteOk = treeRefuses; // the tree's refusal comes first
        m_host.m_retitled.clear();
        m_doc.SetModifiedFlag(true);
        m_host.m_prompt.QueuePath("/tmp/copy.RPG");
        EXPECT_FALSE(m_frame->SaveRealCircuitAs()) << treeRefuses;
        EXPECT_EQ(m_doc.GetPathName(), "/tmp/old.RPG") << treeRefuses;
        EXPECT_EQ(m_frame->GetFrameTitle(), kTitle) << treeRefuses;
        EXPECT_TRUE(m_host.m_retitled.empty()) << treeRefuses;
        EXPECT_TRUE(m_doc.IsModified()) << treeRefuses;
    }
    EXPECT_EQ(m_host.m_writes, (std::vector<std::pair<std::string, bool>>{{"/tmp/copy.RPG", false}}));
    EXPECT_EQ(m_host.m_unregistered, std::vector<std::string>{"/tmp/copy.RPG"});
    EXPECT_EQ(Messages(), std::vector<std::string>{"'/tmp/copy.RPG' 파일에 저장하지 못했습니다."});
    // Its own name again: the file is written in place, with no question to the tree.
    m_host.m_bWriteOk = true;
    m_host.m_treeAsked.clear();
    m_host.m_prompt.QueuePath("/tmp/old.RPG");
    EXPECT_TRUE(m_frame->SaveRealCircuitAs());
    EXPECT_EQ(m_host.m_writes.back(), std::make_pair(std::string("/tmp/old.RPG"), true));
    EXPECT_TRUE(m_host.m_treeAsked.empty());
    EXPECT_FALSE(m_doc.IsModified());
}

// The fault: "모두 저장" while the window was in connect mode wrote the "On DrawingLine" marker into
// the file, and the drawing reopened with a stray red text. Save-all writes what the window's own
// save command writes.
TEST_F(RealFrameSaving, SaveAllInConnectModeWritesWhatTheSaveCommandWrites)
{
    AddPart(kGreenLampKind, CPoint(100, 100));
    m_doc.SetPathName("/tmp/named.RPG");
    const auto hasMarker = [](const std::vector<std::uint8_t>& body) {
        const std::string text(CRealFrame::kDrawingLineText);
        return std::search(body.begin(), body.end(), text.begin(), text.end()) != body.end();
    };
    for (bool saveAll : {true, false}) {
        m_host.m_written.clear();
        Run(CRealFrame::kCmdConnect);
        ASSERT_EQ(CountTexts(CRealFrame::kDrawingLineText), 1) << saveAll;
        m_doc.SetModifiedFlag(true);
        if (saveAll)
            EXPECT_TRUE(m_frame->SaveRealCircuit());
        else
            Run(CRealFrame::kCmdSave);
        ASSERT_EQ(m_host.m_written.size(), 1u) << saveAll;
        EXPECT_FALSE(hasMarker(m_host.m_written[0])) << saveAll;
        EXPECT_EQ(CountTexts(CRealFrame::kDrawingLineText), 0) << saveAll;
        EXPECT_FALSE(m_doc.IsModified()) << saveAll;
    }
}

} // namespace
