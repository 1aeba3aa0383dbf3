#pragma once
// The function dialog ("NEWFUN"): the inputs of a function or operator line. The first input is the
// current result; the others are typed, or chosen from the environment's keyword list or the window's
// variable list. OK puts them into the operand slots and asks the line window to write the line; a
// refused write keeps the dialog open with the focus on the input at fault.
//
// Controls (object names ILControlName(id)): 101 the current result, 102 .. 132 further inputs,
// 200 the function name, 201 .. 232 the input labels, 291 the note of an extensible function,
// 593 the keyword list, 595 the variable list, 1 OK, 2 Cancel.
#include <QDialog>
#include <cstdint>

class CILLineWindow;
class QLabel;
class QLineEdit;

class CILFunctionDialog : public QDialog {
public:
    static constexpr int kMaxInputs = 32;

    // param: low word the mode (0 new, 1 the caret line edited, 2 new with the slots filled), high
    // word the input count of an extensible function (0: 8).
    CILFunctionDialog(CILLineWindow& lineWnd, std::uint32_t param, QWidget* parent);

    int InputCount() const { return m_inputCount; }
    // Input id (101 .. 132); nullptr outside them.
    QLineEdit* Input(int id) const;
    QLabel* InputLabel(int id) const;

    void OnOk();
    void OnKeywordList();
    void OnVariableList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsExtensible() const;
    // Stops at an empty input with message 15375; false then.
    bool RefuseEmpty(QLineEdit* input);

    CILLineWindow& m_lineWnd;
    int m_kind = 0;
    int m_mode = 0;
    int m_inputCount = 2;
    QLineEdit* m_inputs[kMaxInputs] = {};
    QLabel* m_labels[kMaxInputs] = {};
    QLineEdit* m_listTarget = nullptr;
};
