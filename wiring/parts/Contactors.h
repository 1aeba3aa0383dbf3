#pragma once
// The magnetic contactors: 4a1b (kind 43: three-pole main contact, 43-44 normally open, 31-32
// normally closed, coil A1-A2) and 5a2b (kind 44: 13-14 and 43-44 normally open, 21-22 and 31-32
// normally closed, main contact, coil). The coil pulls them in; the test area pulls them in by hand.
// Their internal circuit is the devices' own symbols, the first device drawing the dashed linkage
// across the others to the coil.
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/parts/CCoilOperatedKind.h"

// The linkage and labels of the contactors' devices; the contactors with a thermal relay carry the
// same set.
void SetUpMC4a1bDevices(CCirMainContact3P& main, CCirContact& contact43, CCirContactB& contact31, CCirCoil& coil);
void SetUpMC5a2bDevices(CCirContact& contact13, CCirContactB& contact21, CCirContact& contact43,
                        CCirContactB& contact31, CCirCoil& coil);

class CMC4A1bType : public CCoilOperatedKind {
public:
    CMC4A1bType(int withName, int initState);
    ~CMC4A1bType() override;

private:
    CCirMainContact3P m_main{0};
    CCirContact m_contact43;
    CCirContactB m_contact31;
    CCirCoil m_coil;
};

class CMC5a2bType : public CCoilOperatedKind {
public:
    CMC5a2bType(int withName, int initState);
    ~CMC5a2bType() override;

private:
    CCirContact m_contact13;
    CCirContactB m_contact21;
    CCirMainContact3P m_main{0};
    CCirContact m_contact43;
    CCirContactB m_contact31;
    CCirCoil m_coil;
};
