#pragma once
// Receiver of numbered commands with an update rule per command, routed along a chain the way the
// class library routes them: the active view, its document, its frame, the main frame and the
// application. A class registers its handlers in its constructor; classes that pass commands on
// override RouteCmdMsg and ask the next targets in order.
#include "platform/doc/CCmdUI.h"

#include <cstdint>
#include <functional>
#include <vector>

class CCmdTarget {
public:
    enum class Code { command, update, probe };

    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Runs the command at the first target of the route that handles it; false when none does.
    bool OnCmdMsg(std::uint32_t nID) { return RouteCmdMsg(nID, Code::command, nullptr); }
    // Lets the first target of the route with an update rule for the command fill ui; false when
    // no target has one. A rule that does not call Enable leaves the choice to the caller, which
    // enables the item exactly when HasCmdHandler says so (see CCommandRouter::QueryState).
    bool OnUpdateCmdUI(std::uint32_t nID, CCmdUI& ui) { return RouteCmdMsg(nID, Code::update, &ui); }
    // Whether some target of the route would run the command.
    bool HasCmdHandler(std::uint32_t nID) { return RouteCmdMsg(nID, Code::probe, nullptr); }

    // The route. The default asks only this target's own handlers.
    virtual bool RouteCmdMsg(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI);

protected:
    // This target's own handlers, without routing.
    bool DispatchOwnCmd(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI);

    void OnCommand(std::uint32_t nID, std::function<void()> handler);
    void OnCommandRange(std::uint32_t nFirst, std::uint32_t nLast, std::function<void(std::uint32_t)> handler);
    void OnUpdateCommand(std::uint32_t nID, std::function<void(CCmdUI&)> handler);
    void OnUpdateCommandRange(std::uint32_t nFirst, std::uint32_t nLast, std::function<void(CCmdUI&)> handler);

private:
    struct CmdEntry {
        std::uint32_t nFirst;
        std::uint32_t nLast;
        std::function<void(std::uint32_t)> onCommand;
        std::function<void(CCmdUI&)> onUpdate;
    };
    // Searched front to back; a later registration for the same id is put in front so it wins.
    std::vector<CmdEntry> m_commands;
    std::vector<CmdEntry> m_updates;
};
