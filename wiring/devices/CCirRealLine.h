#pragma once
// The conductor of a wiring wire: two terminals on the wire's ends that always conduct end to end,
// carrying what the engine spreads from one end's junction to the other's, and the colour of the
// last phase that flowed, which the wire paints itself in while simulating. It has no owner part,
// no symbol and no overload check.
//
// Record: the device record; the colour is not stored.
#include "wiring/devices/CCirDevice.h"

class CCirRealLine : public CCirDevice {
    DECLARE_SERIAL(CCirRealLine)
public:
    CCirRealLine();

    int CheckOverload(std::int32_t a, std::int32_t b) override;
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;
    bool KeepsBaseRules() const override { return false; }
    int PassSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase) override;
    int OnTerminalSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase) override;
    CTraceResult TraceFromTerminal(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                   std::int32_t sourceIndex) override;
    CTraceResult TraceLoadPath(std::int32_t motorType, CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                               std::int32_t sourceIndex) override;

    // COLORREF (0x00BBGGRR) of the last phase that passed; 0 before any.
    std::uint32_t GetLineColor() const { return m_nLineColor; }
    void SetLineColor(std::uint32_t colour) { m_nLineColor = colour; }

private:
    // The junction on the far side of the terminal, or null.
    static CNode* FarNode(CPort* terminal, CPort*& partner);
    void SetColorByPhase(std::int32_t phase, std::uint32_t phase1Colour);

    std::uint32_t m_nLineColor = 0;
};
