#pragma once
// The find dialog ("find"): the text to look for, the field searched (instruction or operand), the
// scope (from the caret line or the whole program), the direction and the match (whole field or
// contained). It opens with the settings and the remembered texts of the profile and the caret
// line's field as the text; OK keeps the settings for the searches, remembers the text in the
// profile and ends with 1. An empty text is told and the dialog stays.
//
// Controls (object names ILControlName(id)): 301/302 field, 303/304 scope, 305/306 direction,
// 307/308 match (radio buttons), 901 the find text (an editable combo box), 1 OK, 2 Cancel, 9 Help.
#include "ileditor/find/ILFind.h"

#include <QDialog>
#include <QString>

class CILLineWindow;
class QBoxLayout;
class QComboBox;
class QPushButton;
class QRadioButton;

class CILFindDialog : public QDialog {
public:
    CILFindDialog(CILLineWindow& lineWnd, QWidget* parent);

    void OnOk();

    // What the find and replace dialogs share: a titled pair of radio buttons with ids first and
    // first + 1 (one of them checked by index), and the text of a combo box as CP949 of at most
    // kILFindTextLimit bytes.
    static void AddILRadioPair(QDialog& dialog, QBoxLayout& layout, const QString& title, int first, const QString& a,
                               const QString& b, int checked);
    static int CheckedILRadio(QDialog& dialog, int first);
    static QComboBox* AddILFindCombo(QDialog& dialog, QBoxLayout& layout, const QString& label, int id);
    static std::string ILComboText(const QComboBox& combo);
    // A help button (id 9) at the end of the dialog's last button row that shows the environment's
    // help page of the context.
    static QPushButton* AddILHelpButton(QDialog& dialog, QBoxLayout& layout, ILHost& host, int context);
    static void SetILComboText(QComboBox& combo, const std::string& text);

private:
    CILLineWindow& m_lineWnd;
    ILDlgStatusBlock m_block{};
    QComboBox* m_pText = nullptr;
};
