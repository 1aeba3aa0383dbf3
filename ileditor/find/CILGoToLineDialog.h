#pragma once
// The go-to-line dialog ("gotoline"): the number of a line (the record index shown in the line-number
// column) from 0 to the highest, which it shows. OK with a number in range ends with 1; an empty box
// or a number beyond the highest is told and the dialog stays with the focus on the box. A text
// without digits is line 0.
//
// Controls (object names ILControlName(id)): 201 the highest number, 102 the number, 1 OK, 2 Cancel.
#include <QDialog>
#include <cstdint>
#include <string_view>

class CILLineWindow;
class QLineEdit;

class CILGoToLineDialog : public QDialog {
public:
    CILGoToLineDialog(CILLineWindow& lineWnd, std::uint32_t highest, QWidget* parent);

    void OnOk();
    // The number chosen (valid once the dialog ended with 1).
    std::uint32_t Line() const { return m_line; }
    // The value of the leading digits of a text (0 without any).
    static std::uint32_t ParseILLineNumber(std::string_view text);

private:
    CILLineWindow& m_lineWnd;
    std::uint32_t m_highest = 0;
    std::uint32_t m_line = 0;
    QLineEdit* m_pNumber = nullptr;
};
