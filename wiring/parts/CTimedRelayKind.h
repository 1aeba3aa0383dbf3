#pragma once
// What the timer, counter, level, temperature and set-reset relay kinds share beyond the part-kind
// base: the circuit box their internal circuit is laid out in (at the top-left of the internal-
// circuit area, turning with the part), the drawing frame built from it, and the two rules by
// which they answer their devices and buttons.
//
// A report from a device changes the state, the picture and the sound only when it names another
// state: timer coils report every 100 ms step, and reloading the picture and replaying the contact
// sound ten times a second for a part that did not change is wasted work and noise. A part damaged
// by an overload during the run keeps its damaged picture and ignores its buttons, as every kind
// does (CPartKind::IsDamagedInRun).
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/TimedRelayCircuits.h"

class CTimedRelayKind : public CPartKind {
protected:
    // positions: the kind's table of device positions by state, or null for a kind that pushes
    // its positions itself.
    CTimedRelayKind(int kind, int boxWidth, int boxHeight, const PositionTable* positions = nullptr)
        : CPartKind(kind), m_nBoxWidth(boxWidth), m_nBoxHeight(boxHeight), m_positions(positions)
    {
    }

    void PushDevicePositions(std::int32_t state, const SPartStateRow& row) override;

    // The circuit box in page units, at the top-left of the internal-circuit area.
    CRect CircuitBox();
    STimedRelayCircuitFrame CircuitFrame(std::int32_t simulating);

    // The first step of the buttons' mouse handlers: the hotspot under the event, null when there is
    // none (the handler answers 0); over one, mode 2 shows its cursor, the one thing that mode does.
    const CHotspot* ButtonUnder(int inside, int x, int y, int hitType);

    // Enters the state with the contact sound (effect 8) when it is not the present one; true when
    // it did.
    bool EnterReportedState(std::int32_t state);
    // The level and temperature relays follow their unit: at each of its reports the part enters
    // onState while the unit is in a path and powered and 1 otherwise, with the contact sound every
    // time. Reports of the other devices, and any while damaged in the run, change nothing.
    void FollowUnitReport(const ICirDevice* reported, const CCirDevice& unit, std::int32_t onState);

private:
    int m_nBoxWidth;
    int m_nBoxHeight;
    const PositionTable* m_positions;
};
