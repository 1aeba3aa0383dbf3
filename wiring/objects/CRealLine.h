#pragma once
// One segment of a real-wiring wire: a horizontal or vertical line between a start and an end
// point. Neighbouring segments share the point where they meet (segment k's end point IS segment
// k + 1's start point), so moving that point moves both. The head segment of a chain owns the
// wire's conductor. The segment's rectangle (its picture placement) always follows from its points,
// widened by the margins, and is what hit tests use.
//
// Record: the CObj record (the element-base fields are not written), reserved point A, reserved
// point B, end point, start point, direction, head-bend mark. The bend flag of CObj marks a bend
// appended after the tail. An end or start point out of the readable range of the picture's page
// is a format error.
//
// It declares its own class information with the root class as base, so it does not pass the
// class test for CObj.
//
// Ownership: points are shared between the two segments that meet there and live as long as
// either does. Segments do not own their neighbours: the wire (CListManager) owns its chain. The
// head owns the conductor.
#include "model/CCircuitObj.h"
#include "wiring/objects/CTerminalObj.h"

#include <memory>

class IWireEditor;

class CRealLine : public CTerminalObj {
    DECLARE_SERIAL(CRealLine)
public:
    enum Direction : std::int32_t { kHorizontal = 0, kVertical = 1, kUnknown = 3 };
    static constexpr COLORREF kUnderlayColour = 0xFAFAFA;

    CRealLine();
    // A segment starting at that point object (shared with the segment before it).
    explicit CRealLine(std::shared_ptr<CPoint> start);
    ~CRealLine() override;

    void Serialize(CArchive& ar) override;

    // ---- Points ----
    // The start point; negative coordinates are first raised to 0. (0, 0) without a start point.
    CPoint GetStartPoint();
    CPoint GetEndPoint() const;
    const std::shared_ptr<CPoint>& StartPointObject() const { return m_pStart; }
    const std::shared_ptr<CPoint>& EndPointObject() const { return m_pEnd; }
    // Take a point object and raise its coordinates to the minimum point (10, 10).
    void SetStartPoint(std::shared_ptr<CPoint> point);
    void SetEndPoint(std::shared_ptr<CPoint> point);
    // Write into the existing point object (made when there is none), with the same raising.
    void SetStartXY(int x, int y);
    void SetEndXY(int x, int y);
    // The point objects as they are, without raising (the record and copies keep what they hold).
    void AttachPoints(std::shared_ptr<CPoint> start, std::shared_ptr<CPoint> end);
    bool IsZeroLength() const;

    // ---- Links and conductor ----
    CRealLine* GetPrev() const { return m_pPrev; }
    CRealLine* GetNext() const { return m_pNext; }
    void SetPrev(CRealLine* p) { m_pPrev = p; }
    void SetNext(CRealLine* n) { m_pNext = n; }
    CCircuitObj* GetConductor() const { return m_pConductor.get(); }
    void SetConductor(std::unique_ptr<CCircuitObj> conductor) { m_pConductor = std::move(conductor); }
    std::unique_ptr<CCircuitObj> TakeConductor() { return std::move(m_pConductor); }
    std::int32_t GetHeadBend() const { return m_nHeadBend; }
    void SetHeadBend(std::int32_t v) { m_nHeadBend = v; }

    // ---- Direction and rectangle ----
    // A stored 0 or 1 as it is; otherwise from the points (equal y horizontal, equal x vertical, else
    // slope at least 1 vertical), then stored.
    std::int32_t GetDirection();
    std::int32_t GetStoredDirection() const { return m_nDirection; }
    void SetDirection(std::int32_t d) { m_nDirection = d; }
    // The rectangle from the points for a horizontal or vertical segment, through the page bounds;
    // kept as it is otherwise.
    void UpdateRect();
    CRect GetRect() const { return GetObjRect(); }
    // Moves the object to the rectangle, then recomputes it from the points.
    virtual void SetRect(int left, int top, int right, int bottom);

    CPoint GetReservedA() const { return m_ptReservedA; }
    CPoint GetReservedB() const { return m_ptReservedB; }
    void SetReservedA(CPoint p) { m_ptReservedA = CPoint(std::max(0, p.x), std::max(0, p.y)); }
    void SetReservedB(CPoint p) { m_ptReservedB = CPoint(std::max(0, p.x), std::max(0, p.y)); }
    CPoint GetMargins() const { return m_ptMargin; }

    // Element-base part, reserved points, direction and head-bend mark, and two new point objects
    // with the source's coordinates; not the links and not the conductor.
    void CopyFrom(CObj& source) override;

    // Draws the segment scaled by the factor with the painter's pen: a near-white underlay of the
    // given width first (unless the segment carries both bend marks), then the styled line.
    using CTerminalObj::Draw;
    void Draw(QPainter& dc, float scale, int width, int penStyle);

private:
    static void RaiseToMinimum(CPoint& p);

    std::int32_t m_nHeadBend = 0;
    std::shared_ptr<CPoint> m_pStart;
    std::shared_ptr<CPoint> m_pEnd;
    std::int32_t m_nDirection = kUnknown;
    CPoint m_ptReservedA;
    CPoint m_ptReservedB;
    CPoint m_ptMargin{5, 5};
    CPoint m_ptUpper{1020, 765};
    CPoint m_ptMin{10, 10};
    CRealLine* m_pNext = nullptr;
    CRealLine* m_pPrev = nullptr;
    std::unique_ptr<CCircuitObj> m_pConductor;
};
