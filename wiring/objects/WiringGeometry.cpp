/*
 * Computes integer rectangles and sizes for drawing parts and pages, and turns logical areas into
 * device areas to repaint. The intermediate results are worked out in wider types and come back to
 * int through ClampToInt, so extreme coordinates stop at the int limits instead of wrapping.
 */
#include "wiring/objects/WiringGeometry.h"

#include "wiring/objects/WiringServices.h"

#include <QPainter>
#include <QRect>

#include <cmath>
#include <cstdint>
#include <limits>

CRect DeflateRectByAngle(int left, int top, int right, int bottom, int i1, int i2, int i3, int i4, int angle)
{
    // The insets are read from files: summed in 64 bits and clamped, so no inset can overflow.
    const auto in = [](int edge, int inset) { return ClampToInt(double(std::int64_t(edge) + inset)); };
    const auto out = [](int edge, int inset) { return ClampToInt(double(std::int64_t(edge) - inset)); };
    switch (angle) {
    case 0: return {in(left, i1), in(top, i2), out(right, i3), out(bottom, i4)};
    // A clockwise quarter turn brings the picture's left side to the top, so i1 moves there and
    // the others follow. For 0, 0, 100, 50 with insets 10, 2, 5, 3 the result is 3, 10, 98, 45.
    case 90: return {in(left, i4), in(top, i1), out(right, i2), out(bottom, i3)};
    case 180: return {in(left, i3), in(top, i4), out(right, i1), out(bottom, i2)};
    case 270: return {in(left, i2), in(top, i3), out(right, i4), out(bottom, i1)};
    default: return {};
    }
}

void FitAspect(CSize reference, CSize& target, CSize& leftover)
{
    // A zero side has no aspect; dividing by it would give infinities and a garbage size.
    if (reference.cx == 0 || reference.cy == 0 || target.cx == 0 || target.cy == 0)
        return;
    const double r = double(reference.cx) / double(reference.cy);
    const double t = double(float(target.cx)) / double(float(target.cy));
    // The reference is relatively wider, so the height shrinks: reference 200 x 100 and target 300
    // x 200 give 300 x 150 with leftover (0, 50).
    if (r > t) {
        const int oldCy = target.cy;
        target.cy = ClampToInt(target.cx / r);
        leftover = CSize(0, oldCy - target.cy);
    } else if (r < t) {
        const int oldCx = target.cx;
        target.cx = ClampToInt(r * target.cy);
        leftover = CSize(oldCx - target.cx, 0);
    }
}

void InvalidateLogicalRect(QPainter& dc, IRealView& view, const CRect& rect)
{
    const QPointF a = dc.transform().map(QPointF(rect.left, rect.top));
    const QPointF b = dc.transform().map(QPointF(rect.right, rect.bottom));
    CRect device(ClampToInt(a.x()), ClampToInt(a.y()), ClampToInt(b.x()), ClampToInt(b.y()));
    // A transform that mirrors or turns can swap the mapped corners, so the edges are put back in
    // order first.
    view.InvalidateDeviceRect(device.Normalized());
}

int ClampToInt(double value)
{
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it,
    // as for values outside int.
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<int>(std::trunc(value));
}
