#pragma once
// A wire of a real-wiring drawing (kind 503): an orthogonal polyline of CRealLine segments whose
// head carries the conductor the simulation engine steps. It is a root of the object tree; its
// segments are never linked into the tree, and operations handed a single segment treat it as the
// wire whose chain holds it.
//
// Record: the CObj record, colour, width, the pair, style, the conductor's record, the number of
// segments n, n segment records from the head, 20 reserved values. A wire read with no segments is
// empty (IsEmptyWire) and the object tree drops it; a count the remaining bytes cannot hold is an
// archive error.
//
// It declares its own class information with the root class as base, so it does not pass the
// class test for CObj.
//
// Ownership: the wire owns its chain (every segment, every point through the segments) and, through
// the head, the conductor. The editor context is used, not owned.
#include "wiring/objects/CObj.h"

#include <array>
#include <memory>
#include <vector>

class CRealLine;
class CListManager;

// What the wire operations need of the editor they run in: the document's tool mode and simulation
// flag, the command processor's mouse point, selection and segments under construction, the tree's
// wire lookup, and the view's drawing settings and hover and drag-feedback state (that state is the
// view's, so two views never share it).
class IWireEditor {
public:
    virtual ~IWireEditor() = default;
    // 0 connect, 1 select, 8 simulation, otherwise a drawing tool's command id.
    virtual std::int32_t GetToolMode() const = 0;
    virtual std::int32_t IsSimulating() const = 0;
    virtual float GetZoom() const = 0;
    virtual CPoint GetDragStart() const = 0;
    virtual std::vector<CObj*>& Selection() = 0;
    virtual std::vector<CRealLine*>& ConstructionSegments() = 0;
    // The wire anywhere in the document's tree whose head is the segment, or null.
    virtual CListManager* FindWireOfSegment(const CRealLine* segment) = 0;
    virtual COLORREF GetLineColor() const = 0;
    virtual std::int32_t GetLineWidth() const = 0;
    virtual std::int32_t GetLineType() const = 0;
    // The last hover dot drawn on an end terminal, logical units; empty when none.
    virtual CRect& HoverDot() = 0;
    virtual bool IsHoverDotSuppressed() const = 0;
    virtual CRect ScaleRectToView(const CRect& logical) = 0;
    virtual void InvalidateLogicalRect(const CRect& logical) = 0;
    // The view's drag feedback: the segment copies the last call drew, how many calls were made
    // since the view asked for a reset, and that request (true: start afresh).
    virtual std::vector<std::unique_ptr<CRealLine>>& DragFeedbackCopies() = 0;
    virtual int& DragFeedbackCount() = 0;
    virtual bool& DragFeedbackReset() = 0;
};

class CListManager : public CObj {
    DECLARE_SERIAL(CListManager)
public:
    static constexpr int kReservedCount = 20;
    static constexpr COLORREF kSelectedColour = 0x0000FA;
    // The least bytes one segment record takes; bounds the count read from a file.
    static constexpr std::size_t kMinSegmentRecordBytes = 64;

    CListManager();
    ~CListManager() override;

    void Serialize(CArchive& ar) override;
    void CollectDevices(std::vector<CCircuitObj*>& list) override;

    // ---- The chain ----
    CRealLine* GetHead() const { return m_pHead; }
    // Takes ownership of a whole chain given by its head (null frees nothing, sets no head).
    void SetHead(CRealLine* head);
    // The chain's head, walking the previous links; null for an object that is not a segment.
    static CRealLine* GetHeadLine(CObj* object);
    static CRealLine* GetTailLine(CObj* object);
    CRealLine* GetLastLine() const;
    static int GetLineCount(CObj* object);
    // Union of the chain's rectangles; (0, 0, 0, 0) for an object that is not a segment.
    static CRect GetBoundingRect(CObj* object);
    bool IsEmptyWire() const { return m_pHead == nullptr; }

    // Links the new segments in order, makes the first the head with a new conductor on the wire's
    // two ends, and takes colour, width and style from the editor. Null without segments. The wire
    // owns the segments from then on.
    CRealLine* BuildChain(const std::vector<CRealLine*>& segments, IWireEditor& editor);
    // The segment becomes the head and takes over the conductor; it turns perpendicular to the old
    // head. The wire owns it.
    void InsertHeadLine(CRealLine* segment);
    // The segment follows the tail, perpendicular to it. The wire owns it.
    void AppendLine(CRealLine* segment);
    static void SetConductorEnds(CCircuitObj* conductor, int x0, int y0, int x1, int y1);
    // Puts the conductor's terminals on the head's start and the tail's end of the wire the segment
    // belongs to (any segment of its chain); nothing for a chain that is no wire.
    static void UpdateConductorEnds(CRealLine* segment, IWireEditor& editor);
    // Terminal 0, then 1, whose box (±5, right and bottom edges outside) holds the point.
    static CPort* FindEndTerminal(int x, int y, CCircuitObj* conductor, int* index = nullptr);
    // Null in connect mode; otherwise the end terminal under the point, drawing or clearing the
    // view's hover dot when a painter is given.
    static CPort* TrackEndTerminal(int x, int y, QPainter* dc, IWireEditor& editor, int hitType,
                                   CCircuitObj* conductor);
    // Null when the point is on an end terminal; else the first segment from the head that is hit.
    static CRealLine* HitTest(CRealLine* segment, int x, int y, QPainter* dc, IWireEditor& editor, int hitType);

    // ---- Editing ----
    // Drags a segment, or the whole wire through its head, by offsets the tree has snapped; the
    // segment's own rectangle has already moved.
    static void DragLine(CRealLine* segment, IWireEditor& editor, int dx, int dy);
    // Brings each segment back to horizontal or vertical from the head (fromTail 0) or the tail.
    static void Straighten(CRealLine* segment, int fromTail);
    // Absorbs neighbours that continue the segment or have no length. Absorbed segments leave the
    // selection and the segments under construction and are deleted. Returns the surviving segment.
    static CRealLine* MergeCollinear(CRealLine* segment, IWireEditor* editor);
    // A new wire: copies of the source's segments moved by (d, d) with their own points, a new
    // conductor in the source conductor's colour, colour, pair, width, style and kind.
    static std::unique_ptr<CListManager> CopyFrom(CObj* source, int d);
    // A copy of the segment's whole chain moved by (d, d), without conductor; the caller owns it
    // and frees it with DeleteLines. Null for an object that is not a segment.
    static CRealLine* DuplicateLines(CObj* segment, int d);
    // Deletes the chain that holds the segment, every point and the head's conductor with it.
    static void DeleteLines(CRealLine* segment);
    void FreeSegments();
    static void ResetSegmentLinks(CRealLine* segment);

    // ---- Drawing ----
    using CObj::Draw;
    // The chain that holds the segment, in the wire's pen (red 250 while selected, the conductor's
    // colour while powered in a simulation), with a circle on each end.
    void Draw(QPainter& dc, IWireEditor& editor, CRealLine* segment, float scale);
    // Draws the chain under the mouse while it is dragged, in XOR style: each call first draws the
    // copies the previous call left (which takes them away again), then the chain as it is now.
    void DrawDragFeedback(QPainter& dc, IWireEditor& editor, CRealLine* segment);
    // The same for a segment that belongs to no wire object, with the wire defaults.
    static void DrawChain(QPainter& dc, IWireEditor& editor, CRealLine* segment, float scale, const CListManager* wire,
                          COLORREF colour, std::int32_t width, std::int32_t style);

    // ---- Fields ----
    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF c) { m_crColor = c; }
    std::int32_t GetWidth() const { return m_nWidth; }
    void SetWidth(std::int32_t w) { m_nWidth = w; }
    std::int32_t GetStyle() const { return m_nStyle; }
    void SetStyle(std::int32_t s) { m_nStyle = s; }
    std::array<std::int32_t, 2> GetPair() const { return m_nPair; }
    void SetPair(std::int32_t a, std::int32_t b) { m_nPair = {std::max(a, 0), std::max(b, 0)}; }
    CCircuitObj* GetConductor() const;

protected:
    CRect OwnRect() const override;

private:
    static void TranslateChain(CRealLine* head, int dx, int dy);
    static void RemoveFromEditorLists(CRealLine* segment, IWireEditor* editor);

    std::array<std::int32_t, 2> m_nPair{2, 2};
    CRealLine* m_pHead = nullptr;
    COLORREF m_crColor = 0;
    std::int32_t m_nWidth = 2;
    std::int32_t m_nStyle = 0;
    std::array<std::int32_t, kReservedCount> m_nReserved{};
};
