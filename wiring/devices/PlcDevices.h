#pragma once
// Two devices without switching of their own: the 76-terminal device of the PLC unit, which leads
// every input and output terminal one way to the common of its group so the engine finds the PLC's
// circuits, and one pole of a terminal block, a straight conductor between its two screws.
#include "wiring/devices/CCirLinePole.h"

class CCirPLC : public CCirDevice {
public:
    static constexpr int kTerminalCount = 76;
    CCirPLC() : CCirDevice(kTerminalCount) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;
    // The engine works out no overload for the unit, whose check hands other devices' parts their
    // readings: the end of each step hands its part what the step put across it.
    void NotifyOwner() override;
};

class CCirTerminalBlockPole : public CCirLinePole {
public:
    CCirTerminalBlockPole() : CCirLinePole(2) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return StraightLink(terminal); }

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};
