#include "schematic/ui/CCircuitView.h"

#include "model/CDrawObj.h"
#include "model/CDrawDecoRect.h"
#include "model/CElectricObj.h"
#include "model/CPort.h"
#include "model/CSimEngine.h"
#include "model/CWireObj.h"
#include "model/CircuitCodes.h"
#include "model/DrawHelpers.h"
#include "model/ui/CTextInPlaceEdit.h"
#include "model/ui/dialogs/ElementDialogRunner.h"
#include "model/ui/dialogs/IElementNameLookup.h"
#include "platform/ui/CFrameBase.h"
#include "platform/ui/CQtUserPrompt.h"
#include "platform/doc/CommandIds.h"
#include "schematic/commands/CAddObjectsCommand.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitSpatialIndex.h"
#include "schematic/commands/CDeleteCommand.h"
#include "schematic/commands/CDrawShapeCommand.h"
#include "schematic/commands/CInsertElementCommand.h"
#include "schematic/commands/CShapeEditCommand.h"
#include "schematic/commands/CMoveCommand.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/ui/CDrawTool.h"
#include "schematic/ui/CSchematicHost.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPicture>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <unordered_set>

using namespace circuit;

namespace {

QColor Colour(COLORREF c)
{
    return QColor::fromRgba(ColorrefToArgb(c));
}

QRect ToQRect(const CRect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// The commands of the two context menus, in menu order.
struct CMenuItem {
    std::uint32_t m_nCommand;
    const char* m_pszText;
};
constexpr CMenuItem kObjectMenu[] = {
    {32863, "객체 속성"},
    {33054, "요소설명"},
    {32856, "전체 선택"},
    {33002, "복사 하기"},
    {33001, "잘라 내기"},
    {33003, "붙여 넣기"},
    {32855, "삭제"},
    {33012, "90도 시계 방향 회전"},
    {33013, "90도 시계 반대 방향 회전"},
    {32827, "템플릿 라이브러리 저장"},
};
constexpr CMenuItem kPageMenu[] = {
    {32782, "페이지 설정"},
    {33046, "도면정보"},
    {32827, "템플릿 라이브러리 저장"},
};

// The selection as a set while a large one is painted, so each object's question stays cheap.
thread_local const std::unordered_set<const CObject*>* t_pPaintSelection = nullptr;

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
    if (leaves(m_toolState.m_pPressed))
        m_toolState.m_pPressed = nullptr;
    if (leaves(m_pDrawnShape))
        m_pDrawnShape = nullptr;
    if (leaves(m_pTextShape))
        EndTextEdit(false);
    if (everything) {
        m_pArmed = nullptr;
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
    RunCommand(std::make_unique<CInsertElementCommand>(this, 10001, std::move(object))); // now the history's
    return raw;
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
// In-place text

void CCircuitView::BeginTextEdit(CPoint topLeft, const std::string& text, CElectricObj* shape)
{
    EndTextEdit(false);
    m_bTextEditing = true;
    m_pTextShape = shape;
    m_ptTextEdit = topLeft;
    m_pTextEdit = std::make_unique<CTextInPlaceEdit>();
    m_pTextEdit->m_strInitText = text;
    const CPoint client = DocToClient(topLeft);
    m_pTextEdit->Create(viewport(), QRect(client.x, client.y, 100, 20), true);
    m_pTextEdit->installEventFilter(this);
}

bool CCircuitView::eventFilter(QObject* watched, QEvent* event)
{
    // The editor gives the focus back (Enter, Esc, a click elsewhere): its text is taken then.
    if (m_pTextEdit && watched == m_pTextEdit.get() && event->type() == QEvent::FocusOut && m_bTextEditing)
        QMetaObject::invokeMethod(
            this, [this] { EndTextEdit(true); }, Qt::QueuedConnection);
    return CZoomView::eventFilter(watched, event);
}

void CCircuitView::EndTextEdit(bool keep)
{
    if (!m_bTextEditing && !m_pTextEdit)
        return;
    std::unique_ptr<CTextInPlaceEdit> edit = std::move(m_pTextEdit);
    const std::string text = edit ? edit->GetText() : std::string();
    CElectricObj* shape = m_pTextShape;
    m_pTextShape = nullptr;
    m_bTextEditing = false;
    if (edit) {
        edit->removeEventFilter(this);
        edit->hide();
        edit->deleteLater();
        edit.release(); // deleteLater frees it once its events are done
    }
    // The release of the press that began the edit never reached the tool (the editor had the
    // mouse): however the edit ends, that press is over, or the next move would size the box.
    m_bCapture = false;
    CDrawTool::Drag().m_nSelectMode = CDrawTool::modeNone;
    if (CDrawTool::GetCurrentToolId() == ToolId::text)
        CDrawTool::SetCurrentToolId(ToolId::select);
    const bool fresh = shape && shape == m_pDrawnShape;
    auto* box = shape ? dynamic_cast<CDrawDecoRect*>(shape->GetShape()) : nullptr;
    if (!keep || !shape || !Doc() || shape->GetCategory() != kCatShape || !box || box->GetShape() != 8) {
        if (fresh) {
            if (keep)
                FinishDrawnShape();
            else
                DropDrawnShape();
        }
        return;
    }
    FinishLastCommand();
    std::unique_ptr<CShapeEditCommand> change;
    if (!fresh)
        change = std::make_unique<CShapeEditCommand>(this, 0, CElectricObjList{shape});
    {
        CCircuitDoc::CUndoableChange placing(Doc());
        const int n = QString::fromStdString(text).size() + 1;
        box->m_strCaption = text;
        InvalidateObject(shape);
        CRect r = shape->GetSymbolRect();
        r.right += 16 * n;
        r.bottom = r.top + 20;
        shape->SetSymbolRect(r);
        box->m_position.right += 16 * n;
        box->m_position.bottom = box->m_position.top + 20;
        shape->NotifyAreaChanged(); // the box was changed in place
        InvalidateObject(shape);
    }
    if (fresh)
        FinishDrawnShape();
    else if (!change->ChangesNothing())
        RunCommand(std::move(change));
}

CElectricObj* CCircuitView::BeginDrawnShape(std::unique_ptr<CElectricObj> shape)
{
    if (!Doc())
        return nullptr;
    // A shape left unfinished from an earlier press (its release never came) is kept as drawn.
    FinishDrawnShape();
    m_bModifiedBeforeShape = Doc()->IsModified();
    CCircuitDoc::CUndoableChange change(Doc());
    m_pDrawnShape = Doc()->AddObject(std::move(shape));
    return m_pDrawnShape;
}

void CCircuitView::FinishDrawnShape()
{
    CElectricObj* shape = std::exchange(m_pDrawnShape, nullptr);
    if (!shape || !Doc() || !Doc()->GetObjectTree().FindRoot(shape))
        return;
    RunCommand(std::make_unique<CDrawShapeCommand>(this, 10001, shape)); // now the history's
}

void CCircuitView::DropDrawnShape()
{
    CElectricObj* shape = std::exchange(m_pDrawnShape, nullptr);
    if (!shape || !Doc() || !Doc()->GetObjectTree().FindRoot(shape))
        return;
    Deselect(shape);
    InvalidateObject(shape);
    {
        CCircuitDoc::CUndoableChange change(Doc());
        Doc()->RemoveObject(shape);
    }
    Doc()->NotifyObjectsLeaving({shape}, false);
    CElectricObjList gone{shape};
    Doc()->DisposeObjects(gone);
    if (!m_bModifiedBeforeShape)
        Doc()->SetModifiedFlag(false); // nothing of the press is left
}

void CCircuitView::EndToolDrag()
{
    if (GetDrawnWire())
        if (CDrawTool* wireTool = CDrawTool::FindTool(ToolId::wire))
            wireTool->OnLButtonDblClk(this, 0, QPoint(0, 0));
    if (m_bCapture) {
        m_bCapture = false;
        ShowFocusRect(QRect());
    }
    CDrawTool::Drag().m_nSelectMode = CDrawTool::modeNone;
}

// ---------------------------------------------------------------------------------------------
// Selection

void CCircuitView::Select(CElectricObj* object, bool add)
{
    if (!add) {
        OnUpdate(nullptr, hintList, nullptr);
        m_selection.clear();
    }
    if (object && !IsSelected(object)) {
        m_selection.push_back(object);
        InvalidateObject(object);
    }
}

void CCircuitView::Deselect(CElectricObj* object)
{
    auto it = std::find(m_selection.begin(), m_selection.end(), object);
    if (it == m_selection.end())
        return;
    InvalidateObject(object);
    m_selection.erase(it);
}

void CCircuitView::SelectWithinRect(const CRect& clientRect, bool add)
{
    if (!add)
        Select(nullptr, false);
    if (!Doc())
        return;
    const CRect page = ClientToDocRect(clientRect).Normalized();
    CElectricObjList found;
    Doc()->GetObjectTree().SelectIntersecting(found, page);
    std::unordered_set<const CElectricObj*> already(m_selection.begin(), m_selection.end());
    for (CElectricObj* object : found)
        if (already.insert(object).second)
            m_selection.push_back(object);
    InvalidateAll();
}

void CCircuitView::SelectAll()
{
    if (!Doc())
        return;
    std::unordered_set<const CElectricObj*> already(m_selection.begin(), m_selection.end());
    for (CElectricObj* root = Doc()->GetObjectTree().GetFirstRoot(); root; root = CCircuitObjectTree::GetNextRoot(root))
        if (already.insert(root).second)
            m_selection.push_back(root);
    InvalidateAll();
}

void CCircuitView::CloneSelection()
{
    if (!Doc())
        return;
    CElectricObjList clones;
    for (CElectricObj* object : m_selection)
        clones.push_back(Doc()->AddObject(object->Clone(Doc())));
    m_selection = clones;
    RunCommand(std::make_unique<CAddObjectsCommand>(this, 10007));
    InvalidateAll();
}

// ---------------------------------------------------------------------------------------------
// Commands of the keys

void CCircuitView::SettleUnexecuted() const
{
    if (!m_pUnexecuted)
        return;
    // Another command's Execute carries out a move still waiting (a key pressed during a drag);
    // from then on the history owns it, and may even have dropped it since.
    CUndoManager* manager = Doc() ? Doc()->GetUndoManager() : nullptr;
    if ((manager && !manager->IsLiveCommand(m_pUnexecuted.get())) || m_pUnexecuted->IsExecuted())
        m_pUnexecuted.release();
}

void CCircuitView::SetLastCommand(CUndoCommand* command)
{
    SettleUnexecuted();
    // A move still waiting is carried out by this command's own Execute, oldest first.
    m_pLastCommand = command;
}

void CCircuitView::KeepUnexecuted(std::unique_ptr<CUndoCommand> command)
{
    SettleUnexecuted();
    if (m_pUnexecuted) {
        // Never left behind unexecuted: the drag it belongs to has moved the objects already.
        CUndoCommand* previous = m_pUnexecuted.release();
        previous->Execute();
    }
    m_pUnexecuted = std::move(command);
    m_pLastCommand = m_pUnexecuted.get();
}

bool CCircuitView::IsLastCommandLive() const
{
    SettleUnexecuted();
    if (!m_pLastCommand)
        return false;
    if (m_pLastCommand == m_pUnexecuted.get())
        return true;
    CUndoManager* manager = Doc() ? Doc()->GetUndoManager() : nullptr;
    return manager && manager->IsLiveCommand(m_pLastCommand);
}

bool CCircuitView::IsLastCommandOpen() const
{
    return IsLastCommandLive() && !m_pLastCommand->IsCommitted();
}

void CCircuitView::FinishLastCommand()
{
    if (!IsLastCommandLive())
        return;
    CUndoCommand* last = m_pLastCommand;
    // A move or a handle drag waits unexecuted while the button is held.
    if ((last->GetNameId() == 10002 || last == m_pUnexecuted.get()) && !last->IsCommitted()) {
        if (last == m_pUnexecuted.get())
            m_pUnexecuted.release(); // Execute hands it to the history
        last->Execute();
    } else if (last->GetNameId() == 10007 && !last->IsCommitted()) {
        last->Commit();
    }
}

void CCircuitView::Nudge(std::uint32_t command)
{
    if (CDrawTool::GetCurrentToolId() == ToolId::wire || !Doc() || m_selection.empty())
        return;
    const CSize step = Doc()->GetSnapStep();
    CSize delta;
    switch (command) {
    case ZarvoCmd::NudgeDown: delta = CSize(0, step.cy); break;
    case ZarvoCmd::NudgeUp: delta = CSize(0, -step.cy); break;
    case ZarvoCmd::NudgeLeft: delta = CSize(-step.cx, 0); break;
    case ZarvoCmd::NudgeRight: delta = CSize(step.cx, 0); break;
    default: return;
    }
    if (!IsLastCommandOpen())
        KeepUnexecuted(std::make_unique<CMoveCommand>(this, 10002, m_selection));
    const CElectricObjList objects = m_selection;
    for (CElectricObj* object : objects) {
        CRect symbol = object->GetSymbolRect().Normalized();
        symbol.OffsetRect(delta);
        object->MoveTo(symbol, this);
        CRect label = object->GetLabelRect();
        label.OffsetRect(delta);
        object->MoveLabelTo(label, this);
    }
    FinishLastCommand();
}

void CCircuitView::DeleteSelection()
{
    if (CDrawTool::GetCurrentToolId() == ToolId::wire || !Doc() || m_selection.empty())
        return;
    Doc()->CDocumentBase::UpdateAllViews(nullptr, hintListUnlessSelection, &m_selection);
    OnUpdate(nullptr, hintList, nullptr);
    const CElectricObjList objects = m_selection;
    RunCommand(std::make_unique<CDeleteCommand>(this, 10006, objects));
    m_selection.clear();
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
    if (Doc() && m_bSimulating)
        Doc()->GetSimEngine().Step();
}

void CCircuitView::StopSimulation()
{
    if (!Doc())
        return;
    Doc()->GetSimEngine().Stop();
    for (CElectricObj* root = Doc()->GetObjectTree().GetFirstRoot(); root; root = CCircuitObjectTree::GetNextRoot(root))
        root->GetMediaPlayer().Stop();
    m_bSimulating = false;
    m_painted.clear();
    m_toolState.m_pPressed = nullptr;
    InvalidateAll();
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
    // Everything the simulation painter of an object reads, folded into one number.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::int64_t v) {
        h ^= static_cast<std::uint64_t>(v);
        h *= 1099511628211ull;
    };
    mix(o->GetState());
    mix(o->GetPowered());
    mix(o->GetInitialState());
    mix(o->GetPresentCurrent());
    mix(o->GetPresentVoltage());
    mix(o->IsTripped());
    mix(o->GetColor());
    mix(o->GetAccumulator());
    mix(o->GetSetValue());
    // A powered motor's mark turns with every tick.
    if (o->GetCategory() == kCatMotor && o->GetPowered() == 1)
        mix(GetSchematicHost().GetSimulationTick());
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

// ---------------------------------------------------------------------------------------------
// Painting

void CCircuitView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    m_dirty -= event->region();
    PaintRegion(painter, event->region());

    // Feedback of the tools, over the picture.
    painter.setWindow(0, 0, 1, 1);
    painter.setViewport(0, 0, 1, 1);
    painter.setViewTransformEnabled(false);
    painter.setWorldTransform(QTransform());
    if (m_rubberBand.size() >= 2) {
        painter.setPen(QPen(QColor(255, 0, 0), m_nRubberBandWidth));
        QPolygon band;
        for (const CPoint& p : m_rubberBand) {
            const CPoint d = DocToClient(p);
            band << QPoint(d.x, d.y);
        }
        painter.drawPolyline(band);
    }
    if (!m_rcFocus.isNull()) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_rcFocus);
    }
}

void CCircuitView::OnDraw(QPainter& painter)
{
    PaintRegion(painter, QRegion(viewport()->rect()));
}

void CCircuitView::PaintRegion(QPainter& painter, const QRegion& region)
{
    painter.save();
    painter.setClipRegion(region);
    GetScreenMapping().Apply(painter);
    std::vector<CRect> clips;
    for (const QRect& r : region) {
        CRect page = ClientToDocRect(CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1)).Normalized();
        page.InflateRect(1, 1);
        clips.push_back(page);
    }
    PaintPage(painter, clips);
    painter.restore();
}

void CCircuitView::PaintPage(QPainter& painter, const CRect& clipPage)
{
    PaintPage(painter, std::vector<CRect>{clipPage});
}

void CCircuitView::PaintPage(QPainter& painter, const std::vector<CRect>& clips)
{
    if (!Doc() || clips.empty())
        return;
    CRect bounds = clips.front();
    for (const CRect& clip : clips)
        bounds.UnionRect(bounds, clip);
    painter.save();
    const QColor background = Colour(Doc()->GetBackgroundColor());
    for (const CRect& clip : clips) {
        const QRect area(clip.left, clip.top, clip.Width(), clip.Height());
        if (clips.size() > 1)
            painter.setClipRect(area);
        painter.fillRect(area, background);
        if (!m_bPrinting)
            DrawGrid(painter, clip);
    }

    // A large selection is asked about as a set while painting.
    std::unordered_set<const CObject*> selected;
    if (m_selection.size() > 16) {
        selected.insert(m_selection.begin(), m_selection.end());
        t_pPaintSelection = &selected;
    }
    // Only what lies in the area to paint is drawn: a step of the simulation repaints the few
    // objects that changed, not the whole drawing. With several areas, each object is drawn clipped
    // to the areas it meets, so the painter never works through a clip of many pieces; the areas
    // are sorted into cells of the page so each object looks only at those near it.
    const bool whole = m_bPrinting;
    constexpr int kCell = 256;
    std::unordered_map<std::int64_t, std::vector<int>> cells;
    auto cellKey = [](int cx, int cy) {
        return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
    };
    auto cellOf = [](int v) { return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell); };
    const bool several = !whole && clips.size() > 1;
    if (several)
        for (int i = 0; i < static_cast<int>(clips.size()); ++i)
            for (int cy = cellOf(clips[i].top); cy <= cellOf(clips[i].bottom); ++cy)
                for (int cx = cellOf(clips[i].left); cx <= cellOf(clips[i].right); ++cx)
                    cells[cellKey(cx, cy)].push_back(i);
    std::vector<int> meets;
    // The roots that may paint in the area, from the document's index, in painting order; printing
    // takes every root.
    CCircuitObjectTree& tree = Doc()->GetObjectTree();
    CElectricObjList nearby;
    if (whole || m_bScanEveryRoot)
        nearby = tree.GetRoots();
    else
        tree.CollectInArea(bounds, nearby);
    painter.save();
    // The names' font, set once: each name then writes without setting a font of its own, which
    // would make a new font for every name.
    painter.setFont(CElectricObj::NameFont());
    for (CElectricObj* root : nearby) {
        if (!whole) {
            // The symbol with its pen and marks; the name beside it.
            CRect r = ObjectPaintRect(root).Normalized();
            r.InflateRect(6, 6);
            if (!root->GetName().empty())
                r.UnionRect(r, NameExtent(root));
            CRect overlap;
            if (!overlap.IntersectRect(r, bounds))
                continue;
            if (several) {
                meets.clear();
                for (int cy = cellOf(r.top); cy <= cellOf(r.bottom); ++cy)
                    for (int cx = cellOf(r.left); cx <= cellOf(r.right); ++cx) {
                        auto it = cells.find(cellKey(cx, cy));
                        if (it == cells.end())
                            continue;
                        for (int i : it->second)
                            if (std::find(meets.begin(), meets.end(), i) == meets.end() &&
                                overlap.IntersectRect(r, clips[static_cast<std::size_t>(i)]))
                                meets.push_back(i);
                    }
                for (int i : meets) {
                    const CRect& c = clips[static_cast<std::size_t>(i)];
                    painter.setClipRect(QRect(c.left, c.top, c.Width(), c.Height()));
                    if (m_bSimulating)
                        root->DrawSimulation(painter, this);
                    else
                        root->Draw(painter, this);
                }
                continue;
            }
        }
        if (m_bSimulating)
            root->DrawSimulation(painter, this);
        else
            root->Draw(painter, this);
    }
    painter.restore();
    t_pPaintSelection = nullptr;
    if (!m_bSimulating) {
        // Where two or more terminals meet, a dot. Only terminals that could carry a dot into the
        // painted area are counted: a window of a large drawing then sorts a few dozen points
        // instead of mapping every terminal of the drawing.
        std::vector<CPoint> terminals;
        for (CElectricObj* root : nearby)
            for (int i = 0; i < root->GetTerminalCount(); ++i)
                if (const CPort* port = root->GetTerminal(i)) {
                    const CPoint p(port->GetX(), port->GetY());
                    if (p.x >= bounds.left - 3 && p.x <= bounds.right + 3 && p.y >= bounds.top - 3 &&
                        p.y <= bounds.bottom + 3)
                        terminals.push_back(p);
                }
        std::sort(terminals.begin(), terminals.end(),
                  [](const CPoint& a, const CPoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        bool started = false;
        for (std::size_t i = 1; i < terminals.size(); ++i) {
            if (terminals[i] != terminals[i - 1] || (i >= 2 && terminals[i - 1] == terminals[i - 2]))
                continue; // not a junction, or its dot is already drawn
            if (!started) {
                started = true;
                painter.setWorldTransform(QTransform());
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setPen(QPen(QColor::fromRgba(0xFF000000u), 0.5));
                painter.setBrush(QBrush(Qt::black));
            }
            const CPoint& p = terminals[i];
            painter.drawEllipse(QRectF(p.x - 2, p.y - 2, 4, 4));
        }
    }
    painter.restore();
}

void CCircuitView::DrawGrid(QPainter& painter, const CRect& visiblePage)
{
    m_crGrid = 0x969696;
    if (!Doc() || Doc()->GetGridShown() == 0 || GetSchematicHost().IsSimulating() || m_bSimulating || m_bPrinting)
        return;
    const QSize client = viewport()->size();
    const CRect shown = ClientToDocRect(CRect(0, 0, client.width(), client.height())).Normalized();
    const CSize grid = Doc()->GetGrid();
    const CSize page = Doc()->GetViewSize();
    const int right = std::min(shown.right, page.cx);
    const int bottom = std::min(shown.bottom, page.cy);

    painter.save();
    painter.setWorldTransform(QTransform());
    QPen border(Colour(0xFF0000), 1, Qt::DotLine);
    border.setCosmetic(true);
    painter.setPen(border);
    // On the usual white background the page's white would only paint every pixel of the window
    // a second time.
    const bool whiteBackground = Colour(Doc()->GetBackgroundColor()) == QColor(Qt::white);
    painter.setBrush(whiteBackground ? QBrush(Qt::NoBrush) : QBrush(Qt::white));
    painter.drawRect(QRect(QPoint(grid.cx, grid.cy), QPoint(page.cx, page.cy)));
    if (m_nZoomPercent > 50 && grid.cx > 0 && grid.cy > 0) {
        // Every second grid point: x = gx, 3gx, 5gx, ... and the same downward.
        const int stepX = 2 * grid.cx;
        const int stepY = 2 * grid.cy;
        auto first = [](int from, int g, int step) {
            if (from <= g)
                return g;
            return g + ((from - g + step - 1) / step) * step;
        };
        const int x0 = first(visiblePage.left, grid.cx, stepX);
        const int y0 = first(visiblePage.top, grid.cy, stepY);
        const int x1 = std::min(right, visiblePage.right + 1);
        const int y1 = std::min(bottom, visiblePage.bottom + 1);
        DrawDotLattice(painter, x0, x1, stepX, y0, y1, stepY, Colour(m_crGrid));
    }
    painter.restore();
}

// ---------------------------------------------------------------------------------------------
// Printing

CZoomView::CMapping CCircuitView::GetPrintMapping(int dpiX, int dpiY, bool preview) const
{
    CMapping m = CZoomView::GetPrintMapping(dpiX, dpiY, preview);
    if (preview) {
        // The preview shows 90 page units per printer inch, the paper 100: the two scales differ on
        // purpose, as they always have.
        m.m_window = CSize(90, 90);
        return m;
    }
    // A page unit is 1.2 pixels of the printer's 120-dot-per-inch grid, that is a hundredth of an
    // inch at the printer's real resolution: the grid step is the resolution divided by its multiple
    // of 120, and the extent counts the printer's own pixels again, so an A4 or A3 page fills its
    // sheet whatever the printer. Below 120 dots per inch the device's own inch is used.
    const int divX = std::max(1, dpiX / 120);
    const int divY = std::max(1, dpiY / 120);
    m.m_viewport = CSize(std::max(1, dpiX / divX * divX), std::max(1, dpiY / divY * divY));
    return m;
}

CSize CCircuitView::SheetSizeTenthMm(int widthPx, int heightPx, int dpiX, int dpiY)
{
    // 20/47 is the ratio of a 600 dot-per-inch printer's pixel to a tenth of a millimetre; other
    // resolutions scale it, so the border stays on the sheet whatever the printer.
    const double fx = 20.0 / 47.0 * (dpiX > 0 ? 600.0 / dpiX : 1.0);
    const double fy = 20.0 / 47.0 * (dpiY > 0 ? 600.0 / dpiY : 1.0);
    return {static_cast<int>(widthPx * fx), static_cast<int>(heightPx * fy)};
}

void CCircuitView::DrawPageBorder(QPainter& painter, int w, int h)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    const QPoint a(30, -30), b(w - 30, -30), c(w - 30, 30 - h), d(30, 30 - h);
    painter.drawLine(a, b);
    painter.drawLine(b, c);
    painter.drawLine(c, d);
    painter.drawLine(d, a);
    painter.restore();
}

void CCircuitView::DrawTitleTable(QPainter& painter, int w, int h)
{
    if (!Doc())
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, 2));
    for (int x : {w - 730, w - 630, w - 30})
        painter.drawLine(QPoint(x, 270 - h), QPoint(x, 30 - h));
    for (int x : {w - 380, w - 280})
        painter.drawLine(QPoint(x, 270 - h), QPoint(x, 110 - h));
    for (int y : {270 - h, 190 - h, 110 - h, 30 - h})
        painter.drawLine(QPoint(w - 730, y), QPoint(w - 30, y));

    // Text stays upright: each anchor is taken to device pixels and the text drawn there.
    const QTransform toDevice = painter.combinedTransform();
    const double pixelsPerUnit = std::abs(toDevice.m22());
    QFont font(QStringLiteral("Verda"));
    font.setPixelSize(std::max(1, static_cast<int>(38 * pixelsPerUnit)));
    struct CCell {
        int x;
        int y;
        std::string text;
    };
    const CCell cells[] = {
        // The document keeps them as drawing name, name, drawing number, affiliation, date.
        {w - 710, 250 - h, "소속"}, {w - 617, 250 - h, Doc()->GetTitleText(3)},
        {w - 360, 250 - h, "날짜"}, {w - 270, 250 - h, Doc()->GetTitleText(4)},
        {w - 710, 168 - h, "성명"}, {w - 617, 168 - h, Doc()->GetTitleText(1)},
        {w - 360, 168 - h, "도번"}, {w - 270, 168 - h, Doc()->GetTitleText(2)},
        {w - 710, 89 - h, "도명"},  {w - 617, 89 - h, Doc()->GetTitleText(0)},
    };
    painter.resetTransform();
    painter.setFont(font);
    for (const CCell& cell : cells) {
        if (cell.text.empty())
            continue;
        const QPointF at = toDevice.map(QPointF(cell.x, cell.y));
        painter.drawText(QRectF(at, QSizeF(100000, 100000)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         QString::fromStdString(cell.text));
    }
    painter.restore();
}

void CCircuitView::PrintTo(QPrinter& printer, bool preview)
{
    if (!Doc())
        return;
    Doc()->UpdateViewSizes();
    GetSchematicHost().SetPrintMode(true);
    QPainter painter;
    if (painter.begin(&printer)) {
        const QRect sheet = printer.pageRect(QPrinter::DevicePixel).toRect();
        PrintSheet(painter, printer.logicalDpiX(), printer.logicalDpiY(), sheet.size(), preview);
        painter.end();
    }
    GetSchematicHost().SetPrintMode(false);
}

void CCircuitView::PrintSheet(QPainter& painter, int dpiX, int dpiY, QSize sheetPixels, bool preview)
{
    if (!Doc())
        return;
    m_bPrinting = true;
    m_bPreview = preview;
    painter.save();
    // Texts are sized in points: drawn straight onto the printer they would take its resolution and
    // then grow again with the page mapping. The page is first recorded in page units at the
    // screen's resolution, as the window shows it, and then replayed through the mapping.
    const CSize page = Doc()->GetPageSize();
    QPicture picture;
    {
        QPainter recorder(&picture);
        PaintPage(recorder, CRect(0, 0, std::max(1, page.cx), std::max(1, page.cy)));
    }
    GetPrintMapping(dpiX, dpiY, preview).Apply(painter);
    // Replaying scales a picture from its resolution to the device's; the mapping has done that.
    if (const QPaintDevice* device = painter.device(); device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(double(picture.logicalDpiX()) / device->logicalDpiX(),
                      double(picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(QPoint(0, 0), picture);

    // The sheet's border and title table, in tenths of a millimetre with y upward.
    const CSize wh = SheetSizeTenthMm(sheetPixels.width(), sheetPixels.height(), dpiX, dpiY);
    painter.setViewTransformEnabled(false);
    painter.setWorldTransform(QTransform::fromScale(std::max(1, dpiX) / 254.0, -std::max(1, dpiY) / 254.0));
    if (Doc()->GetPrintOption(CCircuitDoc::printBorder) == 1)
        DrawPageBorder(painter, wh.cx, wh.cy);
    if (Doc()->GetTitleFlag() == 1)
        DrawTitleTable(painter, wh.cx, wh.cy);
    painter.restore();
    m_bPrinting = false;
    m_bPreview = false;
}

void CCircuitView::SetDefaultOrientation(QPrinter& printer)
{
    printer.setPageOrientation(QPageLayout::Landscape);
}

bool CCircuitView::PrintWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    SetDefaultOrientation(printer);
    printer.setFromTo(1, 1); // one page
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, 1);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PrintTo(printer);
    return true;
}

void CCircuitView::PrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    SetDefaultOrientation(printer);
    QPrintPreviewDialog dialog(&printer, this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintTo(*p, true); });
    dialog.exec();
}

// ---------------------------------------------------------------------------------------------
// Mouse and keys

unsigned CCircuitView::MouseFlags(const QMouseEvent* event)
{
    unsigned flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

void CCircuitView::mousePressEvent(QMouseEvent* event)
{
    if (m_bTextEditing || event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::GetCurrentToolId()))
        tool->OnLButtonDown(this, MouseFlags(event), event->position().toPoint());
}

void CCircuitView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bTextEditing || event->button() != Qt::LeftButton)
        return;
    if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::GetCurrentToolId()))
        tool->OnLButtonUp(this, MouseFlags(event), event->position().toPoint());
    if (CDrawTool::GetCurrentToolId() == ToolId::split)
        CDrawTool::SetCurrentToolId(ToolId::select);
}

void CCircuitView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bTextEditing)
        return;
    const QPoint point = event->position().toPoint();
    GetSchematicHost().ShowCursorPos(ClientToDoc(CPoint(point.x(), point.y())));
    if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::GetCurrentToolId()))
        tool->OnMouseMove(this, MouseFlags(event), point);
}

void CCircuitView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_bTextEditing || event->button() != Qt::LeftButton)
        return;
    if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::GetCurrentToolId()))
        tool->OnLButtonDblClk(this, MouseFlags(event), event->position().toPoint());
}

void CCircuitView::wheelEvent(QWheelEvent* event)
{
    if (m_bTextEditing)
        return;
    InvalidateAll();
    CZoomView::wheelEvent(event);
}

void CCircuitView::keyPressEvent(QKeyEvent* event)
{
    if (m_bTextEditing)
        return;
    const std::int32_t tool = CDrawTool::GetCurrentToolId();
    switch (event->key()) {
    case Qt::Key_Escape:
        if (tool == ToolId::wire) {
            // Ends the wire as its double click would.
            if (CDrawTool* wireTool = CDrawTool::FindTool(ToolId::wire))
                wireTool->OnLButtonDblClk(this, 0, QPoint(0, 0));
        } else {
            Select(nullptr, false);
        }
        CDrawTool::SetCurrentToolId(ToolId::select);
        m_bCapture = false;
        ShowFocusRect(QRect());
        InvalidateAll();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (tool == ToolId::wire)
            return;
        Nudge(event->key() == Qt::Key_Left    ? ZarvoCmd::NudgeLeft
              : event->key() == Qt::Key_Up    ? ZarvoCmd::NudgeUp
              : event->key() == Qt::Key_Right ? ZarvoCmd::NudgeRight
                                              : ZarvoCmd::NudgeDown);
        InvalidateAll();
        return;
    case Qt::Key_Delete:
        DeleteSelection();
        InvalidateAll();
        return;
    default:
        InvalidateAll();
        CZoomView::keyPressEvent(event);
        return;
    }
}

std::unique_ptr<QMenu> CCircuitView::MakeContextMenu(QPoint clientPoint)
{
    if (CDrawTool::GetCurrentToolId() == ToolId::wire || !Doc())
        return nullptr;
    CElectricObj* object = Doc()->HitTest(ClientToDoc(CPoint(clientPoint.x(), clientPoint.y())));
    auto menu = std::make_unique<QMenu>(this);
    auto fill = [&menu](const auto& items) {
        for (const CMenuItem& item : items) {
            QAction* action = menu->addAction(QString::fromUtf8(item.m_pszText));
            action->setData(static_cast<uint>(item.m_nCommand));
        }
    };
    if (object) {
        if (!IsSelected(object)) {
            Select(object, false);
            viewport()->repaint();
        }
        m_nLastMenuId = ObjectMenuId;
        fill(kObjectMenu);
    } else {
        m_nLastMenuId = PageMenuId;
        fill(kPageMenu);
    }
    return menu;
}

void CCircuitView::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_bTextEditing)
        return;
    if (CFrameBase* frame = GetParentFrame())
        frame->activateWindow();
    // A mouse's menu request reaches the view through its viewport, in viewport coordinates; only
    // the keyboard's comes to the view itself.
    const QPoint client =
        event->reason() == QContextMenuEvent::Keyboard ? viewport()->mapFrom(this, event->pos()) : event->pos();
    std::unique_ptr<QMenu> menu = MakeContextMenu(client);
    if (!menu)
        return;
    if (QAction* chosen = menu->exec(event->globalPos()))
        RunContextCommand(chosen->data().toUInt());
}

void CCircuitView::RunContextCommand(std::uint32_t command)
{
    CFrameBase* frame = GetParentFrame();
    if (frame && frame->OnCmdMsg(command))
        return;
    if (OnCmdMsg(command))
        return;
    // The menu's commands take the route the menu bar's take, which ends at the main window (the
    // element description is the main window's).
    if (auto* main = dynamic_cast<CCmdTarget*>(window()); main && main != frame)
        main->OnCmdMsg(command);
}

void CCircuitView::OnActivateView(bool active)
{
    if (active == m_bActive)
        return;
    m_bActive = active;
    if (!m_selection.empty())
        OnUpdate(nullptr, hintList, nullptr);
}

void CCircuitView::focusInEvent(QFocusEvent* event)
{
    CZoomView::focusInEvent(event);
    OnActivateView(true);
}

void CCircuitView::focusOutEvent(QFocusEvent* event)
{
    CZoomView::focusOutEvent(event);
}
