/*
 * Drives hand-operated parts from a table that gives, for a state, one position per device. A
 * mouse event passes through MomentaryMouse to EnterState, which sets the state and plays the
 * sound, and entering the state brings PushDevicePositions to copy that state's row into the
 * devices. IsOperatedByHand reads the same table without touching the devices.
 */
#include "wiring/parts/CSwitchPartKind.h"

#include "wiring/devices/CCirDevice.h"

CSwitchPartKind::CSwitchPartKind(int kind, PositionTable positions) : CPartKind(kind), m_positions(positions)
{
    SetHitTestVariant(EHitTest::withMouse);
}

std::optional<bool> CSwitchPartKind::IsOperatedByHand() const
{
    const std::int32_t state = GetState();
    constexpr std::size_t kRest = 1;
    if (state <= 0 || static_cast<std::size_t>(state) >= m_positions.size() || m_positions.size() <= kRest)
        return false;
    // Rows are compared whole, so one differing device is enough. With the cam lever's rows {0},
    // {0}, {1}, {1}, {0}, state 3 gives {1} against {0}, true, and state 4 gives false.
    return m_positions[static_cast<std::size_t>(state)] != m_positions[kRest];
}

void CSwitchPartKind::PushDevicePositions(std::int32_t state, const SPartStateRow&)
{
    if (state < 0 || static_cast<std::size_t>(state) >= m_positions.size())
        return;
    const std::vector<std::int32_t>& positions = m_positions[static_cast<std::size_t>(state)];
    std::vector<CCirDevice*>& devices = CirDevices();
    for (std::size_t i = 0; i < positions.size() && i < devices.size(); ++i)
        devices[i]->SetPosition(positions[i]);
}

void CSwitchPartKind::EnterState(std::int32_t state, int effect)
{
    SetState(state);
    PlayEffect(effect);
}

int CSwitchPartKind::MomentaryMouse(int hit, int x, int y, int mode, const SMomentaryRule& rule)
{
    // The editor tells the part of a release only when it happens over the part's picture; a
    // release elsewhere leaves the switch pressed until the next one the part sees.
    if (rule.releaseAnywhere && mode == kMouseRelease && GetState() == 2) {
        SetState(1);
        return 1;
    }
    if (!HitHotspot(hit, x, y))
        return 0;
    switch (mode) {
    case kMousePress: EnterState(2, rule.effect); break;
    case kMouseRelease: EnterState(1, rule.effect); break;
    case kMouseToggle:
        // The two rules differ only outside states 1 and 2: from state 0, rule 1 goes to 2 and
        // rule 2 goes to 1.
        if (rule.toggle == 1)
            EnterState(GetState() == 2 ? 1 : 2, rule.effect);
        else if (rule.toggle == 2)
            EnterState(GetState() == 1 ? 2 : 1, rule.effect);
        break;
    case kMouseMove: SetHotspotCursor(GetState() == 1 ? rule.cursorAtRest : rule.cursorOtherwise); break;
    default: break;
    }
    return 1;
}
