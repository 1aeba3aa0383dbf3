#pragma once
// The range of the coordinates, sizes and offsets a drawing, a symbol library or the clipboard may
// hand the drawing code. Every value a drawing of this program holds lies far inside it: pages are
// some ten thousand units wide, and a symbol's primitives lie within a few cells of its corner. The
// drawing code adds an element's corner to a primitive's place, takes widths and centres, turns
// and scales them for a view, all in int: within this range every such sum and product stays far
// from the ends of int, while a value beyond it is no drawing of this program and is refused as the
// damaged record it is.
#include "platform/archive/CArchive.h"
#include "platform/geometry/CGeometry.h"

#include <cstdint>
#include <string>

// 2^24 units, some 1,600 page widths.
inline constexpr std::int32_t kMaxReadableCoordinate = 1 << 24;

constexpr bool IsReadableCoordinate(std::int64_t v)
{
    return v >= -kMaxReadableCoordinate && v <= kMaxReadableCoordinate;
}

constexpr bool IsReadablePoint(const CPoint& p)
{
    return IsReadableCoordinate(p.x) && IsReadableCoordinate(p.y);
}

constexpr bool IsReadableRect(const CRect& r)
{
    return IsReadableCoordinate(r.left) && IsReadableCoordinate(r.top) && IsReadableCoordinate(r.right) &&
           IsReadableCoordinate(r.bottom);
}

// Ends the reading of a record, as any other damage does, when a value read lies beyond the range.
inline void RequireReadablePoint(const CPoint& p, const char* what)
{
    if (!IsReadablePoint(p))
        CArchive::ThrowError(CArchiveException::generic, std::string(what) + " lies beyond the drawing's range");
}

inline void RequireReadableRect(const CRect& r, const char* what)
{
    if (!IsReadableRect(r))
        CArchive::ThrowError(CArchiveException::generic, std::string(what) + " lies beyond the drawing's range");
}
