/*
 * Decides which terminals a hand switch, cam, knife switch or sensor joins at its present
 * position, and draws the matching symbol. The cam link rules and cam pictures are both driven by
 * the switching position, through row tables that also choose the marked rows. The two switch
 * contacts share one painter that mirrors itself, and the three cams share another that is fed a
 * layout. The contact, knife switch and sensor painters set no pen and draw with the one already
 * current in the painter, whereas the cam painter chooses its own colours row by row.
 */
#include "wiring/devices/HandSwitchDevices.h"

#include "wiring/devices/CDeviceGraphics.h"
#include "wiring/devices/IDeviceOwner.h"

#include <vector>

// ---- Link rules ----

int CCirCamSwitchLever::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    if (IsDisabled())
        return kNoLink;
    // These pairs are written out here, while the picture takes its rows from LeverRows. A change
    // to the positions has to be made in both places.
    switch (GetPosition()) {
    case 0: return PairLink(terminal, {{0, 1}});
    case 1: return PairLink(terminal, {{2, 3}});
    default: return kNoLink;
    }
}

namespace {

// The rows each position of a cam closes; empty for a position that closes none.
std::vector<int> CmRows(int position)
{
    // Position 1 is absent on purpose of the table's result: it falls to the default and closes
    // nothing, as does any unlisted value.
    switch (position) {
    case 0: return {3, 4, 5};
    case 2: return {2, 3, 4};
    case 3: return {1, 3, 5};
    case 4: return {0, 4, 5};
    default: return {};
    }
}

std::vector<int> VmRows(int position)
{
    switch (position) {
    case 2: return {0, 3};
    case 3: return {2, 3};
    case 4: return {1, 2};
    default: return {};
    }
}

std::vector<int> LeverRows(int position)
{
    switch (position) {
    case 0: return {0};
    case 1: return {1};
    default: return {};
    }
}

// Looks the terminal up from either end of a closed row. With the rows {2, 3, 4} and rowCount 6,
// terminal 3 leads to 9, 9 leads back to 3, and 0 finds no link. Rows must stay below rowCount, or
// the two ends would overlap.
int RowLink(int n, const std::vector<int>& rows, int rowCount)
{
    for (int row : rows) {
        if (n == row)
            return row + rowCount;
        if (n == row + rowCount)
            return row;
    }
    return CCirDevice::kNoLink;
}

} // namespace

int CCirCamSwitchCM::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    if (IsDisabled())
        return kNoLink;
    const int n = IndexOf(terminal);
    return n < 0 ? kNoLink : RowLink(n, CmRows(GetPosition()), 6);
}

int CCirCamSwitchVM::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    if (IsDisabled())
        return kNoLink;
    const int n = IndexOf(terminal);
    return n < 0 ? kNoLink : RowLink(n, VmRows(GetPosition()), 4);
}

int CCirCoverKnifeSwitch::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    // -1 (fuse blown) is as open as 0, though SetPosition counts it as not conducting anyway.
    return GetPosition() > 0 ? StraightLink(terminal) : kNoLink;
}

int CCirSensorOutput::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    // Any position other than 0 conducts, not just 1.
    if (IsDisabled() || GetPosition() == 0)
        return kNoLink;
    switch (IndexOf(terminal)) {
    case 0: return 1;
    case 1: return m_nTwoWay ? 0 : kNoLink;
    default: return kNoLink;
    }
}

// ---- Switch contacts ----

void CCirSwitchContact2::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    DrawContact(g, box, false);
}

void CCirSwitchContact1::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    DrawContact(g, box, true);
}

// Draws horizontally when the symbol variant is nonzero and vertically when it is 0. The flag
// first mirrors the moving part to the other side of the lead line and is also what lets a linkage
// line appear, since k stays 0 without it.
void CCirSwitchContact2::DrawContact(CDeviceGraphics& g, const CRect& box, bool first)
{
    const int L = box.left, T = box.top, W = box.Width(), H = box.Height();
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const bool on = GetPosition() == 1;
    const int k = first ? GetLinkLength() : 0;
    if (GetSymbolVariant() != 0) {
        const int a = LabelWidth(m_strLabel1), b = LabelWidth(m_strLabel2);
        // The labels and the two 6-pixel end rings are taken off before the rest is split in
        // three. With W = 100 and labels 24 wide, D = 40 / 3 = 13, which leaves the remainder in
        // the contact gap.
        const int D = (W - a - b - 12) / 3;
        g.Dot(L + a, cy - 3);
        g.Dot(L + W - b - 6, cy - 3);
        if (g.IsIEC()) {
            g.Line(L + a + 6, cy, L + a + 6 + D, cy);
            g.Line(L + W - b - 6, cy, L + W - b - 6 - D, cy);
            g.Dot(L + a + D, first ? cy - 6 : cy);
            // The closed blade ends on the outer edge of the fixed contact's dot, 6 from the lead
            // line; the open one ends another 6 beyond it.
            const int y = first ? (on ? cy - 6 : cy - 12) : (on ? cy + 6 : cy + 12);
            g.Line(L + W - b - 6 - D, cy, L + a + D + 2, y);
        } else {
            g.Dot(L + a + D, cy - 3);
            g.Dot(L + W - b - 6 - D, cy - 3);
            g.Line(L + a + 6, cy, L + a + D, cy);
            g.Line(L + W - b - 6, cy, L + W - b - D, cy);
            // The rings reach 3 from the centre row, so 3 is touching and 7 leaves a gap of 4.
            const int y = first ? (on ? cy + 3 : cy + 7) : (on ? cy - 3 : cy - 7);
            g.Line(L + a + D, y, L + W - b - D, y);
        }
        if (!m_strLabel1.empty())
            g.Text(L, T, a, 12, m_strLabel1, false);
        if (!m_strLabel2.empty())
            g.Text(L + W - b, T, b, 12, m_strLabel2, false);
        if (k != 0) {
            if (g.IsIEC()) {
                // Half the blade's height, 6 or 12, is where the line meets its middle.
                const int y0 = on ? cy - 3 : cy - 6;
                g.DashedLine(cx, y0, cx, y0 + k);
            } else if (on) {
                // Both KS cases give a line k - 12 long that moves 4 pixels with the bar. For k =
                // 30 it runs from cy - 7 to cy + 11 when closed and from cy - 3 to cy + 15 when
                // open.
                g.DashedLine(cx, cy - 7, cx, cy - 19 + k);
            } else {
                g.DashedLine(cx, cy - 3, cx, cy - 15 + k);
            }
        }
        return;
    }
    // The vertical drawing of the thermal relays.
    const int t = m_strLabel1.empty() ? 0 : 12, u = m_strLabel2.empty() ? 0 : 12;
    // Each label that is present takes a 12-pixel strip from the height, and an empty one takes
    // none. With H = 84 and both labels, E = (84 - 24 - 12) / 3 = 16.
    const int E = (H - t - u - 12) / 3;
    g.Dot(cx - 3, T + t);
    g.Dot(cx - 3, T + H - u - 6);
    if (g.IsIEC()) {
        g.Line(cx, T + t + 6, cx, T + t + 6 + E);
        g.Line(cx, T + H - u - 6, cx, T + H - u - 6 - E);
        g.Dot(first ? cx : cx - 6, T + t + E);
        const int x = first ? (on ? cx + 6 : cx + 12) : (on ? cx - 6 : cx - 12);
        g.Line(cx, T + H - u - 6 - E, x, T + t + E + 2);
    } else {
        g.Dot(cx - 3, T + t + E + 3);
        g.Dot(cx - 3, T + H - u - 6 - E);
        g.Line(cx, T + t + 6, cx, T + t + E + 3);
        g.Line(cx, T + H - u - 6, cx, T + H - u - E);
        const int xb = first ? (on ? cx + 3 : cx + 7) : (on ? cx - 3 : cx - 7);
        g.Line(xb, T + t + E + 3, xb, T + H - u - E);
        if (m_nCross) {
            // Centres the 6-pixel cross on the bar's length. With H = 84 and E = 16, m is 40 below
            // the top, so the cross covers 40 to 46 on a bar from 31 to 56. It is placed from xb
            // and so travels with the bar.
            const int m = T + t + E + (H - t - u - 2 * E - 3) / 2;
            g.Line(xb - 3, m, xb + 3, m + 6);
            g.Line(xb - 3, m + 6, xb + 3, m);
        }
    }
    if (!m_strLabel1.empty())
        g.Text(L, T, LabelWidth(m_strLabel1), 12, m_strLabel1, false);
    if (!m_strLabel2.empty())
        g.Text(L, T + H - 12, LabelWidth(m_strLabel2), 12, m_strLabel2, false);
    if (k != 0) {
        int x0;
        if (g.IsIEC())
            x0 = on ? cx + 3 : cx + 6;
        else
            x0 = on ? cx - 7 : cx - 3;
        // The vertical linkage runs sideways at mid-height, to the right for a positive k, and its
        // start follows the moving part just as in the horizontal form.
        g.DashedLine(x0, cy, x0 + k, cy);
    }
}

// ---- Cams ----

namespace {

// Row and line positions are offsets from the top of the box. The texts belong to the column lines
// in order, so entry 0 labels column 1.
struct CamLayout {
    std::vector<int> rows;                          // y of each row
    int columns;                                    // n
    int lineTop;                                    // where the column lines start
    std::vector<std::pair<std::string, int>> texts; // text and width, for columns 1..n-1
};

// Draws the rows, then the column lines, and then the texts and closing marks in the order asked
// for. The set holds indexes into layout.rows that are used unchecked for the marks, so a row
// table must never name a row its layout lacks. Column 0 means that no marks are drawn.
void DrawCam(CDeviceGraphics& g, int simulating, int energized, const CRect& box, const CamLayout& layout,
             const std::vector<int>& set, int column, bool textsBeforeMarks, bool showTexts)
{
    const int L = box.left, T = box.top, W = box.Width(), H = box.Height();
    const int step = W / layout.columns;
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        bool inSet = false;
        for (int r : set)
            inSet = inSet || r == static_cast<int>(i);
        // A row turns red only if it is closed by the present position and the device is energized
        // during simulation; the other rows stay black.
        g.SetPenArgb(simulating && energized && inSet ? CDeviceGraphics::kRed : CDeviceGraphics::kBlack);
        const int y = T + layout.rows[i];
        g.Dot(L, y);
        g.Dot(L + W - 6, y);
        g.Line(L + 6, y + 3, L + W - 6, y + 3);
    }
    // The last row may have left the pen red, so it is reset before the column lines and texts.
    g.SetPenArgb(CDeviceGraphics::kBlack);
    for (int k = 1; k < layout.columns; ++k)
        g.Line(L + k * step, T + layout.lineTop, L + k * step, T + H);
    const auto texts = [&] {
        if (!showTexts)
            return;
        for (std::size_t k = 0; k < layout.texts.size(); ++k) {
            const int x = L + static_cast<int>(k + 1) * step;
            g.Text(x - 12, T, layout.texts[k].second, 12, layout.texts[k].first, false);
        }
    };
    if (textsBeforeMarks)
        texts();
    if (column > 0) {
        // Each mark is 8 wide and starts 4 to the left, which centres it on its column line. A
        // lever box 90 wide has a step of 30, so column 2 puts the mark from 56 to 64.
        for (int r : set)
            g.FillEllipse(L + column * step - 4, T + layout.rows[static_cast<std::size_t>(r)], 8, 8,
                          CDeviceGraphics::kBlack);
    }
    if (!textsBeforeMarks)
        texts();
}

} // namespace

void CCirCamSwitchLever::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    static const CamLayout layout{{20, 55}, 3, 12, {{"OFF", 36}, {"ON", 24}}};
    const int p = GetPosition();
    const int column = p == 0 ? 1 : (p == 1 ? 2 : 0);
    DrawCam(g, simulating, IsEnergized(), box, layout, LeverRows(p), column, false, p == 0 || p == 1);
}

void CCirCamSwitchCM::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    static const CamLayout layout{{4, 24, 44, 64, 84, 104}, 5, 0, {{"OFF", 36}, {"R", 12}, {"S", 12}, {"T", 12}}};
    const int p = GetPosition();
    // Position 0 takes column 1, and 2 to 4 use their own number. Position 1 must not map to
    // column 1, which already stands for position 0; it gets neither marks nor texts.
    const int column = p == 0 ? 1 : (p >= 2 && p <= 4 ? p : 0);
    DrawCam(g, simulating, IsEnergized(), box, layout, CmRows(p), column, false, column > 0);
}

void CCirCamSwitchVM::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    static const CamLayout layout{{20, 45, 70, 95}, 5, 12, {{"OFF", 36}, {"R-S", 36}, {"S-T", 36}, {"T-R", 36}}};
    const int p = GetPosition();
    // Column 1, labelled OFF, never receives marks, because this cam closes no row outside
    // positions 2 to 4. The texts are shown at every position.
    const int column = p >= 2 && p <= 4 ? p : 0;
    DrawCam(g, simulating, IsEnergized(), box, layout, VmRows(p), column, true, true);
}

// ---- Knife switch pole ----

void CCirCoverKnifeSwitch::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    const int T = box.top, H = box.Height();
    const int cx = (box.left + box.right) / 2;
    const bool on = GetPosition() == 1;
    const int k = GetLinkLength();
    if (g.IsIEC()) {
        // The knife's pivot lies two quarters above the lower ring and the fixed contact one
        // quarter below the top. For H = 92, q = 20 and the blade spans from 46 up to 20.
        const int q = (H - 12) / 4;
        g.Dot(cx - 3, T);
        g.Dot(cx - 3, T + H - 1 - 2 * q);
        g.Dot(cx - 3, T + H - 6);
        g.Line(cx, T + 6, cx, T + q);
        g.Line(cx, T + H - 6, cx, T + H - 6 - 2 * q);
        g.Line(cx - 3, T + q, cx + 1, T + q + 4);
        g.Line(cx - 3, T + q + 4, cx + 1, T + q);
        g.Line(cx, T + H - 6 - 2 * q, on ? cx - 4 : cx - 10, T + q);
        g.Rect(cx - 3, T + H + 5 - 2 * q + (2 * q - 11) / 2, 6, 12);
        if (k != 0) {
            // x0 and ym are the midpoint of the blade, whose tip is 4 or 10 to the left, so the
            // linkage starts on the blade whether it is closed or open.
            const int x0 = on ? cx - 2 : cx - 5;
            const int ym = T + q + (H - 3 * q - 6) / 2;
            g.DashedLine(x0, ym, x0 + k, ym);
        }
        return;
    }
    // The KS form stacks five equal parts: lead, knife, link, fuse and lead. The last lead ends at
    // 5 * f, so a height divisible by five meets the box edge exactly.
    const int f = H / 5;
    g.Dot(cx - 3, T + f - 6);
    g.Dot(cx - 3, T + 2 * f - 6);
    g.Dot(cx - 3, T + 3 * f);
    g.Dot(cx - 3, T + 4 * f);
    g.Line(cx, T, cx, T + f - 6);
    g.Line(cx, T + 2 * f, cx, T + 3 * f);
    g.Line(cx, T + 4 * f + 6, cx, T + 5 * f);
    // The two control points lie 9 to either side of the centre, which bends the fuse wire into an
    // S between its rings.
    g.Bezier({cx, T + 3 * f + 6}, {cx - 9, T + 3 * f + 6 + f / 4}, {cx + 9, T + 3 * f + 6 + 2 * (f / 4)},
             {cx, T + 4 * f});
    // The blade starts at the top of the second ring. For H = 100 that is 34, and the tip goes to
    // 20 at the edge of the first ring when closed, or to 23 and further right when open.
    const int xe = on ? cx + 3 : cx + 6, ye = on ? T + f : T + f + 3;
    g.Line(cx, T + 2 * f - 6, xe, ye);
    if (k != 0) {
        const int kk = k + 3;
        // Here the linkage is solid and starts at the blade's tip, so it moves with the knife; the
        // short stroke halfway along it leans up and to the right.
        g.Line(xe, ye, xe + kk, ye);
        g.Line(xe + kk / 2, ye, xe + kk / 2 + 2, ye - 6);
    }
}

// ---- Sensor supply ----

std::int32_t CCirPhotoSensor::GetNamedValue() const
{
    constexpr std::int32_t kDetecting = 2;
    // A sensor without an owner reads as not detecting.
    return GetOwner() && GetOwner()->GetState() == kDetecting ? 1 : 0;
}

void CCirPhotoSensor::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    const int L = box.left, T = box.top, W = box.Width(), H = box.Height();
    const int cy = (box.top + box.bottom) / 2;
    g.Dot(L + W - 6, T);
    g.Dot(L + W - 6, cy);
    g.Dot(L + W - 6, T + H - 3);
    g.Line(L + 10, T + 5, L + 10, T + 3);
    g.Line(L + 10, T + 3, L + W - 6, T + 3);
    g.Line(L + 10, T + 21, L + 10, cy + 3);
    g.Line(L + 10, cy + 3, L + W - 6, cy + 3);
    // This small crossed box is fed by a branch off the upper wire and leads to the lowest ring.
    // It is centred on the box's bottom edge, so it reaches 4 pixels below it, and whoever clips
    // or repaints the symbol has to allow for that.
    g.Rect(L + W - 21, T + H - 4, 10, 8);
    g.Line(L + W - 11, T + H - 4, L + W - 21, T + H + 4);
    g.Line(L + W - 21, T + H, L + W - 25, T + H);
    g.Line(L + W - 25, T + H, L + W - 25, T + 3);
    g.Line(L + W - 11, T + H, L + W - 6, T + H);
    g.Ellipse(L, T + 5, 20, 16);
    g.Text(L + 1, T + 6, 20, 16, "pw", true);
}
