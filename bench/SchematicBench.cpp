// Opening and saving a generated schematic: rungs of elements (a symbol of three rectangles and two
// terminal plugs each) joined by two-vertex wires, half elements and half wires. The goal is
// 50 ms or less for each of open and save at 10,000 objects, growing linearly.
#include "bench/BenchElements.h"
#include "model/CDrawPlug.h"
#include "model/CDrawRect.h"
#include "model/CElectricObj.h"
#include "model/CWireObj.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Elements sit in a 90 x 90 cell with a 20-unit label strip below it; the categories cycle through
// 0 to 9 with the index.
std::unique_ptr<CElectricObj> MakeElement(int i, int x, int y)
{
    auto element = std::make_unique<CElectricObj>();
    element->SetName("RY" + std::to_string(i));
    element->SetCategory(i % 10);
    element->SetSymbolRect(CRect(x, y, x + 90, y + 90));
    element->SetLabelRect(CRect(x, y + 90, x + 90, y + 110));
    element->SetScript("if phase ~= 255 then result = 1 - terminal end");
    AddTwoTerminalSymbol(*element);
    return element;
}

// Starts at the given point, runs 50 units across and then 100 down. MakeDrawing passes the middle
// of an element's right edge, so for the element at (0, 0) the points are (90, 45), (140, 45) and
// (140, 145).
std::unique_ptr<CWireObj> MakeWire(int x, int y)
{
    auto wire = std::make_unique<CWireObj>();
    wire->SetCategory(257);
    wire->SetPoints({CPoint(x, y), CPoint(x + 50, y), CPoint(x + 50, y + 100)});
    wire->BuildPorts();
    return wire;
}

// Each pass adds one element and one wire, so an odd count loses one object. Rows hold 50 pairs:
// 1,000 objects fill 10 rows, and pair 51 stands at (150, 150).
std::vector<std::uint8_t> MakeDrawing(int objects)
{
    // Declared before the document that keeps its address, so it is destroyed after it.
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    for (int i = 0; i < objects / 2; ++i) {
        const int x = (i % 50) * 150;
        const int y = (i / 50) * 150;
        doc.AddObject(MakeElement(i, x, y));
        doc.AddObject(MakeWire(x + 90, y + 45));
    }
    return doc.StoreToBytes();
}

void BM_OpenSchematic(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = MakeDrawing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh document per pass keeps loads from piling up; building and destroying both
        // objects counts in the time.
        CUndoManager undo;
        CCircuitDoc doc(&undo);
        std::string error;
        if (!doc.LoadFromBytes(bytes, &error))
            throw std::runtime_error(error);
        benchmark::DoNotOptimize(doc.GetObjectTree().GetLastRoot());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_OpenSchematic)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_SaveSchematic(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = MakeDrawing(static_cast<int>(state.range(0)));
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    if (!doc.LoadFromBytes(bytes))
        throw std::runtime_error("sample drawing does not load");
    // The document is loaded once, untimed; each pass times the store along with allocating and
    // freeing its buffer.
    for (auto _ : state) {
        std::vector<std::uint8_t> out = doc.StoreToBytes();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveSchematic)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace
