/*
 * Lays out a picker's items as one column of equal rows and maps pointer heights and arrow keys to
 * row indices. CreateList derives the window size from the same border and row sizes that
 * GetItemRect uses, so window and rows fit each other.
 */
#include "model/ui/CLinePopupList.h"

#include "platform/doc/MessageIds.h"

#include <climits>

CLinePopupList::CLinePopupList(int initialValue, QWidget* owner, const char* const* tips, int count, int itemWidth,
                               int itemHeight)
    : CPickerPopup(initialValue, owner, {ZarvoMsg::PickerHover, ZarvoMsg::PickerChosen, ZarvoMsg::PickerCancelled},
                   count, count),
      m_pTips(tips), m_nCount(count), m_nItemWidth(itemWidth), m_nItemHeight(itemHeight)
{
}

void CLinePopupList::CreateList(int x, int y)
{
    Create(x, y, QSize(2 * m_nBorder + m_nItemWidth, m_nCount * m_nItemHeight + 2 * m_nBorder));
}

QRect CLinePopupList::GetItemRect(int i) const
{
    if (i < 0 || i >= m_nCount)
        return {};
    return QRect(m_nBorder, m_nBorder + i * m_nItemHeight, m_nItemWidth, m_nItemHeight);
}

QString CLinePopupList::GetItemTip(int i) const
{
    return i >= 0 && i < m_nCount ? QString::fromUtf8(m_pTips[i]) : QString();
}

// The x coordinate plays no part. With border 6 and height 20, y = 0 gives -6 / 20 = 0, the first
// row, while y = 106 in a five-row list gives 5, which is no item.
int CLinePopupList::ItemFromPoint(QPoint client) const
{
    return (client.y() - m_nBorder) / m_nItemHeight;
}

int CLinePopupList::ItemForKey(int key) const
{
    const int hovered = m_nHoveredItem;
    switch (key) {
    case Qt::Key_Up: return hovered <= 0 || hovered > m_nCount ? m_nCount - 1 : hovered - 1;
    case Qt::Key_Down: return hovered < 0 || hovered >= m_nCount - 1 ? 0 : hovered + 1;
    default: return INT_MIN;
    }
}
