/*
 * Drives the main frame's start, pause, tick, stop and fault handling with fake drawings that
 * write each call they receive into one shared log. The fixture opens the fakes as MDI windows,
 * and the document group a drawing is entered in decides the mode a run takes. The tests send the
 * timer messages by hand and compare the log with the exact expected order of calls. A fake can
 * also refuse to start or raise a fault from inside its own step, which reaches the failure paths
 * without an engine.
 */
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/chart/CChartMain.h"
#include "platform/ui/CFrameBase.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/ui/CViewBase.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/ISimulatedDocument.h"
#include "platform/doc/MessageIds.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"

#include "tests/support/QtTestApp.h"

#include <QMdiArea>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using Log = std::vector<std::string>;

// A schematic view that records what the clock asks of it; it may refuse to start, or report a
// fault to the main frame from inside its step, as an engine does.
class CFakeView : public CViewBase, public ISimulatedView {
public:
    // The log is held by reference, so several views write into the same one and the order of
    // calls across views shows. It has to outlive the view.
    CFakeView(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    bool StartSimulation() override
    {
        // Logged before the answer is given, so a refused start still leaves its "start" entry.
        m_log.push_back(m_name + " start");
        return m_bStarts;
    }
    void StepSimulation() override
    {
        m_log.push_back(m_name + " step");
        // The step's entry is already in the log here, so whatever the frame does about the fault
        // appears after it. A code of 0 means the step reports nothing.
        if (m_nFaultInStep && m_pFrame)
            m_pFrame->SendMessage(ZarvoMsg::SimulationFault, m_nFaultInStep, 0);
    }
    void StopSimulation() override { m_log.push_back(m_name + " stop"); }
    void SetPushTool() override { m_log.push_back(m_name + " push"); }
    void OnSelectTool() override { m_log.push_back(m_name + " select"); }
    void ClearSelection() override { m_log.push_back(m_name + " clear"); }

    bool m_bStarts = true;
    std::uint32_t m_nFaultInStep = 0;
    CMainFrame* m_pFrame = nullptr;

private:
    std::string m_name;
    Log& m_log;
};

// A real-wiring drawing window that runs its own simulation.
class CFakeWiringFrame : public CFrameBase, public ISimulatedFrame {
public:
    // The entries carry no title, so two of these frames writing to one log could not be told
    // apart.
    explicit CFakeWiringFrame(Log& log) : m_log(log) {}
    bool StartSimulation() override
    {
        m_log.push_back("wiring start");
        return m_bStarts;
    }
    bool m_bStarts = true;
    void StepSimulation() override { m_log.push_back("wiring step"); }
    void StopSimulation() override { m_log.push_back("wiring stop"); }

private:
    Log& m_log;
};

class SimulationClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is created.
        EnsureQtApplication();
        // Installed before InitInstance, so messages raised during start-up are recorded as well.
        // The application takes ownership and the fixture keeps a plain pointer.
        prompt = &app.InstallPrompt(std::make_unique<CScriptedPrompt>());
        app.SetInstallFolder(ZARVO_BUILD_INSTALL_DIR);
        ASSERT_TRUE(app.InitInstance(false));
        frame = app.GetMainFrame();
    }
    void TearDown() override
    {
        // A test that ends early at a failed ASSERT can leave its run going; it is stopped before
        // the windows of its views are closed.
        if (frame->IsSimulating())
            frame->OnSimulationStop();
        // Members are destroyed in reverse order, log and docs before app, so the windows are
        // closed here while everything their views refer to still exists.
        frame->GetMdiArea()->closeAllSubWindows();
    }

    // A schematic with its view in a drawing window titled title.
    CFakeView* OpenSchematic(const std::string& title)
    {
        auto doc = std::make_unique<CCircuitDoc>(&undo);
        doc->SetTitle(title);
        auto* view = new CFakeView(title, log);
        view->m_pFrame = frame;
        // The view gets a plain pointer. Moving the unique_ptr into docs below does not move the
        // document itself, so the pointer stays good.
        view->SetDocument(doc.get());
        auto* child = new CFrameBase;
        child->SetView(view);
        child->setWindowTitle(QString::fromStdString(title));
        frame->GetMdiArea()->addSubWindow(child);
        child->show();
        // The schematic opened last is the active one, and tests that check the mode or run a
        // single drawing rely on that.
        frame->GetMdiArea()->setActiveSubWindow(child);
        docs.push_back(std::move(doc));
        return view;
    }
    CFakeView* OpenProjectSchematic(const std::string& title)
    {
        // OpenSchematic has just pushed the document, so docs.back() below is the one that belongs
        // to this view.
        CFakeView* view = OpenSchematic(title);
        frame->GetDocumentGroups().m_circuits.Add(title, docs.back().get());
        return view;
    }
    CFakeView* OpenOtherSchematic(const std::string& title)
    {
        CFakeView* view = OpenSchematic(title);
        // Entered in the registry instead of m_circuits: an active drawing found here gives mode
        // 3, one of the project gives mode 1.
        frame->GetDocumentGroups().m_registry.Register(title, docs.back().get());
        return view;
    }
    void Activate(CFakeView* view) { frame->GetMdiArea()->setActiveSubWindow(view->GetParentFrame()); }
    void Tick(int n = 1)
    {
        // Sends the timer's message directly, so a test gets an exact number of ticks without
        // waiting for real time.
        for (int i = 0; i < n; ++i)
            frame->SendMessage(ZarvoMsg::Timer, CMainFrame::kSimulationTimer, 0);
    }

    CSimulatorApp app;
    CScriptedPrompt* prompt = nullptr;
    CMainFrame* frame = nullptr;
    // Declared before docs, so it outlives the documents built on it.
    CUndoManager undo;
    std::vector<std::unique_ptr<CCircuitDoc>> docs;
    Log log;
};
} // namespace

TEST_F(SimulationClock, StartWithoutAKnownDrawingDoesNothing)
{
    frame->OnSimulationStart(); // no drawing open
    OpenSchematic("untitled");  // a window in none of the maps
    EXPECT_EQ(frame->GetSimulationMode(), -1);
    frame->OnSimulationStart();
    // Without a run, a timer message must neither step a view nor advance the simulation flag.
    Tick();
    EXPECT_FALSE(frame->IsSimulating());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(prompt->GetCount(), 0u);
    EXPECT_EQ(app.GetSimulationFlag(), 0);
}

TEST_F(SimulationClock, ProjectRunStepsEveryOpenProjectSchematicInKeyOrder)
{
    // Opened in the reverse of key order, so the log can tell key order from opening order.
    OpenProjectSchematic("b.CPG");
    OpenProjectSchematic("a.CPG");
    EXPECT_EQ(frame->GetSimulationMode(), 1);
    frame->OnSimulationStart();
    ASSERT_TRUE(frame->IsSimulating());
    EXPECT_TRUE(app.IsSimulating());
    EXPECT_TRUE(frame->IsTimerRunning(CMainFrame::kSimulationTimer));
    Tick(3);
    // The flag counts ticks, not view steps: three ticks over two views give six "step" entries
    // and a flag of 3.
    EXPECT_EQ(app.GetSimulationFlag(), 3);
    frame->OnSimulationStop();
    // Each view finishes its whole start sequence before the next one begins, and likewise its
    // stop sequence; only the steps alternate between the views.
    EXPECT_EQ(log, (Log{"a.CPG start", "a.CPG push", "a.CPG clear", "b.CPG start", "b.CPG push", "b.CPG clear",
                        "a.CPG step", "b.CPG step", "a.CPG step", "b.CPG step", "a.CPG step", "b.CPG step",
                        "a.CPG stop", "a.CPG clear", "a.CPG select", "b.CPG stop", "b.CPG clear", "b.CPG select"}));
    EXPECT_FALSE(frame->IsSimulating());
    EXPECT_FALSE(app.IsSimulating());
    EXPECT_FALSE(frame->IsTimerRunning(CMainFrame::kSimulationTimer));
    EXPECT_EQ(app.GetSimulationFlag(), 0);
    // The next run counts from 1 again.
    frame->OnSimulationStart();
    Tick();
    EXPECT_EQ(app.GetSimulationFlag(), 1);
}

TEST_F(SimulationClock, StartWhilePausedResumesWithoutStartingAgain)
{
    OpenProjectSchematic("a.CPG");
    frame->OnSimulationStart();
    // K1 serves as a marker. Stopping empties the maps, so finding it after the second start shows
    // that the run was resumed and not begun anew.
    app.GetNameMaps().FindOrAdd(app.GetNameMaps().GetCoilMap(), "K1", 0, nullptr);
    frame->OnSimulationPause();
    EXPECT_TRUE(frame->IsPaused());
    EXPECT_FALSE(frame->IsTimerRunning(CMainFrame::kSimulationTimer));
    // Emptied so that a single call to the view during the resume would show.
    log.clear();
    frame->OnSimulationStart();
    EXPECT_FALSE(frame->IsPaused());
    EXPECT_TRUE(frame->IsTimerRunning(CMainFrame::kSimulationTimer));
    EXPECT_TRUE(log.empty());
    EXPECT_NE(CNameMaps::Find(app.GetNameMaps().GetCoilMap(), "K1"), nullptr); // maps kept
    // Pause twice resumes too; pause without a run does nothing.
    frame->OnSimulationPause();
    frame->OnSimulationPause();
    EXPECT_FALSE(frame->IsPaused());
    frame->OnSimulationStop();
    frame->OnSimulationPause();
    EXPECT_FALSE(frame->IsPaused());
    EXPECT_EQ(CNameMaps::Find(app.GetNameMaps().GetCoilMap(), "K1"), nullptr); // cleared at stop
}

TEST_F(SimulationClock, StartWhileRunningLeavesANewlyActiveDrawingOut)
{
    OpenProjectSchematic("a.CPG");
    frame->OnSimulationStart();
    CFakeView* other = OpenOtherSchematic("/home/x/other.CPG");
    Activate(other);
    // The other drawing is active by now. Had this start chosen the drawings afresh, entries of
    // other.CPG would appear in the log.
    frame->OnSimulationStart();
    Tick();
    frame->OnSimulationStop();
    EXPECT_EQ(log, (Log{"a.CPG start", "a.CPG push", "a.CPG clear", "a.CPG step", "a.CPG stop", "a.CPG clear",
                        "a.CPG select"}));
}

TEST_F(SimulationClock, FailedProjectStartStopsTheViewsStartedSoFarInOrder)
{
    OpenProjectSchematic("a.CPG");
    OpenProjectSchematic("b.CPG");
    OpenProjectSchematic("c.CPG")->m_bStarts = true;
    Activate(OpenProjectSchematic("b2.CPG"));
    // Key order: a, b, b2, c; b2 refuses.
    for (auto& [title, item] : frame->GetDocumentGroups().m_circuits.GetItems())
        if (title == "b2.CPG")
            static_cast<CFakeView*>(item->m_pDocument->GetFirstView())->m_bStarts = false;
    frame->OnSimulationStart();
    // The refusing b2 is neither selected nor stopped, and c is not even asked to start. The
    // roll-back calls select and then stop for each started view, without the clear of a normal
    // stop, whose order is stop, clear, select.
    EXPECT_EQ(log, (Log{"a.CPG start", "a.CPG push", "a.CPG clear", "b.CPG start", "b.CPG push", "b.CPG clear",
                        "b2.CPG start", "a.CPG select", "a.CPG stop", "b.CPG select", "b.CPG stop"}));
    EXPECT_FALSE(frame->IsSimulating());
    EXPECT_EQ(frame->GetStoredMode(), 0);
    EXPECT_FALSE(frame->IsTimerRunning(CMainFrame::kSimulationTimer));
    EXPECT_EQ(prompt->GetMessageTexts(), std::vector<std::string>{"시뮬레이션 시작 할수없습니다."});
}

TEST_F(SimulationClock, OtherSchematicAndWiringRunsStepOnlyTheActiveDrawing)
{
    // Open and in the project, but not active, so it must leave no entry in the log.
    OpenProjectSchematic("p.CPG");
    OpenOtherSchematic("[ECT] - 1");
    EXPECT_EQ(frame->GetSimulationMode(), 3);
    frame->OnSimulationStart();
    Tick(2);
    frame->OnSimulationStop();
    EXPECT_EQ(log, (Log{"[ECT] - 1 start", "[ECT] - 1 push", "[ECT] - 1 clear", "[ECT] - 1 step", "[ECT] - 1 step",
                        "[ECT] - 1 stop", "[ECT] - 1 clear", "[ECT] - 1 select"}));

    log.clear();
    auto* wiring = new CFakeWiringFrame(log);
    wiring->setWindowTitle(QStringLiteral("[실배선] - 1"));
    frame->GetMdiArea()->addSubWindow(wiring);
    wiring->show();
    frame->GetMdiArea()->setActiveSubWindow(wiring);
    // The key is the window's title. A null document is enough because the run calls the window
    // itself.
    frame->GetDocumentGroups().m_reals.Add("[실배선] - 1", nullptr);
    EXPECT_EQ(frame->GetSimulationMode(), 2);
    frame->OnSimulationStart();
    Tick();
    frame->OnSimulationStop();
    EXPECT_EQ(log, (Log{"wiring start", "wiring step", "wiring stop"}));
}

TEST_F(SimulationClock, StopWithoutARunClearsTheChartQuietly)
{
    // Set by hand, so that the stop has something to clear although no run was started.
    frame->GetChart().GetModel().SetSimulation(1);
    frame->OnSimulationStop();
    EXPECT_FALSE(frame->GetChart().GetModel().IsSimulating());
    EXPECT_FALSE(frame->IsSimulating());
    EXPECT_EQ(prompt->GetCount(), 0u);
}

TEST_F(SimulationClock, FaultReportedInsideAStepStopsTheRunAfterTheStep)
{
    // Opened first, so b is the active window; a is still stepped first because its key comes
    // first.
    CFakeView* a = OpenProjectSchematic("a.CPG");
    OpenProjectSchematic("b.CPG");
    frame->OnSimulationStart();
    log.clear();
    a->m_nFaultInStep = 1135;
    Tick();
    // No engine is stopped while a's step runs; b is not stepped once the run is stopping.
    EXPECT_EQ(log, (Log{"a.CPG step", "a.CPG stop", "a.CPG clear", "a.CPG select", "b.CPG stop", "b.CPG clear",
                        "b.CPG select"}));
    EXPECT_FALSE(frame->IsSimulating());
    EXPECT_EQ(prompt->GetMessageTexts(), std::vector<std::string>{"PLC simulator Error!"});
}

TEST_F(SimulationClock, EachFaultCodeIsToldOncePerRun)
{
    // Each code is reported twice. A stopping code gives one message, since the first report ends
    // the run; 1126 leaves the run going and gives one per report, hence 2.
    const struct {
        std::uint32_t code;
        const char* text; // null: no message
        bool stops;
        std::size_t messages; // after two reports
    } cases[] = {
        {1124, "[경고] 합선입니다.", true, 1},
        {1128, "AC와 DC는 혼용할 수 없습니다!", true, 1},
        {1134, "PLC Time Out!", true, 1},
        {1135, "PLC simulator Error!", true, 1},
        {1126, "같은 이름의 출력 객체가 존재합니다!", false, 2},
        {1125, nullptr, false, 0},
        {1127, nullptr, false, 0},
    };
    OpenProjectSchematic("a.CPG");
    for (const auto& c : cases) {
        prompt->Clear();
        frame->OnSimulationStart();
        ASSERT_TRUE(frame->IsSimulating());
        frame->SendMessage(ZarvoMsg::SimulationFault, c.code, 0);
        frame->SendMessage(ZarvoMsg::SimulationFault, c.code, 0);
        EXPECT_EQ(frame->IsSimulating(), !c.stops) << c.code;
        ASSERT_EQ(prompt->GetCount(), c.messages) << c.code;
        // Where text is null the count above was asserted to be 0, so the loop body does not run
        // and no string is compared with null.
        for (const std::string& text : prompt->GetMessageTexts())
            EXPECT_EQ(text, c.text) << c.code;
        // After a stopping code the run is already over. After the others this ends it, so that
        // the next case begins a new run.
        frame->OnSimulationStop();
    }
}

TEST_F(SimulationClock, ClosingAndTheChartAreRefusedAsTheRunRequires)
{
    // Shown first, so that the visibility checks after the refused close and the refused update
    // mean something.
    frame->show();
    frame->ExecuteCommand(ZarvoCmd::TimingChart);
    EXPECT_EQ(prompt->GetMessageTexts(), std::vector<std::string>{"시뮬리이션을 실행해야합니다."});
    EXPECT_FALSE(frame->GetChart().IsCreated());

    OpenProjectSchematic("a.CPG");
    frame->OnSimulationStart();
    prompt->Clear();
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(prompt->GetMessageTexts(),
              std::vector<std::string>{"시뮬레이션이 동작 중입니다.\n\n시뮬레이션을 정지후 닫아주시기 바랍니다."});
    // A second start's file is dropped during a run.
    EXPECT_FALSE(frame->OnCopyData("/p/a.CPG$"));
    EXPECT_EQ(frame->GetForwardedPath(), "");
    // The update program is refused silently during a run.
    prompt->Clear();
    // The command counts as handled, hence true, even though it is refused.
    EXPECT_TRUE(frame->ExecuteCommand(ZarvoCmd::InternetUpdate));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(prompt->GetCount(), 0u);

    auto& maps = app.GetNameMaps();
    // Added out of order and to two maps, while the chart is expected to list K1, K2, PB1.
    maps.FindOrAdd(maps.GetSwitchMap(), "PB1", 0, nullptr);
    maps.FindOrAdd(maps.GetCoilMap(), "K2", 0, nullptr);
    maps.FindOrAdd(maps.GetCoilMap(), "K1", 0, nullptr);
    frame->ExecuteCommand(ZarvoCmd::TimingChart);
    ASSERT_TRUE(frame->GetChart().IsCreated());
    EXPECT_TRUE(frame->GetChart().GetWindow()->isVisible());
    std::vector<std::string> names;
    for (const auto& t : frame->GetChart().GetModel().GetTraces())
        names.push_back(t.m_strName);
    EXPECT_EQ(names, (std::vector<std::string>{"K1", "K2", "PB1"}));
    frame->OnSimulationStop();
    // Stopping the run also hides the chart's window.
    EXPECT_FALSE(frame->GetChart().GetWindow()->isVisible());
}

TEST_F(SimulationClock, ARefusedWiringStartLeavesNothingRunning)
{
    auto* wiring = new CFakeWiringFrame(log);
    wiring->m_bStarts = false;
    wiring->setWindowTitle(QStringLiteral("[실배선] - 1"));
    frame->GetMdiArea()->addSubWindow(wiring);
    wiring->show();
    frame->GetMdiArea()->setActiveSubWindow(wiring);
    frame->GetDocumentGroups().m_reals.Add("[실배선] - 1", nullptr);
    frame->OnSimulationStart();
    EXPECT_FALSE(frame->IsSimulating());
    EXPECT_EQ(prompt->GetMessageTexts(), std::vector<std::string>{"시뮬레이션 시작 할수없습니다."});
    // A tick and a stop would each add an entry if the frame still held the refused window as
    // running.
    Tick();
    frame->OnSimulationStop();
    // Neither stepped nor stopped: it never ran.
    EXPECT_EQ(log, (Log{"wiring start"}));
}
