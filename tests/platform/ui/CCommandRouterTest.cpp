/*
 * Checks the router that ties Qt actions to a command target. Actions created or bound under a
 * command id run the target's handler when triggered, and take their enabled, checked, visible and
 * text state from its update handlers. The fixture makes a fake frame the router's root, and that
 * frame's m_bSimulating flag decides each update rule. Changing the flag alone does not change an
 * action: the tests then call UpdateAll, announce a menu or trigger an action before they look at
 * it.
 */
#include "platform/ui/CCommandRouter.h"
#include "platform/doc/CommandIds.h"

#include "tests/support/QtTestApp.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <vector>

namespace {
// Plays the main frame: runs simulation commands, with the radio marks of the running state.
class CFakeFrame : public CCmdTarget {
public:
    CFakeFrame()
    {
        OnCommand(ZarvoCmd::SimulationStart, [this] {
            m_bSimulating = true;
            ++m_nStarts;
        });
        OnCommand(ZarvoCmd::SimulationStop, [this] { m_bSimulating = false; });
        OnCommand(ZarvoCmd::SaveAll, [this] { ++m_nSaves; });
        // SetRadio also makes the action checkable, even while the mark is off, as the first
        // UpdateAll in the state test shows.
        OnUpdateCommand(ZarvoCmd::SimulationStart, [this](CCmdUI& ui) { ui.SetRadio(m_bSimulating); });
        OnUpdateCommand(ZarvoCmd::SaveAll, [this](CCmdUI& ui) { ui.Enable(!m_bSimulating); });
        OnUpdateCommand(ZarvoCmd::TimingChart, [this](CCmdUI& ui) {
            ui.Show(m_bSimulating);
            ui.SetText(m_bSimulating ? "변위선도 보기" : "-");
        });
        OnCommand(ZarvoCmd::TimingChart, [] {});
    }
    bool m_bSimulating = false;
    int m_nStarts = 0;
    int m_nSaves = 0;
};

class CommandRouterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        router.SetRoot(&frame);
    }
    // Members are destroyed in reverse order: owner goes first and deletes its actions while the
    // router still exists, and the router goes before the frame it was given as root.
    CFakeFrame frame;
    CCommandRouter router;
    QObject owner;
};
} // namespace

TEST_F(CommandRouterTest, TriggeredActionRoutesItsId)
{
    QAction* start = router.CreateAction(ZarvoCmd::SimulationStart, "시작", &owner);
    // The literal pins the numeric value of the id, so renumbering the constant fails here.
    EXPECT_EQ(CCommandRouter::GetCommandId(start), 33006u);
    start->trigger();
    EXPECT_TRUE(frame.m_bSimulating);
    EXPECT_EQ(frame.m_nStarts, 1);
}

TEST_F(CommandRouterTest, StateFollowsTheUpdateRules)
{
    QAction* start = router.CreateAction(ZarvoCmd::SimulationStart, "시작", &owner);
    QAction* save = router.CreateAction(ZarvoCmd::SaveAll, "모두 저장", &owner);
    QAction* chart = router.CreateAction(ZarvoCmd::TimingChart, "chart", &owner);
    // The fake frame registers no handler for this id, so it stands for an unhandled command.
    QAction* nobody = router.CreateAction(ZarvoCmd::EditUndo, "undo", &owner);

    router.UpdateAll();
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(start->isCheckable());
    EXPECT_FALSE(start->isChecked());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(chart->isVisible());
    EXPECT_FALSE(nobody->isEnabled()) << "a command nobody handles is shown disabled";

    frame.m_bSimulating = true;
    router.UpdateAll();
    EXPECT_TRUE(start->isChecked());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->text(), QString("변위선도 보기"));
}

TEST_F(CommandRouterTest, DisabledCommandIsIgnoredEvenWhenExecutedDirectly)
{
    // No UpdateAll follows the change of the flag, so Execute has to ask the update rule itself
    // and cannot rely on the last state shown. It returns false both for a disabled command and
    // for one without a handler.
    frame.m_bSimulating = true;
    EXPECT_FALSE(router.Execute(ZarvoCmd::SaveAll));
    EXPECT_EQ(frame.m_nSaves, 0);
    frame.m_bSimulating = false;
    EXPECT_TRUE(router.Execute(ZarvoCmd::SaveAll));
    EXPECT_EQ(frame.m_nSaves, 1);
    EXPECT_FALSE(router.Execute(ZarvoCmd::EditUndo));
}

TEST_F(CommandRouterTest, CheckableActionShowsTheRuleNotItsOwnToggle)
{
    // No UpdateAll follows either trigger, so the router must put the rule's state back by itself.
    // Qt's toggle turns the mark on at the first trigger and would turn it off at the second.
    QAction* start = router.CreateAction(ZarvoCmd::SimulationStart, "시작", &owner);
    router.UpdateAll();
    start->trigger(); // starts: checked by the rule
    EXPECT_TRUE(start->isChecked());
    start->trigger(); // start while running keeps running; Qt's own toggle must not uncheck it
    EXPECT_TRUE(start->isChecked());
    EXPECT_EQ(frame.m_nStarts, 2);
}

TEST_F(CommandRouterTest, MenuIsUpdatedWhenAboutToShow)
{
    QMenu menu;
    QAction* save = router.CreateAction(ZarvoCmd::SaveAll, "모두 저장", &menu);
    menu.addAction(save);
    // A separator is an action without a command id, which the menu update has to pass over.
    menu.addSeparator();
    router.WatchMenu(&menu);
    frame.m_bSimulating = true;
    // Still the old state: the flag has changed, but nothing has asked the rule yet. Emitting the
    // signal by hand then stands in for opening the menu.
    EXPECT_TRUE(save->isEnabled());
    emit menu.aboutToShow();
    EXPECT_FALSE(save->isEnabled());
}

TEST_F(CommandRouterTest, DestroyedActionsAreForgottenAndSeveralActionsShareAnId)
{
    QAction* menuItem = router.CreateAction(ZarvoCmd::SaveAll, "모두 저장", &owner);
    auto* button = new QAction("save all", &owner);
    router.Bind(ZarvoCmd::SaveAll, button);
    EXPECT_EQ(router.GetActions(ZarvoCmd::SaveAll).size(), 2u);
    delete menuItem;
    // The router drops an action when it is destroyed. If the pointer stayed in the list, the
    // UpdateAll below would reach a deleted object.
    EXPECT_EQ(router.GetActions(ZarvoCmd::SaveAll), std::vector<QAction*>{button});
    frame.m_bSimulating = true;
    router.UpdateAll();
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(CommandRouterTest, WithoutRootNothingRunsAndAllIsDisabled)
{
    // A router of its own is needed, since SetUp already gave the fixture's router a root. The
    // action belongs to owner and so outlives this router.
    CCommandRouter lone;
    QAction* a = lone.CreateAction(ZarvoCmd::SaveAll, "x", &owner);
    lone.UpdateAll();
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(lone.Execute(ZarvoCmd::SaveAll));
}
