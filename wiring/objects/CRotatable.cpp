/*
 * Maps a point of the unrotated picture onto a turned part by measuring from the corner where the
 * picture's top-left ends up.
 */
#include "wiring/objects/CRotatable.h"

CPoint CRotatable::RotateOffset(int left, int top, int right, int bottom, int dx, int dy, int angle) const
{
    switch (angle) {
    case 0: return {left + dx, top + dy};
    case 90: return {right - dy, top + dx};
    case 180: return {right - dx, bottom - dy};
    case 270: return {left + dy, bottom - dx};
    default: return {};
    }
}
