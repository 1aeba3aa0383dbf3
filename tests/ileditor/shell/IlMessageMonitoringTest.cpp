/*
 * Starts and ends monitoring by messages to a real view or frame and checks what changes in the
 * window and what comes back. The fixture opens a window on a host double and gives it a line that
 * can be monitored; its helpers set the host's mode first and then send the message. Most tests
 * compare a layout snapshot taken beforehand with one taken afterwards, so a border, width or
 * visibility left behind by a session shows up as a difference. The rest look at the editor state
 * under its lock, at the window's slots, or at the messages the host and the line window recorded.
 */
#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/shell/CILDoc.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/files/ILStrings.h"
#include "tests/ileditor/shell/IlShellTestHost.h"

#include <QComboBox>
#include <QHeaderView>
#include <gtest/gtest.h>

#include <array>

namespace {

// Everything monitoring changes in a window's layout.
struct CIlLayoutSnapshot {
    QRect lineWindow;
    QRect header;
    std::vector<int> sections;
    bool statementShown = false;
    bool commentShown = false;
    bool statementEnabled = false;
    // Take copies the state's arrays whole with no bounds check, so these two must be at least as
    // long as colX and colWidth in the editor state.
    std::array<std::uint16_t, 9> colX{};
    std::array<std::uint32_t, 9> colWidth{};

    // Collects both sides of the layout: what the widgets show and the column borders and widths
    // the state keeps. The two are held separately, so a restore that repairs just one of them
    // still makes the snapshots differ.
    static CIlLayoutSnapshot Take(ILHost& host, CILView& view)
    {
        CIlLayoutSnapshot s;
        s.lineWindow = view.GetLineWindow()->geometry();
        s.header = view.GetHeader()->geometry();
        // The vector's length records the number of sections too, so an added or missing column
        // counts as a difference whatever its size.
        for (int i = 0; i < view.GetHeader()->count(); ++i) {
            s.sections.push_back(view.GetHeader()->sectionSize(i));
        }
        s.statementShown = view.GetStatementCombo()->isVisible();
        s.commentShown = view.GetCommentCombo()->isVisible();
        s.statementEnabled = view.GetStatementCombo()->isEnabled();
        CILStateLock lock(host, view.GetWindowId());
        std::copy(std::begin(lock.State()->colX), std::end(lock.State()->colX), s.colX.begin());
        std::copy(std::begin(lock.State()->colWidth), std::end(lock.State()->colWidth), s.colWidth.begin());
        return s;
    }
    // The defaulted comparison goes member by member and also supplies !=, so a field added to the
    // struct is compared without further work.
    bool operator==(const CIlLayoutSnapshot&) const = default;
};

class IlMessageMonitoring : public ::testing::Test {
protected:
    CIlShellTestHost host;
    // Declared after the host it refers to, so it is destroyed before it.
    CIlShellWindow window{host};
    CILView* view = nullptr;

    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // view.
        ASSERT_NE(window.Open(), nullptr);
        IlGiveMonitorableLine(host, window.id, *window.frame);
        view = window.frame->GetILView();
    }
    // The instance name travels as a pointer inside lParam, and a null pointer arrives as 0. The
    // host stays in mode 1 even when the view refuses and answers 0.
    int StartMonitoring(std::intptr_t resource = 3, const char* instance = "INST7")
    {
        host.SetMode(1);
        return static_cast<int>(
            view->sendMessage(ilmsg::kMonitorStart, resource, reinterpret_cast<std::intptr_t>(instance)));
    }
    // lParam is 0 for an ordinary end; kSelfRequest marks the program's own request, which a
    // run-time edit window accepts as well.
    int EndMonitoring(std::intptr_t lParam = 0)
    {
        host.SetMode(0);
        return static_cast<int>(view->sendMessage(ilmsg::kMonitorEnd, 0, lParam));
    }
};

TEST_F(IlMessageMonitoring, StartTakesTheMonitoringLayoutWithTheValueColumn)
{
    const int cw = view->GetCharWidth();
    const int lh = view->GetLineHeight();
    ASSERT_EQ(StartMonitoring(), 1);

    // Integer arithmetic: a line height of 15 puts the top at 45 / 2 = 22.
    EXPECT_EQ(view->GetLineWindow()->geometry().top(), lh * 3 / 2);
    EXPECT_EQ(view->GetHeader()->geometry().top(), 0);
    ASSERT_EQ(view->GetHeader()->count(), 8);
    EXPECT_EQ(view->GetHeader()->sectionSize(5), 10 * cw);
    EXPECT_EQ(view->GetHeader()->sectionSize(6), 12 * cw); // the line comment moved right
    EXPECT_FALSE(view->GetStatementCombo()->isVisible());
    EXPECT_FALSE(view->GetCommentCombo()->isEnabled());
    CILStateLock lock(host, window.id);
    // The borders do not run in index order. The value column starts at 67 (index 7) and is 10
    // characters wide, so the line comment starts at 77 (index 5); its 12 characters end at 89
    // (index 6), and the last border is at 103 (index 8).
    EXPECT_EQ(lock.State()->colX[7], 67 * cw);
    EXPECT_EQ(lock.State()->colX[5], 77 * cw);
    EXPECT_EQ(lock.State()->colX[6], 89 * cw);
    EXPECT_EQ(lock.State()->colX[8], 103 * cw);
    EXPECT_EQ(lock.State()->mode, 1);
    EXPECT_EQ(lock.State()->resourceNo, 3u);
    EXPECT_EQ(window.frame->GetDocument()->GetTitle(), std::string(CIlShellWindow::kPath) + "<RES3-INST7>");
    EXPECT_NE(host.MyGetWindowLong(window.id, kILSlotMonitorBlock), 0u);
}

TEST_F(IlMessageMonitoring, StartAndEndRestoreTheLayoutExactly)
{
    const CIlLayoutSnapshot before = CIlLayoutSnapshot::Take(host, *view);
    ASSERT_EQ(StartMonitoring(), 1);
    // Without this check the test would also pass if starting had no effect on the layout.
    ASSERT_NE(CIlLayoutSnapshot::Take(host, *view), before);
    ASSERT_EQ(EndMonitoring(), 1);

    EXPECT_EQ(CIlLayoutSnapshot::Take(host, *view), before);
    EXPECT_EQ(window.frame->GetDocument()->GetTitle(), CIlShellWindow::kPath);
    EXPECT_EQ(host.MyGetWindowLong(window.id, kILSlotMonitorBlock), 0u);
    EXPECT_EQ(view->GetMode(), 0);
}

// A second round catches leftovers of the first, such as a shift that is added again with each
// session.
TEST_F(IlMessageMonitoring, TwoSessionsInARowRestoreTheLayoutExactly)
{
    const CIlLayoutSnapshot before = CIlLayoutSnapshot::Take(host, *view);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(StartMonitoring(), 1);
        ASSERT_EQ(EndMonitoring(), 1);
    }
    EXPECT_EQ(CIlLayoutSnapshot::Take(host, *view), before);
}

TEST_F(IlMessageMonitoring, EndWithoutStartKeepsTheLineCommentColumn)
{
    // A window made read-only for another program's run-time edit gets its editing layout back
    // through an end of monitoring that no start preceded.
    const CIlLayoutSnapshot before = CIlLayoutSnapshot::Take(host, *view);
    // No value column was put in, so taking one out here would remove the line comment, which is
    // item 5 outside monitoring.
    ASSERT_EQ(EndMonitoring(ilmsg::kSelfRequest), 1);
    EXPECT_EQ(CIlLayoutSnapshot::Take(host, *view), before);
}

TEST_F(IlMessageMonitoring, ColumnDraggedWhileMonitoringKeepsBordersAndWidthsInStepAfterTheEnd)
{
    const int cw = view->GetCharWidth();
    ASSERT_EQ(StartMonitoring(), 1);
    // The line comment, item 6 while monitoring, grows by two characters.
    view->GetHeader()->resizeSection(6, 14 * cw);
    ASSERT_EQ(EndMonitoring(), 1);

    CILStateLock lock(host, window.id);
    // The reference points into the locked state and is good only while the lock above is held.
    const ILEditState& s = *lock.State();
    // Item 6 becomes item 5 again at the end and must bring its new width along: 67 + 14 = 81 for
    // the next border, then 95 for the last. Index 7, the start of the value column, goes back to
    // 0.
    EXPECT_EQ(s.colWidth[5], 14u * cw);
    EXPECT_EQ(view->GetHeader()->sectionSize(5), 14 * cw);
    EXPECT_EQ(s.colX[5], 67 * cw);
    EXPECT_EQ(s.colX[6], 81 * cw);
    EXPECT_EQ(s.colX[8], 95 * cw);
    EXPECT_EQ(s.colX[7], 0);
}

TEST_F(IlMessageMonitoring, RunTimeEditFrameRefusesAllButItsOwnRequests)
{
    host.SetOnLineEditWindow(window.id);
    const CIlLayoutSnapshot before = CIlLayoutSnapshot::Take(host, *view);
    EXPECT_EQ(StartMonitoring(), 0);
    EXPECT_EQ(CIlLayoutSnapshot::Take(host, *view), before);
    // kSelfRequest takes the place of the instance pointer in lParam. The ordinary end that
    // follows is refused, so the session lasts until the end that carries the same mark.
    EXPECT_EQ(view->sendMessage(ilmsg::kMonitorStart, 0, ilmsg::kSelfRequest), 1);
    EXPECT_EQ(view->sendMessage(ilmsg::kMonitorEnd, 0, 0), 0);
    EXPECT_EQ(view->sendMessage(ilmsg::kMonitorEnd, 0, ilmsg::kSelfRequest), 1);
    EXPECT_EQ(CIlLayoutSnapshot::Take(host, *view), before);
}

TEST_F(IlMessageMonitoring, CancelledInstanceChoiceAnswersZeroAndKeepsTheBlockUntilTheEnd)
{
    // Resource 0 with no instance makes the view ask for one; 0 here scripts a cancelled choice.
    host.m_instanceChosen = 0;
    const CIlLayoutSnapshot before = CIlLayoutSnapshot::Take(host, *view);
    EXPECT_EQ(StartMonitoring(0, nullptr), 0);
    EXPECT_EQ(CIlLayoutSnapshot::Take(host, *view), before);
    EXPECT_NE(host.MyGetWindowLong(window.id, kILSlotMonitorBlock), 0u);
}

TEST_F(IlMessageMonitoring, ChosenInstanceNamesTheResourceByItsNumber)
{
    host.m_chosenResource = "RES2";
    host.m_chosenInstance = "PLANT";
    ASSERT_EQ(StartMonitoring(0, nullptr), 1);
    CILStateLock lock(host, window.id);
    // The number is taken from the chosen resource's name: "RES2" gives 2.
    EXPECT_EQ(lock.State()->resourceNo, 2u);
    EXPECT_EQ(ILGetText(lock.State()->instanceName), "PLANT");
}

TEST_F(IlMessageMonitoring, FrameTellsTheLineWindowTheVariableViewAndTheEnvironment)
{
    // The message goes to the frame, not through the fixture's helper, so the mode must be set by
    // hand.
    host.SetMode(1);
    EXPECT_EQ(window.frame->sendMessage(ilmsg::kMonitorStart, 4, reinterpret_cast<std::intptr_t>("UNIT")), 1);
    ASSERT_EQ(host.m_toVariableView.size(), 1u);
    EXPECT_EQ(host.m_toVariableView[0].msg, ilmsg::kMonitorStart);
    EXPECT_EQ(host.m_toVariableView[0].wParam, 4);
    EXPECT_EQ(host.m_lastVariableViewInstance, "UNIT");
    // The monitoring layout resizes the rows, which asks again: at least the first request.
    ASSERT_GE(host.SentMessages(ilmsg::kMonitorRequest).size(), 1u);
    EXPECT_EQ(host.SentMessages(ilmsg::kMonitorRequest)[0].to, ILHost::kILCommWindow);

    EXPECT_EQ(window.frame->sendMessage(ilmsg::kMonitorData, 0, 0), 7); // the variable view's answer
    host.SetMode(0);
    EXPECT_EQ(window.frame->sendMessage(ilmsg::kMonitorEnd, 0, 0), 1);
    // The whole list is compared, so a message dropped, repeated or passed on out of order fails.
    const std::vector<std::uint32_t> expected = {ilmsg::kMonitorStart, ilmsg::kMonitorData, ilmsg::kMonitorEnd};
    EXPECT_EQ(view->GetLineWindow()->ReceivedMessages(), expected);
    EXPECT_EQ(host.m_toVariableView.back().msg, ilmsg::kMonitorEnd);
}

TEST_F(IlMessageMonitoring, ClosingTheDocumentWhileMonitoringEndsIt)
{
    ASSERT_EQ(StartMonitoring(), 1);
    host.SetMode(0);
    // Closing has to end the session by itself, as no end message is sent here. The checks
    // afterwards use the frame and the host, not the view.
    window.frame->GetDocument()->OnCloseDocument();
    EXPECT_TRUE(window.frame->IsDestroyed());
    EXPECT_EQ(host.m_toVariableView.back().msg, ilmsg::kMonitorEnd);
    EXPECT_EQ(host.MyGetWindowLong(window.id, kILSlotMonitorBlock), 0u);
}

} // namespace
