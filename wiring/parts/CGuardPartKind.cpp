/*
 * Looks up device positions by state in the kind's table and gives the hand-operated kinds a
 * shared toggle.
 */
#include "wiring/parts/CGuardPartKind.h"

#include "wiring/devices/CCirDevice.h"

const std::vector<std::int32_t>& CGuardPartKind::PositionsOf(std::int32_t state) const
{
    // Static, so that the returned reference stays valid after the call.
    static const std::vector<std::int32_t> none;
    if (state < 0 || static_cast<std::size_t>(state) >= m_positions.size())
        return none;
    return m_positions[static_cast<std::size_t>(state)];
}

// The row's single position is ignored here; the table alone decides.
void CGuardPartKind::PushDevicePositions(std::int32_t state, const SPartStateRow&)
{
    PushTablePositions(state, m_positions);
}

int CGuardPartKind::ToggleByHand(int hit, int x, int y, int mode, int effect, int cursor)
{
    if (!HitHotspot(hit, x, y))
        return 0;
    if (mode == 0) {
        const std::int32_t next = GetState() == 1 ? 2 : 1;
        StoreState(next);
        SetState(next);
        PlayEffect(effect);
    } else if (mode == 2) {
        SetHotspotCursor(cursor);
    }
    return 1;
}

bool CGuardPartKind::IsDevice(const ICirDevice* reported, const CCirDevice& own)
{
    // The cast yields the device's ICirDevice subobject, so both sides compare as the same pointer
    // type and identity decides.
    return reported != nullptr && reported == static_cast<const ICirDevice*>(&own);
}
