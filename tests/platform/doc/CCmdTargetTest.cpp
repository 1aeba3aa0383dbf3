/*
 * Drives command routing through four linked targets, from view to doc to frame to app, and reads
 * the result from one shared log. A command enters at the view; a link tries its own handlers
 * first and passes the command on when it has none. The same route serves running a command,
 * asking whether a handler exists and updating a command's UI state, so the tests check that the
 * nearest link wins in these uses.
 */
#include "platform/doc/CCmdTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A chain link: its own handlers, then the next target, the way a view passes on to its document.
class CChainTarget : public CCmdTarget {
public:
    CChainTarget(std::string name, std::vector<std::string>& log, CCmdTarget* next = nullptr)
        : m_name(std::move(name)), m_log(log), m_pNext(next)
    {
    }
    void Handle(std::uint32_t nID)
    {
        OnCommand(nID, [this, nID] { m_log.push_back(m_name + ":" + std::to_string(nID)); });
    }
    void HandleRange(std::uint32_t a, std::uint32_t b)
    {
        OnCommandRange(a, b, [this](std::uint32_t nID) { m_log.push_back(m_name + " range:" + std::to_string(nID)); });
    }
    void Update(std::uint32_t nID, bool enable, int check)
    {
        OnUpdateCommand(nID, [enable, check](CCmdUI& ui) {
            ui.Enable(enable);
            ui.SetCheck(check);
        });
    }
    bool RouteCmdMsg(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI) override
    {
        // Own handlers come before the next link; with the order reversed, the farthest target
        // would win. A null m_pNext ends the route with false.
        if (DispatchOwnCmd(nID, nCode, pCmdUI))
            return true;
        return m_pNext && m_pNext->RouteCmdMsg(nID, nCode, pCmdUI);
    }
    std::string m_name;
    std::vector<std::string>& m_log;
    CCmdTarget* m_pNext;
};

struct Chain {
    // The log stands first so that it is built before the links that refer to it and destroyed
    // after them. The links also hold each other's addresses, so a copied Chain would still route
    // through the original.
    std::vector<std::string> log;
    CChainTarget app{"app", log};
    CChainTarget frame{"frame", log, &app};
    CChainTarget doc{"doc", log, &frame};
    CChainTarget view{"view", log, &doc};
};
} // namespace

TEST(CmdTarget, FirstTargetOnTheRouteThatHandlesRunsIt)
{
    struct Case {
        const char* handlers; // which links handle 33006: v d f a
        const char* expected;
    } cases[] = {
        {"vdfa", "view:33006"}, {"dfa", "doc:33006"}, {"fa", "frame:33006"}, {"a", "app:33006"}, {"vf", "view:33006"},
    };
    for (const Case& c : cases) {
        Chain ch;
        std::string h = c.handlers;
        if (h.find('v') != std::string::npos)
            ch.view.Handle(33006);
        if (h.find('d') != std::string::npos)
            ch.doc.Handle(33006);
        if (h.find('f') != std::string::npos)
            ch.frame.Handle(33006);
        if (h.find('a') != std::string::npos)
            ch.app.Handle(33006);
        EXPECT_TRUE(ch.view.OnCmdMsg(33006)) << c.handlers;
        // Comparing the whole log also proves that the route stopped: with "vdfa" four links could
        // run 33006, yet one entry is expected.
        EXPECT_EQ(ch.log, std::vector<std::string>{c.expected}) << c.handlers;
    }
}

TEST(CmdTarget, UnhandledCommandReportsFalse)
{
    Chain ch;
    ch.app.Handle(33007);
    EXPECT_FALSE(ch.view.OnCmdMsg(33008));
    EXPECT_FALSE(ch.view.HasCmdHandler(33008));
    // The handler sits on app, so the view's answer covers the route and not just its own
    // handlers.
    EXPECT_TRUE(ch.view.HasCmdHandler(33007));
    EXPECT_TRUE(ch.log.empty()) << "a probe must not run the command";
}

TEST(CmdTarget, RangeHandlerGetsTheIdAndLaterRegistrationWins)
{
    Chain ch;
    ch.frame.HandleRange(33100, 33103);
    // 33101 lies inside the range 33100 to 33103 and is registered later, so it takes that id from
    // the range. Both ends belong to the range, and 33104 falls outside it.
    ch.frame.Handle(33101);
    EXPECT_TRUE(ch.view.OnCmdMsg(33100));
    EXPECT_TRUE(ch.view.OnCmdMsg(33101));
    EXPECT_TRUE(ch.view.OnCmdMsg(33103));
    EXPECT_FALSE(ch.view.OnCmdMsg(33104));
    EXPECT_EQ(ch.log, (std::vector<std::string>{"frame range:33100", "frame:33101", "frame range:33103"}));
}

TEST(CmdTarget, UpdateRuleComesFromTheFirstTargetWithOne)
{
    Chain ch;
    ch.frame.Update(33006, true, 1);
    ch.app.Update(33006, false, 0);
    CCmdUI ui(33006);
    EXPECT_TRUE(ch.view.OnUpdateCmdUI(33006, ui));
    EXPECT_TRUE(ui.IsEnabled());
    EXPECT_TRUE(ui.IsChecked());

    CCmdUI none(33007);
    EXPECT_FALSE(ch.view.OnUpdateCmdUI(33007, none));
    // The optional stays empty when no rule was found, so "no rule" can be told from "disabled".
    EXPECT_FALSE(none.m_bEnable.has_value());
}

TEST(CmdTarget, HandlerMayReplaceItsOwnRegistration)
{
    std::vector<std::string> log;
    int calls = 0;
    struct Access : CChainTarget {
        using CChainTarget::CChainTarget;
        using CCmdTarget::OnCommand;
    };
    Access a("a", log);
    a.OnCommand(1, [&] {
        ++calls;
        // The handler replaces itself while it is still running. The first command adds 1 and
        // installs the replacement, the second adds 10, hence 11.
        a.OnCommand(1, [&] { calls += 10; });
    });
    EXPECT_TRUE(a.OnCmdMsg(1));
    EXPECT_TRUE(a.OnCmdMsg(1));
    EXPECT_EQ(calls, 11);
}
