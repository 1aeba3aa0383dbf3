#include "model/CNode.h"

#include "model/CircuitCodes.h"
#include "model/CPort.h"

#include <algorithm>

using namespace circuit;

CNode::CNode(CPort* first) : m_nValue(kNoPhase)
{
    if (first) {
        m_nX = first->GetX();
        m_nY = first->GetY();
        m_ports.push_back(first);
    }
}

int CNode::FindPort(const CPort* port) const
{
    auto it = std::find(m_ports.begin(), m_ports.end(), port);
    return it == m_ports.end() ? -1 : static_cast<int>(it - m_ports.begin());
}

void CNode::AddPort(CPort* port)
{
    if (port && FindPort(port) < 0) m_ports.push_back(port);
}

void CNode::RemovePort(const CPort* port)
{
    auto it = std::find(m_ports.begin(), m_ports.end(), port);
    if (it == m_ports.end()) return;
    if (m_pEntryPort == port) m_pEntryPort = nullptr;
    m_ports.erase(it);
}

bool CNode::HoldsPhase() const
{
    return m_nValue != kNoPhase;
}

std::int32_t CNode::PassedPhase(std::int32_t phase, std::int32_t otherPhase) const
{
    return HoldsPhase() && m_nValue != phase ? m_nValue : otherPhase;
}

// The loops below read the entry terminal and the value anew for every terminal: an object that
// hands the signal back into this junction changes the entry terminal, and the loop then skips the
// new one. They index rather than iterate because nothing may be assumed about what the objects do
// while the loop runs.

int CNode::Propagate(std::int32_t value, std::int32_t sourceIndex, std::int32_t phase)
{
    SetVisited(1);
    PrefetchPorts();
    for (std::size_t i = 0; i < m_ports.size(); ++i) {
        CPort* port = m_ports[i];
        if (port == m_pEntryPort) continue;
        if (port->OfferSignal(value, sourceIndex, phase) == 1) m_nValue = phase;
    }
    m_nLastPhase = phase;
    return 0;
}

CTraceResult CNode::ForwardState(std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex)
{
    if (!GetStartFlag() && HoldsPhase()) {
        // Back at its own pole the search has failed; at another phase the path is closed.
        if (m_nValue == phase) return CTraceResult::None();
        return CTraceResult::AtNode(this);
    }
    SetVisited(1);
    m_nLastPhase = phase;
    PrefetchPorts();
    for (std::size_t i = 0; i < m_ports.size(); ++i) {
        CPort* port = m_ports[i];
        if (port == m_pEntryPort) continue;
        CTraceResult r = port->ForwardTrace(phase, PassedPhase(phase, otherPhase), sourceIndex);
        if (r) return r;
    }
    return CTraceResult::None();
}

CTraceResult CNode::ForwardLoadState(std::int32_t motorType, std::int32_t phase, std::int32_t otherPhase,
                                     std::int32_t sourceIndex)
{
    // The load pass looks for the source itself, so a junction of another phase does not end it.
    if (!GetStartFlag() && HoldsPhase() && m_nValue == phase) return CTraceResult::None();
    SetVisited(1);
    m_nLastPhase = phase;
    for (std::size_t i = 0; i < m_ports.size(); ++i) {
        CPort* port = m_ports[i];
        if (port == m_pEntryPort) continue;
        CTraceResult r = port->ForwardLoadTrace(motorType, phase, PassedPhase(phase, otherPhase), sourceIndex);
        if (r) return r;
    }
    return CTraceResult::None();
}

float CNode::ParallelResistance(std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex)
{
    if (HoldsPhase() && m_nValue != phase) return kFarPoleReached;
    if (m_ports.size() < 2) return kOpenCircuit;
    SetVisited(1);

    std::vector<float> collected;
    for (std::size_t i = 0; i < m_ports.size(); ++i) {
        CPort* port = m_ports[i];
        if (port == m_pEntryPort) continue;
        float r = port->GetPathLoad(phase, PassedPhase(phase, otherPhase), sourceIndex);
        if (r == kShortCircuit) return kShortCircuit;
        if (r < kOpenCircuit) collected.push_back(r); // larger values are open branches
    }
    if (collected.empty()) return kOpenCircuit;
    // A junction of two terminals is a series point: whatever lies behind it is the value. (Only when
    // the entry terminal is not one of them can two values come back; they are then in parallel.)
    if (m_ports.size() == 2 && collected.size() == 1) return collected.front();

    // Conductance in double: many branches of large resistances would lose the small ones in float.
    double conductance = 0.0;
    for (float r : collected)
        if (r > 0.0f) conductance += 1.0 / static_cast<double>(r);
    if (conductance <= 0.0) return kOpenCircuit;
    return static_cast<float>(1.0 / conductance);
}

void CNode::PrefetchPorts() const
{
    // The walk visits the terminals one after the other, each through its owner; asking for all of
    // them at once lets the memory fetch them side by side instead of one miss after another.
    for (CPort* port : m_ports) __builtin_prefetch(port);
}

void CNode::ResetMarks()
{
    Refresh();
    m_nVisited = 0;
    m_nStartFlag = 0;
}

void CNode::ClearMarks()
{
    Refresh();
    m_nValue = kNoPhase;
    m_nVisited = 0;
    m_nStartFlag = 0;
    m_nLastPhase = -1;
    m_nClaimed = 0;
}
