/*
 * Decides which terminals the three-pole and change-over contacts join, and draws coils and
 * contacts in their IEC or KS form. The contacts' DrawSymbol methods hand their box, position and
 * labels to the free painters, while the coil draws itself with the same band helpers. Painters
 * that take simulating and energized set the pen from them first, since the strokes that follow
 * use the pen held in the graphics object. Coordinates are worked out from the box in whole units,
 * and neighbouring strokes meet only because their offsets agree, so a mark's size and the ends of
 * its leads must change together.
 */
#include "wiring/devices/CoilContactDevices.h"

#include "wiring/devices/CDeviceGraphics.h"
#include "wiring/devices/IDeviceOwner.h"

namespace {

// The terminal band of a vertical symbol with dots: labels take 12 at their end.
struct Band {
    // tt and bb are the outer edges of the two terminal dots, y1 and y2 their inner edges where
    // the leads start, and k a third of the distance between y1 and y2.
    int cx, cy, tt, bb, y1, y2, k;
};

// For a box from 0 to 72 high with both labels set, tt is 12, bb 60, y1 18, y2 54 and k 12.
// Without labels the dots move out to the box edges: y1 is 6, y2 66 and k 20. The division drops
// any remainder, so the middle third can be slightly longer than the outer two.
Band MakeBand(int l, int t, int r, int b, const std::string& label1, const std::string& label2)
{
    Band band{};
    band.cx = (l + r) / 2;
    band.cy = (t + b) / 2;
    band.tt = label1.empty() ? t : t + 12;
    band.bb = label2.empty() ? b : b - 12;
    band.y1 = band.tt + 6;
    band.y2 = band.bb - 6;
    band.k = (band.y2 - band.y1) / 3;
    return band;
}

// Needs the same labels MakeBand was given; otherwise the 12 units kept free for a text would not
// match the texts drawn. The lower dot starts at bb - 6 so that its 6 units end on bb.
void DrawBandDotsAndLabels(CDeviceGraphics& g, const Band& band, int l, int t, int b, const std::string& label1,
                           const std::string& label2)
{
    g.Dot(band.cx - 3, band.tt);
    g.Dot(band.cx - 3, band.bb - 6);
    if (!label1.empty())
        g.Text(l, t, LabelWidth(label1), 12, label1, false);
    if (!label2.empty())
        g.Text(l, b - 12, LabelWidth(label2), 12, label2, false);
}

// The length counts bytes, not characters. Four bytes get a 30 wide box and ignore alt. Other
// lengths get a 20 wide box, which starts at cx - 10, or at cx - 9 for three bytes; alt starts it
// at cx - 9 and one unit higher.
void DrawKsCoilCaption(CDeviceGraphics& g, int cx, int cy, const std::string& caption, bool alt)
{
    if (caption.empty())
        return;
    const std::size_t n = caption.size();
    if (n == 4) {
        g.Text(cx - 15, cy - 4, 30, 18, caption, true, 6.0f);
    } else if (alt) {
        g.Text(cx - 9, cy - 6, 20, 18, caption, true, 6.0f);
    } else {
        g.Text(cx - 10 + (n == 3 ? 1 : 0), cy - 5, 20, 18, caption, true, 6.0f);
    }
}

void DrawBubble(CDeviceGraphics& g, int x, int y, const std::string& label)
{
    if (label.empty())
        return;
    // The bubble is black whatever the symbol's state, so the symbol's colour is kept and put back
    // for the strokes that follow.
    const std::uint32_t keep = g.GetPenArgb();
    g.SetPenArgb(CDeviceGraphics::kBlack);
    g.Ellipse(x, y, LabelWidth(label), 12);
    g.Text(x, y, LabelWidth(label), 12, label, false);
    g.SetPenArgb(keep);
}

} // namespace

// ---- Link rules ----

int CCirMainContact3P::GetLinkedTerminal(CPort* terminal, std::int32_t value)
{
    // Tested before the owner is asked, so an owner's link rule cannot join the poles of a
    // disabled contact or of one in position 0.
    if (IsDisabled() || GetPosition() == 0)
        return kNoLink;
    if (m_nOwnerLinks && GetOwner())
        return GetOwner()->GetPoleLink(1, terminal, value);
    // Without an owner's rule each pole joins its own pair, terminal 0 with 3, 1 with 4 and 2 with
    // 5, and no pole reaches another.
    return PairLink(terminal, {{0, 3}, {1, 4}, {2, 5}});
}

// Terminal 2 is the common one: position 2 joins it to terminal 0, position 3 to terminal 1. The
// link works from both ends, the idle terminal gets kNoLink, and any other position opens the
// contact altogether.
int CCirChangeoverContact::ChangeoverLink(const CCirDevice& device, const CPort* terminal)
{
    if (device.IsDisabled())
        return kNoLink;
    const int n = device.IndexOf(terminal);
    switch (device.GetPosition()) {
    case 2: return n == 0 ? 2 : (n == 2 ? 0 : kNoLink);
    case 3: return n == 1 ? 2 : (n == 2 ? 1 : kNoLink);
    default: return kNoLink;
    }
}

int CCirChangeoverContact::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    return ChangeoverLink(*this, terminal);
}

// ---- Device symbols ----

void CCirCoil::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    // No pen is set here, so the coil is drawn in the colour the graphics object already holds.
    const Band s = MakeBand(box.left, box.top, box.right, box.bottom, m_strLabel1, m_strLabel2);
    DrawBandDotsAndLabels(g, s, box.left, box.top, box.bottom, m_strLabel1, m_strLabel2);
    if (g.IsIEC()) {
        g.Line(s.cx, s.y1, s.cx, s.cy - 3);
        g.Line(s.cx, s.y2, s.cx, s.cy + 3);
        g.Rect(s.cx - 6, s.cy - 3, 12, 6);
        return;
    }
    g.Line(s.cx, s.y1, s.cx, s.cy - 9);
    g.Line(s.cx, s.y2, s.cx, s.cy + 9);
    // The white fill comes first, then the outline, then the caption; a later fill would cover
    // them. The leads stop 9 from the centre, where the 18 high ellipse begins.
    g.FillEllipse(s.cx - 10, s.cy - 9, 20, 18, CDeviceGraphics::kWhite);
    g.Ellipse(s.cx - 10, s.cy - 9, 20, 18);
    DrawKsCoilCaption(g, s.cx, s.cy, m_strCaption, false);
}

void CCirContact::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    DrawContactSymbol(g, simulating, IsEnergized(), GetPosition(), box.left, box.top, box.right, box.bottom,
                      GetLinkLength(), m_strLabel1, m_strLabel2, 1);
}

void CCirContactB::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    DrawContactBSymbol(g, simulating, IsEnergized(), GetPosition(), box.left, box.top, box.right, box.bottom,
                       GetLinkLength(), m_strLabel1, m_strLabel2);
}

void CCirPowerRelayContact::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    DrawPowerContactSymbol(g, simulating, IsEnergized(), GetPosition(), box.left, box.top, box.right, box.bottom,
                           GetLinkLength(), m_strLabel1, m_strLabel2, 0);
}

void CCirMainContact3P::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    const int L = box.left, T = box.top, R = box.right, B = box.bottom;
    const int e = IsEnergized(), p = GetPosition();
    // The poles sit 13 apart: with L = 0 and R = 13 their centres are 6, 19 and 32. Only the first
    // pole gets the link length, so the dashed linkage is drawn once and not three times.
    DrawPowerContactSymbol(g, simulating, e, p, L, T, R, B, GetLinkLength(), "R", "U", 1);
    DrawPowerContactSymbol(g, simulating, e, p, L + 13, T, L + 26, B, 0, "S", "V", 1);
    DrawPowerContactSymbol(g, simulating, e, p, L + 26, T, L + 39, B, 0, "T", "W", 1);
}

// ---- Free painters ----

void DrawContactSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r, int b,
                       int linkLength, std::string label1, std::string label2, int terminals)
{
    g.SetPen(simulating, energized);
    Band s = MakeBand(l, t, r, b, terminals ? label1 : std::string(), terminals ? label2 : std::string());
    if (terminals) {
        DrawBandDotsAndLabels(g, s, l, t, b, label1, label2);
    } else {
        // Without terminals the contact fills the whole box, so the 6 units MakeBand kept for each
        // dot are given back and k is worked out again. A box from 0 to 60 goes from y1 6, y2 54,
        // k 16 to 0, 60 and 20.
        s.y1 = t;
        s.y2 = b;
        s.k = (s.y2 - s.y1) / 3;
    }
    // Only position 1 is drawn closed; any other value shows the contact open.
    const bool closed = position == 1;
    const int cx = s.cx, y1 = s.y1, y2 = s.y2, k = s.k;
    if (g.IsIEC()) {
        g.Line(cx, y1, cx, y1 + k);
        g.Line(cx, y2, cx, y2 - k);
        if (closed)
            g.Line(cx, y2 - k, cx, y1 + k);
        else
            g.Line(cx, y2 - k, cx - 8, y1 + k - 4);
        if (linkLength != 0) {
            // The linkage starts at the middle of the blade: an open blade leans 8 to the left, so
            // its middle lies at cx - 4. A negative length draws the linkage to the left, and 0
            // draws none.
            const int x0 = closed ? cx : cx - 4;
            g.DashedLine(x0, s.cy, x0 + linkLength, s.cy);
        }
        return;
    }
    g.Dot(cx - 3, y1 + k - 3);
    g.Dot(cx - 3, y2 - k);
    g.Line(cx, y1, cx, y1 + k - 3);
    g.Line(cx, y2, cx, y2 - k + 6);
    // The dots reach from cx - 3 to cx + 3, so a closed bar touches their right edge and an open
    // one stands 4 away. With y1 18, y2 54 and k 12 the bar runs from 27 to 48, the outer ends of
    // both dots.
    const int x = closed ? cx + 3 : cx + 7;
    g.Line(x, y1 + k - 3, x, y2 - k + 6);
}

void DrawContactBSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r, int b,
                        int, std::string label1, std::string label2)
{
    g.SetPen(simulating, energized);
    const Band s = MakeBand(l, t, r, b, label1, label2);
    DrawBandDotsAndLabels(g, s, l, t, b, label1, label2);
    const bool closed = position == 1;
    const int cx = s.cx, y1 = s.y1, y2 = s.y2, k = s.k;
    if (g.IsIEC()) {
        g.Line(cx, y1, cx, y1 + k);
        g.Line(cx, y2, cx, y2 - k);
        // This short stop decides how the blade reads. With k = 12 and the blade's foot 12 below
        // the stop, the closed blade passes it at about cx + 2, on the stop, and the open one at
        // cx + 8, beyond its end at cx + 6.
        g.Line(cx, y1 + k, cx + 6, y1 + k);
        if (closed)
            g.Line(cx, y2 - k, cx + 3, y1 + k - 4);
        else
            g.Line(cx, y2 - k, cx + 10, y1 + k - 3);
        return;
    }
    g.Dot(cx - 3, y1 + k - 3);
    g.Dot(cx - 3, y2 - k);
    g.Line(cx, y1, cx, y1 + k - 3);
    g.Line(cx, y2, cx, y2 - k + 6);
    // The bar lies on the left, opposite to DrawContactSymbol: it touches the dots at cx - 3 when
    // closed and stands 4 away when open.
    const int x = closed ? cx - 3 : cx - 7;
    g.Line(x, y1 + k - 3, x, y2 - k + 6);
}

void DrawPowerContactSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r, int b,
                            int linkLength, std::string label1, std::string label2, int smallMarks)
{
    g.SetPen(simulating, energized);
    const Band s = MakeBand(l, t, r, b, label1, label2);
    DrawBandDotsAndLabels(g, s, l, t, b, label1, label2);
    const bool closed = position == 1;
    const int cx = s.cx, y1 = s.y1, y2 = s.y2, k = s.k;
    if (g.IsIEC()) {
        g.Line(cx, y1, cx, y1 + k);
        g.Line(cx, y2, cx, y2 - k);
        // A start of 180 and a sweep of 360 make a complete 4 by 6 ellipse, left of the upper lead
        // and resting on its end.
        g.Arc(cx - 4, y1 + k - 6, 4, 6, 180, 360);
        // The blade slants even when closed, to cx - 4 against cx - 8 when open, so the linkage
        // below starts at half of that, cx - 2 or cx - 4.
        g.Line(cx, y2 - k, closed ? cx - 4 : cx - 8, y1 + k - 4);
        if (linkLength != 0) {
            const int x0 = closed ? cx - 2 : cx - 4;
            g.DashedLine(x0, s.cy, x0 + linkLength, s.cy);
        }
        return;
    }
    if (smallMarks) {
        g.Ellipse(cx - 3, y1 + k - 2, 4, 4);
        g.Ellipse(cx - 3, y2 - k, 4, 4);
        g.Line(cx, y1, cx, y1 + k - 2);
        g.Line(cx, y2, cx, y2 - k + 4);
        // The moving mark touches the fixed one, whose right edge is cx + 1, when closed and
        // stands 3 away when open. The blade ends at the lower right corner of the mark's 4 by 4
        // box, so both must shift together.
        g.Ellipse(closed ? cx + 1 : cx + 4, y1 + k - 2, 4, 4);
        g.Line(cx, y2 - k, closed ? cx + 5 : cx + 8, y1 + k + 2);
        return;
    }
    g.Dot(cx - 3, y1 + k - 3);
    g.Dot(cx - 3, y2 - k);
    g.Line(cx, y1, cx, y1 + k - 3);
    g.Line(cx, y2, cx, y2 - k + 6);
    // Same scheme with 6 wide dots: the mark starts at their edge, cx + 3, when closed and at cx +
    // 6 when open, and the blade again ends at its lower right corner.
    g.Ellipse(closed ? cx + 3 : cx + 6, y1 + k - 3, 4, 4);
    g.Line(cx, y2 - k, closed ? cx + 7 : cx + 10, y1 + k + 1);
}

void DrawCoilSymbol(CDeviceGraphics& g, int simulating, int energized, int, int l, int t, int r, int b,
                    std::string label1, std::string label2, std::string caption)
{
    g.SetPen(simulating, energized);
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    // Each lead starts where its label's width ends. In a box from 0 to 100 with "A1" on both
    // sides the leads start at 24 and 76, and the KS ones meet the ellipse at 40 and 60. An empty
    // label takes no width, so its lead starts at the box edge.
    const int a = l + LabelWidth(label1), e = r - LabelWidth(label2);
    if (g.IsIEC()) {
        g.Line(a, cy, cx - 3, cy);
        g.Line(e, cy, cx + 3, cy);
        g.Rect(cx - 3, cy - 6, 6, 12);
    } else {
        g.Line(a, cy, cx - 10, cy);
        g.Line(e, cy, cx + 10, cy);
        g.FillEllipse(cx - 10, cy - 9, 20, 18, CDeviceGraphics::kWhite);
        g.Ellipse(cx - 10, cy - 9, 20, 18);
        DrawKsCoilCaption(g, cx, cy, caption, false);
    }
    DrawBubble(g, l, t, label1);
    DrawBubble(g, r - LabelWidth(label2), t, label2);
}

// The upright form: a label takes 12 of the height at its end, whatever its length, and both
// bubbles stand at the left edge. There are no terminal dots, so the leads run right up to the
// labels or the box edge.
void DrawCoilSymbolAlt(CDeviceGraphics& g, int simulating, int energized, int, int l, int t, int r, int b,
                       std::string label1, std::string label2, std::string caption)
{
    g.SetPen(simulating, energized);
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    const int a = label1.empty() ? t : t + 12, e = label2.empty() ? b : b - 12;
    if (g.IsIEC()) {
        g.Line(cx, a, cx, cy - 3);
        g.Line(cx, e, cx, cy + 3);
        g.Rect(cx - 6, cy - 3, 12, 6);
    } else {
        g.Line(cx, a, cx, cy - 9);
        g.Line(cx, e, cx, cy + 9);
        g.FillEllipse(cx - 10, cy - 9, 20, 18, CDeviceGraphics::kWhite);
        g.Ellipse(cx - 10, cy - 9, 20, 18);
        DrawKsCoilCaption(g, cx, cy, caption, true);
    }
    DrawBubble(g, l, t, label1);
    DrawBubble(g, l, b - 12, label2);
}

void DrawChangeoverContactSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r,
                                 int b)
{
    g.SetPen(simulating, energized);
    const int cx = (l + r) / 2;
    // Position 2 throws the blade to the left; every other value throws it to the right.
    const bool left = position == 2;
    if (g.IsIEC()) {
        g.Line(l, t + 6, cx - 3, t + 6);
        g.Line(cx + 3, t + 6, r, t + 6);
        g.Line(cx, t + 16, cx, b);
        // At the leads' height, t + 6, the blade is between 6 and 7 units from the centre, past
        // the lead's inner end at 3, so it visibly meets the lead on its side.
        g.Line(cx, t + 16, left ? cx - 8 : cx + 8, t + 4);
        return;
    }
    g.Ellipse(cx - 8, t + 4, 5, 5);
    g.Ellipse(cx + 3, t + 4, 5, 5);
    g.Ellipse(cx - 2, t + 16, 5, 5);
    g.Line(l, t + 6, cx - 8, t + 6);
    g.Line(cx + 8, t + 6, r, t + 6);
    g.Line(cx, t + 21, cx, b);
    // The blade runs from the top of the common mark to the inner edge of the chosen one, which is
    // cx - 3 or cx + 3.
    g.Line(cx, t + 16, left ? cx - 3 : cx + 3, t + 4);
}

// Draws only the fixed parts, with the two switched terminals at the bottom and the common one at
// the top. The caller sets the pen beforehand and adds the blade.
void DrawKsChangeoverTerminals(CDeviceGraphics& g, int l, int t, int r, int b)
{
    const int cx = (l + r) / 2;
    g.Ellipse(cx - 8, b - 8, 5, 5);
    g.Ellipse(cx + 3, b - 8, 5, 5);
    g.Ellipse(cx - 2, t, 5, 5);
    g.Line(l, b - 6, cx - 8, b - 6);
    g.Line(cx + 8, b - 6, r, b - 6);
    g.Line(cx, b - 11, cx, t);
}

// Turned upside down only: heights are measured from b instead of t, while left and right stay as
// they are, so position 2 still points left.
void DrawChangeoverContactSymbolFlipped(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t,
                                        int r, int b)
{
    g.SetPen(simulating, energized);
    const int cx = (l + r) / 2;
    const bool left = position == 2;
    if (g.IsIEC()) {
        g.Line(l, b - 6, cx - 3, b - 6);
        g.Line(cx + 3, b - 6, r, b - 6);
        g.Line(cx, b - 16, cx, t);
        g.Line(cx, b - 16, left ? cx - 8 : cx + 8, b - 4);
        return;
    }
    DrawKsChangeoverTerminals(g, l, t, r, b);
    // Starts under the 5 high common mark at the top and ends level with the tops of the lower
    // marks, so this blade grows with the box, while the upright KS one always spans 12.
    g.Line(cx, t + 5, left ? cx - 3 : cx + 3, b - 8);
}
