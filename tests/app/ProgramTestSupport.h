#pragma once
// The program started for a test of its windows with a settings file of its own: the recent files
// and bar places one test leaves would otherwise meet the next test of the program, which shares the
// program's settings file. Modal questions go to a script the test fills.
#include "app/CLearningAids.h"
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/chart/CTimingChartModel.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/MessageIds.h"
#include "platform/settings/CSettings.h"
#include "platform/ui/CCommandRouter.h"
#include "wiring/editor/ui/cRealElementTree.h"
#include "wiring/editor/ui/cRealElementView.h"
#include "wiring/parts/CPartKind.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QString>
#include <QTreeWidgetItemIterator>

#include <cstdint>
#include <memory>
#include <string>

inline bool StartProgramWithOwnSettings(CSimulatorApp& app, const QString& settingsFile, CScriptedPrompt*& prompt)
{
    app.SetSettings(std::make_unique<CSettings>(settingsFile.toStdString()));
    prompt = &app.InstallPrompt(std::make_unique<CScriptedPrompt>());
    app.SetInstallFolder(ZARVO_BUILD_INSTALL_DIR);
    return app.InitInstance(false);
}

// The chart's trace of the name as a text of its samples, '1' on and '0' off ('-' before it was
// sampled); "missing" without one.
inline std::string ChartTraceText(const CTimingChartModel& model, const std::string& name)
{
    for (const CTimingChartModel::Trace& t : model.GetTraces()) {
        if (t.m_strName != name)
            continue;
        std::string out;
        for (std::int64_t k = 0; k < model.GetTickCount(); ++k)
            out += t.StateAt(k) < 0 ? '-' : char('0' + t.StateAt(k));
        return out;
    }
    return "missing";
}

// What the program said since the last look, one message a line; the script forgets them.
inline std::string TakeMessages(CScriptedPrompt& prompt)
{
    std::string out;
    for (const std::string& m : prompt.GetMessageTexts())
        out += m + "\n";
    prompt.Clear();
    return out;
}

// The active window's run on the main frame's clock, paused so that it steps only when the test
// ticks it, with the timing chart open: true when all of it took.
inline bool StartPausedRunWithChart(CMainFrame& frame)
{
    return frame.ExecuteCommand(ZarvoCmd::SimulationStart) && frame.IsSimulating() &&
           frame.ExecuteCommand(ZarvoCmd::SimulationPause) && frame.ExecuteCommand(ZarvoCmd::TimingChart);
}

// The run stopped, when one is on: true unless the stop was refused.
inline bool StopRunOf(CMainFrame& frame)
{
    return !frame.IsSimulating() || frame.ExecuteCommand(ZarvoCmd::SimulationStop);
}

// n ticks of the main frame's simulation clock, then what they posted is handled.
inline void TickClock(CMainFrame& frame, int n)
{
    for (int i = 0; i < n; ++i)
        frame.SendMessage(ZarvoMsg::Timer, CMainFrame::kSimulationTimer, 0);
    QApplication::processEvents();
}

// The wiring palette's part with the display name, clicked as the learner clicks it: the drag data
// its preview hands to a drag, or null when the palette has no such part.
inline std::unique_ptr<QMimeData> PickWiringPalettePart(CMainFrame& frame, const char* text)
{
    auto* aids = frame.findChild<CLearningAids*>();
    cRealElementTree* tree = aids ? aids->GetPartTree() : nullptr;
    if (!tree)
        return nullptr;
    QTreeWidgetItem* item = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == QString::fromUtf8(text) && cRealElementTree::KindOf(*it) != 0)
            item = *it;
    if (!item)
        return nullptr;
    tree->ClickItem(item);
    return std::unique_ptr<QMimeData>(tree->GetPreview()->CreateDragMimeData());
}

// Where a wiring part's terminal lies on the page: the terminal of the part's device, by index.
inline CPoint WiringTerminalOf(CPartKind* part, int device, int terminal)
{
    return part->Devices()[static_cast<std::size_t>(device)]->GetCircuitObj().GetTerminal(terminal)->GetPosition();
}

// A mouse event at the client point of the widget: a move carries no button, a press or release
// the left one; buttons are those held after it.
inline void SendMouseTo(QWidget* port, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), port->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(port, &event);
}

// The left button pressed and let go at the client point of the widget.
inline void ClickAt(QWidget* port, QPoint at)
{
    SendMouseTo(port, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouseTo(port, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// The visible, enabled entry of the main menu that sends the command, picked as the learner picks
// it: false when no such entry is there.
inline bool PickMainMenuEntry(CSimulatorApp& app, CMainFrame& frame, std::uint32_t command)
{
    app.GetCommandRouter().UpdateAll();
    for (QAction* title : frame.menuBar()->actions()) {
        if (!title->isVisible() || !title->menu())
            continue;
        for (QAction* a : title->menu()->actions())
            if (CCommandRouter::GetCommandId(a) == command && a->isVisible() && a->isEnabled()) {
                a->trigger();
                return true;
            }
    }
    return false;
}
