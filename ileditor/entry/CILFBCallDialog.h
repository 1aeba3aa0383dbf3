#pragma once
// The function-block call dialog ("newfb"): the instance and the inputs of a call line, with the call
// instruction (CAL, CALC, CALN) chosen in a combo box and the block's outputs listed with their types.
// OK puts them into the operand slots (slot 0 the instance) and asks the line window to write the
// line; a refused write keeps the dialog open with the focus on the input at fault.
//
// Controls (object names ILControlName(id)): 101 the instance, 102 .. 133 the block's inputs, 201 the
// block type name, 202 .. 233 the input labels, 234 .. 265 the output labels, 901 the call instruction,
// 593 the keyword list, 595 the variable list, 1 OK, 2 Cancel.
#include <QDialog>
#include <cstdint>
#include <string>

class CILLineWindow;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CILFBCallDialog : public QDialog {
public:
    static constexpr int kMaxInputs = 32;
    static constexpr int kMaxOutputs = 32;

    // param: the mode (0 new, the instance the environment's current one; 1 the caret line edited;
    // 2 new with the slots filled).
    CILFBCallDialog(CILLineWindow& lineWnd, std::uint32_t param, QWidget* parent);

    int InputCount() const { return m_inputCount; }
    int OutputCount() const { return m_outputCount; }
    // Input id (101 .. 133); nullptr outside them.
    QLineEdit* Input(int id) const;
    QLabel* Label(int id) const; // 202 .. 265
    QComboBox* CallKindCombo() const { return m_pCallKind; }

    void OnOk();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CILLineWindow& m_lineWnd;
    int m_mode = 0;
    int m_inputCount = 0;
    int m_outputCount = 0;
    std::string m_blockName;
    QLineEdit* m_inputs[kMaxInputs + 1] = {};
    QLabel* m_labels[kMaxInputs + kMaxOutputs] = {};
    QComboBox* m_pCallKind = nullptr;
    QPushButton* m_pKeywords = nullptr;
    QLineEdit* m_listTarget = nullptr;
};

// Fills the call-instruction combo with CAL, CALC and CALN (their literal as item data) and selects
// the one equal to current; none is selected when current is none of them.
void FillILCallKindCombo(QComboBox& combo, const std::string& current);
