#pragma once
// The variable list ("VarList") of the parameter dialogs: the window's variables with their kind and
// type, block outputs and the environment's hidden names left out. OK hands the chosen name to the
// dialog that opened the list.
//
// Controls (object names ILControlName(id)): 403 the list, 1 OK, 2 Cancel.
#include "ileditor/host/ILHost.h"

#include <QDialog>
#include <string>

class QListWidget;

class CILVarListDialog : public QDialog {
public:
    CILVarListDialog(ILHost& host, ILWindowId window, QWidget* parent);

    QListWidget* List() const { return m_pList; }
    // The name chosen by OK (CP949).
    const std::string& Chosen() const { return m_chosen; }
    void OnOk();

private:
    ILHost& m_host;
    ILWindowId m_window;
    QListWidget* m_pList = nullptr;
    std::string m_chosen;
};
