// The editing commands of the command processor: clipboard, deletion, grouping, drawing order,
// rotation, arrow moves, locking, snapshot undo and the selection marks. The dialogs and the
// formatting of the selection are in CCommand_mProperties.cpp.
#include "platform/archive/CArchive.h"
#include "platform/doc/IUserPrompt.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CTreeManager.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_set>
#include <utility>

// ---- Helpers ----

bool CCommand_m::IsPartLabel(const CObj* object)
{
    const auto* font = dynamic_cast<const CObjFont*>(object);
    return font && font->GetOwnerSerial() != 0.0;
}

void CCommand_m::MarkMovedByUser(CObj* object)
{
    if (IsPartLabel(object))
        static_cast<CObjFont*>(object)->SetPlacedByLayout(0);
}

bool CCommand_m::IsWireOrSegment(const CObj* object)
{
    return dynamic_cast<const CListManager*>(object) || dynamic_cast<const CRealLine*>(object);
}

CObj* CCommand_m::RootOf(CObj* entry, CRealDoc* document)
{
    if (!entry || !document)
        return entry;
    auto* segment = dynamic_cast<CRealLine*>(entry);
    if (!segment)
        return entry;
    // A segment stands for its wire; a wire is known by the head of its chain.
    CRealLine* head = CListManager::GetHeadLine(segment);
    for (CObj* root : document->GetTree().Roots())
        if (auto* wire = dynamic_cast<CListManager*>(root); wire && wire->GetHead() == head)
            return wire;
    return nullptr;
}

bool CCommand_m::IsSkipped(CObj* entry, CRealDoc* document)
{
    if (!entry || entry->IsLocked())
        return true;
    CObj* root = RootOf(entry, document);
    return root && root->IsLocked();
}

bool CCommand_m::IsRoot(const CObj* object, CRealDoc* document)
{
    const std::vector<CObj*>& roots = document->GetTree().Roots();
    return object && std::find(roots.begin(), roots.end(), object) != roots.end();
}

CObj* CCommand_m::CloneAlone(CTreeManager& tree, CObj* object, int offset)
{
    // The tree copies a whole sibling chain; one selected object is copied with what lies below it
    // only, so that the objects linked after it are not copied along.
    CObj* next = object->GetNextSibling();
    object->SetNextSibling(nullptr);
    CObj* copy = tree.CloneChain(object, offset);
    object->SetNextSibling(next);
    return copy;
}

void CCommand_m::Redraw(IRealEditView* view)
{
    if (view)
        view->RedrawAll();
}

void CCommand_m::MarkModified(CRealDoc* document)
{
    if (document)
        document->SetModifiedFlag(true);
}

// ---- Commands of the frame ----

void CCommand_m::OnCopy(CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (Refused(document, true))
        return;
    CopySelection(document);
    Redraw(view);
}

void CCommand_m::OnCut(CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (Refused(document, true))
        return;
    CutSelection(document);
    m_selection.clear();
    Redraw(view);
    PushAfterEdit(document);
}

void CCommand_m::OnPaste(CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (Refused(document, true))
        return;
    m_selection.clear();
    const std::size_t before = static_cast<std::size_t>(document->GetTree().GetCount());
    PasteClipboard(document);
    Redraw(view);
    // An empty clipboard pastes nothing: no snapshot of an unchanged drawing.
    if (static_cast<std::size_t>(document->GetTree().GetCount()) != before)
        PushAfterEdit(document);
}

void CCommand_m::OnDelete(CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (Refused(document, false))
        return;
    if (document->GetToolMode() == CRealDoc::kToolConnect) {
        CancelWire(document, view);
        return;
    }
    if (document->GetToolMode() != CRealDoc::kToolSelect)
        return;
    DeleteSelection(document);
    m_selection.clear();
    Redraw(view);
    PushAfterEdit(document);
}

void CCommand_m::OnSelectAll(CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (Refused(document, true))
        return;
    SelectAll(document);
    Redraw(view);
}

void CCommand_m::OnUndo(CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (Refused(document, true))
        return;
    Undo(document);
    AfterUndoOrRedo(view);
}

void CCommand_m::OnRedo(CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (Refused(document, true))
        return;
    Redo(document);
    AfterUndoOrRedo(view);
}

void CCommand_m::AfterUndoOrRedo(IRealEditView* view)
{
    // The clipboard's copies may stand for objects the restored drawing no longer has.
    m_selection.clear();
    FreeObjects(m_clipboard);
    PublishClipboard(nullptr);
    Redraw(view);
}

void CCommand_m::OnGroup(CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (Refused(document, true))
        return;
    CObj* group = GroupSelection(document);
    if (!group)
        return;
    m_selection.assign(1, group);
    Redraw(view);
    PushAfterEdit(document);
}

void CCommand_m::OnUngroup(CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (Refused(document, true))
        return;
    UngroupSelection(document);
    m_selection.clear();
    Redraw(view);
    PushAfterEdit(document);
}

void CCommand_m::ReorderSelection(CRealDoc* document, IRealEditView* view, void (CTreeManager::*step)(CObj*))
{
    Use(document, view);
    if (Refused(document, false))
        return;
    CTreeManager& tree = document->GetTree();
    for (CObj* entry : m_selection) {
        if (IsSkipped(entry, document))
            continue;
        if (CObj* root = RootOf(entry, document))
            (tree.*step)(root);
    }
    Redraw(view);
    PushAfterEdit(document);
}

void CCommand_m::BringToFrontSelection(CRealDoc* document, IRealEditView* view)
{
    ReorderSelection(document, view, &CTreeManager::BringToFront);
}

void CCommand_m::SendToBackSelection(CRealDoc* document, IRealEditView* view)
{
    ReorderSelection(document, view, &CTreeManager::SendToBack);
}

void CCommand_m::BringForwardSelection(CRealDoc* document, IRealEditView* view)
{
    ReorderSelection(document, view, &CTreeManager::BringForward);
}

void CCommand_m::SendBackwardSelection(CRealDoc* document, IRealEditView* view)
{
    ReorderSelection(document, view, &CTreeManager::SendBackward);
}

void CCommand_m::RotateSelection(int angle, CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (Refused(document, false))
        return;
    CTreeManager& tree = document->GetTree();
    const std::vector<CObj*> roots = tree.Roots();
    bool turned = false;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        CObj* root = *it;
        if (!root || root->IsGroup() == 1)
            continue;
        for (CObj* entry : m_selection) {
            if (entry == root && !IsSkipped(entry, document)) {
                tree.RotateObjects(root, angle);
                turned = true;
                break;
            }
        }
    }
    Redraw(view);
    // The snapshots hold the drawing after each edit, from the baseline on: the turned drawing is
    // the one to keep, so that an undo brings back the drawing before the turn.
    if (turned)
        PushAfterEdit(document);
}

void CCommand_m::MoveSelection(int dx, int dy, CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (Refused(document, true))
        return;
    CTreeManager& tree = document->GetTree();
    std::vector<CObj*> moving;
    for (CObj* entry : m_selection) {
        if (IsSkipped(entry, document))
            continue;
        // A label whose part is selected as well moves with its part, not a second time.
        if (auto* label = dynamic_cast<CObjFont*>(entry); label && IsPartLabel(label)) {
            const bool ownerSelected = std::any_of(m_selection.begin(), m_selection.end(), [label](CObj* o) {
                return o && o != label &&
                       (o->GetNameLabel() == label || o->GetCurrentLabel() == label || o->GetVoltageLabel() == label);
            });
            if (ownerSelected)
                continue;
        }
        moving.push_back(entry);
    }
    MoveInsideArea(tree, moving, CPoint(dx, dy));
    Redraw(view);
    PushAfterEdit(document);
}

void CCommand_m::SetLock(std::int32_t flag, CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (Refused(document, false))
        return;
    CTreeManager& tree = document->GetTree();
    for (CObj* entry : m_selection) {
        if (!entry)
            continue;
        tree.SetLocked(entry, flag);
        // A selected segment locks its whole wire: the wire is what delete and move act on.
        if (CObj* root = RootOf(entry, document); root && root != entry)
            tree.SetLocked(root, flag);
    }
    PushAfterEdit(document);
}

// ---- Editing operations ----

void CCommand_m::CopySelection(CRealDoc* document)
{
    Use(document, nullptr);
    FreeObjects(m_clipboard);
    PublishClipboard(nullptr);
    if (!document)
        return;
    CTreeManager& tree = document->GetTree();
    for (CObj* entry : m_selection) {
        if (IsSkipped(entry, document))
            continue;
        // Labels of parts are not copied; a wire whose head left the drawing yields nothing.
        if (CObj* copy = CloneAlone(tree, entry, 0))
            m_clipboard.push_back(copy);
    }
    if (!m_clipboard.empty())
        PublishClipboard(this);
}

void CCommand_m::PasteClipboard(CRealDoc* document)
{
    Use(document, nullptr);
    if (!document)
        return;
    if (m_clipboard.empty()) {
        ShowMessage(kNothingSelectedText);
        return;
    }
    CTreeManager& tree = document->GetTree();
    for (CObj* entry : m_clipboard) {
        if (!entry || entry->IsLocked())
            continue;
        if (CObj* copy = CloneAlone(tree, entry, kPasteOffset)) {
            ShowAsTheViewSays(copy, document);
            tree.Add(copy);
            m_selection.push_back(copy);
        }
    }
    FreeObjects(m_clipboard);
    PublishClipboard(nullptr);
    // The clipboard now holds the pasted copies: the next paste lands another step further.
    CopySelection(document);
    MarkModified(document);
}

void CCommand_m::CutSelection(CRealDoc* document)
{
    CopySelection(document);
    DeleteSelection(document);
    m_selection.clear();
}

void CCommand_m::DeleteSelection(CRealDoc* document)
{
    Use(document, nullptr);
    if (!document)
        return;
    CTreeManager& tree = document->GetTree();
    std::unordered_set<CObj*> targets;
    for (CObj* entry : m_selection)
        if (!IsSkipped(entry, document))
            if (CObj* root = RootOf(entry, document))
                targets.insert(root);
    // The selection may hold segments of wires about to go: it is emptied before anything is freed.
    m_selection.clear();
    std::unordered_set<CObj*> kept; // labels of parts, hidden by the tree but still roots
    for (;;) {
        CObj* root = nullptr;
        for (CObj* r : tree.Roots())
            if (r && targets.count(r) && !kept.count(r)) {
                root = r;
                break;
            }
        if (!root)
            break;
        root->SetNextSibling(nullptr);
        if (IsPartLabel(root)) {
            tree.DeleteSubtree(root, nullptr);
            kept.insert(root);
            continue;
        }
        targets.erase(root);
        // The tree deletes the part's labels with it and leaves their root entries empty.
        tree.DetachRoot(root);
        tree.DeleteObject(root, nullptr);
    }
    tree.CompactRoots();
    MarkModified(document);
}

void CCommand_m::SelectAll(CRealDoc* document)
{
    Use(document, nullptr);
    m_selection.clear();
    if (!document)
        return;
    for (CObj* root : document->GetTree().Roots()) {
        if (!root || root->IsLocked())
            continue;
        if (auto* wire = dynamic_cast<CListManager*>(root); wire && wire->IsEmptyWire())
            continue;
        // A hidden label of a part is put away off the sheet: nothing to select there. A label the
        // user dragged far off the page is selected as any other.
        if (IsPartLabel(root) && static_cast<CObjFont*>(root)->IsParked())
            continue;
        m_selection.push_back(root);
    }
}

CObj* CCommand_m::GroupSelection(CRealDoc* document)
{
    Use(document, nullptr);
    if (!document)
        return nullptr;
    std::vector<CObj*> chosen;
    for (CObj* entry : m_selection)
        if (!IsSkipped(entry, document))
            chosen.push_back(entry);
    if (chosen.size() < 2) {
        ShowMessage(kGroupNeedsTwoText);
        return nullptr;
    }
    CTreeManager& tree = document->GetTree();
    std::vector<CObj*> members;
    CRect bounds(10000, 10000, 0, 0);
    for (CObj* entry : chosen) {
        CObj* root = RootOf(entry, document);
        if (!root || IsPartLabel(root) || !IsRoot(root, document))
            continue;
        if (std::find(members.begin(), members.end(), root) != members.end())
            continue;
        root->SetNextSibling(nullptr);
        const CRect r = tree.GetBoundingRect(root, CRect(10000, 10000, 0, 0));
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
        tree.DetachRoot(root);
        if (root->IsGroup() == 1 && root->GetFirstChild()) {
            // The file keeps groups flat: the members of a selected group join the new group and
            // its container goes.
            FlattenGroupInto(root, members);
            continue;
        }
        members.push_back(root);
    }
    if (members.empty())
        return nullptr;
    auto group = std::make_unique<CObj>();
    group->SetGroupFlag(1);
    for (std::size_t i = 0; i < members.size(); ++i) {
        members[i]->SetNextSibling(i + 1 < members.size() ? members[i + 1] : nullptr);
    }
    group->SetFirstChild(members.front());
    group->MoveTo(bounds, 0);
    CObj* added = tree.Add(std::move(group));
    MarkModified(document);
    return added;
}

void CCommand_m::FlattenGroupInto(CObj* group, std::vector<CObj*>& members)
{
    std::vector<CObj*> children;
    for (CObj* c = group->GetFirstChild(); c; c = c->GetNextSibling())
        children.push_back(c);
    group->SetFirstChild(nullptr);
    delete group;
    for (CObj* child : children) {
        child->SetNextSibling(nullptr);
        if (child->IsGroup() == 1 && child->GetFirstChild())
            FlattenGroupInto(child, members);
        else
            members.push_back(child);
    }
}

void CCommand_m::UngroupSelection(CRealDoc* document)
{
    Use(document, nullptr);
    if (!document)
        return;
    CTreeManager& tree = document->GetTree();
    const std::vector<CObj*> chosen = m_selection;
    for (CObj* entry : chosen) {
        if (IsSkipped(entry, document) || entry->IsGroup() != 1 || !IsRoot(entry, document))
            continue;
        tree.DetachRoot(entry);
        for (CObj* child = entry->GetFirstChild(); child;) {
            CObj* next = child->GetNextSibling();
            child->SetNextSibling(nullptr);
            tree.Add(child);
            child = next;
        }
        entry->SetFirstChild(nullptr);
        std::replace(m_selection.begin(), m_selection.end(), entry, static_cast<CObj*>(nullptr));
        delete entry;
    }
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), nullptr), m_selection.end());
    for (CObj* root : tree.Roots())
        if (root)
            root->SetNextSibling(nullptr);
    MarkModified(document);
}

// ---- Snapshot undo ----
//
// Slots 0 to index - 1 hold the drawing after each edit, slot 0 the baseline; the drawing on the
// sheet is slot index - 1. The redo count slots after it hold the states an undo stepped back
// from. A slot holds the drawing's object stream, the same bytes a file would hold: every object
// comes back as it was, the parts' labels with their places and the serials that tie them to
// their parts.

void CCommand_m::ResetUndo(CRealDoc* document)
{
    Use(document, nullptr);
    // The drawing was opened or made new: nothing selected, dragged or being drawn belongs to it.
    m_selection.clear();
    FreePendingSegments();
    m_nWireClicks = 0;
    delete m_pDrawing;
    m_pDrawing = nullptr;
    m_nDragArmed = m_nDragged = m_nBandActive = m_nButtonDown = m_nButtonHeld = m_nResizeHandle = 0;
    m_moveFeedback.clear();
    for (std::vector<std::uint8_t>& slot : m_snapshots)
        slot.clear();
    m_nSnapshotIndex = 0;
    m_nRedoCount = 0;
    if (document && !document->IsSimulating())
        FillSlot(0, StoreDrawing(document));
}

std::vector<std::uint8_t> CCommand_m::StoreDrawing(CRealDoc* document)
{
    // The labels are laid out first: a part dropped or pasted makes its labels, a moved or turned
    // part's labels find their places anew. The step then holds the drawing the learner
    // sees, so an action after it that changes nothing finds it equal and takes no step an undo
    // would seem to skip.
    document->LayOutLabels();
    CArchive ar;
    ar.m_pDocument = document;
    document->GetTree().Serialize(ar);
    return ar.TakeBuffer();
}

void CCommand_m::FillSlot(int slot, std::vector<std::uint8_t> drawing)
{
    m_snapshots[static_cast<std::size_t>(slot)] = std::move(drawing);
    m_nSnapshotIndex = slot + 1;
}

bool CCommand_m::IsNewestSnapshot(const std::vector<std::uint8_t>& drawing) const
{
    if (m_nSnapshotIndex < 1 || m_nSnapshotIndex > kSnapshotSlots)
        return false;
    return m_snapshots[static_cast<std::size_t>(m_nSnapshotIndex - 1)] == drawing;
}

void CCommand_m::TrimSnapshots()
{
    while (m_nSnapshotIndex >= kSnapshotSlots) {
        m_snapshots[0].clear();
        std::rotate(m_snapshots.begin(), m_snapshots.begin() + 1, m_snapshots.end());
        --m_nSnapshotIndex;
        if (m_nSnapshotIndex < 1) {
            ShowMessage(kStackIndexZeroText);
            break;
        }
    }
}

int CCommand_m::PushUndoSnapshot(CRealDoc* document)
{
    Use(document, nullptr);
    // A run's states (lit lamps, blown fuses) must never come back as the drawing.
    if (!document || document->IsSimulating())
        return 0;
    TrimSnapshots();
    // An empty drawing is a state like any other: after "delete everything" an undo must find it.
    FillSlot(m_nSnapshotIndex, StoreDrawing(document));
    return 1;
}

void CCommand_m::RenewSheetSnapshot(CRealDoc* document)
{
    if (!document || document->IsSimulating() || m_nSnapshotIndex < 1 || m_nSnapshotIndex > kSnapshotSlots)
        return;
    Use(document, nullptr);
    m_snapshots[static_cast<std::size_t>(m_nSnapshotIndex - 1)] = StoreDrawing(document);
}

void CCommand_m::PushAfterEdit(CRealDoc* document)
{
    // A run's states (lit lamps, blown fuses) must never come back as the drawing.
    if (!document || document->IsSimulating())
        return;
    // The drawing is stored once: compared with the newest snapshot, then kept as the next one.
    std::vector<std::uint8_t> drawing = StoreDrawing(document);
    // An action that changed nothing (a right-click, a click without a move, a command on nothing
    // it could act on) is no step to undo, and the drawing is not modified by it.
    if (IsNewestSnapshot(drawing))
        return;
    Use(document, nullptr);
    TrimSnapshots();
    FillSlot(m_nSnapshotIndex, std::move(drawing));
    // A new edit drops what could have been redone.
    for (int i = m_nSnapshotIndex; i < kSnapshotSlots; ++i)
        m_snapshots[static_cast<std::size_t>(i)].clear();
    m_nRedoCount = 0;
    MarkModified(document);
}

void CCommand_m::RestoreSnapshot(int slot, CRealDoc* document)
{
    Use(document, nullptr);
    if (!document || slot < 0 || slot >= m_nSnapshotIndex + m_nRedoCount || slot >= kSnapshotSlots ||
        m_snapshots[static_cast<std::size_t>(slot)].empty()) {
        ShowMessage(kNothingToRestoreText);
        return;
    }
    // Read apart first: the drawing is replaced only by a stream read whole.
    CTreeManager restored;
    restored.SetFactory(&document->GetFactory());
    try {
        CArchive ar(m_snapshots[static_cast<std::size_t>(slot)]);
        ar.m_pDocument = document;
        restored.Serialize(ar);
    } catch (const std::exception&) {
        ShowMessage(kNothingToRestoreText);
        return;
    }
    // The selection points into the drawing that goes.
    m_selection.clear();
    document->GetTree().TakeRootsFrom(restored);
    // The step holds its labels laid out: they stand where it stored them.
    document->LayOutLabels();
    MarkModified(document);
}

int CCommand_m::Undo(CRealDoc* document)
{
    Use(document, nullptr);
    if (!document || m_nSnapshotIndex < 2) {
        ShowMessage(kNoMoreUndoText);
        return 0;
    }
    --m_nSnapshotIndex;
    ++m_nRedoCount;
    RestoreSnapshot(m_nSnapshotIndex - 1, document);
    return 1;
}

int CCommand_m::Redo(CRealDoc* document)
{
    Use(document, nullptr);
    if (!document || m_nRedoCount < 1 || m_nSnapshotIndex >= kSnapshotSlots) {
        ShowMessage(kNoMoreRedoText);
        return 0;
    }
    ++m_nSnapshotIndex;
    --m_nRedoCount;
    RestoreSnapshot(m_nSnapshotIndex - 1, document);
    return 1;
}

// ---- Painting ----

void CCommand_m::DrawSelection(QPainter& dc, IRealEditView* view, CRealDoc* document)
{
    if (!document)
        document = m_pDocument;
    if (!document || document->IsSimulating() || m_selection.empty())
        return;
    const CPoint shift = ScrollShift(document, view);
    const float zoom = document->GetZoom();
    const auto scale = [zoom](int v) { return static_cast<int>(std::trunc(static_cast<float>(v) * zoom)); };
    dc.save();
    dc.translate(-shift.x, -shift.y);
    QPen pen(QColor(255, 0, 0));
    pen.setWidth(1);
    pen.setStyle(Qt::SolidLine);
    dc.setPen(pen);
    dc.setBrush(Qt::NoBrush);
    for (CObj* entry : m_selection) {
        if (!entry || IsWireOrSegment(entry))
            continue;
        const CRect logical = entry->GetObjRect().Normalized();
        const CRect r(scale(logical.left), scale(logical.top), scale(logical.right), scale(logical.bottom));
        if (entry->GetKind() == kKindRectangle) {
            constexpr int kHandle = 10;
            const int xs[3] = {r.left, (r.left + r.right) / 2 - kHandle / 2, r.right - kHandle};
            const int ys[3] = {r.top, (r.top + r.bottom) / 2 - kHandle / 2, r.bottom - kHandle};
            for (int ix = 0; ix < 3; ++ix)
                for (int iy = 0; iy < 3; ++iy)
                    if (ix != 1 || iy != 1)
                        // Inside the frame: a pen of width 1 covers the last pixel row and column.
                        dc.drawEllipse(QRect(xs[ix], ys[iy], kHandle - 1, kHandle - 1));
        } else {
            dc.drawRect(QRect(r.left, r.top, std::max(0, r.Width() - 1), std::max(0, r.Height() - 1)));
        }
    }
    dc.restore();
}

void CCommand_m::ShowContextMenu(CPoint client, IRealEditView* view)
{
    if (!m_pHost || !view)
        return;
    m_pHost->ShowContextMenu(view, view->ClientToScreen(client));
}
