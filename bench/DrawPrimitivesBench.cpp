// Painting the wiring page's dot grid (159 x 119 dots on the default 1600 x 1200 page, repainted
// on every scroll) and walking a long dashed wire. The grid should stay well under a frame's time
// (16 ms) so scrolling a page does not stutter.
#include "model/CLattice.h"
#include "model/CStyledLine.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

namespace {
class Page : public IRealDocument {
public:
    CSize GetPageSize() override { return {1600, 1200}; }
};

void BM_LatticeDefaultPage(benchmark::State& state)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    Page page;
    CLattice lattice;
    for (auto _ : state) {
        QPainter g(&image);
        benchmark::DoNotOptimize(lattice.Draw(g, nullptr, page));
    }
    state.SetItemsProcessed(state.iterations() * 159 * 119);
}
BENCHMARK(BM_LatticeDefaultPage)->Unit(benchmark::kMillisecond);

void BM_StyledLineDashDotWire(benchmark::State& state)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    std::int32_t pattern[8];
    const int count = BuildDashPattern(pattern, true, 1, 3);
    for (auto _ : state) {
        QPainter g(&image);
        CStyledLine line(&g, pattern, count);
        line.MoveTo(0, 0);
        for (int i = 1; i <= 100; ++i)
            line.LineTo((i % 2) ? 1500 : 100, i * 10);
    }
}
BENCHMARK(BM_StyledLineDashDotWire)->Unit(benchmark::kMillisecond);
} // namespace
