/*
 * Keeps a run of on and off samples per named trace against one shared tick counter. Sample
 * appends one state to each trace and then advances the counter, so a trace's samples have no gaps
 * and its first tick plus an index gives the tick. Starting a run clears the samples but keeps the
 * names and their shown flags.
 */
#include "app/chart/CTimingChartModel.h"

#include "model/CNameMaps.h"

#include <algorithm>

int CTimingChartModel::Trace::StateAt(std::int64_t nTick) const
{
    // For a trace begun at tick 30 with 5 samples, tick 32 reads index 2, while ticks 29 and 35
    // give -1.
    std::int64_t i = nTick - m_nFirstTick;
    if (i < 0 || i >= std::int64_t(m_states.size()))
        return -1;
    return m_states[std::size_t(i)];
}

void CTimingChartModel::SetSimulation(int nOn)
{
    // A repeated start during a run changes nothing, so the samples taken so far survive.
    if (nOn && !m_bSimulating) {
        m_nTicks = 0;
        for (Trace& t : m_traces) {
            t.m_states.clear();
            t.m_nFirstTick = 0;
        }
    }
    m_bSimulating = nOn != 0;
}

std::int64_t CTimingChartModel::GetFirstTick() const
{
    std::int64_t first = m_nTicks;
    for (const Trace& t : m_traces)
        first = std::min(first, t.m_nFirstTick);
    return first;
}

void CTimingChartModel::RemoveSelection()
{
    for (Trace& t : m_traces)
        t.m_bShown = true;
}

void CTimingChartModel::MapDelete()
{
    m_traces.clear();
}

void CTimingChartModel::AddNameTable(const CNameTable& record)
{
    auto same = [&](const Trace& t) { return t.m_strName == record.m_strName; };
    if (std::any_of(m_traces.begin(), m_traces.end(), same))
        return;
    Trace t;
    t.m_strName = record.m_strName;
    t.m_nKind = record.m_nKind;
    t.m_nFirstTick = m_nTicks;
    m_traces.push_back(std::move(t));
}

bool CTimingChartModel::SetShown(std::size_t nIndex, bool bShown)
{
    if (nIndex >= m_traces.size())
        return false;
    m_traces[nIndex].m_bShown = bShown;
    return true;
}

void CTimingChartModel::Sample(const CNameMaps& maps, const std::vector<std::string>& operatedSwitches)
{
    if (!m_bSimulating)
        return;
    for (Trace& t : m_traces) {
        const CNameTable* r = CNameMaps::Find(maps.GetCoilMap(), t.m_strName);
        if (!r)
            r = CNameMaps::Find(maps.GetSwitchMap(), t.m_strName);
        // An operated switch is on whatever else bears its name: the illuminated push button's own
        // lamp publishes as a load under the button's name.
        const bool operated =
            r && std::find(operatedSwitches.begin(), operatedSwitches.end(), t.m_strName) != operatedSwitches.end();
        std::uint8_t state = 0;
        // A found record gives 1 when its value is nonzero or the switch is operated; a name not
        // found since the trace began gives 0.
        if (r)
            state = r->m_nValue != 0 || operated ? 1 : 0;
        else if (!t.m_states.empty())
            state = t.m_states.back();
        // A trace added in the middle of a run starts at the tick it was added.
        if (t.m_states.empty())
            t.m_nFirstTick = m_nTicks;
        t.m_states.push_back(state);
    }
    // Advanced after the loop so that all traces store this sample under the same tick, and also
    // when there are no traces.
    ++m_nTicks;
}
