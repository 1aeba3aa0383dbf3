// The schematic view's life cycle, its updates and what it repaints, its answers as the objects'
// view, and the simulation hooks. The painting and printing are in CCircuitViewPaint.cpp, the mouse,
// the keys and what they work on in CCircuitViewMouse.cpp, the window's commands in
// CCircuitViewCommands.cpp.
#include "schematic/ui/CCircuitView.h"

#include "model/CElectricObj.h"
#include "model/CSimEngine.h"
#include "model/CWireObj.h"
#include "model/CircuitCodes.h"
#include "model/ui/CTextInPlaceEdit.h"
#include "model/ui/dialogs/ElementDialogRunner.h"
#include "model/ui/dialogs/IElementNameLookup.h"
#include "platform/ui/CQtUserPrompt.h"
#include "platform/doc/CommandIds.h"
#include "schematic/commands/CInsertElementCommand.h"
#include "schematic/commands/CSplitWiresCommand.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitObjectTree.h"
#include "schematic/CCircuitSpatialIndex.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/ui/CDrawTool.h"
#include "schematic/ui/CSchematicHost.h"

#include <algorithm>
#include <climits>

using namespace circuit;

namespace {

QRect ToQRect(const CRect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

class CNameLookup : public IElementNameLookup {
public:
    explicit CNameLookup(const CCircuitView* view) : m_pView(view) {}
    bool IsObjectNameUnique(const CElectricObj* element, const std::string& name) override
    {
        return m_pView->IsObjectNameUnique(element, name);
    }

private:
    const CCircuitView* m_pView;
};

} // namespace

CCircuitView::CCircuitView(QWidget* parent) : CZoomView(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    OnCommand(ZarvoCmd::EditDelete, [this] { DeleteSelection(); });
    OnCommand(ZarvoCmd::EditSelectAll, [this] { SelectAll(); });
    OnCommandRange(ZarvoCmd::NudgeDown, ZarvoCmd::NudgeRight, [this](std::uint32_t id) { Nudge(id); });
}

CCircuitView::~CCircuitView()
{
    // The document's engine must not step a view that is gone.
    if (m_bSimulating && Doc())
        StopSimulation();
    EndTextEdit(false);
    ResetToolState();
    SettleUnexecuted();
    if (m_pUnexecuted && Doc()) {
        // A drag cut short by the close still becomes its undo step.
        CUndoCommand* command = m_pUnexecuted.release();
        command->Execute();
    }
    // With the document gone first, the command's own clean-up would reach into it: it is left.
    if (!Doc())
        m_pUnexecuted.release();
    m_pUnexecuted.reset();
    m_selection.clear();
    m_pasted.clear();
    if (Doc() && Doc()->GetView() == this)
        Doc()->SetView(nullptr);
}

void CCircuitView::AttachDocument(CCircuitDoc* document)
{
    m_pAttachedDoc = document;
    SetDocument(document);
    m_bActive = true;
    OnInitialUpdate();
}

// ---------------------------------------------------------------------------------------------
// Updates

void CCircuitView::OnInitialUpdate()
{
    CViewBase::OnInitialUpdate();
    if (!Doc())
        return;
    Doc()->SetView(this);
    SetupZoom(Doc()->GetViewSize(), CSize(0, 0), CSize(0, 0));
    ApplyZoomPercent(100);
    GetSchematicHost().ShowActiveZoom();
}

void CCircuitView::SetPageSize(CSize size)
{
    SetupZoom(size, CSize(0, 0), CSize(0, 0));
}

void CCircuitView::OnUpdate(IDocumentView*, std::intptr_t hint, void* pHint)
{
    switch (hint) {
    case 0: InvalidateAll(); break;
    case hintObject:
        if (pHint)
            InvalidateObject(static_cast<CElectricObj*>(pHint));
        break;
    case hintList: {
        const CElectricObjList* list = pHint ? static_cast<CElectricObjList*>(pHint) : &m_selection;
        for (CElectricObj* object : *list)
            InvalidateObject(object);
        break;
    }
    case hintListUnlessSelection: {
        const auto* list = static_cast<CElectricObjList*>(pHint);
        if (list && list != &m_selection)
            for (CElectricObj* object : *list)
                InvalidateObject(object);
        break;
    }
    default: break;
    }
}

void CCircuitView::OnObjectsLeaving(const CElectricObjList& leaving, bool everything)
{
    ISchematicView::OnObjectsLeaving(leaving, everything);
    auto leaves = [&](const CElectricObj* object) {
        return object && (everything || std::find(leaving.begin(), leaving.end(), object) != leaving.end());
    };
    if (leaves(m_toolState.m_pWire)) {
        m_toolState.m_pWire = nullptr;
        ShowRubberBand({}, 1);
        m_bCapture = false;
    }
    // A button held while an edit takes it out of a running drawing stays in the run (which keeps it
    // until it stops): letting go still releases it.
    if (leaves(m_toolState.m_pPressed) &&
        (everything || !Doc() || !Doc()->GetSimEngine().IsSimulated(m_toolState.m_pPressed)))
        SetPressedElement(nullptr);
    if (leaves(m_pDrawnShape))
        m_pDrawnShape = nullptr;
    if (leaves(m_pTextShape))
        EndTextEdit(false);
    if (everything) {
        m_pArmed = nullptr;
        m_runInputs.clear();
        // The history the view's last command belonged to is gone with the objects.
        SettleUnexecuted();
        m_pUnexecuted.reset();
        m_pLastCommand = nullptr;
    }
    if (everything && m_bCapture) {
        m_bCapture = false;
        ShowFocusRect(QRect());
    }
    // The painted states are taken afresh at the next step.
    m_painted.clear();
}

void CCircuitView::ResetToolState()
{
    m_toolState = CToolState();
    ShowRubberBand({}, 1);
}

// ---------------------------------------------------------------------------------------------
// IElementView

bool CCircuitView::IsSelected(const CObject* object) const
{
    if (t_pPaintSelection)
        return t_pPaintSelection->count(object) != 0;
    return std::find(m_selection.begin(), m_selection.end(), object) != m_selection.end();
}

IElementDocument* CCircuitView::GetElementDocument()
{
    return Doc();
}

std::int32_t CCircuitView::GetSimulationFlag() const
{
    return GetSchematicHost().GetSimulationTick();
}

CRect CCircuitView::ObjectPaintRect(CElectricObj* object) const
{
    // One definition for the view and the document's index of where roots paint.
    return CCircuitSpatialIndex::SymbolArea(object);
}

CRect CCircuitView::NameExtent(const CElectricObj* object)
{
    return CCircuitSpatialIndex::NameArea(object);
}

void CCircuitView::InvalidateClientRect(const CRect& r)
{
    if (r.IsRectEmpty())
        return;
    const QRect area = ToQRect(r) & viewport()->rect();
    if (area.isEmpty())
        return;
    m_dirty += area;
    viewport()->update(area);
}

void CCircuitView::InvalidateAll()
{
    m_dirty = QRegion(viewport()->rect());
    viewport()->update();
}

QRegion CCircuitView::TakeDirtyRegion()
{
    QRegion dirty = m_dirty;
    m_dirty = QRegion();
    return dirty;
}

void CCircuitView::InvalidateObject(CElectricObj* object)
{
    if (!object)
        return;
    const CRect r = ObjectPaintRect(object);
    if (r.left < -10000 || r.right < -10000 || r.top > 10000 || r.bottom > 10000)
        return;
    const bool marked = m_bActive && IsSelected(object);
    CRect device = DocToClientRect(r.Normalized());
    if (marked)
        device.InflateRect(4, 5, 5, 4);
    device.InflateRect(4, 4);
    InvalidateClientRect(device);
    CRect label = DocToClientRect(object->GetLabelRect().Normalized());
    if (marked)
        label.InflateRect(12, 12);
    label.InflateRect(8, 8);
    InvalidateClientRect(label);
    if (marked) {
        // The marks stand a few page units outside the symbol and the label: zoomed in, more
        // pixels than the margins above.
        const CRect marks = object->TrackerArea(GetZoomPercent());
        if (!marks.IsRectEmpty()) {
            CRect shown = DocToClientRect(marks).Normalized();
            shown.InflateRect(2, 2);
            InvalidateClientRect(shown);
        }
    }
    if (!object->GetName().empty()) {
        // A long name runs past its label box.
        InvalidateClientRect(DocToClientRect(NameExtent(object)));
    }
}

void CCircuitView::InvalidateSymbol(CElectricObj* object)
{
    const CRect r = ObjectPaintRect(object);
    if (r.left < -10000 || r.right < -10000 || r.top > 10000 || r.bottom > 10000)
        return;
    CRect device = DocToClientRect(r.Normalized());
    device.InflateRect(4, 4);
    InvalidateClientRect(device);
}

void CCircuitView::InvalidateView(bool)
{
    InvalidateAll();
}

void CCircuitView::InvalidatePageRect(const CRect& rect, bool)
{
    CRect device = DocToClientRect(rect.Normalized());
    device.InflateRect(2, 2);
    InvalidateClientRect(device);
}

void CCircuitView::ShowRubberBand(const std::vector<CPoint>& polyline, int penWidth)
{
    auto bandRect = [this](const std::vector<CPoint>& band, int width) {
        if (band.empty())
            return CRect();
        CRect r(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (const CPoint& p : band)
            r = CRect(std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y));
        CRect device = DocToClientRect(r);
        device.InflateRect(width + 2, width + 2);
        return device;
    };
    InvalidateClientRect(bandRect(m_rubberBand, m_nRubberBandWidth));
    m_rubberBand = polyline;
    m_nRubberBandWidth = std::max(1, penWidth);
    InvalidateClientRect(bandRect(m_rubberBand, m_nRubberBandWidth));
}

void CCircuitView::ShowFocusRect(const QRect& rect)
{
    auto mark = [this](const QRect& r) {
        if (!r.isNull())
            InvalidateClientRect(CRect(r.left() - 2, r.top() - 2, r.right() + 3, r.bottom() + 3));
    };
    mark(m_rcFocus);
    m_rcFocus = rect;
    mark(m_rcFocus);
}

void CCircuitView::SetToolCursor(const QCursor& cursor)
{
    viewport()->setCursor(cursor);
}

CPoint CCircuitView::ClientToDoc(CPoint point)
{
    DeviceToDoc(&point, 1);
    return point;
}

CPoint CCircuitView::DocToClient(CPoint point)
{
    DocToDevice(&point, 1);
    return point;
}

CRect CCircuitView::ClientToDocRect(const CRect& rect)
{
    CPoint corners[2] = {rect.TopLeft(), rect.BottomRight()};
    DeviceToDoc(corners, 2);
    return CRect(corners[0], corners[1]);
}

CRect CCircuitView::DocToClientRect(const CRect& rect)
{
    CPoint corners[2] = {rect.TopLeft(), rect.BottomRight()};
    DocToDevice(corners, 2);
    return CRect(corners[0], corners[1]).Normalized();
}

CElectricObj* CCircuitView::InsertObject(std::unique_ptr<CElectricObj> object)
{
    CElectricObj* raw = object.get();
    if (m_pSplitPieces && Doc()) {
        Doc()->AddObject(std::move(object));
        m_pSplitPieces->push_back(raw);
        return raw;
    }
    RunCommand(std::make_unique<CInsertElementCommand>(this, 10001, std::move(object))); // now the history's
    return raw;
}

void CCircuitView::RunWireSplit(const std::function<void()>& split, CElectricObj* drawnWire)
{
    CCircuitDoc* doc = Doc();
    if (!doc) {
        split();
        return;
    }
    auto record = std::make_unique<CWireSplitRecord>(doc);
    CElectricObjList pieces;
    {
        CCircuitDoc::CUndoableChange change(doc);
        m_pSplitPieces = &pieces;
        split();
        m_pSplitPieces = nullptr;
    }
    record->Finish(pieces);
    if (record->IsEmpty())
        return;
    CUndoManager* history = doc->GetUndoManager();
    const CUndoStack* stack = history ? history->FindStack(doc->GetUndoOwner()) : nullptr;
    auto* insertion = drawnWire && IsLastCommandLive() ? dynamic_cast<CInsertElementCommand*>(m_pLastCommand) : nullptr;
    if (insertion && insertion->GetObject() == drawnWire && stack && stack->GetTopUndo() == insertion) {
        insertion->AttachSplits(std::move(record));
        return;
    }
    RunCommand(std::make_unique<CSplitWiresCommand>(this, 10001, std::move(record)));
}

bool CCircuitView::RunElementDialog(ElementDialog dialog, CElectricObj& element)
{
    CNameLookup names(this);
    IUserPrompt* prompt = GetSchematicHost().GetPrompt();
    CQtUserPrompt fallback;
    return ::RunElementDialog(dialog, element, &names, prompt ? *prompt : fallback, this);
}

bool CCircuitView::IsObjectNameUnique(const CElectricObj* object, const std::string& name) const
{
    return !Doc() || Doc()->GetObjectTree().IsNameUnique(object, name);
}

// ---------------------------------------------------------------------------------------------
// Simulation

bool CCircuitView::StartSimulation()
{
    if (!Doc())
        return false;
    Doc()->RebuildEngineList();
    CSimEngine& engine = Doc()->GetSimEngine();
    engine.InitSourcePhases();
    if (!engine.Start(this))
        return false;
    m_bSimulating = true;
    m_painted.clear();
    InvalidateAll();
    return true;
}

void CCircuitView::StepSimulation()
{
    if (!Doc() || !m_bSimulating)
        return;
    // A click quicker than a step was held down for the step after it, and shown so; that step has
    // run, so it is let go before this one, in whichever view of the drawing it was made.
    for (IDocumentView* each : Doc()->GetViews())
        if (auto* view = dynamic_cast<CCircuitView*>(each);
            view && view->IsReleaseWaiting() && !view->IsPressUnseenByRun())
            CPushTool::Release(view);
    Doc()->GetSimEngine().Step();
}

void CCircuitView::SetPressedElement(CElectricObj* element)
{
    m_toolState.m_pPressed = element;
    m_toolState.m_bReleaseWaits = false;
    m_toolState.m_nPressStep = Doc() ? Doc()->GetSimEngine().GetStepsDone() : 0;
}

bool CCircuitView::IsPressUnseenByRun() const
{
    if (!Doc() || !m_bSimulating || !m_toolState.m_pPressed)
        return false;
    const CSimEngine& engine = Doc()->GetSimEngine();
    return engine.IsRunning() && engine.GetStepsDone() == m_toolState.m_nPressStep;
}

void CCircuitView::StopSimulation()
{
    if (!Doc())
        return;
    Doc()->GetSimEngine().Stop();
    // The elements are all still there: what leaves the drawing during a run is kept until it ends.
    for (const auto& [element, setValue] : m_runInputs)
        element->SetSetValue(setValue);
    m_runInputs.clear();
    // The engine ends the pushes of its own objects; an element an undo or redo brought in during the
    // run was no part of it, yet the push tool marks it too.
    for (CElectricObj* root = Doc()->GetObjectTree().GetFirstRoot(); root;
         root = CCircuitObjectTree::GetNextRoot(root)) {
        root->GetMediaPlayer().Stop();
        root->SetOperated(0);
    }
    m_bSimulating = false;
    m_painted.clear();
    SetPressedElement(nullptr);
    InvalidateAll();
}

bool CCircuitView::TakesPartInRun(const CElectricObj* element) const
{
    const CCircuitDoc* doc = Doc();
    if (!doc || !m_bSimulating)
        return true;
    const CSimEngine& engine = doc->GetSimEngine();
    return !engine.IsRunning() || engine.IsSimulated(element);
}

void CCircuitView::NoteRunInput(CElectricObj* element)
{
    if (!element || !m_bSimulating)
        return;
    for (const auto& [noted, setValue] : m_runInputs)
        if (noted == element)
            return;
    m_runInputs.emplace_back(element, element->GetSetValue());
}

void CCircuitView::SettleJoinedElements()
{
    if (!Doc() || !m_bSimulating)
        return;
    for (CElectricObj* root = Doc()->GetObjectTree().GetFirstRoot(); root; root = CCircuitObjectTree::GetNextRoot(root))
        if (!TakesPartInRun(root)) {
            root->SetInitialState(root->GetState());
            // A trip mark can only be an earlier run's, which this run's start did not reach: the
            // element was out of the drawing then.
            root->SetTripped(0);
        }
}

void CCircuitView::OnMediaEvent(const CMediaSoundPlayer* player)
{
    if (!Doc() || !player)
        return;
    for (CElectricObj* root = Doc()->GetObjectTree().GetFirstRoot(); root; root = CCircuitObjectTree::GetNextRoot(root))
        if (root->GetSoundRepeats() != 0 && &root->GetMediaPlayer() == player)
            root->GetMediaPlayer().OnMediaEvent();
}

std::uint64_t CCircuitView::PaintedKey(const CElectricObj* o)
{
    // Everything the simulation painter of an object reads, folded into one number: the run fields
    // every circuit object shares, and the initial state.
    std::uint64_t h = o->GetRunLookKey();
    CCircuitObj::MixLookKey(h, o->GetInitialState());
    // A powered motor's mark turns with every tick.
    if (o->GetCategory() == kCatMotor && o->GetPowered() == 1)
        CCircuitObj::MixLookKey(h, GetSchematicHost().GetSimulationTick());
    return h;
}

void CCircuitView::SnapshotPaintedStates()
{
    m_painted.clear();
    if (!Doc())
        return;
    for (CElectricObj* root = Doc()->GetObjectTree().GetFirstRoot(); root; root = CCircuitObjectTree::GetNextRoot(root))
        m_painted.push_back({root, PaintedKey(root)});
}

void CCircuitView::InvalidateSimulationView()
{
    if (!m_bSimulating || !Doc()) {
        InvalidateAll();
        return;
    }
    if (m_painted.empty()) {
        // The first step, or objects came or went: everything once, then only what changes.
        SnapshotPaintedStates();
        InvalidateAll();
        return;
    }
    // A step changes how symbols look, never where they or their names are: only the symbol's
    // area is painted again (its name, drawn over it, is clipped to that area).
    for (CPaintedState& painted : m_painted) {
        const std::uint64_t key = PaintedKey(painted.m_pObject);
        if (key != painted.m_nKey) {
            painted.m_nKey = key;
            InvalidateSymbol(painted.m_pObject);
        }
    }
}
