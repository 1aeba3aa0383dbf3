#pragma once
// A rectangle that keeps four insets from a part's edges in the unrotated picture and follows the
// part's rectangle and rotation: the area in which a part draws its internal circuit, and the area
// of each internal device.
#include "platform/geometry/CGeometry.h"

class CArchive;

class CMarginRect {
public:
    // The mapped rectangle becomes the part rectangle less the insets at the angle; insets stay.
    void Update(const CRect& partRect, int angle);
    // A rectangle of that size at the mapped rectangle's top-left.
    CRect MakeRect(int width, int height) const { return {m_nLeft, m_nTop, m_nLeft + width, m_nTop + height}; }
    void Copy(const CMarginRect& other) { *this = other; }

    CRect GetRect() const { return {m_nLeft, m_nTop, m_nRight, m_nBottom}; }
    void SetRect(const CRect& r)
    {
        m_nLeft = r.left;
        m_nTop = r.top;
        m_nRight = r.right;
        m_nBottom = r.bottom;
    }
    CRect GetInsets() const { return {m_nInsetLeft, m_nInsetTop, m_nInsetRight, m_nInsetBottom}; }
    void SetInsets(int left, int top, int right, int bottom)
    {
        m_nInsetLeft = left;
        m_nInsetTop = top;
        m_nInsetRight = right;
        m_nInsetBottom = bottom;
    }
    bool operator==(const CMarginRect&) const = default;

    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
    int m_nInsetLeft = 0;
    int m_nInsetTop = 0;
    int m_nInsetRight = 0;
    int m_nInsetBottom = 0;
};
