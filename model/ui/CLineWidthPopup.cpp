/*
 * Shows each line width as its label followed by a sample stroke of that many pixels; row 0 has
 * text alone.
 */
#include "model/ui/CLineWidthPopup.h"

#include "platform/draw/FontMap.h"

#include <QPainter>

namespace {
const char* const kLineWidthTips[CLineWidthPopup::nItems] = {"선 없음", "1pt", "2pt", "3pt", "4pt",
                                                             "5pt",     "6pt", "7pt", "8pt"};
}

CLineWidthPopup::CLineWidthPopup(int x, int y, int initialValue, QWidget* owner)
    : CLinePopupList(initialValue, owner, kLineWidthTips, nItems, nItemWidth, nItemHeight)
{
    CreateList(x, y);
}

void CLineWidthPopup::PaintItemContent(QPainter& p, int i, const QRect& inner)
{
    p.setFont(MakePixelFont("굴림체", 12));
    p.setPen(Qt::black);
    const int left = inner.left();
    const int right = inner.right() + 1;
    const int top = inner.top();
    const int middle = (inner.top() + inner.bottom() + 1) / 2;
    // Row 0 returns before the pen is made, since Qt draws a pen of width 0 as a one-pixel line,
    // not as nothing.
    if (i == 0) {
        p.drawText(QRect(left + 28, top, right - left - 28, inner.height()), Qt::AlignLeft | Qt::AlignTop,
                   GetItemTip(0));
        return;
    }
    p.drawText(QRect(left, top, right - left, inner.height()), Qt::AlignLeft | Qt::AlignTop, GetItemTip(i));
    QPen pen(Qt::black, i, Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    // The stroke starts 22 pixels in to leave room for the label; the flat cap keeps it from
    // running past its end points.
    p.drawLine(QPoint(left + 22, middle), QPoint(right, middle));
}
