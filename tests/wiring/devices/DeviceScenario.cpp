/*
 * Records what devices report to a fake part and builds small circuits around the simulation
 * engine. Devices are added and placed first, then Start hands them to the engine in the order of
 * adding, and Step advances it. During a step the devices call back into their owner, which logs
 * each call before running the test's handler.
 */
#include "DeviceScenario.h"

#include "model/CircuitCodes.h"
#include "wiring/devices/CCirRealLine.h"
#include "wiring/devices/SourceDevices.h"

// The new state is stored and logged before onState runs, so the handler sees both. A handler that
// calls SetState enters this method again; ForceState avoids that.
int CFakeOwner::SetState(std::int32_t state)
{
    m_nState = state;
    states.push_back(state);
    if (onState)
        onState(*this, state);
    return 1;
}

namespace {

// Gives null for a null device and for a circuit object that is not a CCirDevice.
CCirDevice* AsDevice(ICirDevice* device)
{
    return device ? dynamic_cast<CCirDevice*>(&device->GetCircuitObj()) : nullptr;
}

} // namespace

void CFakeOwner::OnDeviceEnergized(std::int32_t powered, ICirDevice* device)
{
    energized.push_back({powered, AsDevice(device)});
    if (onEnergized)
        onEnergized(*this, powered, AsDevice(device));
}

// Without a handler the answer is 0.
int CFakeOwner::UpdateFromDevices(ICirDevice* device)
{
    updates.push_back(AsDevice(device));
    return onUpdate ? onUpdate(*this, AsDevice(device)) : 0;
}

int CFakeOwner::GetPoleLink(std::int32_t, CPort*, std::int32_t)
{
    return m_nPoleLink;
}

void CFakeOwner::SetPresentValues(float current, float voltage)
{
    presentValues.emplace_back(current, voltage);
}

CDeviceScenario::CDeviceScenario()
{
    CSimEngineServices services;
    services.m_pFaultSink = &m_faults;
    m_engine.SetServices(services);
}

// Stops the engine while the devices in its list still exist; members are destroyed only after
// this body.
CDeviceScenario::~CDeviceScenario()
{
    if (m_bStarted)
        m_engine.Stop();
}

CFakeOwner& CDeviceScenario::AddOwner(std::int32_t kind, std::int32_t state)
{
    // Each owner is allocated separately, so references handed out earlier stay valid when the
    // vector grows.
    m_owners.push_back(std::make_unique<CFakeOwner>(kind, state));
    return *m_owners.back();
}

void CDeviceScenario::PlaceAt(CCirDevice& device, const std::vector<CPoint>& points)
{
    // The shorter of the two counts ends the loop: spare points are ignored, and terminals without
    // a point keep their position.
    for (int i = 0; i < device.GetTerminalCount() && i < static_cast<int>(points.size()); ++i) {
        const CPoint p = points[static_cast<std::size_t>(i)];
        device.GetTerminal(i)->SetPosition(p.x, p.y);
    }
}

CCirDCPower& CDeviceScenario::AddDcSource(std::int32_t volts, CPoint plus, CPoint minus)
{
    CFakeOwner& owner = AddOwner(1);
    CCirDCPower& s =
        Add(std::make_unique<CCirDCPower>(), &owner, circuit::kCatSource, circuit::kTypeDcSource, {plus, minus});
    s.SetTerminalPhases(0, 2, -1, -1);
    s.SetPresentVoltage(volts);
    s.SetMaxVoltage(volts);
    return s;
}

CCirACPower& CDeviceScenario::AddAcSource(std::int32_t volts, CPoint r, CPoint s)
{
    CFakeOwner& owner = AddOwner(2);
    CCirACPower& src =
        Add(std::make_unique<CCirACPower>(2), &owner, circuit::kCatSource, circuit::kTypeAcSource, {r, s});
    src.SetTerminalPhases(0, 1, -1, -1);
    src.SetPresentVoltage(volts);
    src.SetMaxVoltage(volts);
    return src;
}

CCirRealLine& CDeviceScenario::AddWire(CPoint a, CPoint b)
{
    auto wire = std::make_unique<CCirRealLine>();
    PlaceAt(*wire, {a, b});
    // The reference is taken before the move below empties `wire`.
    CCirRealLine& w = *wire;
    m_order.push_back(&w);
    m_devices.push_back(std::move(wire));
    return w;
}

bool CDeviceScenario::Start()
{
    auto& list = m_engine.GetObjectList();
    // The list is rebuilt from m_order, so a device added after Start joins only at the next
    // Start.
    list.clear();
    for (ICirDevice* d : m_order) {
        d->GetCircuitObj().SetInPath(0);
        d->SetDisabled(0);
        list.push_back(&d->GetCircuitObj());
    }
    m_bStarted = m_engine.Start(nullptr) != 0;
    return m_bStarted;
}

void CDeviceScenario::Step(int count)
{
    for (int i = 0; i < count; ++i)
        m_engine.Step();
}

void CDeviceScenario::Stop()
{
    if (m_bStarted)
        m_engine.Stop();
    // Clearing the flag keeps the destructor from stopping the engine twice.
    m_bStarted = false;
}
