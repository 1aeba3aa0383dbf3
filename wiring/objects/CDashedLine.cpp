#include "wiring/objects/CDashedLine.h"

#include "model/CStyledLine.h"

#include <QList>

#include <algorithm>
#include <cstdint>

QPen CDashedLine::Dashed(const QPen& pen, int lineType, int width)
{
    if (pen.style() == Qt::NoPen)
        return pen;
    std::int32_t pattern[8] = {};
    const int count = BuildDashPattern(pattern, true, std::clamp(width, 1, kMaxPatternWidth), lineType);
    if (count <= 0)
        return pen;
    // The painter counts dash lengths in pen widths; a cosmetic pen counts as one unit wide.
    const double unit = std::max(pen.widthF(), 1.0);
    QList<qreal> dashes;
    for (int i = 0; i < count; ++i)
        dashes << pattern[i] / unit;
    QPen dashed = pen;
    dashed.setDashPattern(dashes);
    return dashed;
}
