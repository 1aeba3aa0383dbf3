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
    if (!name) {
        std::fprintf(stderr, "zarvo-example: %s: not an example name\n", argv[1]);
        return 1;
    }
    QApplication app(argc, argv); // for the message box of a missing install folder
    CSettings settings;
    CQtUserPrompt prompt;
    CDesktopLauncher launcher;
    CPellowCtrl control(CInstallFolder::Locate(&settings), LocateProgram("zarvo", ZARVO_BUILD_MAIN_PROGRAM), &prompt,
                        &launcher);
    control.SetTellsMissingExample(CExampleLink::IsExampleAddress(argv[1]));
    switch (control.SetString(*name)) {
    case CPellowCtrl::Result::started: return 0;
    case CPellowCtrl::Result::noSuchExample:
        std::fprintf(stderr, "zarvo-example: %s\n", CExampleLink::NoSuchExampleText(*name).c_str());
        return 1;
    case CPellowCtrl::Result::refusedName:
        std::fprintf(stderr, "zarvo-example: %s: not an example name\n", name->c_str());
        return 1;
    case CPellowCtrl::Result::startFailed:
        std::fprintf(stderr, "zarvo-example: the main program did not start\n");
        return 1;
    case CPellowCtrl::Result::notInstalled: return 1; // told in a message box
    }
    return 1;
}
