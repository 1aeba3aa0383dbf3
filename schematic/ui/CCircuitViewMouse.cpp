// The schematic view's side of the mouse and the keys: the events handed to the current tool, the
// keys and the context menus the view answers itself, and what the tools work through: the in-place
// text editor, the shape being drawn, the selection, and the undo commands a drag or a nudge leaves.
#include "schematic/ui/CCircuitView.h"

#include "model/CDrawDecoRect.h"
#include "model/CDrawObj.h"
#include "model/CElectricObj.h"
#include "model/CSimEngine.h"
#include "model/CircuitCodes.h"
#include "model/ui/CTextInPlaceEdit.h"
#include "platform/doc/CommandIds.h"
#include "platform/ui/CFrameBase.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitObjectTree.h"
#include "schematic/commands/CAddObjectsCommand.h"
#include "schematic/commands/CDeleteCommand.h"
#include "schematic/commands/CDrawShapeCommand.h"
#include "schematic/commands/CMoveCommand.h"
#include "schematic/commands/CShapeEditCommand.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/ui/CDrawTool.h"
#include "schematic/ui/CSchematicHost.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <unordered_set>
#include <utility>

using namespace circuit;

namespace {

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

} // namespace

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
    const CSimEngine& engine = Doc()->GetSimEngine();
    for (CElectricObj* object : m_selection) {
        std::unique_ptr<CElectricObj> clone = object->Clone(Doc());
        // A clone's terminals count from the page's corner until it moves; a copy let go where the
        // press took it moves nowhere, and must be joined where it lies, as its file joins it.
        clone->Offset(0, 0);
        // A copy made during a run is a copy of the drawing's element: at rest, with none of what
        // the run reads off the original. It is no part of the run.
        using RestValue = CSimEngine::RestValue;
        if (const std::optional<std::int32_t> state = engine.GetRestValue(object, RestValue::state)) {
            clone->SetState(*state);
            clone->SetInitialState(*state);
        }
        if (const std::optional<std::int32_t> powered = engine.GetRestValue(object, RestValue::powered))
            clone->SetStoredValue(CCircuitObj::kPowered, *powered);
        if (const std::optional<std::int32_t> current = engine.GetRestValue(object, RestValue::presentCurrent))
            clone->SetPresentCurrent(*current);
        if (const std::optional<std::int32_t> voltage = engine.GetRestValue(object, RestValue::presentVoltage))
            clone->SetPresentVoltage(*voltage);
        // The water level or temperature chosen in the run is an input of the run, which the stop
        // gives back to the original: the copy takes the drawing's value.
        for (const auto& [noted, setValue] : m_runInputs)
            if (noted == object)
                clone->SetSetValue(setValue);
        clones.push_back(Doc()->AddObject(std::move(clone)));
    }
    m_selection = clones;
    RunCommand(std::make_unique<CAddObjectsCommand>(this, 10007));
    SettleJoinedElements();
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
