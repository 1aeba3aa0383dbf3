#pragma once
// The power-source part kinds: the DC supply and the eleven AC supplies of two to four wires. Each
// holds one source device whose terminals carry the phases of the kind's row (kind 11 has its earth
// terminal first, kind 12 last); none has hotspots or reacts to energising. State 1 shows the normal
// picture, state 0 the damaged one with the short-circuit sound.
#include "wiring/devices/SourceDevices.h"
#include "wiring/parts/CPartKind.h"

class CDCPower : public CPartKind {
public:
    CDCPower(int withName, int initState);

private:
    CCirDCPower m_power;
};

// An AC supply with as many terminals as its row has.
class CACPowerKind : public CPartKind {
protected:
    CACPowerKind(int kind, int withName, int initState);

private:
    CCirACPower m_power;
};

class CACPowerRS : public CACPowerKind {
public:
    CACPowerRS(int withName, int initState) : CACPowerKind(2, withName, initState) {}
};
class CACPowerRT : public CACPowerKind {
public:
    CACPowerRT(int withName, int initState) : CACPowerKind(3, withName, initState) {}
};
class CACPowerST : public CACPowerKind {
public:
    CACPowerST(int withName, int initState) : CACPowerKind(4, withName, initState) {}
};
class CACPowerRES : public CACPowerKind {
public:
    CACPowerRES(int withName, int initState) : CACPowerKind(5, withName, initState) {}
};
class CACPowerRET : public CACPowerKind {
public:
    CACPowerRET(int withName, int initState) : CACPowerKind(6, withName, initState) {}
};
class CACPowerRSE : public CACPowerKind {
public:
    CACPowerRSE(int withName, int initState) : CACPowerKind(7, withName, initState) {}
};
class CACPowerSET : public CACPowerKind {
public:
    CACPowerSET(int withName, int initState) : CACPowerKind(8, withName, initState) {}
};
class CACPowerSTE : public CACPowerKind {
public:
    CACPowerSTE(int withName, int initState) : CACPowerKind(9, withName, initState) {}
};
class CACPowerRST : public CACPowerKind {
public:
    CACPowerRST(int withName, int initState) : CACPowerKind(10, withName, initState) {}
};
class CACPowerERST : public CACPowerKind {
public:
    CACPowerERST(int withName, int initState) : CACPowerKind(11, withName, initState) {}
};
class CACPowerRSTE : public CACPowerKind {
public:
    CACPowerRSTE(int withName, int initState) : CACPowerKind(12, withName, initState) {}
};
