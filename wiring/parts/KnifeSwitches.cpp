/*
 * Opens and closes knife switches with two or three poles by mouse. The shared base class turns a
 * hit on one of two hotspots into a change between states 1 and 2, and the two concrete classes
 * supply the poles and the table that gives every pole's position for each state.
 */
#include "wiring/parts/KnifeSwitches.h"

namespace {

// Per pole: 0 open, 1 closed, -1 closed with its fuse blown.
const std::vector<std::int32_t> kKnife2FusePositions[] = {{0, 0}, {0, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
// The single-fuse rows do not follow pole order: state 3 is pole 0 blown, state 4 is pole 2 and
// state 5 is pole 1. Reordering them would change what a state number means.
const std::vector<std::int32_t> kKnife3FusePositions[] = {{0, 0, 0},   {0, 0, 0},   {1, 1, 1},   {-1, 1, 1},
                                                          {1, 1, -1},  {1, -1, 1},  {-1, -1, 1}, {1, -1, -1},
                                                          {-1, 1, -1}, {-1, -1, -1}};

} // namespace

CCoverKnifeSwitch::CCoverKnifeSwitch(int kind, PositionTable positions) : CSwitchPartKind(kind, positions) {}

int CCoverKnifeSwitch::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    const CHotspot* spot = HitHotspot(hit, x, y);
    if (!spot)
        return 0;
    const bool handle = spot->m_nId == 2;
    const bool lower = spot->m_nId == 1;
    if (mode == kMousePress) {
        if (handle && GetState() == 2)
            EnterState(1, kEffectButton);
        else if (lower && GetState() == 1)
            EnterState(2, kEffectButton);
    } else if (mode == kMouseMove) {
        if (handle && GetState() == 2)
            SetHotspotCursor(4);
        else if (lower && GetState() == 1)
            SetHotspotCursor(2);
    }
    // A hit counts as handled even when nothing changes, as with a press on the handle of an open
    // switch.
    return 1;
}

CCoverKnifeSwitch2Fuse::CCoverKnifeSwitch2Fuse(int withName, int initState)
    : CCoverKnifeSwitch(29, kKnife2FusePositions)
{
    // Pole 0 draws the linkage line across the poles.
    m_poles[0].SetLinkLength(48);
    Construct({&m_poles[0], &m_poles[1]}, withName, initState);
}

CCoverKnifeSwitch3Fuse::CCoverKnifeSwitch3Fuse(int withName, int initState)
    : CCoverKnifeSwitch(30, kKnife3FusePositions)
{
    m_poles[0].SetLinkLength(80);
    Construct({&m_poles[0], &m_poles[1], &m_poles[2]}, withName, initState);
}
