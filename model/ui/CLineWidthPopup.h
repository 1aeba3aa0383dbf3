#pragma once
// Drop-down of line widths below a frame's toolbar button: "선 없음" and "1pt" to "8pt"; the item
// index is the value.
#include "model/ui/CLinePopupList.h"

class CLineWidthPopup : public CLinePopupList {
    Q_OBJECT
public:
    // Opens at the screen point (x, y), the bottom-left corner of the button.
    CLineWidthPopup(int x, int y, int initialValue, QWidget* owner);

    static constexpr int nItems = 9;
    static constexpr int nItemWidth = 120;
    static constexpr int nItemHeight = 20;

protected:
    void PaintItemContent(QPainter& p, int i, const QRect& inner) override;
};
