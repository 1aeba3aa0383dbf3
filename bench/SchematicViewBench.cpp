// The schematic view on a drawing of 10,000 elements (symbols of three rectangles and two terminal
// plugs in the usual 90-unit cell, 100 x 100 of them, 100 units apart), painted offscreen into a
// raster image at 100 per cent through a 2400 x 2400 pixel window (20 x 20 elements in sight).
// Goals: a full repaint in 100 ms or less; a simulation step in which 1 % of the elements change
// repaints in 5 ms or less; placing, moving and deleting one element in 1 ms or less.
#include "bench/BenchApplication.h"
#include "bench/BenchElements.h"
#include "model/CDrawPlug.h"
#include "model/CDrawRect.h"
#include "model/CElectricObj.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/ui/CCircuitView.h"
#include "schematic/ui/CDrawTool.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QFrame>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr int kSide = 100; // elements per row and column
constexpr int kPitch = 100;
constexpr int kWindow = 2400; // pixels

std::unique_ptr<CElectricObj> MakeViewElement(int i, int x, int y)
{
    auto element = std::make_unique<CElectricObj>();
    element->SetName("L" + std::to_string(i));
    element->SetCategory(8); // lamps: simulated, no source set-up
    element->SetSymbolRect(CRect(x, y, x + 90, y + 90));
    element->SetLabelRect(CRect(x + 60, y + 60, x + 90, y + 75));
    AddTwoTerminalSymbol(*element);
    return element;
}

// The application comes first: the view is a widget.
struct CWithApp {
    CWithApp() { OffscreenBenchApplication(); }
};

struct CDrawing : CWithApp {
    CDrawing()
    {
        for (int i = 0; i < kSide * kSide; ++i)
            doc.AddObject(MakeViewElement(i, 10 + (i % kSide) * kPitch, 10 + (i / kSide) * kPitch));
        doc.SetPageSize(CSize(kSide * kPitch + 20, kSide * kPitch + 20));
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFrameShape(QFrame::NoFrame);
        view.resize(kWindow, kWindow);
        view.show(); // lays the viewport out (offscreen)
        QApplication::processEvents();
        view.SetScreenDpi(96, 96);
        view.AttachDocument(&doc); // 100 per cent
        doc.UpdateViewSizes();
        view.ScrollToPosition(CPoint(0, 0));
        image = QImage(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    CUndoManager undo;
    CCircuitDoc doc{&undo};
    CCircuitView view;
    QImage image;
};

// One window full: what a repaint of the whole window paints.
void BM_ViewRepaintWindow(benchmark::State& state)
{
    CDrawing d;
    const QRegion all(d.view.viewport()->rect());
    for (auto _ : state) {
        QPainter painter(&d.image);
        d.view.PaintRegion(painter, all);
    }
    state.counters["pixels"] = d.image.width() * d.image.height();
    // To compare what changes to the painting do to the picture.
    if (const QString path = qEnvironmentVariable("ZARVO_BENCH_VIEW_PNG"); !path.isEmpty())
        d.image.save(path);
}
BENCHMARK(BM_ViewRepaintWindow)->Unit(benchmark::kMillisecond);

// Every element once: the window scrolled over the whole drawing, one repaint per window full; the
// windows of the last row and column paint only what lies on the drawing, so every pixel of it is
// painted once.
void BM_ViewRepaintWholeDrawing(benchmark::State& state)
{
    CDrawing d;
    const int extent = (kSide * kPitch + 20) * 12 / 10; // pixels at 100 per cent
    for (auto _ : state) {
        for (int y = 0; y < extent; y += kWindow)
            for (int x = 0; x < extent; x += kWindow) {
                d.view.ScrollToPosition(CPoint(x, y));
                QPainter painter(&d.image);
                d.view.PaintRegion(painter,
                                   QRegion(0, 0, std::min(kWindow, extent - x), std::min(kWindow, extent - y)));
            }
    }
    state.counters["elements"] = kSide * kSide;
}
BENCHMARK(BM_ViewRepaintWholeDrawing)->Unit(benchmark::kMillisecond);

void BM_ViewSimulationTickOnePercent(benchmark::State& state)
{
    CDrawing d;
    if (!d.view.StartSimulation()) {
        state.SkipWithError("the simulation did not start");
        return;
    }
    d.view.InvalidateSimulationView(); // the first step paints everything
    {
        QPainter painter(&d.image);
        d.view.PaintRegion(painter, d.view.TakeDirtyRegion());
    }
    // The elements in sight: 20 x 20 at the top left.
    const CElectricObjList roots = d.doc.GetObjectTree().GetRoots();
    CElectricObjList inSight;
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 20; ++column)
            inSight.push_back(roots[static_cast<std::size_t>(row * kSide + column)]);
    int tick = 0;
    for (auto _ : state) {
        // 1 % of the drawing, 100 elements, all of them in sight, change their state.
        for (int k = 0; k < 100; ++k) {
            CElectricObj* element = inSight[static_cast<std::size_t>((k * 4 + tick) % 400)];
            element->SetState(element->GetState() == 0 ? 1 : 0);
        }
        ++tick;
        d.view.InvalidateSimulationView();
        QPainter painter(&d.image);
        d.view.PaintRegion(painter, d.view.TakeDirtyRegion());
    }
    d.view.StopSimulation();
}
BENCHMARK(BM_ViewSimulationTickOnePercent)->Unit(benchmark::kMillisecond);

// Placing, moving and deleting one element, each timed on its own. The new element is the last
// of the drawing, so a hit test on it walks past all 10,000 others.
struct CEditing : CDrawing {
    CEditing()
    {
        library.SetCategory(8);
        library.AddPrimitive(CElectricObj::listState0, std::make_unique<CDrawRect>(CRect(0, 0, 90, 90)));
        library.SetSymbolRect(CRect(0, 0, 90, 90));
        CDrawTool::SetCurrentToolId(ToolId::select);
    }
    // Dropped from the palette onto the middle of the window and released.
    void Place()
    {
        view.SetArmedElement(&library);
        select->OnMouseMove(&view, CCircuitView::MK_LBUTTON, QPoint(1200, 1200));
        select->OnLButtonUp(&view, 0, QPoint(1200, 1200));
    }
    CElectricObj library;
    CDrawTool* select = CDrawTool::FindTool(ToolId::select);
};

void BM_ViewPlaceElement(benchmark::State& state)
{
    CEditing d;
    for (auto _ : state) {
        d.Place();
        state.PauseTiming();
        d.view.DeleteSelection();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewPlaceElement)->Unit(benchmark::kMicrosecond);

void BM_ViewMoveElement(benchmark::State& state)
{
    CEditing d;
    d.Place();
    int x = 1200;
    for (auto _ : state) {
        // Pressed (a hit test through the drawing), dragged 20 units and released.
        const int to = x == 1200 ? 1224 : 1200;
        d.select->OnLButtonDown(&d.view, CCircuitView::MK_LBUTTON, QPoint(x, 1200));
        d.select->OnMouseMove(&d.view, CCircuitView::MK_LBUTTON, QPoint(to, 1200));
        d.select->OnLButtonUp(&d.view, 0, QPoint(to, 1200));
        x = to;
    }
}
BENCHMARK(BM_ViewMoveElement)->Unit(benchmark::kMicrosecond);

void BM_ViewDeleteElement(benchmark::State& state)
{
    CEditing d;
    for (auto _ : state) {
        state.PauseTiming();
        d.Place();
        state.ResumeTiming();
        d.view.DeleteSelection();
    }
}
BENCHMARK(BM_ViewDeleteElement)->Unit(benchmark::kMicrosecond);

} // namespace
