/*
 * Hands signals, path searches and load queries arriving at a terminal on to its owner, naming the
 * port as the starting point; without an owner the answer is 0, None or 0 ohms.
 */
#include "model/CPort.h"

#include "model/CCircuitObj.h"
#include "model/CNode.h"

IMPLEMENT_DYNAMIC(CPort, CObject)

CPort::CPort(std::int32_t x, std::int32_t y, std::int32_t originX, std::int32_t originY, CCircuitObj* owner,
             std::uint16_t number)
    : m_nX(x), m_nY(y), m_nNumber(number), m_pOwner(owner), m_nOriginX(originX), m_nOriginY(originY)
{
}

CPort::~CPort()
{
    // A junction that goes first sets this pointer back to null, so a non-null one still names a
    // living junction.
    if (m_pNode)
        m_pNode->RemovePort(this);
}

int CPort::OfferSignal(std::int32_t value, std::int32_t sourceIndex, std::int32_t phase)
{
    if (!m_pOwner)
        return 0;
    // Whatever non-zero value the owner returns is folded to 1, so -1 or 5 also counts as
    // absorbed.
    return m_pOwner->OnTerminalSignal(this, value, sourceIndex, phase) != 0 ? 1 : 0;
}

CTraceResult CPort::ForwardTrace(std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex)
{
    if (!m_pOwner)
        return CTraceResult::None();
    return m_pOwner->TraceFromTerminal(this, phase, otherPhase, sourceIndex);
}

CTraceResult CPort::ForwardLoadTrace(std::int32_t motorType, std::int32_t phase, std::int32_t otherPhase,
                                     std::int32_t sourceIndex)
{
    if (!m_pOwner)
        return CTraceResult::None();
    return m_pOwner->TraceLoadPath(motorType, this, phase, otherPhase, sourceIndex);
}

float CPort::GetPathLoad(std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex)
{
    if (!m_pOwner)
        return 0.0f;
    return m_pOwner->GetPathLoad(this, phase, otherPhase, sourceIndex);
}
