#pragma once
// Drop-down of line types below a frame's toolbar button: solid, dash, dot, dash-dot and
// dash-dot-dot, drawn as samples; the item index is the value.
#include "model/ui/CLinePopupList.h"

class CLineTypePopup : public CLinePopupList {
    Q_OBJECT
public:
    CLineTypePopup(int x, int y, int initialValue, QWidget* owner);

    static constexpr int nItems = 5;
    static constexpr int nItemWidth = 85;
    static constexpr int nItemHeight = 20;

protected:
    void PaintItemContent(QPainter& p, int i, const QRect& inner) override;
};
