// Reading a wiring drawing's object stream whose root is followed by many wires stored without
// segments, a shape no editor writes but a damaged or crafted ".RPG" can have. The reader drops
// each such wire; the load must stay linear in the number of wires (complexity printed as O(N)).
// Measured on the development machine: 1.3 ms for 1,000 wires, 30 ms for 16,384, 150 ms for 65,536
// and 0.9 s for 256,000 (a slope of about 1.0 until the stream outgrows the cache, then 1.2), where
// splicing by a search of everything read so far took 686 ms for 16,384 and grew with the square.
#include "platform/archive/CArchive.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CTreeManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

std::vector<std::uint8_t> TreeLoadBenchStream(CTreeManager& tree)
{
    CArchive ar;
    tree.Serialize(ar);
    return ar.TakeBuffer();
}

void TreeLoadBenchAppend(std::vector<std::uint8_t>& to, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        to.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
}

// One rectangle as the root, then nWires empty wires as its siblings.
std::vector<std::uint8_t> TreeLoadBenchDrawing(int nWires)
{
    CTreeManager rectTree;
    auto rect = std::make_unique<CRectObj>();
    rect->GetImage().SetPlacement(CRect(0, 0, 100, 100));
    rectTree.Add(std::move(rect));
    CTreeManager wireTree;
    auto wire = std::make_unique<CListManager>();
    const int wireKind = wire->GetKind();
    wireTree.Add(std::move(wire));
    const std::vector<std::uint8_t> rectBytes = TreeLoadBenchStream(rectTree);
    const std::vector<std::uint8_t> wireBytes = TreeLoadBenchStream(wireTree);
    // A tree of one object is: count, mark, root kind, code, kind, the record, the end code.
    std::vector<std::uint8_t> stream(rectBytes.begin(), rectBytes.end() - 4);
    for (int i = 0; i < nWires; ++i) {
        TreeLoadBenchAppend(stream, 2);
        TreeLoadBenchAppend(stream, wireKind);
        stream.insert(stream.end(), wireBytes.begin() + 20, wireBytes.end() - 4);
    }
    TreeLoadBenchAppend(stream, -1);
    return stream;
}

void BM_TreeLoad_EmptyWires(benchmark::State& state)
{
    const std::vector<std::uint8_t> stream = TreeLoadBenchDrawing(static_cast<int>(state.range(0)));
    CBasicObjectFactory factory;
    for (auto _ : state) {
        CTreeManager tree;
        tree.SetFactory(&factory);
        CArchive ar(stream);
        tree.Serialize(ar);
        if (tree.GetCount() != 1)
            state.SkipWithError("the drawing did not load to its one rectangle");
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
}
BENCHMARK(BM_TreeLoad_EmptyWires)
    ->RangeMultiplier(4)
    ->Range(1000, 256000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
