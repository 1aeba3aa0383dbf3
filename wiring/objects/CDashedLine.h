#pragma once
// The dashed and dotted lines of wires and drawn line shapes, dashed by the painter itself. The
// pattern of each line type comes from the shared table (BuildDashPattern); the painter measures
// dashes in pen widths and walks them only where the line meets the page being painted, so a
// line's length costs nothing, where stepping along it a unit at a time froze the view on a line
// reaching far off the page.
#include <QPen>

class CDashedLine {
public:
    // The widest line the pattern table is measured for; its lengths are small multiples of the
    // width, and a width read from a file must not make them overflow.
    static constexpr int kMaxPatternWidth = 1 << 16;

    // The pen with the dash pattern of the line type (the thin table: dash 2w, gap 2w, dot one
    // unit) measured for the width. Line type 0 and a pen that draws nothing are returned as they
    // are.
    static QPen Dashed(const QPen& pen, int lineType, int width);
};
