#pragma once
// The devices of the protective parts: the breaker pole, the fuse element, the three devices of the
// electronic overcurrent relay (its current path, its output contact pair and its supply input) and
// the heater path of the thermal overload relays; and the free supply painter the relay units use.
#include "wiring/devices/CCirLinePole.h"

#include <array>
#include <string>

class CDeviceGraphics;

class CCirBreaker : public CCirLinePole {
public:
    CCirBreaker() : CCirLinePole(2) { SetLinkLength(0); }
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return SwitchedLink(terminal); }
    void SetLeakageMark(std::int32_t flag, std::int32_t width)
    {
        m_nLeakageMark = flag;
        m_nLeakageWidth = width;
    }

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;

private:
    std::int32_t m_nLeakageMark = 0;
    std::int32_t m_nLeakageWidth = 0;
};

class CCirFuse : public CCirLinePole {
public:
    CCirFuse() : CCirLinePole(2) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return SwitchedLink(terminal); }

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

// The current path of the overcurrent relay: each top terminal to the one below it while running.
class CCirEOCR : public CCirLinePole {
public:
    CCirEOCR() : CCirLinePole(6) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;
    // Trips (position 0, accumulator 1) when the current through it, in hundredths of an ampere,
    // exceeds its maximum current; the part reads the accumulator.
    int CheckOverload(std::int32_t a, std::int32_t b) override;
    void SetLabels(const std::array<std::string, 6>& labels) { m_labels = labels; }

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;

private:
    std::array<std::string, 6> m_labels;
};

// The output pair: a break contact 95-96 (terminals 0, 1) and a make contact 97-98 (2, 3).
// Position 2 is normal (95-96 closed), 3 operated (97-98 closed), whatever value is traced.
class CCirEOCRContact : public CCirDevice {
public:
    CCirEOCRContact() : CCirDevice(4) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;
    int CheckOverload(std::int32_t, std::int32_t) override { return 0; }
    void SetLabels(const std::array<std::string, 4>& labels) { m_labels = labels; }

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;

private:
    std::array<std::string, 4> m_labels;
};

class CCirEOCRPower : public CCirDevice {
public:
    CCirEOCRPower() : CCirDevice(2) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return StraightLink(terminal); }
    void SetLabels(std::string top, std::string bottom)
    {
        m_strTop = std::move(top);
        m_strBottom = std::move(bottom);
    }
    void SetCaption(std::string caption) { m_strCaption = std::move(caption); }

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;

private:
    std::string m_strTop, m_strBottom;
    std::string m_strCaption = "pw";
};

class CCirThermalHeater : public CCirLinePole {
public:
    explicit CCirThermalHeater(std::int32_t ownerLinks = 0) : CCirLinePole(6), m_nOwnerLinks(ownerLinks) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;

private:
    std::int32_t m_nOwnerLinks;
};

void DrawPowerSupplySymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r, int b,
                           std::string topLabel, std::string bottomLabel, std::string caption, int terminals);
