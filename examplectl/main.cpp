// zarvo-example NAME, or zarvo-example zarvo-example:NAME as the desktop runs it for the address:
// opens the practice example NAME of the install folder in the main program.
#include "examplectl/CPellowCtrl.h"
#include "platform/process/CDesktopLauncher.h"
#include "platform/process/CExampleLink.h"
#include "platform/process/ProgramLocator.h"
#include "platform/settings/CInstallFolder.h"
#include "platform/settings/CSettings.h"
#include "platform/ui/CQtUserPrompt.h"

#include <QApplication>

#include <cstdio>

#ifndef ZARVO_BUILD_MAIN_PROGRAM
#define ZARVO_BUILD_MAIN_PROGRAM ""
#endif

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zarvo-example NAME | zarvo-example zarvo-example:NAME\n");
        return 2;
    }
    auto name = CExampleLink::NameFromArgument(argv[1]);
    if (!name)
        return 1;
    QApplication app(argc, argv); // for the message box of a missing install folder
    CSettings settings;
    CQtUserPrompt prompt;
    CDesktopLauncher launcher;
    CPellowCtrl control(CInstallFolder::Locate(&settings), LocateProgram("zarvo", ZARVO_BUILD_MAIN_PROGRAM), &prompt,
                        &launcher);
    return control.SetString(*name) == CPellowCtrl::Result::started ? 0 : 1;
}
