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
    CQtUserPrompt prompt(CInternetUpdateDlg::kTitle);
    CDesktopLauncher launcher;
    CInternetUpdateDlg dlg(config, LocateProgram("zarvo", ZARVO_BUILD_MAIN_PROGRAM), &settings, &prompt, &launcher);
    dlg.exec();
    return 0;
}
