/*
 * Puts the DC supply in the source category and paints both supplies from the box alone, whatever
 * the simulation is doing.
 */
#include "wiring/devices/SourceDevices.h"

#include "model/CircuitCodes.h"
#include "wiring/devices/CDeviceGraphics.h"

CCirDCPower::CCirDCPower() : CCirDevice(2)
{
    SetCategory(circuit::kCatSource);
}

void CCirDCPower::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    const int L = box.left, T = box.top, R = box.right, B = box.bottom;
    const int cx = (L + R) / 2;
    const int ym = (B - 6) - (B - T) / 2;
    g.Dot(L, B - 6);
    g.Dot(R - 6, B - 6);
    g.Lines({{L + 3, B - 6}, {L + 3, ym}, {cx - 8, ym}});
    g.Lines({{R - 3, B - 6}, {R - 3, ym}, {cx + 8, ym}});
    // Long plates (20) and short ones (10) alternate 5 apart, all centred on ym, the height at
    // which the leads arrive.
    g.Line(cx - 8, ym - 10, cx - 8, ym + 10);
    g.Line(cx - 3, ym - 5, cx - 3, ym + 5);
    g.Line(cx + 2, ym - 10, cx + 2, ym + 10);
    g.Line(cx + 7, ym - 5, cx + 7, ym + 5);
}

void CCirACPower::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    // The marks stand 24 apart while the terminals are 25 apart, as the pictures were drawn.
    for (int i = 0; i < GetTerminalCount(); ++i) {
        // Terminal 2 gives xc = left + 57, with both its dots at left + 54.
        const int xc = box.left + 24 * i + 9;
        g.Dot(xc - 3, box.top);
        g.Dot(xc - 3, box.top + 12);
        g.Line(xc, box.top + 6, xc, box.top + 12);
    }
}
