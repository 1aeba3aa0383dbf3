#pragma once
// Drop-down of arrow heads below the start-arrow and end-arrow toolbar buttons of the schematic
// frame: six heads in a grid of three columns, the item index being the arrow index of
// CDrawDecoRect. Messages 0x7F3 (hover), 0x7F6 (chosen), 0x7F7 (cancelled).
#include "model/ui/CPickerPopup.h"

#include <QPixmap>

#include <vector>

class CArrowStylePopup : public CPickerPopup {
    Q_OBJECT
public:
    // Kind 2 shows start heads (pointing left), kind 3 end heads (pointing right), any other kind
    // no pictures. The initial value is marked when it lies in 1..6.
    CArrowStylePopup(int x, int y, int initialValue, QWidget* owner, int kind);

    static constexpr int nItems = 6;
    static constexpr int nColumns = 3;
    static constexpr int nRows = (nItems + nColumns - 1) / nColumns;
    static constexpr int nItemSize = 30;
    static constexpr int nKindStart = 2;
    static constexpr int nKindEnd = 3;

    QRect GetItemRect(int i) const override;
    QString GetItemTip(int i) const override;

    // The 22 x 18 picture of a head: a short line with the head at its left end (start) or right
    // end, transparent round it.
    static QPixmap MakeHeadPicture(int index, bool start);

protected:
    int ItemFromPoint(QPoint client) const override;
    int ItemForKey(int key) const override;
    int ValueOfHover(int item) const override;
    void PaintItemContent(QPainter& p, int i, const QRect& inner) override;

private:
    std::vector<QPixmap> m_images;
};

// index(row, column) of the grid: row * 3 + column when below 6, else -1.
int ArrowGridIndex(int row, int column);
// The item a navigation key (Left, Up, Right, Down) moves the hover to from item h, or INT_MIN.
int ArrowItemForKey(int key, int hovered);
