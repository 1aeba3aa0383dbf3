// The wiring view and its ".RPG" file on a panel of 1,000 parts (lamps, push buttons, contactors,
// relays, fuses and sources with their pictures, 40 x 25 of them, 160 x 220 units apart) and 500
// two-leg wires between neighbours. Painted offscreen into a raster image.
// Goals: opening and saving the panel's file 50 ms or less each; a simulation step in which 1 % of
// the parts change their state repaints in 5 ms or less; a full repaint in 100 ms or less.
#include "bench/BenchApplication.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/parts/CPartPictureCache.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRealColumns = 40;
constexpr int kRealRows = 25;
constexpr int kRealPitchX = 160;
constexpr int kRealPitchY = 220;
constexpr int kRealKinds[] = {68, 22, 43, 50, 37, 1};

// The parts' pictures come from the build's install folder (or the one the environment names).
const CPictureServices& RealBenchPictures()
{
    static CPictureServices services = [] {
        CPictureServices s;
        const QString dir = qEnvironmentVariable("ZARVO_INSTALL_DIR");
        s.m_strInstallFolder = dir.isEmpty() ? std::string(ZARVO_BUILD_INSTALL_DIR) : dir.toStdString();
        return s;
    }();
    return services;
}

struct CRealPanel {
    CRealPanel()
    {
        OffscreenBenchApplication();
        CImageProcessing::SetServices(&RealBenchPictures());
        for (int i = 0; i < kRealColumns * kRealRows; ++i) {
            const int x = 20 + (i % kRealColumns) * kRealPitchX;
            const int y = 20 + (i / kRealColumns) * kRealPitchY;
            std::unique_ptr<CObj> part = doc.GetFactory().CreateObjectByType(kRealKinds[i % 6], 1, 1);
            const CRect r = part->GetObjRect().Normalized();
            part->MoveTo(CRect(x, y, x + r.Width(), y + r.Height()), 0);
            parts.push_back(doc.AddRootObject(std::move(part)));
        }
        // Wires under the rows, each from one part to the next: down, then across.
        CCommand_m wiring;
        wiring.Attach(&doc, nullptr);
        for (int i = 0; i < 500; ++i) {
            const int column = (i * 2) % kRealColumns;
            const int row = (i * 2) / kRealColumns;
            const int x = 40 + column * kRealPitchX;
            const int y = 20 + row * kRealPitchY + 200;
            auto* down = new CRealLine(std::make_shared<CPoint>(x, y - 20));
            down->SetEndXY(x, y);
            auto* across = new CRealLine(down->EndPointObject());
            across->SetEndXY(x + kRealPitchX, y);
            auto wire = std::make_unique<CListManager>();
            wire->BuildChain({down, across}, wiring);
            doc.AddRootObject(std::move(wire));
        }
        doc.SetPageSize(kRealColumns * kRealPitchX + 40, kRealRows * kRealPitchY + 40);
    }
    ~CRealPanel() { CImageProcessing::SetServices(nullptr); }
    CRealDoc doc;
    std::vector<CObj*> parts;
};

struct CRealPanelView : CRealPanel {
    CRealPanelView(int width, int height, float zoom)
    {
        doc.SetZoom(zoom);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFrameShape(QFrame::NoFrame);
        view.resize(width, height);
        view.show(); // lays the viewport out (offscreen)
        QApplication::processEvents();
        view.SetDocument(&doc);
        view.ScrollToDevicePosition(CPoint(0, 0));
        image = QImage(view.viewport()->size(), QImage::Format_RGB32);
        // The view took the drawing as its undo baseline and laid its labels out, as opening a
        // drawing does; the first painting paints everything once.
        PaintAll();
    }
    ~CRealPanelView() { view.SetDocument(nullptr); }
    void PaintAll()
    {
        QPainter painter(&image);
        view.PaintRegion(painter, QRegion(view.viewport()->rect()));
    }
    CRealView view;
    QImage image;
};

std::string RealBenchFile(const QTemporaryDir& dir)
{
    return QDir(dir.path()).filePath("panel.RPG").toStdString();
}

void BM_RealPanelSave(benchmark::State& state)
{
    CRealPanel panel;
    QTemporaryDir dir;
    const std::string path = RealBenchFile(dir);
    for (auto _ : state)
        if (!panel.doc.SaveToFile(path))
            state.SkipWithError("the panel was not saved");
    state.counters["bytes"] = double(QFileInfo(QString::fromStdString(path)).size());
}
BENCHMARK(BM_RealPanelSave)->Unit(benchmark::kMillisecond);

void BM_RealPanelOpen(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string path = RealBenchFile(dir);
    {
        CRealPanel panel;
        panel.doc.SaveToFile(path);
    }
    CImageProcessing::SetServices(&RealBenchPictures());
    for (auto _ : state) {
        auto doc = std::make_unique<CRealDoc>();
        if (!doc->LoadFromFile(path))
            state.SkipWithError("the panel was not read");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    CImageProcessing::SetServices(nullptr);
}
BENCHMARK(BM_RealPanelOpen)->Unit(benchmark::kMillisecond);

// The whole panel in one window at 50 % (scale 0.375): every part and wire painted.
void BM_RealViewRepaintWholePanel(benchmark::State& state)
{
    CRealPanelView d(2420, 2100, 0.375f);
    for (auto _ : state)
        d.PaintAll();
    state.counters["pixels"] = d.image.width() * d.image.height();
    if (const QString path = qEnvironmentVariable("ZARVO_BENCH_REAL_PNG"); !path.isEmpty())
        d.image.save(path);
}
BENCHMARK(BM_RealViewRepaintWholePanel)->Unit(benchmark::kMillisecond);

// A full-HD window at 100 % (scale 0.75): what a repaint of the window paints.
void BM_RealViewRepaintWindow(benchmark::State& state)
{
    CRealPanelView d(1920, 1080, 0.75f);
    for (auto _ : state)
        d.PaintAll();
    state.counters["pixels"] = d.image.width() * d.image.height();
}
BENCHMARK(BM_RealViewRepaintWindow)->Unit(benchmark::kMillisecond);

// A step in which 1 % of the panel, 10 parts all in sight, change their state, and the view
// repaints what changed.
void BM_RealViewSimulationTickOnePercent(benchmark::State& state)
{
    CRealPanelView d(1920, 1080, 0.75f);
    d.doc.SetSimulating(1);
    d.view.InvalidateSimulationView(); // the first step paints everything
    {
        QPainter painter(&d.image);
        d.view.PaintRegion(painter, d.view.TakeDirtyRegion());
    }
    // The parts in sight at 100 %: 15 columns by 6 rows at the top left.
    std::vector<CTerminalObj*> inSight;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 15; ++column)
            if (auto* part = dynamic_cast<CTerminalObj*>(d.parts[std::size_t(row * kRealColumns + column)]))
                inSight.push_back(part);
    int tick = 0;
    double pixels = 0;
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) {
            CTerminalObj* part = inSight[std::size_t((k * 9 + tick) % int(inSight.size()))];
            part->SetState(part->GetState() == 0 ? 1 : 0);
        }
        ++tick;
        d.view.InvalidateSimulationView();
        const QRegion dirty = d.view.TakeDirtyRegion();
        for (const QRect& r : dirty)
            pixels += double(r.width()) * r.height();
        QPainter painter(&d.image);
        d.view.PaintRegion(painter, dirty);
    }
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    d.doc.SetSimulating(0);
}
BENCHMARK(BM_RealViewSimulationTickOnePercent)->Unit(benchmark::kMillisecond);

} // namespace
