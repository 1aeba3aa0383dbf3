/*
 * Moves a part between state 1 and state 2 on reports of its coil and on presses of its hotspot,
 * with an energised coil outranking the hand on release during a simulation.
 */
#include "wiring/parts/CCoilOperatedKind.h"

#include "wiring/devices/CoilContactDevices.h"

CCoilOperatedKind::CCoilOperatedKind(int kind, const PositionTable& positions, CCirCoil& coil)
    : CGuardPartKind(kind, positions), m_coil(coil)
{
}

void CCoilOperatedKind::OnDeviceEnergized(std::int32_t powered, ICirDevice* device)
{
    // IsDevice is also false for a null device, so such a report ends here.
    if (!IsDevice(device, m_coil))
        return;
    SetState(powered ? 2 : 1);
    PlayEffect(kEffectContact);
}

int CCoilOperatedKind::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    const CHotspot* hotspot = HitHotspot(hit, x, y);
    if (!hotspot)
        return 0;
    switch (mode) {
    case 0: SetState(2); break;
    case 3:
        // The energised coil keeps the part pulled in when the hand lets go.
        if (IsSimulating() && m_coil.GetPowered() == 1)
            return 1;
        SetState(1);
        break;
    case 5: {
        // State 0 toggles to 2 as well, since only state 2 leads to 1.
        const std::int32_t next = GetState() == 2 ? 1 : 2;
        StoreState(next);
        SetState(next);
        break;
    }
    case 2: SetHotspotCursor(0); return 1;
    // Modes that change no state return here and so skip the button sound below.
    default: return 1;
    }
    PlayEffect(kEffectButton);
    return 1;
}
