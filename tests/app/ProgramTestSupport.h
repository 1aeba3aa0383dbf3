#pragma once
// The program started for a test of its windows with a settings file of its own: the recent files
// and bar places one test leaves would otherwise meet the next test of the program, which shares the
// program's settings file. Modal questions go to a script the test fills.
#include "app/CSimulatorApp.h"
#include "app/chart/CTimingChartModel.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/settings/CSettings.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

inline bool StartProgramWithOwnSettings(CSimulatorApp& app, const QString& settingsFile, CScriptedPrompt*& prompt)
{
    app.SetSettings(std::make_unique<CSettings>(settingsFile.toStdString()));
    prompt = &app.InstallPrompt(std::make_unique<CScriptedPrompt>());
    app.SetInstallFolder(ZARVO_BUILD_INSTALL_DIR);
    return app.InitInstance(false);
}

// The chart's trace of the name as a text of its samples, '1' on and '0' off ('-' before it was
// sampled); "missing" without one.
inline std::string ChartTraceText(const CTimingChartModel& model, const std::string& name)
{
    for (const CTimingChartModel::Trace& t : model.GetTraces()) {
        if (t.m_strName != name)
            continue;
        std::string out;
        for (std::int64_t k = 0; k < model.GetTickCount(); ++k)
            out += t.StateAt(k) < 0 ? '-' : char('0' + t.StateAt(k));
        return out;
    }
    return "missing";
}

// What the program said since the last look, one message a line; the script forgets them.
inline std::string TakeMessages(CScriptedPrompt& prompt)
{
    std::string out;
    for (const std::string& m : prompt.GetMessageTexts())
        out += m + "\n";
    prompt.Clear();
    return out;
}
