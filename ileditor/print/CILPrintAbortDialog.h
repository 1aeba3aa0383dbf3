#pragma once
// The modeless dialog that a running printout shows so that the user can stop it: the document's
// name and one button. Its window has no close button (a job must be stopped by the button, which
// the job hears). The button sets the environment's abort flag, enables the program window again,
// ends the dialog and forgets it as the job's dialog.
//
// Ownership: a child window of the program window (or top-level without one); it deletes itself
// when its button is pressed, and the job deletes it when it ends without an abort.
#include "ileditor/host/ILHost.h"

#include <QDialog>
#include <QPointer>
#include <string>

class CILPrintAbortDialog : public QDialog {
public:
    // docName is CP949.
    CILPrintAbortDialog(ILHost& host, QWidget* owner, const std::string& docName);

    // The button's work (ILPrintAbortDlgProc's command).
    void OnAbort();

protected:
    // Neither the window manager's close button nor Escape hides the dialog: the job would go on with
    // no way left to stop it.
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    ILHost& m_host;
    QPointer<QWidget> m_owner;
};
