/*
 * Keeps a junction's list of terminals and hands the walks that start at it to CCircuitWalk. Up to
 * four terminals lie in the inline array, more in a heap block. Ports() picks between the two by
 * the capacity alone, so block and capacity have to change together.
 */
#include "model/CNode.h"

#include "model/CCircuitWalk.h"
#include "model/CircuitCodes.h"
#include "model/CPort.h"

#include <algorithm>

using namespace circuit;

CNode::CNode(CPort* first) : m_nValue(kNoPhase)
{
    // Null makes an empty junction at 0,0, ready for TakePortsOf to fill.
    if (first) {
        m_nX = first->GetX();
        m_nY = first->GetY();
        m_inlinePorts[0] = first;
        m_nPortCount = 1;
    }
}

int CNode::FindPort(const CPort* port) const
{
    CPort* const* ports = Ports();
    for (std::uint32_t i = 0; i < m_nPortCount; ++i)
        if (ports[i] == port)
            return static_cast<int>(i);
    return -1;
}

void CNode::AddPort(CPort* port)
{
    if (!port || FindPort(port) >= 0)
        return;
    // The capacity doubles from 4, so a fifth terminal moves the list into a block of 8. The copy
    // runs before the old block is replaced and while Ports() still finds it.
    if (m_nPortCount == m_nPortCapacity) {
        const std::uint32_t capacity = m_nPortCapacity * 2;
        auto more = std::make_unique<CPort*[]>(capacity);
        std::copy(Ports(), Ports() + m_nPortCount, more.get());
        m_pMorePorts = std::move(more);
        m_nPortCapacity = capacity;
    }
    Ports()[m_nPortCount++] = port;
}

// Phase, marks and number stay behind, and the terminals go on naming the other junction until the
// caller rebinds them.
void CNode::TakePortsOf(CNode& other)
{
    // The list moves as a whole: a junction of very many terminals must not cost their square.
    m_nX = other.m_nX;
    m_nY = other.m_nY;
    if (other.m_nPortCapacity > kInlinePorts) {
        m_pMorePorts = std::move(other.m_pMorePorts);
        m_nPortCapacity = other.m_nPortCapacity;
    } else {
        m_pMorePorts.reset();
        m_nPortCapacity = kInlinePorts;
        std::copy(other.m_inlinePorts, other.m_inlinePorts + other.m_nPortCount, m_inlinePorts);
    }
    m_nPortCount = other.m_nPortCount;
    m_pEntryPort = other.m_pEntryPort;
    other.m_nPortCount = 0;
    // Its block may be gone, so Ports() must return to the inline array.
    other.m_nPortCapacity = kInlinePorts;
    other.m_pEntryPort = nullptr;
}

void CNode::RemovePort(const CPort* port)
{
    const int at = FindPort(port);
    if (at < 0)
        return;
    if (m_pEntryPort == port)
        m_pEntryPort = nullptr;
    CPort** ports = Ports();
    // Closes the gap and keeps the order of the rest; the capacity does not shrink, so a list in a
    // heap block stays there.
    std::copy(ports + at + 1, ports + m_nPortCount, ports + at);
    --m_nPortCount;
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

void CNode::PrefetchOwners() const
{
    CPort* const* ports = Ports();
    for (std::uint32_t i = 0; i < m_nPortCount; ++i)
        __builtin_prefetch(ports[i]->GetOwner());
}

void CNode::ResetMarks()
{
    Refresh();
    m_nVisited = 0;
    m_nStartFlag = 0;
}

// Phase, last phase and claim carry no stamp, so counting up the shared reset count does not clear
// them; each junction has to be written.
void CNode::ClearMarks()
{
    Refresh();
    m_nValue = kNoPhase;
    m_nVisited = 0;
    m_nStartFlag = 0;
    m_nLastPhase = -1;
    m_nClaimed = 0;
}
