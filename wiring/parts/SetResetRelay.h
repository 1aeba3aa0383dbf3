#pragma once
// The 12-pin set-reset (latching) relay of the wiring drawing. A path through its set input latches
// it and a path through its reset input releases it; the engine keeps the latch in the input
// device's conducting flag, and two change-over contacts follow it. The relay feeds its own input
// circuit from two supply outputs at 12 V or 24 V, chosen with a selector on its picture; the
// choice is the input device's set value, which its record keeps.
//
// Entering any state but the damaged one sounds the contact, whoever sets it; setting the state it
// is already in (as reading it back from a file does) is silent, and so is the first state a new
// relay takes: dropping one on the drawing or loading a drawing does not click.
//
// The choice outlives the start of a run: the engine's device collection copies the part's
// setting (not offered for this kind, so 0, which is 12 V) into every set value, and the relay puts
// its choice back after it (and after an edit of its information record), so the voltage shown is
// the voltage fed. The stop of a run, which shows the state of its start, puts back the choice of
// its start; a choice read from a file is the one its state shows (any value but the two would
// feed neither voltage).
//
// Ownership: the part owns its devices by value, in device-array order.
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/devices/TimerDevices.h"
#include "wiring/parts/CTimedRelayKind.h"

class CSRRelay12Pin : public CTimedRelayKind {
public:
    static constexpr int kKind = 74;
    CSRRelay12Pin(int withName, int initialState);

    int SetState(std::int32_t state) override;
    void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) override;
    int OnMouse(int inside, int x, int y, IRealView* view, QPainter* dc, int hitType) override;
    void DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView* view) override;
    void CollectDevices(std::vector<CCircuitObj*>& list) override;
    void SetInfo(const CObjInfo& info) override;
    void SetSimulating(std::int32_t flag) override;
    void Serialize(CArchive& ar) override;
    void CopyFrom(CObj& source) override;

    bool Is24VSelected() const { return m_input.GetSetValue() == 1; }
    bool IsLatched() const { return m_input.GetState() == 1; }
    CCirChangeoverContact& ContactA() { return m_contactA; }
    CCirChangeoverContact& ContactB() { return m_contactB; }
    CCirSRRelayInput& Input() { return m_input; }

protected:
    void PushDevicePositions(std::int32_t state, const SPartStateRow& row) override;

private:
    // The state that shows the latch (when the input is energised) or idle with the selection.
    std::int32_t StateForSelection(bool live) const;

    CCirChangeoverContact m_contactA;
    CCirChangeoverContact m_contactB;
    CCirSRRelayInput m_input;
    bool m_bConstructed = false;
    // The choice at the start of the run (1 for 24 V, 0 for 12 V).
    std::int32_t m_nSelectionAtStart = 1;
};
