// A learner's run in the real main frame: an example drawing opened from the Example folder runs
// on the frame's clock, its push button is operated through the view, its coil follows and holds,
// and stopping brings every object back to its state at start.
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/chart/CChartMain.h"
#include "app/chart/CTimingChartModel.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "model/CElectricObj.h"
#include "model/CElementLibrary.h"
#include "model/CWireObj.h"
#include "model/ui/dialogs/ElementDialogData.h"
#include "model/CSimEngine.h"
#include "model/IFaultSink.h"
#include "model/CircuitCodes.h"
#include "platform/ui/CFrameBase.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/MessageIds.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/ui/CCircuitView.h"
#include "schematic/ui/CDrawTool.h"

#include "tests/app/ProgramTestSupport.h"
#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The teacher's lesson of a two-motor sequential start, in KS symbols: START (PB1, behind STOP PB0)
// pulls in MC1, which holds itself through an a contact; on-delay timer T (5 s) runs from the held
// line, and its timed contact pulls in MC2. Motor M1 hangs behind the a contact named m1Contact, M2
// behind the one named m2Contact, both from the top line down to the one return rail, M2 further along
// it than M1. Written as the program writes a drawing, into the folder; the path, or "" on failure.
std::string WriteTwoMotorLesson(const std::string& installFolder, const std::string& folder,
                                const std::string& m1Contact, const std::string& m2Contact)
{
    struct Place {
        const char* library;
        const char* element;
        int x, y;
        std::string name;
    };
    const std::vector<Place> places = {
        {"POWERKS.LIB", "AC220V", 0, 0, ""},          {"SWITCHKS.LIB", "PB-b", 100, 0, "PB0"},
        {"SWITCHKS.LIB", "PB-a", 100, 90, "PB1"},     {"OUTPUTCOILKS.LIB", "MC", 100, 180, "MC1"},
        {"SWITCHCOILKS.LIB", "a", 200, 90, "MC1"},    {"OUTPUTCOILKS.LIB", "T-ON", 300, 180, "T"},
        {"SWITCHCOILKS.LIB", "T-a", 400, 180, "T"},   {"OUTPUTCOILKS.LIB", "MC", 400, 270, "MC2"},
        {"SWITCHCOILKS.LIB", "a", 500, 0, m1Contact}, {"MOTORKS.LIB", "IM-1P", 500, 90, "M1"},
        {"SWITCHCOILKS.LIB", "a", 600, 0, m2Contact}, {"MOTORKS.LIB", "IM-1P", 600, 90, "M2"},
    };
    const int wires[][4] = {
        {45, 0, 145, 0},      {145, 0, 545, 0},     {545, 0, 645, 0},     {145, 90, 245, 90},   {145, 180, 245, 180},
        {245, 180, 345, 180}, {345, 180, 445, 180}, {45, 90, 45, 360},    {45, 360, 145, 360},  {145, 270, 145, 360},
        {145, 360, 345, 360}, {345, 270, 345, 360}, {345, 360, 445, 360}, {445, 360, 545, 360}, {545, 180, 545, 360},
        {545, 360, 645, 360}, {645, 180, 645, 360},
    };
    constexpr int kOrigin = 100;
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    doc.SetSymbolStandard(0);
    std::map<std::string, CElementLibrary> libraries;
    for (const Place& p : places) {
        auto [at, fresh] = libraries.try_emplace(p.library);
        CElementLibrary& library = at->second;
        if (fresh && !library.LoadFromFile(installFolder + "/Library/" + p.library))
            return {};
        CElectricObj* model = library.GetAt(library.FindByName(p.element));
        if (!model)
            return {};
        std::unique_ptr<CElectricObj> copy = model->Clone(&doc);
        const CRect r = model->GetSymbolRect();
        const int x = kOrigin + p.x, y = kOrigin + p.y;
        copy->MoveTo(CRect(x, y, x + r.Width(), y + r.Height()), nullptr);
        if (!p.name.empty())
            StoreNameAndLabel(*copy, p.name);
        if (copy->GetCategory() == circuit::kCatTimer)
            copy->SetSetValue(5);
        doc.AddObject(std::move(copy));
    }
    for (const auto& w : wires) {
        auto wire = std::make_unique<CWireObj>();
        wire->SetPoints({CPoint(kOrigin + w[0], kOrigin + w[1]), CPoint(kOrigin + w[2], kOrigin + w[3])});
        wire->BuildPorts();
        doc.AddObject(std::move(wire));
    }
    const std::string path = folder + "/lesson_" + m1Contact + "_" + m2Contact + ".CPG";
    return doc.SaveToFile(path) ? path : std::string();
}

class SchematicRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        prompt = &app.InstallPrompt(std::make_unique<CScriptedPrompt>());
        const char* install = std::getenv("ZARVO_INSTALL_DIR");
        app.SetInstallFolder(install ? install : ZARVO_BUILD_INSTALL_DIR);
        ASSERT_TRUE(app.InitInstance(false));
        frame = app.GetMainFrame();
        frame->resize(1200, 800);
        frame->show();
    }
    void TearDown() override
    {
        if (frame->IsSimulating())
            frame->OnSimulationStop();
        frame->GetMdiArea()->closeAllSubWindows();
    }

    CCircuitView* OpenExample(const std::string& name)
    {
        return OpenDrawing(app.GetInstallFolder() + "/Example/" + name);
    }
    CCircuitView* OpenDrawing(const std::string& path)
    {
        frame->GetProjectHost().GetWorkspace().OpenByExtension(path);
        QCoreApplication::processEvents();
        CFrameBase* child = frame->GetActiveChild();
        return child ? dynamic_cast<CCircuitView*>(child->GetActiveView()) : nullptr;
    }
    static CElectricObj* Find(CCircuitDoc& doc, const std::string& name, std::int32_t category)
    {
        for (CElectricObj* o = doc.GetObjectTree().GetFirstRoot(); o; o = CCircuitObjectTree::GetNextRoot(o))
            if (o->GetName() == name && (category < 0 || o->GetCategory() == category))
                return o;
        return nullptr;
    }
    static QPoint Centre(CCircuitView& view, const CElectricObj& o)
    {
        const CRect r = o.GetSymbolRect().Normalized();
        const CPoint p = view.DocToClient(CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        return {p.x, p.y};
    }
    // A press or release of the left button at a viewport point, as the window system delivers it.
    static void Mouse(CCircuitView& view, QEvent::Type type, QPoint at)
    {
        QWidget* port = view.viewport();
        QMouseEvent event(type, QPointF(at), port->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(port, &event);
    }
    void Tick(int n) { TickClock(*frame, n); }

    CSimulatorApp app;
    CScriptedPrompt* prompt = nullptr;
    CMainFrame* frame = nullptr;
};
} // namespace

TEST_F(SchematicRun, StartButtonPullsInTheCoilWhichHoldsUntilStop)
{
    CCircuitView* view = OpenExample("02_self_holding_KS.CPG");
    ASSERT_NE(view, nullptr);
    CCircuitDoc& doc = *view->GetCircuitDocument();
    // Opened on its own, outside a project: the run takes the active drawing alone.
    EXPECT_EQ(frame->GetSimulationMode(), CMainFrame::modeOther);
    CElectricObj* start = Find(doc, "PB1", -1);
    CElectricObj* coil = Find(doc, "MC", circuit::kCatCoil);
    CElectricObj* lamp = Find(doc, "RL", circuit::kCatLamp);
    ASSERT_TRUE(start && coil && lamp);

    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStart));
    ASSERT_TRUE(frame->IsSimulating());
    EXPECT_EQ(prompt->GetCount(), 0u);
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::push);
    // The engine shares the application's named states, so the contacts named MC follow the coil.
    EXPECT_EQ(doc.GetSimEngine().GetServices().m_pNameMaps, &app.GetNameMaps());
    Tick(3);
    EXPECT_EQ(coil->GetPowered(), 0);
    EXPECT_EQ(lamp->GetPowered(), 0);

    const QPoint at = Centre(*view, *start);
    Mouse(*view, QEvent::MouseButtonPress, at);
    Tick(3);
    EXPECT_EQ(coil->GetPowered(), 1);
    EXPECT_EQ(lamp->GetPowered(), 1);
    Mouse(*view, QEvent::MouseButtonRelease, at);
    Tick(3);
    if (start->GetState() != 0) {
        // The library's button is a toggle switch, which keeps the position a press gave it: a
        // second press opens it again.
        Mouse(*view, QEvent::MouseButtonPress, at);
        Mouse(*view, QEvent::MouseButtonRelease, at);
        Tick(3);
    }
    ASSERT_EQ(start->GetState(), 0);
    EXPECT_EQ(coil->GetPowered(), 1) << "the MC contact across the start button holds the coil";
    EXPECT_EQ(lamp->GetPowered(), 1);
    EXPECT_GT(app.GetSimulationFlag(), 0);

    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStop));
    EXPECT_FALSE(frame->IsSimulating());
    EXPECT_FALSE(view->IsSimulatingPainter());
    EXPECT_EQ(coil->GetPowered(), 0);
    EXPECT_EQ(coil->GetState(), 0);
    EXPECT_EQ(lamp->GetPowered(), 0);
    EXPECT_EQ(start->GetState(), 0);
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::select);
    EXPECT_EQ(app.GetSimulationFlag(), 0);
    EXPECT_EQ(prompt->GetCount(), 0u);
}

TEST_F(SchematicRun, ProjectRunTakesEveryProjectSchematicAndASingleRunOnlyTheActiveOne)
{
    CCircuitView* first = OpenExample("02_self_holding_KS.CPG");
    CCircuitView* second = OpenExample("07_on_delay_lamp_KS.CPG");
    ASSERT_TRUE(first && second && first != second);

    // Two drawings opened on their own: the run takes the active one alone.
    ASSERT_EQ(frame->GetSimulationMode(), CMainFrame::modeOther);
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStart));
    Tick(2);
    EXPECT_TRUE(second->IsSimulatingPainter());
    EXPECT_FALSE(first->IsSimulatingPainter());
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStop));
    EXPECT_FALSE(second->IsSimulatingPainter());

    // The same two as schematics of the project: every one of them runs, on the same named states.
    for (CCircuitView* view : {first, second})
        frame->GetDocumentGroups().m_circuits.Add(view->GetParentFrame()->windowTitle().toStdString(),
                                                  view->GetCircuitDocument());
    ASSERT_EQ(frame->GetSimulationMode(), CMainFrame::modeProject);
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStart));
    Tick(2);
    for (CCircuitView* view : {first, second}) {
        EXPECT_TRUE(view->IsSimulatingPainter());
        EXPECT_EQ(view->GetCircuitDocument()->GetSimEngine().GetServices().m_pNameMaps, &app.GetNameMaps());
    }
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStop));
    EXPECT_FALSE(first->IsSimulatingPainter());
    EXPECT_FALSE(second->IsSimulatingPainter());
    EXPECT_EQ(prompt->GetCount(), 0u);
}

TEST_F(SchematicRun, EngineFaultsReachTheMainFrameWhichStopsTheRunOnAShortCircuit)
{
    CCircuitView* view = OpenExample("02_self_holding_KS.CPG");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStart));
    IFaultSink* faults = view->GetCircuitDocument()->GetSimEngine().GetServices().m_pFaultSink;
    ASSERT_NE(faults, nullptr);
    faults->SendFault(1125); // a load without power is no reason to stop
    EXPECT_TRUE(frame->IsSimulating());
    faults->PostFault(1124); // queued: handled once the step is over
    EXPECT_TRUE(frame->IsSimulating());
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->IsSimulating());
    EXPECT_FALSE(view->IsSimulatingPainter());
    ASSERT_EQ(prompt->GetCount(), 1u);
    EXPECT_EQ(prompt->GetRecords()[0].text, "[경고] 합선입니다.");
}

// Regression: "프로젝트 닫기" stayed enabled in the menus while a run refused it.
TEST_F(SchematicRun, CloseProjectIsDisabledWhileARunRefusesIt)
{
    CCircuitView* view = OpenExample("02_self_holding_KS.CPG");
    ASSERT_NE(view, nullptr);
    auto enabled = [this](std::uint32_t id) {
        CCmdUI ui(id);
        frame->OnUpdateCmdUI(id, ui);
        return ui.IsEnabled();
    };
    for (std::uint32_t id : {ZarvoCmd::CloseProject, std::uint32_t(33050)})
        EXPECT_TRUE(enabled(id)) << id;
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStart));
    ASSERT_TRUE(frame->IsSimulating());
    for (std::uint32_t id : {ZarvoCmd::CloseProject, std::uint32_t(33050)}) {
        EXPECT_FALSE(enabled(id)) << id;
        EXPECT_FALSE(frame->ExecuteCommand(id)) << id;
    }
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStop));
    EXPECT_TRUE(enabled(ZarvoCmd::CloseProject));
}

// The teacher's lesson run as a learner runs it: M2 stands still, in the window and in the timing
// chart, while T counts, and runs from the step its contact closes; swapping the two motor contacts'
// names swaps the motors. From the rules: START is pressed before step 4, so MC1 and T are energised
// from step 4; MC1's contacts follow one step later (step 5); T, set to 5 s, switches on in its
// 10 x 5 + 2 = 52nd energised step (step 55), its contact closes in step 56 and pulls in MC2, whose
// contact closes in step 57. The chart samples once after every step.
TEST_F(SchematicRun, TheSecondMotorOfTheLessonStandsStillInTheChartUntilItsContactorPullsIn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* m1Contact;
        const char* m2Contact;
        int m1From, m2From; // the first step each motor runs in
    };
    for (const Case& c : {Case{"MC1", "MC2", 5, 57}, Case{"MC2", "MC1", 57, 5}}) {
        SCOPED_TRACE(std::string("M1 behind ") + c.m1Contact + ", M2 behind " + c.m2Contact);
        const std::string path =
            WriteTwoMotorLesson(app.GetInstallFolder(), folder.path().toStdString(), c.m1Contact, c.m2Contact);
        ASSERT_FALSE(path.empty());
        CCircuitView* view = OpenDrawing(path);
        ASSERT_NE(view, nullptr);
        CElectricObj* start = Find(*view->GetCircuitDocument(), "PB1", -1);
        ASSERT_NE(start, nullptr);

        // Paused, the frame's clock ticks only when the test ticks it, so the steps are counted.
        ASSERT_TRUE(StartPausedRunWithChart(*frame));
        constexpr int kSteps = 60;
        Tick(3);
        const QPoint at = Centre(*view, *start);
        Mouse(*view, QEvent::MouseButtonPress, at);
        Tick(3);
        Mouse(*view, QEvent::MouseButtonRelease, at);
        Tick(kSteps - 6);
        EXPECT_EQ(app.GetSimulationFlag(), kSteps);

        std::vector<int> m1, m2, expected1, expected2;
        for (const CTimingChartModel::Trace& t : frame->GetChart().GetModel().GetTraces())
            for (int k = 0; k < kSteps; ++k) {
                if (t.m_strName == "M1")
                    m1.push_back(t.StateAt(k));
                if (t.m_strName == "M2")
                    m2.push_back(t.StateAt(k));
            }
        for (int step = 1; step <= kSteps; ++step) {
            expected1.push_back(step >= c.m1From ? 1 : 0);
            expected2.push_back(step >= c.m2From ? 1 : 0);
        }
        auto text = [](const std::vector<int>& v) {
            std::string out;
            for (int x : v)
                out += x < 0 ? '-' : char('0' + x);
            return out;
        };
        EXPECT_EQ(text(m1), text(expected1)) << "M1 by step";
        EXPECT_EQ(text(m2), text(expected2)) << "M2 by step";
        ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStop));
        EXPECT_EQ(prompt->GetCount(), 0u);
        frame->GetMdiArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
    }
}
