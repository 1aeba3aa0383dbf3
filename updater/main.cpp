// Nimbrel: brings the installed Zarvo up to date from the update server and starts it again.
#include "platform/process/CDesktopLauncher.h"
#include "platform/process/ProgramLocator.h"
#include "platform/settings/CSettings.h"
#include "platform/ui/CQtUserPrompt.h"
#include "updater/CInternetUpdateDlg.h"

#include <QApplication>

#ifndef ZARVO_BUILD_MAIN_PROGRAM
#define ZARVO_BUILD_MAIN_PROGRAM ""
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CSettings settings;
    CUpdateConfig config = UpdateConfigFromSettings(settings);
    // A run that was killed while it staged or put files in place leaves the old files restored.
    if (!config.installFolder.empty())
        CUpdateSession::RecoverInterruptedRun(config.installFolder);
    CQtUserPrompt prompt(CInternetUpdateDlg::kTitle);
    CDesktopLauncher launcher;
    CInternetUpdateDlg dlg(config, LocateProgram("zarvo", ZARVO_BUILD_MAIN_PROGRAM), &settings, &prompt, &launcher);
    dlg.exec();
    // A script or the desktop that started the update learns whether it failed.
    return dlg.HasFailed() ? 1 : 0;
}
