#pragma once
// Common ground of the two list pickers of the line toolbar buttons: one column of rows, each
// row's tip from a fixed table, the item index being the value. Messages 0x7F8 (hover), 0x7FB
// (chosen), 0x7FC (cancelled).
#include "model/ui/CPickerPopup.h"

#include <QRect>

class CLinePopupList : public CPickerPopup {
    Q_OBJECT
public:
    // Row i: (border, border + i * h, border + w, border + (i + 1) * h); empty for no item.
    QRect GetItemRect(int i) const override;
    QString GetItemTip(int i) const override;

protected:
    // tips: count UTF-8 texts that outlive the popup.
    CLinePopupList(int initialValue, QWidget* owner, const char* const* tips, int count, int itemWidth, int itemHeight);
    // Opens at the screen point (x, y), the bottom-left corner of the button. Called by the
    // subclass's constructor, so that painting finds the subclass's items.
    void CreateList(int x, int y);

    // The row under a client y: (y - border) / height, truncated toward zero; may be no item.
    int ItemFromPoint(QPoint client) const override;
    // Up: to the previous row, from the first row, from none or from beyond the last to the last.
    // Down: to the next row, from none, from the last row or beyond to the first.
    int ItemForKey(int key) const override;

private:
    const char* const* m_pTips;
    int m_nCount;
    int m_nItemWidth;
    int m_nItemHeight;
};
