/*
 * Builds the PLC unit around one device and a terminal block around as many poles as its kind's
 * row lists devices.
 */
#include "wiring/parts/PlcAndTerminalBlockKinds.h"

#include "wiring/parts/PartKindTable.h"

#include <vector>

CPLCUnit::CPLCUnit(int withName, int initState) : CPartKind(73)
{
    Construct({&m_plc}, withName, initState);
}

// m_nPoles must stay declared before m_poles, because its value sizes the array.
CTerminalBlockKind::CTerminalBlockKind(int kind, int withName, int initState)
    : CPartKind(kind), m_nPoles(static_cast<int>(GetRow().devices.size())),
      m_poles(std::make_unique<CCirTerminalBlockPole[]>(static_cast<std::size_t>(m_nPoles)))
{
    // Holds only pointers; m_poles keeps ownership.
    std::vector<CCirDevice*> poles;
    for (int i = 0; i < m_nPoles; ++i)
        poles.push_back(&m_poles[static_cast<std::size_t>(i)]);
    Construct(poles, withName, initState);
}

// The poles go before the element base, which only points at them.
CTerminalBlockKind::~CTerminalBlockKind() = default;
