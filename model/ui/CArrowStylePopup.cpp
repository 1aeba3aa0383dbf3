/*
 * Lays six arrow heads out in two rows of three and converts between item index, grid cell, window
 * point and navigation key. Mouse and keyboard both go through ArrowGridIndex, so they agree on
 * which cells hold an item. The head pictures are drawn once, in the constructor, and painting
 * only copies them.
 */
#include "model/ui/CArrowStylePopup.h"

#include "model/CDrawDecoRect.h"
#include "platform/doc/MessageIds.h"

#include <climits>

#include <QPainter>

namespace {
const char* const kArrowStyleTips[CArrowStylePopup::nItems] = {"No Arrow",      "Arrow",         "Open Arrow",
                                                               "Stealth Arrow", "Diamond Arrow", "Oval Arrow"};
}

// Checks only the upper end: (0, 3) gives 3, the first item of the next row, so ItemFromPoint
// rejects outside columns beforehand.
int ArrowGridIndex(int row, int column)
{
    const int index = row * CArrowStylePopup::nColumns + column;
    return index < CArrowStylePopup::nItems ? index : -1;
}

int ArrowItemForKey(int key, int hovered)
{
    // Truncating division: no hover gives row 0 and column -1.
    const int row = hovered / CArrowStylePopup::nColumns;
    const int column = hovered % CArrowStylePopup::nColumns;
    // Moves that run off the grid wrap to the first or last item: with nothing hovered, Left gives
    // 5 and Right gives 0.
    const int last = CArrowStylePopup::nItems - 1;
    switch (key) {
    case Qt::Key_Left:
        if (column > 0)
            return ArrowGridIndex(row, column - 1);
        if (row > 0)
            return ArrowGridIndex(row - 1, CArrowStylePopup::nColumns - 1);
        return last;
    // From the top row Up goes to the last item whatever the column: 1 gives 5, while 4 gives 1.
    case Qt::Key_Up: return row <= 0 ? last : ArrowGridIndex(row - 1, column);
    case Qt::Key_Right: {
        // The end of a row continues on the next: 2 gives 3, and 5 would give 6, which comes back
        // as -1 and wraps to 0.
        const int next =
            column < CArrowStylePopup::nColumns - 1 ? ArrowGridIndex(row, column + 1) : ArrowGridIndex(row + 1, 0);
        return next == -1 ? 0 : next;
    }
    case Qt::Key_Down: {
        const int next = ArrowGridIndex(row + 1, column);
        return next < 0 ? 0 : next;
    }
    // Not -1, which already means no item.
    default: return INT_MIN;
    }
}

CArrowStylePopup::CArrowStylePopup(int x, int y, int initialValue, QWidget* owner, int kind)
    : CPickerPopup(initialValue, owner,
                   {ZarvoMsg::ArrowPickerHover, ZarvoMsg::ArrowPickerChosen, ZarvoMsg::ArrowPickerCancelled}, nItems, 6)
{
    // Any other kind leaves m_images empty, which PaintItemContent allows for by checking against
    // its size.
    if (kind == nKindStart || kind == nKindEnd)
        for (int i = 0; i < nItems; ++i)
            m_images.push_back(MakeHeadPicture(i, kind == nKindStart));
    Create(x, y, QSize(2 * m_nBorder + nItemSize * nColumns, 2 * m_nBorder + nItemSize * nRows));
}

QRect CArrowStylePopup::GetItemRect(int i) const
{
    if (i < 0 || i >= nItems)
        return {};
    return QRect(m_nBorder + nItemSize * (i % nColumns), m_nBorder + nItemSize * (i / nColumns), nItemSize, nItemSize);
}

QString CArrowStylePopup::GetItemTip(int i) const
{
    return i >= 0 && i < nItems ? QString::fromUtf8(kArrowStyleTips[i]) : QString();
}

int CArrowStylePopup::ItemFromPoint(QPoint client) const
{
    const int row = (client.y() - m_nBorder) / nItemSize;
    const int column = (client.x() - m_nBorder) / nItemSize;
    // Outside the three columns is no item, not the first item of the next row.
    if (column < 0 || column >= nColumns || row < 0)
        return -1;
    // Rows below the grid need no test above: row 2 starts at index 6, which becomes -1.
    return ArrowGridIndex(row, column);
}

int CArrowStylePopup::ItemForKey(int key) const
{
    return ArrowItemForKey(key, m_nHoveredItem);
}

int CArrowStylePopup::ValueOfHover(int item) const
{
    // Over no item the value is -1, which stands for no head: a release there removes the head.
    return item >= 0 && item < nItems ? item : -1;
}

void CArrowStylePopup::PaintItemContent(QPainter& p, int i, const QRect& inner)
{
    if (i >= 0 && i < static_cast<int>(m_images.size()))
        p.drawPixmap(inner.topLeft(), m_images[i]);
}

QPixmap CArrowStylePopup::MakeHeadPicture(int index, bool start)
{
    QPixmap picture(22, 18);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, 1.5, Qt::SolidLine, Qt::FlatCap);
    CDecoLineCaps caps;
    const std::int32_t code = CDrawDecoRect::CapCodeOfArrowIndex(index);
    (start ? caps.m_nStartCap : caps.m_nEndCap) = code;
    caps.m_nStartScale = caps.m_nEndScale = 2;
    // The two layouts mirror each other across the 22-pixel width (5 and 17, 21 and 1), on the
    // middle line of the height.
    const QPointF headEnd(start ? 5.0 : 17.0, 9.0);
    const QPointF tailEnd(start ? 21.0 : 1.0, 9.0);
    // Both calls draw from left to right, so the point with the head must be passed first for a
    // start cap and second for an end cap.
    if (start)
        DrawLineWithCaps(p, pen, headEnd, tailEnd, caps);
    else
        DrawLineWithCaps(p, pen, tailEnd, headEnd, caps);
    return picture;
}
