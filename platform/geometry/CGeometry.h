/*
 * Integer arithmetic for points, sizes and rectangles, plus packing and unpacking of colours,
 * written as constexpr value types without bounds checks. The difference of two points is a size,
 * and a point moved by a size is a point again, so offsets convert between the two. A rectangle
 * stores its four edges, so its width and height are derived and turn negative when edges cross,
 * which the emptiness tests use. Inflating, offsetting, intersecting and uniting change the object
 * called on, while Normalized and the + and - operators return a changed copy.
 */
#pragma once
// Points, sizes and rectangles with the semantics the drawing code relies on: right and bottom are
// exclusive for hit tests, rectangles may be unnormalised until NormalizeRect is called.
#include <algorithm>
#include <cstdint>

struct CSize {
    int cx = 0;
    int cy = 0;
    constexpr CSize() = default;
    constexpr CSize(int x, int y) : cx(x), cy(y) {}
    constexpr bool operator==(const CSize&) const = default;
};

struct CPoint {
    int x = 0;
    int y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(int px, int py) : x(px), y(py) {}
    constexpr bool operator==(const CPoint&) const = default;
    constexpr void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    constexpr CPoint operator+(const CSize& s) const { return {x + s.cx, y + s.cy}; }
    constexpr CPoint operator-(const CSize& s) const { return {x - s.cx, y - s.cy}; }
    constexpr CSize operator-(const CPoint& p) const { return {x - p.x, y - p.y}; }
    constexpr CPoint operator+(const CPoint& p) const { return {x + p.x, y + p.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr CPoint& operator+=(const CSize& s)
    {
        x += s.cx;
        y += s.cy;
        return *this;
    }
    constexpr CPoint& operator-=(const CSize& s)
    {
        x -= s.cx;
        y -= s.cy;
        return *this;
    }
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CRect(CPoint tl, CPoint br) : left(tl.x), top(tl.y), right(br.x), bottom(br.y) {}
    constexpr CRect(CPoint tl, CSize s) : left(tl.x), top(tl.y), right(tl.x + s.cx), bottom(tl.y + s.cy) {}
    constexpr bool operator==(const CRect&) const = default;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Division truncates toward zero, so an odd sum rounds differently on either side of the
    // origin: edges 0 and 3 give 1, edges -3 and 0 give -1.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // Crossed edges count as empty too, so a rectangle dragged up or left must be normalised
    // before this test.
    constexpr bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    // Stricter than IsRectEmpty: (5,5,5,5) is empty but not null.
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }

    // Left and top inclusive, right and bottom exclusive; an unnormalised rectangle contains nothing.
    constexpr bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    constexpr void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    constexpr CRect Normalized() const
    {
        CRect r = *this;
        r.NormalizeRect();
        return r;
    }
    // Moves each edge outward, so the width grows by twice dx and the height by twice dy; the
    // edges must be normalised for outward to mean larger.
    constexpr void InflateRect(int dx, int dy)
    {
        left -= dx;
        top -= dy;
        right += dx;
        bottom += dy;
    }
    constexpr void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Deflating too far crosses the edges: 0 to 4 deflated by 3 becomes 3 to 1, which is empty,
    // yet normalising it afterwards would give a non-empty 1 to 3.
    constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    constexpr void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    constexpr void OffsetRect(CPoint p) { OffsetRect(p.x, p.y); }
    constexpr void OffsetRect(CSize s) { OffsetRect(s.cx, s.cy); }

    // Both return false and leave an empty rectangle when the result is empty, as the class library does.
    constexpr bool IntersectRect(const CRect& a, const CRect& b)
    {
        // Built in a local before anything is written, so the object itself may be passed as a or
        // b. Rectangles that only touch do not intersect: 0 to 10 and 10 to 20 give left 10 and
        // right 10, width 0.
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (a.IsRectEmpty() || b.IsRectEmpty() || r.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        *this = r;
        return true;
    }
    constexpr bool UnionRect(const CRect& a, const CRect& b)
    {
        // An empty operand is ignored, wherever it lies; otherwise its position would stretch the
        // bounding box.
        if (a.IsRectEmpty()) {
            *this = b;
        } else if (b.IsRectEmpty()) {
            *this = a;
        } else
            *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                          std::max(a.bottom, b.bottom));
        // Reached with an empty result only when both operands were empty; the copied edges are
        // then reset to zero.
        if (IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        return true;
    }
    constexpr CRect operator+(CPoint p) const
    {
        CRect r = *this;
        r.OffsetRect(p);
        return r;
    }
    constexpr CRect operator-(CPoint p) const
    {
        CRect r = *this;
        r.OffsetRect(-p.x, -p.y);
        return r;
    }
};

// Colours are stored as COLORREF 0x00BBGGRR and made opaque ARGB 0xFFRRGGBB for painting.
using COLORREF = std::uint32_t;
// Each component keeps only its low eight bits, so 256 becomes 0 instead of spilling into the next
// channel.
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c)
{
    return c & 0xFF;
}
constexpr int GetGValue(COLORREF c)
{
    return (c >> 8) & 0xFF;
}
constexpr int GetBValue(COLORREF c)
{
    return (c >> 16) & 0xFF;
}
// Swaps red and blue and ignores the top byte of the input: RGB(255, 128, 0) is 0x000080FF and
// becomes 0xFFFF8000.
constexpr std::uint32_t ColorrefToArgb(COLORREF c)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
