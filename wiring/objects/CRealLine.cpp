/*
 * Keeps the geometry of one wire segment, paints it and stores it. Both ends are shared point
 * objects, so a write through one segment shows in the neighbour holding the same object. Neither
 * the cached direction nor the rectangle follows such a write by itself: UpdateRect has to be
 * called afterwards, and it needs a direction already settled by GetDirection or SetDirection.
 */
#include "wiring/objects/CRealLine.h"

#include "platform/archive/CArchive.h"
#include "wiring/objects/CDashedLine.h"
#include "wiring/objects/WiringGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

IMPLEMENT_SERIAL(CRealLine, CObject, 0)

CRealLine::CRealLine()
{
    SetKind(kKindWireSegment);
    SetImageFile("RealLine");
}

CRealLine::CRealLine(std::shared_ptr<CPoint> start) : CRealLine()
{
    SetStartPoint(std::move(start));
}

CRealLine::~CRealLine() = default;

// Works in place on each coordinate separately: (3, 50) becomes (10, 50). There is no upper limit.
void CRealLine::RaiseToMinimum(CPoint& p)
{
    // The minimum point (10, 10) and 0: the first already covers the second.
    p.x = std::max(p.x, 10);
    p.y = std::max(p.y, 10);
}

CPoint CRealLine::GetStartPoint()
{
    if (!m_pStart)
        return {};
    // The raising is written into the shared object, so a neighbour sees it too. The floor here is
    // 0, not the setters' 10: an attached point at (4, 4) stays there.
    m_pStart->x = std::max(m_pStart->x, 0);
    m_pStart->y = std::max(m_pStart->y, 0);
    return *m_pStart;
}

CPoint CRealLine::GetEndPoint() const
{
    return m_pEnd ? *m_pEnd : CPoint();
}

void CRealLine::SetStartPoint(std::shared_ptr<CPoint> point)
{
    m_pStart = std::move(point);
    // The raising changes the caller's object itself, not a copy.
    if (m_pStart)
        RaiseToMinimum(*m_pStart);
}

void CRealLine::SetEndPoint(std::shared_ptr<CPoint> point)
{
    m_pEnd = std::move(point);
    if (m_pEnd)
        RaiseToMinimum(*m_pEnd);
}

void CRealLine::SetStartXY(int x, int y)
{
    // An existing object is written through rather than replaced; a new one would break the joint
    // with the neighbouring segment.
    if (!m_pStart)
        m_pStart = std::make_shared<CPoint>();
    *m_pStart = CPoint(x, y);
    RaiseToMinimum(*m_pStart);
}

void CRealLine::SetEndXY(int x, int y)
{
    if (!m_pEnd)
        m_pEnd = std::make_shared<CPoint>();
    *m_pEnd = CPoint(x, y);
    RaiseToMinimum(*m_pEnd);
}

void CRealLine::AttachPoints(std::shared_ptr<CPoint> start, std::shared_ptr<CPoint> end)
{
    m_pStart = std::move(start);
    m_pEnd = std::move(end);
}

bool CRealLine::IsZeroLength() const
{
    return m_pStart && m_pEnd && *m_pStart == *m_pEnd;
}

std::int32_t CRealLine::GetDirection()
{
    // A settled direction outlives later moves of the points; storing kUnknown first forces a new
    // computation.
    if (m_nDirection == kHorizontal || m_nDirection == kVertical)
        return m_nDirection;
    const CPoint s = m_pStart ? *m_pStart : CPoint();
    const CPoint e = m_pEnd ? *m_pEnd : CPoint();
    // Equal y is tested first, so a segment of zero length counts as horizontal. The equal x test
    // keeps the division from a zero divisor. From (10, 10) to (20, 40) the slope is 3, hence
    // vertical.
    if (s.y == e.y)
        m_nDirection = kHorizontal;
    else if (s.x == e.x)
        m_nDirection = kVertical;
    else
        m_nDirection = double(e.y - s.y) / double(e.x - s.x) >= 1.0 ? kVertical : kHorizontal;
    return m_nDirection;
}

void CRealLine::UpdateRect()
{
    // Reads the stored direction without computing it, so an unknown one leaves the old placement.
    if (!m_pStart || !m_pEnd || (m_nDirection != kHorizontal && m_nDirection != kVertical))
        return;
    const CPoint s = *m_pStart;
    const CPoint e = *m_pEnd;
    // Along the segment the margin x reaches beyond both ends, across it the margin y.
    const int along = m_ptMargin.x;
    const int across = m_ptMargin.y;
    CRect r;
    // Taking minimum and maximum lets the segment run either way: (200, 50) to (100, 50) with
    // margins of 5 gives (95, 45, 205, 55).
    if (m_nDirection == kHorizontal)
        r = CRect(std::min(s.x, e.x) - along, std::min(s.y, e.y) - across, std::max(s.x, e.x) + along,
                  std::max(s.y, e.y) + across);
    else
        r = CRect(std::min(s.x, e.x) - across, std::min(s.y, e.y) - along, std::max(s.x, e.x) + across,
                  std::max(s.y, e.y) + along);
    GetImage().SetPlacement(r);
}

void CRealLine::SetRect(int left, int top, int right, int bottom)
{
    CObj::MoveTo(CRect(left, top, right, bottom), 0);
    UpdateRect();
}

void CRealLine::CopyFrom(CObj& source)
{
    CTerminalObj::CopyFrom(source);
    // Copying onto itself stops here, as the new point objects made below would cut the segment
    // off from its neighbours.
    auto* src = dynamic_cast<CRealLine*>(&source);
    if (!src || src == this)
        return;
    m_ptReservedA = src->m_ptReservedA;
    m_ptReservedB = src->m_ptReservedB;
    // An unsettled direction is computed and also stored in the source.
    m_nDirection = src->GetDirection();
    m_nHeadBend = src->m_nHeadBend;
    // Fresh objects keep later moves of the copy from dragging the source's wire along. A missing
    // source point becomes a real one at (0, 0).
    m_pStart = std::make_shared<CPoint>(src->m_pStart ? *src->m_pStart : CPoint());
    m_pEnd = std::make_shared<CPoint>(src->m_pEnd ? *src->m_pEnd : CPoint());
}

void CRealLine::Draw(QPainter& dc, float scale, int width, int penStyle)
{
    if (!m_pStart || !m_pEnd)
        return;
    // Scaled, then widened in 64 bits: the points and the width may come from a file, and neither
    // the scaling nor the band's ends may leave the integer range.
    const auto scaled = [scale](int v) -> std::int64_t { return ClampToInt(double(float(v) * scale)); };
    const std::int64_t x1 = scaled(m_pStart->x);
    const std::int64_t y1 = scaled(m_pStart->y);
    const std::int64_t x2 = scaled(m_pEnd->x);
    const std::int64_t y2 = scaled(m_pEnd->y);
    const auto point = [](std::int64_t x, std::int64_t y) {
        return QPoint(ClampToInt(double(x)), ClampToInt(double(y)));
    };
    if (!(m_nHeadBend == 1 && GetBend() == 1)) {
        // A near-white band under the line keeps crossing wires apart; it stops short of the ends
        // by the width so that the terminals stay visible.
        const std::int64_t w = width;
        std::int64_t ax = x1, ay = y1, bx = x2, by = y2;
        bool draw = false;
        // Only an exactly upright line is shortened along y; others are shortened along x. From x
        // 100 to 200 with width 3 the band runs from 103 to 197.
        if (x1 == x2) {
            draw = y2 > y1 ? y2 - y1 > w : y1 - y2 >= w;
            const std::int64_t dir = y2 > y1 ? 1 : -1;
            ay += dir * w;
            by -= dir * w;
        } else {
            draw = x2 > x1 ? x2 - x1 > w : x1 - x2 >= w;
            const std::int64_t dir = x2 > x1 ? 1 : -1;
            ax += dir * w;
            bx -= dir * w;
        }
        if (draw) {
            // The painter's pen has to be back before the styled line, which derives its own pen
            // from it.
            const QPen saved = dc.pen();
            QPen under(QColor(0xFA, 0xFA, 0xFA));
            under.setWidth(std::max(width, 1));
            dc.setPen(under);
            dc.drawLine(point(ax, ay), point(bx, by));
            dc.setPen(saved);
        }
    }
    // The band is already painted at this point, so these cases leave out only the styled line.
    if (penStyle < 0 || penStyle > 4 || dc.pen().style() == Qt::NoPen)
        return;
    // A line to where the pen stands draws nothing, as on the screen the drawings were made for.
    if (x1 == x2 && y1 == y2)
        return;
    const QPen saved = dc.pen();
    dc.setPen(CDashedLine::Dashed(saved, penStyle, width));
    dc.drawLine(point(x1, y1), point(x2, y2));
    dc.setPen(saved);
}

void CRealLine::Serialize(CArchive& ar)
{
    // Goes straight to CObj, past the direct base, whose fields have no place in this record.
    CObj::Serialize(ar);
    if (ar.IsStoring()) {
        const CPoint end = GetEndPoint();
        // Read directly because GetStartPoint would raise negative coordinates and so change the
        // point while saving. A missing point is written as (0, 0), keeping the record's layout
        // constant.
        const CPoint start = m_pStart ? *m_pStart : CPoint();
        ar << m_ptReservedA << m_ptReservedB << end << start << m_nDirection << m_nHeadBend;
        return;
    }
    // The wire hands over the point objects (shared with the neighbours) before the record is read.
    if (!m_pStart)
        m_pStart = std::make_shared<CPoint>();
    if (!m_pEnd)
        m_pEnd = std::make_shared<CPoint>();
    // The end comes before the start, as when storing. The values go into the existing objects, so
    // the sharing with neighbours survives loading.
    ar >> m_ptReservedA >> m_ptReservedB >> *m_pEnd >> *m_pStart >> m_nDirection >> m_nHeadBend;
    if (!CImageProcessing::IsReadablePoint(*m_pStart) || !CImageProcessing::IsReadablePoint(*m_pEnd))
        CArchive::ThrowError(CArchiveException::generic, "wire point far outside the page");
}
