#pragma once
// Geometry shared by the primitives: the roundness handle of rounded rectangles and the region
// tests of the intersection checks.
#include "platform/geometry/CGeometry.h"

// Handle 9 of a rounded rectangle on the normalised position: (right - rx / 2, bottom - ry / 2).
CPoint RoundnessHandle(const CRect& position, CPoint roundness);
// The roundness that puts handle 9 at the point, the point kept within
// [left + width / 2, right - 1] x [top + height / 2, bottom - 1] of the normalised position.
CPoint RoundnessFromHandle(const CRect& position, CPoint point);

// The rotated corners of a position, widened by 2 to each side where they share an x and up and
// down where they share a y, so lines along an axis can be hit.
CRect WidenFlatRect(const CRect& rotated);

// Whether the normalised rectangle touches the region of a shape of the given kind built on the
// rotated position p1 to p2: 1 and 9 a band along the line as wide as the pen, 3 a rounded
// rectangle, 4 and 5 an ellipse, 7 the rectangle. Other kinds touch nothing.
bool ShapeRegionTouches(int kind, CPoint p1, CPoint p2, CPoint roundness, CPoint penWidth, const CRect& rect);

class QPainterPath;
class QRectF;

// A closed path of four quarter arcs of size (2 rx, 2 ry) in the corners of (x, y, w, h), going
// round from the top-left corner clockwise.
QPainterPath RoundRectPath(double x, double y, double w, double h, double rx, double ry);
// Half of the ellipse in (x, y, w - 1, h - 1): the right half when rightHalf, else the left half.
QPainterPath HalfEllipsePath(int x, int y, int w, int h, bool rightHalf);
// An arc as the drawings give it: start and sweep in degrees, clockwise on the screen from 3 o'clock.
void AddClockwiseArc(QPainterPath& path, const QRectF& box, double start, double sweep);

// Handle n (1..8) on a rectangle: corners and edge middles clockwise from the top-left; any other
// number is handle 1.
CPoint BoxHandle(const CRect& r, int nHandle);
