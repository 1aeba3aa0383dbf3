#pragma once
// The devices of the selector, key, emergency and stay-put switches (also drawn, vertically, by
// the thermal relays), the three cam switches, the cover knife switch pole and the sensors: their
// link rules by switching position and their painters.
#include "wiring/devices/CCirLinePole.h"

#include <string>

// Contact 1 draws its fixed contact above the lead (and the linkage line); contact 2 below it.
class CCirSwitchContact2 : public CCirLinePole {
public:
    CCirSwitchContact2() : CCirLinePole(2) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return SwitchedLink(terminal); }
    void SetLabels(std::string label1, std::string label2)
    {
        m_strLabel1 = std::move(label1);
        m_strLabel2 = std::move(label2);
    }
    // The cross on the KS vertical bar.
    void SetStandardFlag(std::int32_t flag) { m_nCross = flag; }

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
    void DrawContact(CDeviceGraphics& g, const CRect& box, bool first);

    std::string m_strLabel1, m_strLabel2;
    std::int32_t m_nCross = 0;
};

class CCirSwitchContact1 : public CCirSwitchContact2 {
protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

// Position 0 joins 0-1 (the "OFF" row), 1 joins 2-3 ("ON").
class CCirCamSwitchLever : public CCirLinePole {
public:
    CCirCamSwitchLever() : CCirLinePole(4) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

// Row i joins terminals i and i + 6; positions 0, 2, 3, 4 choose three rows each.
class CCirCamSwitchCM : public CCirLinePole {
public:
    CCirCamSwitchCM() : CCirLinePole(12) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

// Row i joins terminals i and i + 4; positions 2, 3, 4 choose two rows each.
class CCirCamSwitchVM : public CCirLinePole {
public:
    CCirCamSwitchVM() : CCirLinePole(8) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

// Position -1 is the closed knife with its fuse blown: it joins nothing.
class CCirCoverKnifeSwitch : public CCirLinePole {
public:
    CCirCoverKnifeSwitch() : CCirLinePole(2) { SetLinkLength(0); }
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

class CCirPhotoSensor : public CCirDevice {
public:
    CCirPhotoSensor() : CCirDevice(2) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return SwitchedLink(terminal); }
    // The sensor's name stands for its output, which its part closes while it detects (state 2):
    // published as the supply's powered flag, the chart drew the sensor on from the first step, and
    // a contact of its name followed the supply, whatever the sensor saw.
    std::int32_t GetNamedValue() const override;

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

class CCirProximitySensor : public CCirPhotoSensor {};

// 0 leads to 1 while detecting; 1 leads back to 0 only when two-way.
class CCirSensorOutput : public CCirDevice {
public:
    explicit CCirSensorOutput(std::int32_t twoWay = 1) : CCirDevice(2), m_nTwoWay(twoWay) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;

private:
    std::int32_t m_nTwoWay;
};
