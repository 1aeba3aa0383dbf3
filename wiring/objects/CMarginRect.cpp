/*
 * Maps a part's inset area through the geometry helper that takes the rotation.
 */
#include "wiring/objects/CMarginRect.h"

#include "wiring/objects/WiringGeometry.h"

void CMarginRect::Update(const CRect& partRect, int angle)
{
    // Computed from partRect, not the previous result, so repeated updates don't shrink it
    // further.
    SetRect(DeflateRectByAngle(partRect.left, partRect.top, partRect.right, partRect.bottom, m_nInsetLeft, m_nInsetTop,
                               m_nInsetRight, m_nInsetBottom, angle));
}
