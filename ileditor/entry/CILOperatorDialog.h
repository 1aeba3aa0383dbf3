#pragma once
// The operator list ("Operator"): the instruction-list operators in the order the string table gives
// them, those the environment has a function of (it may lack SCAL, SCALC and SCALN). OK enters an operator that takes
// no operand at once and lets the user choose the operand of any other one.
//
// Controls (object names ILControlName(id)): 402 the list, 1 OK, 2 Cancel.
#include <QDialog>

class CILLineWindow;
class QListWidget;

class CILOperatorDialog : public QDialog {
public:
    static constexpr int kFirstOperatorString = 15421;
    static constexpr int kOperatorCount = 52;

    CILOperatorDialog(CILLineWindow& lineWnd, QWidget* parent);

    QListWidget* List() const { return m_pList; }
    void OnOk();

private:
    CILLineWindow& m_lineWnd;
    QListWidget* m_pList = nullptr;
};
