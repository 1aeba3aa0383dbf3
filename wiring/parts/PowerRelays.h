#pragma once
// The power relays: 4a1b (kind 48: three power contacts, a normally open and a normally closed
// contact and the coil, with a test area) and 5a2b (kind 49: three power contacts, two normally
// open and two normally closed contacts and the coil, numbered by their socket pins, no clickable
// area). The coil pulls them in; only the damaged state has a sound of its own.
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/parts/CCoilOperatedKind.h"

#include <array>

class CPowerRelay4a1bType : public CCoilOperatedKind {
public:
    CPowerRelay4a1bType(int withName, int initState);
    ~CPowerRelay4a1bType() override;

private:
    std::array<CCirPowerRelayContact, 3> m_power;
    CCirContact m_contactA;
    CCirContactB m_contactB;
    CCirCoil m_coil;
};

class CPowerRelay5a2bType : public CCoilOperatedKind {
public:
    CPowerRelay5a2bType(int withName, int initState);
    ~CPowerRelay5a2bType() override;

private:
    std::array<CCirPowerRelayContact, 3> m_power;
    CCirContact m_contact7;
    CCirContact m_contact8;
    CCirContactB m_contact9;
    CCirContactB m_contact4;
    CCirCoil m_coil;
};
