/*
 * Gives relay parts their circuit geometry and turns device reports and button events into part
 * states. CircuitFrame gathers the area, box, angle and symbol standard for drawing.
 * FollowUnitReport replays the sound at each report it accepts, whereas EnterReportedState does
 * nothing when the state is already current.
 */
#include "wiring/parts/CTimedRelayKind.h"

#include "wiring/devices/CCirDevice.h"
#include "wiring/objects/CHotspot.h"
#include "wiring/objects/CMarginRect.h"

CRect CTimedRelayKind::CircuitBox()
{
    // Normalizing puts left and top at the smaller coordinates, so the box starts at the top-left
    // even when the area's corners are stored swapped.
    const CRect area = CircuitArea().GetRect().Normalized();
    return {area.left, area.top, area.left + m_nBoxWidth, area.top + m_nBoxHeight};
}

STimedRelayCircuitFrame CTimedRelayKind::CircuitFrame(std::int32_t simulating)
{
    STimedRelayCircuitFrame f;
    f.area = CircuitArea().GetRect();
    f.box = CircuitBox();
    f.angle = GetAngle();
    f.standard = GetSymbolStandard();
    f.simulating = simulating;
    return f;
}

void CTimedRelayKind::PushDevicePositions(std::int32_t state, const SPartStateRow&)
{
    if (m_positions)
        PushTablePositions(state, *m_positions);
}

const CHotspot* CTimedRelayKind::ButtonUnder(int inside, int x, int y, int hitType)
{
    const CHotspot* hotspot = HitHotspot(inside, x, y);
    if (hotspot && hitType == 2)
        SetHotspotCursor(hotspot->m_nType);
    return hotspot;
}

void CTimedRelayKind::FollowUnitReport(const ICirDevice* reported, const CCirDevice& unit, std::int32_t onState)
{
    if (reported != &unit || IsDamagedInRun())
        return;
    SetState(unit.IsInPath() && unit.GetPowered() ? onState : 1);
    PlayEffect(8);
}

bool CTimedRelayKind::EnterReportedState(std::int32_t state)
{
    if (state == GetState())
        return false;
    SetState(state);
    PlayEffect(8);
    return true;
}
