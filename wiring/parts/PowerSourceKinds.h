#pragma once
// The power-source part kinds: the DC supply and the AC supplies of two to four wires. Each holds one
// source device whose terminals carry the phases of the kind's row; none has hotspots or reacts to
// energising. State 1 is the normal picture, state 0 the damaged one with the short-circuit sound.
#include "wiring/devices/SourceDevices.h"
#include "wiring/parts/CPartKind.h"

class CDCPower : public CPartKind {
public:
    CDCPower(int withName, int initState);

private:
    CCirDCPower m_power;
};
