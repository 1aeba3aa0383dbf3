// The label layout of a wiring drawing (CTreeManager::LayOutLabels) on panels of 1,000 and 10,000
// parts of the wiring view's benchmark (lamps, push buttons, contactors, relays, fuses and sources,
// 108 x 106 units apart, 40 columns for 1,000 parts and 100 for 10,000) with a two-leg wire per two
// parts. So that 10,000 parts fit on the page a placement may take (11,020 x 10,765 units) they
// stand closer than in the view's panel, and the 1,000 as close.
// Goals: a first layout of the whole drawing grows with its size, the 10,000-part one at most
// about 12 times the 1,000-part one; one part moved in a laid-out 10,000-part drawing lays out in
// a small part of a first layout.
#include "bench/BenchApplication.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CTreeManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kLabelBenchPitchX = 108;
constexpr int kLabelBenchPitchY = 106;
constexpr int kLabelBenchLeft = 20;
constexpr int kLabelBenchTop = 20;
constexpr int kLabelBenchKinds[] = {68, 22, 43, 50, 37, 1};

const CPictureServices& LabelBenchPictures()
{
    static CPictureServices services = [] {
        CPictureServices s;
        const QString dir = qEnvironmentVariable("ZARVO_INSTALL_DIR");
        s.m_strInstallFolder = dir.isEmpty() ? std::string(ZARVO_BUILD_INSTALL_DIR) : dir.toStdString();
        return s;
    }();
    return services;
}

// A panel of the given number of parts, not laid out yet.
struct CLabelBenchPanel {
    explicit CLabelBenchPanel(int partCount)
    {
        OffscreenBenchApplication();
        CImageProcessing::SetServices(&LabelBenchPictures());
        const int columns = partCount >= 10000 ? 100 : 40;
        for (int i = 0; i < partCount; ++i) {
            const int x = kLabelBenchLeft + (i % columns) * kLabelBenchPitchX;
            const int y = kLabelBenchTop + (i / columns) * kLabelBenchPitchY;
            std::unique_ptr<CObj> part = doc.GetFactory().CreateObjectByType(kLabelBenchKinds[i % 6], 1, 1);
            const CRect r = part->GetObjRect().Normalized();
            part->MoveTo(CRect(x, y, x + r.Width(), y + r.Height()), 0);
            CObj* added = doc.AddRootObject(std::move(part));
            if (added->GetObjRect().Normalized().TopLeft() != CPoint(x, y))
                throw std::logic_error("a part of the panel lies beyond the range a placement may take");
            parts.push_back(added);
        }
        CCommand_m wiring;
        wiring.Attach(&doc, nullptr);
        for (int i = 0; i < partCount / 2; ++i) {
            const int column = (i * 2) % columns;
            const int row = (i * 2) / columns;
            const int x = kLabelBenchLeft + 20 + column * kLabelBenchPitchX;
            const int y = kLabelBenchTop + row * kLabelBenchPitchY + 95;
            auto* down = new CRealLine(std::make_shared<CPoint>(x, y - 20));
            down->SetEndXY(x, y);
            auto* across = new CRealLine(down->EndPointObject());
            across->SetEndXY(x + kLabelBenchPitchX, y);
            auto wire = std::make_unique<CListManager>();
            wire->BuildChain({down, across}, wiring);
            doc.AddRootObject(std::move(wire));
        }
        doc.SetPageSize(CImageProcessing::kMaxX, CImageProcessing::kMaxY);
    }
    ~CLabelBenchPanel() { CImageProcessing::SetServices(nullptr); }
    CLabelBenchPanel(const CLabelBenchPanel&) = delete;
    CLabelBenchPanel& operator=(const CLabelBenchPanel&) = delete;
    CRealDoc doc;
    std::vector<CObj*> parts;
};

// A first layout: every part makes its three labels and every label is placed.
void BM_RealLabelLayout(benchmark::State& state)
{
    const int partCount = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto panel = std::make_unique<CLabelBenchPanel>(partCount);
        state.ResumeTiming();
        panel->doc.LayOutLabels();
        state.PauseTiming();
        panel.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(partCount);
}
BENCHMARK(BM_RealLabelLayout)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One part in the middle of a laid-out drawing moved 10 units to and fro, and laid out again: its
// labels are placed anew, the others stay.
void BM_RealLabelLayoutOneMove(benchmark::State& state)
{
    CLabelBenchPanel panel(static_cast<int>(state.range(0)));
    panel.doc.LayOutLabels();
    CObj* moved = panel.parts[panel.parts.size() / 2];
    int direction = 1;
    for (auto _ : state) {
        const CRect r = moved->GetObjRect().Normalized();
        moved->MoveTo(CRect(r.left + 10 * direction, r.top, r.right + 10 * direction, r.bottom), 0);
        direction = -direction;
        panel.doc.LayOutLabels();
    }
}
BENCHMARK(BM_RealLabelLayoutOneMove)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
