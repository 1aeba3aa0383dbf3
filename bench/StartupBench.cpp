// Start-up of the program to a shown, usable main window: the single-instance socket, the install
// folder and settings, the main frame with its menus, seven toolbars, three panes, status bar and
// pictures, shown and painted once, then closed down again. The goal is 1 second or less on the
// development machine. Run it on a real display (or Xvfb) for the figure a learner sees;
// QT_QPA_PLATFORM=offscreen measures the program's own part alone.
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "platform/doc/CScriptedPrompt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
QApplication& BenchApplication()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *app;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Settings, the instance socket and the help collection of this run only, never the user's.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("zarvo-startup-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    setenv("ZARVO_SETTINGS_FILE", (folder + "/Zarvo.ini").c_str(), 1);
    setenv("ZARVO_INSTANCE_SOCKET", (folder + "/instance").c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder + "/cache").c_str(), 1);
    static int argc = 1;
    static char name[] = "zarvo-bench";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}
} // namespace

static void BM_StartupToShownMainFrame(benchmark::State& state)
{
    BenchApplication();
    for (auto _ : state) {
        CSimulatorApp app;
        app.InstallPrompt(std::make_unique<CScriptedPrompt>());
        if (app.Start({}) != CSimulatorApp::StartResult::run) {
            state.SkipWithError("start-up failed (is the install folder built?)");
            break;
        }
        CMainFrame* frame = app.GetMainFrame();
        // Usable: shown, exposed and painted once.
        while (!frame->windowHandle() || !frame->windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        frame->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        app.ExitInstance();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
// The first start in the process pays for loading fonts, pictures and styles: it is what a learner
// waits for. Registered first so that it runs first.
BENCHMARK(BM_StartupToShownMainFrame)
    ->Name("BM_FirstStartupToShownMainFrame")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_StartupToShownMainFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
