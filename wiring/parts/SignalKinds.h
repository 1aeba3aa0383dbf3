#pragma once
// The signalling part kinds: five pilot lamps that differ only in colour, the buzzer and the bell.
// The user cannot operate them; when their load device becomes powered they go to state 2 (lit or
// sounding picture) and start their effect (lamp 5, buzzer 0 and bell 7, the last two looping), and
// when it loses power they go back to state 1, which stops the part's effect.
#include "wiring/devices/LoadDevices.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindTable.h"

#include <cstdint>

template <class TLoad> class CSignalKind : public CPartKind {
public:
    void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) override
    {
        CPartKind::OnDeviceEnergized(powered, device);
        if (powered) {
            SetState(2);
            PlayEffect(m_nOnEffect);
        } else {
            SetState(1);
            StopEffect(GetEffectHandle());
        }
    }
    TLoad& GetLoad() { return m_load; }

protected:
    // A lamp device takes its kind's colour (ARGB) before it is set up.
    CSignalKind(int kind, int onEffect, int withName, int initState) : CPartKind(kind), m_nOnEffect(onEffect)
    {
        if constexpr (requires(TLoad & l, std::uint32_t c) { l.SetColor(c); })
            m_load.SetColor(PartKindLampColour(kind));
        Construct({&m_load}, withName, initState);
    }

private:
    int m_nOnEffect;
    TLoad m_load;
};

class CWhiteLamp : public CSignalKind<CCirLamp> {
public:
    CWhiteLamp(int withName, int initState) : CSignalKind(66, 5, withName, initState) {}
};
class CRedLamp : public CSignalKind<CCirLamp> {
public:
    CRedLamp(int withName, int initState) : CSignalKind(67, 5, withName, initState) {}
};
class CGreenLamp : public CSignalKind<CCirLamp> {
public:
    CGreenLamp(int withName, int initState) : CSignalKind(68, 5, withName, initState) {}
};
class COrangeLamp : public CSignalKind<CCirLamp> {
public:
    COrangeLamp(int withName, int initState) : CSignalKind(69, 5, withName, initState) {}
};
class CYellowLamp : public CSignalKind<CCirLamp> {
public:
    CYellowLamp(int withName, int initState) : CSignalKind(70, 5, withName, initState) {}
};
class CBuzzer : public CSignalKind<CCirBuzzer> {
public:
    CBuzzer(int withName, int initState) : CSignalKind(71, 0, withName, initState) {}
};
class CBell : public CSignalKind<CCirBell> {
public:
    CBell(int withName, int initState) : CSignalKind(72, 7, withName, initState) {}
};
