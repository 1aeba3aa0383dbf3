// A learner's run in the real main frame: an example drawing opened from the Example folder runs
// on the frame's clock, its push button is operated through the view, its coil follows and holds,
// and stopping brings every object back to its state at start.
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "model/CElectricObj.h"
#include "model/CSimEngine.h"
#include "model/IFaultSink.h"
#include "model/CircuitCodes.h"
#include "platform/ui/CFrameBase.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/MessageIds.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/ui/CCircuitView.h"
#include "schematic/ui/CDrawTool.h"

#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {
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
        frame->GetProjectHost().GetWorkspace().OpenByExtension(app.GetInstallFolder() + "/Example/" + name);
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
    void Tick(int n)
    {
        for (int i = 0; i < n; ++i)
            frame->SendMessage(ZarvoMsg::Timer, CMainFrame::kSimulationTimer, 0);
        QCoreApplication::processEvents();
    }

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
