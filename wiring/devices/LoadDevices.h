#pragma once
// The two-terminal loads of the wiring drawing: lamp, bell and buzzer. Their terminals always
// conduct (unless disabled), so the engine sees a load across the part; the part learns through
// the owner notification that the load became powered or unpowered.
#include "wiring/devices/CCirDevice.h"

class CCirLamp : public CCirDevice {
public:
    CCirLamp() : CCirDevice(2) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return StraightLink(terminal); }
    // ARGB (0xAARRGGBB) of the lit lamp.
    void SetColor(std::uint32_t argb) { m_nLampColor = argb; }
    std::uint32_t GetLampColor() const { return m_nLampColor; }

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;

private:
    std::uint32_t m_nLampColor = 0xFF000000u;
};

class CCirBell : public CCirDevice {
public:
    CCirBell() : CCirDevice(2) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return StraightLink(terminal); }

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

class CCirBuzzer : public CCirDevice {
public:
    CCirBuzzer() : CCirDevice(2) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return StraightLink(terminal); }

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};
