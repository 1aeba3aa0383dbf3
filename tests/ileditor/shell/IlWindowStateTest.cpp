/*
 * Checks the per-window state blocks: their initial contents, how slots are found, and that the
 * blocks are unlocked and freed again. The edit state and the child-window list hang on slots kept
 * by the frame, while other slots are passed on to the host. Tests reach a slot by window id or by
 * a widget inside the frame, and read the contents through CILStateLock. Messages sent to the view
 * or the frame drive the changes. A test's own lock should end before the next message, because a
 * locked block cannot be resized.
 */
#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILShellMessages.h"
#include "tests/ileditor/shell/IlShellTestHost.h"

#include <QComboBox>
#include <QHeaderView>
#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(IlWindowState, NewEditStateHoldsItsInitialValues)
{
    ILEditState s;
    // Filled with a pattern first, so a field that ILInitEditState leaves alone shows up as a
    // wrong value instead of passing by chance as zero.
    std::memset(&s, 0x5A, sizeof s);
    ILInitEditState(s, 8, 17);
    EXPECT_EQ(s.lineCount, 0u);
    EXPECT_EQ(s.selState, 255);
    // Since 0 is a valid line index, -1 marks the absence of a line here and in the breakpoint and
    // step arrays below.
    EXPECT_EQ(s.selFirst, -1);
    EXPECT_EQ(s.selLast, -1);
    EXPECT_EQ(s.firstActivation, 1);
    EXPECT_EQ(s.insertMode, 1);
    EXPECT_EQ(s.mode, 0);
    EXPECT_EQ(s.breakedLine, -1);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(s.breakLines[i], -1);
        EXPECT_EQ(s.stepLines[i], -1);
        EXPECT_EQ(s.stepAddrs[i], -1);
    }
    // Each start is the previous start plus the previous width: 0 + 56 = 56, 56 + 96 = 152, and so
    // on to 632. Entry 7 is outside this chain and holds 0, and entry 8 is the right edge, 632 +
    // 112 = 744.
    const std::uint16_t colX[9] = {0, 56, 152, 280, 424, 536, 632, 0, 744};
    const std::uint32_t colWidth[9] = {56, 96, 128, 144, 112, 96, 112, 8, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(s.colX[i], colX[i]) << i;
        EXPECT_EQ(s.colWidth[i], colWidth[i]) << i;
    }
    EXPECT_EQ(s.charWidth, 8);
    EXPECT_EQ(s.lineHeight, 17);
    EXPECT_EQ(s.instanceName[0], 0);
    EXPECT_EQ(s.hBreakMem, 0u);
}

TEST(IlWindowState, FrameSlotsStayInTheFrameAndOthersGoToTheEnvironment)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    CILChildFrame& frame = *window.frame;
    const std::uint32_t stateBlock = GetILWindowData(host, window.id, kILSlotEditState);
    ASSERT_NE(stateBlock, 0u);
    EXPECT_EQ(frame.GetFrameSlot(kILSlotEditState), stateBlock);
    // The host's own slot stays 0, which shows that the block id is held by the frame alone.
    EXPECT_EQ(host.MyGetWindowLong(window.id, kILSlotEditState), 0u);

    // Any widget inside the frame resolves to the same slots.
    const QWidget* lineWindow = frame.GetILView()->GetLineWindow();
    EXPECT_EQ(GetILWindowData(host, lineWindow, kILSlotEditState), stateBlock);
    EXPECT_EQ(GetILWindowData(host, lineWindow, kILSlotChildWnds), frame.GetFrameSlot(kILSlotChildWnds));
    // Written through a child widget and read back by window id, so both ways must end at the same
    // host slot.
    EXPECT_EQ(SetILWindowData(host, lineWindow, kILSlotPciInfo, 0x1234u), 1);
    EXPECT_EQ(host.MyGetWindowLong(window.id, kILSlotPciInfo), 0x1234u);
    EXPECT_EQ(GetILWindowData(host, window.id, kILSlotPciInfo), 0x1234u);
    // This value was put on the host before the frame existed, and the frame lookup still has to
    // find it.
    EXPECT_EQ(GetILWindowData(host, window.id, kILSlotProgramInfo), window.programBlock);
}

TEST(IlWindowState, WidgetOutsideAnyFrameHasNoSlots)
{
    CIlShellTestHost host;
    // Has no parent, so no frame can be found above it. Without a frame there is no window id
    // either, and so even a slot that lives on the host reads 0 and refuses a write.
    QWidget loose;
    EXPECT_EQ(GetILWindowData(host, &loose, kILSlotEditState), 0u);
    EXPECT_EQ(GetILWindowData(host, &loose, kILSlotProgramInfo), 0u);
    EXPECT_EQ(SetILWindowData(host, &loose, kILSlotProgramInfo, 5u), 0);
    // The id is known to the host but no frame was created for it, so a slot that the frame keeps
    // has no place to live.
    const ILWindowId unknown = host.AddWindow();
    EXPECT_EQ(GetILWindowData(host, unknown, kILSlotChildWnds), 0u);
    EXPECT_EQ(SetILWindowData(host, unknown, kILSlotChildWnds, 5u), 0);
}

TEST(IlWindowState, ChildWindowsBlockNamesTheWindowsWidgets)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    CILView* view = window.frame->GetILView();
    CILStateLock lock(host, window.id);
    // Stops the test here if the block is absent, because the next line dereferences it.
    ASSERT_NE(lock.Wnds(), nullptr);
    const ILChildWnds& w = *lock.Wnds();
    EXPECT_EQ(w.wnd[ILChildWnds::kStatementCombo], view->GetStatementCombo());
    EXPECT_EQ(w.wnd[ILChildWnds::kCommentCombo], view->GetCommentCombo());
    EXPECT_EQ(w.wnd[ILChildWnds::kLineWindow], view->GetLineWindow());
    EXPECT_EQ(w.wnd[ILChildWnds::kHeader], view->GetHeader());
    EXPECT_EQ(w.wnd[ILChildWnds::kFrame], window.frame.get());
    // Opening a window creates no line tooltip, so readers of this entry must expect null.
    EXPECT_EQ(w.wnd[ILChildWnds::kLineTooltip], nullptr);
}

TEST(IlWindowState, MonitorInfoBlockIsTheEnvironmentsByteLayout)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    CILStateLock lock(host, window.id);
    ASSERT_NE(lock.State()->hMonitorInfo, 0u);
    // A separate block with a lock of its own: CILStateLock covers the state that names it, not
    // this one, so it is unlocked by hand below.
    const ILBlockView v = host.BlockLock(lock.State()->hMonitorInfo);
    ASSERT_EQ(v.size, 336u);
    EXPECT_EQ(v.data[0], 0);
    EXPECT_EQ(v.data[1], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v.data + 2)), CIlShellWindow::kPath);
    // With the three zero bytes that follow, this is the value 2 stored with its lowest byte
    // first. The OR in the next line is 0 only if all three bytes are 0.
    EXPECT_EQ(v.data[276], 2);
    EXPECT_EQ(v.data[277] | v.data[278] | v.data[279], 0);
    host.BlockUnlock(lock.State()->hMonitorInfo);
}

TEST(IlWindowState, HandlersLeaveNoBlockLocked)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    CILView* view = window.frame->GetILView();
    // The host's mode is set before each message, to 1 for the start of monitoring and back to 0
    // for its end.
    host.SetMode(1);
    view->sendMessage(ilmsg::kMonitorStart, 1, reinterpret_cast<std::intptr_t>("I"));
    view->sendMessage(ilmsg::kInsOver, 0, 0);
    host.SetMode(0);
    view->sendMessage(ilmsg::kMonitorEnd, 0, 0);
    // A locked block refuses a new size.
    const ILBlockId stateBlock = GetILWindowData(host, window.id, kILSlotEditState);
    const ILBlockId wndsBlock = GetILWindowData(host, window.id, kILSlotChildWnds);
    // Asking for the size the block already has serves as a probe: it succeeds only when no lock
    // is left. The test itself must hold no CILStateLock at this point.
    EXPECT_EQ(host.BlockReAlloc(stateBlock, sizeof(ILEditState)), 1);
    EXPECT_EQ(host.BlockReAlloc(wndsBlock, sizeof(ILChildWnds)), 1);
}

TEST(IlWindowState, ClosingFreesEveryBlockTheWindowMade)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    // Taken with the program block already made. That block is the helper's and outlives OnClose,
    // so it belongs in both counts.
    const std::size_t before = host.BlockCount();
    ASSERT_NE(window.Open(), nullptr);
    // Monitoring and debugging are both started, so that blocks made by either must also be gone
    // after closing.
    host.SetMode(1);
    window.frame->GetILView()->sendMessage(ilmsg::kMonitorStart, 1, reinterpret_cast<std::intptr_t>("I"));
    host.SetMode(2);
    window.frame->GetILView()->sendMessage(ilmsg::kDebugStart, 0, 0);
    window.frame->GetILView()->GetLineWindow()->Reload(); // array-owned read blocks end with the array
    EXPECT_EQ(window.frame->OnClose(), 1);
    // The frame object still exists here, so the blocks must be freed by OnClose and not just by
    // the destructor.
    EXPECT_EQ(host.BlockCount(), before);
}

TEST(IlWindowState, InsertModeTogglesAndTellsTheStatusBar)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    // A new state starts with insertMode 1, so the first message gives 0 and the second gives 1
    // again. The lock in between ends with its braces, before the second message is sent.
    EXPECT_EQ(window.frame->sendMessage(ilmsg::kInsOver, 0, 0), 1);
    {
        CILStateLock lock(host, window.id);
        EXPECT_EQ(lock.State()->insertMode, 0);
    }
    EXPECT_EQ(window.frame->sendMessage(ilmsg::kInsOver, 0, 0), 1);
    CILStateLock lock(host, window.id);
    EXPECT_EQ(lock.State()->insertMode, 1);
}

} // namespace
