#include "model/CNode.h"

#include "model/CCircuitWalk.h"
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

// The walks themselves live in CCircuitWalk, which keeps the junctions in progress on a stack of
// its own.

int CNode::Propagate(std::int32_t value, std::int32_t sourceIndex, std::int32_t phase)
{
    CCircuitWalk::Spread(this, value, sourceIndex, phase);
    return 0;
}

CTraceResult CNode::ForwardState(std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex)
{
    return CCircuitWalk::Trace(this, false, 0, phase, otherPhase, sourceIndex);
}

CTraceResult CNode::ForwardLoadState(std::int32_t motorType, std::int32_t phase, std::int32_t otherPhase,
                                     std::int32_t sourceIndex)
{
    return CCircuitWalk::Trace(this, true, motorType, phase, otherPhase, sourceIndex);
}

float CNode::ParallelResistance(std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex)
{
    return CCircuitWalk::Load(this, phase, otherPhase, sourceIndex);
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
