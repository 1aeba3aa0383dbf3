#pragma once
// Drop-down of line types below a frame's toolbar button: solid, dash, dot, dash-dot and
// dash-dot-dot, drawn as samples; the item index is the value. Messages 0x7F8 (hover), 0x7FB
// (chosen), 0x7FC (cancelled).
#include "model/ui/CPickerPopup.h"

class CLineTypePopup : public CPickerPopup {
    Q_OBJECT
public:
    CLineTypePopup(int x, int y, int initialValue, QWidget* owner);

    static constexpr int nItems = 5;
    static constexpr int nItemWidth = 85;
    static constexpr int nItemHeight = 20;

    QRect GetItemRect(int i) const override;
    QString GetItemTip(int i) const override;

protected:
    int ItemFromPoint(QPoint client) const override;
    int ItemForKey(int key) const override;
    void PaintItemContent(QPainter& p, int i, const QRect& inner) override;
};
