/*
 * Keeps a schematic's objects as chains threaded through the objects' own links, and does its
 * linking, lookup, painting and archiving by walking those chains. Roots form a doubly linked
 * chain between m_pFirstRoot and m_pLastRoot, and children hang from their parent's first-child
 * link. Each change of the links raises m_nVersion and, once the spatial index is built, enters or
 * removes the root concerned. The index has to be dropped while the root chain is still whole,
 * before objects are deleted or handed to another tree. Store and Load mirror each other field by
 * field, so a change to one needs the same change in the other.
 */
#include "schematic/CCircuitObjectTree.h"

#include "model/CElectricObj.h"
#include "model/CPort.h"
#include "platform/archive/CArchive.h"
#include "platform/text/CodePage.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

#include <cassert>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

// Markers that are compared by address and point to no object, so no link may be read through
// them.
CElectricObj* const CCircuitObjectTree::TVI_ROOT =
    reinterpret_cast<CElectricObj*>(static_cast<std::intptr_t>(-0x10000));
CElectricObj* const CCircuitObjectTree::TVI_LAST =
    reinterpret_cast<CElectricObj*>(static_cast<std::intptr_t>(-0x0FFFE));

namespace {
constexpr std::int32_t kCategoryShape = 355;
// These values go into the archive, and Load's range check relies on root being the lowest and
// sibling the highest.
constexpr std::int32_t kRelationRoot = 0;
constexpr std::int32_t kRelationChild = 1;
constexpr std::int32_t kRelationSibling = 2;
// relation, id and new flag: the least an entry takes.
constexpr std::size_t kEntryHeaderBytes = 12;
} // namespace

CCircuitObjectTree::CCircuitObjectTree(IElementDocument* document, const CElectricObjList& objects) : m_pOwner(document)
{
    // The clone is released into the chain, so from here on the tree's destructor frees it.
    for (CElectricObj* object : objects)
        AppendRoot(object->CloneTree(document).release());
}

CCircuitObjectTree::~CCircuitObjectTree()
{
    DeleteAll();
}

void CCircuitObjectTree::DeleteAll()
{
    ++m_nVersion;
    // Has to run while the roots are still chained, since it walks them to detach their area
    // watchers.
    DropIndex();
    // Pre-order lists parents before their children: deleting from the back frees children first.
    CElectricObjList all = GetAllObjects();
    // The list above already holds every pointer, so the tree can be emptied before the first
    // object is deleted.
    m_pFirstRoot = m_pLastRoot = m_pWalkCursor = nullptr;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        delete *it;
}

// Leaves the first-child link alone, so an object moves together with its subtree.
void CCircuitObjectTree::ClearSiblingLinks(CElectricObj* object)
{
    object->SetPrevSibling(nullptr);
    object->SetNextSibling(nullptr);
}

void CCircuitObjectTree::RecomputeLastRoot()
{
    // The last root is always in the root chain, so the end lies at or after it.
    CElectricObj* node = m_pLastRoot ? m_pLastRoot : m_pFirstRoot;
    while (node && node->GetNextSibling())
        node = node->GetNextSibling();
    m_pLastRoot = node;
}

// With TVI_LAST the object goes to the end of the root chain or of the parent's children. With any
// other value, after alone decides the place and the parent is not consulted.
CElectricObj* CCircuitObjectTree::Insert(CElectricObj* object, CElectricObj* parent, CElectricObj* after)
{
    object->SetDocument(m_pOwner);
    if (parent == TVI_ROOT) {
        if (after == TVI_LAST)
            AppendRoot(object);
        else
            InsertAfter(object, after);
    } else if (after == TVI_LAST) {
        AppendChild(object, parent);
    } else {
        InsertAfter(object, after);
    }
    RecomputeLastRoot();
    return object;
}

void CCircuitObjectTree::AppendRoot(CElectricObj* object)
{
    ++m_nVersion;
    ClearSiblingLinks(object);
    if (!m_pFirstRoot) {
        m_pFirstRoot = m_pLastRoot = object;
        IndexLinked(object, true);
        return;
    }
    // A missing last root in a chain that is not empty is found again by walking from the first
    // root.
    if (!m_pLastRoot)
        RecomputeLastRoot();
    m_pLastRoot->SetNextSibling(object);
    object->SetPrevSibling(m_pLastRoot);
    m_pLastRoot = object;
    IndexLinked(object, true);
}

void CCircuitObjectTree::PrependRoot(CElectricObj* object)
{
    ++m_nVersion;
    ClearSiblingLinks(object);
    if (!m_pFirstRoot) {
        m_pFirstRoot = m_pLastRoot = object;
        // A sole root is also the last one, hence true here although the object was prepended.
        IndexLinked(object, true);
        return;
    }
    object->SetNextSibling(m_pFirstRoot);
    m_pFirstRoot->SetPrevSibling(object);
    m_pFirstRoot = object;
    // The former first root now follows this one, so it is not at the end.
    IndexLinked(object, false);
}

// Children are not entered in the spatial index, so there is no IndexLinked call. The end is found
// by walking the whole child chain, so adding many children one by one takes time that grows with
// the square of their number.
void CCircuitObjectTree::AppendChild(CElectricObj* object, CElectricObj* parent)
{
    ++m_nVersion;
    ClearSiblingLinks(object);
    CElectricObj* child = parent->GetFirstChild();
    if (!child) {
        parent->SetFirstChild(object);
        return;
    }
    while (child->GetNextSibling())
        child = child->GetNextSibling();
    child->SetNextSibling(object);
    object->SetPrevSibling(child);
}

void CCircuitObjectTree::InsertAfter(CElectricObj* object, CElectricObj* sibling)
{
    ++m_nVersion;
    // Markers and null name no position, so the object becomes the last root. The test has to come
    // before any link of the sibling is read, because a marker is not an object.
    if (sibling == TVI_LAST || sibling == TVI_ROOT || !sibling) {
        AppendRoot(object);
        return;
    }
    ClearSiblingLinks(object);
    // Read before the sibling's link is overwritten, or the rest of the chain would be lost.
    // Inserting B after A in the chain A, C gives next = C and then A, B, C.
    CElectricObj* next = sibling->GetNextSibling();
    object->SetPrevSibling(sibling);
    object->SetNextSibling(next);
    sibling->SetNextSibling(object);
    // Without a next sibling the object may be the new last root. If it joined a chain of children
    // instead, the recomputation starts in the root chain and finds the same last root again.
    if (next)
        next->SetPrevSibling(object);
    else
        RecomputeLastRoot();
    // After a root it is a root; after a child, a child, which is not painted.
    if (m_bIndexed && m_index.Contains(sibling))
        IndexLinked(object, next == nullptr);
}

void CCircuitObjectTree::UnlinkRoot(CElectricObj* object)
{
    if (!object || !m_pFirstRoot)
        return;
    // The ends are compared first, so the walk is needed just for the other roots; it starts
    // behind the first root, which has already been compared.
    if (object != m_pFirstRoot && object != m_pLastRoot && !FindRoot(object, m_pFirstRoot))
        return;
    Unlink(object);
}

// Requires a root: a parent's first-child link is not adjusted here. The object keeps its own
// children.
void CCircuitObjectTree::Unlink(CElectricObj* object)
{
    ++m_nVersion;
    CElectricObj* prev = object->GetPrevSibling();
    CElectricObj* next = object->GetNextSibling();
    if (prev)
        prev->SetNextSibling(next);
    if (next)
        next->SetPrevSibling(prev);
    // For a sole root both neighbours are null, so both ends become null and the tree is empty.
    if (m_pFirstRoot == object)
        m_pFirstRoot = next;
    if (m_pLastRoot == object)
        m_pLastRoot = prev;
    if (m_pWalkCursor == object)
        m_pWalkCursor = nullptr;
    ClearSiblingLinks(object);
    // The index entry and the watcher go together, so an object that has left the tree no longer
    // reports its area changes to this index.
    if (m_bIndexed && m_index.Contains(object)) {
        m_index.Remove(object);
        object->SetAreaWatcher(nullptr);
    }
}

CElectricObj* CCircuitObjectTree::FindRoot(CElectricObj* object, CElectricObj* after) const
{
    for (CElectricObj* node = after ? after->GetNextSibling() : m_pFirstRoot; node; node = node->GetNextSibling())
        if (node == object)
            return node;
    return nullptr;
}

CElectricObj* CCircuitObjectTree::GetNextRoot(CElectricObj* position)
{
    return position ? position->GetNextSibling() : nullptr;
}

CElectricObj* CCircuitObjectTree::GetNextSibling(CElectricObj* object)
{
    return object ? object->GetNextSibling() : nullptr;
}

CElectricObj* CCircuitObjectTree::GetFirstChild(CElectricObj* object)
{
    return object ? object->GetFirstChild() : nullptr;
}

// Walks the subtree parent first and returns the object visited last. If A has the children B and
// C, and B has the child D, the visits are A, B, D, C and the result is C. An object without
// children returns itself, and null returns null.
CElectricObj* CCircuitObjectTree::GetLastInSubtree(CElectricObj* object)
{
    m_pWalkCursor = nullptr;
    std::vector<CElectricObj*> stack;
    if (object)
        stack.push_back(object);
    while (!stack.empty()) {
        CElectricObj* node = stack.back();
        stack.pop_back();
        m_pWalkCursor = node;
        // The starting object's own siblings lie outside its subtree and are not followed. A
        // sibling is pushed before the child, so the child's branch is finished first.
        if (node->GetNextSibling() && node != object)
            stack.push_back(node->GetNextSibling());
        if (node->GetFirstChild())
            stack.push_back(node->GetFirstChild());
    }
    return m_pWalkCursor;
}

CElectricObjList CCircuitObjectTree::GetRoots() const
{
    CElectricObjList roots;
    for (CElectricObj* node = m_pFirstRoot; node; node = node->GetNextSibling())
        roots.push_back(node);
    return roots;
}

CElectricObjList CCircuitObjectTree::GetAllObjects() const
{
    CElectricObjList all;
    for (CElectricObj* root = m_pFirstRoot; root; root = root->GetNextSibling()) {
        const std::vector<CElectricObj*> subtree = CElectricObj::CollectSubtree(root);
        all.insert(all.end(), subtree.begin(), subtree.end());
    }
    return all;
}

void CCircuitObjectTree::TakeOver(CCircuitObjectTree& other)
{
    // Without this test DeleteAll would free the very objects that are to be taken over.
    if (&other == this)
        return;
    DeleteAll();
    // The other tree's roots must stop reporting to its index while its chain can still reach
    // them.
    other.DropIndex();
    ++m_nVersion;
    // DeleteAll left this tree without an index, so the next area query builds one over the new
    // chain. Neither the owner nor the objects' documents are changed here.
    m_pFirstRoot = other.m_pFirstRoot;
    m_pLastRoot = other.m_pLastRoot;
    other.m_pFirstRoot = other.m_pLastRoot = other.m_pWalkCursor = nullptr;
}

// Where roots overlap, the first in the chain wins, which is the one DrawAll paints earliest.
// Children are not asked from here.
CElectricObj* CCircuitObjectTree::HitTest(int x, int y) const
{
    for (CElectricObj* node = m_pFirstRoot; node; node = node->GetNextSibling())
        if (node->HitTest(x, y))
            return node;
    return nullptr;
}

CElectricObj* CCircuitObjectTree::HitTestPushArea(int x, int y) const
{
    for (CElectricObj* node = m_pFirstRoot; node; node = node->GetNextSibling())
        if (node->HitTestPushArea(x, y))
            return node;
    return nullptr;
}

CElectricObj* CCircuitObjectTree::HitTestLabel(int x, int y) const
{
    for (CElectricObj* node = m_pFirstRoot; node; node = node->GetNextSibling())
        if (node->HitTestLabel(x, y))
            return node;
    return nullptr;
}

void CCircuitObjectTree::SelectIntersecting(CElectricObjList& list, const CRect& rect) const
{
    list.clear();
    for (CElectricObj* node = m_pFirstRoot; node; node = node->GetNextSibling())
        if (node->Intersects(rect))
            list.push_back(node);
}

// Does nothing before the index exists, because BuildIndex later enters every root linked by then.
void CCircuitObjectTree::IndexLinked(CElectricObj* object, bool atEnd)
{
    if (!m_bIndexed)
        return;
    object->SetAreaWatcher(&m_index);
    m_index.Insert(object, atEnd);
}

void CCircuitObjectTree::BuildIndex()
{
    m_index.Clear();
    // Set before the loop, since IndexLinked returns at once while the flag is false and the index
    // would stay empty.
    m_bIndexed = true;
    for (CElectricObj* node = m_pFirstRoot; node; node = node->GetNextSibling())
        IndexLinked(node, true);
}

void CCircuitObjectTree::DropIndex()
{
    if (!m_bIndexed)
        return;
    // A root whose watcher is not this index keeps that watcher.
    for (CElectricObj* node = m_pFirstRoot; node; node = node->GetNextSibling())
        if (node->GetAreaWatcher() == &m_index)
            node->SetAreaWatcher(nullptr);
    m_index.Clear();
    m_bIndexed = false;
}

void CCircuitObjectTree::CollectInArea(const CRect& area, CElectricObjList& found)
{
    if (!m_bIndexed)
        BuildIndex();
    m_index.Collect(area, m_pFirstRoot, found);
}

const CCircuitSpatialIndex& CCircuitObjectTree::GetSpatialIndex()
{
    if (!m_bIndexed)
        BuildIndex();
    return m_index;
}

// Compares roots only, so the name of a child object does not count as taken.
bool CCircuitObjectTree::IsNameUnique(const CElectricObj* except, const std::string& name) const
{
    for (CElectricObj* node = m_pFirstRoot; node; node = node->GetNextSibling()) {
        if (node == except)
            continue;
        const std::int32_t category = node->GetCategory();
        if (category < 0 || category > 20 || category == 3 || category == 15)
            continue;
        if (CompareCp949NoCase(node->GetName(), name) == 0)
            return false;
    }
    return true;
}

void CCircuitObjectTree::CollectSimObjects() const
{
    if (!m_pCollectList)
        return;
    // Goes through children as well, unlike the queries that walk the root chain alone.
    for (CElectricObj* object : GetAllObjects())
        if (object->GetCategory() != kCategoryShape)
            m_pCollectList->push_back(object);
}

std::vector<CPoint> CCircuitObjectTree::GetJunctionPoints() const
{
    // Counted by point rather than through a node map: a map made for one paint would leave every
    // terminal pointing at a junction that no longer exists.
    std::map<std::pair<std::int32_t, std::int32_t>, int> counts;
    // Terminals meet only at exactly equal coordinates. Two terminals of the same root on one
    // point count as a meeting too, and null terminals are skipped.
    for (CElectricObj* node = m_pFirstRoot; node; node = node->GetNextSibling())
        for (int i = 0; i < node->GetTerminalCount(); ++i)
            if (CPort* port = node->GetTerminal(i))
                ++counts[{port->GetX(), port->GetY()}];
    // With two terminals at (40, 20) and one at (60, 20) the counts are 2 and 1, so only (40, 20)
    // is returned. The map's key order gives the ascending order of the points.
    std::vector<CPoint> points;
    for (const auto& [key, count] : counts)
        if (count > 1)
            points.emplace_back(key.first, key.second);
    return points;
}

void CCircuitObjectTree::DrawAll(QPainter& dc, IElementView* view) const
{
    for (CElectricObj* node = m_pFirstRoot; node; node = node->GetNextSibling())
        node->Draw(dc, view);
    // Found and drawn after all the roots, so the dots lie on top of them.
    const std::vector<CPoint> junctions = GetJunctionPoints();
    if (junctions.empty())
        return;
    // Keeps the dots' pen, brush and antialiasing from leaking into what the caller paints next.
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, true);
    dc.setPen(QPen(QColor::fromRgba(0xFF000000u), 0.5));
    dc.setBrush(QBrush(Qt::black));
    // Each dot is 4 units across and centred on its point: (40, 20) fills the square from (38, 18)
    // to (42, 22).
    for (const CPoint& p : junctions)
        dc.drawEllipse(QRectF(p.x - 2, p.y - 2, 4, 4));
    dc.restore();
}

void CCircuitObjectTree::DrawSimulation(QPainter& dc, IElementView* view) const
{
    for (CElectricObj* node = m_pFirstRoot; node; node = node->GetNextSibling())
        node->DrawSimulation(dc, view);
}

std::int32_t CCircuitObjectTree::WriteDxfAll(CDrawingOutput& writer, const CRect& origin,
                                             CDrawingTransform* transform) const
{
    for (CElectricObj* node = m_pFirstRoot; node; node = node->GetNextSibling())
        node->WriteDxf(writer, origin, transform);
    return 0;
}

void CCircuitObjectTree::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

// For the roots A and B, where A has the child C, this writes the count 1, then A as root with id
// 0 and two related entries, B as sibling with id 1 and none, and C as child with id 1 and none.
void CCircuitObjectTree::Store(CArchive& ar) const
{
    // The top level holds at most one entry, the first root; the other roots follow as siblings of
    // the one before them.
    ar << std::int32_t(m_pFirstRoot ? 1 : 0);
    if (!m_pFirstRoot)
        return;
    struct Pending {
        CElectricObj* object;
        std::int32_t relation;
        std::int32_t id; // the depth of the entry: its parent's id + 1
    };
    std::unordered_map<const CElectricObj*, std::int32_t> written;
    std::vector<Pending> stack{{m_pFirstRoot, kRelationRoot, 0}};
    while (!stack.empty()) {
        const Pending entry = stack.back();
        stack.pop_back();
        // An object met again is written as a bare reference with the id of its first entry and
        // flag 0, without a record or a related count. This also ends the walk if the links form a
        // loop.
        auto [it, isNew] = written.emplace(entry.object, entry.id);
        if (!isNew) {
            ar << entry.relation << it->second << std::int32_t(0);
            continue;
        }
        ar << entry.relation << entry.id << std::int32_t(1);
        ar.WriteObject(entry.object);
        CElectricObj* next = entry.object->GetNextSibling();
        CElectricObj* child = entry.object->GetFirstChild();
        // Between 0 and 2, and written ahead of the related entries so that Load knows how many to
        // read.
        ar << std::int32_t((next ? 1 : 0) + (child ? 1 : 0));
        // The sibling's entry with all that follows it comes before the child's: push it last.
        if (child)
            stack.push_back({child, kRelationChild, entry.id + 1});
        if (next)
            stack.push_back({next, kRelationSibling, entry.id + 1});
    }
}

void CCircuitObjectTree::Load(CArchive& ar)
{
    struct Frame {
        CElectricObj* parent; // null at the top level
        std::int32_t remaining;
    };
    auto readCount = [&ar](const char* what) {
        std::int32_t count;
        ar >> count;
        // Each entry takes at least 12 bytes, so a count of 3 needs 36 bytes left in the archive.
        // The product is formed in 64 bits, where no 32-bit count can overflow it.
        if (count < 0 || static_cast<std::uint64_t>(count) * kEntryHeaderBytes > ar.GetRemaining())
            CArchive::ThrowError(CArchiveException::generic, std::string("bad ") + what + " in the object tree");
        return count;
    };
    std::unordered_set<const CElectricObj*> seen;
    std::vector<Frame> stack;
    stack.push_back({nullptr, readCount("entry count")});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.remaining == 0) {
            stack.pop_back();
            continue;
        }
        // The count is lowered and the parent copied before anything is pushed, because growing
        // the stack can move the frames.
        --frame.remaining;
        CElectricObj* parent = frame.parent;
        std::int32_t relation, id, isNew;
        ar >> relation >> id >> isNew;
        // At the top level there is no object to attach a child or sibling to, so only the root
        // relation is accepted there.
        if (relation < kRelationRoot || relation > kRelationSibling || (!parent && relation != kRelationRoot))
            CArchive::ThrowError(CArchiveException::generic, "bad relation in the object tree");
        // A reference entry ends after its flag, just as Store writes it, and its object is not
        // linked again.
        if (isNew == 0)
            continue;
        if (isNew != 1)
            CArchive::ThrowError(CArchiveException::generic, "bad entry flag in the object tree");
        CObject* read = ar.ReadObject(RUNTIME_CLASS(CElectricObj));
        auto* object = static_cast<CElectricObj*>(read);
        if (!object)
            CArchive::ThrowError(CArchiveException::generic, "missing object in the object tree");
        // A reference back to an object already placed would link it twice.
        if (!seen.insert(object).second)
            CArchive::ThrowError(CArchiveException::badIndex, "object placed twice in the object tree");
        // Linked at once, so the tree owns it whatever happens next.
        object->SetPrevSibling(nullptr);
        object->SetNextSibling(nullptr);
        // Children come back through entries of their own, so the link starts out empty.
        object->SetFirstChild(nullptr);
        // For a sibling, the frame's object is the predecessor rather than the parent. InsertAfter
        // joins whatever chain that object is in, so this also restores siblings among children,
        // despite TVI_ROOT.
        if (relation == kRelationRoot)
            Insert(object, TVI_ROOT, TVI_LAST);
        else if (relation == kRelationChild)
            Insert(object, parent, TVI_LAST);
        else
            Insert(object, TVI_ROOT, parent);
        const std::int32_t related = readCount("related count");
        if (related > 0)
            stack.push_back({object, related}); // invalidates frame; not used again this round
    }
}
