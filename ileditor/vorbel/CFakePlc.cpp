#include "ileditor/vorbel/CFakePlc.h"

void CFakePlc::Scan()
{
    if (m_state != RunState::running)
        return;
    ++m_nScans;
    for (auto& [name, value] : m_values)
        ++value;
}

std::vector<std::int32_t> CFakePlc::AnswerMonitorRequest(const std::vector<std::string>& names)
{
    std::vector<std::int32_t> values;
    values.reserve(names.size());
    for (const auto& name : names) {
        auto [it, added] = m_values.try_emplace(name, 0);
        values.push_back(it->second);
    }
    return values;
}

std::int32_t CFakePlc::ValueOf(const std::string& name) const
{
    auto it = m_values.find(name);
    return it == m_values.end() ? 0 : it->second;
}

bool CFakePlc::ToggleBreakpoint(const std::string& program, int line)
{
    const auto key = std::make_pair(program, line);
    if (m_breakpoints.erase(key))
        return false;
    m_breakpoints.insert(key);
    return true;
}

bool CFakePlc::HasBreakpoint(const std::string& program, int line) const
{
    return m_breakpoints.count({program, line}) != 0;
}

int CFakePlc::RunToBreakpoint(const std::string& program)
{
    auto it = m_breakpoints.lower_bound({program, -1});
    if (it == m_breakpoints.end() || it->first != program)
        return -1;
    m_state = RunState::breaked;
    return it->second;
}
