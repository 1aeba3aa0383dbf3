#include "wiring/parts/Timers.h"

#include "wiring/objects/CHotspot.h"
#include "wiring/parts/PartKindTable.h"

namespace {

// Positions by state of an 8-pin timer: timed contact, instantaneous contact, coil.
const CPartKind::PositionTable kOnTimerPositions = {{2, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 1, 1}, {3, 1, 1}};
const CPartKind::PositionTable kOffTimerPositions = {{2, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 0, 1}, {3, 1, 1}};
// The flicker relay: contact, coil. State 2 is the output's off phase and 3 its on phase: the
// contact operates in the on phase, as the schematic's flicker a contact does and as the chart
// draws the output (it operated in the off phase, against its own trace).
const CPartKind::PositionTable kFlickerRelayPositions = {{2, 0}, {2, 0}, {2, 1}, {3, 1}};

// The value in the socket's lower right corner.
void DrawTimerValueBox(QPainter& dc, const CRect& box, int angle, std::int32_t value)
{
    DrawTimedRelayValueText(dc, box, angle, box.right - 36, box.bottom - 17, 15, value);
}

} // namespace

// ---- On-delay timer ----

COnTimer8Pin::COnTimer8Pin(int withName, int initialState) : CTimedRelayKind(kKind, 105, 59, &kOnTimerPositions)
{
    Construct({&m_timed, &m_contact, &m_coil}, withName, initialState);
}

void COnTimer8Pin::OnDeviceEnergized(std::int32_t, ICirDevice* device)
{
    if (device != &m_coil || IsDamagedInRun())
        return;
    const bool inPath = m_coil.IsInPath() != 0;
    const bool powered = m_coil.GetPowered() != 0;
    if (inPath)
        EnterReportedState(powered ? 4 : 3);
    else if (!powered)
        EnterReportedState(1);
}

void COnTimer8Pin::Draw(QPainter& dc, IRealView* view)
{
    CTerminalObj::Draw(dc, view);
    if (IsSimulating())
        DrawTimerValueBox(dc, CircuitBox(), GetAngle(), m_coil.GetAccumulator());
}

void COnTimer8Pin::DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView*)
{
    DrawEightPinTimerCircuit(dc, CircuitFrame(simulating), m_timed, m_contact, m_coil, false);
}

// ---- Off-delay timer ----

COffTimer8Pin::COffTimer8Pin(int withName, int initialState) : CTimedRelayKind(kKind, 105, 59, &kOffTimerPositions)
{
    Construct({&m_timed, &m_contact, &m_coil}, withName, initialState);
}

void COffTimer8Pin::OnDeviceEnergized(std::int32_t, ICirDevice* device)
{
    if (device != &m_coil || IsDamagedInRun())
        return;
    const bool inPath = m_coil.IsInPath() != 0;
    const bool powered = m_coil.GetPowered() != 0;
    // Out of the path but still powered is the off-delay running: the timed contact stays.
    if (inPath)
        EnterReportedState(powered ? 4 : 2);
    else if (!powered)
        EnterReportedState(1);
    // The instantaneous contact follows the coil's own supply (both of its ends reached), not the
    // delayed output: state 4 alone held it closed until the time ran out, so a lamp behind it stayed
    // lit after the coil had dropped. (A coil cut off on one side is still in the path.)
    if (powered && GetState() == 4)
        m_contact.SetPosition(m_coil.GetMeasurePhase1() != -1 && m_coil.GetMeasurePhase2() != -1 ? 1 : 0);
}

void COffTimer8Pin::Draw(QPainter& dc, IRealView* view)
{
    CTerminalObj::Draw(dc, view);
    if (IsSimulating())
        DrawTimerValueBox(dc, CircuitBox(), GetAngle(), m_coil.GetAccumulator());
}

void COffTimer8Pin::DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView*)
{
    DrawEightPinTimerCircuit(dc, CircuitFrame(simulating), m_timed, m_contact, m_coil, true);
}

// ---- Flicker relay ----

CFricker8Pin::CFricker8Pin(int withName, int initialState) : CTimedRelayKind(kKind, 105, 59, &kFlickerRelayPositions)
{
    Construct({&m_contact, &m_coil}, withName, initialState);
}

void CFricker8Pin::OnDeviceEnergized(std::int32_t, ICirDevice* device)
{
    if (device != &m_coil || IsDamagedInRun())
        return;
    if (!m_coil.IsInPath()) {
        EnterReportedState(1);
        return;
    }
    // The coil's position written by the new state would overwrite the output phase the engine
    // keeps in its conducting flag; it is put back.
    const std::int32_t phase = m_coil.GetState();
    if (EnterReportedState(m_coil.GetPowered() ? 3 : 2))
        m_coil.SetPosition(phase != 0 ? 1 : 0);
}

void CFricker8Pin::Draw(QPainter& dc, IRealView* view)
{
    CTerminalObj::Draw(dc, view);
    if (IsSimulating())
        DrawTimerValueBox(dc, CircuitBox(), GetAngle(), m_coil.GetAccumulator());
}

void CFricker8Pin::DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView*)
{
    DrawFlickerRelayCircuit(dc, CircuitFrame(simulating), m_contact, m_coil);
}

// ---- Counter ----

CCounter8Pin::CCounter8Pin(int withName, int initialState) : CTimedRelayKind(kKind, 105, 59)
{
    Construct({&m_contact, &m_counter}, withName, initialState);
}

void CCounter8Pin::PushDevicePositions(std::int32_t state, const SPartStateRow&)
{
    if (state < 0 || state > 3)
        return;
    m_contact.SetPosition(state == 3 ? 1 : 0);
    m_counter.SetPosition(state == 3 ? 1 : 0);
    m_counter.SetResetButton(state == 2 ? 1 : 0);
}

void CCounter8Pin::OnDeviceEnergized(std::int32_t, ICirDevice* device)
{
    if (device != &m_counter || IsDamagedInRun())
        return;
    if (!m_counter.IsInPath()) {
        SetState(1);
        return;
    }
    SetState(m_counter.GetPowered() ? 3 : 1);
    PlayEffect(8);
}

int CCounter8Pin::OnMouse(int inside, int x, int y, IRealView*, QPainter*, int hitType)
{
    const CHotspot* hotspot = ButtonUnder(inside, x, y, hitType);
    if (!hotspot)
        return 0;
    if (hitType == 2)
        return 1;
    if (GetState() == 0)
        return 1;
    if (hitType == 0) {
        SetState(2);
        PlayEffect(2);
        m_counter.SetAccumulator(0);
    } else if (hitType == 3) {
        SetState(1);
        PlayEffect(2);
    }
    return 1;
}

void CCounter8Pin::Draw(QPainter& dc, IRealView* view)
{
    CTerminalObj::Draw(dc, view);
    if (IsSimulating())
        DrawTimerValueBox(dc, CircuitBox(), GetAngle(), m_counter.GetAccumulator());
}

void CCounter8Pin::DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView*)
{
    DrawCounterCircuit(dc, CircuitFrame(simulating), m_contact, m_counter, m_counter.GetLatch() == 1,
                       m_counter.GetResetButton() != 0);
}
