/*
 * Turns mouse actions over a hotspot into states for a lever switch and two micro switches. Each
 * constructor passes its contacts to Construct, and OnMouse then moves the part between rest and
 * its actuated states.
 */
#include "wiring/parts/LimitSwitches.h"

namespace {

// Break contact, make contact; actuated from either side (2 right, 3 left) alike.
const std::vector<std::int32_t> kLimitLeverPositions[] = {{1, 0}, {1, 0}, {0, 1}, {0, 1}};
// Common to break side at rest, to make side actuated.
const std::vector<std::int32_t> kMicroSwitchPositions[] = {{0}, {0}, {1}};

} // namespace

// The short-head switch uses this rule too, so a change here alters both.
const CSwitchPartKind::SMomentaryRule CMicroSwitchLongtHead::kMicroRule{true, kEffectLimit, 2, 1, 3};

CLimitSwitchLeverType::CLimitSwitchLeverType(int withName, int initState) : CSwitchPartKind(25, kLimitLeverPositions)
{
    m_contactB.SetLinkLength(27);
    // Device order follows the columns of kLimitLeverPositions: state 2 gives {0, 1}, so the break
    // contact takes 0 and the make contact 1.
    Construct({&m_contactB, &m_contactA}, withName, initState);
}

int CLimitSwitchLeverType::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    // Handled before the hotspot test: a release with the pointer off both areas would otherwise
    // return 0 below and leave the lever in state 2 or 3.
    if (mode == kMouseRelease && (GetState() == 2 || GetState() == 3)) {
        SetState(1);
        return 1;
    }
    const CHotspot* spot = HitHotspot(hit, x, y);
    if (!spot)
        return 0;
    // The left area (id 2) pushes the lever to the right: state 3; the right area state 2.
    const bool left = spot->m_nId == 2;
    switch (mode) {
    case kMousePress: EnterState(left ? 3 : 2, kEffectLimit); break;
    case kMouseRelease: EnterState(1, kEffectLimit); break;
    case kMouseMove: SetHotspotCursor(left ? 3 : 1); break;
    default: break;
    }
    return 1;
}

CMicroSwitchLongtHead::CMicroSwitchLongtHead(int withName, int initState) : CSwitchPartKind(26, kMicroSwitchPositions)
{
    m_contact.SetLinkLength(45);
    Construct({&m_contact}, withName, initState);
}

int CMicroSwitchLongtHead::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    return MomentaryMouse(hit, x, y, mode, kMicroRule);
}

CMicroSwitchShortHead::CMicroSwitchShortHead(int withName, int initState) : CSwitchPartKind(27, kMicroSwitchPositions)
{
    m_contact.SetLinkLength(45);
    Construct({&m_contact}, withName, initState);
}

int CMicroSwitchShortHead::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    return MomentaryMouse(hit, x, y, mode, CMicroSwitchLongtHead::kMicroRule);
}
