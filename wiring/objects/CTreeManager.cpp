// The walks and edits of the object tree: its roots, drawing, hit testing, deleting, cloning,
// moving, resizing and rotating, the drawing order, grouping, and pinning wire ends to terminals.
// The whole-drawing settings and format setters are in CTreeManagerSettings.cpp, the object
// stream in CTreeManagerStream.cpp, the labels' layout in CTreeManagerLabels.cpp.
#include "wiring/objects/CTreeManager.h"

#include "model/CCircuitObj.h"
#include "model/CPort.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CTreeManagerInternal.h"
#include "wiring/objects/WiringServices.h"

#include <algorithm>
#include <unordered_set>

IMPLEMENT_SERIAL(CTreeManager, CObject, 0)

using treemanager::AsFont;
using treemanager::AsWire;
using treemanager::IsExactlyCObj;

namespace {
CRealLine* AsSegment(CObj* o)
{
    return dynamic_cast<CRealLine*>(o);
}
} // namespace

std::unique_ptr<CObj> CBasicObjectFactory::CreateObjectByType(int kind, int withName, int initialState)
{
    std::unique_ptr<CObj> obj;
    // Part kinds come from the separate parts factory. Without one, or when it makes nothing, the
    // result is null, so callers test it, as CloneChain does.
    if (kind >= 1 && kind <= 79) {
        if (m_pParts)
            obj = m_pParts->CreatePart(kind, withName, initialState);
        return obj;
    }
    switch (kind) {
    case kKindText: {
        auto font = std::make_unique<CObjFont>(CObjFont::kFreeText, 0, std::string());
        font->SetImageFile("Font");
        obj = std::move(font);
        break;
    }
    case kKindRectangle:
        obj = std::make_unique<CRectObj>();
        obj->SetImageFile("Rectangle");
        break;
    case kKindWireSegment:
    case kKindWire:
        // Both wire kinds give the same class, so the kind has to be set by hand to tell them
        // apart later; CloneChain, for one, branches on it.
        obj = std::make_unique<CListManager>();
        obj->SetImageFile(kind == kKindWireSegment ? "RealLine" : "ListManager");
        obj->SetKind(kind);
        break;
    default:
        // An unlisted number still gives an object, but its kind becomes kKindPlainObject and not
        // the number asked for.
        obj = std::make_unique<CObj>();
        obj->SetImageFile("Obj");
        obj->SetKind(kKindPlainObject);
        break;
    }
    return obj;
}

CTreeManager::CTreeManager() = default;
CTreeManager::~CTreeManager()
{
    RemoveAll();
}

// Without a factory of its own the tree falls back on one basic factory, built at the first call
// and shared by every tree that has none.
IWiringObjectFactory& CTreeManager::Factory()
{
    static CBasicObjectFactory basic;
    return m_pFactory ? *m_pFactory : basic;
}

// Appends the object as the last root, and the tree owns it from then on. The sibling link is
// overwritten even when nextSibling is null, so a caller adding the head of an existing chain must
// pass the next object again or the rest of the chain is cut off.
CObj* CTreeManager::Add(CObj* object, CObj* nextSibling, std::int32_t word0, std::int32_t word1)
{
    if (!object)
        return nullptr;
    object->SetNextSibling(nextSibling);
    object->SetLinkWord(0, word0);
    object->SetLinkWord(1, word1);
    m_roots.push_back(object);
    return object;
}

CObj* CTreeManager::Add(std::unique_ptr<CObj> object)
{
    return Add(object.release());
}

// Takes over the other tree's roots after deleting its own. The test for the same tree matters:
// without it RemoveAll would delete the very objects to be taken. The other list is emptied so
// that its destructor does not delete them a second time.
void CTreeManager::TakeRootsFrom(CTreeManager& other)
{
    if (&other == this)
        return;
    RemoveAll();
    m_roots = std::move(other.m_roots);
    other.m_roots.clear();
}

// Positions count from 1, and anything below 1 also means the first root: 0 and 1 both give index
// 0, 3 gives index 2. Past the end the answer is null, and a slot emptied by DeleteOne gives null
// too.
CObj* CTreeManager::GetObjectAt(int position) const
{
    const int index = position <= 1 ? 0 : position - 1;
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_roots[static_cast<std::size_t>(index)];
}

// Closes the empty slots DeleteOne leaves where labels stood; the order of the remaining roots
// does not change.
void CTreeManager::CompactRoots()
{
    m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), nullptr), m_roots.end());
}

// Takes the object out of the list without deleting it, so ownership passes to the caller. Null is
// refused although the search may find it, since an emptied slot holds null as well.
bool CTreeManager::DetachRoot(CObj* object)
{
    auto it = std::find(m_roots.begin(), m_roots.end(), object);
    if (it == m_roots.end() || !object)
        return false;
    m_roots.erase(it);
    return true;
}

std::vector<CObj*> CTreeManager::AllObjects() const
{
    std::vector<CObj*> all;
    for (CObj* root : m_roots)
        for (CObj* o : Walk(root))
            all.push_back(o);
    return all;
}

// Lists the object, everything below it and its following siblings with everything below those. A
// with child B and sibling C gives A, B, C. The list is complete before the caller sees it, so the
// caller may delete or relink nodes while going through it. The links must not form a ring, or the
// walk would not end.
std::vector<CObj*> CTreeManager::Walk(CObj* object)
{
    std::vector<CObj*> out;
    std::vector<CObj*> stack;
    if (object)
        stack.push_back(object);
    while (!stack.empty()) {
        CObj* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        // Pre-order: the children come before the following siblings.
        if (o->GetNextSibling())
            stack.push_back(o->GetNextSibling());
        if (o->GetFirstChild())
            stack.push_back(o->GetFirstChild());
    }
    return out;
}

// Draws in walk order, so a later object covers an earlier one. The object's following siblings
// are drawn too, not just what lies below it.
void CTreeManager::DrawAll(QPainter& dc, CObj* object, IRealView* view, IWireEditor& editor)
{
    for (CObj* o : Walk(object)) {
        if (CListManager* w = AsWire(o))
            w->Draw(dc, editor, w->GetHead(), 1.0f);
        else if (CRealLine* s = AsSegment(o))
            CListManager::DrawChain(dc, editor, s, 1.0f, nullptr, 0, 2, 0);
        else
            o->Draw(dc, view);
    }
}

// The walk goes on after a hit, so the last object hit wins, which is the one DrawAll paints on
// top. A hit on a wire yields the segment and not the wire. With no hit the result keeps its old
// value, so the caller sets it to null beforehand.
void CTreeManager::HitTestTree(int x, int y, IRealView* view, IWireEditor& editor, CObj* object, CObj*& result,
                               int hitType, QPainter* dc)
{
    for (CObj* o : Walk(object)) {
        if (o->IsGroup() == 1)
            continue; // a group is hit only through its members
        if (CListManager* w = AsWire(o)) {
            if (CRealLine* hit = CListManager::HitTest(w->GetHead(), x, y, dc, editor, hitType))
                result = hit;
        } else if (CRealLine* s = AsSegment(o)) {
            if (CRealLine* hit = CListManager::HitTest(s, x, y, dc, editor, hitType))
                result = hit;
        } else if (o->HitTest(x, y, dc, view, hitType)) {
            result = o;
        }
    }
}

// Deletes one node by its type, without following its child or sibling links. The node's own slot
// among the roots is not touched; just the slots of a part's labels are emptied.
void CTreeManager::DeleteOne(CObj* object, std::vector<CObj*>* selection)
{
    if (IsExactlyCObj(object)) {
        CObjFont* labels[3] = {object->GetNameLabel(), object->GetCurrentLabel(), object->GetVoltageLabel()};
        for (int i = 0; i < 3; ++i) {
            CObjFont* label = labels[i];
            if (!label)
                continue;
            // Labels are roots of their own, so a label is deleted here only when the list still
            // holds it.
            auto it = std::find(m_roots.begin(), m_roots.end(), label);
            if (it == m_roots.end())
                continue;
            // The entry in the selection becomes null and is not erased: the caller may be going
            // through that list by position, and its length must stay the same while no entry
            // points at a freed label.
            if (selection)
                std::replace(selection->begin(), selection->end(), static_cast<CObj*>(label),
                             static_cast<CObj*>(nullptr));
            delete label;
            *it = nullptr; // the editor compacts the list after its deletions
            // The part's pointer to the label is cleared so that the part holds no freed address
            // when it is deleted itself below.
            if (i == 0)
                object->SetNameLabel(nullptr);
            else if (i == 1)
                object->SetCurrentLabel(nullptr);
            else
                object->SetVoltageLabel(nullptr);
        }
        delete object;
        return;
    }
    if (CObjFont* font = AsFont(object)) {
        // An owner serial of 0 marks free text, which belongs to no part and can simply be
        // deleted.
        if (font->GetOwnerSerial() == 0.0) {
            delete font;
            return;
        }
        // The label of a part that stays: hidden and parked, not deleted.
        for (CObj* root : m_roots) {
            if (!IsExactlyCObj(root))
                continue;
            // The label is matched by pointer to find its part, and the matching show flag is
            // switched off, so the part's record agrees with the hidden label.
            if (root->GetNameLabel() == font) {
                root->Info().SetShowName(0);
                break;
            }
            if (root->GetCurrentLabel() == font) {
                root->Info().SetShowCurrent(0);
                break;
            }
            if (root->GetVoltageLabel() == font) {
                root->Info().SetShowVoltage(0);
                break;
            }
        }
        font->Park();
        return;
    }
    if (CRealLine* s = AsSegment(object)) {
        CListManager::DeleteLines(s);
        return;
    }
    delete object; // wires free their chains themselves
}

// The nodes are listed before the first deletion, because links cannot be read from freed objects.
// Going backwards through the list frees a node after those it points to: A with child B and
// sibling C goes as C, B, A.
void CTreeManager::DeleteSubtree(CObj* object, std::vector<CObj*>* selection)
{
    const std::vector<CObj*> nodes = Walk(object);
    // Below and after first, as the recursion of the original went.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        DeleteOne(*it, selection);
}

// The following siblings are deleted along with the object, so a caller that wants to keep them
// must cut the sibling link first. The object's slot among the roots is left for the caller to
// remove.
void CTreeManager::DeleteObject(CObj* object, std::vector<CObj*>* selection)
{
    if (!object)
        return;
    if (object->GetFirstChild())
        DeleteSubtree(object->GetFirstChild(), selection);
    if (object->GetNextSibling())
        DeleteSubtree(object->GetNextSibling(), selection);
    // The root's own labels go with it, as with the members of a group: a deleted part leaves no
    // label behind that names it.
    DeleteOne(object, selection);
}

void CTreeManager::RemoveAll()
{
    // Every root goes, labels of parts included: a tree that is deleted keeps nothing hidden.
    std::vector<CObj*> roots;
    // The list is swapped out first, so the tree is already empty while its objects are being
    // deleted.
    roots.swap(m_roots);
    std::unordered_set<CObj*> done;
    for (CObj* root : roots) {
        if (!root)
            continue;
        for (CObj* o : Walk(root)) {
            if (!done.insert(o).second)
                continue;
            if (CRealLine* s = AsSegment(o))
                CListManager::DeleteLines(s);
            else
                delete o;
        }
    }
}

// Copies the source, its following siblings and what lies below them, shifted by offset in both
// directions. The result is a linked chain that is not yet among the roots; the caller owns it.
// Each job is one sibling chain together with the copy it hangs from.
CObj* CTreeManager::CloneChain(CObj* source, int offset)
{
    struct Job {
        CObj* src;
        CObj* parent; // the copy whose link the result goes into
        bool asChild; // first child of parent, else its next sibling
    };
    CObj* first = nullptr;
    std::vector<Job> jobs{{source, nullptr, false}};
    while (!jobs.empty()) {
        Job job = jobs.back();
        jobs.pop_back();
        CObj* prevCopy = job.parent;
        bool asChild = job.asChild;
        for (CObj* s = job.src; s; s = s->GetNextSibling()) {
            std::unique_ptr<CObj> copy;
            if (s->GetKind() == kKindWireSegment && AsSegment(s)) {
                // A segment is not copied alone: the wire with the same head segment is looked up
                // among the roots and copied whole. If no root wire has that head, nothing is
                // copied for the segment.
                CRealLine* head = CListManager::GetHeadLine(s);
                for (CObj* root : m_roots)
                    if (CListManager* w = AsWire(root); w && w->GetHead() == head)
                        copy = CListManager::CopyFrom(w, offset);
            } else if (AsWire(s)) {
                copy = CListManager::CopyFrom(s, offset);
            } else if (AsFont(s) && AsFont(s)->GetOwnerSerial() != 0.0) {
                // The previous copy stays as it is, so the next sibling copied is linked to it and
                // the chain closes over the gap.
                continue; // labels follow their parts through the parts' drawing
            } else {
                copy = Factory().CreateObjectByType(s->GetKind(), 0, 1);
                if (copy) {
                    copy->CopyFrom(*s);
                    CRect r = s->GetObjRect();
                    r.OffsetRect(offset, offset);
                    // The move must follow CopyFrom, which brings over the source's area and
                    // hotspots; a part's MoveTo then works them out again for the shifted
                    // rectangle.
                    copy->MoveTo(r, 0);
                }
            }
            if (!copy)
                continue;
            CObj* c = copy.release();
            // The links are built afresh, since a link carried over from the source would lead
            // back into the source's tree.
            c->SetFirstChild(nullptr);
            c->SetNextSibling(nullptr);
            // The first copy made becomes the result. Later ones hang from the previous copy, as
            // its child at the start of a child chain and as its sibling after that.
            if (!prevCopy && !first)
                first = c;
            else if (prevCopy && asChild)
                prevCopy->SetFirstChild(c);
            else if (prevCopy)
                prevCopy->SetNextSibling(c);
            // The children wait as a job of their own. The job names their parent's copy, so it
            // does not matter how much of the tree is copied before its turn.
            if (s->GetFirstChild())
                jobs.push_back({s->GetFirstChild(), c, true});
            prevCopy = c;
            asChild = false;
        }
    }
    return first;
}

// Rounds a distance to a multiple of 5, upwards from a remainder of 3: 7 gives 5 and 8 gives 10.
// Negative distances are cut towards zero, so -3 gives 0 and -8 gives -5.
int CTreeManager::SnapOffset(int d)
{
    int q = d / 5 * 5;
    if (d % 5 > 2) // a remainder above 2.5; negative remainders never round
        q += 5;
    return q;
}

void CTreeManager::MoveObjects(CObj* object, int dx, int dy, IWireEditor& editor)
{
    // The distance is snapped and not the position, so an object lying off the grid keeps its
    // deviation, and a drag of 2 moves nothing. All objects get the same snapped distance and keep
    // their places relative to each other.
    const int sx = SnapOffset(dx);
    const int sy = SnapOffset(dy);
    for (CObj* o : Walk(object)) {
        const CRect old = o->GetObjRect();
        CRect moved = old;
        moved.OffsetRect(sx, sy);
        o->MoveTo(moved, 0);
        // Keeps the rectangle from before the move, which is why it was read into old first.
        o->SetPrevRect(old);
        // Moving the rectangle does not shift the line's points, so wires and segments have their
        // chain dragged by the same snapped distance as well.
        if (CListManager* w = AsWire(o))
            CListManager::DragLine(w->GetHead(), editor, sx, sy);
        else if (CRealLine* s = AsSegment(o))
            CListManager::DragLine(s, editor, sx, sy);
    }
}

// Each handle moves the edges it touches: 1 top-left, 2 left, 3 bottom-left, 4 top, 5 bottom, 6
// top-right, 7 right, 8 bottom-right. Nothing stops an edge from passing the opposite one, so left
// may end up greater than right.
void CTreeManager::ResizeObjects(CObj* object, int dx, int dy, int handle)
{
    for (CObj* o : Walk(object)) {
        CRect r = o->GetObjRect();
        switch (handle) {
        case 1:
            r.left += dx;
            r.top += dy;
            break;
        case 2: r.left += dx; break;
        case 3:
            r.left += dx;
            r.bottom += dy;
            break;
        case 4: r.top += dy; break;
        case 5: r.bottom += dy; break;
        case 6:
            r.top += dy;
            r.right += dx;
            break;
        case 7: r.right += dx; break;
        case 8:
            r.right += dx;
            r.bottom += dy;
            break;
        // An unknown handle goes straight on to the next object, without calling MoveTo.
        default: continue;
        }
        o->MoveTo(r, 0);
    }
}

void CTreeManager::RotateObjects(CObj* object, int angle)
{
    // The objects along each sibling chain up to the first wire, and everything below them.
    std::vector<CObj*> turn;
    // Holds the starts of chains still to be followed. Objects are gathered first and turned
    // afterwards, so the turning cannot disturb the walk.
    std::vector<CObj*> chains;
    if (object)
        chains.push_back(object);
    while (!chains.empty()) {
        CObj* o = chains.back();
        chains.pop_back();
        for (; o && !AsWire(o); o = o->GetNextSibling()) {
            turn.push_back(o);
            if (o->GetFirstChild())
                chains.push_back(o->GetFirstChild());
        }
    }
    for (CObj* o : turn) {
        // The picture turns by one quarter whatever the size of angle, of which just the sign is
        // looked at. The caller must therefore pass 90 or -90, or the picture and the stored angle
        // drift apart.
        if (angle > 0)
            o->GetImage().RotateRight();
        else
            o->GetImage().RotateLeft();
        o->SetAngle(o->GetAngle() + angle);
    }
}

// Widens the given rectangle until it covers the objects; it is not a fresh start. Begun with an
// empty rectangle at the origin, an object from 100 to 150 gives 0 to 150, so callers begin with
// the rectangle of a real object.
CRect CTreeManager::GetBoundingRect(CObj* object, CRect rect) const
{
    for (CObj* o : Walk(object)) {
        CRect r;
        if (CListManager* w = AsWire(o))
            r = CListManager::GetBoundingRect(w->GetHead());
        else if (CRealLine* s = AsSegment(o))
            r = CListManager::GetBoundingRect(s);
        else
            r = o->GetObjRect();
        // Both edges are compared on each side, because a rectangle may be reversed after a resize
        // or a wire drawn leftwards.
        rect.left = std::min({rect.left, r.left, r.right});
        rect.right = std::max({rect.right, r.left, r.right});
        rect.top = std::min({rect.top, r.top, r.bottom});
        rect.bottom = std::max({rect.bottom, r.top, r.bottom});
    }
    return rect;
}

// Swaps the object with the root before it, so it is drawn one step earlier. The first root stays
// where it is, having none before it.
void CTreeManager::SendBackward(CObj* object)
{
    auto it = std::find(m_roots.begin(), m_roots.end(), object);
    if (it == m_roots.end() || !object || it == m_roots.begin())
        return;
    std::iter_swap(it, it - 1);
}

void CTreeManager::BringForward(CObj* object)
{
    auto it = std::find(m_roots.begin(), m_roots.end(), object);
    if (it == m_roots.end() || !object || it + 1 == m_roots.end())
        return;
    // The last root was ruled out above, so the slot after this one exists.
    std::iter_swap(it, it + 1);
}

void CTreeManager::SendToBack(CObj* object)
{
    auto it = std::find(m_roots.begin(), m_roots.end(), object);
    if (it == m_roots.end() || !object)
        return;
    m_roots.erase(it);
    // The start of the list is asked for again, since the erase has made the earlier iterator
    // invalid.
    m_roots.insert(m_roots.begin(), object);
}

// The last root is drawn last and so covers the others. Ownership stays with the tree; just the
// position changes.
void CTreeManager::BringToFront(CObj* object)
{
    auto it = std::find(m_roots.begin(), m_roots.end(), object);
    if (it == m_roots.end() || !object)
        return;
    m_roots.erase(it);
    m_roots.push_back(object);
}

// Detaches the given roots and hangs them as one flat chain below a new group object, which
// becomes a root in their place. Entries that are null, texts or not among the roots are passed
// over, and texts remain roots.
CObj* CTreeManager::GroupObjects(const std::vector<CObj*>& members)
{
    std::vector<CObj*> flat;
    for (CObj* m : members) {
        if (!m || AsFont(m) || std::find(m_roots.begin(), m_roots.end(), m) == m_roots.end())
            continue;
        if (std::find(flat.begin(), flat.end(), m) != flat.end())
            continue;
        DetachRoot(m);
        if (m->IsGroup() == 1 && m->GetFirstChild()) {
            // A group inside a group would come back from the file in another shape: its members
            // join the new group instead, and the old container goes.
            for (CObj* c = m->GetFirstChild(); c;) {
                // The next member must be read before the link is cleared, or the rest of the
                // group would be lost.
                CObj* next = c->GetNextSibling();
                c->SetNextSibling(nullptr);
                std::vector<CObj*> stack{c};
                // Nested groups inside it are flattened the same way.
                while (!stack.empty()) {
                    CObj* x = stack.back();
                    stack.pop_back();
                    if (x->IsGroup() == 1 && x->GetFirstChild()) {
                        std::vector<CObj*> inner;
                        for (CObj* y = x->GetFirstChild(); y; y = y->GetNextSibling())
                            inner.push_back(y);
                        // Pushed in reverse so that they come off the stack in their old order: a,
                        // b, c are pushed as c, b, a, and a is taken first.
                        for (auto it = inner.rbegin(); it != inner.rend(); ++it) {
                            (*it)->SetNextSibling(nullptr);
                            stack.push_back(*it);
                        }
                        x->SetFirstChild(nullptr);
                        delete x;
                    } else {
                        flat.push_back(x);
                    }
                }
                c = next;
            }
            // The container is cut loose from its members before it is deleted, as they live on in
            // the new group.
            m->SetFirstChild(nullptr);
            delete m;
            continue;
        }
        flat.push_back(m);
    }
    if (flat.empty())
        return nullptr;
    auto* group = new CObj;
    group->SetGroupFlag(1);
    for (std::size_t i = 0; i < flat.size(); ++i) {
        // The members are chained in the order gathered, and the last one ends the chain. Old
        // links are replaced here, so none leads out of the group.
        flat[i]->SetNextSibling(i + 1 < flat.size() ? flat[i + 1] : nullptr);
        flat[i]->SetFirstChild(nullptr);
    }
    group->SetFirstChild(flat.front());
    // The group is added as the last root, so grouping brings its members to the front of the
    // drawing order.
    Add(group);
    return group;
}

// ---- Wire ends ----

namespace {
// Brings the end S of a wire onto P (the device terminal), keeping the end segment orthogonal.
void PinEnd(CListManager& wire, bool startEnd, CPoint p)
{
    CRealLine* head = wire.GetHead();
    if (!head)
        return;
    CRealLine* end = startEnd ? head : CListManager::GetTailLine(head);
    // The end points are held by shared pointers, and neighbouring segments can share one. Writing
    // through them therefore moves the joint for both segments, and the wire does not come apart.
    const std::shared_ptr<CPoint>& sObj = startEnd ? end->StartPointObject() : end->EndPointObject();
    const std::shared_ptr<CPoint>& other = startEnd ? end->EndPointObject() : end->StartPointObject();
    if (!sObj || !other)
        return;
    CPoint& s = *sObj;
    if (p == s)
        return;
    const bool horizontal = end->GetDirection() == CRealLine::kHorizontal;
    // The terminal lies straight above or below the end. A vertical segment just changes length,
    // while a horizontal one shifts as a whole to stay level: (10,20)-(50,20) pinned to (10,30)
    // becomes (10,30)-(50,30).
    if (p.x == s.x) {
        if (horizontal) {
            s.y = p.y;
            other->y = p.y;
        } else {
            s.y = p.y;
        }
    } else if (p.y == s.y) {
        // The same with the axes exchanged: a horizontal segment changes length, a vertical one
        // shifts sideways as a whole.
        if (horizontal) {
            s.x = p.x;
        } else {
            s.x = p.x;
            other->x = p.x;
        }
    } else {
        // Both coordinates differ, so the segment runs on in its own direction until it is level
        // with the terminal, and a new segment at a right angle covers the rest. A horizontal end
        // at (10,20) pinned to (30,50) moves to (30,20), and the bend joins (30,20) and (30,50).
        if (horizontal)
            s.x = p.x;
        else
            s.y = p.y;
        auto* bend = new CRealLine;
        // The bend shares the old end point and follows the wire's direction from head to tail:
        // before the head it runs from the terminal to the wire, after the tail from the wire to
        // the terminal.
        if (startEnd) {
            bend->AttachPoints(std::make_shared<CPoint>(p), sObj);
            bend->SetHeadBend(1);
            wire.InsertHeadLine(bend);
        } else {
            bend->AttachPoints(sObj, std::make_shared<CPoint>(p));
            bend->SetBend(1);
            wire.AppendLine(bend);
        }
    }
    // Every segment's rectangle is renewed, since a shared point may have moved a neighbour too.
    for (CRealLine* seg = wire.GetHead(); seg; seg = seg->GetNext())
        seg->UpdateRect();
}
} // namespace

// Pins the ends of the wires in a sibling chain to the device terminals under them, and stops at
// the first object that is not a wire.
void CTreeManager::ConnectWireEnds(CObj* first, IRealView* view, IWireEditor* editor)
{
    for (CObj* o = first; o; o = o->GetNextSibling()) {
        CListManager* wire = AsWire(o);
        if (!wire)
            break;
        CCircuitObj* conductor = wire->GetConductor();
        if (!conductor || conductor->GetTerminalCount() < 2)
            continue;
        CPort* t0 = conductor->GetTerminal(0);
        CPort* t1 = conductor->GetTerminal(1);
        // When both terminals lie on one point, just the head end is tried.
        const bool oneEnd = t0->GetPosition() == t1->GetPosition();
        for (CObj* root : m_roots) {
            if (!root)
                continue;
            for (int e = 0; e < (oneEnd ? 1 : 2); ++e) {
                CPort* t = e == 0 ? t0 : t1;
                // A part that has a device terminal at this point also moves t onto it and returns
                // its position; (0, 0) means it has none there.
                const CPoint answer = root->GetTerminalPointAt(t, t->GetX(), t->GetY(), view);
                if (answer.x != 0 && answer.y != 0)
                    PinEnd(*wire, e == 0, answer);
            }
        }
        // The walk continues from the segment the merge returns, since s itself may have been
        // absorbed.
        for (CRealLine* s = wire->GetHead(); s;) {
            CRealLine* kept = CListManager::MergeCollinear(s, editor);
            s = kept ? kept->GetNext() : nullptr;
        }
        // The conductor's ends are taken from the line last, after pinning and merging have
        // settled its points. MarkUnconnectedWires judges by the conductor, so the two must agree.
        if (CRealLine* head = wire->GetHead()) {
            const CPoint a = head->GetStartPoint();
            const CPoint b = CListManager::GetTailLine(head)->GetEndPoint();
            CListManager::SetConductorEnds(conductor, a.x, a.y, b.x, b.y);
        }
    }
}

// Colours each wire with a loose end and returns how many it found. It does not set a colour back,
// so a wire marked earlier and connected since keeps the mark's colour here.
int CTreeManager::MarkUnconnectedWires()
{
    int marked = 0;
    std::vector<CPoint> terminals;
    for (CObj* root : m_roots) {
        if (!IsExactlyCObj(root) || root->GetKind() == kKindRectangle || root->GetKind() == kKindText)
            continue;
        if (auto* part = dynamic_cast<CTerminalObj*>(root))
            for (ICirDevice* d : part->Devices())
                for (int i = 0; d && i < d->GetCircuitObj().GetTerminalCount(); ++i)
                    terminals.push_back(d->GetCircuitObj().GetTerminal(i)->GetPosition());
    }
    // Positions must match exactly, so an end one unit beside a terminal counts as loose.
    // ConnectWireEnds is what brings ends onto the terminals beforehand.
    auto meets = [&](CPoint p) { return std::find(terminals.begin(), terminals.end(), p) != terminals.end(); };
    for (CObj* root : m_roots) {
        for (CObj* o = root; o; o = o->GetNextSibling()) {
            CListManager* wire = AsWire(o);
            if (!wire)
                break;
            CCircuitObj* c = wire->GetConductor();
            if (!c || c->GetTerminalCount() < 2)
                continue;
            // One loose end is enough to mark the wire.
            if (!meets(c->GetTerminal(0)->GetPosition()) || !meets(c->GetTerminal(1)->GetPosition())) {
                wire->SetColor(kUnconnectedColour);
                ++marked;
            }
        }
    }
    return marked;
}
