#pragma once
// The motor devices. A motor does not conduct between its terminals: it records which phase
// reaches each terminal while the engine traces, decides from the pattern whether it runs forward
// (part state 3), in reverse (2) or stands still (1), and drives its part's state itself. Four
// motors decide while the trace reaches them; the star-delta motor only records and decides in its
// overload step, after the engine has sent its star-point markers.
#include "wiring/devices/CCirDevice.h"

#include <cstdint>
#include <vector>

class CCirMotor : public CCirDevice {
public:
    static constexpr std::uint8_t kNone = 0xFF;
    // Part states a motor drives.
    static constexpr std::int32_t kStopped = 1;
    static constexpr std::int32_t kReverse = 2;
    static constexpr std::int32_t kForward = 3;

    explicit CCirMotor(int terminalCount);

    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;
    int CheckOverload(std::int32_t a, std::int32_t b) override;

    // The value last recorded at terminal i this step; kNone when none or out of range.
    std::uint8_t GetRecorded(int i) const;
    void ClearRecord();

protected:
    // The direction the recorded phases give, or -1 for none.
    virtual int Decide() const = 0;
    // The single-phase three-line motor starts only from rest.
    virtual bool MayStart(std::int32_t ownerState, int direction) const { return ownerState != direction; }
    bool Record(const CPort* terminal, std::int32_t value);
    void DrawMotor(CDeviceGraphics& g, const CRect& box, const std::vector<int>& dotX,
                   const std::vector<std::pair<int, int>>& leads, int centreX, int circleLeft) const;

    std::vector<std::uint8_t> m_phases;
};

class CCirDCMotor : public CCirMotor {
public:
    CCirDCMotor() : CCirMotor(3) {}

protected:
    int Decide() const override;
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

class CCirACMotor1Phase3Line : public CCirMotor {
public:
    CCirACMotor1Phase3Line() : CCirMotor(3) {}

protected:
    int Decide() const override;
    bool MayStart(std::int32_t ownerState, int direction) const override;
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

class CCirACMotor1Phase5Line : public CCirMotor {
public:
    CCirACMotor1Phase5Line() : CCirMotor(5) {}

protected:
    int Decide() const override;
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

class CCirACMotor3Phase4Line : public CCirMotor {
public:
    CCirACMotor3Phase4Line() : CCirMotor(4) {}

protected:
    int Decide() const override;
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

class CCirACMotor3Phase8Line : public CCirMotor {
public:
    CCirACMotor3Phase8Line() : CCirMotor(7) {}

    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;
    bool KeepsBaseRules() const override { return false; }
    // The engine hands its star-point markers to the terminals without asking the link rule; they
    // are recorded here like phases.
    int OnTerminalSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase) override;
    int CheckOverload(std::int32_t a, std::int32_t b) override;

protected:
    int Decide() const override;
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};
