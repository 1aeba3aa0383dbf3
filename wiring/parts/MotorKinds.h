#pragma once
// The motor part kinds: DC, single-phase (plain and with capacitor), three-phase and three-phase
// star-delta. The motor device drives its part's state itself: 3 running forward (picture 2), 2 in
// reverse (picture 3), both with the looping motor sound, 1 stopped (sound stopped), 0 burnt.
// Motors have no hotspots; their hit test only marks terminals.
#include "platform/archive/CArchive.h"
#include "wiring/devices/MotorDevices.h"
#include "wiring/parts/CPartKind.h"

template <class TMotor> class CMotorKind : public CPartKind {
public:
    TMotor& GetMotor() { return m_motor; }

    // Only the engine runs a motor. One stored running opens stopped and silent: otherwise the stop
    // of every run would set it running again and start the looping sound that nothing stops.
    void Serialize(CArchive& ar) override
    {
        CPartKind::Serialize(ar);
        if (ar.IsStoring() || (GetState() != TMotor::kForward && GetState() != TMotor::kReverse))
            return;
        const CSilencedEffects silenced(*this);
        SetState(TMotor::kStopped);
    }

protected:
    CMotorKind(int kind, int withName, int initState) : CPartKind(kind)
    {
        SetHitTestVariant(EHitTest::plain);
        Construct({&m_motor}, withName, initState);
    }

private:
    TMotor m_motor;
};

class CDCMotor : public CMotorKind<CCirDCMotor> {
public:
    CDCMotor(int withName, int initState) : CMotorKind(61, withName, initState) {}
};
class CACMotor1Phase3Line : public CMotorKind<CCirACMotor1Phase3Line> {
public:
    CACMotor1Phase3Line(int withName, int initState) : CMotorKind(62, withName, initState) {}
};
class CACMotor1Phase5Line : public CMotorKind<CCirACMotor1Phase5Line> {
public:
    CACMotor1Phase5Line(int withName, int initState) : CMotorKind(63, withName, initState) {}
};
class CACMotor3Phase4Line : public CMotorKind<CCirACMotor3Phase4Line> {
public:
    CACMotor3Phase4Line(int withName, int initState) : CMotorKind(64, withName, initState) {}
};
class CACMotor3Phase8Line : public CMotorKind<CCirACMotor3Phase8Line> {
public:
    CACMotor3Phase8Line(int withName, int initState) : CMotorKind(65, withName, initState) {}
};
