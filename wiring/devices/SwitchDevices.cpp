/*
 * Decides which terminals a switch contact joins and draws its symbol, both from the one position
 * number the owning part writes. The link rules here test the disabled flag first and the position
 * second, so a disabled contact conducts in no position and a position without a case joins
 * nothing. The symbols turn the same position into closed-or-open flags for the shared contact
 * painters or, for the toggle and forward/reverse switches, into lines of their own. A link rule
 * and its symbol must change together, or the drawing shows a path the engine does not follow.
 */
#include "wiring/devices/SwitchDevices.h"

#include "wiring/devices/CDeviceGraphics.h"
#include "wiring/devices/ContactPainters.h"

// ---- Link rules ----

int CCirMicroSwitchLong::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    if (IsDisabled())
        return kNoLink;
    switch (GetPosition()) {
    case 0: return PairLink(terminal, {{0, 2}});
    case 1: return PairLink(terminal, {{0, 1}});
    default: return kNoLink;
    }
}

int CCirFootSwitch::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    if (IsDisabled())
        return kNoLink;
    switch (GetPosition()) {
    case 0: return PairLink(terminal, {{0, 1}});
    case 1: return PairLink(terminal, {{0, 2}});
    default: return kNoLink;
    }
}

// The base call comes first, so that the state ends at 1 whatever that call leaves there, in
// position 0 as well as in position 1.
void CCirFootSwitch::SetPosition(std::int32_t position)
{
    CCirDevice::SetPosition(position);
    SetState(1); // one of its two contacts is always closed
}

// The three-step switch inherits this rule. Its middle position 0 has no case, so the common
// terminal 1 is left unjoined, which matches the upright blade DrawToggle draws for it.
int CCirToggleSwitch2Step::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    if (IsDisabled())
        return kNoLink;
    switch (GetPosition()) {
    case 2: return PairLink(terminal, {{1, 0}});
    case 3: return PairLink(terminal, {{1, 2}});
    default: return kNoLink;
    }
}

int CCirForwardReverseSwitch::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    if (IsDisabled())
        return kNoLink;
    switch (GetPosition()) {
    case 2: return PairLink(terminal, {{0, 3}, {1, 2}});
    case 3: return PairLink(terminal, {{0, 1}, {2, 3}});
    default: return kNoLink;
    }
}

// ---- Symbols ----

void CCirPushContactA::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    DrawPushMakeContact(g, simulating, IsBaseEnergized(), GetPosition() == 1 ? 1 : 0, box.left, box.top, box.right,
                        box.bottom, 1, 0);
}

// The fourth argument means closed, not pushed: position 1 is the joined one for a break contact
// too, so it gets the same test as the make contact.
void CCirPushContactB::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    DrawPushBreakContact(g, simulating, IsBaseEnergized(), GetPosition() == 1 ? 1 : 0, box.left, box.top, box.right,
                         box.bottom, 1, GetLinkLength(), 0);
}

void CCirLimitContactA::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    DrawLimitMakeContact(g, simulating, IsBaseEnergized(), GetPosition() == 1 ? 1 : 0, box.left, box.top, box.right,
                         box.bottom);
}

void CCirLimitContactB::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    DrawLimitBreakContact(g, simulating, IsBaseEnergized(), GetPosition() == 1 ? 1 : 0, box.left, box.top, box.right,
                          box.bottom, GetLinkLength());
}

void CCirMicroSwitchLong::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    const int L = box.left, T = box.top, W = box.Width(), H = box.Height();
    const int cx = (box.left + box.right) / 2;
    const int e = IsBaseEnergized();
    g.SetPen(simulating, e);
    g.Dot(L, T + H - 6);
    g.Line(L + 3, T, L + 3, T + H - 6);
    g.Line(L + 3, T, L + W - 3, T);
    DrawLimitMakeContactVertical(g, simulating, e, GetPosition() != 0 ? 1 : 0, cx - 3, T, cx + 3, box.bottom, 0);
    DrawLimitBreakContactVertical(g, simulating, e, GetPosition() == 0 ? 1 : 0, L + W - 6, T, L + W, box.bottom, 0,
                                  GetLinkLength());
}

void CCirFootSwitch::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    if (g.IsIEC())
        DrawIEC(g, simulating, box);
    else
        DrawKS(g, simulating, box);
}

void CCirFootSwitch::DrawIEC(CDeviceGraphics& g, int simulating, const CRect& box)
{
    const int L = box.left, T = box.top;
    const int p = GetPosition() == 0 ? 1 : 0; // the break contact is the closed one at rest
    // p goes in twice, as the live flag and as the closed flag, because only the closed contact
    // can carry the path. Position 0 gives 1, 1 here and 0, 0 for the make contact below.
    DrawPushBreakContact(g, simulating, p, p, L + 20, T + 4, L + 66, T + 18, 0, GetLinkLength(), 0);
    DrawPushMakeContact(g, simulating, 1 - p, 1 - p, L + 20, T + 18, L + 66, T + 32, 0, 0);
    g.SetPen(simulating, IsBaseEnergized());
    g.Dot(L, T + 7);
    g.Line(L + 6, T + 11, L + 24, T + 11);
    g.Line(L + 20, T + 11, L + 20, T + 26);
    // The printed numbers are not the link indices: 1 stands at terminal 0, 2 at terminal 1 and 4
    // at terminal 2, as the upper contact is the one closed in position 0.
    g.Text(L, T + 15, 16, 16, "1", false);
    g.Text(L + 66, T + 4, 16, 16, "2", false);
    g.Text(L + 66, T + 18, 16, 16, "4", false);
}

void CCirFootSwitch::DrawKS(CDeviceGraphics& g, int simulating, const CRect& box)
{
    const int L = box.left, T = box.top, H = box.Height();
    const int p = GetPosition() == 0 ? 1 : 0;
    DrawPushBreakContact(g, simulating, p, p, L + 20, T, L + 66, T + 14, 0, 0, 1);
    // The lower contact is placed from the bottom edge, so the joint stretches with the box. With
    // H = 40 the contacts' middles lie at T + 7 and T + 33, where the vertical line starts and
    // ends.
    DrawPushMakeContact(g, simulating, 1 - p, 1 - p, L + 20, T + H - 14, L + 66, T + H, 0, 1);
    g.SetPen(simulating, IsBaseEnergized());
    g.Dot(L, T + 3);
    g.Line(L + 6, T + 7, L + 24, T + 7);
    g.Line(L + 20, T + 7, L + 20, T + H - 7);
    g.Text(L, T + 11, 16, 16, "1", false);
    g.Text(L + 66, T, 16, 16, "2", false);
    g.Text(L + 66, T + H - 14, 16, 16, "4", false);
}

void CCirToggleSwitch2Step::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    DrawToggle(g, simulating, box, false);
}

void CCirToggleSwitch3Step::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    DrawToggle(g, simulating, box, true);
}

void CCirToggleSwitch2Step::DrawToggle(CDeviceGraphics& g, int simulating, const CRect& box, bool threeStep)
{
    const int position = GetPosition();
    if (position != 2 && position != 3 && !(threeStep && position == 0))
        return;
    const int L = box.left, T = box.top, W = box.Width(), H = box.Height();
    const int cxp = (box.left + box.right) / 2; // page column
    const int cx = cxp - L;                     // the same, from the box's left edge
    // A third of the room on each side of the middle, less a margin of 5. With W = 66 and cx = 33
    // both are 28 / 3 = 9, so the upper dots start at 14 and 46.
    const int p = (cx - 5) / 3, q = (W - cx - 5) / 3;
    const int ym = H - 8 - (H - 14) / 2;
    const std::uint32_t state = simulating && IsBaseEnergized() ? CDeviceGraphics::kRed : CDeviceGraphics::kBlack;
    const std::uint32_t leftInk = position == 2 ? state : CDeviceGraphics::kBlack;
    const std::uint32_t rightInk = position == 3 ? state : CDeviceGraphics::kBlack;
    // The common is live only through the side it is switched to, so the middle position keeps it
    // black even while the base flag is set.
    const std::uint32_t commonInk = position == 0 ? CDeviceGraphics::kBlack : state;

    g.SetPenArgb(leftInk);
    g.Dot(L + 2, T + H - 8);
    g.Dot(L + p + 5, T);
    g.Lines({{L + 5, T + H - 8}, {L + 5, T + 3}, {L + p + 5, T + 3}});
    g.SetPenArgb(rightInk);
    g.Dot(L + W - 8, T + H - 8);
    g.Dot(L + W - 11 - q, T);
    g.Lines({{L + W - 5, T + H - 8}, {L + W - 5, T + 3}, {L + W - 5 - q, T + 3}});
    g.SetPenArgb(commonInk);
    g.Dot(L + cx - 3, T + H - 8);
    g.Line(L + cx, T + H - 8, L + cx, T + ym);
    // The blade ends at the inner edge of an upper dot, 6 wide: the right edge of the left dot or
    // the left edge of the right one, 20 or 46 with W = 66.
    int bladeEnd;
    if (position == 2)
        bladeEnd = p + 11;
    else if (position == 3)
        bladeEnd = W - 11 - q;
    else
        bladeEnd = cx;
    g.Line(L + cx, T + ym, L + bladeEnd, T);

    if (g.IsIEC()) {
        // The operator mark: a lever and a dashed rod to the middle of the blade.
        const int xo = (p + 6) / 2 + 5;
        const int top = H - 5 - (H - 11) / 2 - (H - 14) / 2;
        g.LineWith(CDeviceGraphics::kBlack, 2.0, {}, L + xo, T + top, L + xo, T + top + 6);
        // The two-step rod always leaves the lever at its middle, 3 below the top. With H = 30 the
        // lever runs from 8 to 14 and the rod lies at 11, or at 8 for the three-step form.
        const int y = threeStep ? (H - 11 - (H - 14) / 2) / 2 + 3 : H - 2 - (H - 11) / 2 - (H - 14) / 2;
        int xe;
        if (position == 2)
            xe = p + 11 + (cx - 5 - p) / 2;
        else if (position == 3)
            xe = cx + (W - cx - 11 - q) / 2;
        else
            xe = cx;
        g.LineWith(CDeviceGraphics::kBlack, 2.0, {1.0, 1.0}, L + xo, T + y, L + xe, T + y);
    }
}

void CCirForwardReverseSwitch::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    const int position = GetPosition();
    if (position != 0 && position != 2 && position != 3)
        return;
    const int L = box.left, T = box.top, W = box.Width(), H = box.Height();
    const int cx = (box.left + box.right) / 2 - L, cy = (box.top + box.bottom) / 2 - T;
    const std::uint32_t state = simulating && IsBaseEnergized() ? CDeviceGraphics::kRed : CDeviceGraphics::kBlack;
    if (position == 0) {
        g.SetPenArgb(CDeviceGraphics::kBlack);
        g.Dot(L + 10, T + 10);
        g.Dot(L + 10, T + cy);
        g.Dot(L + 10, T + H - 16);
        g.Dot(L + W - 16, T + cy);
        g.Dot(L + W - 16, T + H - 16);
        g.Line(L + cx, T + 10, L + cx, T + 18);
        g.Line(L + cx, T + cy, L + cx, T + cy + 8);
        g.Line(L + cx, T + H - 16, L + cx, T + H - 8);
        return;
    }
    g.SetPenArgb(state);
    g.Dot(L + 10, T + 10);
    g.Dot(L + 10, T + cy);
    g.Dot(L + 10, T + H - 16);
    g.Dot(L + W - 16, T + cy);
    // The left dots are terminals 0, 1 and 2 from the top and the right middle one is terminal 3,
    // so these lines trace the pairs of the link rule. The lower right dot is terminal 4, in no
    // pair, and is drawn black afterwards.
    if (position == 2) {
        g.Lines({{L + 16, T + 13}, {L + cx, T + 13}, {L + cx, T + cy + 3}, {L + W - 16, T + cy + 3}});
        g.Lines({{L + 16, T + cy + 3}, {L + 28, T + cy + 3}, {L + 28, T + H - 13}, {L + 16, T + H - 13}});
    } else {
        g.Lines({{L + 16, T + 13}, {L + 28, T + 13}, {L + 28, T + cy + 3}, {L + 16, T + cy + 3}});
        g.Lines({{L + 16, T + H - 13}, {L + cx, T + H - 13}, {L + cx, T + cy + 3}, {L + W - 16, T + cy + 3}});
    }
    g.SetPenArgb(CDeviceGraphics::kBlack);
    g.Dot(L + W - 16, T + H - 16);
}
