#include "model/ui/CLineTypePopup.h"

#include "model/ui/CLinePopupList.h"
#include "model/CStyledLine.h"
#include "platform/ui/MessageIds.h"

#include <QPainter>

namespace {
const char* const kTips[CLineTypePopup::nItems] = {"실선", "사각점선", "둥근점선", "파선-점선", "파선-점선-점선"};
}

CLineTypePopup::CLineTypePopup(int x, int y, int initialValue, QWidget* owner)
    : CPickerPopup(initialValue, owner, {ZarvoMsg::PickerHover, ZarvoMsg::PickerChosen, ZarvoMsg::PickerCancelled},
                   nItems, nItems)
{
    Create(x, y, QSize(2 * m_nBorder + nItemWidth, nItems * nItemHeight + 2 * m_nBorder));
}

QRect CLineTypePopup::GetItemRect(int i) const { return ListItemRect(i, nItems, m_nBorder, nItemWidth, nItemHeight); }

QString CLineTypePopup::GetItemTip(int i) const { return i >= 0 && i < nItems ? QString::fromUtf8(kTips[i]) : QString(); }

int CLineTypePopup::ItemFromPoint(QPoint client) const { return ListItemFromY(client.y(), m_nBorder, nItemHeight); }

int CLineTypePopup::ItemForKey(int key) const { return ListItemForKey(key, m_nHoveredItem, nItems); }

void CLineTypePopup::PaintItemContent(QPainter& p, int i, const QRect& inner)
{
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
    std::int32_t pattern[8];
    const int count = BuildDashPattern(pattern, true, 3, i);
    const int middle = (inner.top() + inner.bottom() + 1) / 2;
    CStyledLine line(&p, pattern, count);
    line.MoveTo(inner.left(), middle);
    line.LineTo(inner.right() + 1, middle);
}
