// Every motor, protective device and hand switch of the schematic palette (KS), dropped from the
// palette of the running program into its standard circuit, wired with the wire tool, run on the
// main frame's clock with the timing chart open, and read as a teacher reads it: whether the load
// runs or stands as its contacts say, its trace and the switch's on the chart, the current and the
// voltage on its label, and for a protective device the trip at a rating just below the load's
// current and none just above.
//
// Expected values come from the ratings the palette's elements carry and the engine's documented
// rule that a load draws its power over the voltage across it: a 750 W motor on 220 V draws
// 750 / 220 = 3.409 A (read 3.41), the 2,200 W three-phase motor on 380 V 2200 / 380 = 5.789 A
// (read 5.79), a 60 W lamp on 220 V 60 / 220 = 0.273 A (read 0.27). A meter (fuse, thermal relay,
// EOCR) shows hundredths: its reading lies within one hundredth of the load's current. The trip
// settings sit two or three hundredths either side of that, beyond any rounding of the reading.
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
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItem>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The KS libraries of the palette's tree, by their place in it.
constexpr int kPowerLib = 0;
constexpr int kSwitchLib = 2;
constexpr int kFuseLampLib = 4;
constexpr int kOutputCoilLib = 5;
constexpr int kContactLib = 6;
constexpr int kMotorLib = 7;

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
    // The element of the library with that name, chosen in the palette's tree and dragged from its
    // cell in the library view into the drawing so that its cell's top-left lands on (x, y) of the
    // raster; the dropped copy, named as the teacher names it in its dialog.
    CElectricObj* Place(int library, const char* element, int x, int y, const std::string& name)
    {
        CCircuitTab* tab = aids->GetElementTab()->GetCircuitTab();
        tab->setCurrentIndex(0);
        CCircuitTree* tree = tab->GetTree(0);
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
        CLibraryView* libraryView = tab->GetView(0);
        const CRect r = tree->GetCurrentLibrary()->GetAt(row)->GetSymbolRect();
        CPoint centre(r.left + r.Width() / 2 + 60, r.top + r.Height() / 2 + row * 90);
        libraryView->DocToDevice(&centre, 1);
        QWidget* palette = libraryView->viewport();
        const QPoint from(centre.x, centre.y);
        const QPoint to = Client(x + 45, y + 45);
        const QPointF global = view->viewport()->mapToGlobal(QPointF(to));
        Mouse(palette, QEvent::MouseButtonPress, from, Qt::LeftButton);
        QMouseEvent move(QEvent::MouseMove, palette->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(palette, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, palette->mapFromGlobal(global), global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(palette, &release);
        CElectricObj* placed = view->GetSelection().size() == 1 ? view->GetSelection().front() : nullptr;
        if (!placed || placed->GetSymbolRect().Normalized().TopLeft() != CPoint(kOrigin + x, kOrigin + y))
            return nullptr;
        Answer(placed, {{elementdlg::kIdName, name}});
        return placed->GetName() == name ? placed : nullptr;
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
            x = left + 45;
        }
    }
    void StartRunWithChart()
    {
        ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStart));
        ASSERT_TRUE(frame->IsSimulating());
        // Paused, the clock ticks only when the test ticks it.
        ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationPause));
        ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::TimingChart));
    }
    void StopRun()
    {
        if (frame->IsSimulating())
            ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStop));
    }
    void Tick(int n)
    {
        for (int i = 0; i < n; ++i)
            frame->SendMessage(ZarvoMsg::Timer, CMainFrame::kSimulationTimer, 0);
        QApplication::processEvents();
    }
    // The push tool's press and release on the element's push area.
    void Push(CElectricObj* element, bool down)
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
        Mouse(view->viewport(), down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, QPoint(at.x, at.y),
              down ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons());
    }
    // The trace of the name, '1' on and '0' off per sample; "missing" without one.
    std::string Trace(const std::string& name) const { return ChartTraceText(frame->GetChart().GetModel(), name); }

    // What the program said since the last look, one message a line.
    std::string Said() { return TakeMessages(*prompt); }

    QTemporaryDir settingsDir; // outlives the application, which writes its settings when it ends
    CSimulatorApp app;
    CScriptedPrompt* prompt = nullptr;
    CMainFrame* frame = nullptr;
    CLearningAids* aids = nullptr;
    CCircuitView* view = nullptr;
};

// What the teacher reads on a load's label, to the hundredth.
::testing::AssertionResult ReadsAbout(double reading, double expected, const char* what)
{
    if (std::fabs(reading - expected) < 0.005)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " reads " << reading << ", expected " << expected;
}
// What a meter in the circuit reads: its hundredths within one hundredth of the load's current.
::testing::AssertionResult MetersAbout(double reading, double load, const char* what)
{
    if (std::fabs(reading - load) < 0.01)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " meters " << reading << ", the load draws " << load;
}

constexpr double kLamp220 = 60.0 / 220.0;
constexpr double kMotor1P220 = 750.0 / 220.0;
constexpr double kMotor3P380 = 2200.0 / 380.0;

} // namespace

// Every hand switch of the palette in its standard circuit: a single-phase switch in series with a
// 60 W lamp RL on AC220V (a change-over switch feeds the lamp from its a side or from its b side), a
// three-pole switch or breaker between 3P380V and the three-phase motor IM-3P. The learner operates
// it after two steps: a push button or a breaker's lever (category 1) is held for three steps and
// let go, a latching switch (category 2) is clicked, and clicked again three steps later. The
// switch's trace is on while it stands operated; the load runs where its contacts close the circuit
// (an a contact while operated, a b contact at rest).
TEST_F(EveryElementSchematic, EveryHandSwitchRunsItsLoadAsItsContactsSay)
{
    struct Case {
        const char* element;
        bool momentary; // category 1: back at rest when let go
        bool closedAtRest;
        bool threePhase;
        int top; // where the lamp's branch meets the switch on the top rail
    };
    const Case cases[] = {
        {"PB-a", true, false, false, 45},  {"PB-b", true, true, false, 45},   {"TS-a", false, false, false, 45},
        {"TS-b", false, true, false, 45},  {"TS-c", false, false, false, 30}, {"TS-c", false, true, false, 60},
        {"LS-a", false, false, false, 45}, {"LS-b", false, true, false, 45},  {"RS-a", false, false, false, 45},
        {"RS-b", false, true, false, 45},  {"RS-c", false, false, false, 30}, {"RS-c", false, true, false, 60},
        {"KS", false, false, true, 45},    {"MCCB", true, true, true, 45},    {"ELCB", true, true, true, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + (c.top == 30 ? " (a side)" : c.top == 60 ? " (b side)" : ""));
        ASSERT_TRUE(NewDrawing());
        CElectricObj* sw = nullptr;
        CElectricObj* load = nullptr;
        if (c.threePhase) {
            ASSERT_NE(Place(kPowerLib, "3P380V", 0, 0, "SRC"), nullptr);
            sw = Place(kSwitchLib, c.element, 0, 90, "S1");
            load = Place(kMotorLib, "IM-3P", 0, 180, "M1");
        } else {
            ASSERT_NE(Place(kPowerLib, "AC220V", 0, 0, "SRC"), nullptr);
            sw = Place(kSwitchLib, c.element, 200, 0, "S1");
            load = Place(kFuseLampLib, "RL", 200, 90, "L1");
            Ladder({{2, c.top}});
        }
        ASSERT_NE(sw, nullptr);
        ASSERT_NE(load, nullptr);
        const double amperes = c.threePhase ? kMotor3P380 : kLamp220;
        const double volts = c.threePhase ? 380.0 : 220.0;

        StartRunWithChart();
        auto expectLoad = [&](bool on, const char* when) {
            EXPECT_EQ(load->GetPowered(), on ? 1 : 0) << when;
            EXPECT_TRUE(ReadsAbout(load->ReadingCurrent(), on ? amperes : 0.0, "the load's current")) << when;
            EXPECT_TRUE(ReadsAbout(load->ReadingVoltage(), on ? volts : 0.0, "the load's voltage")) << when;
        };
        Tick(2);
        expectLoad(c.closedAtRest, "at rest");
        Push(sw, true);
        if (!c.momentary)
            Push(sw, false);
        Tick(3);
        expectLoad(!c.closedAtRest, "operated");
        Push(sw, c.momentary ? false : true);
        if (!c.momentary)
            Push(sw, false);
        Tick(2);
        expectLoad(c.closedAtRest, "back at rest");
        EXPECT_EQ(Trace("S1"), "0011100");
        const std::string lit = c.closedAtRest ? "1100011" : "0011100";
        EXPECT_EQ(Trace(c.threePhase ? "M1" : "L1"), lit);
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// Every motor of the palette behind a switch on its supply: the DC motor on DC24V set to 200 V (a
// 750 W motor on 24 V would draw 31 A over its 20 A rating), the single-phase motor on AC220V, the
// three-phase motors behind the knife switch KS on 3P380V, the star-delta motor with its winding
// ends joined in star. Each stands until the switch is closed and then runs, drawing its power over
// its voltage; the star-delta motor in star draws a third of the current the same motor draws in
// delta, each winding having the line voltage over root three.
TEST_F(EveryElementSchematic, EveryMotorRunsOnceItsSwitchIsClosedAndReadsItsCurrent)
{
    struct Case {
        const char* element;
        int source; // 0 DC, 1 single-phase, 3 three-phase
        double amperes;
        double volts;
    };
    const Case cases[] = {
        {"DCM", 0, 750.0 / 200.0, 200.0},   {"IM-1P", 1, kMotor1P220, 220.0},          {"IM-3P", 3, kMotor3P380, 380.0},
        {"IM-3P-R", 3, kMotor3P380, 380.0}, {"IM-YD", 3, 5500.0 / 380.0 / 3.0, 380.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(NewDrawing());
        CElectricObj* sw = nullptr;
        CElectricObj* motor = nullptr;
        if (c.source == 3) {
            ASSERT_NE(Place(kPowerLib, "3P380V", 0, 0, "SRC"), nullptr);
            sw = Place(kSwitchLib, "KS", 0, 90, "S1");
            motor = Place(kMotorLib, c.element, 0, 180, "M1");
            if (std::string(c.element) == "IM-YD") {
                // U2, V2 and W2 joined: the star point.
                Wire(25, 270, 45, 270);
                Wire(45, 270, 65, 270);
            }
        } else {
            CElectricObj* source = Place(kPowerLib, c.source == 0 ? "DC24V" : "AC220V", 0, 0, "SRC");
            ASSERT_NE(source, nullptr);
            if (c.source == 0)
                Answer(source, {{elementdlg::kIdPresentVoltage, "200"}});
            sw = Place(kSwitchLib, "TS-a", 200, 0, "S1");
            motor = Place(kMotorLib, c.element, 200, 90, "M1");
            Ladder({{2}});
        }
        ASSERT_NE(sw, nullptr);
        ASSERT_NE(motor, nullptr);
        StartRunWithChart();
        Tick(2);
        EXPECT_EQ(motor->GetPowered(), 0) << "before the switch";
        EXPECT_TRUE(ReadsAbout(motor->ReadingCurrent(), 0.0, "the motor's current"));
        Push(sw, true);
        Push(sw, false);
        Tick(3);
        EXPECT_EQ(motor->GetPowered(), 1) << "once the switch is closed";
        EXPECT_TRUE(ReadsAbout(motor->ReadingCurrent(), c.amperes, "the motor's current"));
        EXPECT_TRUE(ReadsAbout(motor->ReadingVoltage(), c.volts, "the motor's voltage"));
        EXPECT_EQ(motor->IsTripped(), 0);
        EXPECT_EQ(Trace("M1"), "00111");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// Every protective device of the palette in the line of the motor it protects, switched on after
// two steps and run for eight more: the fuses F and F-10A and the EOCR's current path EOCR-a
// (which closes while its EOCR unit of the same name is supplied) before the single-phase motor on
// AC220V, the three-pole fuse F3 and the thermal relay THR between the knife switch and the
// three-phase motor on 3P380V. At the palette's rating and set just above the motor's current
// nothing trips and the device meters the motor's current; set just below it trips: a fuse blows
// and the motor stands, the thermal relay and the EOCR report the trip on the chart.
TEST_F(EveryElementSchematic, EveryProtectiveDeviceTripsJustBelowItsLoadAndNotJustAbove)
{
    enum class Kind { fuse, thermal, eocr };
    struct Case {
        const char* element;
        Kind kind;
        bool threePhase;
        const char* setting; // typed into 최대허용전류; "" keeps the palette's rating
        bool trips;
    };
    const Case cases[] = {
        {"F", Kind::fuse, false, "", false},         {"F", Kind::fuse, false, "3.43", false},
        {"F", Kind::fuse, false, "3.39", true},      {"F-10A", Kind::fuse, false, "", false},
        {"F-10A", Kind::fuse, false, "3.43", false}, {"F-10A", Kind::fuse, false, "3.39", true},
        {"F3", Kind::fuse, true, "", false},         {"F3", Kind::fuse, true, "5.82", false},
        {"F3", Kind::fuse, true, "5.76", true},      {"THR", Kind::thermal, true, "", false},
        {"THR", Kind::thermal, true, "5.82", false}, {"THR", Kind::thermal, true, "5.76", true},
        {"EOCR-a", Kind::eocr, false, "", false},    {"EOCR-a", Kind::eocr, false, "3.43", false},
        {"EOCR-a", Kind::eocr, false, "3.39", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " set to " + (*c.setting ? c.setting : "the palette's rating"));
        ASSERT_TRUE(NewDrawing());
        CElectricObj* sw = nullptr;
        CElectricObj* guard = nullptr;
        CElectricObj* motor = nullptr;
        const int library = c.kind == Kind::fuse      ? kFuseLampLib
                            : c.kind == Kind::thermal ? kOutputCoilLib
                                                      : kContactLib;
        const std::string name = c.kind == Kind::eocr ? "EOCR1" : "G1";
        if (c.threePhase) {
            ASSERT_NE(Place(kPowerLib, "3P380V", 0, 0, "SRC"), nullptr);
            sw = Place(kSwitchLib, "KS", 0, 90, "S1");
            guard = Place(library, c.element, 0, 180, name);
            motor = Place(kMotorLib, "IM-3P", 0, 270, "M1");
        } else {
            ASSERT_NE(Place(kPowerLib, "AC220V", 0, 0, "SRC"), nullptr);
            sw = Place(kSwitchLib, "TS-a", 200, 0, "S1");
            guard = Place(library, c.element, 200, 90, name);
            motor = Place(kMotorLib, "IM-1P", 200, 180, "M1");
            if (c.kind == Kind::eocr) {
                // The EOCR unit, supplied from the rails beside the motor's branch.
                ASSERT_NE(Place(kOutputCoilLib, "EOCR", 400, 0, name), nullptr);
                Ladder({{3}, {1}});
            } else {
                Ladder({{3}});
            }
        }
        ASSERT_NE(sw, nullptr);
        ASSERT_NE(guard, nullptr);
        ASSERT_NE(motor, nullptr);
        if (*c.setting) {
            Answer(guard, {{elementdlg::kIdMaxCurrent, c.setting}});
            const std::string said = Said();
            if (!said.empty()) {
                ADD_FAILURE() << "the dialog refused " << c.setting << " A (" << said
                              << "): a trip point to the hundredth of an ampere cannot be set";
                continue;
            }
        }
        const double amperes = c.threePhase ? kMotor3P380 : kMotor1P220;

        StartRunWithChart();
        Tick(2);
        Push(sw, true);
        Push(sw, false);
        Tick(8);
        EXPECT_EQ(guard->IsTripped(), c.trips ? 1 : 0) << "tripped";
        const bool motorRuns = !(c.trips && c.kind == Kind::fuse);
        EXPECT_EQ(motor->GetPowered(), motorRuns ? 1 : 0) << "the motor runs";
        EXPECT_TRUE(ReadsAbout(motor->ReadingCurrent(), motorRuns ? amperes : 0.0, "the motor's current"));
        if (!c.trips)
            EXPECT_TRUE(MetersAbout(guard->ReadingCurrent(), amperes, c.element));
        // A relay's trip shows on the chart from the step it tripped in (the motor's first); a fuse
        // carries the motor's current from that step and, blown, stops it in the next.
        if (c.kind == Kind::fuse)
            EXPECT_EQ(Trace(name).substr(0, 3), "001") << "the fuse on the chart";
        else
            EXPECT_EQ(Trace(name), c.trips ? "0011111111" : "0000000000") << "the relay's trip on the chart";
        EXPECT_EQ(Trace("M1"), motorRuns ? "0011111111" : "0010000000");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// The fault: the three-pole fuse F3 in the line of a three-phase motor read 0 A and never blew,
// whatever it was set to: it was measured between its terminals 0 and 1, two line ends of different
// poles. It meters the motor's current like the thermal relay, pole by pole, and blows when set
// below it (here to 5 A under the 2,200 W motor's 5.79 A on 380 V).
TEST_F(EveryElementSchematic, AThreePoleFuseMetersItsMotorsCurrentAndBlowsWhenSetBelowIt)
{
    for (const char* setting : {"", "5"}) {
        SCOPED_TRACE(*setting ? "set to 5 A" : "at the palette's 10 A");
        ASSERT_TRUE(NewDrawing());
        ASSERT_NE(Place(kPowerLib, "3P380V", 0, 0, "SRC"), nullptr);
        CElectricObj* sw = Place(kSwitchLib, "KS", 0, 90, "S1");
        CElectricObj* fuse = Place(kFuseLampLib, "F3", 0, 180, "F1");
        CElectricObj* motor = Place(kMotorLib, "IM-3P", 0, 270, "M1");
        ASSERT_TRUE(sw && fuse && motor);
        if (*setting)
            Answer(fuse, {{elementdlg::kIdMaxCurrent, setting}});
        StartRunWithChart();
        Tick(2);
        Push(sw, true);
        Push(sw, false);
        Tick(1);
        EXPECT_TRUE(MetersAbout(fuse->ReadingCurrent(), kMotor3P380, "F3")) << "in the first step it carries";
        Tick(4);
        const bool blows = *setting != 0;
        EXPECT_EQ(fuse->IsTripped(), blows ? 1 : 0);
        EXPECT_EQ(motor->GetPowered(), blows ? 0 : 1);
        EXPECT_EQ(Trace("M1"), blows ? "0010000" : "0011111");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// The fault: the EOCR's current path EOCR-a, in the line of a motor and closed by its supplied EOCR
// unit of the same name, read 0 A and never tripped, whatever it was set to: it was measured up to a
// fourth terminal, which only the three-pole thermal relay has. It meters the motor's current and
// trips when set below it (here to 3 A under the 750 W motor's 3.41 A on 220 V), not at 4 A.
TEST_F(EveryElementSchematic, TheEocrsCurrentPathMetersItsMotorsCurrentAndTripsWhenSetBelowIt)
{
    for (const char* setting : {"", "4", "3"}) {
        SCOPED_TRACE(*setting ? std::string("set to ") + setting + " A" : "at the palette's 100 A");
        ASSERT_TRUE(NewDrawing());
        ASSERT_NE(Place(kPowerLib, "AC220V", 0, 0, "SRC"), nullptr);
        CElectricObj* sw = Place(kSwitchLib, "TS-a", 200, 0, "S1");
        CElectricObj* path = Place(kContactLib, "EOCR-a", 200, 90, "EOCR1");
        CElectricObj* motor = Place(kMotorLib, "IM-1P", 200, 180, "M1");
        ASSERT_NE(Place(kOutputCoilLib, "EOCR", 400, 0, "EOCR1"), nullptr);
        ASSERT_TRUE(sw && path && motor);
        Ladder({{3}, {1}});
        if (*setting)
            Answer(path, {{elementdlg::kIdMaxCurrent, setting}});
        StartRunWithChart();
        Tick(2);
        Push(sw, true);
        Push(sw, false);
        Tick(1);
        EXPECT_TRUE(MetersAbout(path->ReadingCurrent(), kMotor1P220, "EOCR-a")) << "in the first step it carries";
        Tick(4);
        const bool trips = std::string(setting) == "3";
        EXPECT_EQ(path->IsTripped(), trips ? 1 : 0);
        // The trip is the relay's report, as a thermal relay's is: the chart shows it from the step
        // the current path tripped in; the path itself stays closed while its unit is supplied, and
        // a control circuit through the EOCR's contacts would stop the motor.
        EXPECT_EQ(Trace("EOCR1"), trips ? "0011111" : "0000000");
        EXPECT_EQ(Trace("M1"), "0011111");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}
