/*
 * Shows the five line types as sample strokes, each row's index being passed on as the type for
 * its dash pattern.
 */
#include "model/ui/CLineTypePopup.h"

#include "model/CStyledLine.h"

#include <QPainter>

namespace {
const char* const kLineTypeTips[CLineTypePopup::nItems] = {"실선", "사각점선", "둥근점선", "파선-점선",
                                                           "파선-점선-점선"};
}

CLineTypePopup::CLineTypePopup(int x, int y, int initialValue, QWidget* owner)
    : CLinePopupList(initialValue, owner, kLineTypeTips, nItems, nItemWidth, nItemHeight)
{
    CreateList(x, y);
}

void CLineTypePopup::PaintItemContent(QPainter& p, int i, const QRect& inner)
{
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
    std::int32_t pattern[8];
    const int count = BuildDashPattern(pattern, true, 3, i);
    // QRect's bottom is inclusive, hence the + 1: row 0 spans 6 to 25, inner 10 to 21, so the
    // middle is 32 / 2 = 16.
    const int middle = (inner.top() + inner.bottom() + 1) / 2;
    CStyledLine line(&p, pattern, count);
    line.MoveTo(inner.left(), middle);
    line.LineTo(inner.right() + 1, middle);
}
