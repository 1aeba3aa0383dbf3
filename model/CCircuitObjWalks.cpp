// The circuit object's part in the engine's walks (see CCircuitWalk): how a signal spreads through
// it, how the path search passes it, and the load a path through it makes.
#include "model/CCircuitObj.h"

#include "model/CCircuitWalk.h"
#include "model/CircuitCodes.h"
#include "model/CNode.h"
#include "model/CPlcImage.h"
#include "model/CSimServices.h"

using namespace circuit;

namespace {

// PLC terminals 4..35 are the inputs and 36..67 the outputs.
constexpr int kPlcFirstInput = 4;
constexpr int kPlcFirstOutput = 36;

} // namespace

// ---- Spreading ----

int CCircuitObj::OnTerminalSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase)
{
    if (GetCategory() == kCatSource) {
        // A source reached by a phase is shorted; the star-delta markers are not phases. Either way
        // it keeps its own voltage, which the next spread hands out: a supply that took the value a
        // marker carries gave every load behind it that value from then on.
        if (phase != kStarDeltaEndMarker && phase != kStarDeltaStartMarker)
            PostFault(kFaultShortCircuit);
        return 0;
    }
    SetPresentVoltage(value);
    SetPresentCurrent(sourceIndex);
    const int n = terminal ? terminal->GetNumber() : -1;

    switch (GetCategory()) {
    case kCatTimer: RecordMeasurePhase(phase); return 1;
    case kCatCounter:
        m_nLatch = 0;
        if (n == 0 || n == 1)
            RecordMeasurePhase(phase);
        return 1;
    case kCatCoil:
    case kCatLamp:
    case kCatBell:
    case kCatBuzzer:
    case kCatEocr: return 1;
    case kCatMotor:
        if (GetType() == kTypeStarDeltaMotor)
            return OnStarDeltaSignal(terminal, value, sourceIndex, phase);
        if (phase >= 0 && phase <= 3)
            SetPhaseEntry(phase, 1);
        if (phase >= 0 && phase <= 2 && n >= 0 && n < 8)
            m_nLineEnds = static_cast<std::uint8_t>(m_nLineEnds | (1u << n));
        m_nSourceIndex = sourceIndex;
        return PassSignal(terminal, value, sourceIndex, phase) != 0 ? 1 : 0;
    case kCatPlc:
        if (n == 0 || n == 1) {
            // The supply terminals 0 and 1 feed terminals 2 and 3 inside the unit.
            CPort* inner = GetTerminal(n + 2);
            CNode* node = inner ? inner->GetNode() : nullptr;
            // A junction already reached in this spread is not entered again: when the inner
            // terminal shares its point with the supply terminal the spread would never end.
            if (node && !node->IsVisited()) {
                node->SetEntryPort(inner);
                // Passing on (which answers 0) waits until the inner spread is done.
                CCircuitWalk::SpreadOn(node, value, sourceIndex, phase,
                                       [this, node, terminal, value, sourceIndex, phase] {
                                           node->SetValue(phase);
                                           PassSignal(terminal, value, sourceIndex, phase);
                                       });
                return 0;
            }
            return PassSignal(terminal, value, sourceIndex, phase) != 0 ? 1 : 0;
        }
        return 1;
    case kCatTerminalBlock: {
        CPort* linked = GetLinkedPort(terminal, phase);
        if (!linked)
            return PassSignal(terminal, value, sourceIndex, phase) != 0 ? 1 : 0;
        CNode* node = linked->GetNode();
        if (node && !node->IsVisited()) {
            node->SetEntryPort(terminal->GetPartner());
            CCircuitWalk::SpreadOn(node, value, sourceIndex, phase, [this] { PowerOn(); });
            return 0;
        }
        PowerOn();
        return 0;
    }
    case kCatThermalRelay: PassSignal(terminal, value, sourceIndex, phase); return 1;
    case kCatSpecialRelay:
        if (GetType() == kTypeFloatlessRelay || GetType() == kTypeTemperatureRelay) {
            RecordMeasurePhase(phase);
            return 1;
        }
        if (GetType() == kTypeSrRelay)
            return 1;
        return PassSignal(terminal, value, sourceIndex, phase) != 0 ? 1 : 0;
    default: return PassSignal(terminal, value, sourceIndex, phase) != 0 ? 1 : 0;
    }
}

int CCircuitObj::OnStarDeltaSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase)
{
    // Windings 0..2 run from terminals 0..2 (one end) to terminals 3..5 (the other end).
    const int n = terminal ? terminal->GetNumber() : -1;
    const int w = n >= 0 && n <= 2 ? n : (n >= 3 && n <= 5 ? n - 3 : -1);
    const auto allWindings = [this] { return GetPhaseEntry(0) == 1 && GetPhaseEntry(1) == 1 && GetPhaseEntry(2) == 1; };

    // Another winding's marker reaching this end joins the winding to the rest: a far end's through
    // a star point, a near end's at a far end (and a far end's at a near end) through a delta
    // joint. Counted only at far ends through the star point, a motor wired straight in delta,
    // with no star time before, never ran.
    const bool markerAtFarEnd = n >= 3 && n <= 5 && phase == kStarDeltaEndMarker;
    const bool markerAtNearEnd = n >= 0 && n <= 2 && phase == kStarDeltaStartMarker;
    const bool markerAtDeltaJoint = w >= 0 && (phase == kStarDeltaEndMarker || phase == kStarDeltaStartMarker) &&
                                    !markerAtFarEnd && !markerAtNearEnd;
    if (markerAtFarEnd && GetPhaseEntry(kFarEndsEntry) != kFarEndsFed)
        SetPhaseEntry(kFarEndsEntry, kFarEndsJoined);
    if (markerAtFarEnd || markerAtNearEnd || markerAtDeltaJoint) {
        SetPhaseEntry(w, 1);
        if (allWindings()) {
            m_nAccumulator = 1;
            m_nLatch = 1;
        }
        SetMark(w, phase);
        return 0;
    }
    // A line's phase at a far end: the windings are not joined in star.
    if (n >= 3 && n <= 5 && phase >= 0 && phase < kPhaseTableSize)
        SetPhaseEntry(kFarEndsEntry, kFarEndsFed);
    if (m_nLatch == 1) {
        SetPhaseEntry(w, 1);
        if (allWindings())
            m_nAccumulator = 1;
    } else {
        m_nAccumulator = 0;
    }
    SetMark(w, phase);
    m_nSourceIndex = sourceIndex;
    return PassSignal(terminal, value, sourceIndex, phase) != 0 ? 1 : 0;
}

int CCircuitObj::PassSignal(CPort* terminal, std::int32_t value, std::int32_t, std::int32_t phase)
{
    // Present current holds the source index the signal arrived with (OnTerminalSignal).
    if (CNode* node = PassSignalStep(terminal, value, phase))
        CCircuitWalk::SpreadOn(node, GetPresentVoltage(), GetPresentCurrent(), phase);
    return 0;
}

CNode* CCircuitObj::PassSignalStep(CPort* terminal, std::int32_t value, std::int32_t phase)
{
    if (!terminal)
        return nullptr;
    const int linkedNumber = GetLinkedTerminal(terminal, phase);
    const std::int32_t c = GetCategory();
    if (IsMetered()) {
        m_nMeasurePhase1 = phase;
        if (c == kCatThermalRelay || (c == kCatFuse && GetTerminalCount() >= 2 * kPoleCount)) {
            const int n = terminal->GetNumber();
            if (n >= 0 && n < 2 * kPoleCount)
                m_nPolePhases[n % kPoleCount] = phase;
        }
        // The device keeps the source of the phase it hands on. A load takes the phase at the
        // junction in front of it, so the path search starts there and never comes back to a
        // device in front of the load: without the source the current pass would skip it, a fuse
        // in front of a lamp would never blow and an ammeter there would read nothing. Where a
        // search does reach the device, it sets the source afterwards as before. The star-delta
        // markers belong to no source. The present current holds the source index the phase
        // arrived with, as the spread hands it on.
        if (phase >= 0 && phase < kPhaseTableSize)
            m_nSourceIndex = GetPresentCurrent();
    }
    if (c == kCatVoltmeter) {
        SetPresentVoltage(value);
        RecordMeasurePhase(phase);
        return nullptr;
    }
    if (c == kCatMotor && linkedNumber == kEndsInObject) {
        // One phase alone turns no motor: a motor behind an open contact still has the return line's
        // phase on its other terminal. The spread reaches every terminal it can whatever the order of
        // the junctions, so once it is done the motor runs exactly when two phases got to it; the path
        // searches only read that (TraceMotor). The star-delta motor runs by its winding markers.
        if (GetType() != kTypeStarDeltaMotor && ReachedByTwoPhases()) {
            SetPowered(1);
            m_nAccumulator = 1;
        }
        return nullptr;
    }
    CPort* linked = linkedNumber == kEndsInObject ? nullptr : GetTerminal(linkedNumber);
    if (!linked) {
        terminal->SetPartner(nullptr);
        return nullptr;
    }
    terminal->SetPartner(linked);
    CNode* node = linked->GetNode();
    if (!node)
        return nullptr;
    node->SetEntryPort(linked);
    if (node->GetValue() == phase || node->IsVisited())
        return nullptr;
    return node;
}

// ---- Path search ----

template <class Then>
CTraceResult CCircuitObj::TracePassStep(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                        std::int32_t sourceIndex, bool loadPass, std::int32_t motorType, Then then)
{
    CPort* linked = GetLinkedPort(terminal, phase);
    CNode* node = linked ? linked->GetNode() : nullptr;
    if (!node)
        return then(PassResult{Step::NoLink, {}}); // a linked terminal outside every junction conducts nowhere
    if (node->GetValue() == phase || node->IsVisited())
        return then(PassResult{Step::Stopped, {}});
    node->SetEntryPort(linked);
    return CCircuitWalk::TraceOn(node, loadPass, motorType, phase, otherPhase, sourceIndex, [then](CTraceResult found) {
        return then(PassResult{Step::Continued, found});
    });
}

CTraceResult CCircuitObj::SettleTraceStep(PassResult r, int n, std::int32_t phase, std::int32_t otherPhase,
                                          std::int32_t sourceIndex)
{
    switch (GetCategory()) {
    case kCatSwitch:
    case kCatSchematicSwitch:
        if (r.found)
            PowerOn();
        return r.found;
    case kCatContact:
        if (r.step == Step::NoLink) {
            if (GetTerminalCount() < 3)
                PowerOff();
            return CTraceResult::None();
        }
        if (r.step == Step::Stopped)
            return CTraceResult::None();
        if (r.found) {
            m_nInPath = 1; // powered stays as the contact's state left it
            return r.found;
        }
        PowerOff();
        return CTraceResult::None();
    case kCatTimer: {
        if (r.step != Step::Continued)
            return CTraceResult::None();
        if (r.found) {
            m_nInPath = 1;
            m_nLatch = 1;
            return r.found;
        }
        const std::int32_t type = GetType();
        if (type == kTypeOnDelayTimer || type == kTypeFlickerTimer ||
            (type == kTypeOffDelayTimer && m_nAccumulator <= 0))
            m_nInPath = 0;
        return CTraceResult::None();
    }
    case kCatCounter:
        if (!r.found)
            return CTraceResult::None();
        if (n == 0 || n == 1)
            PowerOn();
        if (n == 3)
            m_nAccumulator = 0; // the reset input
        if (n == 2 && m_nLatch == 0) {
            // The count input: one count per closure, however many paths reach it in the step.
            m_nLatch = 1;
            ++m_nTickCount;
        }
        return r.found;
    default: // fuses, coils, lamps, bells, buzzers, EOCRs and thermal relays
        if (r.step == Step::Stopped)
            return CTraceResult::None();
        if (!r.found) {
            PowerOff();
            return CTraceResult::None();
        }
        PowerOn();
        m_nSourceIndex = sourceIndex;
        MarkPhases(phase, otherPhase);
        return r.found;
    }
}

CTraceResult CCircuitObj::TraceSelectorContact(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                               std::int32_t sourceIndex, bool loadPass, std::int32_t motorType)
{
    return TraceSelectorFrom(0, CTraceResult::None(), terminal, phase, otherPhase, sourceIndex, loadPass, motorType);
}

CTraceResult CCircuitObj::TraceSelectorFrom(std::int32_t selector, CTraceResult found, CPort* terminal,
                                            std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex,
                                            bool loadPass, std::int32_t motorType)
{
    for (; selector <= 1; ++selector) {
        CPort* linked = GetLinkedPort(terminal, selector);
        CNode* node = linked ? linked->GetNode() : nullptr;
        if (!node)
            continue;
        if (node->GetValue() == phase)
            return CTraceResult::None();
        // A junction this search has already passed is not walked again: a link that comes back to
        // the junction it started from would otherwise be walked without end.
        if (node->IsVisited())
            continue;
        node->SetEntryPort(linked);
        return CCircuitWalk::TraceOn(
            node, loadPass, motorType, phase, otherPhase, sourceIndex,
            [this, selector, found, terminal, phase, otherPhase, sourceIndex, loadPass, motorType](CTraceResult r) {
                CTraceResult kept = found;
                if (r) {
                    m_nInPath = 1;
                    if (!kept)
                        kept = r;
                }
                return TraceSelectorFrom(selector + 1, kept, terminal, phase, otherPhase, sourceIndex, loadPass,
                                         motorType);
            });
    }
    if (!found)
        PowerOff();
    return found;
}

CTraceResult CCircuitObj::TraceContact(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                       std::int32_t sourceIndex, bool loadPass, std::int32_t motorType)
{
    if (GetType() == kTypeToggleSwitch || GetType() == kTypeEocr)
        return TraceSelectorContact(terminal, phase, otherPhase, sourceIndex, loadPass, motorType);
    return TracePassStep(terminal, phase, otherPhase, sourceIndex, loadPass, motorType,
                         [this, phase, otherPhase, sourceIndex](PassResult r) {
                             return SettleTraceStep(r, 0, phase, otherPhase, sourceIndex);
                         });
}

CTraceResult CCircuitObj::TraceTerminalBlock(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                             std::int32_t sourceIndex, bool loadPass, std::int32_t motorType)
{
    CPort* linked = GetLinkedPort(terminal, phase);
    CNode* node = linked ? linked->GetNode() : nullptr;
    if (!node) {
        PowerOff();
        return CTraceResult::None();
    }
    if (node->IsVisited())
        return CTraceResult::None();
    // A terminal block joins everything it links, so a junction of the searched phase does not stop it.
    node->SetEntryPort(terminal->GetPartner());
    return CCircuitWalk::TraceOn(node, loadPass, motorType, phase, otherPhase, sourceIndex, [this](CTraceResult r) {
        if (r)
            PowerOn();
        else
            PowerOff();
        return r;
    });
}

CTraceResult CCircuitObj::TraceAmmeter(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                       std::int32_t sourceIndex, bool loadPass, std::int32_t motorType)
{
    return TracePassStep(terminal, phase, otherPhase, sourceIndex, loadPass, motorType,
                         [this, phase, otherPhase, sourceIndex](PassResult r) -> CTraceResult {
                             if (r.step == Step::NoLink) {
                                 PowerOff();
                                 return CTraceResult::None();
                             }
                             if (r.step == Step::Stopped)
                                 return CTraceResult::None();
                             if (!r.found) {
                                 PowerOff();
                                 return CTraceResult::None();
                             }
                             PowerOn();
                             RecordMeasurePhase(phase);
                             m_nSourceIndex = sourceIndex;
                             MarkPhases(phase, otherPhase);
                             m_nMeasurePhase2 = phase;
                             return r.found;
                         });
}

bool CCircuitObj::ReachedByTwoPhases() const
{
    const std::int32_t type = GetType();
    if (type != kTypeDcMotor && type != kTypeAcMotor26 && type != kTypeAcMotor27 && type != kTypeAcMotor28)
        return false;
    // A DC motor needs both poles of its supply, an AC motor two of its lines: a schematic DC source
    // gives its poles the phases 0 and 1, a real-wiring one 0 and 2, so any two of 0 to 2 will do (a
    // supply of the wrong kind is the load pass's mixed-supply fault).
    int reached = 0;
    for (std::int32_t p = 0; p <= 2; ++p)
        reached += GetPhaseEntry(p) == 1 ? 1 : 0;
    return reached >= 2;
}

CTraceResult CCircuitObj::TraceMotor(CPort* terminal, std::int32_t phase, std::int32_t sourceIndex)
{
    m_nSourceIndex = sourceIndex;
    const bool starDelta = GetType() == kTypeStarDeltaMotor;
    if (starDelta && !SettlesWindingsInStep())
        return CTraceResult::ClosedBy(phase); // its running is decided by the winding markers
    // Whether the motor runs was settled by the spread (PassSignalStep), or by a device's own rule that
    // answers "ends here" only when it runs; a search that passes the motor closes its path through a
    // running motor and changes nothing else. Deciding here instead, by the searched phase, turned a
    // motor on or off by which searches happened to reach it: each search ends at its first closed
    // path, so a motor further along a return line shared with a running one was never reached.
    if (GetPowered() != 1) {
        // A standing motor still closes the path of a lamp or coil wired in series with it (a
        // learner's wiring mistake a teacher shows): the search comes through the load to a terminal
        // no line reached, and another line reached the motor at another terminal. The load lights,
        // the motor stands. A terminal a line reached is no series joint: a search from there ends
        // here, so that it goes on to a load across the lines. (A star-delta motor's phase flags are
        // its winding flags.)
        const int n = terminal ? terminal->GetNumber() : -1;
        const bool throughSeriesLoad = n >= 0 && n < 8 && (m_nLineEnds & (1u << n)) == 0;
        const bool otherLine =
            !starDelta && throughSeriesLoad && IsPhaseIndex(phase) && phase <= 2 && AnotherLineReached(phase);
        PowerOff();
        if (!otherLine)
            return CTraceResult::None();
        m_nSeriesJoint = static_cast<std::int8_t>(n);
        return CTraceResult::ClosedBy(phase);
    }
    PowerOn();
    m_nAccumulator = 1;
    return CTraceResult::ClosedBy(phase);
}

bool CCircuitObj::AnotherLineReached(std::int32_t phase) const
{
    for (std::int32_t p = 0; p <= 2; ++p)
        if (p != phase && GetPhaseEntry(p) == 1)
            return true;
    return false;
}

CTraceResult CCircuitObj::TraceSpecialRelay(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                            std::int32_t sourceIndex)
{
    const int n = terminal->GetNumber();
    const std::int32_t type = GetType();
    if (type == kTypeFloatlessRelay || type == kTypeTemperatureRelay) {
        if (type == kTypeFloatlessRelay && n >= 2 && n <= 4) {
            // The electrodes: 2 the lowest level reached, 3 and 4 the upper ones.
            if (n == 2)
                PowerOn();
            else
                PowerOff();
            m_nAccumulator = n - 1;
            return CTraceResult::ClosedBy(phase);
        }
        if (type == kTypeTemperatureRelay && (n == 2 || n == 3)) {
            m_nAccumulator = otherPhase; // a temperature sensor's branch carries its reading here
            return CTraceResult::ClosedBy(phase);
        }
        return TracePassStep(terminal, phase, otherPhase, sourceIndex, false, 0, [this](PassResult r) -> CTraceResult {
            if (r.step == Step::NoLink) {
                PowerOff();
                return CTraceResult::None();
            }
            if (r.step == Step::Stopped)
                return CTraceResult::None();
            if (r.found)
                PowerOn();
            else
                PowerOff();
            return r.found;
        });
    }
    if (type == kTypeSrRelay) {
        if (n == 4 || n == 5) {
            if (m_nAccumulator == 0)
                return CTraceResult::None();
            m_nAccumulator = otherPhase;
            return CTraceResult::ClosedBy(phase);
        }
        return TracePassStep(terminal, phase, otherPhase, sourceIndex, false, 0,
                             [this, n](PassResult r) -> CTraceResult {
                                 if (r.step != Step::Continued)
                                     return CTraceResult::None();
                                 if (n == 0) {
                                     // The supply input: the relay only sources its outputs while it is fed.
                                     if (r.found) {
                                         m_nAccumulator = 1;
                                         PowerOn();
                                     } else {
                                         m_nAccumulator = 0;
                                     }
                                     return CTraceResult::None();
                                 }
                                 if (!r.found)
                                     return CTraceResult::None();
                                 NoteInputFed(n);
                                 if (n == 2)
                                     SetState(1);
                                 if (n == 1)
                                     SetState(0);
                                 PowerOn();
                                 return r.found;
                             });
    }
    PowerOff();
    return CTraceResult::None();
}

CTraceResult CCircuitObj::SourceAnswer(CPort* terminal, bool accepted)
{
    const std::int32_t p = GetPhaseEntry(terminal->GetNumber());
    if (p == -1 || p == 3)
        return CTraceResult::None();
    if (accepted) {
        PowerOn();
        return CTraceResult::AtNode(terminal->GetNode());
    }
    PowerOff();
    return CTraceResult::None();
}

CTraceResult CCircuitObj::TraceFromTerminal(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                            std::int32_t sourceIndex)
{
    if (!terminal)
        return CTraceResult::None();
    const int n = terminal->GetNumber();
    switch (GetCategory()) {
    case kCatSource: {
        return SourceAnswer(terminal, otherPhase == GetPhaseEntry(n) || otherPhase == kAnyPhase || phase == kAnyPhase);
    }
    case kCatSwitch:
    case kCatSchematicSwitch:
    case kCatTimer:
    case kCatCounter:
    case kCatFuse:
    case kCatCoil:
    case kCatLamp:
    case kCatBell:
    case kCatBuzzer:
    case kCatEocr:
    case kCatThermalRelay:
        return TracePassStep(terminal, phase, otherPhase, sourceIndex, false, 0,
                             [this, n, phase, otherPhase, sourceIndex](PassResult r) {
                                 return SettleTraceStep(r, n, phase, otherPhase, sourceIndex);
                             });
    case kCatContact: return TraceContact(terminal, phase, otherPhase, sourceIndex, false, 0);
    case kCatMotor: return TraceMotor(terminal, phase, sourceIndex);
    case kCatPlc: {
        CPort* linked = GetLinkedPort(terminal, phase);
        CNode* node = linked ? linked->GetNode() : nullptr;
        if (!node || node->GetValue() == phase || !node->HoldsPhase()) {
            PowerOff();
            return CTraceResult::None();
        }
        CPlcImage* plc = m_pServices ? m_pServices->m_pPlcImage : nullptr;
        if (n >= kPlcFirstInput && n < kPlcFirstInput + CPlcImage::kBitCount) {
            if (plc)
                plc->SetInputBit(n - kPlcFirstInput, 1);
            return CTraceResult::ClosedBy(phase);
        }
        if (n >= kPlcFirstOutput && n < kPlcFirstOutput + CPlcImage::kBitCount) {
            if (plc && plc->GetOutputBit(n - kPlcFirstOutput) == 1)
                return CTraceResult::ClosedBy(phase);
            return CTraceResult::None();
        }
        return CTraceResult::None();
    }
    case kCatPassOnly13:
    case kCatPassOnly14: PowerOff(); return CTraceResult::None();
    case kCatTerminalBlock: return TraceTerminalBlock(terminal, phase, otherPhase, sourceIndex, false, 0);
    case kCatAmmeter: return TraceAmmeter(terminal, phase, otherPhase, sourceIndex, false, 0);
    case kCatVoltmeter: return CTraceResult::None();
    case kCatSpecialRelay: return TraceSpecialRelay(terminal, phase, otherPhase, sourceIndex);
    case kCatWireConductor: {
        // A wire joins its ends: the search goes on in the junction at the other end. A search
        // crosses wires wherever no spread went before it, as from a level sensor's electrode.
        CPort* partner = terminal->GetPartner();
        CNode* node = partner ? partner->GetNode() : nullptr;
        if (!node || node->IsVisited())
            return CTraceResult::None();
        node->SetEntryPort(partner);
        return CCircuitWalk::TraceOn(node, false, 0, phase, otherPhase, sourceIndex, [this](CTraceResult found) {
            if (found)
                PowerOn();
            return found;
        });
    }
    default: PowerOff(); return CTraceResult::None();
    }
}

CTraceResult CCircuitObj::TraceLoadPath(std::int32_t motorType, CPort* terminal, std::int32_t phase,
                                        std::int32_t otherPhase, std::int32_t sourceIndex)
{
    if (!terminal)
        return CTraceResult::None();
    const int n = terminal->GetNumber();
    switch (GetCategory()) {
    case kCatSource: {
        const bool dcSource = GetType() == kTypeDcSource;
        const bool dcMotor = motorType == kTypeDcMotor;
        const bool acMotor = motorType >= kTypeAcMotor26 && motorType <= kTypeStarDeltaMotor;
        if ((dcSource && !dcMotor) || (!dcSource && !acMotor)) {
            m_nAcDcFault = 1;
            PowerOff();
            return CTraceResult::None();
        }
        // The load pass carries the motor's terminal number as the other phase.
        return SourceAnswer(terminal, n == otherPhase || otherPhase == kAnyPhase || phase == kAnyPhase);
    }
    case kCatSwitch:
    case kCatSchematicSwitch:
        return TracePassStep(terminal, phase, otherPhase, sourceIndex, true, motorType, [this](PassResult r) {
            if (r.found)
                PowerOn();
            return r.found;
        });
    case kCatContact: return TraceContact(terminal, phase, otherPhase, sourceIndex, true, motorType);
    case kCatFuse:
    case kCatThermalRelay:
        return TracePassStep(terminal, phase, otherPhase, sourceIndex, true, motorType,
                             [this, phase, otherPhase, sourceIndex](PassResult r) -> CTraceResult {
                                 if (r.step == Step::Stopped)
                                     return CTraceResult::None();
                                 if (!r.found) {
                                     PowerOff();
                                     return CTraceResult::None();
                                 }
                                 PowerOn();
                                 if (GetCategory() == kCatFuse) {
                                     m_nSourceIndex = sourceIndex;
                                     MarkPhases(phase, otherPhase);
                                 }
                                 return r.found;
                             });
    case kCatTerminalBlock: return TraceTerminalBlock(terminal, phase, otherPhase, sourceIndex, true, motorType);
    case kCatAmmeter: return TraceAmmeter(terminal, phase, otherPhase, sourceIndex, true, motorType);
    case kCatVoltmeter: return CTraceResult::None();
    default: {
        // Everything else is walked through along its static links without being changed.
        CPort* linked = GetLinkedPort(terminal, phase);
        CNode* node = linked ? linked->GetNode() : nullptr;
        if (!node || node->IsVisited())
            return CTraceResult::None();
        node->SetEntryPort(terminal->GetPartner());
        return CCircuitWalk::TraceOn(node, true, motorType, phase, otherPhase, sourceIndex,
                                     [](CTraceResult r) { return r; });
    }
    }
}

// ---- Path loads ----

float CCircuitObj::SeriesLoad(CPort* terminal, std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex)
{
    // Only a standing motor that closed the path of a load in series with it in this step carries
    // current, and only from its line's side: the current of the load behind its series joint.
    CPort* joint = GetTerminal(m_nSeriesJoint);
    if (!joint || joint == terminal)
        return kOpenCircuit;
    return LoadBehind(joint, phase, otherPhase, sourceIndex);
}

float CCircuitObj::LoadBehind(CPort* port, std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex)
{
    CNode* node = port ? port->GetNode() : nullptr;
    if (!node)
        return kOpenCircuit;
    if (node->GetValue() == phase || node->IsVisited())
        return 0.0f;
    node->SetEntryPort(port);
    return CCircuitWalk::LoadOn(node, phase, otherPhase, sourceIndex, [this](float behind) {
        if (behind >= kOpenCircuit)
            return kOpenCircuit;
        bool open = false;
        const float own = LoadResistance(open);
        if (open)
            return kOpenCircuit;
        if (behind == kFarPoleReached)
            return own;
        if (behind > 0.0f)
            return behind + own;
        return 0.0f;
    });
}

float CCircuitObj::LoadResistance(bool& open)
{
    open = false;
    const std::int32_t power = GetPower();
    if (power <= 0) {
        // V²/P means nothing without a power rating: the branch is taken as open, so a badly rated
        // load can neither divide by zero nor pass for a short circuit.
        SendFault(kFaultNoPowerRating);
        open = true;
        return kOpenCircuit;
    }
    const float v = static_cast<float>(GetPresentVoltage());
    const float r = v * v / static_cast<float>(power);
    return IsStarConnected() ? 3.0f * r : r;
}

float CCircuitObj::GetPathLoad(CPort* terminal, std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex)
{
    if (!terminal)
        return kOpenCircuit;
    const std::int32_t c = GetCategory();
    switch (c) {
    case kCatSource: return kShortCircuit;
    case kCatSwitch:
    case kCatSchematicSwitch:
    case kCatContact:
    case kCatFuse:
    case kCatTerminalBlock:
    case kCatThermalRelay: {
        CPort* linked = GetLinkedPort(terminal, phase);
        CNode* node = linked ? linked->GetNode() : nullptr;
        if (!node)
            return kOpenCircuit;
        if (node->IsVisited())
            return 0.0f;
        node->SetEntryPort(linked);
        return CCircuitWalk::LoadOn(node, phase, otherPhase, sourceIndex, [](float r) { return r; });
    }
    case kCatTimer:
    case kCatCounter:
    case kCatCoil:
    case kCatLamp:
    case kCatBell:
    case kCatBuzzer:
    case kCatSpecialRelay:
    case kCatEocr: {
        return LoadBehind(GetLinkedPort(terminal, phase), phase, otherPhase, sourceIndex);
    }
    case kCatMotor: {
        const int n = terminal->GetNumber();
        if (GetType() == kTypeStarDeltaMotor && n >= 3 && n <= 5)
            return 0.0f;
        // A motor that stands carries no current: a fuse or meter in its line reads nothing. (A
        // star-delta motor that does not settle its windings in the step is powered only later.)
        const bool decided = GetType() != kTypeStarDeltaMotor || SettlesWindingsInStep();
        if (decided && GetPowered() != 1)
            return SeriesLoad(terminal, phase, otherPhase, sourceIndex);
        bool open = false;
        // In star the motor draws a third of its delta line current (LoadResistance).
        return LoadResistance(open);
    }
    case kCatAmmeter: {
        CPort* linked = GetLinkedPort(terminal, phase);
        CNode* node = linked ? linked->GetNode() : nullptr;
        if (!node || node->IsVisited())
            return 0.0f;
        node->SetEntryPort(linked);
        return CCircuitWalk::LoadOn(node, phase, otherPhase, sourceIndex, [](float r) { return r; });
    }
    case kCatWireConductor: {
        CPort* partner = terminal->GetPartner();
        CNode* node = partner ? partner->GetNode() : nullptr;
        if (!node || node->IsVisited())
            return 0.0f;
        node->SetEntryPort(partner);
        return CCircuitWalk::LoadOn(node, phase, otherPhase, sourceIndex, [](float r) { return r; });
    }
    default: return 0.0f;
    }
}
