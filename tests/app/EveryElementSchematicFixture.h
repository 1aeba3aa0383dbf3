#pragma once
// The fixture of the every-element tests of the schematic editor: the running program with its
// palette, from which elements are dropped into a new drawing, wired with the wire tool and run
// on the main frame's clock with the timing chart open.
#include "app/CLearningAids.h"
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/chart/CChartMain.h"
#include "app/chart/CTimingChartModel.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "model/CElectricObj.h"
#include "model/CElementLibrary.h"
#include "model/CircuitCodes.h"
#include "model/ui/dialogs/CElementDlgBase.h"
#include "model/ui/dialogs/ElementDialogData.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/MessageIds.h"
#include "platform/ui/CFrameBase.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/ui/CCircuitView.h"
#include "schematic/ui/CDrawTool.h"
#include "schematic/ui/palette/CCircuitTab.h"
#include "schematic/ui/palette/CCircuitTree.h"
#include "schematic/ui/palette/CLibraryView.h"
#include "schematic/ui/palette/cElementTab.h"
#include "tests/app/ProgramTestSupport.h"
#include "tests/schematic/ui/palette/LearnerGestures.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItem>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The KS libraries of the palette's tree, by their place in it.
constexpr int kPowerLib = 0;
constexpr int kTerminalLib = 1;
constexpr int kSwitchLib = 2;
constexpr int kControlLib = 3;
constexpr int kFuseLampLib = 4;
constexpr int kOutputCoilLib = 5;
constexpr int kContactLib = 6;
constexpr int kMotorLib = 7;
constexpr int kBellLib = 8;
constexpr int kInductanceLib = 9;
constexpr int kDiagramLib = 10;
constexpr int kPlcLib = 11;
constexpr int kMeterLib = 12;

// One cell of the palette is 90 x 90 units; the drawing's elements sit on a 90-unit raster from
// this corner of the page.
constexpr int kOrigin = 100;

class EveryElementSchematic : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        ASSERT_TRUE(StartProgramWithOwnSettings(app, settingsDir.filePath("Zarvo.ini"), prompt));
        frame = app.GetMainFrame();
        frame->resize(1400, 1000);
        frame->show();
        // The new-file dialog's second entry is a schematic outside the project.
        frame->GetProjectHost().GetWorkspace().SetNewFileDialog([] { return std::optional<int>(2); });
        aids = frame->findChild<CLearningAids*>();
        ASSERT_NE(aids, nullptr);
    }
    void TearDown() override
    {
        if (frame && frame->IsSimulating())
            frame->OnSimulationStop();
        if (frame)
            frame->GetMdiArea()->closeAllSubWindows();
        CDrawTool::SetCurrentToolId(ToolId::select);
    }

    // A new, empty schematic in its window, shown at full size.
    bool NewDrawing()
    {
        // The drawing of the last case goes unsaved.
        for (std::size_t n = frame->GetMdiArea()->subWindowList().size(); n > 0; --n)
            prompt->QueueAnswer(PromptAnswer::no);
        frame->GetMdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        prompt->Clear();
        if (!frame->ExecuteCommand(ZarvoCmd::FileNew))
            return false;
        CFrameBase* child = frame->GetActiveChild();
        view = child ? dynamic_cast<CCircuitView*>(child->GetActiveView()) : nullptr;
        if (!view)
            return false;
        child->showMaximized();
        QApplication::processEvents();
        CDrawTool::SetCurrentToolId(ToolId::select);
        return true;
    }
    QPoint Client(int x, int y) const
    {
        const CPoint p = view->DocToClient(CPoint(kOrigin + x, kOrigin + y));
        return {p.x, p.y};
    }
    void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // A new drawing with the 220 V source SRC and the switch S1 (TS-a) beside it, where most of these
    // standard circuits start; null when the drawing or either element could not be made.
    CElectricObj* NewDrawingWithSwitch()
    {
        if (!NewDrawing() || !Place(kPowerLib, "AC220V", 0, 0, "SRC"))
            return nullptr;
        return Place(kSwitchLib, "TS-a", 200, 0, "S1");
    }
    // The element of the library with that name, chosen in the palette's tree and dragged from its
    // cell in the library view into the drawing so that its cell's top-left lands on (x, y) of the
    // raster; the dropped copy, named as the teacher names it in its dialog.
    CElectricObj* Place(int library, const char* element, int x, int y, const std::string& name)
    {
        CElectricObj* placed = Drop(library, element, x, y);
        if (!placed || placed->GetSymbolRect().Normalized().TopLeft() != CPoint(kOrigin + x, kOrigin + y))
            return nullptr;
        Answer(placed, {{elementdlg::kIdName, name}});
        return placed->GetName() == name ? placed : nullptr;
    }
    // The element dragged from the palette to (x, y) as Place drags it; the dropped copy, selected.
    CElectricObj* Drop(int library, const char* element, int x, int y)
    {
        CCircuitTab* tab = aids->GetElementTab()->GetCircuitTab();
        tab->setCurrentIndex(standard);
        CCircuitTree* tree = tab->GetTree(standard);
        QTreeWidgetItem* libraryItem = tree->GetLibraryItem(library);
        if (!libraryItem)
            return nullptr;
        QTreeWidgetItem* item = nullptr;
        for (int i = 0; i < libraryItem->childCount() && !item; ++i)
            if (libraryItem->child(i)->text(0) == QString::fromUtf8(element))
                item = libraryItem->child(i);
        if (!item)
            return nullptr;
        tree->ClickItem(item);
        const int row = tree->GetCurrentLibrary()->GetSelectedIndex();
        CLibraryView* libraryView = tab->GetView(standard);
        const CRect r = tree->GetCurrentLibrary()->GetAt(row)->GetSymbolRect();
        CPoint centre(r.left + r.Width() / 2 + 60, r.top + r.Height() / 2 + row * 90);
        libraryView->DocToDevice(&centre, 1);
        QWidget* palette = libraryView->viewport();
        const QPoint from(centre.x, centre.y);
        const QPoint to = Client(x + 45, y + 45);
        DragFromPalette(palette, from, view->viewport(), QPointF(to));
        return view->GetSelection().size() == 1 ? view->GetSelection().front() : nullptr;
    }
    // The element's setting dialog opened on it alone (as its context menu opens it), the texts typed
    // into its fields by control id, and OK.
    void Answer(CElectricObj* element, const std::vector<std::pair<int, std::string>>& typed)
    {
        CDrawTool::SetCurrentToolId(ToolId::select);
        view->Select(element, false);
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&typed] {
            auto* dlg = qobject_cast<CElementDlgBase*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            for (const auto& [id, text] : typed)
                if (auto* edit = qobject_cast<QLineEdit*>(dlg->GetDlgItem(id)))
                    edit->setText(QString::fromStdString(text));
            if (auto* ok = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(CElementDlgBase::IDOK)))
                ok->click();
            if (dlg->isVisible())
                dlg->reject();
        });
        timer.start(0);
        view->OnCmdMsg(ZarvoCmd::ObjectProperties);
        timer.stop();
        view->Select(nullptr, false);
    }
    // A wire drawn with the wire tool between two raster points.
    void Wire(int x1, int y1, int x2, int y2)
    {
        CDrawTool::SetCurrentToolId(ToolId::wire);
        QWidget* port = view->viewport();
        const QPoint a = Client(x1, y1);
        const QPoint b = Client(x2, y2);
        Mouse(port, QEvent::MouseButtonPress, a, Qt::LeftButton);
        Mouse(port, QEvent::MouseButtonRelease, a, Qt::NoButton);
        Mouse(port, QEvent::MouseButtonPress, b, Qt::LeftButton);
        Mouse(port, QEvent::MouseButtonRelease, b, Qt::NoButton);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(b), port->mapToGlobal(QPointF(b)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &dbl);
        Mouse(port, QEvent::MouseButtonRelease, b, Qt::NoButton);
        CDrawTool::SetCurrentToolId(ToolId::select);
    }
    // A wire drawn with the wire tool through the raster points in turn, ending with a double click.
    void WirePath(const std::vector<std::pair<int, int>>& points)
    {
        CDrawTool::SetCurrentToolId(ToolId::wire);
        QWidget* port = view->viewport();
        for (const auto& [x, y] : points) {
            Mouse(port, QEvent::MouseButtonPress, Client(x, y), Qt::LeftButton);
            Mouse(port, QEvent::MouseButtonRelease, Client(x, y), Qt::NoButton);
        }
        const QPoint b = Client(points.back().first, points.back().second);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(b), port->mapToGlobal(QPointF(b)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &dbl);
        Mouse(port, QEvent::MouseButtonRelease, b, Qt::NoButton);
        CDrawTool::SetCurrentToolId(ToolId::select);
    }
    // A single-phase ladder: the source in column 0 (its upper terminal on the top rail, its lower
    // on the return rail), each branch a column of elements stacked from the top rail down, 200
    // units apart, whose top terminal is `top` units into its cell; the rails are wires.
    struct Branch {
        int length;
        int top = 45;
    };
    void Ladder(const std::vector<Branch>& branches)
    {
        int deepest = 1;
        for (const Branch& b : branches)
            deepest = std::max(deepest, b.length);
        const int rail = 90 * deepest + 90;
        Wire(45, 90, 45, rail);
        int x = 45;
        for (std::size_t c = 0; c < branches.size(); ++c) {
            const int left = 200 * static_cast<int>(c + 1);
            Wire(x, 0, left + branches[c].top, 0);
            Wire(x, rail, left + 45, rail);
            Wire(left + 45, 90 * branches[c].length, left + 45, rail);
            x = left + branches[c].top;
        }
    }
    // A new drawing of the switch S1 behind its supply SRC: the 220 V supply and the red lamp L1 on
    // one rung (the switch's contact starting at the rung's top), or the three-phase 380 V supply
    // and the motor M1 below a three-pole switch. The switch and the load, both null where the
    // drawing could not be made.
    std::pair<CElectricObj*, CElectricObj*> DrawSwitchBeforeLoad(const char* element, bool threePhase, int top = 45)
    {
        if (!NewDrawing())
            return {};
        if (threePhase) {
            if (!Place(kPowerLib, "3P380V", 0, 0, "SRC"))
                return {};
            return {Place(kSwitchLib, element, 0, 90, "S1"), Place(kMotorLib, "IM-3P", 0, 180, "M1")};
        }
        if (!Place(kPowerLib, "AC220V", 0, 0, "SRC"))
            return {};
        CElectricObj* sw = Place(kSwitchLib, element, 200, 0, "S1");
        CElectricObj* load = Place(kFuseLampLib, "RL", 200, 90, "L1");
        Ladder({{2, top}});
        return {sw, load};
    }
    void StartRunWithChart() { ASSERT_TRUE(StartPausedRunWithChart(*frame)); }
    void StopRun() { ASSERT_TRUE(StopRunOf(*frame)); }
    void Tick(int n) { TickClock(*frame, n); }
    // The push tool's press and release on the element's push area.
    void Push(CElectricObj* element, bool down)
    {
        const QPoint at = PushSpot(element);
        Mouse(view->viewport(), down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at,
              down ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons());
    }
    // Where the push tool takes the element, in the view's client coordinates.
    QPoint PushSpot(CElectricObj* element)
    {
        // The middle of its push area; a breaker, which has none, on its symbol.
        CRect push = element->GetPushArea().Normalized();
        const CRect symbol = element->GetSymbolRect().Normalized();
        push.OffsetRect(symbol.left, symbol.top);
        CPoint spot = push.CenterPoint();
        if (push.IsRectEmpty())
            for (int y = symbol.top + 20; y < symbol.bottom && spot == push.CenterPoint(); ++y)
                for (int x = symbol.left; x < symbol.right; ++x)
                    if (element->HitTestPushArea(x, y)) {
                        spot = CPoint(x, y);
                        break;
                    }
        const CPoint at = view->DocToClient(spot);
        return {at.x, at.y};
    }
    // The trace of the name, '1' on and '0' off per sample; "missing" without one.
    std::string Trace(const std::string& name) const { return ChartTraceText(frame->GetChart().GetModel(), name); }

    // What the program said since the last look, one message a line.
    std::string Said() { return TakeMessages(*prompt); }

    int standard = 0;          // the palette's tab Place takes elements from: 0 KS, 1 IEC
    QTemporaryDir settingsDir; // outlives the application, which writes its settings when it ends
    CSimulatorApp app;
    CScriptedPrompt* prompt = nullptr;
    CMainFrame* frame = nullptr;
    CLearningAids* aids = nullptr;
    CCircuitView* view = nullptr;
};

// What the teacher reads on a load's label, to the hundredth.
inline ::testing::AssertionResult ReadsAbout(double reading, double expected, const char* what)
{
    if (std::fabs(reading - expected) < 0.005)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " reads " << reading << ", expected " << expected;
}
// What a meter in the circuit reads: its hundredths within one hundredth of the load's current.
inline ::testing::AssertionResult MetersAbout(double reading, double load, const char* what)
{
    if (std::fabs(reading - load) < 0.01)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " meters " << reading << ", the load draws " << load;
}

constexpr double kLamp220 = 60.0 / 220.0;
constexpr double kMotor1P220 = 750.0 / 220.0;
constexpr double kMotor3P380 = 2200.0 / 380.0;

constexpr double kBell220 = 10.0 / 220.0;

// The chart's expected trace over `steps` steps (numbered from 1): on in the given runs of steps,
// both ends included.
inline std::string StepsOn(int steps, const std::vector<std::pair<int, int>>& runs)
{
    std::string out(static_cast<std::size_t>(steps), '0');
    for (const auto& [from, to] : runs)
        for (int k = from; k <= to && k <= steps; ++k)
            out[static_cast<std::size_t>(k - 1)] = '1';
    return out;
}

// The fixture with room for wider circuits and the learner's other inputs: clicks, sensor settings.
class EveryElementSchematicControl : public EveryElementSchematic {
protected:
    void SetUp() override
    {
        EveryElementSchematic::SetUp();
        // Room for a coil's branch and four contacts' beside it.
        if (frame)
            frame->resize(2400, 1000);
    }
    // A latching switch clicked with the push tool.
    void Click(CElectricObj* sw)
    {
        Push(sw, true);
        Push(sw, false);
    }
    // The input setting of a sensor during the run, opened by the push tool's double click on it;
    // `answer` fills the dialog, which is then closed with OK.
    void InputSetting(CElectricObj* element, const std::function<void(CElementDlgBase&)>& answer)
    {
        QWidget* port = view->viewport();
        const QPoint at = PushSpot(element);
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&answer] {
            auto* dlg = qobject_cast<CElementDlgBase*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            answer(*dlg);
            if (auto* ok = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(CElementDlgBase::IDOK)))
                ok->click();
            if (dlg->isVisible())
                dlg->reject();
        });
        timer.start(0);
        Mouse(port, QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(port, QEvent::MouseButtonRelease, at, Qt::NoButton);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), port->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &dbl);
        Mouse(port, QEvent::MouseButtonRelease, at, Qt::NoButton);
        timer.stop();
    }
    static std::function<void(CElementDlgBase&)> Checks(int radioId)
    {
        return [radioId](CElementDlgBase& dlg) {
            if (auto* radio = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(radioId)))
                radio->click();
        };
    }
};
