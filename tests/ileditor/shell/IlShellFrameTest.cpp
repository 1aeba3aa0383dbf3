/*
 * Opens IL child frames on a scripted host and checks what creation, layout, activation and
 * placement leave behind. A test sets the host's answers, opens a frame, then reads the host's
 * logs, the widgets' geometry or the edit state through CILStateLock. The answers must be in place
 * before opening, because creation asks for them. The host is declared ahead of the window, so it
 * is destroyed after the frame that works on it. The placement cases open no window: they pass a
 * profile and fixed sizes to a static function.
 */
#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/shell/CILDoc.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILModule.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILShellMessages.h"
#include "tests/ileditor/shell/IlShellTestHost.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSplitter>
#include <gtest/gtest.h>

namespace {

TEST(IlShellFrame, CreationTellsTheEnvironmentInOrder)
{
    CIlShellTestHost host;
    const ILWindowId id = host.AddWindow(); // a new window: the environment gave no program yet
    std::unique_ptr<CILChildFrame> frame(CILChildFrame::Create(host, id));
    ASSERT_NE(frame, nullptr);
    using C = ILHost::Call;
    std::vector<C> calls;
    for (const auto& [call, window] : host.m_calls) {
        EXPECT_EQ(window, id);
        calls.push_back(call);
    }
    // The whole vector is compared, so an extra, missing or reordered environment call fails the
    // test.
    EXPECT_EQ(calls, (std::vector<C>{C::OnProgWndCreate, C::InitialBuild, C::CreateHistory}));
    const auto loaded = host.SentMessages(ilmsg::kFrameLoaded);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].to, ILHost::kILMainFrame);
    EXPECT_EQ(CILChildFrame::FromWindow(id), frame.get());
    // Even a new program has one record in its line array, the trailing one that the caret can
    // stand on.
    EXPECT_EQ(host.MemCount(ILHost::kILLineArray, id), 1u);
}

TEST(IlShellFrame, RefusedVariableViewFailsTheWindowAndLeavesNothing)
{
    CIlShellTestHost host;
    host.m_refuseVariableView = true;
    CIlShellWindow window(host);
    // Counted after the helper has made its program block, so that block is in both counts and a
    // difference can come only from the failed creation.
    const std::size_t before = host.BlockCount();
    EXPECT_EQ(window.Open(), nullptr);
    EXPECT_EQ(CILChildFrame::FromWindow(window.id), nullptr);
    EXPECT_EQ(host.BlockCount(), before);
    EXPECT_TRUE(host.SentMessages(ilmsg::kFrameLoaded).empty());
}

TEST(IlShellFrame, HiddenVariableViewStartsClosed)
{
    CIlShellTestHost host;
    host.m_variableWindowShow = 0;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    // Index 0 of the splitter is the variable view and index 1 the IL view. Size 0 closes the
    // first pane although its widget exists.
    EXPECT_EQ(window.frame->GetSplitter()->sizes().at(0), 0);
    EXPECT_EQ(window.frame->GetSplitter()->widget(1), window.frame->GetILView());
}

TEST(IlShellFrame, ShownVariableViewStartsFiftyPixelsHigh)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    EXPECT_EQ(window.frame->GetSplitter()->sizes().at(0), 50);
}

TEST(IlShellFrame, EditingLayoutPlacesHeaderAndLineWindowBelowTheCombos)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    CILView* view = window.frame->GetILView();
    const int lh = view->GetLineHeight();
    // With a line height of 17 the header starts at 17 * 3 / 2 + 5 = 30 and is 25 high, because
    // the integer division drops the half. It ends at 55, while the line window starts at 5 + 51 =
    // 56. With an even line height the two meet exactly.
    EXPECT_EQ(view->GetLineWindow()->geometry(), QRect(0, 5 + 3 * lh, view->width(), view->height() - 5 - 3 * lh));
    EXPECT_EQ(view->GetHeader()->geometry(), QRect(0, lh * 3 / 2 + 5, view->width(), lh * 3 / 2));
    ASSERT_EQ(view->GetHeader()->count(), 7);
    const int widths[7] = {7, 12, 16, 18, 14, 12, 14};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(view->GetHeader()->sectionSize(i), widths[i] * view->GetCharWidth()) << i;
    }
}

TEST(IlShellFrame, HeaderDragMovesTheBordersAfterTheItem)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    CILView* view = window.frame->GetILView();
    const int cw = view->GetCharWidth();
    view->GetHeader()->resizeSection(2, 20 * cw); // the parameter column grows by 4 characters
    CILStateLock lock(host, window.id);
    // In character widths: the starts 0, 7 and 19 stay, the next becomes 19 + 20 = 39 instead of
    // 35, and the later borders move by the same 4, up to the right edge at 97 instead of 93.
    // Entry 7 stays 0, so the array is not ascending throughout.
    const std::uint16_t expected[9] = {0, 7, 19, 39, 57, 71, 83, 0, 97};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(lock.State()->colX[i], expected[i] * cw) << i;
    }
    EXPECT_EQ(lock.State()->colWidth[2], 20u * cw);
}

TEST(IlShellFrame, ActivationNamesTheWindowAndDeactivationClearsIt)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    window.frame->OnMDIActivate(true);
    CILModule& module = CILModule::Get();
    EXPECT_EQ(module.m_pActiveFrame, window.frame.get());
    EXPECT_EQ(module.m_pActiveLineWindow, window.frame->GetILView()->GetLineWindow());
    {
        // The braces release the state before the frame gets its next activation call.
        CILStateLock lock(host, window.id);
        EXPECT_EQ(lock.State()->firstActivation, 0);
    }
    // The module is reached through a static Get, not through the host, so a pointer left in it
    // would outlast this frame.
    window.frame->OnMDIActivate(false);
    EXPECT_EQ(module.m_pActiveFrame, nullptr);
    EXPECT_EQ(module.m_pActiveStatement, nullptr);
}

// One profile and the placement it must give. The expected placement is compared only when placed
// is true, so the refused cases leave it empty.
struct IlPlacementCase {
    // Becomes part of the test's name through the lambda below, so it must be unique and use only
    // characters GoogleTest accepts there.
    const char* name;
    std::map<std::string, int> profile;
    bool placed;
    ILFramePlacement expected;
};

class IlShellPlacement : public ::testing::TestWithParam<IlPlacementCase> {};

TEST_P(IlShellPlacement, ActionWindowKeepsItsPlaceOnTheScreen)
{
    const IlPlacementCase& c = GetParam();
    CIlShellTestHost host;
    host.m_profile = c.profile;
    const auto placement =
        CILChildFrame::ActionPlacement(host, QRect(0, 30, 1024, 700), QSize(1024, 768), QSize(32, 32));
    // Stops on a mismatch, since the checks below dereference the optional.
    ASSERT_EQ(placement.has_value(), c.placed);
    if (c.placed) {
        EXPECT_EQ(placement->showCommand, c.expected.showCommand);
        EXPECT_EQ(placement->x, c.expected.x);
        EXPECT_EQ(placement->y, c.expected.y);
        EXPECT_EQ(placement->cx, c.expected.cx);
        EXPECT_EQ(placement->cy, c.expected.cy);
    }
}

// AllFive: the width is 420 - 20 = 400, the height 310 - 10 = 300, and y is 10 + 30, the top of
// the rectangle passed in. BeyondTheScreen: Left 2000 and Top 900 are pulled back to 1024 - 32 =
// 992 and 768 - 32 = 736, while the size of 100 by 100 is kept. Without Right or without Status
// there is no placement at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, IlShellPlacement,
    ::testing::Values(
        IlPlacementCase{"AllFive",
                        {{"Status", 1}, {"Top", 10}, {"Left", 20}, {"Bottom", 310}, {"Right", 420}},
                        true,
                        {1, 20, 40, 400, 300}},
        IlPlacementCase{"BeyondTheScreen",
                        {{"Status", 3}, {"Top", 900}, {"Left", 2000}, {"Bottom", 1000}, {"Right", 2100}},
                        true,
                        {3, 992, 736, 100, 100}},
        IlPlacementCase{"NoRight", {{"Status", 1}, {"Top", 10}, {"Left", 20}, {"Bottom", 310}}, false, {}},
        IlPlacementCase{"NoStatus", {{"Top", 10}, {"Left", 20}, {"Bottom", 310}, {"Right", 420}}, false, {}}),
    [](const ::testing::TestParamInfo<IlPlacementCase>& info) { return std::string(info.param.name); });

TEST(IlShellLineWindow, ANewProgramShowsItsTrailingRecordWithTheCaretOnIt)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    CILLineWindow* lines = window.frame->GetILView()->GetLineWindow();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->Window(), window.id);
    CILStateLock lock(host, window.id);
    // The single line is the trailing record, so the caret is at index 0 and there is nothing to
    // scroll. Opening alone must not mark the program as changed.
    EXPECT_EQ(lock.State()->lineCount, 1u);
    EXPECT_EQ(lock.State()->caretLine, 0u);
    EXPECT_EQ(lock.State()->vScrollMax, 0u);
    EXPECT_EQ(host.NeedSave(window.id), 0);
}

} // namespace
