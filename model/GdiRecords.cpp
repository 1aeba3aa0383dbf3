/*
 * Turns the pen and brush records of drawn shapes into Qt pens and brushes, reading the records
 * without changing them.
 */
#include "model/GdiRecords.h"

#include "model/DrawHelpers.h"
#include "platform/draw/GdiConvert.h"

#include <QBrush>
#include <QPen>

QPen MakeGdiPen(const LOGPEN& pen)
{
    return MakeGdiPen(static_cast<int>(pen.lopnStyle), pen.lopnWidth.x, pen.lopnColor);
}

QBrush MakeGdiBrush(const LOGBRUSH& brush)
{
    const QColor colour = OpaqueColor(brush.lbColor);
    switch (brush.lbStyle) {
    case BS_SOLID: return QBrush(colour);
    case BS_HATCHED: {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // Only 0 to 5 index the table; a damaged record's 6 or -1 fills solid instead of reading
        // outside it.
        const bool known = brush.lbHatch >= 0 && brush.lbHatch < 6;
        return QBrush(colour, known ? hatches[brush.lbHatch] : Qt::SolidPattern);
    }
    // BS_NULL and unknown styles leave the shape unfilled.
    default: return QBrush(Qt::NoBrush);
    }
}
