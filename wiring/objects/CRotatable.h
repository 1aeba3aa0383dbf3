#pragma once
// The rotation interface that parts and their internal devices carry as a second base: where a point
// given in the unrotated picture lies on a part turned by a right angle.
#include "platform/geometry/CGeometry.h"

class CRotatable {
public:
    virtual ~CRotatable() = default;
    // The offset (dx, dy) from the unrotated picture's top-left, mapped onto the part rectangle at
    // 0, 90, 180 or 270 degrees; (0, 0) for any other angle.
    CPoint RotateOffset(int left, int top, int right, int bottom, int dx, int dy, int angle) const;
};
