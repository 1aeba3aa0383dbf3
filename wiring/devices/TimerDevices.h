#pragma once
// The devices of the timer, flicker, counter, level, temperature and set-reset parts. The timing,
// counting, level and temperature decisions are the engine's, on the circuit-object fields, chosen
// by the category and type the part gives; these devices add their terminal links and, for the
// set-reset input, its own owner notification. None draws itself: the parts call the free
// painters below (and the coil and contact painters) from their internal-circuit drawing.
#include "wiring/devices/CCirDevice.h"

class CDeviceGraphics;

// Timed change-over contacts: common 2, position 2 joins 0, position 3 joins 1.
class CCirOnTimerContact : public CCirDevice {
public:
    CCirOnTimerContact() : CCirDevice(3) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;
    std::int32_t IsEnergized() const override { return IsInPath(); }
};

class CCirOffTimerContact : public CCirOnTimerContact {};

// Common 0: position 2 joins 2, position 3 joins 1.
class CCirFlickerContact : public CCirDevice {
public:
    CCirFlickerContact() : CCirDevice(3) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;
    std::int32_t IsEnergized() const override { return IsInPath(); }
};

// Supply 0-1; count input 2 and reset input 3 lead to the common 4; from 4 the value chooses.
class CCirCounter : public CCirDevice {
public:
    CCirCounter() : CCirDevice(5) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;
    void SetResetButton(std::int32_t f) { m_nResetButton = f; }
    std::int32_t GetResetButton() const { return m_nResetButton; }
    // The reset input is drawn live while the button is held.
    std::uint64_t GetLookKey() override;

private:
    std::int32_t m_nResetButton = 0;
};

class CCirFloatlessRelayUnit : public CCirDevice {
public:
    CCirFloatlessRelayUnit() : CCirDevice(5) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return StraightLink(terminal); }
};

// A source the engine feeds itself: links nothing.
class CCirFloatlessSensor : public CCirDevice {
public:
    CCirFloatlessSensor() : CCirDevice(3) {}
};

class CCirTemperatureRelayUnit : public CCirDevice {
public:
    CCirTemperatureRelayUnit() : CCirDevice(4) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return StraightLink(terminal); }
};

class CCirTemperatureSensor : public CCirDevice {
public:
    CCirTemperatureSensor() : CCirDevice(2) {}
};

// Inputs 0, 1 and 2 lead one way to 3; 4 and 5 are supply outputs the engine feeds.
class CCirSRRelayInput : public CCirDevice {
public:
    CCirSRRelayInput() : CCirDevice(6) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;
    // Tells the owner when the powered or the conducting flag changed.
    void NotifyOwner() override;
    // Every run tells the owner in its first step, as the first run after construction does: a run
    // then never depends on what the run before it told.
    void ForgetNotified()
    {
        m_nLastPowered = -1;
        m_nLastConducting = -1;
    }
    // Which input a path closed through in this step: the set coil (input 2) and the reset coil
    // (input 1) are drawn energised exactly while they are supplied, whatever the latch (the
    // conducting flag) keeps. Forgotten as every step, start and stop begins; never stored.
    void NoteInputFed(int terminal) override;
    void ResetMeasureTerminals() override;
    bool IsSetFed() const { return m_bSetFed; }
    bool IsResetFed() const { return m_bResetFed; }
    // The coils are drawn from the two flags.
    std::uint64_t GetLookKey() override;

private:
    bool m_bSetFed = false;
    bool m_bResetFed = false;
    std::int32_t m_nLastPowered = -1;
    std::int32_t m_nLastConducting = -1;
};

// ---- Free painters ----
void DrawOnTimerContactSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r,
                              int b);
void DrawOffTimerContactSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r,
                               int b);
void DrawFlickerContactSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r,
                              int b);
void DrawCounterCountInput(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r, int b);
void DrawCounterResetInput(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r, int b);
void DrawSRRelayInputSymbol(CDeviceGraphics& g, const CCirDevice& device, int simulating, int position, int l, int t,
                            int r, int b, int select24V);
