// The circuit object's record and its stream, its virtual operations as the base answers them, and
// the plain operations of ratings, marks and faults. Its part in the engine's walks is in
// CCircuitObjWalks.cpp.
#include "model/CCircuitObj.h"

#include "model/CircuitCodes.h"
#include "model/TripPoint.h"
#include "model/CNodeMap.h"
#include "model/CSimServices.h"
#include "model/IFaultSink.h"
#include "platform/archive/CArchive.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

using namespace circuit;

IMPLEMENT_SERIAL(CCircuitObj, CObject, 0)

namespace {

bool IsLoadCategory(std::int32_t c)
{
    return c == kCatTimer || c == kCatCounter || c == kCatCoil || c == kCatLamp || c == kCatBell || c == kCatBuzzer ||
           c == kCatSpecialRelay || c == kCatEocr;
}

} // namespace

CCircuitObj::CCircuitObj()
{
    SetCategory(kCatNew);
}

CCircuitObj::~CCircuitObj() = default;

void CCircuitObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_pCold->m_strName;
        for (int i = 0; i < kStoredValueCount; ++i)
            ar << Value(i);
    } else {
        ar >> m_pCold->m_strName;
        for (int i = 0; i < kStoredValueCount; ++i)
            ar >> Value(i);
    }
}

// ---- Virtual operations ----

int CCircuitObj::CheckOverload(std::int32_t, std::int32_t)
{
    return 0;
}

void CCircuitObj::AddTerminal(std::unique_ptr<CPort> port)
{
    if (port)
        m_terminals.push_back(std::move(port));
}

int CCircuitObj::GetLinkedTerminal(CPort*, std::int32_t)
{
    return kNoLink;
}

int CCircuitObj::SetActiveTerminal(CPort* terminal)
{
    CPort* linked = GetLinkedPort(terminal, 0);
    if (!linked)
        return kNoLink;
    m_pCold->m_pActiveTerminal = linked;
    m_pCold->m_pActivePort = terminal;
    return linked->GetNumber();
}

void CCircuitObj::SyncPoweredHistory()
{
    if (m_nLastPowered != GetPowered())
        m_nLastPowered = GetPowered();
}

void CCircuitObj::SetPowered(std::int32_t powered)
{
    m_hotValues[kHotPowered] = powered;
}

void CCircuitObj::ResetMeasureTerminals()
{
    m_nMeasurePhase1 = -1;
    m_nMeasurePhase2 = -1;
    m_nPolePhases.fill(-1);
}

void CCircuitObj::NoteInputFed(int) {}

void CCircuitObj::ReservedOperation(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

// ---- Plain operations ----

int CCircuitObj::CopyTo(CCircuitObj& target) const
{
    target.m_pCold->m_strName = m_pCold->m_strName;
    target.m_pCold->m_strSecondText = m_pCold->m_strSecondText;
    target.m_hotValues = m_hotValues;
    target.m_pCold->m_values = m_pCold->m_values;
    target.OnNameChanged();
    return 1;
}

void CCircuitObj::RemoveAllTerminals()
{
    m_pCold->m_pActiveTerminal = nullptr;
    m_pCold->m_pActivePort = nullptr;
    m_terminals.clear();
}

void CCircuitObj::RegisterTerminals(CNodeMap& map)
{
    for (auto& port : m_terminals)
        map.AddObjectAt(port.get());
}

void CCircuitObj::ResolveTerminalLinks()
{
    for (auto& port : m_terminals)
        port->SetPartner(GetLinkedPort(port.get(), kNoPhase));
}

std::int64_t CCircuitObj::GetMaxCurrentHundredths() const
{
    const std::int64_t whole = Value(kMaxCurrent);
    const std::int64_t hundredths = Value(kMaxCurrentHundredths);
    // A record written before the hundredths were kept holds 0 there; one changed by a program that
    // knew only the whole amperes holds hundredths of another rating. Either way the whole amperes
    // are the rating. The whole amperes beside the hundredths are rounded up now; records of the
    // builds before held them cut toward zero, and those hundredths stand too.
    const bool besideThem = whole == WholeAmperesRoundedUp(hundredths) || whole == hundredths / 100;
    return besideThem ? hundredths : whole * 100;
}

void CCircuitObj::SetMaxCurrentHundredths(std::int64_t hundredths)
{
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    Value(kMaxCurrent) =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(WholeAmperesRoundedUp(hundredths), kLow, kHigh));
    Value(kMaxCurrentHundredths) =
        hundredths >= kLow && hundredths <= kHigh ? static_cast<std::int32_t>(hundredths) : 0;
}

bool CCircuitObj::HasPowerRating() const
{
    const std::int32_t c = GetCategory();
    return !(c == kCatSource || c == kCatSwitch || c == kCatSchematicSwitch || (c >= 13 && c <= 18));
}

float CCircuitObj::LoadCurrent() const
{
    const std::int32_t c = GetCategory();
    const bool load = IsLoadCategory(c) || c == kCatMotor || c == kCatThermalRelay;
    const std::int32_t power = GetPower();
    const std::int32_t voltage = GetPresentVoltage();
    if (load && HasPowerRating() && power > 0 && voltage > 0) {
        const float v = static_cast<float>(voltage);
        const float amperes = v / (v * v / static_cast<float>(power));
        // In star (the schematic motor settles it in the step, the wiring motor's far ends meet
        // one another's marker) the motor draws a third of its delta line current.
        return IsStarConnected() ? amperes / 3.0f : amperes;
    }
    return 0.0f;
}

bool CCircuitObj::IsDrawing() const
{
    // A timer's or counter's powered flag is its output (time up, preset reached; an off-delay
    // timer's runs on after the supply has gone), while its coil draws whenever it is supplied:
    // the engine's "energised", both measuring phases set.
    const std::int32_t c = GetCategory();
    if (c == kCatTimer || c == kCatCounter)
        return GetMeasurePhase1() != -1 && GetMeasurePhase2() != -1;
    return GetPowered() == 1;
}

double CCircuitObj::ReadingCurrent() const
{
    if (IsMetered())
        return GetPresentCurrent() / 100.0;
    return IsDrawing() ? LoadCurrent() : 0.0;
}

double CCircuitObj::ReadingVoltage() const
{
    // The supply's voltage reaches a load's terminal on the return side whether or not its circuit
    // is closed; only a load that draws has it across it.
    const std::int32_t c = GetCategory();
    if ((IsLoadCategory(c) || c == kCatMotor) && !IsDrawing())
        return 0.0;
    return GetPresentVoltage();
}

void CCircuitObj::MixLookKey(std::uint64_t& key, std::int64_t value)
{
    key ^= static_cast<std::uint64_t>(value);
    key *= 1099511628211ull;
}

std::uint64_t CCircuitObj::GetRunLookKey() const
{
    std::uint64_t key = 1469598103934665603ull;
    for (const std::int64_t v :
         {GetState(), GetPowered(), GetInPath(), IsTripped(), GetSetValue(), GetPresentCurrent(), GetPresentVoltage(),
          GetColor(), GetOperated(), GetAccumulator(), GetAcDcFault(), GetLatch()})
        MixLookKey(key, v);
    return key;
}

float CCircuitObj::ComputeLoadCurrent()
{
    // A rating and a voltage of at least 1 each give at least 1 / INT_MAX amperes, never 0.
    const float current = LoadCurrent();
    if (current == 0.0f)
        SetPresentCurrent(0);
    return current;
}

void CCircuitObj::CheckOverload()
{
    if (GetPowered() != 1)
        return;
    const std::int32_t c = GetCategory();
    if ((IsLoadCategory(c) || c == kCatMotor) && GetPower() > 0) {
        // Compared as the reading shows the current, in whole hundredths, with the trip point the
        // teacher set to the hundredth.
        const float current = ComputeLoadCurrent();
        const auto hundredths = static_cast<std::int64_t>(std::llround(static_cast<double>(current) * 100.0));
        // A schematic bell or buzzer has no rating the user sets: its dialog greys the fields, and a
        // drawing named in that dialog by an earlier build holds the 0 A / 0 V the greyed fields
        // showed. A limit of 0 is no limit for a bell or buzzer (a wiring part's teacher who typed 0
        // asked for none either); the check still works out the current its part shows.
        const bool unrated = c == kCatBell || c == kCatBuzzer;
        const std::int64_t maxCurrent = GetMaxCurrentHundredths();
        const bool overCurrent = hundredths > maxCurrent && !(unrated && maxCurrent == 0);
        const bool overVoltage = GetPresentVoltage() > GetMaxVoltage() && !(unrated && GetMaxVoltage() == 0);
        if (overCurrent || overVoltage) {
            SetState(0);
            m_nTripped = 1;
        }
        // The first overload of a load is forgiven once: a switching surge should not blow a lamp.
        if (m_nOperated == 0 && m_nTripped == 1) {
            SetState(1);
            m_nOperated = 1;
            m_nTripped = 0;
        }
        return;
    }
    // Present current is in hundredths of an ampere here, as is the trip point; comparing whole
    // hundredths keeps the boundary exact (590 on a 5.9 A setting is not over it, 591 is).
    const auto overCurrent = [this] {
        return static_cast<std::int64_t>(GetPresentCurrent()) > GetMaxCurrentHundredths();
    };
    if (c == kCatFuse) {
        if (overCurrent() || GetPresentVoltage() > GetMaxVoltage()) {
            SetState(0);
            m_nTripped = 1;
        }
    }
    if (c == kCatFuse || c == kCatThermalRelay) {
        if (overCurrent()) {
            m_nTripped = 1;
            SetState(0);
            if (m_nInPath == 1)
                m_nAccumulator = 1;
        }
    }
}

int CCircuitObj::CheckMotorPhases()
{
    if (GetCategory() != kCatMotor || GetType() != kTypeStarDeltaMotor)
        return 0;
    const bool anyMarkMissing = GetMark(0) == 0 || GetMark(1) == 0 || GetMark(2) == 0;
    // A winding counts as reached only when its flag is 1: the flags are -1 between steps.
    const bool noWinding = GetPhaseEntry(0) != 1 && GetPhaseEntry(1) != 1 && GetPhaseEntry(2) != 1;
    if ((m_nLatch == 1 && anyMarkMissing) || noWinding || m_nLatch == 0)
        m_nAccumulator = 0;
    return 0;
}

void CCircuitObj::ResetForSimulation()
{
    ResolveTerminalLinks();
    m_pCold->m_nInitialState = GetState();
    m_nOperated = 0;
    m_nTripped = 0;
    m_nTickCount = 0;
    m_nAcDcFault = 0;
}

void CCircuitObj::ForgetLastRun()
{
    // The measuring phases (and a schematic element's script variables): a timer or coil whose
    // phases were left set would be published as energised by the start, before any step fed it.
    ResetMeasureTerminals();
    m_nLatch = -1;
    m_nStepState = 0;
    m_nInPath = 0;
    m_nSourceIndex = -1;
    m_nLastPowered = 0;
    m_bStarConnected = false;
    ForgetLineEnds();
    ClearMarks(0, 255);
    m_pCold->m_pActiveTerminal = nullptr;
    m_pCold->m_pActivePort = nullptr;
}

void CCircuitObj::ClearMarks(int first, int last)
{
    for (int i = std::max(first, 0); i <= last && i < kLowMarks; ++i)
        m_nMarks[static_cast<std::size_t>(i)] = 0;
    if (last >= kLowMarks && m_pCold->m_pHighMarks)
        for (int i = std::max(first, kLowMarks); i <= last && i < 256; ++i)
            (*m_pCold->m_pHighMarks)[static_cast<std::size_t>(i)] = 0;
}

void CCircuitObj::SetHighMark(std::int32_t i, std::int32_t v)
{
    if (!m_pCold->m_pHighMarks) {
        if (v == 0)
            return; // reads as 0 already
        m_pCold->m_pHighMarks = std::make_unique<std::array<std::int32_t, 256>>();
        m_pCold->m_pHighMarks->fill(0);
    }
    (*m_pCold->m_pHighMarks)[static_cast<std::size_t>(i)] = v;
}

void CCircuitObj::PowerOn()
{
    SetPowered(1);
    m_nInPath = 1;
}

void CCircuitObj::PowerOff()
{
    SetPowered(0);
    m_nInPath = 0;
}

void CCircuitObj::PostFault(std::int32_t code)
{
    if (m_pServices && m_pServices->m_pFaultSink)
        m_pServices->m_pFaultSink->PostFault(code);
}

void CCircuitObj::SendFault(std::int32_t code)
{
    if (m_pServices && m_pServices->m_pFaultSink)
        m_pServices->m_pFaultSink->SendFault(code);
}

void CCircuitObj::RecordMeasurePhase(std::int32_t phase)
{
    if (m_nMeasurePhase1 == -1)
        m_nMeasurePhase1 = phase;
    else
        m_nMeasurePhase2 = phase;
}

void CCircuitObj::MarkPhases(std::int32_t phase, std::int32_t otherPhase)
{
    // SetMark ignores what lies outside 0..255, 2147483647 included; 255 itself means "any".
    if (phase != kAnyPhase)
        SetMark(phase, 1);
    if (otherPhase != kAnyPhase)
        SetMark(otherPhase, 1);
}
