/*
 * Paints the three load symbols from the device's state without changing that state. Each painter
 * works from the box edges and the centre line, asks for the IEC standard to pick the shape, and
 * shows the load as on only while simulating. Fills come before the outlines, crosses and letters
 * that lie over them, so the order of the drawing calls matters.
 */
#include "wiring/devices/LoadDevices.h"

#include "wiring/devices/CDeviceGraphics.h"

// The lamp's fill follows the position its part pushes while its pen follows the energising; the
// bell and the IEC buzzer fill by the energising: each shows what its picture shows.

void CCirLamp::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    const int L = box.left, T = box.top;
    const int W = box.Width(), H = box.Height();
    const int cx = (box.left + box.right) / 2;
    g.SetPen(simulating, IsBaseEnergized());
    // A dot's x is 3 less than that of its lead (L + 7 against L + 10), so moving a terminal means
    // changing both numbers.
    g.Dot(L + 7, T + H - 13);
    g.Dot(L + W - 13, T + H - 13);
    g.Lines({{L + 10, T + H - 13}, {L + 10, T + 11}, {cx - 7, T + 11}});
    g.Lines({{L + W - 10, T + H - 13}, {L + W - 10, T + 11}, {cx + 7, T + 11}});
    if (simulating && GetPosition() == 1)
        g.FillEllipse(cx - 7, T + 4, 14, 14, m_nLampColor);
    else
        g.Ellipse(cx - 7, T + 4, 14, 14);
    // The cross is centred on T + 11, the middle of the circle (T + 4 plus half of 14), and
    // follows the fill so that a lit lamp does not cover it.
    if (g.IsIEC()) {
        g.Line(cx - 4, T + 7, cx + 4, T + 15);
        g.Line(cx - 4, T + 15, cx + 4, T + 7);
    }
}

void CCirBell::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    const int L = box.left, T = box.top;
    const int W = box.Width(), H = box.Height();
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const bool lit = simulating && IsBaseEnergized();
    g.SetPenArgb(CDeviceGraphics::kBlack);
    if (g.IsIEC()) {
        if (lit) {
            g.FillEllipse(cx - 8, cy - 26, 16, 16, CDeviceGraphics::kRed);
            g.FillRect(cx - 8, cy - 10, 16, 20, CDeviceGraphics::kRed);
        }
        g.Ellipse(cx - 8, cy - 26, 16, 16);
        g.Rect(cx - 8, cy - 10, 16, 20);
        g.Dot(L + W - 6, T + H - 18);
        g.Dot(L + W - 6, T + H - 6);
        // The left lead drops to T + H - 3 for the lower terminal and the right one turns at T + H
        // - 15 for the upper, so the two do not cross on their way to the right edge.
        g.Lines({{cx - 5, cy + 10}, {cx - 5, T + H - 3}, {L + W - 6, T + H - 3}});
        g.Lines({{cx + 5, cy + 10}, {cx + 5, T + H - 15}, {L + W - 6, T + H - 15}});
        return;
    }
    if (lit)
        g.FillEllipse(cx - 13, cy - 26, 26, 26, CDeviceGraphics::kRed);
    g.Ellipse(cx - 13, cy - 26, 26, 26);
    g.Dot(L + W - 6, T + H - 18);
    g.Dot(L + W - 6, T + H - 6);
    g.Lines({{cx - 10, cy - 3}, {cx - 10, T + H - 3}, {L + W - 6, T + H - 3}});
    g.Lines({{cx + 10, cy - 3}, {cx + 10, T + H - 15}, {L + W - 6, T + H - 15}});
    g.Text(cx - 12, cy - 21, 26, 26, "BEL", true);
}

void CCirBuzzer::DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box)
{
    const int L = box.left, T = box.top;
    const int W = box.Width(), H = box.Height();
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    g.SetPenArgb(CDeviceGraphics::kBlack);
    if (g.IsIEC()) {
        if (simulating && IsBaseEnergized())
            g.FillRect(cx - 20, cy - 25, 40, 50, CDeviceGraphics::kBlue);
        g.Rect(cx - 20, cy - 25, 40, 50);
        g.Line(cx - 20, cy - 25, cx + 20, cy - 35);
        // This form has no terminal dots: the leads run from the body's lower edge, cy + 25, to
        // the bottom of the box.
        g.Line(cx - 17, cy + 25, cx - 17, T + H);
        g.Line(cx + 17, cy + 25, cx + 17, T + H);
        return;
    }
    g.Dot(L + 7, T + H - 13);
    g.Dot(L + W - 13, T + H - 13);
    g.Lines({{L + 10, T + H - 13}, {L + 10, T + 14}, {cx - 10, T + 14}});
    g.Lines({{L + W - 10, T + H - 13}, {L + W - 10, T + 14}, {cx + 10, T + 14}});
    if (simulating && GetPosition() == 1)
        g.FillEllipse(cx - 10, T + 4, 20, 20, CDeviceGraphics::kBlue);
    else
        g.Ellipse(cx - 10, T + 4, 20, 20);
    g.Text(cx - 9, T + 7, 20, 20, "BZ", true);
}
