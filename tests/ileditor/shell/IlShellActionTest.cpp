/*
 * Checks an editor window opened on an SFC action, which has no program of its own and depends on
 * the window that owns it. The fixture builds the owner's program block and the action's info
 * block and links them through window slots; the tests then open the frame and follow what is
 * taken from the owner or handed back to it: compile messages, title, monitoring source and file
 * length. Two tests cover how the owner's or another program's run-time edit changes the action
 * window. The last ones use an ordinary program window for the save before compiling and for typed
 * characters.
 */
#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/shell/CILDoc.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/files/ILStrings.h"
#include "tests/ileditor/shell/IlShellTestHost.h"
#include "ileditor/debug/ILDebug.h"
#include "ileditor/monitor/ILMonitor.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// An IL window of an SFC action whose SFC program window is another environment window.
class IlShellAction : public ::testing::Test {
protected:
    static constexpr const char* kOwnerPath = "/prg/SFC1.SRC";
    CIlShellTestHost host;
    ILWindowId owner = 0;
    ILWindowId id = 0;
    ILBlockId ownerProgram = 0;
    ILBlockId actionInfo = 0;
    std::string actionFile;
    std::unique_ptr<CILChildFrame> frame;

    // Only prepares the host. The slots and blocks must be complete before Open, because creating
    // the frame already reads the owner and the action from them.
    void SetUp() override
    {
        host.m_isAction = 1;
        owner = host.AddWindow();
        ownerProgram = CIlShellWindow::MakeProgramBlock(host, kOwnerPath, 0);
        host.MySetWindowLong(owner, kILSlotProgramInfo, ownerProgram);
        id = host.AddWindow();
        // The test's name is part of the file name, so tests of this fixture running side by side
        // do not share a file.
        actionFile = (std::filesystem::temp_directory_path() /
                      ("ilshell_action_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".il"))
                         .string();
        // Five bytes of filler; the closing test relies on this length to see that the file was
        // written anew.
        std::ofstream(actionFile, std::ios::binary) << "12345";
        actionInfo = host.BlockAlloc(kILActionBlockSize);
        ILBlockView v = host.BlockLock(actionInfo);
        // The owner's window id in this block is the action's link to its program.
        ILPutU32(v.data + kILActionOwnerOffset, owner);
        std::memcpy(v.data + kILActionNameOffset, "STEP1", 5);
        std::memcpy(v.data + kILActionFileOffset, actionFile.data(), actionFile.size());
        host.BlockUnlock(actionInfo);
        host.MySetWindowLong(id, kILSlotActionKind, 1);
        host.MySetWindowLong(id, kILSlotActionInfo, actionInfo);
    }
    void TearDown() override
    {
        // The frame goes first, so that nothing of the window is still using the file when it is
        // removed.
        frame.reset();
        std::filesystem::remove(actionFile);
    }
    // Returns null when the frame cannot be created. The new frame is created before reset deletes
    // the old one, so a test that opens twice must reset the frame in between.
    CILChildFrame* Open()
    {
        frame.reset(CILChildFrame::Create(host, id));
        if (frame) {
            frame->resize(900, 600);
            frame->show();
        }
        return frame.get();
    }
    // Needs a successful Open, as the frame is not checked for null.
    CILView* View() { return frame->GetILView(); }
};

TEST_F(IlShellAction, CompileMessagesComeFromTheOwner)
{
    host.m_mpsCount = 3;
    ASSERT_NE(Open(), nullptr);
    CILStateLock lock(host, id);
    EXPECT_EQ(lock.State()->mpsCount, 3);
    ASSERT_NE(lock.State()->hMPS, 0u);
    // Three messages at 6 bytes each make 18.
    EXPECT_EQ(host.BlockSize(lock.State()->hMPS), 18u);
    const auto fills = host.SentMessages(ilmsg::kSFCMPSFill);
    ASSERT_EQ(fills.size(), 1u);
    // The action allocates the block and the owner fills it: the handle goes to the owner in
    // wParam.
    EXPECT_EQ(fills[0].to, owner);
    EXPECT_EQ(fills[0].wParam, static_cast<std::intptr_t>(lock.State()->hMPS));
}

TEST_F(IlShellAction, CountBeyondItsSixteenBitHolderMeansNone)
{
    // Both values lie outside 16 bits. Cut down, 70000 would become 70000 - 65536 = 4464 and pass
    // for a real count, so the range must be checked before the value is stored.
    for (std::intptr_t count : {std::intptr_t(-1), std::intptr_t(70000)}) {
        host.m_mpsCount = count;
        ASSERT_NE(Open(), nullptr);
        {
            CILStateLock lock(host, id);
            EXPECT_EQ(lock.State()->mpsCount, 0) << count;
            EXPECT_EQ(lock.State()->hMPS, 0u) << count;
        }
        // Ends the first window before the next round; otherwise two frames would exist for the
        // same id for a moment.
        frame.reset();
    }
}

TEST_F(IlShellAction, TitleNamesTheOwnersProgramAndTheAction)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(frame->GetDocument()->GetTitle(), std::string(kOwnerPath) + ILLoadString(16622) + "STEP1]");
    // A new window of an action is announced as such, not marked a program.
    ASSERT_FALSE(host.m_calls.empty());
    EXPECT_EQ(host.m_calls.front().first, ILHost::Call::ZoomInfActivate);
    EXPECT_EQ(host.MyGetWindowLong(id, kILSlotActionKind), 1u);
}

TEST_F(IlShellAction, MonitoringAndDebuggingTakeTheOwnersProgram)
{
    // The owner's program is a library function block outside the project; the action window has no
    // program of its own.
    ILBlockView v = host.BlockLock(ownerProgram);
    // Changed in the owner's block, and before Open, so whatever the action window reports further
    // down can come only from its owner.
    v.data[kILProgramKindOffset] = 2;
    std::memcpy(v.data + kILProgramLibNameOffset, "PUMPFB", 6);
    host.BlockUnlock(ownerProgram);
    host.m_inProject = 0;
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(View()->GetLineWindow(), nullptr);
    // A library source needs no project to be debugged.
    EXPECT_EQ(IsILSourceInProject(*View()->GetLineWindow()), 1);
    CILStateLock lock(host, id);
    const ILMonitorSource source = GetILMonitorSource(host, id, *lock.State());
    EXPECT_TRUE(source.library);
    // The kind byte 2 in the program block comes out as kind 3 in the monitoring source; the two
    // numberings are not the same.
    EXPECT_EQ(source.kind, 3);
    EXPECT_EQ(source.name, "PUMPFB");
}

TEST_F(IlShellAction, SaveBeforeCompilingChangesNothing)
{
    ASSERT_NE(Open(), nullptr);
    // Opening the window records calls of its own, so they are cleared to leave just those of the
    // save.
    host.m_calls.clear();
    EXPECT_EQ(frame->sendMessage(ilmsg::kSaveSRCWhenCompile, 0, 0), 1);
    EXPECT_TRUE(host.m_calls.empty());
}

TEST_F(IlShellAction, ClosingHandsTheLinesBackToTheOwnerWithTheFileLength)
{
    ASSERT_NE(Open(), nullptr);
    host.SaveIt(id);
    EXPECT_EQ(frame->OnClose(), 1);
    EXPECT_TRUE(host.Messages().empty()); // an action is saved, never asked about
    const auto back = host.SentMessages(ilmsg::kCommand);
    // Exactly one command goes out, and it goes to the owner, not to the main frame as a program's
    // save command does.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].to, owner);
    EXPECT_EQ(back[0].wParam, ilmsg::kCmdSFCActionBack);
    EXPECT_EQ(back[0].lParam, static_cast<std::intptr_t>(id));
    // The action was saved on the way out: the owner learns the length the file has now.
    EXPECT_GT(std::filesystem::file_size(actionFile), 5u);
    // The length in the info block must match the file after the save; a length taken before it
    // would still be 5.
    EXPECT_EQ(ILBlockU32(host, actionInfo, kILActionLengthOffset), std::filesystem::file_size(actionFile));
}

TEST_F(IlShellAction, AnotherProgramsRunTimeEditMakesTheWindowReadOnlyAndBack)
{
    ASSERT_NE(Open(), nullptr);
    CILView* view = View();
    const QRect lineWindow = view->GetLineWindow()->geometry();
    const QRect header = view->GetHeader()->geometry();
    const int sections = view->GetHeader()->count();
    // The edited window is neither this one nor its owner. The action therefore answers 0 and
    // takes the read-only layout, whereas an edit of its own owner is answered with 1.
    host.SetOnLineEditWindow(host.AddWindow()); // another SFC program is edited

    EXPECT_EQ(frame->sendMessage(ilmsg::kSFCStartOnLineEdit, 0, 0), 0);
    EXPECT_FALSE(view->GetStatementCombo()->isVisible());
    EXPECT_EQ(view->GetLineWindow()->geometry().top(), view->GetLineHeight() * 3 / 2);

    EXPECT_EQ(frame->sendMessage(ilmsg::kSFCOnLineEditDone, 0, 0), 0);
    EXPECT_TRUE(view->GetStatementCombo()->isVisible());
    // The end of the edit reaches a window that was never monitored, so the layout must come back
    // without a column being lost.
    EXPECT_EQ(view->GetLineWindow()->geometry(), lineWindow);
    EXPECT_EQ(view->GetHeader()->geometry(), header);
    EXPECT_EQ(view->GetHeader()->count(), sections);
}

TEST_F(IlShellAction, EditedActionEndsMonitoringAndKeepsUndoFiles)
{
    ASSERT_NE(Open(), nullptr);
    IlGiveMonitorableLine(host, id, *frame);
    host.SetMode(1);
    ASSERT_EQ(frame->sendMessage(ilmsg::kMonitorStart, 1, reinterpret_cast<std::intptr_t>("I")), 1);
    // Now the action belongs to the edited program and stays editable, which is why its monitoring
    // has to end.
    host.SetOnLineEditWindow(owner);
    host.m_calls.clear();
    EXPECT_EQ(frame->sendMessage(ilmsg::kSFCStartOnLineEdit, 0, 0), 1);
    EXPECT_EQ(View()->GetHeader()->count(), 7); // monitoring ended through the self-request
    EXPECT_EQ(View()->GetMode(), 0);
    // Just one recorded call is allowed: the undo files are saved once.
    ASSERT_EQ(host.m_calls.size(), 1u);
    EXPECT_EQ(host.m_calls[0].first, ILHost::Call::SaveUndoFiles);

    EXPECT_EQ(frame->sendMessage(ilmsg::kSFCOnLineEditDone, 0, 0), 1);
    EXPECT_EQ(host.m_calls.back().first, ILHost::Call::DeleteUndoFiles);
    // The 7 ordinary columns plus the value column. The session comes back without a new start
    // message from the test.
    EXPECT_EQ(View()->GetHeader()->count(), 8); // monitoring restarted
}

TEST(IlMessageCompile, SaveOfANewProgramWritesAnEmptySectionBetweenHeaderAndTimeStamp)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    host.m_calls.clear();
    EXPECT_EQ(window.frame->sendMessage(ilmsg::kSaveSRCWhenCompile, 0, 0), 1);
    using C = ILHost::Call;
    std::vector<C> calls;
    for (const auto& call : host.m_calls) {
        calls.push_back(call.first);
    }
    // The full list is compared, so order counts: the header first, the declaration part next, and
    // the time stamp last, after everything else is written.
    EXPECT_EQ(calls, (std::vector<C>{C::ProgramFileHeaderWrite, C::DecPartSave, C::ChangeSRCTime}));
    CILStateLock lock(host, window.id);
    // The first save clears the mark, so later saves no longer treat the program as new.
    EXPECT_EQ(lock.State()->newProgram, 0);
}

TEST(IlMessageCompile, SaveOfAChangedProgramMarksItSaved)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    {
        // Makes the program pass for one saved before. The inner scope releases the lock before
        // the save below works on the same window.
        CILStateLock lock(host, window.id);
        lock.State()->newProgram = 0;
    }
    host.SaveIt(window.id);
    EXPECT_EQ(window.frame->sendMessage(ilmsg::kSaveSRCWhenCompile, 0, 0), 1);
    // The save must also clear the mark that SaveIt set, or closing would ask about a program
    // already on disk.
    EXPECT_EQ(host.NeedSave(window.id), 0);
}

struct IlCharCase {
    int character;
    bool reachesStatement;
};

class IlShellKeys : public ::testing::TestWithParam<IlCharCase> {};

TEST_P(IlShellKeys, PrintableCharactersGoToTheStatementBox)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    CILView* view = window.frame->GetILView();
    view->OnChar(GetParam().character);
    // The box is empty after opening, so its length alone tells whether the character arrived.
    EXPECT_EQ(view->GetStatementCombo()->currentText().size(), GetParam().reachesStatement ? 1 : 0);
}

// The cases sit on both edges of the accepted range, 32 to 127: 31 and 128 are the first values
// outside it. 127 is accepted, although ASCII counts it as a control character.
INSTANTIATE_TEST_SUITE_P(Cases, IlShellKeys,
                         ::testing::Values(IlCharCase{'A', true}, IlCharCase{32, true}, IlCharCase{127, true},
                                           IlCharCase{31, false}, IlCharCase{128, false}));

} // namespace
