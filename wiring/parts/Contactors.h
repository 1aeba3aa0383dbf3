#pragma once
// The magnetic contactors: 4a1b (kind 43: three-pole main contact, 43-44 normally open, 31-32
// normally closed, coil A1-A2) and 5a2b (kind 44: 13-14 and 43-44 normally open, 21-22 and 31-32
// normally closed, main contact, coil). The coil pulls them in; the test area pulls them in by hand.
// Their internal circuit is the devices' own symbols, the first device drawing the dashed linkage
// across the others to the coil.
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/parts/CCoilOperatedKind.h"

// The devices of each contactor, in device-array order, with their linkage and labels; the
// contactors with a thermal relay built on carry the same sets.
struct SMC4a1bDevices {
    SMC4a1bDevices();

    CCirMainContact3P m_main{0};
    CCirContact m_contact43;
    CCirContactB m_contact31;
    CCirCoil m_coil;
};

struct SMC5a2bDevices {
    SMC5a2bDevices();

    CCirContact m_contact13;
    CCirContactB m_contact21;
    CCirMainContact3P m_main{0};
    CCirContact m_contact43;
    CCirContactB m_contact31;
    CCirCoil m_coil;
};

class CMC4A1bType : public CCoilOperatedKind {
public:
    CMC4A1bType(int withName, int initState);
    ~CMC4A1bType() override;

private:
    SMC4a1bDevices m_mc;
};

class CMC5a2bType : public CCoilOperatedKind {
public:
    CMC5a2bType(int withName, int initState);
    ~CMC5a2bType() override;

private:
    SMC5a2bDevices m_mc;
};
