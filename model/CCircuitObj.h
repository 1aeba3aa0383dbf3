#pragma once
// The common base of everything the simulation engine steps: schematic elements and wires, and the
// internal devices of real-wiring parts. It holds an object's electrical identity (name, category,
// type, ratings, present current and voltage), its ordered terminals, and the run-time fields
// through which the engine energises it step by step. The energising rules of the base (spreading,
// path search, motor load pass, path loads) live in CCircuitObjWalks.cpp, its ratings and its record
// in CCircuitObj.cpp.
//
// Record: the name as a counted text, then exactly 20 signed 32-bit values in the order of
// StoredValue. Derived records follow directly.
//
// Ownership: the object owns its terminals. The services are used, not owned.
//
// Note for derived classes: CheckOverload exists twice, as the virtual rating check with two
// integers and as the base's rating rules without arguments. An override of the first hides the
// second; call it as CCircuitObj::CheckOverload().
#include "model/CCircuitHeap.h"
#include "model/CPort.h"
#include "model/CTraceResult.h"
#include "model/CircuitCodes.h"
#include "platform/archive/CObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CNode;
class CNodeMap;
struct CSimServices;

class CCircuitObj : public CObject {
    DECLARE_SERIAL(CCircuitObj)
public:
    // Objects of every derived class live side by side with their terminals (see CCircuitHeap).
    static void* operator new(std::size_t size) { return CCircuitHeap::Hot().Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { CCircuitHeap::Hot().Free(p, size); }

    // The 20 stored values, in record order.
    enum StoredValue : int {
        kCategory = 0,
        kReserved1 = 1,
        kState = 2,          // 1 closed / operated / on, 0 open / released / off
        kPowered = 3,        // 1 while energised in this step
        kMaxCurrent = 4,     // A, whole amperes (the trip point rounded up, for older readers)
        kMaxVoltage = 5,     // V
        kPower = 6,          // W; a load's resistance is V²/power
        kPresentCurrent = 7, // 1/100 A for fuses, thermal relays and ammeters; else the source index
        kPresentVoltage = 8, // V
        kReserved9 = 9,
        kType = 10,
        kSetValue = 11, // timer seconds, counter preset, sensor terminal, SR supply, threshold
        kLock = 12,     // 1: the schematic editor does not move or rotate it
        // The maximum current in hundredths of an ampere. It counts only while kMaxCurrent holds
        // its whole amperes (rounded up, or cut toward zero as earlier builds wrote them): older
        // files hold 0 here (or whatever they held), and a program that knows only kMaxCurrent
        // keeps changing that alone.
        kMaxCurrentHundredths = 13,
        kReserved14 = 14, // 14 to 19 reserved
        kStoredValueCount = 20,
    };

    CCircuitObj();
    ~CCircuitObj() override;
    CCircuitObj(const CCircuitObj&) = delete;
    CCircuitObj& operator=(const CCircuitObj&) = delete;

    void Serialize(CArchive& ar) override;

    // ---- Virtual operations, in the order the derived classes know them ----
    // Rating check the engine calls in its timer pass; the base does nothing and returns 0.
    virtual int CheckOverload(std::int32_t a, std::int32_t b);
    // Appends a terminal; the caller has made it with this object as owner and the next number.
    virtual void AddTerminal(std::unique_ptr<CPort> port);
    // The terminal number `terminal` conducts to under `phase` in the present state; -1 nowhere;
    // 255 ends in the object (motors only). Asked with circuit::kNoPhase it must answer -1 or a
    // valid terminal number. The base answers -1.
    virtual int GetLinkedTerminal(CPort* terminal, std::int32_t phase);
    // A class that replaces PassSignal, OnTerminalSignal or TraceFromTerminal also replaces
    // KeepsBaseRules (below) to answer false.
    virtual int PassSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase);
    // 1 when the object absorbs the signal arriving at `terminal`.
    virtual int OnTerminalSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase);
    // The linked terminal number under phase 0, remembered as the active terminal; -1 when none.
    virtual int SetActiveTerminal(CPort* terminal);
    virtual void SyncPoweredHistory();
    virtual void SetPowered(std::int32_t powered);
    virtual CTraceResult TraceFromTerminal(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                           std::int32_t sourceIndex);
    virtual CTraceResult TraceLoadPath(std::int32_t motorType, CPort* terminal, std::int32_t phase,
                                       std::int32_t otherPhase, std::int32_t sourceIndex);
    virtual void ResetMeasureTerminals();
    // A path of this step closed through input `terminal` of a latching unit (the set-reset
    // relay's set or reset input), for its picture; nothing in the base keeps it.
    virtual void NoteInputFed(int terminal);
    // Kept for derived classes that want a hook with four integers; nothing in the base uses it.
    virtual void ReservedOperation(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

    // ---- Non-virtual operations ----
    // Copies the name, the second text and the 20 values; terminals and run-time fields stay. 1.
    int CopyTo(CCircuitObj& target) const;
    // Terminal n, or null when there is none.
    CPort* GetTerminal(int n) const
    {
        return n >= 0 && n < GetTerminalCount() ? m_terminals[static_cast<std::size_t>(n)].get() : nullptr;
    }
    int GetTerminalCount() const { return static_cast<int>(m_terminals.size()); }
    // Deletes every terminal. Any node map that holds them must be emptied first.
    void RemoveAllTerminals();
    void RegisterTerminals(CNodeMap& map);
    // Every terminal's partner from the static wiring (GetLinkedTerminal with no particular phase).
    void ResolveTerminalLinks();
    bool HasPowerRating() const;
    // The amperes a load draws at its present voltage (power / voltage); 0 when the object has no
    // usable rating or voltage.
    float LoadCurrent() const;
    // LoadCurrent, with the present current cleared when it is 0.
    float ComputeLoadCurrent();
    // Whether a load draws after a step: a timer's or counter's coil while it is supplied, any other
    // load while it is powered. It is also when a coil is drawn energised, in both editors and
    // whatever its kind: what a timer or counter has decided (its state and powered flag) shows in
    // its contacts and its published state, not in its coil.
    bool IsDrawing() const;
    // The amperes the object carries after a step, as a reading shows them: a metered object its
    // measured hundredths / 100, a drawing load LoadCurrent, anything else 0 (its present current
    // holds a source index, not a current).
    double ReadingCurrent() const;
    // The volts a reading shows after a step: a load's present voltage while it draws and 0 while
    // it does not; any other object's present voltage, which is what a supply handed it in this
    // step (0 where none reaches it) or a source's own.
    double ReadingVoltage() const;
    std::int32_t IsTripped() const { return m_nTripped; }
    // Everything a run changes that a picture of the object reads (state, powered and in-path flags,
    // trip, set value, present current and voltage, colour, operated flag, accumulator, AC/DC fault
    // and latch), folded into one number: a view repaints what a step changed by it. The one list of
    // these fields, for a part's devices, a wire's conductor and a schematic element alike; a class
    // that shows more folds its own fields in with MixLookKey.
    std::uint64_t GetRunLookKey() const;
    static void MixLookKey(std::uint64_t& key, std::int64_t value);
    // The rating rules; nothing unless powered.
    void CheckOverload();
    // Star-delta motors: stops the motor unless all three windings were reached properly.
    virtual int CheckMotorPhases();
    // True for a star-delta motor that decides in the step, once the supplies have spread, whether
    // it runs (SettleStarDeltaWindings), and sets its powered flag there as the other motors do.
    virtual bool SettlesWindingsInStep() const { return false; }
    virtual void SettleStarDeltaWindings() {}
    // In star each winding has the line voltage over √3 across it, so the motor draws a third of
    // its delta line current, and its current and the load it makes for the devices in its lines
    // follow that; the voltage at its terminals stays the line voltage. Known once the sources have
    // spread: the schematic's motor settles it from the lines at its six ends
    // (SettleStarDeltaWindings); a wiring motor's winding ends (terminals 3 to 5) that met one
    // another's marker and no line in this step are joined in star.
    bool IsStarConnected() const
    {
        return m_bStarConnected || (GetCategory() == circuit::kCatMotor && GetType() == circuit::kTypeStarDeltaMotor &&
                                    m_nPhaseTable[kFarEndsEntry] == kFarEndsJoined);
    }
    void SetStarConnected(bool star) { m_bStarConnected = star; }
    // A motor's record of one step: the terminals lines reached and its series joint (the engine
    // clears it as every step begins).
    void ForgetLineEnds()
    {
        m_nLineEnds = 0;
        m_nSeriesJoint = -1;
    }
    float GetPathLoad(CPort* terminal, std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex);
    // Called by the engine for every object when a simulation starts.
    void ResetForSimulation();
    // Called by the engine for every object when a simulation starts, before its set-up: what the
    // steps of a run measure and mark is left behind by the run, and the stop does not give it back
    // (it gives back states). These fields take the values of an object freshly read from its file,
    // so a run begins as the run of the same drawing opened afresh.
    void ForgetLastRun();

    // ---- Services ----
    void SetServices(CSimServices* services) { m_pServices = services; }
    CSimServices* GetServices() const { return m_pServices; }

    // ---- Stored values ----
    const std::string& GetName() const { return m_pCold->m_strName; }
    void SetName(std::string name)
    {
        m_pCold->m_strName = std::move(name);
        OnNameChanged();
    }
    const std::string& GetSecondText() const { return m_pCold->m_strSecondText; }
    void SetSecondText(std::string text) { m_pCold->m_strSecondText = std::move(text); }
    // Index 0 to 19 (StoredValue); outside that range reads 0 and writes nothing.
    std::int32_t GetStoredValue(int i) const { return IsStoredIndex(i) ? Value(i) : 0; }
    void SetStoredValue(int i, std::int32_t v)
    {
        if (IsStoredIndex(i))
            Value(i) = v;
    }

    std::int32_t GetCategory() const { return m_hotValues[kHotCategory]; }
    // Fuses, thermal relays and ammeters: the engine measures their present current, in hundredths
    // of an ampere; every other object keeps the index of the source that reached it there.
    bool IsMetered() const
    {
        const std::int32_t c = GetCategory();
        return c == circuit::kCatFuse || c == circuit::kCatThermalRelay || c == circuit::kCatAmmeter;
    }
    void SetCategory(std::int32_t v) { m_hotValues[kHotCategory] = v; }
    std::int32_t GetState() const { return m_hotValues[kHotState]; }
    void SetState(std::int32_t v) { m_hotValues[kHotState] = v; }
    std::int32_t GetPowered() const { return m_hotValues[kHotPowered]; }
    // The maximum current in whole amperes, as the record's older field keeps it.
    std::int32_t GetMaxCurrent() const { return Value(kMaxCurrent); }
    // Whole amperes; the hundredths go.
    void SetMaxCurrent(std::int32_t v)
    {
        Value(kMaxCurrent) = v;
        Value(kMaxCurrentHundredths) = 0;
    }
    // The trip point the teacher set, in hundredths of an ampere (5.9 A is 590): the rating checks
    // compare the current with it.
    std::int64_t GetMaxCurrentHundredths() const;
    // Keeps both fields: the whole amperes rounded up (what an older reader takes for the rating)
    // and, where they fit, the hundredths.
    void SetMaxCurrentHundredths(std::int64_t hundredths);
    std::int32_t GetMaxVoltage() const { return Value(kMaxVoltage); }
    void SetMaxVoltage(std::int32_t v) { Value(kMaxVoltage) = v; }
    std::int32_t GetPower() const { return m_hotValues[kHotPower]; }
    void SetPower(std::int32_t v) { m_hotValues[kHotPower] = v; }
    std::int32_t GetPresentCurrent() const { return m_hotValues[kHotPresentCurrent]; }
    void SetPresentCurrent(std::int32_t v) { m_hotValues[kHotPresentCurrent] = v; }
    std::int32_t GetPresentVoltage() const { return m_hotValues[kHotPresentVoltage]; }
    void SetPresentVoltage(std::int32_t v) { m_hotValues[kHotPresentVoltage] = v; }
    std::int32_t GetType() const { return m_hotValues[kHotType]; }
    // A contact that takes its state from the device of its name (a coil's, a timer's, a thermal
    // relay's; the EOCR's contact carries the thermal relay's category), rather than that device.
    bool IsContactOfNamedDevice() const
    {
        const std::int32_t c = GetCategory();
        return c == circuit::kCatContact || (c == circuit::kCatThermalRelay && GetType() == circuit::kTypeEocr);
    }
    void SetType(std::int32_t v) { m_hotValues[kHotType] = v; }
    std::int32_t GetSetValue() const { return m_hotValues[kHotSetValue]; }
    void SetSetValue(std::int32_t v) { m_hotValues[kHotSetValue] = v; }
    std::int32_t GetLock() const { return Value(kLock); }
    void SetLock(std::int32_t v) { Value(kLock) = v; }

    // ---- Run-time fields ----
    CPort* GetActiveTerminal() const { return m_pCold->m_pActiveTerminal; }
    CPort* GetActivePort() const { return m_pCold->m_pActivePort; }
    std::int32_t GetInPath() const { return m_nInPath; }
    void SetInPath(std::int32_t v) { m_nInPath = v; }
    // The state copied at the start of every step (the element's script reads it).
    std::int32_t GetStepState() const { return m_nStepState; }
    void SetStepState(std::int32_t v) { m_nStepState = v; }
    // 1: normally closed (followers of a named state invert it).
    std::int32_t GetInitialState() const { return m_pCold->m_nInitialState; }
    void SetInitialState(std::int32_t v) { m_pCold->m_nInitialState = v; }
    std::int32_t GetAccumulator() const { return m_nAccumulator; }
    void SetAccumulator(std::int32_t v) { m_nAccumulator = v; }
    std::int32_t GetSourceIndex() const { return m_nSourceIndex; }
    void SetSourceIndex(std::int32_t v) { m_nSourceIndex = v; }
    // Marks 0 to 255; outside that range reads 0 and writes nothing (phases such as 2147483647 come
    // here).
    std::int32_t GetMark(std::int32_t i) const
    {
        if (i >= 0 && i < kLowMarks)
            return m_nMarks[static_cast<std::size_t>(i)];
        return IsMarkIndex(i) && m_pCold->m_pHighMarks ? (*m_pCold->m_pHighMarks)[static_cast<std::size_t>(i)] : 0;
    }
    void SetMark(std::int32_t i, std::int32_t v)
    {
        if (i >= 0 && i < kLowMarks)
            m_nMarks[static_cast<std::size_t>(i)] = v;
        else if (IsMarkIndex(i))
            SetHighMark(i, v);
    }
    void ClearMarks(int first, int last);        // marks first..last inclusive := 0
    void ClearPhaseMarks() { m_nMarks.fill(0); } // ClearMarks(0, 3), as every step begins
    // Phase table 0 to 3; outside that range reads -1 and writes nothing.
    std::int32_t GetPhaseEntry(std::int32_t i) const { return IsPhaseIndex(i) ? m_nPhaseTable[i] : -1; }
    void SetPhaseEntry(std::int32_t i, std::int32_t v)
    {
        if (IsPhaseIndex(i))
            m_nPhaseTable[i] = v;
    }
    void SetPhaseTable(std::int32_t p0, std::int32_t p1, std::int32_t p2, std::int32_t p3)
    {
        m_nPhaseTable = {p0, p1, p2, p3};
    }
    std::int32_t GetLatch() const { return m_nLatch; }
    void SetLatch(std::int32_t v) { m_nLatch = v; }
    std::int32_t GetMeasurePhase1() const { return m_nMeasurePhase1; }
    void SetMeasurePhase1(std::int32_t v) { m_nMeasurePhase1 = v; }
    std::int32_t GetMeasurePhase2() const { return m_nMeasurePhase2; }
    void SetMeasurePhase2(std::int32_t v) { m_nMeasurePhase2 = v; }
    // A thermal relay of three poles (terminals k and k + 3 for pole k) measures each pole with the
    // phase that crossed it; the single measuring phase holds only the last of them.
    static constexpr int kPoleCount = 3;
    std::int32_t GetPolePhase(int pole) const { return pole >= 0 && pole < kPoleCount ? m_nPolePhases[pole] : -1; }
    std::int32_t GetTickCount() const { return m_nTickCount; }
    void SetTickCount(std::int32_t v) { m_nTickCount = v; }
    std::int32_t GetLastPowered() const { return m_nLastPowered; }
    void SetLastPowered(std::int32_t v) { m_nLastPowered = v; }
    void SetTripped(std::int32_t v) { m_nTripped = v; }
    std::int32_t GetAcDcFault() const { return m_nAcDcFault; }
    void SetAcDcFault(std::int32_t v) { m_nAcDcFault = v; }
    // RGB colour a derived class chooses while simulating.
    std::int32_t GetColor() const { return m_pCold->m_nColor; }
    void SetColor(std::int32_t v) { m_pCold->m_nColor = v; }
    // Switches: the user operated it. Loads: the first overload has been forgiven.
    std::int32_t GetOperated() const { return m_nOperated; }
    void SetOperated(std::int32_t v) { m_nOperated = v; }

    static constexpr bool IsStoredIndex(int i) { return i >= 0 && i < kStoredValueCount; }
    static constexpr bool IsMarkIndex(std::int32_t i) { return i >= 0 && i < 256; }
    static constexpr bool IsPhaseIndex(std::int32_t i) { return i >= 0 && i < 4; }

    // "Powered on" and "powered off" of the energising rules: powered and in-path together.
    void PowerOn();
    void PowerOff();
    // Report a fault through the services; nothing when there is no sink.
    void PostFault(std::int32_t code);
    void SendFault(std::int32_t code);
    // The terminal GetLinkedTerminal names, or null for -1, 255 and numbers that name no terminal.
    CPort* GetLinkedPort(CPort* terminal, std::int32_t phase)
    {
        const int linked = GetLinkedTerminal(terminal, phase);
        return linked == circuit::kEndsInObject ? nullptr : GetTerminal(linked);
    }

    // ---- The walk's short way through objects that keep the base rules ----
    // True when the object's class leaves the signal and search rules of the base as they are;
    // GetLinkedTerminal may be its own. A class that replaces OnTerminalSignal, PassSignal or
    // TraceFromTerminal must answer false here, or the walks never ask its own rule.
    virtual bool KeepsBaseRules() const { return true; }
    // What a coil publishes under its name, for the contacts that follow it and the timing chart:
    // its powered flag. A device whose powered flag stands for something else answers what the
    // learner reads its name as (a three-wire sensor's supply: whether the sensor detects).
    virtual std::int32_t GetNamedValue() const { return GetPowered(); }
    // Set by the engine for the objects it simulates: the walks then carry out the base rules of
    // such an object themselves, in the same order and with the same results, without the hand-over
    // through a continuation. Off, every object is asked through its virtual operations.
    bool UsesBaseRules() const { return m_bBaseRules; }
    void SetUsesBaseRules(bool on) { m_bBaseRules = on; }

protected:
    // Called after every change of the name; a derived class that shows the name hooks in here.
    virtual void OnNameChanged() {}

private:
    friend class CCircuitWalk;
    enum class Step { NoLink, Stopped, Continued };
    struct PassResult {
        Step step = Step::NoLink;
        CTraceResult found;
    };
    // ---- The base rules split where a walk hands on a junction (see CCircuitWalk) ----
    // Categories whose signal rule ends in PassSignal with nothing left to do after the spread
    // behind it; the absorbed answer is PassesSignalOn's.
    bool PassesSignalOn() const
    {
        // The categories of OnTerminalSignal that end in PassSignal and nothing else.
        switch (GetCategory()) {
        case circuit::kCatSource:
        case circuit::kCatTimer:
        case circuit::kCatCounter:
        case circuit::kCatCoil:
        case circuit::kCatLamp:
        case circuit::kCatBell:
        case circuit::kCatBuzzer:
        case circuit::kCatEocr:
        case circuit::kCatMotor:
        case circuit::kCatPlc:
        case circuit::kCatTerminalBlock:
        case circuit::kCatSpecialRelay: return false;
        default: return true; // the thermal relay as well, which absorbs the signal besides
        }
    }
    int PassesSignalAbsorbs() const { return GetCategory() == circuit::kCatThermalRelay ? 1 : 0; }
    // PassSignal up to the junction it spreads into next: that junction, or null when it spreads
    // no further.
    CNode* PassSignalStep(CPort* terminal, std::int32_t value, std::int32_t phase);
    // Categories whose search rule is one pass step (TracePassStep) followed by SettleTraceStep.
    bool TracesInOneStep() const
    {
        switch (GetCategory()) {
        case circuit::kCatSwitch:
        case circuit::kCatSchematicSwitch:
        case circuit::kCatTimer:
        case circuit::kCatCounter:
        case circuit::kCatFuse:
        case circuit::kCatCoil:
        case circuit::kCatLamp:
        case circuit::kCatBell:
        case circuit::kCatBuzzer:
        case circuit::kCatEocr:
        case circuit::kCatThermalRelay: return true;
        case circuit::kCatContact:
            return GetType() != circuit::kTypeToggleSwitch &&
                   GetType() != circuit::kTypeEocr; // not the selector contacts
        default: return false;
        }
    }
    CTraceResult SettleTraceStep(PassResult r, int terminal, std::int32_t phase, std::int32_t otherPhase,
                                 std::int32_t sourceIndex);
    // The pass step shared by the tracing rules: link, then continue the search in the junction of
    // the linked terminal unless it holds the searched phase or was visited; answers then(result)
    // once the search behind the junction has answered (see CCircuitWalk).
    template <class Then>
    CTraceResult TracePassStep(CPort* terminal, std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex,
                               bool loadPass, std::int32_t motorType, Then then);
    // A source's answer at one of its terminals: nothing where the terminal has no phase (-1) or the
    // neutral mark (3); else lit and found at the terminal's junction when the pass accepts the
    // terminal, dark when it does not.
    CTraceResult SourceAnswer(CPort* terminal, bool accepted);
    CTraceResult TraceSelectorContact(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                      std::int32_t sourceIndex, bool loadPass, std::int32_t motorType);
    // The selectors from `selector` on, with what the earlier ones found.
    CTraceResult TraceSelectorFrom(std::int32_t selector, CTraceResult found, CPort* terminal, std::int32_t phase,
                                   std::int32_t otherPhase, std::int32_t sourceIndex, bool loadPass,
                                   std::int32_t motorType);
    CTraceResult TraceContact(CPort* terminal, std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex,
                              bool loadPass, std::int32_t motorType);
    CTraceResult TraceTerminalBlock(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                    std::int32_t sourceIndex, bool loadPass, std::int32_t motorType);
    CTraceResult TraceAmmeter(CPort* terminal, std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex,
                              bool loadPass, std::int32_t motorType);
    CTraceResult TraceSpecialRelay(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                   std::int32_t sourceIndex);
    CTraceResult TraceMotor(CPort* terminal, std::int32_t phase, std::int32_t sourceIndex);
    // A motor other than the star-delta one runs when two different phases of a supply (0, 1, 2) have
    // reached its terminals in this step's spread (the phase table's flags).
    bool ReachedByTwoPhases() const;
    // Whether a line (0 to 2) other than `phase` reached the motor in this step's spread.
    bool AnotherLineReached(std::int32_t phase) const;
    // The load a standing motor makes in series with the load behind its series joint.
    float SeriesLoad(CPort* terminal, std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex);
    // The load met from this port on, with this object's own resistance in series: the path of a
    // load entered at one terminal and left through the port.
    float LoadBehind(CPort* port, std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex);
    int OnStarDeltaSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase);
    void RecordMeasurePhase(std::int32_t phase);
    void MarkPhases(std::int32_t phase, std::int32_t otherPhase);
    float LoadResistance(bool& open); // V²/P (three times that in star); open when P ≤ 0 (after reporting it)
    // A star-delta motor's windings flag entries 0 to 2 of its phase table. The last entry, which
    // every step clears with the table, tells what reached the far ends of the windings: another
    // far end's marker (kFarEndsJoined), or a line (kFarEndsFed, which the marker never overrides).
    static constexpr int kFarEndsEntry = 3;
    static constexpr std::int32_t kFarEndsFed = 1;
    static constexpr std::int32_t kFarEndsJoined = 2;

    // The stored values a step reads live in the object (m_hotValues), the others apart with the
    // texts (m_pCold), so that an object and its derived class take few cache lines.
    enum HotValue : int {
        kHotCategory,
        kHotState,
        kHotPowered,
        kHotPower,
        kHotPresentCurrent,
        kHotPresentVoltage,
        kHotType,
        kHotSetValue,
        kHotValueCount
    };
    static constexpr int kColdValueCount = static_cast<int>(kStoredValueCount) - static_cast<int>(kHotValueCount);
    // Where stored value i lives: in m_hotValues when at least 0, else in the cold values at
    // -(slot + 1).
    // clang-format off
    static constexpr std::array<std::int8_t, kStoredValueCount> kValueSlots{
        kHotCategory, -1, kHotState, kHotPowered, -2, -3, kHotPower, kHotPresentCurrent, kHotPresentVoltage, -4,
        kHotType, kHotSetValue, -5, -6, -7, -8, -9, -10, -11, -12};
    // clang-format on
    std::int32_t& Value(int i)
    {
        const int slot = kValueSlots[static_cast<std::size_t>(i)];
        return slot >= 0 ? m_hotValues[static_cast<std::size_t>(slot)]
                         : m_pCold->m_values[static_cast<std::size_t>(-slot - 1)];
    }
    std::int32_t Value(int i) const { return const_cast<CCircuitObj*>(this)->Value(i); }

    // The fields lie in three groups, in the order of a derived class's fields after them: first
    // what every pass over all objects reads (the rating and timer pass reads nothing else of most
    // objects), then what only some kinds of object use, then what the walks and the reset at the
    // start of a step read besides, next to a derived class's own link tables. What a step never
    // touches lives in the cold block. The walks ask every object they meet whether it keeps the
    // base rules, so the answer lies beside the category.
    bool m_bBaseRules = false;
    std::array<std::int32_t, kHotValueCount> m_hotValues{};
    std::int32_t m_nStepState = 0;
    std::int32_t m_nMeasurePhase1 = -1;
    std::int32_t m_nMeasurePhase2 = -1;
    std::int32_t m_nLastPowered = 0;
    bool m_bStarConnected = false;
    // A motor's terminals (bit n for terminal n) that a line (0 to 2) reached in this step's spread.
    std::uint8_t m_nLineEnds = 0;
    // The terminal of a standing motor through which a search closed the path of a load in series
    // with it in this step; -1 none.
    std::int8_t m_nSeriesJoint = -1;
    std::int32_t m_nAcDcFault = 0;

    std::int32_t m_nAccumulator = 0;
    std::int32_t m_nLatch = -1;
    std::int32_t m_nTickCount = 0;
    std::int32_t m_nTripped = 0;
    std::int32_t m_nOperated = 0;
    std::array<std::int32_t, 4> m_nPhaseTable{-1, -1, -1, -1};
    // The phase that crossed each pole of a three-pole heater or current path (-1: none this step).
    std::array<std::int32_t, kPoleCount> m_nPolePhases{-1, -1, -1};
    CSimServices* m_pServices = nullptr;
    struct Cold {
        std::string m_strName;
        std::string m_strSecondText;
        std::array<std::int32_t, kColdValueCount> m_values{};
        std::int32_t m_nInitialState = 0;
        std::int32_t m_nColor = 0;
        CPort* m_pActiveTerminal = nullptr;
        CPort* m_pActivePort = nullptr;
        std::unique_ptr<std::array<std::int32_t, 256>> m_pHighMarks;
        static void* operator new(std::size_t size) { return CCircuitHeap::Cold().Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { CCircuitHeap::Cold().Free(p, size); }
    };
    std::unique_ptr<Cold> m_pCold = std::make_unique<Cold>();

    std::int32_t m_nSourceIndex = -1;
    std::int32_t m_nInPath = 0;
    // Marks 0 to 3 (the lines of a phase) are read and written in every step; the others almost
    // never, so they live apart and only once one is set.
    static constexpr int kLowMarks = 4;
    static_assert(kLowMarks == 4, "ClearPhaseMarks clears marks 0 to 3 and no other");
    void SetHighMark(std::int32_t i, std::int32_t v);
    std::array<std::int32_t, kLowMarks> m_nMarks{};
    std::vector<std::unique_ptr<CPort>, CCircuitHeapAllocator<std::unique_ptr<CPort>>> m_terminals;
};
