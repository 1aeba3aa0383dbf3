/*
 * Turns presses, moves and releases on a schematic view into selecting, dragging, resizing,
 * drawing shapes and wires, splitting wires and operating switches. The tools are made at the
 * first FindTool call, and each constructor enters its tool in one shared list. A typical press
 * takes the capture and fills the shared drag state, moves measure snapped steps against that
 * state, and the release gives the capture back and settles the next tool id. Shape tools run
 * their drags through the select tool's handlers, so a press has to set the select mode before the
 * moves that read it. The wire and push tools keep their progress in the view instead.
 */
#include "schematic/ui/CDrawTool.h"

#include "model/CElectricObj.h"
#include "model/CWireObj.h"
#include "model/DrawHelpers.h"
#include "model/CircuitCodes.h"
#include "platform/settings/CInstallFolder.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CInsertElementCommand.h"
#include "schematic/commands/CMoveCommand.h"
#include "schematic/commands/CShapeEditCommand.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/ui/CCircuitView.h"
#include "schematic/ui/CSchematicHost.h"

#include <QCursor>
#include <QFile>
#include <QPixmap>

#include <algorithm>
#include <memory>
#include <optional>

using namespace circuit;

namespace {

// The first tool's constructor calls this, so the list is complete before the tool set is. Statics
// are destroyed in reverse order of completion, which means the list is still there when the tools
// take themselves out of it at exit.
std::vector<CDrawTool*>& ToolList()
{
    static std::vector<CDrawTool*> list;
    return list;
}

std::int32_t g_nCurrentTool = ToolId::select;
CDrawTool::CDragState g_drag;

// The eleven tools, in the order they are made; the list finds the first of an id.
struct CToolSet {
    CSelectTool select;
    CShapeTool line{ToolId::line, 1};
    CShapeTool arrow{ToolId::arrow, 9};
    CShapeTool rectangle{ToolId::rectangle, 2};
    CShapeTool roundRectangle{ToolId::roundRectangle, 3};
    CShapeTool ellipse{ToolId::ellipse, 4};
    CShapeTool text{ToolId::text, 8};
    CPlugTool plug;
    CWireTool wire;
    CSplitTool split;
    CPushTool push;
};

// The static is built at the first call and stays until exit; later calls do nothing. The tools
// register themselves in their constructors, so there is no result to hand back.
void EnsureTools()
{
    static CToolSet tools;
}

bool IsShift(unsigned flags)
{
    return (flags & CCircuitView::MK_SHIFT) != 0;
}
bool IsControl(unsigned flags)
{
    return (flags & CCircuitView::MK_CONTROL) != 0;
}

// Falls back to a standard cursor shape when the picture is missing or cannot be read, so a tool
// has a cursor even with an incomplete install folder.
QCursor LoadToolCursor(const char* file, int hotX, int hotY, Qt::CursorShape fallback)
{
    const CInstallFolder folder(nullptr);
    const std::string path = folder.ResolveInstallPath(std::string("\\cursors\\") + file);
    QPixmap picture;
    if (QFile::exists(QString::fromStdString(path)) && picture.load(QString::fromStdString(path)))
        return QCursor(picture, hotX, hotY);
    return QCursor(fallback);
}

} // namespace

namespace ToolCursors {
// The hot spots are the finger tip of the hand and the centre of the cross of the wire picture.
QCursor Push()
{
    static const QCursor cursor = LoadToolCursor("push.xpm", 8, 1, Qt::PointingHandCursor);
    return cursor;
}
QCursor Wire()
{
    static const QCursor cursor = LoadToolCursor("wire.xpm", 7, 7, Qt::CrossCursor);
    return cursor;
}
} // namespace ToolCursors

// ---------------------------------------------------------------------------------------------
// Base

CDrawTool::CDrawTool(std::int32_t id) : m_nId(id)
{
    ToolList().push_back(this);
}

CDrawTool::~CDrawTool()
{
    auto& list = ToolList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Walks the list in order of registration after making sure the tools exist. Callers that look up
// the select tool use the result without a null check; they rely on that tool being part of the
// set.
CDrawTool* CDrawTool::FindTool(std::int32_t id)
{
    EnsureTools();
    for (CDrawTool* tool : ToolList())
        if (tool->GetId() == id)
            return tool;
    return nullptr;
}

std::int32_t CDrawTool::GetCurrentToolId()
{
    return g_nCurrentTool;
}
void CDrawTool::SetCurrentToolId(std::int32_t id)
{
    g_nCurrentTool = id;
}
CDrawTool::CDragState& CDrawTool::Drag()
{
    return g_drag;
}

int CDrawTool::Snap(int c, int step)
{
    return SnapToStep(c, step);
}

// Converts to page units first and snaps afterwards, because the step is a page distance and not a
// pixel distance. Without a document the step is 1 by 1, which leaves the converted point as it
// is.
CPoint CDrawTool::SnapPoint(CCircuitView* view, QPoint point)
{
    const CPoint p = view->ClientToDoc(CPoint(point.x(), point.y()));
    CCircuitDoc* doc = view->GetCircuitDocument();
    const CSize step = doc ? doc->GetSnapStep() : CSize(1, 1);
    return {Snap(p.x, step.cx), Snap(p.y, step.cy)};
}

// Common start of a drag. Both points are window points and begin equal, so a selection band
// without any move has no extent beyond the pressed pixel. The select mode is left alone, which
// lets a derived tool set it before or after this call.
void CDrawTool::OnLButtonDown(CCircuitView* view, unsigned flags, QPoint point)
{
    view->SetCapture(true);
    g_drag.m_nDownFlags = flags;
    g_drag.m_ptDown = point;
    g_drag.m_ptLast = point;
}

void CDrawTool::OnLButtonDblClk(CCircuitView*, unsigned, QPoint) {}

void CDrawTool::OnLButtonUp(CCircuitView* view, unsigned, QPoint point)
{
    view->SetCapture(false);
    // A release on exactly the pressed pixel counts as a click and returns to the select tool;
    // after a real drag the current tool stays. The simulation test comes second on purpose: while
    // a simulation runs, push wins over select.
    if (point == g_drag.m_ptDown)
        g_nCurrentTool = ToolId::select;
    if (GetSchematicHost().IsSimulating())
        g_nCurrentTool = ToolId::push;
}

void CDrawTool::OnMouseMove(CCircuitView* view, unsigned, QPoint point)
{
    g_drag.m_ptLast = point;
    view->SetToolCursor(QCursor(Qt::ArrowCursor));
}

void CDrawTool::OnCancel()
{
    g_nCurrentTool = ToolId::select;
}

// ---------------------------------------------------------------------------------------------
// Select

void CSelectTool::OnLButtonDown(CCircuitView* view, unsigned flags, QPoint point)
{
    CCircuitDoc* doc = view->GetCircuitDocument();
    const CPoint p = SnapPoint(view, point);
    CDragState& drag = Drag();
    drag.m_nSelectMode = modeNone;
    drag.m_pPlaced = nullptr;
    drag.m_cloned.clear();
    CElectricObjList& selection = view->GetSelection();

    bool sizing = false;
    // Handles are tested before the objects, since a handle lies on or near its shape and a press
    // there would otherwise start a move.
    if (selection.size() == 1) {
        const int handle = selection.front()->HitTestShape(p.x, p.y, view, true);
        if (handle != 0) {
            drag.m_nDragHandle = handle;
            drag.m_nSelectMode = modeSize;
            sizing = true;
        }
    }
    if (!sizing && doc) {
        auto pick = [&](CElectricObj* object, int mode) {
            if (selection.size() <= 1)
                object->SelectGrip(p.x, p.y);
            drag.m_nSelectMode = mode;
            if (!view->IsSelected(object))
                view->Select(object, IsShift(flags));
            if (IsControl(flags)) {
                view->CloneSelection();
                // The selection is a reference to the view's own list, so after the cloning it is
                // read again here to get what the view now has selected. OnMouseMove compares the
                // two lists to tell whether the copies are still what is being dragged.
                drag.m_cloned = selection;
            }
        };
        // One walk through the drawing answers both questions: the first object under the point,
        // else the first whose name label is there (taken only when it is a circuit element).
        CElectricObj* labelled = nullptr;
        CElectricObj* object = nullptr;
        // The walk stops at the first object hit, but a label hit lets it go on. A label is
        // therefore used only when no root object at all lies under the point, even if the label's
        // owner comes earlier in the tree.
        for (CElectricObj* root = doc->GetObjectTree().GetFirstRoot(); root && !object;
             root = CCircuitObjectTree::GetNextRoot(root)) {
            if (root->HitTest(p.x, p.y))
                object = root;
            else if (!labelled && root->HitTestLabel(p.x, p.y))
                labelled = root;
        }
        if (object)
            pick(object, modeMove);
        else if (labelled && labelled->GetCategory() < 256)
            pick(labelled, modeMoveLabel);
        // Nothing was hit. Shift keeps the present selection; without it the selection is emptied
        // before the band starts.
        if (drag.m_nSelectMode == modeNone) {
            if (!IsShift(flags))
                view->Select(nullptr, false);
            drag.m_nSelectMode = modeNetSelect;
            view->ShowFocusRect(QRect(point, QSize(0, 0)));
        }
    }
    drag.m_ptLastSnapped = p;
    CDrawTool::OnLButtonDown(view, flags, point);
}

// Also serves the shape and split tools, so it checks the current tool id in several places.
// Without the capture it only sets the cursor or drops an armed element. With the capture it
// applies the snapped distance since the last move to the selection, then stores the new snapped
// point for the next one. With a step of 10, a last point of 20 and a pointer at 34 that snaps to
// 30, the objects move by 10.
void CSelectTool::OnMouseMove(CCircuitView* view, unsigned flags, QPoint point)
{
    CDragState& drag = Drag();
    CCircuitDoc* doc = view->GetCircuitDocument();
    const CPoint p = SnapPoint(view, point);
    if (doc) {
        const CSize step = doc->GetSnapStep();
        // The stored point is snapped again because the step may differ from the one in force when
        // it was stored; otherwise the difference would not be a whole number of steps.
        drag.m_ptLastSnapped = CPoint(Snap(drag.m_ptLastSnapped.x, step.cx), Snap(drag.m_ptLastSnapped.y, step.cy));
    }
    CElectricObjList& selection = view->GetSelection();
    const std::int32_t current = GetCurrentToolId();

    if (!view->HasCapture()) {
        if (current == ToolId::select && selection.size() == 1) {
            const int handle = selection.front()->HitTestShape(p.x, p.y, view, true);
            if (handle != 0) {
                if (auto shape = selection.front()->GetShapeHandleCursor(handle)) {
                    view->SetToolCursor(QCursor(*shape));
                    return;
                }
            }
        }
        // Another tool passing its idle moves through here keeps the cursor it has just set.
        if (current != ToolId::select)
            return;
        bool dropped = false;
        if ((flags & CCircuitView::MK_LBUTTON) && view->GetArmedElement() && doc) {
            // A drag that began in a symbol-library view places the armed element under the pointer.
            CElectricObj* element = view->InsertObject(view->GetArmedElement()->Clone(doc));
            CRect r = element->GetSymbolRect();
            r.OffsetRect(p.x, p.y);
            // Half the size is taken off so that the pointer ends in the middle. A symbol
            // rectangle of 40 by 20 with its corner at 0,0, dropped at 100,100, first gets its
            // corner at 100,100 and then at 80,90.
            r.OffsetRect(-(r.Width() / 2), -(r.Height() / 2));
            {
                // Part of the placing: the terminals go where the symbol lands, so an element
                // dropped and released without a further move is joined where it is shown.
                CCircuitDoc::CUndoableChange change(doc);
                element->MoveTo(r, view);
            }
            // The element already sits under the pointer, so the differences computed below are
            // zero and the rest of this call does not shift it a second time.
            drag.m_ptLastSnapped = p;
            if (!view->IsSelected(element))
                view->Select(element, IsShift(flags));
            view->SetCapture(true);
            drag.m_nSelectMode = modeMove;
            drag.m_pPlaced = element;
            dropped = true;
        }
        // The armed element is used up by the first move with the button down, whether or not it
        // could be placed, so one drag cannot drop it twice.
        if (flags & CCircuitView::MK_LBUTTON)
            view->SetArmedElement(nullptr);
        CDrawTool::OnMouseMove(view, flags, point);
        if (!dropped)
            return;
    }

    // The band is kept in window points and is not snapped. It returns before the distances are
    // worked out, so no object moves while the band is drawn.
    if (drag.m_nSelectMode == modeNetSelect) {
        view->ShowFocusRect(QRect(drag.m_ptDown, point).normalized());
        CDrawTool::OnMouseMove(view, flags, point);
        return;
    }

    const int dx = p.x - drag.m_ptLastSnapped.x;
    const int dy = p.y - drag.m_ptLastSnapped.y;
    const bool moving = drag.m_nSelectMode == modeMove || drag.m_nSelectMode == modeMoveLabel;
    // An element just dropped from a library view, or the copies a Ctrl press just made, are still
    // being placed: their insertion takes them out and puts them back where they are, so the drag
    // needs no step of its own (undo would first jump them back to where they entered the view).
    const bool placing = (drag.m_pPlaced && selection.size() == 1 && selection.front() == drag.m_pPlaced) ||
                         (!drag.m_cloned.empty() && selection == drag.m_cloned);
    // Held outside the if so that the change stays open until the function returns and covers the
    // moves in the loop below.
    std::optional<CCircuitDoc::CUndoableChange> placingChange;
    if (placing && doc)
        placingChange.emplace(doc);
    // The command notes where everything was before the first step of the drag; a drag that has
    // not left its snapped point yet has changed nothing and makes no undo step.
    if (moving && !placing && (dx != 0 || dy != 0) && !view->IsLastCommandOpen())
        view->KeepUnexecuted(std::make_unique<CMoveCommand>(view, 10002, selection));
    // A handle dragged with the select tool resizes a shape that is already drawn: one undo step
    // per drag, noted before its first step. A shape tool's own drag is part of drawing the shape.
    if (drag.m_nSelectMode == modeSize && current == ToolId::select && (dx != 0 || dy != 0) &&
        !view->IsLastCommandOpen())
        view->KeepUnexecuted(std::make_unique<CShapeEditCommand>(view, 0, selection));

    const CElectricObjList objects = selection; // a move may repaint, never reselect
    for (CElectricObj* object : objects) {
        if (drag.m_nSelectMode == modeMove) {
            if (object->GetLock() == 1 || (dx == 0 && dy == 0))
                continue;
            // Symbol and label are shifted by the same distance, so the label keeps its place
            // beside the symbol. Locked objects stay where they are while the rest of the
            // selection moves on.
            CRect symbol = object->GetSymbolRect();
            symbol.OffsetRect(dx, dy);
            object->MoveTo(symbol, view);
            CRect label = object->GetLabelRect();
            label.OffsetRect(dx, dy);
            object->MoveLabelTo(label, view);
        } else if (drag.m_nSelectMode == modeMoveLabel) {
            if (object->GetLock() == 1 || (dx == 0 && dy == 0))
                continue;
            CRect label = object->GetLabelRect();
            label.OffsetRect(dx, dy);
            object->MoveLabelTo(label, view);
        } else if (drag.m_nSelectMode == modeSize && drag.m_nDragHandle != 0) {
            // A handle receives the snapped point itself and not a distance, so it stays under the
            // pointer and no error adds up over many moves.
            object->MoveShapeHandle(drag.m_nDragHandle, p.x, p.y, view);
        }
    }
    drag.m_ptLastSnapped = p;
    // A shape tool's drag ends here and keeps its cross cursor; the code below sets cursors for
    // the select tool only.
    if (current != ToolId::select)
        return;
    if (drag.m_nSelectMode == modeSize) {
        // Stored here because this branch skips the base handler, which would replace the handle's
        // cursor with the arrow.
        drag.m_ptLast = point;
        if (!selection.empty())
            if (auto shape = selection.front()->GetShapeHandleCursor(drag.m_nDragHandle))
                view->SetToolCursor(QCursor(*shape));
    } else {
        CDrawTool::OnMouseMove(view, flags, point);
    }
}

void CSelectTool::OnLButtonUp(CCircuitView* view, unsigned flags, QPoint point)
{
    // Closes the command that the first real step of the drag opened. OnMouseMove starts a new one
    // only when none is open, so leaving it open would merge the next drag into this undo step.
    view->FinishLastCommand();
    CDragState& drag = Drag();
    drag.m_pPlaced = nullptr;
    drag.m_cloned.clear();
    // Has to run before the base handler, which releases the capture.
    if (view->HasCapture()) {
        if (drag.m_nSelectMode == modeNetSelect) {
            view->ShowFocusRect(QRect());
            // The band ends at the last move and not at the release point. QRect counts its right
            // and bottom pixel as inside, so one is added for a rectangle whose far edges lie
            // outside: corners at 10 and 20 give 10 to 21.
            const QRect band = QRect(drag.m_ptDown, drag.m_ptLast).normalized();
            view->SelectWithinRect(CRect(band.left(), band.top(), band.right() + 1, band.bottom() + 1), true);
        } else if (drag.m_nSelectMode != modeNone) {
            view->InvalidateView(false);
        }
    }
    CDrawTool::OnLButtonUp(view, flags, point);
}

// With Shift, takes the object under the point out of the selection. Otherwise it opens the
// properties, but only when exactly one object is selected, since several would leave it open
// whose properties are meant.
void CSelectTool::OnLButtonDblClk(CCircuitView* view, unsigned flags, QPoint point)
{
    CCircuitDoc* doc = view->GetCircuitDocument();
    if (IsShift(flags)) {
        if (!doc)
            return;
        if (CElectricObj* object = doc->HitTest(view->ClientToDoc(CPoint(point.x(), point.y()))))
            view->Deselect(object);
        return;
    }
    if (view->GetSelection().size() == 1)
        view->ShowProperties();
}

// ---------------------------------------------------------------------------------------------
// Shapes

void CShapeTool::OnLButtonDown(CCircuitView* view, unsigned flags, QPoint point)
{
    CDrawTool::OnLButtonDown(view, flags, point);
    CCircuitDoc* doc = view->GetCircuitDocument();
    if (!doc)
        return;
    const CPoint p = SnapPoint(view, point);
    auto shape = std::make_unique<CElectricObj>();
    shape->SetCategory(kCatShape);
    shape->SetDocument(doc);
    shape->AddShape(m_nShapeKind, p.x, p.y);
    // The shape becomes an undo step once it is finished (released, or its text typed).
    CElectricObj* raw = view->BeginDrawnShape(std::move(shape));
    view->Select(raw, false);
    if (GetId() == ToolId::text)
        view->BeginTextEdit(p, std::string(), raw);
    CDragState& drag = Drag();
    drag.m_nSelectMode = modeSize;
    drag.m_nDragHandle = 5;
    drag.m_ptLastSnapped = p;
}

void CShapeTool::OnLButtonUp(CCircuitView* view, unsigned flags, QPoint point)
{
    CCircuitDoc* doc = view->GetCircuitDocument();
    // The selection is emptied before the shape is dropped, so that it does not go on naming a
    // shape that is gone. The select tool's press then sets the shared mode afresh, and the
    // release below finishes that click instead of a resize.
    if (point == Drag().m_ptDown && doc && !view->GetSelection().empty()) {
        // A click without a drag leaves no shape behind and acts as a click of the select tool.
        view->Select(nullptr, false);
        view->DropDrawnShape();
        CSelectTool* select = static_cast<CSelectTool*>(FindTool(ToolId::select));
        select->CSelectTool::OnLButtonDown(view, flags, point);
    }
    view->FinishDrawnShape();
    // Set before the inherited release, whose base handler may still change it to push while a
    // simulation runs.
    SetCurrentToolId(ToolId::select);
    CSelectTool::OnLButtonUp(view, flags, point);
}

void CShapeTool::OnMouseMove(CCircuitView* view, unsigned flags, QPoint point)
{
    view->SetToolCursor(QCursor(Qt::CrossCursor));
    CSelectTool::OnMouseMove(view, flags, point);
}

// ---------------------------------------------------------------------------------------------
// Wires

void CWireTool::OnLButtonDown(CCircuitView* view, unsigned flags, QPoint point)
{
    CDrawTool::OnLButtonDown(view, flags, point);
    CCircuitDoc* doc = view->GetCircuitDocument();
    if (!doc)
        return;
    const CPoint p = SnapPoint(view, point);
    if (CWireObj* wire = view->GetDrawnWire()) {
        wire->AddPoint(view, p.x, p.y);
        view->InvalidateView(false);
    } else {
        auto fresh = std::make_unique<CWireObj>();
        fresh->SetDocument(doc);
        // Taken before the move, after which the unique pointer is empty.
        CWireObj* raw = fresh.get();
        view->InsertObject(std::move(fresh));
        view->Select(raw, false);
        view->SetDrawnWire(raw);
        raw->AddPoint(view, p.x, p.y);
    }
    CDragState& drag = Drag();
    drag.m_ptLastSnapped = p;
    drag.m_nSelectMode = modeSize;
    drag.m_nDragHandle = 1;
}

// Ends the wire being drawn without adding a point of its own. The wire is taken from the view
// first, so later moves no longer stretch a rubber band from it and the next press starts a new
// wire.
void CWireTool::OnLButtonDblClk(CCircuitView* view, unsigned, QPoint)
{
    CWireObj* wire = view->GetDrawnWire();
    if (!wire)
        return;
    CCircuitDoc* doc = view->GetCircuitDocument();
    view->SetDrawnWire(nullptr);
    view->ShowRubberBand({}, 1);
    view->SetCapture(false);
    bool finished = false;
    // The result is written through a reference to a local and read right below, so the callback
    // has to run before RunWireSplit returns.
    view->RunWireSplit([&finished, wire, view] { finished = wire->FinishWire(view); }, wire);
    if (!finished && doc) {
        // A wire of one point is no wire: it leaves the document again, and its insertion leaves the
        // history, where it would be an undo step that does nothing.
        view->InvalidateObject(wire);
        // The selection still holds the wire from its first press and must let go before the wire
        // leaves the document.
        view->Select(nullptr, false);
        CUndoManager* history = doc->GetUndoManager();
        // The command is asked for only when it is live, because a dynamic_cast on a destroyed
        // object is undefined. Only an insertion of this very wire is withdrawn; in any other case
        // the wire is removed and disposed of by hand below.
        auto* insertion =
            view->IsLastCommandLive() ? dynamic_cast<CInsertElementCommand*>(view->GetLastCommand()) : nullptr;
        if (history && insertion && insertion->GetObject() == wire &&
            history->Withdraw(doc->GetUndoOwner(), insertion)) {
            view->InvalidateView(false);
            return;
        }
        doc->RemoveObject(wire);
        doc->NotifyObjectsLeaving({wire}, false);
        CElectricObjList gone{wire};
        doc->DisposeObjects(gone);
    }
    view->InvalidateView(false);
}

void CWireTool::OnMouseMove(CCircuitView* view, unsigned, QPoint point)
{
    view->SetToolCursor(ToolCursors::Wire());
    if (CWireObj* wire = view->GetDrawnWire()) {
        const CPoint p = SnapPoint(view, point);
        wire->TrackRubberBand(view, p.x, p.y);
    }
}

// ---------------------------------------------------------------------------------------------
// Split

void CSplitTool::OnLButtonDown(CCircuitView* view, unsigned flags, QPoint point)
{
    // A temporary wire that is never put into the document; it is there only to call
    // SplitWireAtPoint, which gets the window point unconverted.
    CWireObj splitter;
    view->RunWireSplit(
        [&splitter, view, flags, point] {
            splitter.SplitWireAtPoint(view, static_cast<int>(flags), CPoint(point.x(), point.y()));
        },
        nullptr);
    const CPoint doc = view->ClientToDoc(CPoint(point.x(), point.y()));
    CDrawTool::OnLButtonDown(view, flags, QPoint(doc.x, doc.y));
}

void CSplitTool::OnLButtonUp(CCircuitView* view, unsigned flags, QPoint point)
{
    view->SetToolCursor(QCursor(Qt::ArrowCursor));
    static_cast<CSelectTool*>(FindTool(ToolId::select))->CSelectTool::OnMouseMove(view, flags, point);
    CDrawTool::OnLButtonUp(view, flags, point);
}

void CSplitTool::OnMouseMove(CCircuitView* view, unsigned flags, QPoint point)
{
    view->SetToolCursor(QCursor(Qt::CrossCursor));
    static_cast<CSelectTool*>(FindTool(ToolId::select))->CSelectTool::OnMouseMove(view, flags, point);
}

// ---------------------------------------------------------------------------------------------
// Push

void CPushTool::OnLButtonDown(CCircuitView* view, unsigned, QPoint point)
{
    CCircuitDoc* doc = view->GetCircuitDocument();
    if (!doc)
        return;
    const CPoint p = SnapPoint(view, point);
    // A click the run has not seen yet ends as it was meant to before the next one begins.
    if (view->IsReleaseWaiting())
        Release(view);
    CElectricObj* element = doc->HitTestPushArea(p);
    if (!element || !view->TakesPartInRun(element))
        return;
    CRect push = element->GetPushArea().Normalized();
    const CRect symbol = element->GetSymbolRect().Normalized();
    // The push area is stored relative to the symbol's corner. With the corner at 100,200, an area
    // from 10,5 to 30,25 becomes 110,205 to 130,225, and a press at 115,210 falls inside.
    push.OffsetRect(symbol.left, symbol.top);
    const std::int32_t type = element->GetType();
    if (push.PtInRect(p) && type != kTypeLevelSensor && type != kTypeTemperatureSensor) {
        bool operated = true;
        switch (element->GetCategory()) {
        case kCatSwitch:
            // The pressed position: the other one than at rest.
            element->SetState(element->GetInitialState() == 0 ? 1 : 0);
            element->SetOperated(1);
            break;
        case kCatSchematicSwitch:
            // This kind flips at each press and stays: 0 becomes 1, and the next press makes it 0
            // again. Release does not touch its state.
            element->SetState(element->GetState() == 0 ? 1 : 0);
            element->SetOperated(1);
            break;
        default: operated = false; break;
        }
        if (operated) {
            view->SetPressedElement(element);
            GetSchematicHost().GetBeeper().Beep(BeepFrequency, BeepMilliseconds);
            view->InvalidateObject(element);
        }
    }
    view->SetToolCursor(ToolCursors::Push());
}

void CPushTool::OnLButtonUp(CCircuitView* view, unsigned, QPoint)
{
    if (!view->GetPressedElement() || view->IsReleaseWaiting())
        return;
    // A click quicker than a step would come and go unseen by the run: the button stays down until
    // the next step has read it.
    if (view->GetPressedElement()->GetCategory() == kCatSwitch && view->IsPressUnseenByRun()) {
        view->SetReleaseWaiting();
        return;
    }
    Release(view);
}

void CPushTool::Release(CCircuitView* view)
{
    CElectricObj* element = view->GetPressedElement();
    if (!element)
        return;
    if (element->GetCategory() == kCatSwitch) {
        // Back to the rest position.
        element->SetState(element->GetInitialState() != 0 ? 1 : 0);
        view->SetToolCursor(ToolCursors::Push());
    }
    GetSchematicHost().GetBeeper().Beep(BeepFrequency, BeepMilliseconds);
    view->InvalidateObject(element);
    // Cleared last, since the element is needed until here. A second call then finds nothing held
    // and returns without another beep.
    view->SetPressedElement(nullptr);
}

void CPushTool::OnLButtonDblClk(CCircuitView* view, unsigned, QPoint point)
{
    CCircuitDoc* doc = view->GetCircuitDocument();
    if (!doc)
        return;
    CElectricObj* element = doc->HitTestPushArea(view->ClientToDoc(CPoint(point.x(), point.y())));
    if (!element || !view->TakesPartInRun(element))
        return;
    const std::int32_t category = element->GetCategory();
    if (category == kCatSwitch || category == kCatCoil) {
        // Called before the dialogue step, while the element still has its old setting.
        view->NoteRunInput(element);
        element->EditInputSetting(view);
    }
    view->SetPressedElement(element);
    view->InvalidateObject(element);
    view->SetToolCursor(ToolCursors::Push());
}

void CPushTool::OnMouseMove(CCircuitView* view, unsigned, QPoint point)
{
    CCircuitDoc* doc = view->GetCircuitDocument();
    bool operable = false;
    if (doc) {
        const CPoint p = SnapPoint(view, point);
        if (CElectricObj* element = doc->HitTestPushArea(p); element && view->TakesPartInRun(element)) {
            const std::int32_t category = element->GetCategory();
            const std::int32_t type = element->GetType();
            // A press does nothing to a kCatCoil element, so over these two types the hand stands
            // for the double click, which edits their input setting.
            operable = category == kCatSwitch || category == kCatSchematicSwitch ||
                       (category == kCatCoil && (type == kTypeProximitySwitch || type == kTypePhotoSwitch));
        }
    }
    view->SetToolCursor(operable ? ToolCursors::Push() : QCursor(Qt::ArrowCursor));
}
