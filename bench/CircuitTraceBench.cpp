// Speed of energising a relay-ladder drawing: two rails fed by a DC source and N rungs of a switch
// and a lamp, spread and traced the way a simulation step does it. Also the load-combining search
// over a junction where N lamps meet. Deep ladders show the cost of the walks, and from 1,000 to
// 40,000 rungs whether a step stays linear.
#include "model/CCircuitObj.h"
#include "model/CNode.h"
#include "model/CNodeMap.h"
#include "model/CircuitCodes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace circuit;

namespace {

class BenchObj : public CCircuitObj {
public:
    BenchObj(std::int32_t category, std::vector<CPoint> points)
    {
        SetCategory(category);
        // Terminals are numbered in the order of the points. Each port keeps a pointer to this
        // object, which is why the objects are held by unique_ptr and do not move when their list
        // grows.
        for (std::size_t i = 0; i < points.size(); ++i)
            AddTerminal(std::make_unique<CPort>(points[i].x, points[i].y, 0, 0, this, static_cast<std::uint16_t>(i)));
    }
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override
    {
        // A source links nothing, so a walk from terminal to terminal does not pass through the
        // supply. Other two-ended objects join 0 and 1 whatever their state.
        if (GetCategory() == kCatSource || GetTerminalCount() != 2)
            return kNoLink;
        return terminal->GetNumber() == 0 ? 1 : 0;
    }
};

struct TraceLadder {
    std::vector<std::unique_ptr<BenchObj>> objs;
    CNodeMap map;
    BenchObj* source = nullptr;

    explicit TraceLadder(int rungs)
    {
        auto add = [&](std::int32_t category, std::vector<CPoint> pts) {
            objs.push_back(std::make_unique<BenchObj>(category, std::move(pts)));
            return objs.back().get();
        };
        // The source sits at y = -10, where the first two rail segments begin; ends at the same
        // point meet in one junction. Ten rungs make 41 objects: the source and four for each
        // rung.
        source = add(kCatSource, {{0, -10}, {1000, -10}});
        source->SetPhaseTable(0, 1, -1, -1);
        source->SetPresentVoltage(220);
        for (int i = 0; i < rungs; ++i) {
            const int y = i * 10;
            add(kCatSwitch, {{0, y - 10}, {0, y}});       // left rail
            add(kCatSwitch, {{1000, y - 10}, {1000, y}}); // right rail
            add(kCatSwitch, {{0, y}, {500, y}})->SetState(1);
            BenchObj* lamp = add(kCatLamp, {{500, y}, {1000, y}});
            lamp->SetPower(60);
        }
        // Registering ties the terminals to the map's nodes, which Step needs when it asks a
        // source terminal for its node.
        for (auto& o : objs)
            o->RegisterTerminals(map);
        for (auto& o : objs)
            o->ResetForSimulation();
    }

    // Works in two phases: a spread from each source terminal that gathers the nodes it reached,
    // then a forward search from every gathered node.
    void Step()
    {
        map.ClearMarks();
        std::vector<std::pair<CNode*, CPort*>> starts;
        for (int j = 0; j < 2; ++j) {
            map.ResetMarks();
            CPort* port = source->GetTerminal(j);
            port->GetNode()->SetEntryPort(port);
            port->GetNode()->Propagate(220, 0, source->GetPhaseEntry(j));
            map.ForEachNode([&](CNode* n) {
                // The node's value is compared with the terminal's index, which fits the 0 and 1
                // given to SetPhaseTable. The claim keeps a node from being gathered twice.
                if (n->GetValue() == j && !n->IsClaimed()) {
                    n->SetClaimed(1);
                    // The entry port is saved with the node because later spreads and searches may
                    // set another; it is put back before the node's own search.
                    starts.emplace_back(n, n->GetEntryPort());
                }
            });
        }
        for (auto [node, entry] : starts) {
            map.ResetMarks();
            node->SetEntryPort(entry);
            node->SetStartFlag(1);
            benchmark::DoNotOptimize(node->ForwardState(node->GetValue(), kAnyPhase, 0));
        }
    }
};

void BM_LadderStep(benchmark::State& state)
{
    // Built once outside the loop, so the times cover steps only. Items and complexity are both
    // counted in rungs.
    TraceLadder ladder(static_cast<int>(state.range(0)));
    for (auto _ : state)
        ladder.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LadderStep)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(40000)->Complexity();

void BM_ParallelLoads(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<BenchObj>> objs;
    CNodeMap map;
    // The feeding switch ends at (0, 0), where all lamps begin, so with 10 lamps the junction has
    // 11 terminals.
    objs.push_back(std::make_unique<BenchObj>(kCatSwitch, std::vector<CPoint>{{-10, 0}, {0, 0}}));
    for (int i = 0; i < n; ++i) {
        objs.push_back(std::make_unique<BenchObj>(kCatLamp, std::vector<CPoint>{{0, 0}, {100, 0}}));
        objs.back()->SetPower(100);
        objs.back()->SetPresentVoltage(100);
    }
    for (auto& o : objs)
        o->RegisterTerminals(map);
    CNode* junction = map.FindNode(0, 0);
    // No spread runs here, so the far end of the lamps is given its value by hand.
    map.FindNode(100, 0)->SetValue(1);
    for (auto _ : state) {
        map.ResetMarks();
        // The search is entered from the switch's second terminal, the one at the junction; marks
        // and entry are set afresh so that every pass does the same work.
        junction->SetEntryPort(objs.front()->GetTerminal(1));
        benchmark::DoNotOptimize(junction->ParallelResistance(0, kAnyPhase, 0));
    }
}
BENCHMARK(BM_ParallelLoads)->Arg(10)->Arg(1000);

} // namespace
