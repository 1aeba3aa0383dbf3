/*
 * Decides which terminals of the protective devices conduct, trips the overcurrent relay and
 * paints the symbols. The position ties these together: the link rules read it, and the overload
 * check of the relay's current path sets it to 0, after which that path gives no links. The output
 * pair has a position of its own, which is not set here. Breaker, fuse and output pair are painted
 * from the position too, while the supply symbol follows the energising.
 */
#include "wiring/devices/ProtectionDevices.h"

#include "wiring/devices/CDeviceGraphics.h"
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/devices/IDeviceOwner.h"

#include <cstdint>

// ---- Link rules ----

int CCirEOCR::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    if (IsDisabled() || GetPosition() == 0)
        return kNoLink;
    return PairLink(terminal, {{0, 3}, {1, 4}, {2, 5}});
}

int CCirThermalHeater::GetLinkedTerminal(CPort* terminal, std::int32_t value)
{
    if (IsDisabled() || GetPosition() == 0)
        return kNoLink;
    // With the flag set the owner answers in place of the fixed pairs, but only past the check
    // above: at position 0 the heater is open whatever the owner would say. Without an owner the
    // fixed pairs still apply.
    if (m_nOwnerLinks && GetOwner())
        return GetOwner()->GetPoleLink(0, terminal, value);
    return PairLink(terminal, {{0, 3}, {1, 4}, {2, 5}});
}

int CCirEOCRContact::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    if (IsDisabled())
        return kNoLink;
    // The learner wires the pairs by the labels at the screws: 95-96 (terminals 0 and 1) is closed
    // until the relay trips and 97-98 (2 and 3) is closed by the trip. Which pair conducts must not
    // depend on the phase that reaches it.
    switch (GetPosition()) {
    case 2: return PairLink(terminal, {{0, 1}});
    case 3: return PairLink(terminal, {{2, 3}});
    default: return kNoLink;
    }
}

// A disabled device returns -1 and reports nothing; otherwise the reading is reported even in the
// step that trips. Nothing here sets a tripped device back.
int CCirEOCR::CheckOverload(std::int32_t, std::int32_t)
{
    if (IsDisabled())
        return -1;
    // Present current is in hundredths of an ampere here, as for the thermal heater, and so is the
    // trip point; compared in whole hundredths so a current just at the setting does not trip.
    if (GetPowered() == 1 && static_cast<std::int64_t>(GetPresentCurrent()) > GetMaxCurrentHundredths()) {
        // With a maximum of 1000 (10.00 A), a current of 1000 stays closed and 1001 trips.
        // Position 0 then makes GetLinkedTerminal refuse every pair.
        SetPosition(0);
        SetAccumulator(1);
    }
    ReportReading();
    return 0;
}

// ---- Symbols ----

void CCirBreaker::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    const int T = box.top, B = box.bottom;
    const int cx = (box.left + box.right) / 2, my = (T + B) / 2;
    // A third of the span between the outer dots: a box 72 high gives m = 20, so in the IEC form
    // the upper lead ends at T + 20 and the lower one at B - 26.
    const int m = (B - T - 12) / 3;
    const int k = GetLinkLength();
    const bool closed = GetPosition() == 1;
    if (g.IsIEC()) {
        g.Dot(cx - 3, T);
        g.Dot(cx - 3, B - 6);
        g.Line(cx, T + 6, cx, T + m);
        g.Line(cx, B - 6, cx, B - 6 - m);
        g.Line(cx - 3, T + m, cx + 3, T + m + 6);
        g.Line(cx - 3, T + m + 6, cx + 3, T + m);
        g.Line(cx, B - 6 - m, closed ? cx - 4 : cx - 8, T + m);
        if (k != 0) {
            const int x0 = closed ? cx - 2 : cx - 4;
            g.DashedLine(x0, my, x0 + k, my);
        }
        return;
    }
    g.Dot(cx - 3, T);
    g.Dot(cx - 3, B - 6);
    g.Dot(cx - 3, T + m + 3);
    g.Dot(cx - 3, B - 6 - m);
    g.Line(cx, T + 6, cx, T + m + 3);
    g.Line(cx, B - 6, cx, B - m);
    const int h = B - T - 2 * m - 3;
    if (m_nLeakageMark) {
        if (m_nLeakageWidth != 0)
            g.Rect(cx - 9, T + m - 3, m_nLeakageWidth, B - T - 2 * m + 9);
        // An open pole blanks part of the frame's two sides: each patch is 4 wide and centred on a
        // side, cx - 9 or cx - 9 + width. This has to follow the Rect call, or the sides would be
        // drawn over the gaps.
        if (!closed) {
            g.FillRect(cx - 11, T + m + 11, 4, B - T - 2 * m - 13, CDeviceGraphics::kWhite);
            g.FillRect(cx - 11 + m_nLeakageWidth, T + m + 11, 4, B - T - 2 * m - 13, CDeviceGraphics::kWhite);
        }
        return;
    }
    g.Arc(closed ? cx - 9 : cx - 3, T + m + 3, 18, h, -90, 180);
    if (k != 0) {
        const int x0 = closed ? cx + 9 : cx + 15;
        const int y = T + m + 3 + h / 2;
        g.DashedLine(x0, y, x0 + k, y);
    }
}

void CCirFuse::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    const int T = box.top, B = box.bottom;
    const int cx = (box.left + box.right) / 2, my = (T + B) / 2;
    const bool closed = GetPosition() == 1;
    g.Dot(cx - 3, T);
    g.Dot(cx - 3, B - 6);
    g.Line(cx, T + 6, cx, my - 6);
    g.Line(cx, B - 6, cx, my + 6);
    g.Rect(cx - 3, my - 6, 6, 12);
    if (g.IsIEC()) {
        if (closed)
            g.Line(cx, my - 6, cx, my + 6);
        return;
    }
    g.Line(cx - 3, my - 6, cx + 3, my + 6);
    // Blanks the middle of the slash, so it must come after it; the IEC form shows the same state
    // by leaving out the element line.
    if (!closed)
        g.FillRect(cx - 3, my - 2, 6, 4, CDeviceGraphics::kWhite);
}

void CCirEOCR::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    const int L = box.left, T = box.top, R = box.right, B = box.bottom;
    const int cx = (L + R) / 2, my = (T + B) / 2;
    const int defaults[3] = {L, cx - 3, R - 6};
    for (int j = 0; j < 3; ++j) {
        const std::string& top = m_labels[static_cast<std::size_t>(j)];
        const std::string& bottom = m_labels[static_cast<std::size_t>(j + 3)];
        const int n = LabelWidth(top);
        int topX = defaults[j];
        if (!top.empty())
            topX = j == 0 ? L : (j == 1 ? cx - n / 2 : R - n);
        // A labelled bottom terminal takes the top one's x, not one from its own label width, so
        // the column stays straight. In a box from 0 to 100 a right top label 20 wide puts both at
        // 80; an unlabelled bottom terminal stays at 94.
        const int bottomX = bottom.empty() ? defaults[j] : topX;
        if (!top.empty())
            g.Text(topX, T, n, 12, top, false);
        if (!bottom.empty())
            g.Text(bottomX, B - 12, LabelWidth(bottom), 12, bottom, false);
        const int topDot = top.empty() ? T : T + 12;
        g.Dot(topX, topDot);
        g.Line(topX + 3, topDot + 6, topX + 3, my - 10);
        const int bottomDot = bottom.empty() ? B - 6 : B - 18;
        g.Dot(bottomX, bottomDot);
        g.Line(bottomX + 3, bottomDot, bottomX + 3, my + 10);
    }
    g.Rect(L, my - 10, R - L, 20);
    g.Text(L, my - 8, R - L, 20, "EOCR", true);
}

void CCirEOCRContact::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    const int L = box.left, T = box.top, R = box.right, B = box.bottom;
    const int cx = (L + R) / 2;
    const int e = IsEnergized();
    const int p = GetPosition();
    if (p == 2 || p == 3) {
        DrawContactBSymbol(g, simulating, e, p == 2 ? 1 : 0, L, T, cx, B, 0, m_labels[0], m_labels[1]);
        DrawContactSymbol(g, simulating, e, p == 3 ? 1 : 0, cx, T, R, B, 0, m_labels[2], m_labels[3], 1);
    }
    g.SetPen(simulating, e);
    const bool full = !m_labels[2].empty() && !m_labels[3].empty();
    // The bar joins the middles of the two halves, 75 to 25 for a box from 0 to 100, and sits 12
    // higher when both labels of the make contact are set. It is drawn even at positions other
    // than 2 and 3, where the contacts are left out.
    const int y = g.IsIEC() ? (full ? B - 30 : B - 18) : (full ? B - 24 : B - 12);
    g.Line((R + cx) / 2, y, (L + cx) / 2, y);
}

void CCirEOCRPower::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    DrawPowerSupplySymbol(g, simulating, IsEnergized(), GetPosition(), box.left, box.top, box.right, box.bottom,
                          m_strTop, m_strBottom, m_strCaption, 1);
}

void CCirThermalHeater::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    const int L = box.left, T = box.top, R = box.right, B = box.bottom;
    const int cx = (L + R) / 2, my = (T + B) / 2;
    // Splits the path between the dots into stub, bracket and stub: a height of 96 gives d = 20,
    // with the bracket from T + 38 to T + 58.
    const int d = (B - T - 36) / 3;
    for (int x : {L, cx - 3, R - 6}) {
        g.Dot(x, T + 12);
        g.Dot(x, B - 18);
    }
    // The outer paths bend out into a bracket: the heater.
    g.Line(L + 3, T + 18, L + 3, T + 18 + d);
    g.Line(L + 3, B - 18, L + 3, B - 18 - d);
    g.Lines({{L + 3, T + 18 + d}, {L + 9, T + 18 + d}, {L + 9, B - 18 - d}, {L + 3, B - 18 - d}});
    g.Line(R - 3, T + 18, R - 3, T + 18 + d);
    g.Line(R - 3, B - 18, R - 3, B - 18 - d);
    g.Lines({{R - 3, T + 18 + d}, {R + 3, T + 18 + d}, {R + 3, B - 18 - d}, {R - 3, B - 18 - d}});
    g.Line(cx, T + 18, cx, B - 18);
    const char* top[3] = {"R", "S", "T"};
    const char* bottom[3] = {"U", "V", "W"};
    const int xs[3] = {L, cx - 6, R - 12};
    for (int j = 0; j < 3; ++j) {
        g.Text(xs[j], T, 12, 12, top[j], false);
        g.Text(xs[j], B - 12, 12, 12, bottom[j], false);
    }
    const int k = GetLinkLength();
    if (g.IsIEC() && k != 0)
        g.DashedLine(L + 9, my, GetPosition() == 1 ? L + 9 + k + 3 : L + 9 + k, my);
}

void DrawPowerSupplySymbol(CDeviceGraphics& g, int simulating, int energized, int, int l, int t, int r, int b,
                           std::string topLabel, std::string bottomLabel, std::string caption, int terminals)
{
    g.SetPen(simulating, energized);
    const int cx = (l + r) / 2, my = (t + b) / 2;
    // Zero gives bare leads from the box edges, without dots, and both labels are ignored; circle
    // and caption are drawn either way.
    if (terminals) {
        const int topDot = topLabel.empty() ? t : t + 12;
        const int bottomDot = bottomLabel.empty() ? b - 6 : b - 18;
        g.Dot(cx - 3, topDot);
        g.Line(cx, topDot + 6, cx, my - 9);
        g.Dot(cx - 3, bottomDot);
        g.Line(cx, bottomDot, cx, my + 9);
        if (!topLabel.empty())
            g.Text(l, t, LabelWidth(topLabel), 12, topLabel, false);
        if (!bottomLabel.empty())
            g.Text(l, b - 12, LabelWidth(bottomLabel), 12, bottomLabel, false);
    } else {
        g.Line(cx, t, cx, my - 9);
        g.Line(cx, b, cx, my + 9);
    }
    g.Ellipse(cx - 10, my - 9, 20, 18);
    if (g.IsIEC())
        g.Text(cx - 9, my - 8, 20, 18, caption, true, 8.0f);
    else
        g.Text(cx - 9, my - 6, 20, 18, caption, true, 6.0f);
}
