// Nimbrel: brings the installed Zarvo up to date from the update server and starts it again.
#include "platform/ipc/InstanceSocketName.h"
#include "platform/process/CDesktopLauncher.h"
#include "platform/process/ProgramLocator.h"
#include "platform/settings/CInstallFolder.h"
#include "platform/settings/CSettings.h"
#include "platform/ui/CQtUserPrompt.h"
#include "updater/CInternetUpdateDlg.h"
#include "updater/UpdateKey.h"

#include <QApplication>

#ifndef ZARVO_BUILD_MAIN_PROGRAM
#define ZARVO_BUILD_MAIN_PROGRAM ""
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CSettings settings;
    CUpdateConfig config;
    config.installFolder = CInstallFolder::Locate(&settings);
    // The address of the update folder; its path ends in "/Update/Zarvo". Until the settings name
    // the real server, the default leads nowhere.
    config.baseAddress = settings.GetProfileString("update", "base", "https://update.zarvo.invalid/Update/Zarvo");
    // Only for a test server with its own certificate authority.
    config.extraCaFile = settings.GetProfileString("update", "testcafile");
    config.publicKey = ShippedUpdateKey();
    config.instanceSocket = InstanceSocketName();
    CQtUserPrompt prompt(CInternetUpdateDlg::kTitle);
    CDesktopLauncher launcher;
    CInternetUpdateDlg dlg(config, LocateProgram("zarvo", ZARVO_BUILD_MAIN_PROGRAM), &settings, &prompt, &launcher);
    dlg.exec();
    return 0;
}
