/*
 * Keeps two tables of id ranges, one for commands and one for update rules, and answers a request
 * from the first range holding the id. Registration fills the tables, and dispatch walks one of
 * them from the front. Overrides of RouteCmdMsg can use DispatchOwnCmd for their own share of a
 * route.
 */
#include "platform/doc/CCmdTarget.h"

#include <cassert>

bool CCmdTarget::RouteCmdMsg(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI)
{
    return DispatchOwnCmd(nID, nCode, pCmdUI);
}

bool CCmdTarget::DispatchOwnCmd(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI)
{
    // A probe reads the command table, so an id with only an update rule counts as unhandled.
    const auto& entries = nCode == Code::update ? m_updates : m_commands;
    for (const CmdEntry& e : entries) {
        if (nID < e.nFirst || nID > e.nLast)
            continue;
        switch (nCode) {
        case Code::command: {
            // Copied: the handler may close the window that owns this target.
            auto handler = e.onCommand;
            handler(nID);
            return true;
        }
        case Code::update: {
            assert(pCmdUI);
            auto handler = e.onUpdate;
            handler(*pCmdUI);
            return true;
        }
        case Code::probe: return true;
        }
    }
    return false;
}

void CCmdTarget::OnCommand(std::uint32_t nID, std::function<void()> handler)
{
    OnCommandRange(nID, nID, [h = std::move(handler)](std::uint32_t) { h(); });
}

void CCmdTarget::OnCommandRange(std::uint32_t nFirst, std::uint32_t nLast, std::function<void(std::uint32_t)> handler)
{
    // After registering 10 to 20 and then 15, id 15 reaches the later handler and 16 the range.
    m_commands.insert(m_commands.begin(), CmdEntry{nFirst, nLast, std::move(handler), {}});
}

void CCmdTarget::OnUpdateCommand(std::uint32_t nID, std::function<void(CCmdUI&)> handler)
{
    OnUpdateCommandRange(nID, nID, std::move(handler));
}

void CCmdTarget::OnUpdateCommandRange(std::uint32_t nFirst, std::uint32_t nLast, std::function<void(CCmdUI&)> handler)
{
    m_updates.insert(m_updates.begin(), CmdEntry{nFirst, nLast, {}, std::move(handler)});
}
