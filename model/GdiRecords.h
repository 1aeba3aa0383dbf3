#pragma once
// The pen and brush descriptions that records of drawn shapes carry, laid out as the files store
// them, and the pen styles they use.
#include "platform/geometry/CGeometry.h"

#include <cstdint>

// Pen styles of the records (GDI numbering).
enum : std::uint32_t {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
};
// Brush styles of the records.
enum : std::uint32_t { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };

struct LOGPEN {
    std::uint32_t lopnStyle = PS_SOLID;
    CPoint lopnWidth; // only x is a width for plain pens
    COLORREF lopnColor = 0;
    bool operator==(const LOGPEN&) const = default;
};

struct LOGBRUSH {
    std::uint32_t lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    std::int32_t lbHatch = 0;
    bool operator==(const LOGBRUSH&) const = default;
};

class QPen;
class QBrush;

// The device-context pen of a record (see MakeGdiPen of platform/draw/GdiConvert.h).
QPen MakeGdiPen(const LOGPEN& pen);
// A device-context brush: solid, none, or one of the six hatches.
QBrush MakeGdiBrush(const LOGBRUSH& brush);
