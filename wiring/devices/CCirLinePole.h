#pragma once
// A device that passes a line through its part: a breaker's or a knife switch's pole, a fuse, a
// thermal relay's heater, an overcurrent relay's current path, a terminal block's pole, a push,
// limit, selector, key or emergency switch's contact, a toggle, forward/reverse, foot or micro
// switch's change-over contact, a cam switch's rows. Its part
// reads the voltage it passes on: the voltage a supply hands it in this step while it conducts,
// nothing while it is open (switched off, blown, tripped). It hands its reading to the part after
// every step, as a load does through its overload check, which never reaches a switch's or a
// terminal block's pole: their parts read nothing while they passed the line.
#include "wiring/devices/CCirDevice.h"

class CCirLinePole : public CCirDevice {
public:
    using CCirDevice::CCirDevice;

    double GetShownVoltage() override;
    void NotifyOwner() override;
};
