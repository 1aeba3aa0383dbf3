#pragma once
// The replace dialog ("replace"): the operand text to look for and its replacement, the scope, the
// direction and the match (the field is always the operand). It opens with the settings and the
// remembered texts of the profile and the caret line's operand as the find text. Replace (OK) and
// Replace All (1711) keep the settings, remember both texts and end with 1, setting the window's
// replace mode to 1 (every later Find Next asks to replace) or 2 (the replace-all run). An empty
// text is told and the dialog stays.
//
// Controls (object names ILControlName(id)): 301/302 field (fixed to the operand), 303/304 scope,
// 305/306 direction, 307/308 match, 901 the find text, 902 the replace text, 1 Replace, 1711
// Replace All, 2 Cancel.
#include "ileditor/find/ILFind.h"

#include <QDialog>

class CILLineWindow;
class QComboBox;

class CILReplaceDialog : public QDialog {
public:
    CILReplaceDialog(CILLineWindow& lineWnd, QWidget* parent);

    // mode: 1 Replace, 2 Replace All.
    void OnReplace(int mode);

private:
    CILLineWindow& m_lineWnd;
    ILDlgStatusBlock m_block{};
    QComboBox* m_pFind = nullptr;
    QComboBox* m_pReplace = nullptr;
};
