#pragma once
// Drop-down of line widths below a frame's toolbar button: "선 없음" and "1pt" to "8pt"; the item
// index is the value. Messages 0x7F8 (hover), 0x7FB (chosen), 0x7FC (cancelled).
#include "model/ui/CPickerPopup.h"

class CLineWidthPopup : public CPickerPopup {
    Q_OBJECT
public:
    // Opens at the screen point (x, y), the bottom-left corner of the button.
    CLineWidthPopup(int x, int y, int initialValue, QWidget* owner);

    static constexpr int nItems = 9;
    static constexpr int nItemWidth = 120;
    static constexpr int nItemHeight = 20;

    QRect GetItemRect(int i) const override;
    QString GetItemTip(int i) const override;

protected:
    int ItemFromPoint(QPoint client) const override;
    int ItemForKey(int key) const override;
    void PaintItemContent(QPainter& p, int i, const QRect& inner) override;
};
