#include "wiring/parts/ThermalRelays.h"

namespace {

// Per state, in device order. Thermal relay: 0 damaged, 1 normal, 2 tripped (heater, 95-96,
// 97-98).
const CGuardPartKind::PositionTable kThermalRelayPositions = {{1, 1, 0}, {1, 1, 0}, {0, 0, 1}};
// Contactors with a thermal relay: 0 damaged, 1 released, 2 released and tripped, 3 pulled in,
// 4 pulled in and tripped; the contactor's devices, then heater, 95-96, 97-98.
const CGuardPartKind::PositionTable kMC4a1bThermalPositions = {
    {0, 0, 1, 1, 1, 1, 0}, {0, 0, 1, 1, 1, 1, 0}, {0, 0, 1, 1, 0, 0, 1}, {1, 1, 0, 1, 1, 1, 0}, {1, 1, 0, 1, 1, 0, 1}};
// The 5a2b contactor's heater takes the 4a1b's positions: closed while the relay runs normally,
// so the motor current passes when the contactor is pulled in and not tripped.
const CGuardPartKind::PositionTable kMC5a2bThermalPositions = {{0, 1, 0, 0, 1, 1, 1, 1, 0},
                                                               {0, 1, 0, 0, 1, 1, 1, 1, 0},
                                                               {0, 1, 0, 0, 1, 1, 0, 0, 1},
                                                               {1, 0, 1, 1, 0, 1, 1, 1, 0},
                                                               {1, 0, 1, 1, 0, 1, 1, 0, 1}};

constexpr int kThermalHeaterLink = 50;

std::int32_t ThermalContactorState(bool pulledIn, bool tripped)
{
    return 1 + (pulledIn ? 2 : 0) + (tripped ? 1 : 0);
}

} // namespace

SThermalRelayDevices::SThermalRelayDevices()
{
    m_heater.SetLinkLength(kThermalHeaterLink);
    m_contact95.SetLabels("95", "96");
    m_contact97.SetLabels("97", "98");
    // The vertical drawing of the thermal-relay contacts.
    m_contact95.SetSymbolVariant(0);
    m_contact97.SetSymbolVariant(0);
}

void SThermalRelayDevices::FollowSymbolStandard(std::int32_t standard)
{
    const std::int32_t cross = standard == 1 ? 1 : 0;
    m_contact95.SetStandardFlag(cross);
    m_contact97.SetStandardFlag(cross);
}

void SThermalRelayDevices::SetName(const std::string& name)
{
    m_heater.SetName(name);
    m_contact95.SetName(name);
    m_contact97.SetName(name);
}

// ---- Thermal relay ----

CThermalRelay::CThermalRelay(int withName, int initState) : CGuardPartKind(45, kThermalRelayPositions)
{
    Construct({&m_thr.m_heater, &m_thr.m_contact95, &m_thr.m_contact97}, withName, initState);
}

CThermalRelay::~CThermalRelay() = default;

void CThermalRelay::Draw(QPainter& dc, IRealView* view)
{
    m_thr.FollowSymbolStandard(GetSymbolStandard());
    CGuardPartKind::Draw(dc, view);
}

int CThermalRelay::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    const std::int32_t before = GetState();
    const int handled = ToggleByHand(hit, x, y, mode, kEffectButton, 0);
    // The reset really resets: the heater's trip is forgotten, so the relay stays normal unless the
    // overload is still there, and the motor can start again in the same run.
    if (before == 2 && GetState() == 1) {
        m_thr.m_heater.SetTripped(0);
        m_thr.m_heater.SetAccumulator(0);
    }
    return handled;
}

int CThermalRelay::UpdateFromDevices(ICirDevice* device)
{
    if (!IsDevice(device, m_thr.m_heater))
        return 0;
    // An overload trips the relay; only the button resets it, and a trip by the button holds until
    // then as well.
    if (m_thr.m_heater.IsTripped() == 1 && GetState() == 1)
        SetState(2);
    return 1;
}

// ---- Contactors with a thermal relay ----

CThermalContactorKind::CThermalContactorKind(int kind, const PositionTable& positions, CCirCoil& coil,
                                             SThermalRelayDevices& thermal)
    : CGuardPartKind(kind, positions), m_coilDevice(coil), m_thermal(thermal)
{
}

void CThermalContactorKind::Draw(QPainter& dc, IRealView* view)
{
    m_thermal.FollowSymbolStandard(GetSymbolStandard());
    CGuardPartKind::Draw(dc, view);
}

int CThermalContactorKind::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    const CHotspot* hotspot = HitHotspot(hit, x, y);
    if (!hotspot)
        return 0;
    // The plunger is the first hotspot, the thermal relay's button the second, whatever their ids.
    const bool plunger = hotspot == &Hotspots().front();
    std::int32_t state = GetState();
    const bool known = state >= 1 && state <= 4;
    bool pulledIn = IsPulledIn(state), tripped = IsTripped(state);
    switch (mode) {
    case 0:
        if (plunger)
            pulledIn = true;
        else
            tripped = true;
        break;
    case 3:
        // As on the contactors without a thermal relay: the energised coil keeps the contactor
        // pulled in when the hand lets go of the plunger.
        if (plunger && IsSimulating() && m_coilDevice.GetPowered() == 1)
            return 1;
        [[fallthrough]];
    case 5:
        if (plunger)
            pulledIn = !pulledIn;
        else
            tripped = !tripped;
        break;
    case 2: SetHotspotCursor(0); return 1;
    default: return 1;
    }
    const bool wasTripped = IsTripped(state);
    if (known)
        state = ThermalContactorState(pulledIn, tripped);
    // The thermal relay's reset forgets the heater's trip, as the relay on its own does.
    if (known && wasTripped && !tripped) {
        m_thermal.m_heater.SetTripped(0);
        m_thermal.m_heater.SetAccumulator(0);
    }
    StoreState(state);
    SetState(state);
    PlayEffect(kEffectButton);
    return 1;
}

int CThermalContactorKind::UpdateFromDevices(ICirDevice* device)
{
    if (!IsDevice(device, m_thermal.m_heater))
        return 0;
    // Left to the button alone, an overloaded heater never tripped: the motor ran on through a
    // thermal relay set below its current.
    const std::int32_t state = GetState();
    if (m_thermal.m_heater.IsTripped() == 1 && state >= 1 && state <= 4 && !IsTripped(state))
        SetState(ThermalContactorState(IsPulledIn(state), true));
    return 1;
}

void CThermalContactorKind::OnDeviceEnergized(std::int32_t powered, ICirDevice* device)
{
    if (!IsDevice(device, m_coilDevice))
        return;
    // The coil moves the contactor and leaves the thermal relay as it is. Entering the tripped
    // state with the coil would open the part's own 95-96 contact, and a coil held through it
    // would drop out and pull in again at every step.
    SetState(ThermalContactorState(powered != 0, IsTripped(GetState())));
    PlayEffect(kEffectContact);
}

void CThermalContactorKind::SetDisplayName(const std::string& name)
{
    CGuardPartKind::SetDisplayName(name);
    NameThermalDevices();
}

void CThermalContactorKind::SetInfo(const CObjInfo& info)
{
    CGuardPartKind::SetInfo(info);
    NameThermalDevices();
}

void CThermalContactorKind::CollectDevices(std::vector<CCircuitObj*>& list)
{
    CGuardPartKind::CollectDevices(list);
    NameThermalDevices();
}

void CThermalContactorKind::NameThermalDevices()
{
    m_thermal.SetName(GetDisplayName() + "THR");
}

CMC4a1bIntergratingThermalRelay::CMC4a1bIntergratingThermalRelay(int withName, int initState)
    : CThermalContactorKind(46, kMC4a1bThermalPositions, m_mc.m_coil, m_thr)
{
    Construct({&m_mc.m_main, &m_mc.m_contact43, &m_mc.m_contact31, &m_mc.m_coil, &m_thr.m_heater, &m_thr.m_contact95,
               &m_thr.m_contact97},
              withName, initState);
}

CMC4a1bIntergratingThermalRelay::~CMC4a1bIntergratingThermalRelay() = default;

CMC5a2bIntergratingThermalRelay::CMC5a2bIntergratingThermalRelay(int withName, int initState)
    : CThermalContactorKind(47, kMC5a2bThermalPositions, m_mc.m_coil, m_thr)
{
    Construct({&m_mc.m_contact13, &m_mc.m_contact21, &m_mc.m_main, &m_mc.m_contact43, &m_mc.m_contact31, &m_mc.m_coil,
               &m_thr.m_heater, &m_thr.m_contact95, &m_thr.m_contact97},
              withName, initState);
}

CMC5a2bIntergratingThermalRelay::~CMC5a2bIntergratingThermalRelay() = default;
