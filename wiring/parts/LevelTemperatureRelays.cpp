/*
 * Implements two relays and the two sensors that go with them. The relays pass unit reports to the
 * shared base and draw their circuits, while the sensors turn button clicks into a level or a
 * temperature held in their device. Since base class calls can overwrite or reload device values,
 * the sensors save or restore their value around those calls, and the order matters.
 */
#include "wiring/parts/LevelTemperatureRelays.h"

#include "platform/archive/CArchive.h"
#include "wiring/objects/CHotspot.h"

#include <algorithm>

namespace {

// Hotspot types of the sensors' two buttons.
constexpr std::int32_t kTimedSensorRaiseButton = 2;
constexpr std::int32_t kTimedSensorLowerButton = 4;

// Positions by state of the level and temperature relays (contact, unit) and the temperature
// sensor.
const CPartKind::PositionTable kFloatlessRelayPositions = {{3, 0}, {3, 0}, {2, 1}};
const CPartKind::PositionTable kTemperatureRelayPositions = {{2, 1}, {2, 1}, {2, 0}, {0, 1}, {3, 1}};
const CPartKind::PositionTable kTemperatureSensorPositions = {{0}, {0}, {1}};

} // namespace

// ---- Floatless relay ----

CFloatlessRelay8Pin::CFloatlessRelay8Pin(int withName, int initialState)
    : CTimedRelayKind(kKind, 139, 76, &kFloatlessRelayPositions)
{
    Construct({&m_contact, &m_unit}, withName, initialState);
}

void CFloatlessRelay8Pin::OnDeviceEnergized(std::int32_t, ICirDevice* device)
{
    FollowUnitReport(device, m_unit, 2);
}

void CFloatlessRelay8Pin::DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView*)
{
    DrawFloatlessRelayCircuit(dc, CircuitFrame(simulating), m_contact, m_unit);
}

// ---- Floatless sensor ----

CFloatlessSensor::CFloatlessSensor(int withName, int initialState) : CTimedRelayKind(kKind, 0, 0)
{
    Construct({&m_sensor}, withName, initialState);
}

// The level runs against the state: state 3 gives terminal 0 and state 1 gives terminal 2.
std::int32_t CFloatlessSensor::LevelOfState(std::int32_t state) const
{
    switch (state) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 0;
    default: return m_sensor.GetSetValue();
    }
}

// No position table is given to the base for this sensor, so its device values are worked out
// here. State 2, for example, sets position 1, device state 1 and set value 1; state 0 sets the
// first two to 0 and leaves the set value as it was.
void CFloatlessSensor::PushDevicePositions(std::int32_t state, const SPartStateRow&)
{
    if (state < 0 || state > 3)
        return;
    m_sensor.SetPosition(state == 2 ? 1 : 0);
    m_sensor.SetState(state == 0 ? 0 : 1);
    m_sensor.SetSetValue(LevelOfState(state));
}

void CFloatlessSensor::CollectDevices(std::vector<CCircuitObj*>& list)
{
    // Read the level before the base call: in state 0 it comes from the device's own set value,
    // which the collection overwrites.
    const std::int32_t level = LevelOfState(GetState());
    CTimedRelayKind::CollectDevices(list);
    m_sensor.SetSetValue(level);
}

void CFloatlessSensor::SetInfo(const CObjInfo& info)
{
    // Taken before the base call for the same reason as in CollectDevices.
    const std::int32_t level = LevelOfState(GetState());
    CTimedRelayKind::SetInfo(info);
    m_sensor.SetSetValue(level);
}

int CFloatlessSensor::OnMouse(int inside, int x, int y, IRealView*, QPainter*, int hitType)
{
    const CHotspot* hotspot = ButtonUnder(inside, x, y, hitType);
    if (!hotspot)
        return 0;
    if (hitType == 2)
        return 1;
    if (hitType != 0)
        return 1;
    // Steps stop at both ends: raising in state 3 or lowering in state 1 leaves next equal to
    // state, so there is no change and no sound. State 0 reacts to neither button.
    const std::int32_t state = GetState();
    std::int32_t next = state;
    if (hotspot->m_nType == kTimedSensorRaiseButton && (state == 1 || state == 2))
        next = state + 1;
    else if (hotspot->m_nType == kTimedSensorLowerButton && (state == 2 || state == 3))
        next = state - 1;
    if (next != state) {
        SetState(next);
        PlayEffect(2);
    }
    return 1;
}

// ---- Temperature relay ----

CTemperatureRelay8Pin::CTemperatureRelay8Pin(int withName, int initialState)
    : CTimedRelayKind(kKind, 105, 60, &kTemperatureRelayPositions)
{
    Construct({&m_contact, &m_unit}, withName, initialState);
}

void CTemperatureRelay8Pin::OnDeviceEnergized(std::int32_t, ICirDevice* device)
{
    FollowUnitReport(device, m_unit, 4);
}

void CTemperatureRelay8Pin::DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView*)
{
    DrawTemperatureRelayCircuit(dc, CircuitFrame(simulating), m_contact, m_unit);
}

// ---- Temperature sensor ----

CTemperatureSensor::CTemperatureSensor(int withName, int initialState)
    : CTimedRelayKind(kKind, 0, 0, &kTemperatureSensorPositions)
{
    Construct({&m_sensor}, withName, initialState);
}

void CTemperatureSensor::SetTemperature(std::int32_t degrees)
{
    // Clamping here lets callers pass one degree more or less unchecked: lowering from 0 passes -1
    // and stays at 0.
    const std::int32_t t = std::clamp(degrees, 0, kMaxTemperature);
    m_sensor.SetAccumulator(t);
    m_sensor.SetReserved(0, t);
}

void CTemperatureSensor::Serialize(CArchive& ar)
{
    // The accumulator is the working value, so it is copied to the reserved slot before the record
    // is written; after loading, the slot sets the accumulator again, clamped.
    if (ar.IsStoring())
        m_sensor.SetReserved(0, GetTemperature());
    CTimedRelayKind::Serialize(ar);
    if (ar.IsLoading())
        SetTemperature(m_sensor.GetReserved(0));
}

void CTemperatureSensor::CopyFrom(CObj& source)
{
    CTimedRelayKind::CopyFrom(source);
    SetTemperature(m_sensor.GetReserved(0));
    // The start temperature goes along too, so a copy made during a run has the same value to
    // return to at the stop.
    if (const auto* sensor = dynamic_cast<const CTemperatureSensor*>(&source))
        m_nTemperatureAtStart = sensor->m_nTemperatureAtStart;
}

void CTemperatureSensor::SetSimulating(std::int32_t flag)
{
    // Acts only when the flag differs from the present mode, and so has to run before the base
    // call. Started at 20 and raised to 23, the sensor returns to 20 at the stop; a repeated start
    // call does not replace the 20 with 23.
    if (flag && !IsSimulating())
        m_nTemperatureAtStart = GetTemperature();
    else if (!flag && IsSimulating())
        SetTemperature(m_nTemperatureAtStart);
    CTimedRelayKind::SetSimulating(flag);
}

int CTemperatureSensor::OnMouse(int inside, int x, int y, IRealView*, QPainter*, int hitType)
{
    const CHotspot* hotspot = HitHotspot(inside, x, y);
    // The display window is no button.
    if (!hotspot || (hotspot->m_nType != kTimedSensorRaiseButton && hotspot->m_nType != kTimedSensorLowerButton))
        return 0;
    if (hitType == 2) {
        // The hotspot type doubles as the cursor number, so changing the button constants changes
        // the cursors too.
        SetHotspotCursor(hotspot->m_nType);
        return 1;
    }
    if (hitType != 0 || GetState() == 0)
        return 1;
    if (hotspot->m_nType == kTimedSensorRaiseButton) {
        SetTemperature(GetTemperature() + 1);
        // Any raise leads to state 2, but the sound comes only with the change of state: from 0
        // the first click plays it, later ones are silent.
        if (GetState() != 2) {
            SetState(2);
            PlayEffect(2);
        }
    } else {
        SetTemperature(GetTemperature() - 1);
        // State 1 returns only at zero. From 2 degrees, the first lowering click gives 1 and keeps
        // state 2; the second gives 0, switches to state 1 and plays the sound.
        if (GetTemperature() == 0 && GetState() != 1) {
            SetState(1);
            PlayEffect(2);
        }
    }
    return 1;
}

void CTemperatureSensor::Draw(QPainter& dc, IRealView* view)
{
    CTimedRelayKind::Draw(dc, view);
    // The display window is the third hotspot; without it there is no place for the value.
    if (Hotspots().size() < 3)
        return;
    // Turned about the window's corner, the text box lies along the window at every angle.
    const CRect window = Hotspots()[2].m_rect.Normalized();
    const CRect text(window.left, window.top, window.left + 36, window.top + 14);
    DrawTimedRelayValueText(dc, text, GetAngle(), window.left, window.top, 14, GetTemperature());
}
