#pragma once
// The 8-pin relays of the wiring drawing that work with time or counts: the on-delay timer, the
// off-delay timer, the flicker relay and the preset counter. The engine measures the time (or the
// count) on the coil (or counter) device, whose set value is the part's setting; the part turns the
// device's report into a state, which shows its picture and puts the contacts where the state says.
// While simulating each shows the elapsed seconds (the remaining ones for the off-delay timer) or
// the count in red in its socket drawing. The counter has a reset button on its picture.
//
// Ownership: each part owns its devices by value, in device-array order.
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/devices/TimerDevices.h"
#include "wiring/parts/CTimedRelayKind.h"

class COnTimer8Pin : public CTimedRelayKind {
public:
    static constexpr int kKind = 53;
    COnTimer8Pin(int withName, int initialState);

    void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) override;
    void Draw(QPainter& dc, IRealView* view) override;
    void DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView* view) override;

    CCirOnTimerContact& TimedContact() { return m_timed; }
    CCirContact& InstantContact() { return m_contact; }
    CCirCoil& Coil() { return m_coil; }

private:
    CCirOnTimerContact m_timed;
    CCirContact m_contact;
    CCirCoil m_coil;
};

class COffTimer8Pin : public CTimedRelayKind {
public:
    static constexpr int kKind = 54;
    COffTimer8Pin(int withName, int initialState);

    void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) override;
    void Draw(QPainter& dc, IRealView* view) override;
    void DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView* view) override;

    CCirOffTimerContact& TimedContact() { return m_timed; }
    CCirContact& InstantContact() { return m_contact; }
    CCirCoil& Coil() { return m_coil; }

private:
    CCirOffTimerContact m_timed;
    CCirContact m_contact;
    CCirCoil m_coil;
};

// The output contact alternates while the coil is supplied; the engine keeps the output phase in
// the coil's conducting flag.
class CFricker8Pin : public CTimedRelayKind {
public:
    static constexpr int kKind = 55;
    CFricker8Pin(int withName, int initialState);

    void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) override;
    void Draw(QPainter& dc, IRealView* view) override;
    void DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView* view) override;

    CCirFlickerContact& Contact() { return m_contact; }
    CCirCoil& Coil() { return m_coil; }

private:
    CCirFlickerContact m_contact;
    CCirCoil m_coil;
};

// Counts rising edges of its count input while supplied and closes its output at the preset (the
// setting); the reset input or the reset button clears the count.
class CCounter8Pin : public CTimedRelayKind {
public:
    static constexpr int kKind = 56;
    CCounter8Pin(int withName, int initialState);

    void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) override;
    int OnMouse(int inside, int x, int y, IRealView* view, QPainter* dc, int hitType) override;
    void Draw(QPainter& dc, IRealView* view) override;
    void DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView* view) override;

    CCirContact& Contact() { return m_contact; }
    CCirCounter& Counter() { return m_counter; }

protected:
    void PushDevicePositions(std::int32_t state, const SPartStateRow& row) override;

private:
    CCirContact m_contact;
    CCirCounter m_counter;
};
