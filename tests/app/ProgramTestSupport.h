#pragma once
// The program started for a test of its windows with a settings file of its own: the recent files
// and bar places one test leaves would otherwise meet the next test of the program, which shares the
// program's settings file. Modal questions go to a script the test fills.
#include "app/CSimulatorApp.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/settings/CSettings.h"

#include <QString>

#include <memory>

inline bool StartProgramWithOwnSettings(CSimulatorApp& app, const QString& settingsFile, CScriptedPrompt*& prompt)
{
    app.SetSettings(std::make_unique<CSettings>(settingsFile.toStdString()));
    prompt = &app.InstallPrompt(std::make_unique<CScriptedPrompt>());
    app.SetInstallFolder(ZARVO_BUILD_INSTALL_DIR);
    return app.InitInstance(false);
}
