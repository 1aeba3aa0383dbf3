#pragma once
// Simulates one document. The document fills the object list, then the view (or the wiring frame)
// calls Start once, Step on every 100 ms tick and Stop at the end. A step spreads the sources'
// phases through the junctions, finds the closed current paths, computes currents, runs timers,
// counters and relays, exchanges named states with the other documents of the run and bits with the
// PLC simulator, and repaints the view. A stop puts every object back into the state it had at start.
//
// Ownership: the engine owns its node map, its source circuits and its saved states. The objects in
// the list belong to the document; the view and the services belong to the application.
#include "model/CNodeMap.h"
#include "model/CSimServices.h"
#include "model/CSourceCircuit.h"
#include "model/SimEngineServices.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CCircuitObj;
class CNameTable;
class CNode;
class CPort;

class CSimEngine {
public:
    // Directions of SyncNamedStates.
    static constexpr int kWriteNames = 0;
    static constexpr int kReadNames = 1;

    explicit CSimEngine(const CSimEngineServices& services = {});
    virtual ~CSimEngine();
    CSimEngine(const CSimEngine&) = delete;
    CSimEngine& operator=(const CSimEngine&) = delete;

    void SetServices(const CSimEngineServices& services) { m_services = services; }
    const CSimEngineServices& GetServices() const { return m_services; }

    // The objects to simulate, filled by the document before Start; the engine never deletes them.
    std::vector<CCircuitObj*>& GetObjectList() { return m_objects; }
    const std::vector<CCircuitObj*>& GetObjectList() const { return m_objects; }

    // Schematics only (wiring devices carry their own phases): the phase table of every power
    // source from its type.
    void InitSourcePhases();
    // 1 when the simulation can run; 0 after a refusal, which has already stopped the engine and
    // shown its message.
    int Start(ISimView* view);
    void Step();
    // Puts every object back into its state at start. Asked while a step runs (a fault sent from
    // inside the step stops the simulation), the stop is carried out as soon as the step ends.
    void Stop();

    bool IsRunning() const { return m_bRunning; }
    // How many steps the engine has finished, counted over every run. The push tools compare it
    // at a press and at its release: a release before any step saw the press waits for the next one.
    std::uint64_t GetStepsDone() const { return m_nStepsDone; }
    // Whether the running simulation took the object at its start. An object that an edit brings
    // into the drawing while it runs (an undo, a redo, a copy) is no part of it.
    bool IsSimulated(const CCircuitObj* obj) const;
    // What the stop gives back to an object the run took: the values it had at the start, which the
    // drawing keeps while the run changes the object. A setting changed as an undo step during the
    // run changes the drawing's value, so the stop gives that one back.
    enum class RestValue { state, powered, presentCurrent, presentVoltage, accumulator, count };
    std::optional<std::int32_t> GetRestValue(const CCircuitObj* obj, RestValue which) const;
    void SetRestValue(const CCircuitObj* obj, RestValue which, std::int32_t value);
    bool IsBusy() const { return m_nBusy != 0; }
    bool IsStopPending() const { return m_bStopPending; }
    bool HasPlc() const { return m_nPlc != 0; }

    const CNodeMap& GetNodeMap() const { return m_nodeMap; }
    const std::vector<CCircuitObj*>& GetSourceList() const { return m_sources; }
    const std::vector<CCircuitObj*>& GetSensorList() const { return m_sensors; }
    const std::vector<std::unique_ptr<CSourceCircuit>>& GetSourceCircuits() const { return m_circuits; }

    // Named states between documents.
    void BuildNamedStates();
    void SyncNamedStates(int direction);
    void PublishSwitchStates();

    // Tests: after every mark reset the engine checks the whole node map and counts the junctions
    // it left marked (always 0 unless an object walks to a junction that is not one of its own).
    void SetVerifyMarks(bool verify) { m_bVerifyMarks = verify; }
    std::int64_t GetMarkViolations() const { return m_nMarkViolations; }
    // Tests: every reset and every search for unclaimed junctions goes over the whole node map, and
    // the walks ask every object through its virtual operations (from the next start on), the plain
    // way; the results must be the same as those of the fast way.
    void SetWholeMapMarks(bool whole) { m_bWholeMap = whole; }

    // The passes of a step, in the order Step calls them.
    void PropagateMotorWindings();
    void PropagateSources();
    void AddPathBranch(std::int32_t phase, int chain, int source, std::int32_t value);
    void TracePaths();
    void ComputeLoads();
    void ComputeCurrents();
    void UpdateVoltmeters();
    void UpdateTimers();

private:
    // The current in 1/100 A through terminals a and b of obj, each side measured with the phases
    // given: a step of ComputeCurrents, of no use outside it.
    double MeasureTerminalPair(CCircuitObj* obj, int a, int b, std::int32_t phase, std::int32_t otherPhase,
                               double voltage);
    // What the engine keeps per object of the list, in list order.
    struct CSimEntry {
        CCircuitObj* m_pObj = nullptr;
        std::array<std::int32_t, static_cast<std::size_t>(RestValue::count)> m_nSaved{}; // by RestValue
        CNameTable* m_pCoilRecord = nullptr;
        CNameTable* m_pEocrRecord = nullptr;
        CNameTable* m_pSwitchRecord = nullptr;
        CSimServices* m_pPrevServices = nullptr;
    };

    int Refuse(const std::string& message);
    void DoStop();
    // 0 after a refusal.
    int BuildSourceCircuits();
    int OpenPlcLink();
    void TraceFromPathNode(CPathNode* node, int source);
    void TakeNamedValue(CCircuitObj* obj, std::int32_t value);
    void ResolveNamedRecords();
    CSourceCircuit* GetCircuit(std::int32_t index) const;
    // The objects each of the narrower passes concerns, in list order, fixed at start (categories,
    // types and ratings do not change while simulating: editing is refused meanwhile). A pass over
    // every object costs a cache miss per object in a big drawing.
    void BuildPassLists();

    // ---- Junction marks ----
    // The passes reset the visited marks before every single search; the node map does that for
    // every junction at once by counting up (see CNode::SetMarks). After every spread the engine
    // takes the junctions holding an unclaimed phase, in map order: the map logs the junctions
    // given a phase, so these are the logged ones and those left over from before. Clearing the
    // phases would cost the whole map every time, which would make a step quadratic in the size of
    // the drawing. A search only ever moves from a junction to another terminal of an object met
    // there, so the junctions it marked are connected to its start through marked junctions. The
    // engine notes where each search starts and clears only what is reachable from there, with the
    // same result. Junctions are numbered in map order at start, with the junctions of each one's
    // objects as their neighbours, so that these walks and the sorting into map order run on plain
    // arrays.
    static constexpr std::uint32_t kNoIndex = CNodeMarks::kNoIndex;
    void BuildJunctionIndex();
    std::uint32_t IndexOf(const CNode* node) const;
    // Where a search starts or a phase is written: the clearing walks start there. A junction
    // outside the index means they no longer cover every mark.
    void NoteClearStart(CNode* node);
    // Sorts junction numbers (all below the junction count) and drops repeats.
    void SortUnique(std::vector<std::uint32_t>& numbers);
    void ResetMarks();
    void ClearMarks();
    void ClearAllMarks(); // the whole map, once per step
    // Clears every marked junction reachable from the noted starts through marked junctions.
    void ClearFromStarts();
    // Counts the junctions a clear left marked.
    void VerifyMarks();

    CNodeMap m_nodeMap;
    std::vector<CCircuitObj*> m_objects;
    std::vector<CCircuitObj*> m_sources;
    std::vector<CCircuitObj*> m_sensors;
    ISimView* m_pView = nullptr;
    std::vector<std::unique_ptr<CSourceCircuit>> m_circuits;
    std::vector<CSimEntry> m_entries;
    std::vector<CCircuitObj*> m_starDeltaMotors; // type 29 with at least three terminals
    std::vector<CCircuitObj*> m_motors;          // category 9
    std::vector<CCircuitObj*> m_loadObjects;     // power above 0, ammeters and voltmeters
    std::vector<CCircuitObj*> m_meteredObjects;  // fuses, thermal relays and ammeters
    std::vector<CCircuitObj*> m_voltmeters;
    std::vector<std::uint32_t> m_readEntries;   // entries with a record to follow
    std::vector<std::uint32_t> m_writeEntries;  // entries with a record to write
    std::vector<std::uint32_t> m_switchEntries; // switches with a record
    std::int32_t m_nBusy = 0;
    std::int32_t m_nPlc = 0;

    CSimEngineServices m_services;
    CSimServices m_objectServices; // what the objects are handed while they are simulated
    bool m_bRunning = false;
    bool m_bStopPending = false;
    std::uint64_t m_nNamesVersion = 0;
    std::uint64_t m_nStepsDone = 0;
    bool m_bNamesResolved = false;

    std::vector<CNode*> m_nodes;           // map order
    std::vector<std::uint32_t> m_adjStart; // neighbours of j: m_adj[m_adjStart[j] .. m_adjStart[j + 1])
    std::vector<std::uint32_t> m_adj;
    std::vector<std::uint32_t> m_clearStarts; // searches and phase writes since the last clear
    std::vector<std::uint32_t> m_pending;     // junctions holding a phase 0 to 3 not yet claimed
    std::vector<std::uint32_t> m_scratch;
    std::vector<std::uint32_t> m_stack;
    std::vector<std::uint64_t> m_bits;
    std::vector<std::pair<CPathNode*, int>> m_traceQueue; // the path searches of a step, with their source
    bool m_bLostTrack = false; // a search started outside the index: the next resets cover the map
    bool m_bVerifyMarks = false;
    bool m_bWholeMap = false;
    std::int64_t m_nMarkViolations = 0;
};
