// Not the program's speed but the machine's: how long a read takes once the data a loop walks
// through no longer fits in the cache. The simulation step visits junctions, terminals and objects
// by following pointers, in an order the hardware cannot guess; this sweep does the same over a
// buffer of the given size (eight chains of cache lines in a fixed shuffled order, so that eight
// reads may be waiting at once, as in the step). Where the time per line jumps is the amount of
// data this machine keeps close; the ladder of the step benchmarks needs about 650 bytes per
// element, so its step stays linear only while elements × 650 bytes stays below that size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kWordsPerLine = kLine / sizeof(std::uint64_t);
constexpr std::size_t kChains = 8;

void BM_MachineCache_PointerSweep(benchmark::State& state)
{
    const std::size_t lines = static_cast<std::size_t>(state.range(0)) * 1024 * 1024 / kLine;
    std::vector<std::uint32_t> order(lines);
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), std::mt19937(1));
    // Each line holds the word index of the next line of one big cycle; the chains start evenly
    // spaced along it, so together they visit every line once per sweep.
    std::vector<std::uint64_t> words(lines * kWordsPerLine);
    for (std::size_t i = 0; i < lines; ++i)
        words[order[i] * kWordsPerLine] = order[(i + 1) % lines] * kWordsPerLine;

    for (auto _ : state) {
        std::array<std::uint64_t, kChains> at{};
        for (std::size_t k = 0; k < kChains; ++k)
            at[k] = order[k * lines / kChains] * kWordsPerLine;
        for (std::size_t s = 0; s < lines / kChains; ++s)
            for (std::size_t k = 0; k < kChains; ++k)
                at[k] = words[at[k]];
        benchmark::DoNotOptimize(at);
    }
    // Reported as the time per line ("3.2n" is 3.2 ns).
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(state.iterations() * lines),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_MachineCache_PointerSweep)->DenseRange(4, 32, 4)->Arg(64)->Unit(benchmark::kMillisecond);
