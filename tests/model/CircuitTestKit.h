#pragma once
// Small circuits built from circuit objects alone, stepped by the simulation engine itself, so the
// rules of the circuit object base are tested as the engine drives them.
#include "model/CCircuitObj.h"
#include "model/CNameMaps.h"
#include "model/CNodeMap.h"
#include "model/CSimEngine.h"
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

    void Link(int a, int b)
    {
        m_links[a] = b;
        m_links[b] = a;
    }
    void LinkOneWay(int a, int b) { m_links[a] = b; }
    // Contacts of types 5 and 15: the link named for a selector.
    void LinkSelector(int terminal, int selector, int linked) { m_selectorLinks[{terminal, selector}] = linked; }
    // Conduct only while the state is 1 (switches, contacts, fuses).
    bool m_bFollowState = false;
    // Fuses, thermal relays and ammeters: hand the phase on without keeping the source it came
    // from, the rule under which such a device in front of a load carried no current, so that a
    // drawing can be stepped under both rules side by side. Set before the start: the object is
    // then asked through its virtual operations.
    bool m_bForgetSpreadSource = false;
    bool KeepsBaseRules() const override { return !m_bForgetSpreadSource; }
    int PassSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase) override;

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

// One document's worth of objects and an engine that steps them.
class CircuitRig {
public:
    CircuitRig();
    ~CircuitRig() { m_engine.Stop(); }
    template <class T> T& Add(std::unique_ptr<T> obj)
    {
        T& ref = *obj;
        m_objects.push_back(std::move(obj));
        return ref;
    }
    // Hands the objects to the engine and starts it.
    void Start();
    void Step() { m_engine.Step(); }

    FaultRecorder m_faults;
    CNameMaps m_names;
    CSimEngine m_engine;

private:
    std::vector<std::unique_ptr<CCircuitObj>> m_objects;
};

} // namespace kit
