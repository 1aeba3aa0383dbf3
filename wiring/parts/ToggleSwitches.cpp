#include "wiring/parts/ToggleSwitches.h"

namespace {

// The toggles' common terminal 1: position 3 joins it to 2, position 2 to 0, position 0 to none.
const std::vector<std::int32_t> kToggle2StepPositions[] = {{3}, {3}, {2}};
const std::vector<std::int32_t> kToggle3StepPositions[] = {{0}, {0}, {3}, {2}};
// Right (state 2) runs straight through (position 3), left (state 3) crosses over (position 2).
const std::vector<std::int32_t> kForwardReversePositions[] = {{0}, {0}, {3}, {2}};

} // namespace

CToggleSwitch2Step::CToggleSwitch2Step(int withName, int initState) : CSwitchPartKind(13, kToggle2StepPositions)
{
    Construct({&m_toggle}, withName, initState);
}

int CToggleSwitch2Step::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    if (!HitHotspot(hit, x, y))
        return 0;
    if (mode == kMousePress)
        EnterState(GetState() == 1 ? 2 : 1, kEffectToggle);
    else if (mode == kMouseMove)
        SetHotspotCursor(GetState() == 2 ? 1 : 3);
    return 1;
}

CToggleSwitch3Step::CToggleSwitch3Step(int withName, int initState) : CSwitchPartKind(14, kToggle3StepPositions)
{
    Construct({&m_toggle}, withName, initState);
}

int CToggleSwitch3Step::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    const CHotspot* spot = HitHotspot(hit, x, y);
    if (!spot)
        return 0;
    // Each area is the position it sets; clicking the position already shown is silent.
    if (mode == kMousePress && GetState() != spot->m_nId)
        EnterState(spot->m_nId, kEffectToggle);
    else if (mode == kMouseMove)
        SetHotspotCursor(spot->m_nType);
    return 1;
}

CForwardReverseSwitch3Step::CForwardReverseSwitch3Step(int withName, int initState)
    : CSwitchPartKind(21, kForwardReversePositions)
{
    Construct({&m_switch}, withName, initState);
}

int CForwardReverseSwitch3Step::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    const CHotspot* spot = HitHotspot(hit, x, y);
    if (!spot)
        return 0;
    if (mode == kMousePress && GetState() != spot->m_nId) {
        EnterState(spot->m_nId, kEffectButton);
    } else if (mode == kMouseMove) {
        // Its areas all have type 0; the cursor points the way the lever goes.
        SetHotspotCursor(spot->m_nId == 1 ? 7 : spot->m_nId == 3 ? 1 : 3);
    }
    return 1;
}
