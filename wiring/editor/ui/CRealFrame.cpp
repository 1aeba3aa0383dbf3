#include "wiring/editor/ui/CRealFrame.h"

#include "model/SimEngineServices.h"
#include "platform/doc/IUserPrompt.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealElementHelpDlg.h"
#include "wiring/editor/ui/CRealPageOptionDlg.h"
#include "wiring/editor/ui/CRealSimulation.h"
#include "wiring/editor/ui/IRealFrameHost.h"
#include "wiring/objects/CTreeManager.h"

#include <algorithm>

// The engine repaints through this when the view is not a repaint target of its own.
class CRealFrameSimView : public ISimView {
public:
    explicit CRealFrameSimView(CRealFrame& frame) : m_frame(frame) {}
    void InvalidateSimulationView() override
    {
        if (CRealView* view = m_frame.GetView())
            view->RedrawAll();
    }

private:
    CRealFrame& m_frame;
};

CRealFrame::CRealFrame(IRealFrameHost& host, CRealDoc* document, QWidget* parent) : CFrameBase(parent), m_host(host)
{
    auto* view = new CRealView(this);
    m_pView = view;
    view->SetOwner(this);
    view->SetEditorHost(this);
    SetView(view);
    if (document)
        view->SetDocument(document);
    OnUpdateFrameTitle();
    RegisterCommands();
}

CRealFrame::~CRealFrame()
{
    // The markers are roots of the drawing; a frame that goes leaves no marker text behind.
    if (m_pSimulationMarker)
        RemoveMarker(m_pSimulationMarker, kSimulationText);
    if (m_pDrawingLineMarker)
        RemoveMarker(m_pDrawingLineMarker, kDrawingLineText);
}

CRealView* CRealFrame::GetView() const
{
    return m_pView.data();
}

CRealDoc* CRealFrame::GetDocument() const
{
    // The view hears when its document goes; the frame asks it.
    return m_pView ? m_pView->GetRealDoc() : nullptr;
}

std::string CRealFrame::GetFrameTitle() const
{
    return windowTitle().toStdString();
}

bool CRealFrame::Simulating() const
{
    return Doc() && Doc()->IsSimulating();
}

void CRealFrame::MarkModified()
{
    if (Doc())
        Doc()->SetModifiedFlag(true);
}

void CRealFrame::Invalidate(bool update)
{
    if (CRealView* view = GetView()) {
        view->viewport()->update();
        if (update)
            view->RedrawAll();
    }
}

ISimView* CRealFrame::SimView()
{
    if (auto* own = dynamic_cast<ISimView*>(GetView()))
        return own;
    if (!m_pSimViewAdapter)
        m_pSimViewAdapter = std::make_unique<CRealFrameSimView>(*this);
    return m_pSimViewAdapter.get();
}

// ---------------------------------------------------------------------------------------------
// Simulation

bool CRealFrame::StartSimulation()
{
    CRealView* view = GetView();
    if (!view || !Doc())
        return false;
    // A press held on the stopped drawing (the run started from the keyboard) is let go first: the
    // run's presses are made in the run, and it starts from the drawing the release leaves.
    view->GetCommand().LetGoBeforeRun(Doc(), view);
    CRealSimulation simulation;
    const int started = simulation.StartEngine(SimView(), *Doc());
    if (!started)
        return false; // a refused start leaves the drawing, its grid and its tool as they were
    ReturnToSelectMode();
    Doc()->SetToolMode(CRealDoc::kToolSimulation);
    Doc()->SetSimulating(1);
    m_nSavedGrid = Doc()->IsGridVisible();
    Doc()->SetGridVisible(0);
    view->GetLattice().SetVisible(false);
    Doc()->GetTree().SetSimulatingAll(Doc()->IsSimulating());
    MakeMarker(m_pSimulationMarker, kSimulationText);
    Invalidate();
    return true;
}

void CRealFrame::StepSimulation()
{
    if (!Doc())
        return;
    // A click quicker than a step, held for the step after it, is let go once that step has run.
    if (CRealView* view = GetView())
        view->GetCommand().LetGoAfterStep(Doc(), view, true);
    CRealSimulation simulation;
    simulation.StepEngine(SimView(), *Doc());
    // The labels read the step's currents and voltages; none moves.
    Doc()->GetTree().UpdateLabelReadings();
}

std::vector<std::string> CRealFrame::GetOperatedSwitchNames()
{
    if (!Doc() || !Doc()->IsSimulating())
        return {};
    return CRealSimulation().GetOperatedSwitchNames(*Doc());
}

void CRealFrame::StopSimulation()
{
    if (!Doc())
        return;
    Doc()->SetSimulating(0);
    // A button held down when the run stops was pressed for the run, and ends with it.
    if (CRealView* view = GetView())
        view->GetCommand().EndRunPress();
    Doc()->SetGridVisible(m_nSavedGrid);
    if (CRealView* view = GetView())
        view->GetLattice().SetVisible(m_nSavedGrid != 0);
    Doc()->GetTree().SetSimulatingAll(0);
    CRealSimulation simulation;
    simulation.StopEngine(SimView(), *Doc());
    // The labels read the values of the start again; none moves.
    Doc()->GetTree().UpdateLabelReadings();
    Doc()->SetToolMode(CRealDoc::kToolSelect);
    RemoveSimulationMarker();
    RemoveDrawingLineMarker();
    m_host.StopAllSounds();
    // Every object is back in its state at the start, the grid may be back: all of it once.
    Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Select mode and markers

void CRealFrame::ReturnToSelectMode()
{
    CRealView* view = GetView();
    if (!view || !Doc())
        return;
    CCommand_m& command = view->GetCommand();
    if (Doc()->GetToolMode() == CRealDoc::kToolConnect) {
        command.FinishWire(Doc(), view);
        // Whatever of a wire was left unfinished goes with its chain.
        if (!command.GetPendingSegments().empty())
            command.CancelWire(Doc(), view);
    }
    Doc()->SetToolMode(CRealDoc::kToolSelect);
    RemoveDrawingLineMarker();
    m_nCurrentTool = kCmdSelect;
}

void CRealFrame::RemoveDrawingLineMarker()
{
    if (RemoveMarker(m_pDrawingLineMarker, kDrawingLineText))
        KeepSheetSnapshot();
}

void CRealFrame::KeepSheetSnapshot()
{
    if (CRealView* view = GetView(); view && Doc())
        view->GetCommand().RenewSheetSnapshot(Doc());
}

void CRealFrame::RemoveSimulationMarker()
{
    RemoveMarker(m_pSimulationMarker, kSimulationText);
}

void CRealFrame::SetCurrentTool(int id)
{
    m_nCurrentTool = id;
}

bool CRealFrame::IsNotice(const CObj* object) const
{
    return object && (object == m_pSimulationMarker || object == m_pDrawingLineMarker);
}

namespace {
// A text object that looks like a marker of the frame: an undo step taken while the marker was
// shown brings back a copy of it, which is no longer the frame's.
bool IsRealFrameMarkerCopy(CObj* object, const char* text)
{
    auto* font = dynamic_cast<CObjFont*>(object);
    return font && font->GetLabelType() == CObjFont::kFreeText && font->GetText() == text &&
           font->GetTextColor() == CRealFrame::kMarkerColour;
}
} // namespace

bool CRealFrame::RemoveMarker(CObjFont*& marker, const char* text)
{
    if (!Doc()) {
        marker = nullptr;
        return false;
    }
    CTreeManager& tree = Doc()->GetTree();
    std::vector<CObj*>* selection = GetView() ? &GetView()->GetCommand().GetSelection() : nullptr;
    auto unselect = [selection](CObj* object) {
        if (selection)
            selection->erase(std::remove(selection->begin(), selection->end(), object), selection->end());
    };
    std::vector<CObj*> doomed;
    for (CObj* root : tree.Roots())
        if (root && (root == marker || IsRealFrameMarkerCopy(root, text)))
            doomed.push_back(root);
    for (CObj* object : doomed) {
        unselect(object);
        if (tree.DetachRoot(object))
            tree.DeleteObject(object, selection);
    }
    marker = nullptr;
    return !doomed.empty();
}

void CRealFrame::RemoveStrayMarkers()
{
    bool removed = false;
    if (!m_pDrawingLineMarker)
        removed = RemoveMarker(m_pDrawingLineMarker, kDrawingLineText) || removed;
    if (!m_pSimulationMarker)
        removed = RemoveMarker(m_pSimulationMarker, kSimulationText) || removed;
    if (removed)
        KeepSheetSnapshot();
}

void CRealFrame::MakeMarker(CObjFont*& marker, const char* text)
{
    if (!Doc())
        return;
    CTreeManager& tree = Doc()->GetTree();
    // One marker of a kind: an old one (or a copy of it) goes first.
    RemoveMarker(marker, text);
    auto font = std::make_unique<CObjFont>(CObjFont::kFreeText, 0, text);
    CLogFont logFont = font->GetLogFont();
    // Twice as wide as well as twice as high: the text's box (its width per character times its
    // characters) is where a repaint looks for it. Kept at the plain width, the box ended halfway
    // along the written text, and a repaint of a part beside it erased the rest ("On Simulati").
    logFont.lfWidth *= 2;
    logFont.lfHeight *= 2;
    logFont.lfWeight *= 2;
    font->SetLogFont(logFont);
    font->SetTextColor(kMarkerColour);
    const CPoint corner = CTreeManager::MarkerCorner().TopLeft();
    font->MoveTo(CRect(corner.x, corner.y, corner.x + 85, corner.y + 85), 0);
    font->SetVisible(1);
    marker = font.get();
    tree.Add(std::move(font));
}

// ---------------------------------------------------------------------------------------------
// The editor host of the view's command processor

IUserPrompt& CRealFrame::Prompt()
{
    return m_host.GetPrompt();
}

bool CRealFrame::EditProperties(int kind, CObjInfo& info)
{
    return m_host.EditProperties(kind, info);
}

bool CRealFrame::AskText(std::string& text)
{
    return m_host.AskText(text);
}

void CRealFrame::ShowContextMenu(IRealEditView*, CPoint screen)
{
    m_host.ShowContextMenu(*this, screen);
}

void CRealFrame::ShowDescription(CObj* object)
{
    CRealElementHelpDlg::OpenFor(m_pDescription, this, object, m_host.GetHelpBooks());
}

void CRealFrame::OpenPageSetup(CRealDoc* document, IRealEditView* view)
{
    // As CRealPageOptionDlg::Run does, with the modal run through the host (tests answer it).
    if (!document)
        return;
    CRealPageOptionDlg dialog(document, view, this);
    m_host.RunDialog(dialog);
}

std::vector<SRealPartListEntry> CRealFrame::GetPartList()
{
    return m_host.GetPartList();
}

void CRealFrame::BeginProgress(const std::string& text, int maximum)
{
    m_host.BeginProgress(text, maximum);
}

void CRealFrame::StepProgress()
{
    m_host.StepProgress();
}

void CRealFrame::EndProgress()
{
    m_host.EndProgress();
}
