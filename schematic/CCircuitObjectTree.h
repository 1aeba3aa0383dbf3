#pragma once
// Every object of a schematic (elements, wires, drawn shapes) in drawing order: a chain of roots,
// each of which may have children. The links live in the objects; the tree keeps the ends of the
// root chain. A second, temporary tree carries a selection through the clipboard.
//
// Ownership: the tree owns every object linked into it and deletes them all when it dies. An object
// unlinked from the tree (UnlinkRoot, Unlink) belongs to whoever unlinked it; AppendRoot,
// PrependRoot, AppendChild, InsertAfter and Insert take ownership of the object they link.
//
// Where the roots paint is kept in a spatial index (CCircuitSpatialIndex), made at the first
// question about an area and from then on kept current by every link and unlink of a root and by
// the roots themselves, which tell it of every change of their area.
//
// Archive: a sequence of entries (relation, id, new flag, object record, related count, related
// entries), the next sibling before the first child. A chain of n roots nests n entries deep, so
// reading and writing walk with an explicit stack, never by recursion.
#include "platform/geometry/CGeometry.h"
#include "schematic/CCircuitSpatialIndex.h"

#include <cstdint>
#include <string>
#include <vector>

class CArchive;
class CCircuitObj;
class CDrawingOutput;
class CDrawingTransform;
class CElectricObj;
class IElementDocument;
class IElementView;
class QPainter;

using CElectricObjList = std::vector<CElectricObj*>;

class CCircuitObjectTree {
public:
    // Stand-ins for the tree control's "root" and "last" item handles of Insert.
    static CElectricObj* const TVI_ROOT;
    static CElectricObj* const TVI_LAST;

    CCircuitObjectTree() = default;
    // Copies of the objects (with their subtrees) for the document, in list order.
    CCircuitObjectTree(IElementDocument* document, const CElectricObjList& objects);
    ~CCircuitObjectTree();
    CCircuitObjectTree(const CCircuitObjectTree&) = delete;
    CCircuitObjectTree& operator=(const CCircuitObjectTree&) = delete;

    IElementDocument* GetOwner() const { return m_pOwner; }
    void SetOwner(IElementDocument* owner) { m_pOwner = owner; }

    // ---- Links ----
    CElectricObj* Insert(CElectricObj* object, CElectricObj* parent, CElectricObj* after);
    void AppendRoot(CElectricObj* object);
    void PrependRoot(CElectricObj* object);
    void AppendChild(CElectricObj* object, CElectricObj* parent);
    void InsertAfter(CElectricObj* object, CElectricObj* sibling);
    // Removes the object from the root chain; an object not in it changes nothing.
    void UnlinkRoot(CElectricObj* object);
    // The same for an object known to be a root, by its own links.
    void Unlink(CElectricObj* object);
    // The object when it is met in the root chain after `after` (from the first root for null).
    CElectricObj* FindRoot(CElectricObj* object, CElectricObj* after = nullptr) const;

    CElectricObj* GetFirstRoot() const { return m_pFirstRoot; }
    CElectricObj* GetLastRoot() const { return m_pLastRoot; }
    static CElectricObj* GetNextRoot(CElectricObj* position);
    static CElectricObj* GetNextSibling(CElectricObj* object);
    static CElectricObj* GetFirstChild(CElectricObj* object);
    CElectricObj* GetLastInSubtree(CElectricObj* object);
    bool IsEmpty() const { return m_pFirstRoot == nullptr; }
    // Counts every change of the links, so a list derived from the tree knows when it is stale.
    std::uint64_t GetVersion() const { return m_nVersion; }
    // The roots in order.
    CElectricObjList GetRoots() const;
    // Every object, each followed by its children (the order the engine gets them in).
    CElectricObjList GetAllObjects() const;
    // Takes every object of the other tree over, keeping its shape; the other tree is left empty.
    void TakeOver(CCircuitObjectTree& other);
    // Deletes every object.
    void DeleteAll();

    // ---- Queries and broadcasts ----
    CElectricObj* HitTest(int x, int y) const;
    CElectricObj* HitTestPushArea(int x, int y) const;
    CElectricObj* HitTestLabel(int x, int y) const;
    void SelectIntersecting(CElectricObjList& list, const CRect& rect) const;
    // Every root that may paint in the area (page units, inclusive), in the order of the root chain:
    // a superset of the roots whose painted symbol, name or terminal meets the area.
    void CollectInArea(const CRect& area, CElectricObjList& found);
    // The index behind CollectInArea; made on the first call.
    const CCircuitSpatialIndex& GetSpatialIndex();
    // False when a simulated root other than `except` (categories 0..20 except contacts 3 and
    // terminal blocks 15) has the name, compared without regard to letter case.
    bool IsNameUnique(const CElectricObj* except, const std::string& name) const;
    void SetCollectList(std::vector<CCircuitObj*>* list) { m_pCollectList = list; }
    // Appends every object that is not a drawn shape (category 355) to the collect list.
    void CollectSimObjects() const;
    // Every root drawn in order, then a dot where two or more terminals meet.
    void DrawAll(QPainter& dc, IElementView* view) const;
    void DrawSimulation(QPainter& dc, IElementView* view) const;
    std::int32_t WriteDxfAll(CDrawingOutput& writer, const CRect& origin, CDrawingTransform* transform) const;
    // The points at which two or more terminals of the roots meet, in ascending x, then y.
    std::vector<CPoint> GetJunctionPoints() const;

    // Store or load by the archive's direction. Loading adds to what the tree holds; a damaged
    // stream throws CArchiveException, and what was read of it stays in this tree, which owns it.
    void Serialize(CArchive& ar);

private:
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
    void RecomputeLastRoot();
    // The object just became a root; atEnd when it is the last one.
    void IndexLinked(CElectricObj* object, bool atEnd);
    void BuildIndex();
    // Forgets the index and stops the roots telling it anything.
    void DropIndex();
    static void ClearSiblingLinks(CElectricObj* object);

    std::vector<CCircuitObj*>* m_pCollectList = nullptr; // not owned
    CElectricObj* m_pFirstRoot = nullptr;
    CElectricObj* m_pLastRoot = nullptr;
    CElectricObj* m_pWalkCursor = nullptr;
    IElementDocument* m_pOwner = nullptr; // not owned
    std::uint64_t m_nVersion = 0;
    CCircuitSpatialIndex m_index;
    bool m_bIndexed = false;
};
