#pragma once
// Small circuits built from circuit objects alone, and a stand-in for the three energising passes of
// a simulation step (spreading, path search, motor load pass) plus the current and rating passes
// that follow them, so the rules of the circuit object base can be driven without an engine.
#include "model/CCircuitObj.h"
#include "model/CNodeMap.h"
#include "model/CPlcImage.h"
#include "model/CSimServices.h"
#include "model/CircuitCodes.h"
#include "model/IFaultSink.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kit {

class FaultRecorder : public IFaultSink {
public:
    void PostFault(std::int32_t code) override { posted.push_back(code); }
    void SendFault(std::int32_t code) override { sent.push_back(code); }
    int CountPosted(std::int32_t code) const;
    int CountSent(std::int32_t code) const;
    std::vector<std::int32_t> posted;
    std::vector<std::int32_t> sent;
};

// A circuit object whose links come from a table: terminal → linked terminal (or 255).
class TestObj : public CCircuitObj {
public:
    TestObj(std::int32_t category, std::int32_t type, const std::vector<CPoint>& points);

    void Link(int a, int b) { m_links[a] = b; m_links[b] = a; }
    void LinkOneWay(int a, int b) { m_links[a] = b; }
    // Contacts of types 5 and 15: the link named for a selector.
    void LinkSelector(int terminal, int selector, int linked) { m_selectorLinks[{terminal, selector}] = linked; }
    // Conduct only while the state is 1 (switches, contacts, fuses).
    bool m_bFollowState = false;

    int GetLinkedTerminal(CPort* terminal, std::int32_t phase) override;
    // The engine's timer pass calls this; schematic elements and devices run the base rules here.
    int CheckOverload(std::int32_t, std::int32_t) override
    {
        CCircuitObj::CheckOverload();
        return 0;
    }

private:
    std::map<int, int> m_links;
    std::map<std::pair<int, int>, int> m_selectorLinks;
};

std::unique_ptr<TestObj> MakeSource(std::int32_t type, std::int32_t voltage, const std::vector<CPoint>& points);
std::unique_ptr<TestObj> MakeLoad(std::int32_t category, CPoint a, CPoint b, std::int32_t power,
                                  std::int32_t maxCurrent, std::int32_t maxVoltage);
std::unique_ptr<TestObj> MakeLamp(CPoint a, CPoint b, std::int32_t power = 60, std::int32_t maxCurrent = 1,
                                  std::int32_t maxVoltage = 250);
// A closed switch (category 1): a plain conductor.
std::unique_ptr<TestObj> MakeConductor(CPoint a, CPoint b);
std::unique_ptr<TestObj> MakeFuse(CPoint a, CPoint b, std::int32_t maxCurrent, std::int32_t maxVoltage = 500);
// Motor windings end in the motor (255).
std::unique_ptr<TestObj> MakeMotor(std::int32_t type, const std::vector<CPoint>& points, std::int32_t power = 660,
                                   std::int32_t maxCurrent = 100, std::int32_t maxVoltage = 500);

// One document's worth of objects and the passes of a step over them.
class CircuitRig {
public:
    CircuitRig();
    template <class T> T& Add(std::unique_ptr<T> obj)
    {
        T& ref = *obj;
        m_objects.push_back(std::move(obj));
        return ref;
    }
    void Start();
    void Step();

    FaultRecorder m_faults;
    CPlcImage m_plc;
    CSimServices m_services;
    CNodeMap m_map;

private:
    struct Branch {
        CNode* node;
        CPort* entry;
        int chain;
        int source;
    };
    void PropagateSources();
    void AddPathBranch(std::int32_t phase, int chain, int source);
    void TracePaths();
    void ComputeCurrents();
    void UpdateRatings();

    std::vector<std::unique_ptr<CCircuitObj>> m_objects;
    std::vector<CCircuitObj*> m_sources;
    std::vector<Branch> m_branches;
};

} // namespace kit
