#pragma once
// The PLC unit, whose one device exchanges the 32 input and 32 output bits with the outside PLC
// simulator through its 76 screw terminals, and the fixed terminal blocks of 3 to 20 poles, each pole
// a straight conductor between an upper and a lower screw. None has hotspots. A terminal block starts
// in state 2, which shows the same picture as state 1; a pole conducts in every state.
#include "wiring/devices/PlcDevices.h"
#include "wiring/parts/CPartKind.h"

#include <memory>

class CPLCUnit : public CPartKind {
public:
    CPLCUnit(int withName, int initState);

private:
    CCirPLC m_plc;
};

// A row of poles, pole i being device i.
class CTerminalBlockKind : public CPartKind {
public:
    ~CTerminalBlockKind() override;
    int GetPoleCount() const { return m_nPoles; }

protected:
    CTerminalBlockKind(int kind, int withName, int initState);

private:
    int m_nPoles;
    std::unique_ptr<CCirTerminalBlockPole[]> m_poles;
};

class CTerminalBlock3P : public CTerminalBlockKind {
public:
    CTerminalBlock3P(int withName, int initState) : CTerminalBlockKind(75, withName, initState) {}
};
class CTerminalBlock5P : public CTerminalBlockKind {
public:
    CTerminalBlock5P(int withName, int initState) : CTerminalBlockKind(76, withName, initState) {}
};
class CTerminalBlock10P : public CTerminalBlockKind {
public:
    CTerminalBlock10P(int withName, int initState) : CTerminalBlockKind(77, withName, initState) {}
};
class CTerminalBlock15P : public CTerminalBlockKind {
public:
    CTerminalBlock15P(int withName, int initState) : CTerminalBlockKind(78, withName, initState) {}
};
class CTerminalBlock20P : public CTerminalBlockKind {
public:
    CTerminalBlock20P(int withName, int initState) : CTerminalBlockKind(79, withName, initState) {}
};
