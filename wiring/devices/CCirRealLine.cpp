/*
 * Carries a signal or a trace from one end of a wire to the junction beyond it and marks the wire
 * as live. OnTerminalSignal has to store the voltage and current before it calls PassSignal, which
 * spreads the stored values and not its arguments. The two trace methods hand the junction to
 * CCircuitWalk and light the wire only when the trace found something. A junction already visited
 * is not entered again through the wire, so a closed loop of wires does not send the walk round in
 * circles.
 */
#include "wiring/devices/CCirRealLine.h"

#include "model/CCircuitWalk.h"
#include "model/CNode.h"
#include "model/CircuitCodes.h"

IMPLEMENT_SERIAL(CCirRealLine, CCirDevice, 0)

CCirRealLine::CCirRealLine() : CCirDevice(2)
{
    SetCategory(circuit::kCatWireConductor);
    SetState(1);
    SetName("real line");
}

int CCirRealLine::CheckOverload(std::int32_t, std::int32_t)
{
    return 0;
}

int CCirRealLine::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    // A wire always joins its ends, disabled or not.
    switch (IndexOf(terminal)) {
    case 0: return 1;
    case 1: return 0;
    default: return kNoLink;
    }
}

// Gives back two things: the node, and through partner the port on the far side. Partner is null
// for a null terminal, and it can be set while the node is still null, so callers test the node.
CNode* CCirRealLine::FarNode(CPort* terminal, CPort*& partner)
{
    partner = terminal ? terminal->GetPartner() : nullptr;
    return partner ? partner->GetNode() : nullptr;
}

// The values are 0x00BBGGRR, so phase 0 is red, 2 is blue and 3 is green. Phase 1 comes from the
// caller because PassSignal uses 0x762D0D and TraceFromTerminal 0x764B23.
void CCirRealLine::SetColorByPhase(std::int32_t phase, std::uint32_t phase1Colour)
{
    switch (phase) {
    case 0: m_nLineColor = 0x0000FF; break;
    case 1: m_nLineColor = phase1Colour; break;
    case 2: m_nLineColor = 0xFF0000; break;
    case 3: m_nLineColor = 0x00B400; break;
    default: break; // any other value keeps the colour
    }
}

int CCirRealLine::PassSignal(CPort* terminal, std::int32_t, std::int32_t, std::int32_t phase)
{
    int result = 0;
    CPort* partner = nullptr;
    CNode* node = FarNode(terminal, partner);
    if (node && !node->IsVisited()) {
        // Recorded before the node is handed on, so the walk can already read which port it came
        // in by.
        node->SetEntryPort(partner);
        // Lit once the spread behind it is done.
        CCircuitWalk::SpreadOn(node, GetPresentVoltage(), GetPresentCurrent(), phase, [this, phase] {
            SetPowered(1);
            SetInPath(1);
            SetColorByPhase(phase, 0x762D0D);
        });
        return result;
    }
    // With no junction beyond, or one already visited, there is nothing to wait for and the wire
    // lights at once.
    SetPowered(1);
    SetInPath(1);
    SetColorByPhase(phase, 0x762D0D);
    return result;
}

int CCirRealLine::OnTerminalSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase)
{
    SetPresentVoltage(value);
    SetPresentCurrent(sourceIndex);
    return PassSignal(terminal, value, sourceIndex, phase) != 0 ? 1 : 0;
}

CTraceResult CCirRealLine::TraceFromTerminal(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                             std::int32_t sourceIndex)
{
    CPort* partner = nullptr;
    CNode* node = FarNode(terminal, partner);
    if (!node || node->IsVisited())
        return CTraceResult::None();
    node->SetEntryPort(partner);
    return CCircuitWalk::TraceOn(node, false, 0, phase, otherPhase, sourceIndex,
                                 [this, phase, otherPhase](CTraceResult found) {
                                     if (!found)
                                         return CTraceResult::None();
                                     SetPowered(1);
                                     SetInPath(1);
                                     // The colour follows otherPhase; phase decides only when
                                     // otherPhase is kAnyPhase.
                                     SetColorByPhase(otherPhase == circuit::kAnyPhase ? phase : otherPhase, 0x764B23);
                                     return found;
                                 });
}

CTraceResult CCirRealLine::TraceLoadPath(std::int32_t motorType, CPort* terminal, std::int32_t phase,
                                         std::int32_t otherPhase, std::int32_t sourceIndex)
{
    CPort* partner = nullptr;
    CNode* node = FarNode(terminal, partner);
    if (!node || node->IsVisited())
        return CTraceResult::None();
    node->SetEntryPort(partner);
    // Unlike TraceFromTerminal, a path found here leaves the line colour as it was.
    return CCircuitWalk::TraceOn(node, true, motorType, phase, otherPhase, sourceIndex, [this](CTraceResult found) {
        if (!found)
            return CTraceResult::None();
        SetPowered(1);
        SetInPath(1);
        return found;
    });
}
