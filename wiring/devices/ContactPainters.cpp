/*
 * Draws single make and break contacts of switches into a box the caller gives, horizontally or
 * vertically. Each painter first sets the pen from the simulating and energized flags, then
 * divides the box into leads and a contact gap, and then follows g.IsIEC(). The IEC form swings a
 * slanted blade from a pivot towards a V-shaped mark, while the KS form moves a bar against two
 * rings. No state is kept between calls, so the arguments and the symbol standard held by g decide
 * the whole picture.
 */
#include "wiring/devices/ContactPainters.h"

#include "wiring/devices/CDeviceGraphics.h"

namespace {

// The horizontal forms: W and H of the box, its centre row, the contact spacing s and the right
// pivot xp, all relative to the box's left edge except cy, which is a page row.
struct Horizontal {
    // cx is a page column like l and is used as it stands. W, s and xp are lengths or offsets, so
    // the painters add l to them.
    int l, t, W, cx, cy, s, xp;
};

Horizontal MakeHorizontal(int l, int t, int r, int b)
{
    Horizontal h{};
    h.l = l;
    h.t = t;
    h.W = r - l;
    h.cx = (l + r) / 2;
    h.cy = (t + b) / 2;
    // Taking off the two 6-pixel end rings and dividing by three gives the contact spacing: a box
    // 60 wide has s = 16 and xp = 38. The division rounds down and xp is measured from the right
    // edge, so a remainder widens the middle gap and leaves both leads equal.
    h.s = (h.W - 12) / 3;
    h.xp = h.W - 6 - h.s;
    return h;
}

// IEC leads and the fixed-contact mark, below (down) or above the lead line.
void IecLeadsAndMark(CDeviceGraphics& g, const Horizontal& h, int firstMark, bool down)
{
    const int l = h.l, cy = h.cy, s = h.s, W = h.W;
    g.Dot(l + W - 6, cy - 3);
    if (firstMark) {
        g.Dot(l, cy - 3);
        g.Line(l + 6, cy, l + s + 6, cy);
    } else {
        // Without the ring the lead has to start at the box edge, or a 6-pixel gap would be left
        // there.
        g.Line(l, cy, l + s + 6, cy);
    }
    g.Line(l + W - 6, cy, l + h.xp, cy);
    const int my = down ? cy + 6 : cy - 6;
    // The V hangs on the end of the left lead. With s = 16 it runs from 16 to its tip at 19 and
    // back to 22, and the tip lies 6 off the lead, the same height at which the closed blades end.
    g.Lines({{l + s, cy}, {l + s + 3, my}, {l + s + 6, cy}});
}

void KsDotsAndLeads(CDeviceGraphics& g, const Horizontal& h, int firstMark)
{
    const int l = h.l, cy = h.cy, s = h.s, W = h.W;
    g.Dot(l + W - 6, cy - 3);
    g.Dot(l + s, cy - 3);
    g.Dot(l + h.xp, cy - 3);
    if (firstMark)
        g.Dot(l, cy - 3);
    g.Line(l + (firstMark ? 6 : 0), cy, l + s, cy);
    // The right inner ring starts at xp = W - 6 - s and is 6 wide, so the lead stops at its right
    // edge, W - s.
    g.Line(l + W - 6, cy, l + W - s, cy);
}

} // namespace

void DrawPushMakeContact(CDeviceGraphics& g, int simulating, int energized, int closed, int l, int t, int r, int b,
                         int firstMark, int barStyle)
{
    g.SetPen(simulating, energized);
    const Horizontal h = MakeHorizontal(l, t, r, b);
    const int cy = h.cy, s = h.s, W = h.W;
    const bool on = closed == 1;
    if (g.IsIEC()) {
        IecLeadsAndMark(g, h, firstMark, true);
        // The blade turns about the inner end of the right lead. With s = 16 the closed blade ends
        // at 18, one pixel beside the tip of the mark, and the open one ends 4 pixels below it.
        if (on)
            g.Line(l + h.xp, cy, l + s + 2, cy + 6);
        else
            g.Line(l + h.xp, cy, l + s + 4, cy + 10);
        return;
    }
    KsDotsAndLeads(g, h, firstMark);
    // cy - 3 is the top edge of the rings, so the closed bar rests on them and the open bar floats
    // 3 higher. The rectangle style lays its thickness above y, which keeps its lower edge on the
    // same height as the plain line.
    const int y = on ? cy - 3 : cy - 6;
    if (barStyle == 1)
        g.Rect(l + s, y - 3, W - 2 * s, 3);
    else
        g.Line(l + s, y, l + W - s, y);
}

void DrawPushBreakContact(CDeviceGraphics& g, int simulating, int energized, int closed, int l, int t, int r, int b,
                          int firstMark, int linkLength, int barStyle)
{
    g.SetPen(simulating, energized);
    const Horizontal h = MakeHorizontal(l, t, r, b);
    const int cx = h.cx, cy = h.cy, s = h.s, W = h.W;
    const bool on = closed == 1;
    if (g.IsIEC()) {
        IecLeadsAndMark(g, h, firstMark, false);
        if (on)
            g.Line(l + h.xp, cy, l + s + 2, cy - 6);
        else
            g.Line(l + h.xp, cy, l + s + 4, cy - 10);
        if (linkLength != 0) {
            // The linkage starts at half the blade's rise: 3 of 6 when closed, 5 of 10 when open.
            // It therefore stays on the blade in both positions.
            const int y0 = on ? cy - 3 : cy - 5;
            g.DashedLine(cx, y0, cx, y0 + linkLength);
        }
        return;
    }
    KsDotsAndLeads(g, h, firstMark);
    const int y = on ? cy + 3 : cy + 6;
    if (barStyle == 1)
        g.Rect(l + s, y, W - 2 * s, 3);
    else
        g.Line(l + s, y, l + W - s, y);
    if (linkLength != 0) {
        // Both cases draw a line linkLength - 10 long, shifted by the same 3 pixels as the bar.
        // With linkLength 40 it runs from cy - 7 to cy + 23 when closed and from cy - 4 to cy + 26
        // when open.
        if (on)
            g.DashedLine(cx, cy - 7, cx, cy + linkLength - 17);
        else
            g.DashedLine(cx, cy - 4, cx, cy + linkLength - 14);
    }
}

void DrawLimitMakeContact(CDeviceGraphics& g, int simulating, int energized, int closed, int l, int t, int r, int b)
{
    g.SetPen(simulating, energized);
    const Horizontal h = MakeHorizontal(l, t, r, b);
    const int cy = h.cy, s = h.s, W = h.W, xp = h.xp;
    const bool on = closed == 1;
    if (g.IsIEC()) {
        IecLeadsAndMark(g, h, 1, true);
        if (on) {
            g.Line(l + xp, cy, l + s, cy + 6);
            // The notch sits a third of the way from the blade's tip to its pivot. For W = 60 and
            // s = 16 the blade spans 22, so m = 16 + 7 = 23. The other cases subtract their own
            // tip offset from the span, so changing a blade's end means changing its m as well.
            const int m = s + (W - 6 - 2 * s) / 3;
            g.Line(l + m, cy + 2, l + m + 1, cy + 6);
            g.Line(l + m + 1, cy + 6, l + xp, cy);
        } else {
            g.Line(l + xp, cy, l + s + 4, cy + 10);
            const int m = s + 4 + (W - 10 - 2 * s) / 3;
            g.Line(l + m, cy + 5, l + m + 2, cy + 8);
            g.Line(l + m + 2, cy + 8, l + xp, cy);
        }
        return;
    }
    KsDotsAndLeads(g, h, 1);
    g.Rect(l + s, on ? cy - 6 : cy - 9, W - 2 * s, 3);
}

void DrawLimitBreakContact(CDeviceGraphics& g, int simulating, int energized, int closed, int l, int t, int r, int b,
                           int linkLength)
{
    g.SetPen(simulating, energized);
    const Horizontal h = MakeHorizontal(l, t, r, b);
    const int cx = h.cx, cy = h.cy, s = h.s, W = h.W, xp = h.xp;
    const bool on = closed == 1;
    if (g.IsIEC()) {
        IecLeadsAndMark(g, h, 1, false);
        if (on) {
            g.Line(l + xp, cy, l + s + 2, cy - 6);
            const int m = s + 2 + (W - 8 - 2 * s) / 3;
            g.Line(l + m, cy - 4, l + m + 1, cy - 8);
            g.Line(l + m + 1, cy - 8, l + xp, cy);
        } else {
            g.Line(l + xp, cy, l + s + 4, cy - 10);
            const int m = s + 4 + (W - 10 - 2 * s) / 3;
            g.Line(l + m, cy - 7, l + m + 2, cy - 10);
            g.Line(l + m + 2, cy - 10, l + xp, cy);
        }
        if (linkLength != 0) {
            const int y0 = on ? cy - 3 : cy - 5;
            g.DashedLine(cx, y0, cx, y0 + linkLength);
        }
        return;
    }
    KsDotsAndLeads(g, h, 1);
    g.Rect(l + s, on ? cy + 3 : cy + 6, W - 2 * s, 3);
}

namespace {

struct Vertical {
    int t, H, cx, cy, tt;
};

Vertical MakeVertical(int l, int t, int r, int b)
{
    Vertical v{};
    v.t = t;
    v.H = b - t;
    v.cx = (l + r) / 2;
    v.cy = (t + b) / 2;
    // Only one end ring is taken off, because the upper lead runs bare to the box edge. A height
    // of 60 gives tt = 18.
    v.tt = (v.H - 6) / 3;
    return v;
}

} // namespace

void DrawLimitMakeContactVertical(CDeviceGraphics& g, int simulating, int energized, int closed, int l, int t, int r,
                                  int b, int)
{
    g.SetPen(simulating, energized);
    const Vertical v = MakeVertical(l, t, r, b);
    const int cx = v.cx, H = v.H, tt = v.tt, T = v.t;
    const bool on = closed == 1;
    g.Dot(cx - 3, T + H - 6);
    if (g.IsIEC()) {
        g.Line(cx, T, cx, T + tt);
        g.Line(cx, T + H - 6, cx, T + H - 6 - tt);
        g.Line(cx, T + tt - 6, cx - 6, T + tt - 3);
        g.Line(cx, T + tt, cx - 6, T + tt - 3);
        if (on) {
            g.Line(cx, T + H - 6 - tt, cx - 8, T + tt - 6);
            // This is the same one-third rule, measured downwards from the tip. For H = 60 the
            // closed blade rises from 36 to 12, so the notch starts at 12 + 8 = 20.
            const int n = tt - 6 + (H - 2 * tt) / 3;
            g.Line(cx - 6, T + n, cx - 9, T + n + 3);
            g.Line(cx - 9, T + n + 3, cx, T + H - 6 - tt);
        } else {
            g.Line(cx, T + H - 6 - tt, cx - 12, T + tt - 4);
            const int n = tt - 4 + (H - 2 - 2 * tt) / 3;
            g.Line(cx - 8, T + n, cx - 11, T + n + 3);
            g.Line(cx - 11, T + n + 3, cx, T + H - 6 - tt);
        }
        return;
    }
    g.Dot(cx - 3, T + tt - 3);
    g.Dot(cx - 3, T + H - 6 - tt);
    g.Line(cx, T, cx, T + tt - 3);
    g.Line(cx, T + H - 6, cx, T + H - tt);
    // The bar reaches from the top of the upper ring to the bottom of the lower one: for H = 60,
    // from 15 to 42. At cx + 3 it touches the rings' right edge.
    g.Rect(on ? cx + 3 : cx + 9, T + tt - 3, 3, H + 3 - 2 * tt);
}

void DrawLimitBreakContactVertical(CDeviceGraphics& g, int simulating, int energized, int closed, int l, int t, int r,
                                   int b, int, int linkLength)
{
    g.SetPen(simulating, energized);
    const Vertical v = MakeVertical(l, t, r, b);
    const int cx = v.cx, cy = v.cy, H = v.H, tt = v.tt, T = v.t;
    const bool on = closed == 1;
    g.Dot(cx - 3, T + H - 6);
    if (g.IsIEC()) {
        g.Line(cx, T, cx, T + tt);
        g.Line(cx, T + H - 6, cx, T + H - 6 - tt);
        g.Line(cx, T + tt - 6, cx + 6, T + tt - 3);
        g.Line(cx, T + tt - 1, cx + 6, T + tt - 3);
        if (on) {
            g.Line(cx, T + H - 6 - tt, cx + 8, T + tt - 6);
            const int n = tt - 6 + (H - 2 * tt) / 3;
            g.Line(cx + 6, T + n, cx + 9, T + n + 1);
            g.Line(cx + 9, T + n + 1, cx, T + H - 6 - tt);
        } else {
            g.Line(cx, T + H - 6 - tt, cx + 12, T + tt - 4);
            const int n = tt - 4 + (H - 2 - 2 * tt) / 3;
            g.Line(cx + 8, T + n, cx + 11, T + n + 3);
            g.Line(cx + 11, T + n + 3, cx, T + H - 6 - tt);
        }
        if (linkLength != 0) {
            // The linkage leaves the blade at about half its swing and runs left for a positive
            // linkLength.
            const int x0 = on ? cx + 4 : cx + 6;
            g.DashedLine(x0, cy, x0 - linkLength, cy);
        }
        return;
    }
    g.Dot(cx - 3, T + tt - 3);
    g.Dot(cx - 3, T + H - 6 - tt);
    g.Line(cx, T, cx, T + tt - 3);
    g.Line(cx, T + H - 6, cx, T + H - tt);
    // The break form puts the bar left of the rings. It is 3 wide, so at cx - 6 its right edge
    // meets them at cx - 3.
    g.Rect(on ? cx - 6 : cx - 9, T + tt - 3, 3, H + 3 - 2 * tt);
}
