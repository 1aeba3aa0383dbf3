/*
 * Leads the unit's terminals to their group commons by index arithmetic, reports the step's
 * reading after the owner notification, and paints the terminal block pole.
 */
#include "wiring/devices/PlcDevices.h"

#include "wiring/devices/CDeviceGraphics.h"

int CCirPLC::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    if (IsDisabled())
        return kNoLink;
    const int n = IndexOf(terminal);
    if (n == 0)
        return 2;
    if (n == 1)
        return 3;
    // Terminal 20 gives 68 + 16 / 8 = 70; the commons themselves return no link, so the lead is
    // one way.
    if (n >= 4 && n <= 35)
        return 68 + (n - 4) / 8; // four input groups of 8
    if (n >= 36 && n <= 67)
        return 72 + (n - 36) / 16; // two output groups of 16
    return kNoLink;                // supply returns, commons and spares lead nowhere
}

void CCirPLC::NotifyOwner()
{
    CCirDevice::NotifyOwner();
    ReportReading();
}

void CCirTerminalBlockPole::DrawSymbol(CDeviceGraphics& g, int, const CRect& box)
{
    const int cx = (box.left + box.right) / 2;
    g.Dot(cx - 3, box.top);
    g.Dot(cx - 3, box.bottom - 6);
    g.Line(cx, box.top + 6, cx, box.bottom - 6);
}
