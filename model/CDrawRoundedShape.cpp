/*
 * Translates the handle numbers a user sees into the box numbering of CDrawObj and adds the
 * roundness handle. GetHandle, GetHandleCursor and MoveHandleTo must apply the same translation,
 * or a drag would move a different point from the one shown.
 */
#include "model/CDrawRoundedShape.h"

#include "model/DrawShapeGeometry.h"
#include "model/ReadableCoordinates.h"
#include "platform/archive/CArchive.h"

int CDrawRoundedShape::GetHandleCount()
{
    if (IsLineShape())
        return 2;
    return m_nShape == shapeRoundRect ? 9 : 8;
}

CPoint CDrawRoundedShape::GetHandle(int nHandle)
{
    if (IsLineShape() && nHandle == 2)
        nHandle = 5;
    else if (m_nShape == shapeRoundRect && nHandle == 9)
        return RoundnessHandle(m_position, m_roundness);
    return CDrawObj::GetHandle(nHandle);
}

Qt::CursorShape CDrawRoundedShape::GetHandleCursor(int nHandle)
{
    if (IsLineShape() && nHandle == 2)
        nHandle = 5;
    else if (m_nShape == shapeRoundRect && nHandle == 9)
        return Qt::SizeAllCursor;
    return CDrawObj::GetHandleCursor(nHandle);
}

void CDrawRoundedShape::MoveHandleTo(int nHandle, CPoint point, IDrawView* view)
{
    if (m_nShape == shapeRoundRect && nHandle == 9) {
        // Without a view nothing else repaints the old and new corners.
        if (!view)
            Invalidate();
        m_roundness = RoundnessFromHandle(m_position, point);
        if (!view)
            Invalidate();
        if (m_pDocument)
            m_pDocument->SetModifiedFlag();
        // Passing handle 9 on to the base would reach its default case and move the left-top
        // corner.
        return;
    }
    // Box handle 5 moves right and bottom together, the far end of a line; box handle 2 would move
    // only the top.
    if (IsLineShape() && nHandle == 2)
        nHandle = 5;
    CDrawObj::MoveHandleTo(nHandle, point, view);
}

void CDrawRoundedShape::SerializeKindAndRoundness(CArchive& ar)
{
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(m_nShape) << m_roundness;
    } else {
        std::uint16_t kind = 0;
        ar >> kind >> m_roundness;
        // The stored kind replaces the one set by the constructor.
        m_nShape = kind;
        RequireReadablePoint(m_roundness, "a primitive's roundness");
    }
}
