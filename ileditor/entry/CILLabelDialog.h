#pragma once
// The label dialog ("LABEL"): the name of a label line. A preset (the caret line's label) is edited in
// place; without one a new label line is entered. OK asks the line window to write the line and
// closes; a name that is empty or too long is told and the dialog stays.
//
// Controls (object names ILControlName(id)): 102 the label name, 1 OK, 2 Cancel.
#include <QDialog>
#include <optional>
#include <string>

class CILLineWindow;
class QLineEdit;

class CILLabelDialog : public QDialog {
public:
    // preset: the label being edited (copied), nullptr for a new one.
    CILLabelDialog(CILLineWindow& lineWnd, const std::string* preset, QWidget* parent);

    QLineEdit* NameEdit() const { return m_pName; }
    void OnOk();

private:
    CILLineWindow& m_lineWnd;
    std::optional<std::string> m_preset;
    QLineEdit* m_pName = nullptr;
};
