#pragma once
// A wire of a schematic: an orthogonal polyline between two terminals. While simulating it is a
// conductor between its two ends (a signal at one end leaves at the other) and takes the colour of
// the phase it carries. The wire tool and the split tool build and cut wires through the operations
// below; the document keeps every wire in its wire list besides its object tree.
//
// Record (".CPG"): the vertex count as a signed 32-bit integer and the vertices, nothing else; a
// loaded wire has the constructor's values (empty name, category 257).
//
// Ownership: the wire owns its vertices and its two ports (port 0 at the first vertex, port 1 at the
// last, each the other's partner; their positions are page positions).
#include "model/CElectricObj.h"

#include <vector>

class CWireObj : public CElectricObj {
    DECLARE_SERIAL(CWireObj)
public:
    // What a drag moves.
    enum Grip : std::int32_t {
        gripNone = 0,
        gripStartHorizontal = 1,
        gripStartVertical = 2,
        gripEndHorizontal = 3,
        gripEndVertical = 4,
        gripSegmentHorizontal = 5,
        gripSegmentVertical = 6,
        gripWhole = 7,
    };
    // Wire colours (COLORREF) by phase while simulating.
    static constexpr COLORREF crSelected = 255;
    static constexpr COLORREF crNormal = 0xB40082;

    CWireObj();
    ~CWireObj() override;

    void Serialize(CArchive& ar) override;

    // ---- Replaced circuit-object operations ----
    int CheckOverload(std::int32_t a, std::int32_t b) override;
    int GetLinkedTerminal(CPort* terminal, std::int32_t phase) override;
    bool KeepsBaseRules() const override { return false; }
    int PassSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase) override;
    int OnTerminalSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase) override;
    int SetActiveTerminal(CPort* terminal) override;
    // What a step carried ends with it: the phase colour too, or a wire that only the star-delta
    // markers reach next (behind a contactor that dropped) would keep the phase it last carried.
    void ResetMeasureTerminals() override;
    CTraceResult TraceFromTerminal(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                   std::int32_t sourceIndex) override;
    CTraceResult TraceLoadPath(std::int32_t motorType, CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                               std::int32_t sourceIndex) override;

    // ---- Replaced element operations ----
    void Draw(QPainter& dc, IElementView* view) override;
    void MoveTo(const CRect& rect, IElementView* view) override;
    bool HitTest(int x, int y) override;
    bool Intersects(const CRect& rect) override;
    void DrawSimulation(QPainter& dc, IElementView* view) override;
    CRect GetBoundingRect() override;
    void BuildPorts() override;
    std::unique_ptr<CElectricObj> Clone(IElementDocument* document) override;
    int SelectGrip(int x, int y) override;
    void Offset(int dx, int dy) override;
    std::int32_t WriteDxf(CDrawingOutput& writer, const CRect& origin, CDrawingTransform* transform) override;
    virtual bool HasSegments() const { return m_points.size() > 1; }

    // ---- Hit test ----
    // On the inside of a segment (exactly on its line) or exactly on the first or last vertex.
    bool HitTestVertex(int x, int y) const;

    // ---- Drawing a wire (the wire tool) ----
    void AddPoint(IElementView* view, int x, int y);
    void TrackRubberBand(IElementView* view, int x, int y);
    // The double click that ends a wire: false when the wire has one vertex and the tool must remove
    // it; otherwise the wire gets its ports and splits the wires its ends land on.
    bool FinishWire(IElementView* view);
    void TrimBacktrack(IElementView* view, int x, int y);
    int CollapseDoubledEnd();

    // ---- Splitting ----
    // 1: y equals y1 and x lies strictly between x1 and x2; else 2: x equals x1 and y lies strictly
    // between y1 and y2; else 0.
    static int PointOnSegment(int x, int y, int x1, int y1, int x2, int y2);
    // The split tool: splits every wire of the document that passes through the snapped point.
    void SplitWireAtPoint(IElementView* view, int flags, CPoint point);
    void SplitAtNewWireEnds(IElementView* view);
    static CWireObj* SplitWire(IElementView* view, CWireObj& wire, int x, int y, int orientation);
    static int SplitAtVertex(IElementView* view, CPoint point);
    static CWireObj* SplitAtCorner(IElementView* view, CWireObj& wire, CPoint point, int k);

    void UpdatePortsAndRect();
    void DragEnd(int dx, int dy);
    void DragSegment(int dx, int dy);
    void DrawEndDot(QPainter& dc, CPoint point);

    // ---- Fields ----
    const std::vector<CPoint>& GetPoints() const { return m_points; }
    void SetPoints(std::vector<CPoint> points) { m_points = std::move(points); }
    std::int32_t GetGrip() const { return m_nGrip; }
    void SetGrip(std::int32_t grip) { m_nGrip = grip; }
    CPoint GetLastPoint() const { return m_ptLast; }
    std::int32_t GetGrabbedSegment() const { return m_nGrabbedSegment; }
    std::int32_t IsGrabbedSegmentHorizontal() const { return m_bGrabbedHorizontal; }
    std::int32_t GetDoubleBack() const { return m_bDoubleBack; }
    const CRect& GetEraseSegment() const { return m_rcErase; }
    // The preview pen: 1 below a zoom of 175 %, 3 below 350 %, else 5.
    static int RubberBandPenWidth(int zoomPercent);

private:
    void SetColorByPhase(std::int32_t phase, COLORREF phase1Colour);
    static CWireObj* NewSplitWire(IElementView* view);
    static void DropDoubledEnds(CWireObj& wire);

    std::vector<CPoint> m_points;
    std::int32_t m_nGrip = gripWhole;
    CPoint m_ptLast{0, 0};
    std::int32_t m_nGrabbedSegment = 0;
    std::int32_t m_bGrabbedHorizontal = 1;
    std::int32_t m_bDoubleBack = 0;
    CRect m_rcErase{0, 0, 0, 0}; // a preview leg: (x1, y1) as left, top and (x2, y2) as right, bottom
};
