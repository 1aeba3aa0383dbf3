#include "wiring/devices/CCirLinePole.h"

#include "model/CircuitCodes.h"

double CCirLinePole::GetShownVoltage()
{
    // Whether it conducts is its own link rule's answer, whatever the phase. A change-over contact
    // or a cam joins terminals other than its first one: any joined pair counts.
    for (int i = 0; i < GetTerminalCount(); ++i)
        if (CPort* t = GetTerminal(i); t && GetLinkedTerminal(t, circuit::kNoPhase) != kNoLink)
            return GetPresentVoltage();
    return 0.0;
}

void CCirLinePole::NotifyOwner()
{
    CCirDevice::NotifyOwner();
    ReportReading();
}
