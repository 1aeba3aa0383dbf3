#include "wiring/devices/MotorDevices.h"

#include "model/CircuitCodes.h"
#include "wiring/devices/CDeviceGraphics.h"
#include "wiring/devices/IDeviceOwner.h"

#include <algorithm>
#include <array>

namespace {

bool IsPhase012(int p)
{
    return p == 0 || p == 1 || p == 2;
}

// +1 for the cyclic orders (0,1,2), (1,2,0), (2,0,1); -1 for the reverse ones; 0 otherwise.
int Order(int a, int b, int c)
{
    if (!IsPhase012(a) || !IsPhase012(b) || !IsPhase012(c) || a == b || b == c || a == c)
        return 0;
    return b == (a + 1) % 3 ? 1 : -1;
}

} // namespace

CCirMotor::CCirMotor(int terminalCount) : CCirDevice(terminalCount), m_phases(terminalCount, kNone) {}

std::uint8_t CCirMotor::GetRecorded(int i) const
{
    return i >= 0 && i < static_cast<int>(m_phases.size()) ? m_phases[static_cast<std::size_t>(i)] : kNone;
}

void CCirMotor::ClearRecord()
{
    std::fill(m_phases.begin(), m_phases.end(), kNone);
}

bool CCirMotor::Record(const CPort* terminal, std::int32_t value)
{
    const int n = IndexOf(terminal);
    if (n < 0 || n >= static_cast<int>(m_phases.size()))
        return false;
    m_phases[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(value);
    return true;
}

int CCirMotor::GetLinkedTerminal(CPort* terminal, std::int32_t value)
{
    if (value == circuit::kNoPhase || IsDisabled() || !GetOwner())
        return kNoLink;
    if (!Record(terminal, value))
        return kNoLink;
    const int d = Decide();
    if (d < 0)
        return kNoLink;
    if (MayStart(GetOwner()->GetState(), d)) {
        SetPowered(1);
        SetInPath(1);
        GetOwner()->SetState(d);
    }
    return kAbsorbed;
}

int CCirMotor::CheckOverload(std::int32_t a, std::int32_t b)
{
    CCirDevice::CheckOverload(a, b);
    IDeviceOwner* owner = GetOwner();
    if (!owner)
        return 0;
    // A burnt motor keeps its state and its record.
    if (owner->GetState() != 0) {
        if (GetPowered() == 0 && owner->GetState() != kStopped)
            owner->SetState(kStopped);
        ClearRecord();
    }
    return 0;
}

int CCirDCMotor::Decide() const
{
    const int p0 = m_phases[0], p1 = m_phases[1];
    if ((p0 == 0 && p1 == 1) || (p0 == 0 && p1 == 2) || (p0 == 1 && p1 == 2))
        return kForward;
    if ((p0 == 1 && p1 == 0) || (p0 == 2 && p1 == 0) || (p0 == 2 && p1 == 1))
        return kReverse;
    return -1;
}

int CCirACMotor1Phase3Line::Decide() const
{
    const int p0 = m_phases[0], p1 = m_phases[1];
    return IsPhase012(p0) && IsPhase012(p1) && p0 != p1 ? kForward : -1;
}

bool CCirACMotor1Phase3Line::MayStart(std::int32_t ownerState, int) const
{
    return ownerState != kForward;
}

int CCirACMotor1Phase5Line::Decide() const
{
    const int p0 = m_phases[0], p1 = m_phases[1], p2 = m_phases[2], p3 = m_phases[3];
    // A winding whose ends carry one phase has no voltage across it: without it across the main
    // winding the motor does not turn at all, without it across the auxiliary winding it runs on the
    // main winding as if the auxiliary one were not supplied.
    if (p0 == kNone || p1 == kNone || p0 == p1)
        return -1;
    if (p2 == kNone || p3 == kNone || p2 == p3)
        return kForward; // main winding only
    return p0 == p2 && p1 == p3 ? kForward : kReverse;
}

int CCirACMotor3Phase4Line::Decide() const
{
    const int o = Order(m_phases[0], m_phases[1], m_phases[2]);
    return o > 0 ? kForward : (o < 0 ? kReverse : -1);
}

int CCirACMotor3Phase8Line::GetLinkedTerminal(CPort* terminal, std::int32_t value)
{
    if (value != circuit::kNoPhase && !IsDisabled())
        Record(terminal, value);
    return kNoLink;
}

int CCirACMotor3Phase8Line::OnTerminalSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex,
                                             std::int32_t phase)
{
    if ((phase == circuit::kStarDeltaEndMarker || phase == circuit::kStarDeltaStartMarker) && !IsDisabled())
        Record(terminal, phase);
    return CCirDevice::OnTerminalSignal(terminal, value, sourceIndex, phase);
}

int CCirACMotor3Phase8Line::Decide() const
{
    const int p0 = m_phases[0], p1 = m_phases[1], p2 = m_phases[2];
    const int p3 = m_phases[3], p4 = m_phases[4], p5 = m_phases[5];
    const int o = Order(p0, p1, p2);
    if (o == 0)
        return -1;
    if (p3 == 100 && p4 == 100 && p5 == 100)
        return o > 0 ? kForward : kReverse; // star
    if (p3 == p1 && p4 == p2 && p5 == p0)
        return kForward; // delta
    if (p3 == p2 && p4 == p0 && p5 == p1)
        return kReverse;
    return -1;
}

int CCirACMotor3Phase8Line::CheckOverload(std::int32_t a, std::int32_t b)
{
    // The engine marks the windings consistent through the accumulator while its markers passed.
    const bool ready = GetAccumulator() == 1;
    const int d = Decide();
    // The engine powers no star-delta motor: its windings end in it, and its markers are no supply.
    // Supplied in star or in delta it draws its power over the supply's voltage, as the other
    // motors do, and the rating check below reads that current and writes it to the part.
    if (!IsDisabled() && ready && d >= 0) {
        SetPowered(1);
        SetInPath(1);
    }
    CCirDevice::CheckOverload(a, b);
    IDeviceOwner* owner = GetOwner();
    if (!owner || owner->GetState() == 0)
        return 0;
    if (d >= 0 && d != owner->GetState() && ready) {
        SetPowered(1);
        SetInPath(1);
        owner->SetState(d);
    }
    if (!ready && GetPowered() == 0 && owner->GetState() != kStopped)
        owner->SetState(kStopped);
    ClearRecord();
    return 0;
}

// ---- Symbols (the same in both standards) ----

void CCirMotor::DrawMotor(CDeviceGraphics& g, const CRect& box, const std::vector<int>& dotX,
                          const std::vector<std::pair<int, int>>& leads, int, int circleLeft) const
{
    const int T = box.top, B = box.bottom;
    for (int x : dotX)
        g.Dot(x, T);
    for (const auto& [x, endX] : leads)
        g.Lines({{x, T + 6}, {x, B - 23}, {endX, B - 14}});
    g.Ellipse(circleLeft, B - 16, 16, 16);
    g.Text(circleLeft, B - 16, 16, 16, "M", true);
}

namespace {

void DrawThreeLineMotor(CDeviceGraphics& g, const CRect& box)
{
    const int L = box.left, T = box.top, R = box.right, B = box.bottom, cx = (L + R) / 2;
    g.Dot(L, T);
    g.Dot(cx - 3, T);
    g.Dot(R - 6, T);
    g.Lines({{L + 3, T + 6}, {L + 3, B - 23}, {cx - 6, B - 14}});
    g.Line(cx, T + 6, cx, B - 16);
    g.Lines({{R - 3, T + 6}, {R - 3, B - 23}, {cx + 6, B - 14}});
    g.Ellipse(cx - 8, B - 16, 16, 16);
    g.Text(cx - 8, B - 16, 16, 16, "M", true);
}

} // namespace

void CCirDCMotor::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    DrawThreeLineMotor(g, box);
}

void CCirACMotor1Phase3Line::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    DrawThreeLineMotor(g, box);
}

void CCirACMotor1Phase5Line::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    const int L = box.left, T = box.top, R = box.right, B = box.bottom, cx = (L + R) / 2;
    DrawMotor(g, box, {L, L + 25, cx - 3, cx + 22, R - 6},
              {{L + 3, cx - 6}, {L + 28, cx - 6}, {cx + 25, cx + 6}, {R - 3, cx + 6}}, cx, cx - 8);
    g.Line(cx, T + 6, cx, B - 16);
}

void CCirACMotor3Phase4Line::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    // This motor shows its running state (the conducting flag), not the energising.
    g.SetPen(simulating, GetState());
    const int L = box.left, R = box.right, cx = (L + R) / 2;
    std::vector<int> dots;
    std::vector<std::pair<int, int>> leads;
    for (int i = 0; i < 4; ++i) {
        dots.push_back(L + 25 * i);
        leads.emplace_back(L + 3 + 25 * i, i < 2 ? cx - 6 : cx + 6);
    }
    DrawMotor(g, box, dots, leads, cx, cx - 8);
}

void CCirACMotor3Phase8Line::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    const int L = box.left, T = box.top, R = box.right, B = box.bottom, cx = (L + R) / 2;
    const int x0 = cx - 8;
    std::vector<int> dots;
    std::vector<std::pair<int, int>> leads;
    for (int i = 0; i < 7; ++i) {
        dots.push_back(L + 25 * i);
        if (i < 3)
            leads.emplace_back(L + 3 + 25 * i, x0 + 2);
        if (i > 3)
            leads.emplace_back(L + 3 + 25 * i, x0 + 14);
    }
    DrawMotor(g, box, dots, leads, cx, x0);
    g.Line(L + 78, T + 6, L + 78, B - 16);
}
