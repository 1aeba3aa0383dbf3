#pragma once
// The devices of the power-source parts: the DC supply, which joins its two terminals, and the AC
// supplies with two to four terminals, which join nothing. The engine starts its spreading from
// their terminals with the phases the part gives them (SetTerminalPhases).
#include "wiring/devices/CCirDevice.h"

class CCirDCPower : public CCirDevice {
public:
    CCirDCPower();
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return StraightLink(terminal); }

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

class CCirACPower : public CCirDevice {
public:
    explicit CCirACPower(int terminalCount) : CCirDevice(terminalCount) {}

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};
