/*
 * Checks how an IL window takes over, deletes and clears breakpoints, and how it decides whether a
 * stop belongs to it. The environment is a test host that holds the breakpoint records in memory
 * blocks; the tests fill a block, send the window a message and read the result from the shared
 * state under CILStateLock. An entry belongs to a window when path, resource and instance agree.
 * Monitoring has to be started before debugging, since that is where the window gets its resource
 * and instance.
 */
#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILShellMessages.h"
#include "tests/ileditor/shell/IlShellTestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds an active record; the fields not set here stay zero through the empty braces. Tests that
// need an inactive one clear the flag afterwards.
ILBreakRecord IlBreakEntry(const char* path, std::uint8_t resource, const char* instance, std::int32_t line)
{
    ILBreakRecord r{};
    r.active = 1;
    r.resource = resource;
    ILSetText(r.path, path);
    ILSetText(r.instance, instance);
    r.kind = 2u;
    r.position = line;
    return r;
}

class IlMessageBreakpoints : public ::testing::Test {
protected:
    // Declared before the window, which refers to it, so it is built first and destroyed last.
    CIlShellTestHost host;
    CIlShellWindow window{host};
    // Belongs to the frame and is not freed here.
    CILView* view = nullptr;

    void SetUp() override
    {
        host.m_inProject = 1;
        ASSERT_NE(window.Open(), nullptr);
        IlGiveMonitorableLine(host, window.id, *window.frame);
        view = window.frame->GetILView();
        host.SetMode(1);
        // The first argument is the resource and the second the instance name. The entries below
        // use 3 and "INST" to match them.
        ASSERT_EQ(view->sendMessage(ilmsg::kMonitorStart, 3, reinterpret_cast<std::intptr_t>("INST")), 1);
        // The host is already in debug mode when a test sends kDebugStart.
        host.SetMode(2);
    }
    void SetEnvironmentBreakpoints(const std::vector<ILBreakRecord>& entries)
    {
        // Room for 32 records, the length of the state's line table. A longer list would write
        // past the block.
        host.m_breakMem = host.BlockAlloc(32 * sizeof(ILBreakRecord));
        ILBlockView v = host.BlockLock(host.m_breakMem);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ILStoreRecord(v.data + i * sizeof(ILBreakRecord), entries[i]);
        }
        host.BlockUnlock(host.m_breakMem);
    }
    std::vector<int> BreakLines()
    {
        CILStateLock lock(host, window.id);
        // The copy is complete before the lock is released, so the result can be used without it.
        return std::vector<int>(std::begin(lock.State()->breakLines), std::end(lock.State()->breakLines));
    }
    std::uint32_t BreakCount()
    {
        CILStateLock lock(host, window.id);
        return lock.State()->breakCount;
    }
    // Fills up to 32 entries with -1, the mark of a free slot, so Lines({4, 7}) is 4, 7 and thirty
    // times -1.
    static std::vector<int> Lines(std::initializer_list<int> first)
    {
        std::vector<int> lines(first);
        lines.resize(32, -1);
        return lines;
    }
};

TEST_F(IlMessageBreakpoints, DebugStartTakesOnlyThisWindowsEntries)
{
    SetEnvironmentBreakpoints(
        {IlBreakEntry(CIlShellWindow::kPath, 3, "INST", 4), IlBreakEntry("/prg/OTHER.SRC", 3, "INST", 5),
         IlBreakEntry("/PRG/main.src", 3, "INST", 7), // the path without regard to case
         IlBreakEntry(CIlShellWindow::kPath, 2, "INST", 8), IlBreakEntry(CIlShellWindow::kPath, 3, "OTHER", 9)});
    EXPECT_EQ(view->sendMessage(ilmsg::kDebugStart, 0, 0), 1);
    EXPECT_EQ(BreakCount(), 2u);
    EXPECT_EQ(BreakLines(), Lines({4, 7}));
    EXPECT_EQ(view->GetMode(), 2);
}

TEST_F(IlMessageBreakpoints, DeletingALineHeldByTwoEntriesLowersTheCountByTwo)
{
    SetEnvironmentBreakpoints({IlBreakEntry(CIlShellWindow::kPath, 3, "INST", 4),
                               IlBreakEntry(CIlShellWindow::kPath, 3, "INST", 6),
                               IlBreakEntry(CIlShellWindow::kPath, 3, "INST", 4)});
    ASSERT_EQ(view->sendMessage(ilmsg::kDebugStart, 0, 0), 1);
    ASSERT_EQ(BreakCount(), 3u);

    const ILBreakRecord removed = IlBreakEntry(CIlShellWindow::kPath, 3, "INST", 4);
    EXPECT_EQ(view->sendMessage(ilmsg::kDeleteBreak, 0, reinterpret_cast<std::intptr_t>(&removed)), 1);
    EXPECT_EQ(BreakCount(), 1u);
    // Both slots holding 4 become -1 and 6 keeps its place, so deleting does not close the gaps.
    // The count goes from 3 to 1.
    EXPECT_EQ(BreakLines(), Lines({-1, 6, -1}));
}

TEST_F(IlMessageBreakpoints, DeletingAnotherWindowsEntryChangesNothingButRepaints)
{
    SetEnvironmentBreakpoints({IlBreakEntry(CIlShellWindow::kPath, 3, "INST", 4)});
    ASSERT_EQ(view->sendMessage(ilmsg::kDebugStart, 0, 0), 1);
    // Same line, resource and instance, so the path alone keeps the entry from matching.
    const ILBreakRecord other = IlBreakEntry("/prg/OTHER.SRC", 3, "INST", 4);
    EXPECT_EQ(view->sendMessage(ilmsg::kDeleteBreak, 0, reinterpret_cast<std::intptr_t>(&other)), 1);
    EXPECT_EQ(BreakCount(), 1u);
    EXPECT_EQ(view->GetLineWindow()->ReceivedMessages().back(), ilmsg::kLineRepaint);
}

TEST_F(IlMessageBreakpoints, DeleteAllClearsEveryEntry)
{
    SetEnvironmentBreakpoints(
        {IlBreakEntry(CIlShellWindow::kPath, 3, "INST", 4), IlBreakEntry(CIlShellWindow::kPath, 3, "INST", 6)});
    ASSERT_EQ(view->sendMessage(ilmsg::kDebugStart, 0, 0), 1);
    EXPECT_EQ(view->sendMessage(ilmsg::kDeleteAllBreak, 0, 0), 1);
    EXPECT_EQ(BreakCount(), 0u);
    // The slots themselves must be reset to -1, not just the count.
    EXPECT_EQ(BreakLines(), Lines({}));
}

TEST_F(IlMessageBreakpoints, DebugEndClearsBreakAndStepState)
{
    SetEnvironmentBreakpoints({IlBreakEntry(CIlShellWindow::kPath, 3, "INST", 4)});
    ASSERT_EQ(view->sendMessage(ilmsg::kDebugStart, 0, 0), 1);
    // The host leaves debug mode before the message is sent, and the state is expected to hold
    // mode 1 afterwards.
    host.SetMode(1);
    EXPECT_EQ(view->sendMessage(ilmsg::kDebugEnd, 0, 0), 1);
    CILStateLock lock(host, window.id);
    EXPECT_EQ(lock.State()->mode, 1);
    EXPECT_EQ(lock.State()->hBreakMem, 0u);
    EXPECT_EQ(lock.State()->breakedLine, -1);
    EXPECT_EQ(lock.State()->breakLines[0], -1);
    // The refilled identity names the monitored instance.
    const ILBlockView info = host.BlockLock(lock.State()->hMonitorInfo);
    // Loads a copy, so the block can be unlocked before the checks.
    const ILMonitorInfo mi = ILLoadRecord<ILMonitorInfo>(info.data);
    host.BlockUnlock(lock.State()->hMonitorInfo);
    EXPECT_EQ(mi.resource, 3);
    EXPECT_EQ(ILGetText(mi.instance), "INST");
}

// A stop record's identity and whether this window should claim it.
struct IlStopCase {
    const char* name;
    const char* path;
    std::uint8_t resource;
    const char* instance;
    std::uint8_t active;
    int expected; // 0: this window shows the stop
};

class IlMessageStop : public ::testing::TestWithParam<IlStopCase> {};

TEST_P(IlMessageStop, OnlyTheMatchingWindowAnswersZero)
{
    const IlStopCase& c = GetParam();
    CIlShellTestHost host;
    host.m_inProject = 1;
    // Set up as in the breakpoint fixture, but the host must be in a project before the window
    // opens.
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    IlGiveMonitorableLine(host, window.id, *window.frame);
    CILView* view = window.frame->GetILView();
    host.SetMode(1);
    ASSERT_EQ(view->sendMessage(ilmsg::kMonitorStart, 3, reinterpret_cast<std::intptr_t>("INST")), 1);
    host.SetMode(2);
    ILBreakRecord stop = IlBreakEntry(c.path, c.resource, c.instance, 12);
    // Replaces the 1 set by IlBreakEntry, so a row can describe a record that is no longer a stop.
    stop.active = c.active;
    host.m_breaked = host.BlockAlloc(sizeof(ILBreakRecord));
    ILBlockView v = host.BlockLock(host.m_breaked);
    ILStoreRecord(v.data, stop);
    host.BlockUnlock(host.m_breaked);

    // Sent to the frame and not to the view. The window that claims the stop answers 0, the others
    // 1.
    EXPECT_EQ(window.frame->sendMessage(ilmsg::kBreaked, 0, 0), c.expected);
    // A claimed stop records this window's id and makes it the active one; otherwise both stay 0.
    EXPECT_EQ(host.m_breakedWindow, c.expected == 0 ? window.id : 0u);
    EXPECT_EQ(host.m_active, c.expected == 0 ? window.id : 0u);
}

// The first row matches in everything, and each later row changes a single field, so every
// condition is shown to be enough to refuse the stop.
INSTANTIATE_TEST_SUITE_P(Cases, IlMessageStop,
                         ::testing::Values(IlStopCase{"SameProgram", CIlShellWindow::kPath, 3, "INST", 1, 0},
                                           IlStopCase{"OtherProgram", "/prg/X.SRC", 3, "INST", 1, 1},
                                           IlStopCase{"OtherResource", CIlShellWindow::kPath, 4, "INST", 1, 1},
                                           IlStopCase{"OtherInstance", CIlShellWindow::kPath, 3, "B", 1, 1},
                                           IlStopCase{"NotStopped", CIlShellWindow::kPath, 3, "INST", 0, 1}),
                         [](const ::testing::TestParamInfo<IlStopCase>& info) { return std::string(info.param.name); });

} // namespace
