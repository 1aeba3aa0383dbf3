/*
 * Hands each supply's single source device to Construct from the constructor body, where the base
 * and the member already exist.
 */
#include "wiring/parts/PowerSourceKinds.h"

#include "wiring/parts/PartKindTable.h"

CDCPower::CDCPower(int withName, int initState) : CPartKind(1)
{
    Construct({&m_power}, withName, initState);
}

CACPowerKind::CACPowerKind(int kind, int withName, int initState)
    : CPartKind(kind), m_power(static_cast<int>(GetRow().devices.at(0).terminals.size()))
{
    Construct({&m_power}, withName, initState);
}
