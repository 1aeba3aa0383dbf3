// The simulation clock of the main frame: which drawings a run takes, their start, the 100 ms
// steps, pause, stop, and the engines' fault reports.
#include "app/CMainFrame.h"

#include "app/CAppEngineServices.h"
#include "app/CSimulatorApp.h"
#include "app/chart/CChartMain.h"
#include "platform/ui/CFrameBase.h"
#include "platform/ui/CViewBase.h"
#include "platform/ui/CWinAppBase.h"
#include "platform/doc/ISimulatedDocument.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/MessageIds.h"
#include "model/CSimEngine.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitItem.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealFrame.h"

#include <QMenuBar>

namespace {
// A drawing that runs is pushed, not edited: it takes the push tool with nothing selected, and
// gets the select tool back with its run.
void TakePushTool(ISimulatedView* view)
{
    view->SetPushTool();
    view->ClearSelection();
}

void EndRun(ISimulatedView* view)
{
    view->StopSimulation();
    view->ClearSelection();
    view->OnSelectTool();
}

enum FaultCode : std::uint32_t {
    faultShortCircuit = 1124,
    faultNoPower = 1125,
    faultDuplicateOutput = 1126,
    faultMixedSupply = 1128,
    faultPlcTimeOut = 1134,
    faultPlcSimulator = 1135,
};

// The message of a fault that stops the run; null for every other code.
const char* StoppingFaultText(std::uint32_t nCode)
{
    switch (nCode) {
    case faultShortCircuit: return "[경고] 합선입니다.";
    case faultMixedSupply: return "AC와 DC는 혼용할 수 없습니다!";
    case faultPlcTimeOut: return "PLC Time Out!";
    case faultPlcSimulator: return "PLC simulator Error!";
    default: return nullptr;
    }
}
} // namespace

ISimulatedView* CMainFrame::ViewOf(CCircuitItem* pItem) const
{
    if (!pItem || !pItem->m_pDocument)
        return nullptr;
    return dynamic_cast<ISimulatedView*>(pItem->m_pDocument->GetFirstView());
}

ISimulatedView* CMainFrame::PrepareView(CCircuitItem* pItem)
{
    ISimulatedView* view = ViewOf(pItem);
    // Without the application's name maps a contact would not follow its coil in another drawing,
    // nor faults reach this frame: every engine gets them before it starts.
    if (view && m_pEngineServices)
        pItem->m_pDocument->GetSimEngine().SetServices(m_pEngineServices->GetServices());
    return view;
}

std::int32_t CMainFrame::GetSimulationMode() const
{
    CFrameBase* child = GetActiveChild();
    if (!child)
        return modeInvalid;
    const std::string title = child->windowTitle().toStdString();
    if (m_groups.m_circuits.GetItems().count(title))
        return modeProject;
    if (m_groups.m_reals.GetItems().count(title))
        return modeWiring;
    if (m_groups.m_registry.GetItems().count(title))
        return modeOther;
    return modeInvalid;
}

bool CMainFrame::StartDocumentsSimulation(std::int32_t nMode)
{
    switch (nMode) {
    case modeProject: {
        std::vector<ISimulatedView*> started;
        for (auto& [title, item] : m_groups.m_circuits.GetItems()) {
            ISimulatedView* view = PrepareView(item.get());
            if (!view)
                continue;
            if (!view->StartSimulation()) {
                // Nothing stays running: the views started so far stop again, in the same order.
                for (ISimulatedView* v : started) {
                    v->OnSelectTool();
                    v->StopSimulation();
                }
                return false;
            }
            TakePushTool(view);
            started.push_back(view);
        }
        return true;
    }
    case modeWiring: {
        CFrameBase* child = GetActiveChild();
        if (!child || !m_groups.m_reals.GetItems().count(child->windowTitle().toStdString()))
            return true;
        auto* frame = dynamic_cast<ISimulatedFrame*>(child);
        if (!frame)
            return false;
        // As every schematic engine of a run, the drawing's engine reports its faults to this frame.
        if (auto* real = dynamic_cast<CRealFrame*>(child); real && real->GetDocument() && m_pEngineServices)
            real->GetDocument()->GetSimEngine().SetServices(m_pEngineServices->GetServices());
        // A refused start leaves nothing to step or stop.
        if (!frame->StartSimulation())
            return false;
        m_pStartedFrame = frame;
        m_pStartedFrameObject = child;
        return true;
    }
    case modeOther: {
        CFrameBase* child = GetActiveChild();
        if (!child)
            return true;
        auto& items = m_groups.m_registry.GetItems();
        auto it = items.find(child->windowTitle().toStdString());
        if (it == items.end())
            return true;
        ISimulatedView* view = PrepareView(it->second.get());
        if (!view)
            return false;
        if (!view->StartSimulation()) {
            view->OnSelectTool();
            return false;
        }
        m_pStartedView = view;
        m_pStartedViewWidget = dynamic_cast<CViewBase*>(it->second->m_pDocument->GetFirstView());
        TakePushTool(view);
        return true;
    }
    default: return true;
    }
}

void CMainFrame::StepDocumentsSimulation(std::int32_t nMode)
{
    m_bInStep = true;
    switch (nMode) {
    case modeProject:
        for (auto& [title, item] : m_groups.m_circuits.GetItems()) {
            if (m_nDeferredFault)
                break; // the run is stopping: no further document steps
            if (ISimulatedView* view = ViewOf(item.get()))
                view->StepSimulation();
        }
        break;
    case modeWiring:
        if (m_pStartedFrame && m_pStartedFrameObject)
            m_pStartedFrame->StepSimulation();
        break;
    case modeOther:
        if (m_pStartedView && m_pStartedViewWidget)
            m_pStartedView->StepSimulation();
        break;
    default: break;
    }
    m_bInStep = false;
    if (CSimulatorApp* app = SimApp()) {
        app->SetSimulationFlag(app->GetSimulationFlag() + 1);
        // A wiring drawing's switches are moved by their parts, which publish nothing under their
        // names: the chart asks the drawing where they stand.
        std::vector<std::string> operatedSwitches;
        if (nMode == modeWiring && m_pStartedFrame && m_pStartedFrameObject)
            operatedSwitches = m_pStartedFrame->GetOperatedSwitchNames();
        m_pChart->Sample(app->GetNameMaps(), operatedSwitches);
    }
}

void CMainFrame::StopDocumentsSimulation(std::int32_t nMode)
{
    switch (nMode) {
    case modeProject:
        for (auto& [title, item] : m_groups.m_circuits.GetItems()) {
            if (ISimulatedView* view = ViewOf(item.get()))
                EndRun(view);
        }
        break;
    case modeWiring:
        if (m_pStartedFrame && m_pStartedFrameObject)
            m_pStartedFrame->StopSimulation();
        m_pStartedFrame = nullptr;
        m_pStartedFrameObject = nullptr;
        break;
    case modeOther:
        if (m_pStartedView && m_pStartedViewWidget)
            EndRun(m_pStartedView);
        m_pStartedView = nullptr;
        m_pStartedViewWidget = nullptr;
        break;
    default: break;
    }
    if (CSimulatorApp* app = SimApp())
        app->SetSimulationFlag(0);
}

void CMainFrame::OnSimulationStart()
{
    const std::int32_t mode = GetSimulationMode();
    if (mode == modeInvalid)
        return;
    if (m_nSimulating) {
        // A paused run resumes with the documents it started with; a running one goes on.
        if (m_nPaused) {
            SetTimer(kSimulationTimer, kTickMs);
            m_nPaused = 0;
        }
        return;
    }
    m_nSimulationMode = mode;
    CSimulatorApp* app = SimApp();
    if (app)
        app->ClearNameMaps();
    if (StartDocumentsSimulation(mode)) {
        m_nSimulating = 1;
        m_nFaultShown = 0;
        if (m_pApp)
            m_pApp->SetSimulating(true);
        m_pChart->SetSimulation(1);
        SetTimer(kSimulationTimer, kTickMs);
        return;
    }
    m_nSimulating = 0;
    m_nPaused = 0;
    m_nSimulationMode = modeNone;
    if (m_pApp) {
        m_pApp->SetSimulating(false);
        m_pApp->GetPrompt().ShowError("시뮬레이션 시작 할수없습니다.");
    }
}

void CMainFrame::OnSimulationPause()
{
    if (!m_nSimulating)
        return;
    if (m_nPaused) {
        m_nPaused = 0;
        SetTimer(kSimulationTimer, kTickMs);
    } else {
        m_nPaused = 1;
        KillTimer(kSimulationTimer);
    }
}

void CMainFrame::OnSimulationStop()
{
    menuBar()->setEnabled(true);
    m_nFaultShown = 0;
    m_nDeferredFault = 0;
    KillTimer(kSimulationTimer);
    StopDocumentsSimulation(m_nSimulationMode);
    m_nSimulating = 0;
    m_nPaused = 0;
    m_nSimulationMode = modeNone;
    if (m_pApp)
        m_pApp->SetSimulating(false);
    if (CSimulatorApp* app = SimApp())
        app->ClearNameMaps();
    m_pChart->RemoveSelection();
    m_pChart->SetSimulation(0);
    m_pChart->Hide();
}

void CMainFrame::OnTimer()
{
    if (!m_nSimulating)
        return;
    StepDocumentsSimulation(m_nSimulationMode);
    // A fault reported from inside the step stops the run only now, when no engine is in the
    // middle of its step any more.
    if (const std::uint32_t code = m_nDeferredFault) {
        m_nDeferredFault = 0;
        OnSimulationMessage(code);
    }
}

void CMainFrame::OnSimulationMessage(std::uint32_t nCode)
{
    if (nCode == faultDuplicateOutput) {
        if (m_pApp)
            m_pApp->GetPrompt().ShowWarning("같은 이름의 출력 객체가 존재합니다!");
        return;
    }
    const char* text = StoppingFaultText(nCode);
    if (!text)
        return; // 1125 and unknown codes
    // Reports that arrive after the run has ended (several engines report the same short circuit
    // in one tick) are not told again: one message per run.
    if (!m_nSimulating)
        return;
    if (m_bInStep) {
        if (!m_nDeferredFault)
            m_nDeferredFault = nCode;
        return;
    }
    SendMessage(ZarvoMsg::Command, ZarvoCmd::SimulationStop, 0);
    if (!m_nFaultShown) {
        m_nFaultShown = 1;
        if (m_pApp)
            m_pApp->GetPrompt().ShowError(text);
    }
}
