#pragma once
// The internal circuits that the timer, counter, level, temperature and set-reset relay kinds
// draw over their picture: the 8-pin (or 12-pin) socket with its numbered pins, the device
// symbols inside it and the wires from the pins to them, each wire red while its device carries
// current. Also the red value text (elapsed seconds, count, temperature) these kinds show. Every
// circuit is laid out in coordinates relative to the kind's circuit box, which sits at the top-left
// of the part's internal-circuit area and turns with the part.
//
// Ownership: the functions only use the painter and the devices they are given.
#include "platform/geometry/CGeometry.h"

#include <cstdint>

class CCirDevice;
class CCirSRRelayInput;
class QPainter;

struct STimedRelayCircuitFrame {
    // The whole internal-circuit area (filled white) and the kind's circuit box in it.
    CRect area;
    CRect box;
    int angle = 0;
    // 1 KS, 0 IEC.
    std::int32_t standard = 0;
    int simulating = 0;
};

// On-delay (offDelay false) and off-delay timer: timed contact, instantaneous contact, coil.
void DrawEightPinTimerCircuit(QPainter& dc, const STimedRelayCircuitFrame& f, const CCirDevice& timed,
                              const CCirDevice& contact, const CCirDevice& coil, bool offDelay);
void DrawFlickerRelayCircuit(QPainter& dc, const STimedRelayCircuitFrame& f, const CCirDevice& contact,
                             const CCirDevice& coil);
// armed: the count input was reached in this step; resetHeld: the reset button is held.
void DrawCounterCircuit(QPainter& dc, const STimedRelayCircuitFrame& f, const CCirDevice& contact,
                        const CCirDevice& counter, bool armed, bool resetHeld);
void DrawFloatlessRelayCircuit(QPainter& dc, const STimedRelayCircuitFrame& f, const CCirDevice& changeover,
                               const CCirDevice& unit);
void DrawTemperatureRelayCircuit(QPainter& dc, const STimedRelayCircuitFrame& f, const CCirDevice& changeover,
                                 const CCirDevice& unit);
void DrawSetResetRelayCircuit(QPainter& dc, const STimedRelayCircuitFrame& f, const CCirDevice& contactA,
                              const CCirDevice& contactB, const CCirSRRelayInput& input);

// The value in red, bold, size 12, centred in (x, y, 36, h), turned by the angle about the
// corner (pivotLeft, pivotTop).
void DrawTimedRelayValueText(QPainter& dc, const CRect& pivot, int angle, int x, int y, int h, std::int32_t value);
