#pragma once
// The jump-label list ("jmplist"): the labels of the window's program in program order, with an edit
// box that selects the first label beginning with what is typed. OK hands the text over as the
// operand of a jump or call.
//
// Controls (object names ILControlName(id)): 101 the edit box, 403 the list, 1 OK, 2 Cancel.
#include <QDialog>
#include <string>

class CILLineWindow;
class QLineEdit;
class QListWidget;

class CILJumpLabelDialog : public QDialog {
public:
    CILJumpLabelDialog(CILLineWindow& lineWnd, QWidget* parent);

    QLineEdit* Edit() const { return m_pEdit; }
    QListWidget* List() const { return m_pList; }
    // The operand chosen by OK (CP949).
    const std::string& Chosen() const { return m_chosen; }
    void OnOk();

private:
    void OnTyped(const QString& text);

    CILLineWindow& m_lineWnd;
    QLineEdit* m_pEdit = nullptr;
    QListWidget* m_pList = nullptr;
    std::string m_chosen;
    bool m_bSelectingByTyping = false;
};
