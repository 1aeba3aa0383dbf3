#include "wiring/parts/CamSwitches.h"

namespace {

// Lever: "OFF" row (position 0) at rest and while turning back, "ON" row (1) from the first turn.
const std::vector<std::int32_t> kCamLeverPositions[] = {{0}, {0}, {1}, {1}, {0}};
// Measuring selectors: "OFF" is position 0; states 2 to 4 are positions 2 to 4.
const std::vector<std::int32_t> kMeasuringCamPositions[] = {{0}, {0}, {2}, {3}, {4}};

} // namespace

CCamSwitchLever::CCamSwitchLever(int withName, int initState) : CSwitchPartKind(15, kCamLeverPositions)
{
    Construct({&m_cam}, withName, initState);
}

int CCamSwitchLever::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    // The lever settles at any release on the picture, over a handle area or not.
    if (mode == kMouseRelease && GetState() == 4) {
        EnterState(1, kEffectButton);
        return 1;
    }
    if (mode == kMouseRelease && GetState() == 2) {
        EnterState(3, kEffectButton);
        return 1;
    }
    const CHotspot* spot = HitHotspot(hit, x, y);
    if (!spot)
        return 0;
    if (mode == kMousePress)
        EnterState(spot->m_nId == 4 ? 4 : 2, kEffectButton);
    else if (mode == kMouseMove)
        SetHotspotCursor(0);
    return 1;
}

CMeasuringCamSwitch::CMeasuringCamSwitch(int kind) : CSwitchPartKind(kind, kMeasuringCamPositions) {}

int CMeasuringCamSwitch::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    const CHotspot* spot = HitHotspot(hit, x, y);
    if (!spot)
        return 0;
    if (mode == kMousePress)
        EnterState(spot->m_nId, kEffectButton);
    else if (mode == kMouseMove)
        SetHotspotCursor(0);
    return 1;
}

CCamSwitchCM::CCamSwitchCM(int withName, int initState) : CMeasuringCamSwitch(16)
{
    Construct({&m_cam}, withName, initState);
}

CCamSwitchVM::CCamSwitchVM(int withName, int initState) : CMeasuringCamSwitch(17)
{
    Construct({&m_cam}, withName, initState);
}
