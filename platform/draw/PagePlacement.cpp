#include "platform/draw/PagePlacement.h"

#include <algorithm>
#include <cmath>

CRect PlacePageOnSheet(CSize natural, CSize sheet, bool fitPaper, bool keepAspect, bool centre)
{
    const double w = std::max(1, natural.cx), h = std::max(1, natural.cy);
    const double fx = std::max(1, sheet.cx) / w, fy = std::max(1, sheet.cy) / h;
    double sx = 1.0, sy = 1.0;
    if (fitPaper && !keepAspect) {
        sx = fx;
        sy = fy;
    } else if (fitPaper || fx < 1.0 || fy < 1.0) {
        // A page larger than the paper shrinks as a whole even when the paper is not to be filled:
        // the sheet shows all of the page frame, never a corner of it.
        sx = sy = std::min(fx, fy);
    }
    // Rounded down (with room for the last bit of a division) so the page never reaches past the
    // sheet.
    const int cx = std::max(1, static_cast<int>(std::floor(w * sx + 1e-6)));
    const int cy = std::max(1, static_cast<int>(std::floor(h * sy + 1e-6)));
    const int left = centre ? (sheet.cx - cx) / 2 : 0;
    const int top = centre ? (sheet.cy - cy) / 2 : 0;
    return CRect(left, top, left + cx, top + cy);
}
