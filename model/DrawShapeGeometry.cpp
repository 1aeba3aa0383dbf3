#include "model/DrawShapeGeometry.h"

#include <algorithm>

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

namespace {
// A rectangle of the records (right and bottom exclusive) as a QRect.
QRect ToQRect(const CRect& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
} // namespace

CPoint RoundnessHandle(const CRect& position, CPoint roundness)
{
    const CRect r = position.Normalized();
    return {r.right - roundness.x / 2, r.bottom - roundness.y / 2};
}

CPoint RoundnessFromHandle(const CRect& position, CPoint point)
{
    const CRect r = position.Normalized();
    int x = std::max(point.x, r.left + r.Width() / 2);
    x = std::min(x, r.right - 1);
    int y = std::max(point.y, r.top + r.Height() / 2);
    y = std::min(y, r.bottom - 1);
    return {2 * (r.right - x), 2 * (r.bottom - y)};
}

CRect WidenFlatRect(const CRect& rotated)
{
    CRect r = rotated;
    if (r.left == r.right) {
        r.left -= 2;
        r.right += 2;
    }
    if (r.top == r.bottom) {
        r.top -= 2;
        r.bottom += 2;
    }
    return r;
}

bool ShapeRegionTouches(int kind, CPoint p1, CPoint p2, CPoint roundness, CPoint penWidth, const CRect& rect)
{
    const CRect box = CRect(p1, p2).Normalized();
    const QRect test = ToQRect(rect.Normalized());
    if (test.isEmpty())
        return false;
    // A shape far larger than any page is tested by its outline: the toolkit's region of it would be
    // built row by row (millions of rows), and at that size the region code does not free all it
    // builds. Shapes of a drawing's size keep the region test, pixel for pixel.
    constexpr int kLargestRegionSide = 1 << 16;
    const bool huge = box.Width() > kLargestRegionSide || box.Height() > kLargestRegionSide;
    QPainterPath outline;
    QRegion region;
    switch (kind) {
    case 1:
    case 9: {
        const int ex = (penWidth.x * 3 + 5) / 2;
        const int ey = (penWidth.y * 3 + 5) / 2;
        const int sx = p1.x < p2.x ? 1 : -1; // upper signs when the line runs right
        const int sy = p1.y < p2.y ? 1 : -1; // and when it runs down
        QPolygon band;
        band << QPoint(p1.x - sx * ex, p1.y + sy * ey) << QPoint(p1.x + sx * ex, p1.y - sy * ey)
             << QPoint(p2.x + sx * ex, p2.y - sy * ey) << QPoint(p2.x - sx * ex, p2.y + sy * ey);
        if (huge)
            outline.addPolygon(QPolygonF(band));
        else
            region = QRegion(band, Qt::OddEvenFill);
        break;
    }
    case 3: {
        QPainterPath path;
        path.addRoundedRect(QRectF(ToQRect(box)), roundness.x / 2.0, roundness.y / 2.0);
        if (huge)
            outline = path;
        else
            region = QRegion(path.toFillPolygon().toPolygon(), Qt::OddEvenFill);
        break;
    }
    case 4:
    case 5:
        if (huge)
            outline.addEllipse(QRectF(ToQRect(box)));
        else
            region = QRegion(ToQRect(box), QRegion::Ellipse);
        break;
    case 7:
        if (huge)
            outline.addRect(QRectF(ToQRect(box)));
        else
            region = QRegion(ToQRect(box));
        break;
    default: return false;
    }
    if (huge)
        return outline.intersects(QRectF(test));
    return region.intersects(test);
}

void AddClockwiseArc(QPainterPath& path, const QRectF& box, double start, double sweep)
{
    // QPainterPath counts angles counter-clockwise; the drawings count them clockwise.
    if (path.elementCount() == 0)
        path.arcMoveTo(box, -start);
    path.arcTo(box, -start, -sweep);
}

QPainterPath RoundRectPath(double x, double y, double w, double h, double rx, double ry)
{
    QPainterPath path;
    const QSizeF corner(2 * rx, 2 * ry);
    AddClockwiseArc(path, QRectF(QPointF(x, y), corner), 180, 90);
    AddClockwiseArc(path, QRectF(QPointF(x + w - 2 * rx, y), corner), 270, 90);
    AddClockwiseArc(path, QRectF(QPointF(x + w - 2 * rx, y + h - 2 * ry), corner), 0, 90);
    AddClockwiseArc(path, QRectF(QPointF(x, y + h - 2 * ry), corner), 90, 90);
    path.closeSubpath();
    return path;
}

QPainterPath HalfEllipsePath(int x, int y, int w, int h, bool rightHalf)
{
    QPainterPath path;
    AddClockwiseArc(path, QRectF(x, y, w - 1, h - 1), rightHalf ? 270 : 90, 180);
    return path;
}

CPoint BoxHandle(const CRect& r, int nHandle)
{
    const int xc = r.left + (r.right - r.left) / 2;
    const int yc = r.top + (r.bottom - r.top) / 2;
    switch (nHandle) {
    case 2: return {xc, r.top};
    case 3: return {r.right, r.top};
    case 4: return {r.right, yc};
    case 5: return {r.right, r.bottom};
    case 6: return {xc, r.bottom};
    case 7: return {r.left, r.bottom};
    case 8: return {r.left, yc};
    default: return {r.left, r.top};
    }
}
