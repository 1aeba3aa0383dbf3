/*
 * Gives the timer, flicker, counter and set-reset devices their terminal links and draws the
 * symbols of these parts. The links depend on the position or, in the counter, on the branch value
 * passed in. The set-reset input also carries memory: two flags collect which inputs were fed
 * until ResetMeasureTerminals clears them, and the last values told to the owner keep NotifyOwner
 * quiet while nothing changes. The painters are free functions that get position and live state as
 * arguments, so they change no device.
 */
#include "wiring/devices/TimerDevices.h"

#include "wiring/devices/CDeviceGraphics.h"
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/devices/IDeviceOwner.h"

// ---- Link rules ----

int CCirOnTimerContact::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    return CCirChangeoverContact::ChangeoverLink(*this, terminal);
}

int CCirFlickerContact::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    if (IsDisabled())
        return kNoLink;
    switch (GetPosition()) {
    case 2: return PairLink(terminal, {{0, 2}});
    case 3: return PairLink(terminal, {{0, 1}});
    default: return kNoLink;
    }
}

int CCirCounter::GetLinkedTerminal(CPort* terminal, std::int32_t value)
{
    if (IsDisabled())
        return kNoLink;
    switch (IndexOf(terminal)) {
    case 0: return 1;
    case 1: return 0;
    case 2:
    case 3: return 4;
    // Two branches leave the common, and the value picks one: 0 leads to the count input, 1 to the
    // reset input, and 2 gives kNoLink, which tells the caller that no branch is left.
    case 4: return value == 0 ? 2 : (value == 1 ? 3 : kNoLink);
    default: return kNoLink;
    }
}

std::uint64_t CCirCounter::GetLookKey()
{
    std::uint64_t key = CCirDevice::GetLookKey();
    // The button is mixed in because it changes the drawing without touching the links.
    MixLookKey(key, m_nResetButton);
    return key;
}

int CCirSRRelayInput::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    if (IsDisabled())
        return kNoLink;
    // One way only: terminal 1 leads to 3, but 3 leads nowhere, so a path that came in by one
    // input cannot go back out through another. The lower bound also turns away an index below 0.
    const int n = IndexOf(terminal);
    return n >= 0 && n <= 2 ? 3 : kNoLink;
}

// Flags are only raised here, so both can stand in the same step; feeding input 0 leaves no mark.
void CCirSRRelayInput::NoteInputFed(int terminal)
{
    if (terminal == 2)
        m_bSetFed = true;
    else if (terminal == 1)
        m_bResetFed = true;
}

std::uint64_t CCirSRRelayInput::GetLookKey()
{
    std::uint64_t key = CCirDevice::GetLookKey();
    MixLookKey(key, m_bSetFed ? 1 : 0);
    MixLookKey(key, m_bResetFed ? 1 : 0);
    return key;
}

void CCirSRRelayInput::ResetMeasureTerminals()
{
    CCirDevice::ResetMeasureTerminals();
    m_bSetFed = false;
    m_bResetFed = false;
}

void CCirSRRelayInput::NotifyOwner()
{
    const std::int32_t powered = GetPowered();
    const std::int32_t conducting = GetState();
    // Either change counts, though only the powered flag is passed on: going from powered 1,
    // conducting 0 to 1, 1 calls the owner again with 1, and the owner gets the device itself to
    // read the rest.
    if (powered != m_nLastPowered || conducting != m_nLastConducting) {
        if (GetOwner())
            GetOwner()->OnDeviceEnergized(powered, this);
        // The values read before the call are stored, so a change the owner makes during it still
        // counts as new next time. They are stored without an owner too.
        m_nLastPowered = powered;
        m_nLastConducting = conducting;
    }
}

// ---- Painters ----

namespace {

void DrawTimedIec(CDeviceGraphics& g, int position, int l, int t, int r, int b, bool offDelay)
{
    const int cx = (l + r) / 2;
    g.Line(l, t + 6, cx - 2, t + 6);
    g.Line(cx + 2, t + 6, r, t + 6);
    g.Line(cx, t + 16, cx, b);
    // The delay mark: two bars and a half circle, opening toward the moving blade for on-delay,
    // away from it for off-delay.
    const double sweep = offDelay ? -180 : 180;
    // The bars must end where the half circle is: at the left edge of its 6-wide box for on-delay,
    // at the right edge for off-delay. With cx = 20 in position 2 the box spans 22 to 28, so the
    // bars stop at 22 or 28.
    if (position == 2) {
        g.Line(cx, t + 16, cx - 6, t + 2);
        g.Line(cx - 2, t + 9, offDelay ? cx + 8 : cx + 2, t + 9);
        g.Line(cx - 1, t + 12, offDelay ? cx + 8 : cx + 2, t + 12);
        g.Arc(cx + 2, t + 7, 6, 6, 90, sweep);
    } else {
        g.Line(cx, t + 16, cx + 6, t + 2);
        g.Line(cx + 3, t + 9, offDelay ? cx + 10 : cx + 4, t + 9);
        g.Line(cx + 2, t + 12, offDelay ? cx + 10 : cx + 4, t + 12);
        g.Arc(cx + 4, t + 7, 6, 6, 90, sweep);
    }
}

void DrawTimedKs(CDeviceGraphics& g, int position, int l, int t, int r, int b, bool offDelay)
{
    const int cx = (l + r) / 2;
    g.Ellipse(cx - 8, t + 4, 5, 5);
    g.Ellipse(cx + 3, t + 4, 5, 5);
    g.Ellipse(cx - 2, t + 16, 5, 5);
    g.Line(l, t + 6, cx - 8, t + 6);
    g.Line(cx + 8, t + 6, r, t + 6);
    g.Line(cx, t + 21, cx, b);
    g.Line(cx, t + 16, position == 2 ? cx - 3 : cx + 3, t + 4);
    // The delay mark as the schematic libraries draw their timed contacts: a thin stem from the
    // blade and a half circle; the late movement runs from the arc towards its centre. The blade
    // moves right when the timer operates (position 3), so an on-delay contact has its centre to
    // the right (late when operating) and an off-delay one to the left (late when releasing).
    const std::uint32_t keep = g.GetPenArgb();
    const int y = t + 12;                           // below the fixed contacts' circles
    // The blade moves 3 sideways over a rise of 12, so at y, 4 above its pivot, it is 1 off the
    // middle.
    const int xb = position == 2 ? cx - 1 : cx + 1; // on the blade
    g.SetPenArgb(keep, 1.0);
    if (!offDelay) {
        g.Line(xb, y, cx + 6, y);
        g.Arc(cx + 6, y - 3, 6, 6, 90, 180);
    } else {
        g.Line(xb, y, cx + 9, y);
        g.Arc(cx + 3, y - 3, 6, 6, 90, -180);
    }
    // Only the colour was read back; the width returns to a fixed 2.0.
    g.SetPenArgb(keep, 2.0);
}

void DrawCounterInput(CDeviceGraphics& g, int simulating, int energized, int l, int t, int r, int b, const char* text)
{
    g.SetPen(simulating, energized);
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    g.Ellipse(cx - 8, cy - 7, 16, 14);
    g.Line(cx, t, cx, cy - 7);
    g.Line(cx, cy + 7, cx, b);
    g.Text(cx - 8, cy - 7, 16, 14, text, true);
}

void DrawTimedContact(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r, int b,
                      bool offDelay)
{
    // The pen comes first, since the KS painter reads its colour back for the delay mark.
    g.SetPen(simulating, energized);
    if (g.IsIEC())
        DrawTimedIec(g, position, l, t, r, b, offDelay);
    else
        DrawTimedKs(g, position, l, t, r, b, offDelay);
}

} // namespace

void DrawOnTimerContactSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r,
                              int b)
{
    DrawTimedContact(g, simulating, energized, position, l, t, r, b, false);
}

void DrawOffTimerContactSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r,
                               int b)
{
    DrawTimedContact(g, simulating, energized, position, l, t, r, b, true);
}

void DrawFlickerContactSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r,
                              int b)
{
    g.SetPen(simulating, energized);
    const int cx = (l + r) / 2;
    const std::uint32_t ink = g.GetPenArgb();
    if (g.IsIEC()) {
        g.Line(l, b - 6, cx - 4, b - 6);
        g.Line(cx + 4, b - 6, r, b - 6);
        g.Line(cx, b - 16, cx, t);
        // The blade hangs on the left lead, the common: position 2 joins it to the lead from the
        // top, any other position to the right lead.
        if (position == 2) {
            g.Line(cx, b - 16, cx - 4, b - 6);
            g.FillPolygon({{cx - 4, b - 14}, {cx + 1, b - 11}, {cx + 1, b - 17}}, ink);
        } else {
            g.Line(cx - 4, b - 6, cx + 4, b - 6);
            g.FillPolygon({{cx + 1, b - 3}, {cx + 1, b - 9}, {cx + 7, b - 6}}, ink);
        }
        return;
    }
    DrawKsChangeoverTerminals(g, l, t, r, b);
    if (position == 2)
        g.Line(cx, t + 5, cx - 3, b - 8);
    else
        g.Line(cx - 3, b - 8, cx + 3, b - 8);
}

void DrawCounterCountInput(CDeviceGraphics& g, int simulating, int energized, int, int l, int t, int r, int b)
{
    DrawCounterInput(g, simulating, energized, l, t, r, b, "ci");
}

void DrawCounterResetInput(CDeviceGraphics& g, int simulating, int energized, int, int l, int t, int r, int b)
{
    DrawCounterInput(g, simulating, energized, l, t, r, b, "rs");
}

void DrawSRRelayInputSymbol(CDeviceGraphics& g, const CCirDevice& device, int simulating, int position, int l, int t,
                            int r, int b, int select24V)
{
    const bool live = simulating && position != 0;
    // The selector needs more than the REF box: with position 2, accumulator 1 and set value 0 the
    // box is red but the selector stays black. Its colour does not depend on select24V, which only
    // turns the lever.
    const bool live24 = live && device.GetAccumulator() == 1 && device.GetSetValue() == 1;
    g.SetPenArgb(live24 ? CDeviceGraphics::kRed : CDeviceGraphics::kBlack);
    g.Ellipse(l + 12, t, 5, 5);
    g.Ellipse(l + 3, b - 17, 5, 5);
    g.Ellipse(l + 16, b - 17, 5, 5);
    g.Line(l + 14, t + 5, select24V ? l + 8 : l + 16, b - 12);
    g.Text(l - 21, b - 29, 36, 12, "24V", false);
    g.Text(l + 21, b - 29, 36, 12, "12V", false);
    g.SetPenArgb(live ? CDeviceGraphics::kRed : CDeviceGraphics::kBlack);
    g.Rect(l, b - 12, r - l, 12);
    g.Text(l, b - 12, r - l, 12, "REF", true);
}
