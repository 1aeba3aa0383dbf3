#pragma once
// The contacts inside the switch parts the learner operates with the mouse: push, limit, micro,
// foot, toggle and forward/reverse switches. Only the owning part writes their position; each
// draws its contact with the contact painters.
#include "wiring/devices/CCirLinePole.h"

// Push and limit contacts: joined in every non-zero position.
class CCirSwitchContactBase : public CCirLinePole {
public:
    CCirSwitchContactBase() : CCirLinePole(2) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return SwitchedLink(terminal); }
};

class CCirPushContactA : public CCirSwitchContactBase {
protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

class CCirPushContactB : public CCirSwitchContactBase {
protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

class CCirLimitContactA : public CCirSwitchContactBase {
protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

class CCirLimitContactB : public CCirSwitchContactBase {
protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

// Common 0: position 0 joins 2, position 1 joins 1.
class CCirMicroSwitchLong : public CCirLinePole {
public:
    CCirMicroSwitchLong() : CCirLinePole(3) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

class CCirMicroSwitchShort : public CCirMicroSwitchLong {};

// Common 0: position 0 joins 1, position 1 joins 2. It always counts as conducting.
class CCirFootSwitch : public CCirLinePole {
public:
    CCirFootSwitch() : CCirLinePole(3) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;
    void SetPosition(std::int32_t position) override;
    std::int32_t IsEnergized() const override { return IsInPath(); }
    virtual void DrawIEC(CDeviceGraphics& g, int simulating, const CRect& box);
    virtual void DrawKS(CDeviceGraphics& g, int simulating, const CRect& box);

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

// Common 1: position 2 joins 0, position 3 joins 2.
class CCirToggleSwitch2Step : public CCirLinePole {
public:
    CCirToggleSwitch2Step() : CCirLinePole(3) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
    void DrawToggle(CDeviceGraphics& g, int simulating, const CRect& box, bool threeStep);
};

class CCirToggleSwitch3Step : public CCirToggleSwitch2Step {
public:
    std::int32_t IsEnergized() const override { return IsInPath(); }

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

// Position 2: 0-3 and 1-2 (crossed); position 3: 0-1 and 2-3. Terminal 4 is never joined.
class CCirForwardReverseSwitch : public CCirLinePole {
public:
    CCirForwardReverseSwitch() : CCirLinePole(5) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};
