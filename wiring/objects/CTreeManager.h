#pragma once
// The object tree of one real-wiring drawing: the root objects in drawing order (the first drawn
// first), each with the children and siblings its group links give it, and every operation that
// walks them: drawing, hit testing, deleting, cloning for the clipboard and undo snapshots, moving
// on the 5-unit grid, resizing, rotating, the drawing order, grouping, the format setters, handing
// devices to the simulation engine, and the object stream that forms the body of a ".RPG" file.
//
// Object stream: N, then per root 0, its kind, its node sequence and -1. A node sequence is the
// object's code (0 root, 1 first child of the object before, 2 next sibling of the object before),
// its kind and its record, in pre-order. Reading refuses what the stream cannot mean (a code other
// than -1, 1 or 2, a kind the factory does not read or cannot make, a count beyond the data, groups
// nested deeper than kMaxDepth): the load then fails as a whole, frees what it read and leaves the tree as it was.
// A wire read with no segments is dropped. Labels are re-attached to their owners by serial.
//
// Ownership: the tree owns every object reachable from its roots; the object factory and the
// device list are used, not owned.
#include "platform/archive/CObject.h"
#include "platform/geometry/CGeometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CCircuitObj;
class CListManager;
class CObj;
class CRealLine;
class IPartKindFactory;
class IRealView;
class IWireEditor;
class QPainter;

// Makes wiring objects by kind id, as the editor's command processor does.
class IWiringObjectFactory {
public:
    virtual ~IWiringObjectFactory() = default;
    // Null when the kind cannot be made.
    virtual std::unique_ptr<CObj> CreateObjectByType(int kind, int withName, int initialState) = 0;
    // Whether a kind id read from a stream names an object this factory stands for; the stream
    // reader refuses the load on any other id. The basic factory takes every id (a plain object).
    virtual bool IsReadableKind(int) const { return true; }
};

// The kinds every drawing has: 500 text, 501 rectangle, 502 and 503 wire, any other kind outside
// 1 to 79 a plain object of kind 504. Part kinds (1 to 79) come from the part factory given, none
// without one.
class CBasicObjectFactory : public IWiringObjectFactory {
public:
    explicit CBasicObjectFactory(IPartKindFactory* parts = nullptr) : m_pParts(parts) {}
    std::unique_ptr<CObj> CreateObjectByType(int kind, int withName, int initialState) override;

private:
    IPartKindFactory* m_pParts;
};

// The progress bar a stream load shows in the main window's status bar.
class ILoadProgress {
public:
    virtual ~ILoadProgress() = default;
    virtual void Begin(const std::string& text, int maximum) = 0;
    virtual void Step() = 0;
    virtual void End() = 0;
};

class CTreeManager : public CObject {
    DECLARE_SERIAL(CTreeManager)
public:
    // Groups inside groups deeper than this are not read: no drawing comes near it, and the walks
    // over a tree recurse once per level.
    static constexpr int kMaxDepth = 64;
    static constexpr const char* kLoadingText = "로딩중";
    // Where the wiring frame writes "On DrawingLine" and "On Simulation": from (15, 15), twice the
    // default text size, the longer of the two 14 characters. Labels and placed lists keep clear.
    static CRect MarkerCorner() { return {15, 15, 15 + 14 * 16, 15 + 32}; }

    CTreeManager();
    ~CTreeManager() override;
    CTreeManager(const CTreeManager&) = delete;
    CTreeManager& operator=(const CTreeManager&) = delete;

    // The factory reading and cloning use; without one the basic factory (no part kinds) is used.
    void SetFactory(IWiringObjectFactory* factory) { m_pFactory = factory; }
    // The simulation engine's object list CollectDevices appends to.
    void SetDeviceList(std::vector<CCircuitObj*>* list) { m_pDevices = list; }
    // Where a stream load shows its progress ("로딩중", one step per root); null shows nothing.
    void SetLoadProgress(ILoadProgress* progress) { m_pProgress = progress; }

    // ---- Roots ----
    // Appends the object as a root; its next sibling and spare words become the values given.
    CObj* Add(CObj* object, CObj* nextSibling = nullptr, std::int32_t word0 = 0, std::int32_t word1 = 0);
    CObj* Add(std::unique_ptr<CObj> object);
    int GetCount() const { return static_cast<int>(m_roots.size()); }
    CObj* GetLastObject() const { return m_roots.empty() ? nullptr : m_roots.back(); }
    // Root at a 1-based position: 0 and 1 both give the first; null outside the list.
    CObj* GetObjectAt(int position) const;
    const std::vector<CObj*>& Roots() const { return m_roots; }
    // Every object of the tree, each root with all it holds, in walk order.
    std::vector<CObj*> AllObjects() const;
    // Drops null entries (left by deleting labels) from the root list.
    void CompactRoots();
    // Takes a root out of the list without deleting it; the caller owns it then.
    bool DetachRoot(CObj* object);
    // Deletes this tree's objects and takes over the other tree's roots, which is left empty; the
    // factory, device list and progress of this tree stay.
    void TakeRootsFrom(CTreeManager& other);

    // ---- Walks ----
    void DrawAll(QPainter& dc, CObj* object, IRealView* view, IWireEditor& editor);
    // The last object hit in walk order (object, its descendants, its following siblings).
    void HitTestTree(int x, int y, IRealView* view, IWireEditor& editor, CObj* object, CObj*& result, int hitType,
                     QPainter* dc);
    // Deletes the object's children and following siblings, then the object. The caller removes
    // the root entry.
    void DeleteObject(CObj* object, std::vector<CObj*>* selection);
    void DeleteSubtree(CObj* object, std::vector<CObj*>* selection);
    // Deletes every root and everything below it.
    void RemoveAll();
    // Copies the object's sibling chain with everything below it; labels of parts are left out.
    // Offset 15 when pasting, 0 when copying. The copy is the caller's.
    CObj* CloneChain(CObj* source, int offset);
    // Offsets snapped to the 5-unit grid; the object, its descendants and its following siblings.
    void MoveObjects(CObj* object, int dx, int dy, IWireEditor& editor);
    static int SnapOffset(int d);
    void ResizeObjects(CObj* object, int dx, int dy, int handle);
    // +90 or -90; a wire is not turned and ends the walk along its sibling chain.
    void RotateObjects(CObj* object, int angle);
    CRect GetBoundingRect(CObj* object, CRect rect) const;

    // ---- Drawing order ----
    void SendBackward(CObj* object);
    void BringForward(CObj* object);
    void SendToBack(CObj* object);
    void BringToFront(CObj* object);

    // ---- Grouping ----
    // A new group of kind 0 over the given roots (labels and wires kept out of groups stay roots),
    // added at the end. Members that are groups themselves give up their members to the new group,
    // so that no member with members is followed by another: the stream keeps that shape only for
    // flat groups. Null when fewer than one member is left.
    CObj* GroupObjects(const std::vector<CObj*>& members);

    // ---- Wire ends ----
    // Pins each end of the wire (and of the wires after it on its sibling chain) to a device
    // terminal under it, keeping the segments orthogonal: an end off the terminal's line gets a
    // bend segment. Neighbours that then continue each other are merged.
    void ConnectWireEnds(CObj* wire, IRealView* view, IWireEditor* editor);
    // Colours magenta every wire an end of which meets no device terminal of a root part, and
    // returns how many it coloured. Not green: a learner reads green as "all right".
    int MarkUnconnectedWires();
    static constexpr COLORREF kUnconnectedColour = 0xFF00FF;

    // ---- Whole-drawing settings ----
    void CollectDevices();
    void SetSimulatingAll(std::int32_t flag);
    void SetHideInternalAll(std::int32_t flag);
    void ShowNameLabels(std::int32_t flag);
    void ShowCurrentLabels(std::int32_t flag);
    void ShowVoltageLabels(std::int32_t flag);
    CListManager* FindWireOfSegment(const CRealLine* segment) const;
    void SetLocked(CObj* object, std::int32_t flag);
    void SetLineWidth(CObj* object, std::int32_t width);
    void SetLineStyle(CObj* object, std::int32_t style);
    void SetLineColor(CObj* object, COLORREF colour);
    void SetFillColor(CObj* object, COLORREF colour);
    void SetFontFace(CObj* object, const std::string& face);
    void SetFontSize(CObj* object, const std::string& size);
    void SetFontBold(CObj* object, std::int32_t weight);
    void SetFontItalic(CObj* object, std::int32_t italic);
    void SetFontUnderline(CObj* object, std::int32_t underline);
    void SetTextColor(CObj* object, COLORREF colour);

    // ---- Labels ----
    // The one place where the drawing's labels are made and laid out, with no painter: every change
    // of the drawing (an edit's undo step, an undo or redo, a file read, a change of what the labels
    // show) lays them out, so the drawing and what is stored of it hold the labels as the learner
    // sees them, and a paint only draws them. An object that draws through CObj::Draw and has not
    // made its name, current and voltage labels makes them (the roots grow); every label gets its
    // text, is shown or parked as its part's record asks and follows its part; a label the layout
    // places is placed beside its part, clear of the other parts, labels and wires on the page of
    // that size (0 on an axis: no bound), when it is new or where it stands no longer fits (see the
    // source), and otherwise stays; a label the user dragged keeps its place. Every text's extent
    // follows its text and font. While a part is simulated its labels stay where they stood at the start.
    void LayOutLabels(CSize page);
    // The first half of the layout for one object: the labels it has not made yet are made, marked
    // for the layout to place and handed to add (the tree adds them as roots); then every label of
    // the object takes its text and is shown or parked as its record asks, at its offset.
    static void MakeLabelsOf(CObj& object, const std::function<void(std::unique_ptr<CObj>)>& add);
    // The readings' texts (current and voltage) after a run step or stop, each label where it
    // stands: what a step changes of the labels.
    void UpdateLabelReadings();
    // Whether the object makes labels: every part and plain object, not a group, wire, wire
    // segment, shape or text.
    static bool MakesLabels(CObj* object);

    // ---- Object stream ----
    void Serialize(CArchive& ar) override;
    // Attaches each label to the object whose serial it carries, wherever both lie in the tree.
    void RelinkLabels();

private:
    IWiringObjectFactory& Factory();
    void SerializeNode(CArchive& ar, CObj* object, std::int32_t code);
    void ReadStream(CArchive& ar);
    // The object, everything below it and its following siblings, in pre-order.
    static std::vector<CObj*> Walk(CObj* object);
    void DeleteOne(CObj* object, std::vector<CObj*>* selection);

    std::vector<CObj*> m_roots;
    std::vector<CCircuitObj*>* m_pDevices = nullptr;
    IWiringObjectFactory* m_pFactory = nullptr;
    ILoadProgress* m_pProgress = nullptr;
    // The page size the last label layout had.
    CSize m_labelPage;
};
