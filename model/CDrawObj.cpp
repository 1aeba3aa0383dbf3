/*
 * Supplies what the drawing primitives inherit: the archive record, handle geometry, hit testing,
 * moving and style copying, with drawing and export left empty for subclasses to override. A
 * handle drag runs through MoveHandleTo, which builds a new box and passes it to MoveTo, where the
 * position is stored, repainted and flagged as modified. Handles are numbered from 1, so that 0
 * can mean a miss. The document pointer may be null, and the code here checks it before each use.
 */
#include "model/CDrawObj.h"

#include "model/DrawHelpers.h"
#include "model/DrawShapeGeometry.h"
#include "model/ReadableCoordinates.h"
#include "platform/archive/CArchive.h"

IMPLEMENT_SERIAL(CDrawObj, CObject, 0)

CDrawObj::CDrawObj() = default;

CDrawObj::CDrawObj(const CRect& position) : m_position(position) {}

void CDrawObj::Serialize(CArchive& ar)
{
    // The flags take 16 bits in the record and 32 in memory; they are read back zero-extended.
    if (ar.IsStoring()) {
        // The order of these fields is the record format, so the loading branch must read them in
        // the same sequence. The pen width goes out as two explicit 32-bit values, which fixes its
        // size in the record whatever type the point's members have.
        ar << m_position;
        ar << static_cast<std::uint16_t>(m_bPen);
        ar << m_logpen.lopnStyle << std::int32_t(m_logpen.lopnWidth.x) << std::int32_t(m_logpen.lopnWidth.y)
           << m_logpen.lopnColor;
        ar << static_cast<std::uint16_t>(m_bBrush);
        ar << m_logbrush.lbStyle << m_logbrush.lbColor << m_logbrush.lbHatch;
        ar << m_nAngle;
    } else {
        std::uint16_t flag = 0;
        std::int32_t wx = 0, wy = 0;
        ar >> m_position;
        ar >> flag;
        m_bPen = flag;
        ar >> m_logpen.lopnStyle >> wx >> wy >> m_logpen.lopnColor;
        m_logpen.lopnWidth = CPoint(wx, wy);
        ar >> flag;
        m_bBrush = flag;
        ar >> m_logbrush.lbStyle >> m_logbrush.lbColor >> m_logbrush.lbHatch;
        ar >> m_nAngle;
        // The coordinate checks run only on loading, once the base fields have been read.
        RequireReadableRect(m_position, "a primitive's place");
        RequireReadablePoint(m_logpen.lopnWidth, "a primitive's pen width");
    }
}

int CDrawObj::GetHandleCount()
{
    return 8;
}

CPoint CDrawObj::GetHandle(int nHandle)
{
    return BoxHandle(m_position, nHandle);
}

Qt::CursorShape CDrawObj::SizeCursorOf(int nHandle)
{
    // Opposite handles share a cursor because they stretch the box along the same axis. The
    // default covers corners 1 and 5, and also any number outside 1 to 8.
    switch (nHandle) {
    case 2:
    case 6: return Qt::SizeVerCursor;
    case 3:
    case 7: return Qt::SizeBDiagCursor;
    case 4:
    case 8: return Qt::SizeHorCursor;
    default: return Qt::SizeFDiagCursor;
    }
}

Qt::CursorShape CDrawObj::GetHandleCursor(int nHandle)
{
    return SizeCursorOf(nHandle);
}

void CDrawObj::Invalidate()
{
    if (m_pDocument)
        m_pDocument->UpdateAllViews(1, this);
}

void CDrawObj::Changed()
{
    Invalidate();
    if (m_pDocument)
        m_pDocument->SetModifiedFlag();
}

void CDrawObj::SetLineColor(COLORREF colour)
{
    // The colour is stored before Changed runs, so a repaint it triggers already finds the new
    // value.
    m_logpen.lopnColor = colour;
    Changed();
}

void CDrawObj::SetFillColor(COLORREF colour)
{
    m_logbrush.lbColor = colour;
    Changed();
}

void CDrawObj::Draw(QPainter&, const CRect&, IDrawView*, COLORREF) {}

void CDrawObj::DrawGdi(QPainter&, int, int) {}

void CDrawObj::DrawTracker(QPainter&, int, IDrawView*, const CRect&, int) {}

void CDrawObj::MoveTo(const CRect& position, IDrawView* view)
{
    // An unchanged position returns early, so a drag that ends where it began neither repaints nor
    // marks the document modified.
    if (position == m_position)
        return;
    if (view) {
        // The caller repaints what the move uncovered.
        m_position = position;
    } else {
        // Two repaints are needed: the first while the old place is still stored, the second for
        // the new place. Dropping the first could leave the old image on screen.
        Invalidate();
        m_position = position;
        Invalidate();
    }
    if (m_pDocument)
        m_pDocument->SetModifiedFlag();
}

CRect CDrawObj::GetHandleRect(int nHandle, IDrawView*)
{
    // GetHandle is virtual, so a subclass that renumbers its handles gets matching rectangles. A
    // handle at (10, 20) gives (7, 17, 13, 23).
    const CPoint p = GetHandle(nHandle);
    return {p.x - 3, p.y - 3, p.x + 3, p.y + 3};
}

int CDrawObj::HitTest(CPoint point, IDrawView* view, bool selected)
{
    // Top exclusive and bottom inclusive, unlike CRect::PtInRect: the symbols were drawn against
    // this rule, and a point on the top edge belongs to the primitive above.
    auto inside = [&point](const CRect& r) {
        return point.x >= r.left && point.x < r.right && point.y > r.top && point.y <= r.bottom;
    };
    if (selected) {
        const int count = GetHandleCount();
        // The lowest number wins where handle rectangles overlap, as they do on a very small box.
        for (int n = 1; n <= count; ++n)
            if (inside(GetHandleRect(n, view)))
                return n;
        return 0;
    }
    return inside(m_position) ? 1 : 0;
}

bool CDrawObj::Intersects(const CRect& rect, int angle)
{
    // Normalising comes after the turn because turning can swap the corners: half a turn about
    // (45, 45) takes (10, 10) to (80, 80) and (20, 30) to (70, 60).
    const CRect turned = RotateRectGdip(m_position, angle, 45, 45).Normalized();
    CRect common;
    return common.IntersectRect(turned, rect.Normalized());
}

void CDrawObj::MoveHandleTo(int nHandle, CPoint point, IDrawView* view)
{
    // Only the sides that the handle touches change, and the result is not normalised. Dragging
    // handle 4 of (0, 0, 10, 10) to x = -5 leaves right at -5 and left at 0, which is how a line
    // keeps its direction.
    CRect r = m_position;
    switch (nHandle) {
    case 2: r.top = point.y; break;
    case 3:
        r.right = point.x;
        r.top = point.y;
        break;
    case 4: r.right = point.x; break;
    case 5:
        r.right = point.x;
        r.bottom = point.y;
        break;
    case 6: r.bottom = point.y; break;
    case 7:
        r.left = point.x;
        r.bottom = point.y;
        break;
    case 8: r.left = point.x; break;
    // Handle 1, the left-top corner, lands here together with any number outside 2 to 8.
    default:
        r.left = point.x;
        r.top = point.y;
        break;
    }
    MoveTo(r, view);
}

void CDrawObj::OnOpen(IDrawView*)
{
    OnEditProperties();
}

void CDrawObj::OnEditProperties()
{
    Changed();
}

std::unique_ptr<CDrawObj> CDrawObj::Clone() const
{
    // This base copy carries the position alone. Subclasses override it, build their own type and
    // call CopyStyleTo for the rest.
    return std::make_unique<CDrawObj>(m_position);
}

void CDrawObj::SetRoundness(int, int) {}

std::int32_t CDrawObj::WriteDxf(CDrawingOutput&, const CRect&, CDrawingTransform*, COLORREF)
{
    return 0;
}

void CDrawObj::CopyStyleTo(CDrawObj& copy) const
{
    // Position, document and angle are left alone. The kind is copied too, which replaces the one
    // that the copy's constructor chose.
    copy.m_bPen = m_bPen;
    copy.m_logpen = m_logpen;
    copy.m_bBrush = m_bBrush;
    copy.m_logbrush = m_logbrush;
    copy.m_nShape = m_nShape;
}
