/*
 * Keeps a wire as a list of vertices with a port on the first and the last, the two being
 * partners. In a simulation step a signal or path search comes in at one port and goes on through
 * CCircuitWalk from the node of its partner; a callback then powers the wire. In the editor
 * AddPoint and TrackRubberBand grow the vertex list, and FinishWire builds the ports and cuts
 * wires where the new one meets them. Once ports exist, a change of vertices must be followed by
 * BuildPorts or UpdatePortsAndRect, because ports and symbol rectangle are derived from the
 * vertices.
 */
#include "model/CWireObj.h"

#include "model/CCircuitWalk.h"
#include "model/CNode.h"
#include "model/CircuitCodes.h"
#include "model/CDrawingOutput.h"
#include "model/DrawHelpers.h"
#include "model/ReadableCoordinates.h"
#include "platform/archive/CArchive.h"

#include <cstdlib>

#include <QPainter>

IMPLEMENT_SERIAL(CWireObj, CElectricObj, 0)

using namespace circuit;

namespace {

// Both limits are excluded and may come in either order, so a segment does not hold its own end
// points and a zero-length segment holds nothing.
bool StrictlyBetween(int v, int a, int b)
{
    return (a < v && v < b) || (b < v && v < a);
}

// The segment from a to b holds the point strictly inside it: 1 along a horizontal line, 2 along a
// vertical one, else 0.
int SegmentHolds(CPoint a, CPoint b, CPoint p)
{
    return CWireObj::PointOnSegment(p.x, p.y, a.x, a.y, b.x, b.y);
}

void DrawSegments(QPainter& dc, const std::vector<CPoint>& points, const QColor& colour)
{
    QPen pen(colour, 1);
    pen.setCapStyle(Qt::RoundCap);
    dc.setPen(pen);
    dc.setBrush(Qt::NoBrush);
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        dc.drawLine(QPointF(points[i].x, points[i].y), QPointF(points[i + 1].x, points[i + 1].y));
}

} // namespace

CWireObj::CWireObj()
{
    SetCategory(kCatWireConductor);
}

CWireObj::~CWireObj() = default;

// ---------------------------------------------------------------------------------------------
// Record

void CWireObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The record is the vertex count followed by the vertices; ports are left out because
        // loading derives them again.
        ar << static_cast<std::int32_t>(m_points.size());
        for (const CPoint& p : m_points)
            ar << p;
        return;
    }
    std::int32_t count = 0;
    ar >> count;
    // Each vertex takes 8 bytes: a count the rest of the archive cannot hold is corrupt.
    if (count < 0 || static_cast<std::uint64_t>(count) * 8u > ar.GetRemaining())
        CArchive::ThrowError(CArchiveException::endOfFile, "wire vertex count does not fit the record");
    // Read into a local list first, so an exception from a bad vertex leaves the wire's own
    // vertices untouched.
    std::vector<CPoint> points;
    points.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        CPoint p;
        ar >> p;
        RequireReadablePoint(p, "a wire's vertex");
        points.push_back(p);
    }
    m_points = std::move(points);
    IElementDocument* document = GetArchiveElementDocument(ar);
    SetDocument(document);
    if (document)
        document->GetWireList().push_back(this);
    BuildPorts();
}

// ---------------------------------------------------------------------------------------------
// Conductor

int CWireObj::CheckOverload(std::int32_t a, std::int32_t b)
{
    return CCircuitObj::CheckOverload(a, b);
}

// The link is to the opposite end: terminal 0 answers 1 and the other answers 0. A wire without
// its two ports, such as one with no vertices, links nowhere.
int CWireObj::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    if (!terminal || GetTerminalCount() != 2)
        return kNoLink;
    return terminal->GetNumber() == 0 ? 1 : 0;
}

// The values are COLORREFs with red in the low byte: 0x0000FF is red, 0xFF0000 blue and 0x00B400
// green. Phase 1 comes from the caller because the signal spread and the path search pass
// different colours for it.
void CWireObj::SetColorByPhase(std::int32_t phase, COLORREF phase1Colour)
{
    switch (phase) {
    case 0: SetColor(0x0000FF); break;
    case 1: SetColor(static_cast<std::int32_t>(phase1Colour)); break;
    case 2: SetColor(0xFF0000); break;
    case 3: SetColor(0x00B400); break;
    case 100: SetColor(0x969696); break;
    default: break; // any other phase keeps the colour
    }
}

// The signal enters at terminal and leaves through the partner port's node. An unvisited node
// carries the spread on, and the wire is lit by the callback rather than here, so this wire must
// outlive the walk.
int CWireObj::PassSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase)
{
    int result = 0;
    CPort* partner = terminal ? terminal->GetPartner() : nullptr;
    CNode* node = partner ? partner->GetNode() : nullptr;
    if (node && !node->IsVisited()) {
        node->SetEntryPort(partner);
        // Lit once the spread behind it is done.
        CCircuitWalk::SpreadOn(node, value, sourceIndex, phase, [this, phase] {
            PowerOn();
            SetColorByPhase(phase, 0x762D0D);
        });
        return result;
    }
    // The spread ends here, at an open end or at a node already visited in a loop. The wire still
    // carries the phase, so it is lit at once.
    PowerOn();
    SetColorByPhase(phase, 0x762D0D);
    return result;
}

int CWireObj::OnTerminalSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase)
{
    SetPresentVoltage(value);
    SetPresentCurrent(sourceIndex);
    return PassSignal(terminal, value, sourceIndex, phase) != 0 ? 1 : 0;
}

void CWireObj::ResetMeasureTerminals()
{
    CElectricObj::ResetMeasureTerminals();
    // The engine calls this at the start of every step, at the start and at the stop of a run: the
    // colour is the phase the wire carries in the present step, and the constructor's black until
    // a phase reaches it. A phase that sets no colour (the motor's winding markers) then leaves the
    // wire drawn as it was before any supply reached it.
    SetColor(0);
}

// A wire never sets the active-terminal fields, so they stay clear.
int CWireObj::SetActiveTerminal(CPort*)
{
    return 0;
}

// Goes on from the far end's node like PassSignal, but an open end or a visited node counts as
// nothing found and leaves the wire dark. The wire is lit in the callback when the search behind
// it succeeds, so just the wires on a closed path light up.
CTraceResult CWireObj::TraceFromTerminal(CPort* terminal, std::int32_t phase, std::int32_t otherPhase,
                                         std::int32_t sourceIndex)
{
    CPort* partner = terminal ? terminal->GetPartner() : nullptr;
    CNode* node = partner ? partner->GetNode() : nullptr;
    if (!node || node->IsVisited())
        return CTraceResult::None();
    node->SetEntryPort(partner);
    return CCircuitWalk::TraceOn(node, false, 0, phase, otherPhase, sourceIndex,
                                 [this, phase, otherPhase](CTraceResult found) {
                                     if (!found)
                                         return CTraceResult::None();
                                     PowerOn();
                                     // The colour follows the phase the path closed on. When the
                                     // search accepted any phase there is none to name, so the
                                     // phase it started from is used: phase 0 with kAnyPhase
                                     // colours the wire red.
                                     SetColorByPhase(otherPhase == kAnyPhase ? phase : otherPhase, 0x764B23);
                                     return found;
                                 });
}

// Takes the same route as TraceFromTerminal, but passes true and the motor type to the walk, where
// that search passes false and 0.
CTraceResult CWireObj::TraceLoadPath(std::int32_t motorType, CPort* terminal, std::int32_t phase,
                                     std::int32_t otherPhase, std::int32_t sourceIndex)
{
    CPort* partner = terminal ? terminal->GetPartner() : nullptr;
    CNode* node = partner ? partner->GetNode() : nullptr;
    if (!node || node->IsVisited())
        return CTraceResult::None();
    node->SetEntryPort(partner);
    return CCircuitWalk::TraceOn(node, true, motorType, phase, otherPhase, sourceIndex, [this](CTraceResult found) {
        if (!found)
            return CTraceResult::None();
        // Sets the powered state without touching the colour, which stays as an earlier signal or
        // the step's reset left it.
        PowerOn();
        return found;
    });
}

// ---------------------------------------------------------------------------------------------
// Ports and geometry

CRect CWireObj::GetBoundingRect()
{
    // An empty wire gives an inside-out rectangle, left far beyond right and top far beyond
    // bottom, so taking minimum and maximum with another rectangle yields that other rectangle.
    if (m_points.empty())
        return {2147483646, 2147483646, -2147483646, -2147483646};
    CRect box(m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y);
    for (const CPoint& p : m_points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    // The margin gives a straight wire some area: one from (10, 20) to (50, 20) has the box 9, 19,
    // 51, 21 instead of a height of zero.
    box.InflateRect(1, 1);
    return box;
}

// Replaces the ports with new objects, so pointers to the old ones must not be kept across this
// call; UpdatePortsAndRect is the one that moves existing ports. A wire with a single vertex gets
// both ports at the same place.
void CWireObj::BuildPorts()
{
    if (GetTerminalCount() > 0)
        RemoveAllTerminals();
    if (!m_points.empty()) {
        const CPoint first = m_points.front();
        const CPoint last = m_points.back();
        AddTerminal(std::make_unique<CPort>(first.x, first.y, 0, 0, this, 0));
        AddTerminal(std::make_unique<CPort>(last.x, last.y, 0, 0, this, 1));
        // Signals and searches find the far end through these partner pointers, so they are set as
        // soon as both ports exist.
        GetTerminal(0)->SetPartner(GetTerminal(1));
        GetTerminal(1)->SetPartner(GetTerminal(0));
    }
    SetSymbolRect(GetBoundingRect());
}

// Keeps the port objects and moves them to the end vertices. Before BuildPorts has run there is
// nothing to move, and the call just refreshes the rectangle.
void CWireObj::UpdatePortsAndRect()
{
    if (!m_points.empty() && GetTerminalCount() >= 2) {
        GetTerminal(0)->SetPosition(m_points.front().x, m_points.front().y);
        GetTerminal(1)->SetPosition(m_points.back().x, m_points.back().y);
    }
    SetSymbolRect(GetBoundingRect());
}

bool CWireObj::HitTest(int x, int y)
{
    return HitTestVertex(x, y);
}

// The match is exact, without tolerance: the point must be an end vertex or lie strictly inside a
// segment. An inner corner does not count by itself.
bool CWireObj::HitTestVertex(int x, int y) const
{
    if (m_points.empty())
        return false;
    const CPoint p(x, y);
    if (p == m_points.front() || p == m_points.back())
        return true;
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i)
        if (SegmentHolds(m_points[i], m_points[i + 1], p))
            return true;
    return false;
}

bool CWireObj::Intersects(const CRect& rect)
{
    // Every vertex, the last included: a wire is taken by the band only when it lies inside it.
    if (m_points.empty())
        return false;
    // A band can be dragged in any direction, so its sides are put in order before the
    // comparisons.
    const CRect band = rect.Normalized();
    for (const CPoint& p : m_points)
        if (p.x < band.left || p.x > band.right || p.y < band.top || p.y > band.bottom)
            return false;
    // A successful test also changes state: it readies the wire for MoveTo to shift as a whole.
    m_nGrip = gripWhole;
    return true;
}

// The tests run from the most specific place outwards: end vertices, then the first and last
// segments, then the inner ones. On (0,0), (40,0), (40,30), (80,30) the point (0,0) gives
// gripStartHorizontal, (20,0) gives gripWhole, and (40,10) gives gripSegmentVertical with segment
// 1 grabbed.
int CWireObj::SelectGrip(int x, int y)
{
    const std::size_t n = m_points.size();
    if (n < 2)
        return 0;
    const CPoint p(x, y);
    int grip = 0;
    if (p == m_points[0]) {
        grip = m_points[0].y == m_points[1].y ? gripStartHorizontal : gripStartVertical;
    } else if (p == m_points[n - 1]) {
        grip = m_points[n - 1].y == m_points[n - 2].y ? gripEndHorizontal : gripEndVertical;
    } else if (SegmentHolds(m_points[0], m_points[1], p) || SegmentHolds(m_points[n - 2], m_points[n - 1], p)) {
        grip = gripWhole;
    } else {
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const int on = SegmentHolds(m_points[i], m_points[i + 1], p);
            if (on) {
                m_nGrabbedSegment = static_cast<std::int32_t>(i);
                m_bGrabbedHorizontal = on == 1 ? 1 : 0;
                grip = on == 1 ? gripSegmentHorizontal : gripSegmentVertical;
                break;
            }
        }
    }
    // A miss returns 0 but leaves the previous grip in place.
    if (grip)
        m_nGrip = grip;
    return grip;
}

// Moves one end freely and lets its neighbour follow across the segment. Dragging the start of
// (0,0), (40,0), (40,30) by (5,10) gives (5,10), (40,10), (40,30), so the next segment remains
// vertical. On a wire of two vertices the neighbour is the opposite end, which therefore shifts
// too.
void CWireObj::DragEnd(int dx, int dy)
{
    const std::size_t n = m_points.size();
    if (n < 2)
        return;
    const bool atStart = m_nGrip == gripStartHorizontal || m_nGrip == gripStartVertical;
    const bool horizontal = m_nGrip == gripStartHorizontal || m_nGrip == gripEndHorizontal;
    CPoint& end = atStart ? m_points[0] : m_points[n - 1];
    CPoint& neighbour = atStart ? m_points[1] : m_points[n - 2];
    end.Offset(dx, dy);
    // The end segment stays orthogonal.
    if (horizontal)
        neighbour.y = end.y;
    else
        neighbour.x = end.x;
}

void CWireObj::DragSegment(int dx, int dy)
{
    // The index dates from the last SelectGrip that hit an inner segment, so it is checked against
    // the present number of vertices.
    if (m_nGrabbedSegment < 0 || static_cast<std::size_t>(m_nGrabbedSegment) + 1 >= m_points.size())
        return;
    CPoint& a = m_points[static_cast<std::size_t>(m_nGrabbedSegment)];
    CPoint& b = m_points[static_cast<std::size_t>(m_nGrabbedSegment) + 1];
    // A segment moves just across its own direction, and the adjoining segments stretch to follow.
    // Dragging (40,0)-(40,30) by (10,7) moves it to x 50 and ignores the 7.
    if (m_bGrabbedHorizontal) {
        a.y += dy;
        b.y += dy;
    } else {
        a.x += dx;
        b.x += dx;
    }
}

void CWireObj::MoveTo(const CRect& rect, IElementView* view)
{
    const int dx = rect.left - GetSymbolRect().left;
    const int dy = rect.top - GetSymbolRect().top;
    // These range tests depend on the numeric order of the grip constants: the start grips, then
    // the end grips, then the segment grips.
    if (m_nGrip >= gripStartHorizontal && m_nGrip <= gripSegmentVertical) {
        if (m_nGrip <= gripEndVertical)
            DragEnd(dx, dy);
        else
            DragSegment(dx, dy);
        SetSymbolRect(GetBoundingRect());
        UpdatePortsAndRect();
        if (view)
            view->InvalidateView(false);
        return;
    }
    if (m_nGrip != gripWhole)
        return;
    // Invalidated once before and once after the move, so that both the old place and the new one
    // are repainted.
    if (view)
        view->InvalidateObject(this);
    for (CPoint& p : m_points)
        p.Offset(dx, dy);
    SetSymbolRect(rect);
    UpdatePortsAndRect();
    if (view)
        view->InvalidateObject(this);
    if (m_pDocument)
        m_pDocument->SetModifiedFlag();
}

// Shifts the whole wire whatever its grip. Unlike MoveTo it neither repaints nor sets the modified
// flag, which is left to the caller.
void CWireObj::Offset(int dx, int dy)
{
    for (CPoint& p : m_points)
        p.Offset(dx, dy);
    UpdatePortsAndRect();
}

std::unique_ptr<CElectricObj> CWireObj::Clone(IElementDocument* document)
{
    auto copy = std::make_unique<CWireObj>();
    copy->SetDocument(document);
    copy->m_nGrip = gripWhole;
    copy->m_points = m_points;
    // The list takes a plain pointer while the caller receives ownership, so the entry is good
    // just as long as the returned copy is kept alive.
    if (document)
        document->GetWireList().push_back(copy.get());
    // The copy gets ports of its own, partnered with each other and not with those of the
    // original.
    copy->BuildPorts();
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Painting

void CWireObj::DrawEndDot(QPainter& dc, CPoint point)
{
    // Width 0 makes a cosmetic pen, so the outline stays one pixel wide at every zoom.
    dc.setPen(QPen(OpaqueColor(crSelected), 0));
    dc.setBrush(Qt::NoBrush);
    dc.drawEllipse(QRectF(point.x - 2, point.y - 2, 4, 4));
}

void CWireObj::Draw(QPainter& dc, IElementView* view)
{
    if (m_points.size() < 2)
        return;
    const bool printing = view && view->IsPrinting();
    const bool selected = view && view->IsActiveView() && !printing && view->IsSelected(this);
    dc.save();
    // The vertices are drawn as stored, so a world transform set by the caller must not apply;
    // restore brings it back.
    dc.setWorldTransform(QTransform());
    DrawSegments(dc, m_points, OpaqueColor(selected ? crSelected : crNormal));
    // The end circles are an editing aid and are left off paper.
    if (!printing) {
        DrawEndDot(dc, m_points.front());
        DrawEndDot(dc, m_points.back());
    }
    dc.restore();
}

void CWireObj::DrawSimulation(QPainter& dc, IElementView*)
{
    if (m_points.size() < 2)
        return;
    dc.save();
    dc.setWorldTransform(QTransform());
    // An unpowered wire is drawn black even if its colour field still holds a phase colour.
    DrawSegments(dc, m_points, OpaqueColor(GetPowered() == 1 ? static_cast<COLORREF>(GetColor()) : 0));
    dc.restore();
}

// ---------------------------------------------------------------------------------------------
// Drawing a wire

int CWireObj::RubberBandPenWidth(int zoomPercent)
{
    if (zoomPercent < 175)
        return 1;
    if (zoomPercent < 350)
        return 3;
    return 5;
}

void CWireObj::AddPoint(IElementView*, int x, int y)
{
    // The first click stores one vertex and the second adds two: (0,0) followed by (40,30) becomes
    // (0,0), (40,0), (40,30). From then on each click adds one.
    if (m_points.size() == 1) {
        // The first leg runs horizontally, the second vertically.
        const int firstY = m_points[0].y;
        m_points.emplace_back(x, firstY);
        m_points.emplace_back(x, y);
    } else {
        m_points.emplace_back(x, y);
    }
    m_ptLast = CPoint(x, y);
    // An all-zero rectangle means that no held-back leg is waiting to be repainted.
    m_rcErase = CRect(0, 0, 0, 0);
}

// Follows the cursor between clicks. With one vertex it just previews the two legs to come. Later
// it trims and collapses the wire first and then slides the last vertex, because the parity test
// below must see the final number of vertices.
void CWireObj::TrackRubberBand(IElementView* view, int x, int y)
{
    const int penWidth = RubberBandPenWidth(view ? view->GetZoomPercent() : 100);
    if (m_points.size() == 1) {
        const CPoint first = m_points[0];
        if (view)
            view->ShowRubberBand({first, CPoint(x, first.y), CPoint(x, y)}, penWidth);
    } else if (m_points.size() >= 2) {
        // A leg that was held back while the cursor stood on the wire's own vertex is repainted.
        const CRect& e = m_rcErase;
        if (view && e.left != 0 && e.top != 0 && e.right != 0 && e.bottom != 0) {
            CRect area = e.Normalized();
            area.InflateRect(3, 3);
            view->InvalidatePageRect(area, true);
        }
        TrimBacktrack(view, x, y);
        m_bDoubleBack = CollapseDoubledEnd();
        if (m_bDoubleBack && view)
            view->InvalidateView(true);
        CPoint& last = m_points.back();
        // Legs alternate, starting horizontally, so the count tells the direction of the last one.
        // With 2 or 4 vertices it is horizontal and its end follows x; with 3 or 5 it is vertical
        // and follows y.
        if (m_points.size() % 2 == 0)
            last = CPoint(x, last.y);
        else
            last = CPoint(last.x, y);
        if (m_bDoubleBack) {
            // No preview is shown while the wire is folded back; the area from the last vertex to
            // the cursor is kept for the next call to repaint.
            m_rcErase = CRect(last.x, last.y, x, y);
            if (view)
                view->ShowRubberBand({}, penWidth);
        } else if (view) {
            view->ShowRubberBand({last, CPoint(x, y)}, penWidth);
        }
    }
    m_ptLast = CPoint(x, y);
    SetSymbolRect(GetBoundingRect());
}

// Shortens the wire when the cursor returns to an earlier leg, within less than 8 units to its
// side. With a leg (0,0)-(40,0) and the cursor at (25,5), the leg is cut to end at (25,0) and the
// later vertices go. The first matching leg from the start wins.
void CWireObj::TrimBacktrack(IElementView* view, int x, int y)
{
    const std::size_t n = m_points.size();
    if (n < 3)
        return;
    // Segments 0 to n - 3: every one before the last leg.
    for (std::size_t i = 0; i + 2 < n; ++i) {
        const CPoint a = m_points[i];
        const CPoint b = m_points[i + 1];
        CPoint cut;
        if (StrictlyBetween(x, a.x, b.x) && std::abs(y - a.y) < 8)
            cut = CPoint(x, a.y);
        else if (StrictlyBetween(y, a.y, b.y) && std::abs(x - a.x) < 8)
            cut = CPoint(a.x, y);
        else
            continue;
        m_points[i + 1] = cut;
        // Segment i becomes the last leg, leaving i + 2 vertices, which keeps the count in step
        // with the leg's direction.
        m_points.resize(i + 2);
        m_ptLast = cut;
        if (view)
            view->InvalidateView(true);
        return;
    }
}

// Removes a last leg that has shrunk to zero length. Both equal vertices go, so 5 vertices become
// 3 and the alternation of legs still holds. Three vertices become 2 instead of 1, so that one leg
// is left.
int CWireObj::CollapseDoubledEnd()
{
    const std::size_t n = m_points.size();
    if (n > 2 && m_points[n - 1] == m_points[n - 2]) {
        m_points.resize(n == 3 ? 2 : n - 2);
        return 1;
    }
    return 0;
}

// Expects the wire to be the last entry in the document's wire list already, since
// SplitAtNewWireEnds takes that entry as the finished one. The ports are built first because the
// splitting moves existing ports.
bool CWireObj::FinishWire(IElementView* view)
{
    if (!HasSegments())
        return false;
    const std::size_t n = m_points.size();
    if (n > 3 && m_points[n - 1] == m_points[n - 2])
        m_points.pop_back();
    BuildPorts();
    SplitAtNewWireEnds(view);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Splitting

int CWireObj::PointOnSegment(int x, int y, int x1, int y1, int x2, int y2)
{
    if (y == y1 && StrictlyBetween(x, x1, x2))
        return 1;
    if (x == x1 && StrictlyBetween(y, y1, y2))
        return 2;
    return 0;
}

// Returns a wire without vertices or ports. The caller must fill its vertices, build its ports and
// add it to the wire list; view must not be null.
CWireObj* CWireObj::NewSplitWire(IElementView* view)
{
    auto wire = std::make_unique<CWireObj>();
    CWireObj* raw = wire.get();
    IElementDocument* document = view->GetElementDocument();
    raw->SetDocument(document);
    view->InsertObject(std::move(wire)); // the document owns it from here
    return raw;
}

// Drops a repeated vertex at either end, but keeps at least three vertices, so a short piece may
// retain a doubled one.
void CWireObj::DropDoubledEnds(CWireObj& wire)
{
    std::vector<CPoint>& v = wire.m_points;
    if (v.size() > 3 && v[v.size() - 1] == v[v.size() - 2])
        v.pop_back();
    if (v.size() > 3 && v[0] == v[1])
        v.erase(v.begin());
}

// Cuts the first segment that holds the point in the given orientation. The new piece takes the
// part from the start to the cut, and the old wire keeps the part from the cut to its end.
CWireObj* CWireObj::SplitWire(IElementView* view, CWireObj& wire, int x, int y, int orientation)
{
    if (!view)
        return nullptr;
    std::vector<CPoint>& old = wire.m_points;
    std::size_t j = 0;
    for (; j + 1 < old.size(); ++j)
        if (PointOnSegment(x, y, old[j].x, old[j].y, old[j + 1].x, old[j + 1].y) == orientation)
            break;
    // No segment is cut: nothing to insert (an empty wire would be left in the document).
    if (j + 1 >= old.size())
        return nullptr;

    CWireObj* piece = NewSplitWire(view);
    const CPoint cut(x, y);
    if (j == 0) {
        // Cutting (0,0), (40,0), (40,30) at (20,0) gives the piece (0,0), (0,0), (20,0) and leaves
        // (20,0), (40,0), (40,30). The repeated start brings the piece to three vertices.
        piece->m_points = {old[0], old[0], cut};
        old[0] = cut;
    } else {
        // Cutting the same wire at (40,10) has j = 1: the piece is (0,0), (40,0), (40,10), and the
        // old wire becomes (40,10), (40,30), (40,30), its end repeated to make three vertices.
        piece->m_points.assign(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(j) + 1);
        piece->m_points.push_back(cut);
        old.erase(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(j));
        old.push_back(old.back());
        old[0] = cut;
    }
    DropDoubledEnds(*piece);
    DropDoubledEnds(wire);
    piece->BuildPorts();
    piece->UpdatePortsAndRect();
    // The old wire keeps its port objects: port 0 moves to the cut and port 1 stays at the end.
    wire.UpdatePortsAndRect();
    if (IElementDocument* document = view->GetElementDocument())
        document->GetWireList().push_back(piece);
    return piece;
}

CWireObj* CWireObj::SplitAtCorner(IElementView* view, CWireObj& wire, CPoint, int k)
{
    std::vector<CPoint>& old = wire.m_points;
    // The corner must be an inner vertex, because a cut at either end would leave one side without
    // a leg.
    if (!view || k < 1 || static_cast<std::size_t>(k) + 1 >= old.size())
        return nullptr;
    CWireObj* piece = NewSplitWire(view);
    if (k == 1)
        piece->m_points = {old[0], old[1], old[1]};
    else
        piece->m_points.assign(old.begin(), old.begin() + k + 1);
    // The corner itself stays as the old wire's first vertex. For (0,0), (40,0), (40,30) and k = 1
    // the old wire becomes (40,0), (40,0), (40,30), and the piece is (0,0), (40,0), (40,0).
    old.erase(old.begin(), old.begin() + k);
    if (old.size() < 3)
        old.insert(old.begin(), old.front());
    piece->BuildPorts();
    piece->UpdatePortsAndRect();
    wire.UpdatePortsAndRect();
    if (IElementDocument* document = view->GetElementDocument())
        document->GetWireList().push_back(piece);
    return piece;
}

// Splits at most one wire, the first in the list with an inner vertex at the point, and returns 1
// if it did.
int CWireObj::SplitAtVertex(IElementView* view, CPoint point)
{
    IElementDocument* document = view ? view->GetElementDocument() : nullptr;
    if (!document)
        return 0;
    std::vector<CWireObj*>& wires = document->GetWireList();
    // By index: a split appends to the list.
    const std::size_t count = wires.size();
    for (std::size_t w = 0; w < count; ++w) {
        CWireObj* wire = wires[w];
        const std::vector<CPoint>& v = wire->m_points;
        for (std::size_t k = 1; k + 1 < v.size(); ++k) {
            if (v[k] != point)
                continue;
            // A repeated vertex has a zero-length leg beside it, so the search ends here without a
            // split.
            if (v[k] == v[k - 1] || v[k] == v[k + 1])
                return 0;
            SplitAtCorner(view, *wire, point, static_cast<int>(k));
            return 1;
        }
    }
    return 0;
}

void CWireObj::SplitWireAtPoint(IElementView* view, int, CPoint point)
{
    if (!view)
        return;
    view->ClearSelection();
    IElementDocument* document = view->GetElementDocument();
    if (!document)
        return;
    CPoint p = view->ClientToDoc(point);
    const CSize snap = document->GetSnapStep();
    // Snapped to the document's grid because the later tests compare coordinates exactly.
    p = CPoint(SnapToStep(p.x, snap.cx), SnapToStep(p.y, snap.cy));
    if (SplitAtVertex(view, p))
        return;
    std::vector<CWireObj*>& wires = document->GetWireList();
    // The count is taken before the loop, so pieces appended by the splits are not examined again.
    const std::size_t count = wires.size();
    for (std::size_t w = 0; w < count; ++w) {
        CWireObj* wire = wires[w];
        for (std::size_t i = 0; i + 1 < wire->m_points.size(); ++i) {
            const int on = SegmentHolds(wire->m_points[i], wire->m_points[i + 1], p);
            if (on) {
                SplitWire(view, *wire, p.x, p.y, on);
                // The split has rewritten this wire's vertices, so the walk over its segments must
                // stop.
                break;
            }
        }
    }
    view->InvalidateView(true);
}

void CWireObj::SplitAtNewWireEnds(IElementView* view)
{
    IElementDocument* document = view ? view->GetElementDocument() : nullptr;
    if (!document || document->GetWireList().empty())
        return;
    std::vector<CWireObj*>& wires = document->GetWireList();
    CWireObj* finished = wires.back();
    if (!finished->m_points.empty()) {
        SplitAtVertex(view, finished->m_points.front());
        // Read again from the wire, since the split at the front may have shortened it.
        if (!finished->m_points.empty())
            SplitAtVertex(view, finished->m_points.back());
    }
    const CWireObj* last = wires.back();
    if (last->m_points.empty()) {
        view->InvalidateView(true);
        return;
    }
    // Each end that lands on the inside of a segment splits that wire there, so both ends of the new
    // wire are joined to what they touch.
    for (const CPoint end : {last->m_points.front(), last->m_points.back()}) {
        bool split = false;
        // The first wire cut ends the search for this end. The end is a copy, so a split that
        // rewrites vertices cannot change it.
        for (std::size_t w = 0; w < wires.size() && !split; ++w) {
            CWireObj* wire = wires[w];
            for (std::size_t i = 0; i + 1 < wire->m_points.size(); ++i) {
                const int on = SegmentHolds(wire->m_points[i], wire->m_points[i + 1], end);
                if (on) {
                    SplitWire(view, *wire, end.x, end.y, on);
                    split = true;
                    break;
                }
            }
        }
    }
    view->InvalidateView(true);
}

// ---------------------------------------------------------------------------------------------
// Export

std::int32_t CWireObj::WriteDxf(CDrawingOutput& writer, const CRect& origin, CDrawingTransform* transform)
{
    if (!transform)
        return 0;
    SetSymbolRect(GetBoundingRect());
    CRect rect = GetSymbolRect().Normalized();
    transform->OffsetRect(origin, rect);
    CDrawingTransform* block = transform->GetByRole(CDrawingTransform::roleBlock);
    if (block)
        block->SetSize(rect.Width(), rect.Height());
    const CDxfTextStyle nameStyle{"ObjectName", 8.0};
    const COLORREF nameColour = crDxfName;
    writer.Text(GetName(), &nameStyle, GetLabelRect(), &nameColour, block);
    CDxfShapeStyle style;
    style.m_crColor = static_cast<COLORREF>(GetColor());
    // A failure to open the block does not stop the export: the lines are still written and the
    // block is still closed, but the result is 0.
    std::int32_t ok = writer.BeginBlock(GetName(), &style, rect, GetAngle(), 0, transform) ? 1 : 0;
    if (m_points.size() >= 2) {
        CDxfShapeStyle lineStyle;
        // The lines are written in colour 0, while the wire's own colour goes into the block's
        // style.
        lineStyle.m_crColor = 0;
        for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
            const CPoint a = m_points[i];
            const CPoint b = m_points[i + 1];
            writer.Line(&lineStyle, a.x - rect.left, a.y - rect.top, b.x - rect.left, b.y - rect.top, block);
        }
    }
    if (!writer.EndBlock())
        ok = 0;
    return ok;
}
