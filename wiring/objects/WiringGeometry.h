#pragma once
// Geometry shared by the element base, the internal devices and the wiring views: insets mapped onto
// a part turned by a right angle, fitting a page to a printer's aspect, and
// invalidating a logical rectangle. Angles are degrees, clockwise on the screen (y grows downward);
// only 0, 90, 180 and 270 are meaningful, every other angle yields an empty result.
#include "platform/geometry/CGeometry.h"

class IRealView;
class QPainter;

// The rectangle less the insets i1 (left), i2 (top), i3 (right), i4 (bottom) of the unrotated
// picture, for the part turned by the angle; (0, 0, 0, 0) for any other angle.
CRect DeflateRectByAngle(int left, int top, int right, int bottom, int i1, int i2, int i3, int i4, int angle);

// Fits the target to the reference's aspect by shrinking one side; the shrunk amount goes into
// leftover. Equal aspects, and sizes with a zero side, leave the target and leftover as they are.
void FitAspect(CSize reference, CSize& target, CSize& leftover);

// Maps the logical rectangle through the painter's transform and has the view repaint that area.
void InvalidateLogicalRect(QPainter& dc, IRealView& view, const CRect& rect);

// Clamps a float of a file or a user to the 32-bit range, truncating toward zero; NaN gives 0.
int ClampToInt(double value);
