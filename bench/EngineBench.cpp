// One simulation step of generated relay ladders: a step has to stay far inside the 100 ms tick of
// the simulation timer, and its cost should grow no faster than the drawing.
//
// A ladder hangs rungs between two rails made of conductor segments. The rungs cycle through four
// kinds: a relay coil behind a contact of the previous relay and a switch; an on-delay timer behind
// a switch with a lamp across the rails; a lamp behind the previous timer's contact; a lamp behind a
// normally closed contact of the previous relay. Each rung has five objects (two rail segments and
// three elements); the "Islands" ladders give every ten rungs a supply of their own.
#include "model/CCircuitObj.h"
#include "model/CNameMaps.h"
#include "model/CNode.h"
#include "model/CPort.h"
#include "model/CSimEngine.h"
#include "model/CircuitCodes.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace circuit;

namespace {

// A circuit object whose links are a small table, as a device's are.
class LadderObj : public CCircuitObj {
public:
    LadderObj(std::int32_t category, std::int32_t type, std::initializer_list<CPoint> points)
    {
        SetCategory(category);
        SetType(type);
        std::uint16_t n = 0;
        for (const CPoint& p : points)
            AddTerminal(std::make_unique<CPort>(p.x, p.y, 0, 0, this, n++));
    }
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override
    {
        if (!terminal || (m_bFollowState && GetState() != 1))
            return kNoLink;
        const int n = terminal->GetNumber();
        return n < 4 ? m_links[static_cast<std::size_t>(n)] : kNoLink;
    }
    int CheckOverload(std::int32_t, std::int32_t) override
    {
        CCircuitObj::CheckOverload();
        return 0;
    }
    void Link(int a, int b)
    {
        m_links[static_cast<std::size_t>(a)] = b;
        m_links[static_cast<std::size_t>(b)] = a;
    }
    std::array<int, 4> m_links{kNoLink, kNoLink, kNoLink, kNoLink};
    bool m_bFollowState = false;
};

class Ladder {
public:
    Ladder(int elements, bool islands, bool wholeMap)
    {
        m_engine.SetServices(CSimEngineServices{&m_names, nullptr, nullptr, nullptr});
        m_engine.SetWholeMapMarks(wholeMap);
        m_bIslands = islands;
        const int rungs = elements / 5;
        for (int i = 0; i < rungs; ++i)
            AddRung(i, islands && i % 10 == 0);
        for (auto& o : m_objects)
            m_engine.GetObjectList().push_back(o.get());
        m_engine.Start(nullptr);
        // Let relays pull in and timers run before measuring.
        for (int i = 0; i < 50; ++i)
            m_engine.Step();
    }
    ~Ladder() { m_engine.Stop(); }
    void Step() { m_engine.Step(); }
    // What no step can do without: reaching every junction from the first supply the way the spread
    // does (junction, terminal, object, its linked terminal, the next junction) and reading the
    // object's state on the way, with none of the spread's own work. A step walks like this at least
    // twice (the spread and the path searches); this is the floor the memory sets.
    std::int64_t WalkLikeTheSpread()
    {
        std::vector<std::uint8_t> seen(static_cast<std::size_t>(m_engine.GetNodeMap().GetCount()));
        std::vector<CNode*> todo{m_objects.front()->GetTerminal(0)->GetNode()};
        std::int64_t sum = 0;
        while (!todo.empty()) {
            CNode* node = todo.back();
            todo.pop_back();
            if (seen[node->GetIndex()]++)
                continue;
            for (int i = 0; i < node->GetPortCount(); ++i) {
                CPort* port = node->GetPort(i);
                CCircuitObj* owner = port->GetOwner();
                sum += owner->GetState();
                CPort* linked = owner->GetLinkedPort(port, 0);
                if (CNode* next = linked ? linked->GetNode() : nullptr; next && !seen[next->GetIndex()])
                    todo.push_back(next);
            }
        }
        return sum;
    }
    std::size_t GetCount() const { return m_objects.size(); }

private:
    LadderObj& Add(std::unique_ptr<LadderObj> o)
    {
        m_objects.push_back(std::move(o));
        return *m_objects.back();
    }
    LadderObj& Conductor(CPoint a, CPoint b, std::int32_t state = 1)
    {
        auto o = std::make_unique<LadderObj>(kCatSwitch, kTypeToggleSwitch, std::initializer_list<CPoint>{a, b});
        o->Link(0, 1);
        o->m_bFollowState = true;
        o->SetState(state);
        return Add(std::move(o));
    }
    LadderObj& Contact(const std::string& name, std::int32_t type, bool closed, CPoint a, CPoint b)
    {
        auto o = std::make_unique<LadderObj>(kCatContact, type, std::initializer_list<CPoint>{a, b});
        o->Link(0, 1);
        o->m_bFollowState = true;
        o->SetState(closed ? 1 : 0);
        o->SetName(name);
        return Add(std::move(o));
    }
    LadderObj& Load(std::int32_t category, std::int32_t type, const std::string& name, CPoint a, CPoint b)
    {
        auto o = std::make_unique<LadderObj>(category, type, std::initializer_list<CPoint>{a, b});
        o->Link(0, 1);
        o->SetPower(category == kCatTimer ? 0 : 10);
        o->SetMaxCurrent(10);
        o->SetMaxVoltage(500);
        o->SetSetValue(1);
        o->SetName(name);
        return Add(std::move(o));
    }

    void AddRung(int i, bool ownSupply)
    {
        const int y = 10 * i;
        const CPoint l{0, y}, n{1000, y}, lNext{0, y + 10}, nNext{1000, y + 10};
        const CPoint a{100 + 10 * (i % 7), y}, b{500 + 10 * (i % 5), y};
        if (i == 0 || ownSupply) {
            auto source = std::make_unique<LadderObj>(kCatSource, kTypeDcSource, std::initializer_list<CPoint>{l, n});
            source->SetPresentVoltage(24);
            source->SetPhaseTable(0, 1, -1, -1);
            Add(std::move(source));
        }
        // With islands every tenth rung starts a new pair of rails.
        const bool railEnds = (i + 1) % 10 == 0 && m_bIslands;
        Conductor(l, lNext, railEnds ? 0 : 1);
        Conductor(n, nNext, railEnds ? 0 : 1);
        const std::string k = "K" + std::to_string(i), kPrev = "K" + std::to_string(i - 1);
        const std::string t = "T" + std::to_string(i), tPrev = "T" + std::to_string(i - 1);
        switch (i % 4) {
        case 0:
            Contact(kPrev, kTypeRelay, i % 8 == 0, l, a);
            Conductor(a, b, 1);
            Load(kCatCoil, kTypeRelay, k, b, n);
            break;
        case 1:
            Conductor(l, a, i % 3 != 0);
            Load(kCatTimer, kTypeOnDelayTimer, t, a, n);
            Load(kCatLamp, kTypeLamp, {}, l, n);
            break;
        case 2:
            Contact(tPrev, kTypeOnDelayTimer, false, l, a);
            Conductor(a, b, 1);
            Load(kCatLamp, kTypeLamp, {}, b, n);
            break;
        default:
            Contact("K" + std::to_string(i - 3), kTypeRelay, true, l, a);
            Conductor(a, b, 1);
            Load(kCatLamp, kTypeLamp, {}, b, n);
            break;
        }
    }

    bool m_bIslands = false;
    CNameMaps m_names;
    std::vector<std::unique_ptr<LadderObj>> m_objects;
    CSimEngine m_engine;
};

void RunLadder(benchmark::State& state, bool islands, bool wholeMap)
{
    Ladder ladder(static_cast<int>(state.range(0)), islands, wholeMap);
    for (auto _ : state)
        ladder.Step();
    state.counters["objects"] = static_cast<double>(ladder.GetCount());
    state.SetComplexityN(static_cast<std::int64_t>(ladder.GetCount()));
}

void BM_EngineStep_LadderMemoryFloor(benchmark::State& state)
{
    Ladder ladder(static_cast<int>(state.range(0)), false, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(ladder.WalkLikeTheSpread());
    state.counters["objects"] = static_cast<double>(ladder.GetCount());
}

void BM_EngineStep_Ladder(benchmark::State& state)
{
    RunLadder(state, false, false);
}
void BM_EngineStep_Islands(benchmark::State& state)
{
    RunLadder(state, true, false);
}
// The same step with every reset and search over the whole node map, the plain way.
void BM_EngineStep_LadderWholeMap(benchmark::State& state)
{
    RunLadder(state, false, true);
}

} // namespace

BENCHMARK(BM_EngineStep_Ladder)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK(BM_EngineStep_LadderMemoryFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep_Islands)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_EngineStep_LadderWholeMap)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
