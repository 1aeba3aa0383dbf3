#pragma once
// A clickable area of a part: its number, its type (which decides the part's reaction and the
// cursor), its present rectangle and its insets from the part rectangle's edges in the unrotated
// picture, from which the rectangle is recomputed whenever the part moves or turns.
#include "platform/geometry/CGeometry.h"

#include <cstdint>

class CHotspot {
public:
    void Clear() { *this = CHotspot(); }
    void Set(std::int32_t id, std::int32_t type, const CRect& rect, int insetLeft, int insetTop, int insetRight,
             int insetBottom);
    void CopyFrom(const CHotspot& other) { *this = other; }
    // The rectangle becomes the part rectangle less the insets at the angle.
    void Recompute(const CRect& partRect, int angle);
    bool operator==(const CHotspot&) const = default;

    std::int32_t m_nId = 0;
    std::int32_t m_nType = 0;
    CRect m_rect;
    std::int32_t m_nInsetLeft = 0;
    std::int32_t m_nInsetTop = 0;
    std::int32_t m_nInsetRight = 0;
    std::int32_t m_nInsetBottom = 0;
};
