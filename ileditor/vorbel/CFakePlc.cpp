/*
 * Simulates a PLC with one counter per name, which moves on at each scan while the state is
 * running. Monitoring reads the counters, plain or shaped into a typed value field, and forcing a
 * name takes it out of the scan. The run functions walk code positions, call Scan whenever the
 * main program wraps round, and stop at given positions. They set the running state before
 * walking, because Scan does nothing in any other state.
 */
#include "ileditor/vorbel/CFakePlc.h"
#include "ileditor/vorbel/VorbelLiterals.h"

#include <algorithm>
#include <set>

void CFakePlc::Scan()
{
    if (m_state != RunState::running)
        return;
    ++m_nScans;
    // Forced names are skipped and keep their value; the scan count moves on regardless.
    for (auto& [name, value] : m_values)
        if (m_forced.count(name) == 0)
            ++value;
}

void CFakePlc::Force(const std::string& name, std::int32_t value)
{
    m_values[name] = value;
    m_forced.insert(name);
    // A typed force left from ForceValue would win over this value in TypedValue, so it is
    // dropped.
    m_forcedValues.erase(name);
}

void CFakePlc::ForceValue(const std::string& name, std::uint32_t type, std::uint64_t value)
{
    // An existing counter is kept: reads as another type still use it, and it stands still while
    // the name is forced.
    m_values.try_emplace(name, 0);
    m_forced.insert(name);
    m_forcedValues[name] = {type, value};
}

std::vector<std::int32_t> CFakePlc::AnswerMonitorRequest(const std::vector<std::string>& names)
{
    std::vector<std::int32_t> values;
    values.reserve(names.size());
    for (const auto& name : names) {
        // An unknown name is entered at 0, so later scans move it on. ValueOf answers 0 too but
        // enters nothing.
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
    // The erase doubles as the test: it removes a breakpoint that was there, and the answer is
    // true when the line now has one.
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
    // The set is ordered by program, then line, so this finds the program's lowest line. If the
    // program has none, the iterator lands on another program or the end, and the state is left
    // alone.
    auto it = m_breakpoints.lower_bound({program, -1});
    if (it == m_breakpoints.end() || it->first != program)
        return -1;
    m_state = RunState::breaked;
    return it->second;
}

std::uint64_t CFakePlc::TypedValue(const std::string& name, std::uint32_t type, int part)
{
    // A typed force answers just for its own type. Otherwise the counter is converted: 5 gives
    // 0xFF for type 0, 2.5 for 13, 500 for 15 and 2024-01-06 for 16.
    if (const auto forced = m_forcedValues.find(name); forced != m_forcedValues.end() && forced->second.first == type)
        return forced->second.second;
    auto [it, added] = m_values.try_emplace(name, 0);
    const std::int64_t c = it->second;
    constexpr std::int64_t kNewYear2024 = 1704067200; // 2024-01-01 00:00:00 in seconds since 1970
    switch (type) {
    case 0: return (c & 1) ? 0xFFu : 0u;
    case 13:
    case 14: return VorbelRealBits(static_cast<double>(c) * RealScale(type), type);
    case 15: return static_cast<std::uint32_t>(c * 100);
    case 16: return static_cast<std::uint32_t>(kNewYear2024 + c * 86400);
    // Milliseconds since midnight, wrapping at a day: count 57600 is 16 hours after 08:00 and
    // gives 0.
    case 17: return static_cast<std::uint32_t>((8 * 3600 + c) * 1000 % 86400000);
    case 18: {
        // Below the second in the low 16 bits, the seconds above them.
        const auto seconds = static_cast<std::uint64_t>(kNewYear2024 + c);
        return seconds << 16;
    }
    case 19: {
        return VorbelStringPart("S" + std::to_string(c), part);
    }
    default: return static_cast<std::uint64_t>(c);
    }
}

// With length 3, from 1 and a stop at 0, the walk visits 2, scans, and stops at 0. The bound of 2
// * length + 1 steps ends a walk whose stops are never met.
int CFakePlc::RunUntil(int from, int length, const std::vector<int>& stops)
{
    m_state = RunState::running;
    if (length <= 0)
        return -1;
    int p = from;
    for (int steps = 0; steps < 2 * length + 1; ++steps) {
        ++p;
        if (p >= length) {
            Scan();
            p = 0;
        }
        if (std::find(stops.begin(), stops.end(), p) != stops.end()) {
            m_state = RunState::breaked;
            m_stopPosition = p;
            return p;
        }
    }
    m_stopPosition = -1;
    return -1;
}

bool CFakePlc::RunUnits(const std::map<std::string, Unit>& units, const std::string& main, const std::set<Place>& stops)
{
    // A user function calling itself would never return: calls nest this deep at most.
    constexpr std::size_t kMaxCallDepth = 16;
    m_state = RunState::running;
    // The member is cleared while the copy is walked, so GetCallStack stays empty unless this run
    // ends at a stop.
    std::vector<Place> stack = m_callStack;
    m_callStack.clear();
    const auto mainUnit = units.find(main);
    if (mainUnit == units.end() || mainUnit->second.length <= 0)
        return false;
    // A stop left by another main program cannot be resumed, so a new scan begins before position
    // 0.
    if (stack.empty() || stack.front().unit != main)
        stack = {Place{main, -1}};
    // Bounds the loop for code whose stops are never met: a single unit of length 4 allows 1 + 2 *
    // 5 * 16 = 161 steps.
    long long budget = 1;
    for (const auto& [name, unit] : units)
        budget += 2LL * (std::max(unit.length, 0) + 1) * static_cast<long long>(kMaxCallDepth);
    for (long long steps = 0; steps < budget; ++steps) {
        Place& top = stack.back();
        const auto here = units.find(top.unit);
        if (here == units.end()) {
            // A unit that went away (its source closed or removed) ends its call.
            stack.pop_back();
            if (stack.empty())
                stack = {Place{main, -1}};
            continue;
        }
        const auto call = top.position >= 0 ? here->second.calls.find(top.position) : here->second.calls.end();
        const auto callee = call != here->second.calls.end() ? units.find(call->second) : units.end();
        // A stop on a calling line comes before the call, so resuming there enters the callee. A
        // callee that is unknown, empty or too deep is stepped over like a plain line.
        if (callee != units.end() && callee->second.length > 0 && stack.size() < kMaxCallDepth) {
            stack.push_back(Place{callee->first, 0});
        } else {
            ++stack.back().position;
            // Returning may end the caller as well, hence the loop: a call on main's last position
            // pops, passes main's end, scans and restarts at 0.
            while (stack.back().position >= units.at(stack.back().unit).length) {
                if (stack.size() == 1) {
                    Scan();
                    stack.back().position = 0;
                    break;
                }
                stack.pop_back();
                ++stack.back().position;
            }
        }
        if (stops.count(stack.back()) != 0) {
            m_state = RunState::breaked;
            m_callStack = stack;
            m_stopPosition = stack.back().position;
            return true;
        }
    }
    m_stopPosition = -1;
    return false;
}
