#pragma once
// The breakers: moulded-case (kinds 33 two-pole, 34 three-pole) and earth-leakage (35 two-pole,
// 36 three-pole), one breaker pole per line conductor. A click on the lever switches the breaker
// on (state 2, poles closed) or off (state 1); a damaged breaker goes off at the first click. The
// poles are of a category the simulation never checks for overload, so in a run a breaker changes
// only by the lever. Under KS the earth-leakage poles draw the leakage symbol, the first pole with
// the box that spans all poles.
#include "wiring/devices/ProtectionDevices.h"
#include "wiring/parts/CGuardPartKind.h"

#include <array>
#include <vector>

class CBreakerKind : public CGuardPartKind {
public:
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;
    // Off while any pole has tripped, else on.
    int UpdateFromDevices(ICirDevice* device) override;
    void Draw(QPainter& dc, IRealView* view) override;
    // On (state 2), by the lever.
    std::optional<bool> IsOperatedByHand() const override { return GetState() == 2; }

    static constexpr int kCursorOff = 2;
    static constexpr int kCursorOn = 4;

protected:
    // leakageBoxWidth: 0 for the moulded-case kinds, which never draw the leakage symbol.
    CBreakerKind(int kind, const PositionTable& positions, int leakageBoxWidth);
    void BuildPoles(const std::vector<CCirBreaker*>& poles, int withName, int initState);

private:
    std::vector<CCirBreaker*> m_breakerPoles;
    int m_nLeakageBoxWidth;
};

class CMCCB1Phase : public CBreakerKind {
public:
    CMCCB1Phase(int withName, int initState);
    ~CMCCB1Phase() override;

private:
    std::array<CCirBreaker, 2> m_poles;
};

class CMCCB3Phase : public CBreakerKind {
public:
    CMCCB3Phase(int withName, int initState);
    ~CMCCB3Phase() override;

private:
    std::array<CCirBreaker, 3> m_poles;
};

class CELCB2Phase : public CBreakerKind {
public:
    CELCB2Phase(int withName, int initState);
    ~CELCB2Phase() override;

private:
    std::array<CCirBreaker, 2> m_poles;
};

class CELCB3Phase : public CBreakerKind {
public:
    CELCB3Phase(int withName, int initState);
    ~CELCB3Phase() override;

private:
    std::array<CCirBreaker, 3> m_poles;
};
