#pragma once
// The confirmation of one replacement ("askreplace" during Replace All, "ask2replace" after
// Replace): it shows the find and the replace text and is placed, right after it opens, so that the
// found row stays in view. Its buttons end it with 1 (replace this one), 0 (stop), 2 (skip this one)
// or, during Replace All, 3 (replace this one and all the rest).
//
// Controls (object names ILControlName(id)): 201 the find text, 202 the replace text, 1 Replace,
// 2 Cancel, 594 Skip, 592 All (during Replace All only).
#include <QDialog>
#include <QRect>

class CILLineWindow;

class CILAskReplaceDialog : public QDialog {
public:
    // row: the found row in the line window's viewport pixels.
    CILAskReplaceDialog(CILLineWindow& lineWnd, bool replaceAll, const QRect& row, QWidget* parent);

    // Places the dialog off the found row: the environment's placing, or below the row (above it when
    // the screen ends first).
    void MoveToHome();

protected:
    void showEvent(QShowEvent* event) override;

private:
    CILLineWindow& m_lineWnd;
    QRect m_row;
};
