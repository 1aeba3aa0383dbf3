#include "wiring/devices/CCirLinePole.h"

#include "model/CircuitCodes.h"

double CCirLinePole::GetShownVoltage()
{
    // Whether it conducts is its own link rule's answer, whatever the phase.
    CPort* first = GetTerminalCount() > 0 ? GetTerminal(0) : nullptr;
    const bool conducts = first && GetLinkedTerminal(first, circuit::kNoPhase) != kNoLink;
    return conducts ? GetPresentVoltage() : 0.0;
}

void CCirLinePole::NotifyOwner()
{
    CCirDevice::NotifyOwner();
    ReportReading();
}
