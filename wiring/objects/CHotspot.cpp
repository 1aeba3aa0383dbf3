/*
 * Fills a hotspot in one call and derives its rectangle afresh from the part's rectangle, the
 * stored unrotated insets and the angle, so repeated moves and turns build up no error.
 */
#include "wiring/objects/CHotspot.h"

#include "wiring/objects/WiringGeometry.h"

void CHotspot::Set(std::int32_t id, std::int32_t type, const CRect& rect, int insetLeft, int insetTop, int insetRight,
                   int insetBottom)
{
    m_nId = id;
    m_nType = type;
    m_rect = rect;
    m_nInsetLeft = insetLeft;
    m_nInsetTop = insetTop;
    m_nInsetRight = insetRight;
    m_nInsetBottom = insetBottom;
}

void CHotspot::Recompute(const CRect& partRect, int angle)
{
    m_rect = DeflateRectByAngle(partRect.left, partRect.top, partRect.right, partRect.bottom, m_nInsetLeft, m_nInsetTop,
                                m_nInsetRight, m_nInsetBottom, angle);
}
