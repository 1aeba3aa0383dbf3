#pragma once
// The base of the kinds a coil pulls in: magnetic contactors, power relays and plug-in relays. A
// report of the coil pulls the part in (state 2) or drops it out (state 1), with the contact sound
// each time; reports of the other devices change nothing. The kinds with a test area (the
// contactors and the 4a1b power relay) are pulled in by hand while it is pressed; releasing it
// drops the part out again unless an energised coil holds it during a simulation.
//
// Ownership: the coil is a member of the kind; the base only uses it.
#include "wiring/parts/CGuardPartKind.h"

class CCirCoil;

class CCoilOperatedKind : public CGuardPartKind {
public:
    void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) override;
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

protected:
    // The coil is only remembered here; the kind constructs it after this base.
    CCoilOperatedKind(int kind, const PositionTable& positions, CCirCoil& coil);

private:
    CCirCoil& m_coil;
};
