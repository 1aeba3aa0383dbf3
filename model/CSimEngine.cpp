// The engine's life and its step: start with its checks and set-up, stop, and the step with the
// updates of the devices after the walks (loads, currents, meters, timers, counters and relays).
// The walks through the junctions and the marks they leave are in CSimEngineWalks.cpp, the named
// states in CSimEngineNamedStates.cpp.
#include "model/CSimEngine.h"

#include "platform/script/CScriptHost.h"

#include "model/CCircuitObj.h"
#include "model/CNameMaps.h"
#include "model/CNode.h"
#include "model/CPlcSimLink.h"
#include "model/CPort.h"
#include "model/CSimEngineInternal.h"
#include "model/CircuitCodes.h"
#include "model/IFaultSink.h"

#include <algorithm>
#include <unordered_set>
#include <cassert>
#include <cmath>
#include <limits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace circuit;
using simengine::kSrFirstOutput;

namespace {

constexpr const char* kTextTwoPlcs = "PLC는 한개 이상 사용할 수 없습니다!";
constexpr const char* kTextPlcType = "PLC 타입의 설정이 잘못 되었습니다.";
constexpr const char* kTextRunSimulator = "Run Vorbel Simulator!!";

bool BothMeasured(const CCircuitObj* obj)
{
    return obj->GetMeasurePhase1() != -1 && obj->GetMeasurePhase2() != -1;
}

// Whether the object links its terminal n to another one under the phase.
bool ConductsFromTerminal(CCircuitObj* obj, int n, std::int32_t phase)
{
    CPort* t = obj->GetTerminal(n);
    return t && obj->GetLinkedPort(t, phase) != nullptr;
}

// A measured current in hundredths of an ampere, to the nearest one and held within the field.
std::int32_t ClampedHundredths(double hundredths)
{
    constexpr double kMost = std::numeric_limits<std::int32_t>::max();
    if (!(hundredths > 0.0))
        return 0;
    return static_cast<std::int32_t>(std::llround(std::clamp(hundredths, 0.0, kMost)));
}

// The one phase that a junction no supply reached takes through what lies behind it: a voltmeter
// across an open contact has the line's phase on one side and, on the other, the junction in front
// of the load, which the spread does not enter (it stops at loads) but which the load ties to the
// other line. The search crosses closed contacts and loads alike, never leaves a junction the
// spread fed, and answers -1 unless every fed junction it meets holds the same phase (a junction
// between two loads in series lies between two lines, at no one phase).
std::int32_t PhaseBehindUnfedJunction(CNode* start, std::int32_t phase)
{
    std::vector<CNode*> pending{start};
    std::unordered_set<const CNode*> seen{start};
    std::int32_t found = -1;
    while (!pending.empty()) {
        CNode* node = pending.back();
        pending.pop_back();
        for (int i = 0; i < node->GetPortCount(); ++i) {
            CPort* port = node->GetPort(i);
            CCircuitObj* owner = port ? port->GetOwner() : nullptr;
            if (!owner || owner->GetCategory() == kCatVoltmeter)
                continue;
            CPort* linked = owner->GetLinkedPort(port, phase);
            CNode* next = linked ? linked->GetNode() : nullptr;
            if (!next || !seen.insert(next).second)
                continue;
            if (!next->HoldsPhase()) {
                pending.push_back(next);
                continue;
            }
            const std::int32_t value = next->GetValue();
            if (value < 0 || value > 3 || (found != -1 && found != value))
                return -1;
            found = value;
        }
    }
    return found;
}

} // namespace

CSimEngine::CSimEngine(const CSimEngineServices& services) : m_services(services) {}

// The objects may already be gone when their document deletes the engine, so the destructor does
// not touch them; a document stops its simulation before it closes (closing is refused meanwhile).
CSimEngine::~CSimEngine() = default;

CSourceCircuit* CSimEngine::GetCircuit(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_circuits.size())
        return nullptr;
    return m_circuits[static_cast<std::size_t>(index)].get();
}

void CSimEngine::InitSourcePhases()
{
    for (CCircuitObj* obj : m_objects) {
        if (obj->GetCategory() != kCatSource)
            continue;
        obj->SetPhaseTable(-1, -1, -1, -1);
        switch (obj->GetType()) {
        case kTypeDcSource: obj->SetPhaseTable(0, 1, -1, -1); break;
        case kTypeAcSource: obj->SetPhaseTable(0, 2, -1, -1); break;
        case kTypeSourceZeroNoneTwo: obj->SetPhaseTable(0, -1, 2, -1); break;
        case kTypeThreePhaseSource: obj->SetPhaseTable(0, 1, 2, -1); break;
        case kTypeThreePhaseSourceFour: obj->SetPhaseTable(0, 1, 2, -1); break;
        default: break;
        }
    }
}

// ---- Start and stop ----

int CSimEngine::Start(ISimView* view)
{
    if (m_nBusy)
        return 0;
    // A second start without a stop would save the states of the running simulation as the ones
    // to restore; the first run is ended properly instead.
    if (m_bRunning)
        DoStop();
    m_bStopPending = false;
    m_bRunning = true;

    m_nPlc = 0;
    m_pView = view;
    m_objectServices.m_pFaultSink = m_services.m_pFaultSink;
    m_objectServices.m_pPlcImage = m_services.m_pPlcLink ? &m_services.m_pPlcLink->GetImage() : nullptr;

    m_nodeMap.RemoveAll();
    for (CCircuitObj* obj : m_objects)
        obj->RegisterTerminals(m_nodeMap);
    m_nodeMap.ArrangeInMapOrder();
    BuildJunctionIndex();

    m_entries.clear();
    m_entries.reserve(m_objects.size());
    for (CCircuitObj* obj : m_objects) {
        CSimEntry e;
        e.m_pObj = obj;
        e.m_nSaved = {obj->GetState(), obj->GetPowered(), obj->GetPresentCurrent(), obj->GetPresentVoltage(),
                      obj->GetAccumulator()};
        e.m_pPrevServices = obj->GetServices();
        m_entries.push_back(e);
        obj->SetServices(&m_objectServices);
        // The plain way asks every object through its virtual operations.
        obj->SetUsesBaseRules(!m_bWholeMap && obj->KeepsBaseRules());
    }

    if (!BuildSourceCircuits())
        return 0;
    BuildPassLists();
    BuildNamedStates();
    SyncNamedStates(kWriteNames);
    m_nBusy = 0;
    return 1;
}

bool CSimEngine::IsSimulated(const CCircuitObj* obj) const
{
    // The run hands its own services to the objects it took, and only to those, until it stops.
    return m_bRunning && obj && obj->GetServices() == &m_objectServices;
}

std::optional<std::int32_t> CSimEngine::GetRestValue(const CCircuitObj* obj, RestValue which) const
{
    if (!IsSimulated(obj) || which == RestValue::count)
        return std::nullopt;
    for (const CSimEntry& e : m_entries)
        if (e.m_pObj == obj)
            return e.m_nSaved[static_cast<std::size_t>(which)];
    return std::nullopt;
}

void CSimEngine::SetRestValue(const CCircuitObj* obj, RestValue which, std::int32_t value)
{
    if (!IsSimulated(obj) || which == RestValue::count)
        return;
    for (CSimEntry& e : m_entries)
        if (e.m_pObj == obj)
            e.m_nSaved[static_cast<std::size_t>(which)] = value;
}

int CSimEngine::Refuse(const std::string& message)
{
    Stop();
    if (m_services.m_pHost)
        m_services.m_pHost->ShowMessage(message);
    return 0;
}

int CSimEngine::OpenPlcLink()
{
    CPlcSimLink* link = m_services.m_pPlcLink;
    // Without a link the program cannot reach any simulator: the same as one that does not run.
    if (!link)
        return Refuse(kTextRunSimulator);
    link->CreateEvents();
    if (!link->CheckSimulatorFile())
        return Refuse(kTextPlcType);
    if (!link->OpenSharedMemory())
        return Refuse(kTextRunSimulator);
    return 1;
}

int CSimEngine::BuildSourceCircuits()
{
    m_sources.clear();
    m_sensors.clear();
    m_circuits.clear();

    // The PLC checks come before any object is set up, so a refused start leaves every object as
    // it was (the set-up and ResetForSimulation change fields a stop does not restore, such as a
    // breaker's trip flag). The messages and their order are those of the checks after set-up.
    const auto plcCount =
        std::count_if(m_objects.begin(), m_objects.end(), [](CCircuitObj* o) { return o->GetCategory() == kCatPlc; });
    if (plcCount > 1)
        return Refuse(kTextTwoPlcs);
    if (plcCount == 1 && !OpenPlcLink())
        return 0;

    for (CCircuitObj* obj : m_objects) {
        obj->ForgetLastRun();
        const std::int32_t type = obj->GetType();
        switch (obj->GetCategory()) {
        case kCatSource: {
            auto circuit = std::make_unique<CSourceCircuit>(obj->GetPresentVoltage());
            for (int j = 0; j < CSourceCircuit::kMaxChains && j < obj->GetTerminalCount(); ++j) {
                if (obj->GetPhaseEntry(j) == -1)
                    continue;
                CPort* t = obj->GetTerminal(j);
                circuit->AddChain(j, t->GetNode(), t);
            }
            m_circuits.push_back(std::move(circuit));
            m_sources.push_back(obj);
            break;
        }
        case kCatSwitch:
            if (type == kTypeLevelSensor || type == kTypeTemperatureSensor)
                m_sensors.push_back(obj);
            break;
        case kCatTimer:
            if (type == kTypeOnDelayTimer) {
                obj->SetState(0);
                obj->SetPowered(0);
                obj->SetAccumulator(0);
            } else if (type == kTypeOffDelayTimer) {
                // At rest until its coil is first supplied: started operated, it published its
                // output at the start, and its contacts stood operated for the first step of the
                // run (the lamp behind an a contact flashed).
                obj->SetState(0);
                obj->SetPowered(0);
                obj->SetAccumulator(obj->GetSetValue());
            } else if (type == kTypeFlickerTimer) {
                obj->SetLatch(0);
                obj->SetState(0);
                obj->SetPowered(0);
                obj->SetAccumulator(0);
            }
            break;
        case kCatCounter:
            obj->SetState(0);
            obj->SetPowered(0);
            obj->SetAccumulator(0);
            break;
        case kCatMotor:
            obj->ClearPhaseMarks();
            obj->SetPhaseTable(-1, -1, -1, -1);
            obj->SetAccumulator(0);
            break;
        case kCatPlc: m_nPlc = 1; break;
        case kCatThermalRelay: obj->SetAccumulator(0); break;
        case kCatSpecialRelay:
            if (type == kTypeFloatlessRelay || type == kTypeTemperatureRelay) {
                obj->SetState(0);
                obj->SetPowered(0);
            } else if (type == kTypeSrRelay) {
                auto circuit = std::make_unique<CSourceCircuit>(obj->GetPresentVoltage());
                for (int t = kSrFirstOutput; t < obj->GetTerminalCount(); ++t) {
                    CPort* port = obj->GetTerminal(t);
                    circuit->AddChain(t - kSrFirstOutput, port->GetNode(), port);
                }
                obj->SetPhaseTable(0, 2, -1, -1);
                m_circuits.push_back(std::move(circuit));
                m_sources.push_back(obj);
            }
            break;
        default: break;
        }
        obj->ResetForSimulation();
    }

    if (m_nPlc && m_services.m_pPlcLink) {
        m_services.m_pPlcLink->ClearIO();
        m_services.m_pPlcLink->ClearOutputs();
    }
    return 1;
}

void CSimEngine::BuildPassLists()
{
    m_starDeltaMotors.clear();
    m_motors.clear();
    m_loadObjects.clear();
    m_meteredObjects.clear();
    m_voltmeters.clear();
    for (CCircuitObj* obj : m_objects) {
        const std::int32_t cat = obj->GetCategory();
        if (obj->GetType() == kTypeStarDeltaMotor && obj->GetTerminalCount() >= 3)
            m_starDeltaMotors.push_back(obj);
        if (cat == kCatMotor)
            m_motors.push_back(obj);
        if (obj->GetPower() > 0 || cat == kCatAmmeter || cat == kCatVoltmeter)
            m_loadObjects.push_back(obj);
        if (obj->IsMetered())
            m_meteredObjects.push_back(obj);
        if (cat == kCatVoltmeter)
            m_voltmeters.push_back(obj);
    }
}

void CSimEngine::Stop()
{
    if (m_nBusy) {
        // The step that is running would go on with source circuits and shared memory that the
        // stop frees; it carries the stop out itself when it ends.
        m_bStopPending = true;
        return;
    }
    DoStop();
}

void CSimEngine::DoStop()
{
    m_bStopPending = false;
    if (m_services.m_pHost)
        m_services.m_pHost->SetSimulationFlag(0);

    for (auto& circuit : m_circuits)
        circuit->DropAll();
    m_circuits.clear();
    m_sources.clear();
    m_sensors.clear();

    if (m_nPlc) {
        if (m_services.m_pPlcLink)
            m_services.m_pPlcLink->UnmapShared();
        m_nPlc = 0;
    }

    // The switches of this run hand back the names they owned: their objects may leave with the
    // drawing before another run reads the records, which would then point at freed switches.
    if (CNameMaps* maps = m_services.m_pNameMaps) {
        std::unordered_set<const CCircuitObj*> own;
        for (const CSimEntry& e : m_entries)
            own.insert(e.m_pObj);
        for (auto& [name, record] : maps->GetSwitchMap())
            if (record && own.count(record->m_pOwner))
                record->m_pOwner = nullptr;
    }
    for (CSimEntry& e : m_entries) {
        CCircuitObj* obj = e.m_pObj;
        obj->SetState(e.m_nSaved[0]);
        obj->SetStoredValue(CCircuitObj::kPowered, e.m_nSaved[1]);
        obj->SetPresentCurrent(e.m_nSaved[2]);
        obj->SetPresentVoltage(e.m_nSaved[3]);
        // A timer's or counter's count is the drawing's: the run counts with it and gives it back.
        obj->SetAccumulator(e.m_nSaved[4]);
        // The run's pushes end with it: a switch marked as operated by one would otherwise speak
        // for its name in the next run, which a freshly opened copy of the drawing would not.
        obj->SetOperated(0);
        obj->SetLastPowered(0);
        // What the last step measured (a motor script's turning direction, which its picture turns
        // by) ends with the run too: an object an undo brings into the next run, which does not
        // simulate it, would be drawn and marked by it.
        obj->ResetMeasureTerminals();
        obj->SetServices(e.m_pPrevServices);
        obj->SetUsesBaseRules(false);
    }

    m_nodeMap.RemoveAll();
    m_entries.clear();
    m_readEntries.clear();
    m_writeEntries.clear();
    m_switchEntries.clear();
    m_starDeltaMotors.clear();
    m_motors.clear();
    m_loadObjects.clear();
    m_meteredObjects.clear();
    m_voltmeters.clear();
    BuildJunctionIndex(); // of the empty map: forgets the junctions
    m_bNamesResolved = false;
    m_pView = nullptr;
    m_bRunning = false;
}

// ---- The step ----

void CSimEngine::Step()
{
    if (m_nBusy || !m_bRunning)
        return;
    m_nBusy = 1;
    // The element scripts of one step share a budget, so a drawing full of busy scripts cannot
    // stretch a step without end.
    CScriptHost& scripts = CScriptHost::ForThisThread();
    scripts.BeginStep();

    for (CCircuitObj* obj : m_objects) {
        obj->ResetMeasureTerminals();
        obj->SetStoredValue(CCircuitObj::kPowered, 0);
        // A voltage is what a supply hands on in this step: kept from the last step, a heater or a
        // fuse no supply reaches any more went on reading the line's voltage after the cut. A
        // source's own voltage is its setting, which it spreads.
        if (obj->GetCategory() != kCatSource)
            obj->SetPresentVoltage(0);
        obj->SetStepState(obj->GetState());
        obj->SetSourceIndex(-1);
        obj->ClearPhaseMarks();
        if (obj->GetCategory() == kCatMotor) {
            obj->SetPhaseTable(-1, -1, -1, -1);
            obj->ForgetLineEnds();
        }
    }

    CPlcSimLink* link = m_nPlc ? m_services.m_pPlcLink : nullptr;
    if (link) {
        link->ClearIO();
        link->BeginStep();
    }

    SyncNamedStates(kReadNames);

    // Nothing reads the junctions between the last step's passes and here, so clearing the whole
    // map once is invisible; it also wipes whatever an object may have marked outside the searches.
    ClearAllMarks();
    PropagateMotorWindings();
    ResetMarks();
    PropagateSources();
    // A star-delta motor runs by the lines at its six winding ends, all known once every supply
    // has spread; the path searches then read its powered flag as they read the other motors'.
    for (CCircuitObj* motor : m_starDeltaMotors)
        motor->SettleStarDeltaWindings();
    TracePaths();

    ComputeLoads();
    ComputeCurrents();
    UpdateVoltmeters();
    UpdateTimers();

    SyncNamedStates(kWriteNames);
    PublishSwitchStates();

    // The handshake may send fault 1135, and the main frame answers it with a stop (remembered).
    if (link)
        link->EndStep();

    for (auto& circuit : m_circuits)
        circuit->DropPathNodes();

    scripts.EndStep();
    m_nBusy = 0;
    ++m_nStepsDone;
    if (m_pView)
        m_pView->InvalidateSimulationView();
    if (m_bStopPending)
        DoStop();
}

void CSimEngine::ComputeLoads()
{
    for (CCircuitObj* obj : m_loadObjects) {
        const std::int32_t cat = obj->GetCategory();
        if (cat == kCatAmmeter || cat == kCatVoltmeter) {
            obj->SetLatch(obj->GetSourceIndex());
            continue;
        }
        const bool m0 = obj->GetMark(0) != 0, m1 = obj->GetMark(1) != 0, m2 = obj->GetMark(2) != 0;
        // Exactly two of the three lines make a pair.
        if (int(m0) + int(m1) + int(m2) != 2)
            continue;
        const std::int32_t src = obj->GetSourceIndex();
        const CSourceCircuit* circuit = GetCircuit(src);
        if (src == -1 || !circuit || circuit->GetVoltage() == 0 || obj->GetPower() <= 0)
            continue;
        // A star-delta motor keeps its "both ends found" mark in the latch, which its phase check
        // reads after this pass: overwritten with source 0, a motor fed with a voltage stopped the
        // moment it was switched over to delta.
        if (cat == kCatMotor && obj->GetType() == kTypeStarDeltaMotor)
            continue;
        obj->SetLatch(src);
    }
}

void CSimEngine::ComputeCurrents()
{
    for (CCircuitObj* obj : m_meteredObjects)
        if (obj->GetCategory() == kCatAmmeter)
            obj->SetPresentCurrent(0);
    for (CCircuitObj* obj : m_meteredObjects) {
        const std::int32_t cat = obj->GetCategory();
        // An element that no source reaches carries nothing: left alone, it would go on showing
        // the current of the last step in which it was powered (a heater after its own trip).
        if (obj->GetSourceIndex() == -1) {
            obj->SetPresentCurrent(0);
            continue;
        }
        const CSourceCircuit* circuit = GetCircuit(obj->GetSourceIndex());
        const double voltage = circuit ? circuit->GetVoltage() : 0.0;
        double sum = 0.0;
        // A three-pole fuse is measured like a heater: its terminals 0 and 1 are two line ends of
        // different poles, between which it carried nothing, so it read 0 A and never blew.
        const bool perPole = (cat == kCatThermalRelay || cat == kCatFuse) &&
                             obj->GetTerminalCount() >= 2 * CCircuitObj::kPoleCount &&
                             (obj->GetPolePhase(0) != -1 || obj->GetPolePhase(1) != -1 || obj->GetPolePhase(2) != -1);
        // Whether a thermal or overcurrent element carries current: it conducts where a load was
        // measured behind it (the measuring reads the load behind an open element as well).
        bool carries = false;
        if (perPole) {
            // Each pole is measured with the phase that crossed it: measured on its first pole only, a
            // heater that carries a motor on its other two poles read 0 A and never tripped. A heater
            // warms on its most loaded pole.
            for (int pole = 0; pole < CCircuitObj::kPoleCount; ++pole) {
                const std::int32_t phase = obj->GetPolePhase(pole);
                if (phase == -1)
                    continue;
                const double poleCurrent = MeasureTerminalPair(obj, pole, pole + CCircuitObj::kPoleCount, phase,
                                                               obj->GetMeasurePhase2(), voltage);
                sum = std::max(sum, poleCurrent);
                carries = carries || (poleCurrent >= 1.0 && ConductsFromTerminal(obj, pole, phase));
            }
        } else {
            // A heater's first pole ends at terminal 3; the EOCR's two-terminal current path (and a
            // single fuse, an ammeter) at terminal 1: measured up to a terminal it does not have, the
            // current path read 0 A and never tripped.
            const int farEnd = cat == kCatThermalRelay && obj->GetTerminalCount() > 3 ? 3 : 1;
            sum = MeasureTerminalPair(obj, 0, farEnd, obj->GetMeasurePhase1(), obj->GetMeasurePhase2(), voltage);
            carries = cat == kCatThermalRelay && sum >= 1.0 && ConductsFromTerminal(obj, 0, obj->GetMeasurePhase1());
        }
        // The measuring reads the load behind an open element too; a heater opened by its own trip
        // carries nothing, though, while it is still fed until its contactor drops.
        if (cat == kCatThermalRelay && !carries)
            sum = 0.0;
        // To the nearest hundredth: the loads' resistances are floats, and loads of whole hundredths
        // (5.00 A and 4.00 A) summed to a hair below (8.9999), which cutting down read as 8.99 A.
        obj->SetPresentCurrent(ClampedHundredths(sum)); // 1/100 A
        if (cat == kCatFuse || cat == kCatAmmeter)
            obj->SetStoredValue(CCircuitObj::kPowered, 1);
        // An element that carries current lies on a closed path. The path search does not show
        // that in front of a lamp, coil, bell or buzzer: the load takes the phase at the junction
        // in front of it, so the search from the supply stops there, and only a motor's load pass
        // would power the element. Unpowered, its rating check would never trip it, whatever the
        // load drew.
        if (carries)
            obj->PowerOn();
    }
}

double CSimEngine::MeasureTerminalPair(CCircuitObj* obj, int a, int b, std::int32_t phase, std::int32_t otherPhase,
                                       double voltage)
{
    double sum = 0.0;
    for (int n : {a, b}) {
        ResetMarks();
        CPort* t = obj->GetTerminal(n);
        CNode* node = t ? t->GetNode() : nullptr;
        if (!node)
            continue;
        NoteClearStart(node);
        node->SetEntryPort(t);
        if (phase == -1)
            continue;
        const float r = node->ParallelResistance(phase, otherPhase, 0);
        if (r < kShortCircuit && r > 0.0f)
            sum += voltage / r * 100.0;
    }
    return sum;
}

void CSimEngine::UpdateVoltmeters()
{
    for (CCircuitObj* obj : m_voltmeters) {
        bool differ = BothMeasured(obj) && obj->GetMeasurePhase1() != obj->GetMeasurePhase2();
        // Fed on one side only: across an open contact before a load it reads the line voltage,
        // which a teacher measures to find the open contact; it read 0 V.
        const std::int32_t fed = obj->GetMeasurePhase1();
        if (!differ && fed != -1 && obj->GetMeasurePhase2() == -1) {
            for (int n = 0; n < obj->GetTerminalCount() && !differ; ++n) {
                CPort* t = obj->GetTerminal(n);
                CNode* node = t ? t->GetNode() : nullptr;
                if (node && !node->HoldsPhase()) {
                    const std::int32_t behind = PhaseBehindUnfedJunction(node, fed);
                    differ = behind != -1 && behind != fed;
                }
            }
        }
        if (!differ)
            obj->SetPresentVoltage(0);
    }
}

void CSimEngine::UpdateTimers()
{
    for (CCircuitObj* obj : m_objects) {
        const std::int32_t cat = obj->GetCategory();
        const std::int32_t type = obj->GetType();
        const bool energised = BothMeasured(obj);
        const std::int32_t set = obj->GetSetValue();

        switch (cat) {
        case kCatTimer:
            // Ticks are the 100 ms steps: the accumulator counts whole seconds.
            if (type == kTypeOnDelayTimer) {
                if (!energised) {
                    obj->SetAccumulator(0);
                    obj->SetTickCount(0);
                    obj->SetState(0);
                    obj->SetPowered(0);
                } else if (obj->GetAccumulator() >= set) {
                    obj->SetState(1);
                    obj->SetPowered(1);
                } else {
                    if (obj->GetTickCount() > 0)
                        obj->SetAccumulator(obj->GetTickCount() / 10);
                    obj->SetTickCount(obj->GetTickCount() + 1);
                }
            } else if (type == kTypeOffDelayTimer) {
                if (energised) {
                    obj->SetAccumulator(set);
                    obj->SetTickCount(0);
                    obj->SetState(1);
                    obj->SetPowered(1);
                    obj->SetLatch(1);
                } else if (obj->GetLatch() == 1) {
                    if (obj->GetAccumulator() > 0) {
                        obj->SetState(1);
                        obj->SetPowered(1);
                        if (obj->GetTickCount() > 0)
                            obj->SetAccumulator(set - obj->GetTickCount() / 10);
                        obj->SetTickCount(obj->GetTickCount() + 1);
                    } else {
                        obj->SetState(0);
                        obj->SetPowered(0);
                        obj->SetLatch(-1);
                        obj->SetAccumulator(set);
                        obj->SetTickCount(0);
                    }
                }
            } else if (type == kTypeFlickerTimer) {
                if (!energised) {
                    obj->SetAccumulator(0);
                    obj->SetTickCount(0);
                    obj->SetState(0);
                    obj->SetPowered(0);
                } else if (obj->GetAccumulator() < set) {
                    obj->SetPowered(obj->GetState());
                    if (obj->GetTickCount() > 0)
                        obj->SetAccumulator(obj->GetTickCount() / 10);
                    obj->SetTickCount(obj->GetTickCount() + 1);
                } else {
                    obj->SetState(obj->GetState() ? 0 : 1);
                    obj->SetPowered(obj->GetState());
                    obj->SetAccumulator(0);
                    obj->SetTickCount(0);
                }
            }
            obj->CheckOverload(0, 0);
            break;
        case kCatCounter:
            if (!energised) {
                obj->SetAccumulator(0);
                obj->SetState(0);
                obj->SetPowered(0);
                // Nothing to trip unpowered, but a real-wiring counter's device hands its part the
                // current it draws here: left out, the label went on reading the supplied coil's.
                obj->CheckOverload(0, 0);
            } else {
                // The tick count counts the consecutive steps the count input was closed: only the
                // first of them counts.
                if (obj->GetLatch() == 1 && obj->GetTickCount() < 2)
                    obj->SetAccumulator(obj->GetAccumulator() + 1);
                else if (obj->GetLatch() != 1)
                    obj->SetTickCount(0);
                if (obj->GetAccumulator() >= set) {
                    obj->SetState(1);
                    obj->SetAccumulator(set);
                    obj->SetPowered(1);
                } else {
                    obj->SetState(0);
                    obj->SetPowered(0);
                }
                obj->CheckOverload(0, 0);
            }
            break;
        // A bell or a buzzer is a load like a lamp: without the check its part never heard the
        // current and voltage it takes, and its labels read 0 A and 0 V while it sounded.
        case kCatFuse:
        case kCatCoil:
        case kCatLamp:
        case kCatBell:
        case kCatBuzzer:
        case kCatThermalRelay:
        case kCatEocr: obj->CheckOverload(0, 0); break;
        case kCatMotor:
            if (obj->GetAccumulator() == 0)
                obj->SetLatch(0);
            obj->CheckOverload(0, 0);
            obj->CheckMotorPhases();
            break;
        case kCatSpecialRelay:
            if (type == kTypeFloatlessRelay) {
                if (energised) {
                    // The electrode the water reached in this step: 1 E1 (top), 2 E2, 3 E3, 0 none.
                    // The relay operates at E1 and holds through E2 (its state keeps the output
                    // from step to step), so the water falls all the way below E2 before a pump
                    // starts again; with nothing wired to E2 no input is reached there and the
                    // relay lets go as soon as the water leaves E1. The code is used up, so a step
                    // that reaches no electrode does not act on an old one.
                    const std::int32_t a = obj->GetAccumulator();
                    const std::int32_t on = a == 1 ? 1 : (a == 2 ? obj->GetState() : 0);
                    obj->SetState(on);
                    if (on)
                        obj->PowerOn();
                    else
                        obj->SetPowered(0);
                    obj->SetAccumulator(0);
                } else {
                    obj->SetAccumulator(0);
                    obj->SetState(0);
                    obj->SetPowered(0);
                }
            } else if (type == kTypeTemperatureRelay) {
                if (energised) {
                    const bool hot = obj->GetAccumulator() >= set;
                    obj->SetState(hot ? 1 : 0);
                    obj->SetPowered(hot ? 1 : 0);
                } else {
                    obj->SetAccumulator(0);
                    obj->SetState(0);
                    obj->SetPowered(0);
                }
            }
            // A level, temperature or set-reset unit is a load with a power rating like a coil: its
            // rating check works out the current it draws while it has operated and hands it to the
            // part. Left out of this pass, its current label read "0.00A" whatever the unit did.
            if (type == kTypeFloatlessRelay || type == kTypeTemperatureRelay || type == kTypeSrRelay)
                obj->CheckOverload(0, 0);
            break;
        default: break;
        }

        if (cat != kCatContact)
            obj->SyncPoweredHistory();
        if (obj->GetAcDcFault() == 1 && m_services.m_pFaultSink)
            m_services.m_pFaultSink->PostFault(kFaultAcDcMixed);
    }
}
