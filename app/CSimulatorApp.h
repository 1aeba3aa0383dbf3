#pragma once
// The application object: owns the prompt in use, the command router and the main frame, and is
// the last target of every command route. One exists while the program runs; tests make their own.
#include "platform/ui/CWinAppBase.h"

#include <cstdint>
#include <memory>
#include <string>

class CMainFrame;

class CSimulatorApp : public CWinAppBase {
public:
    CSimulatorApp();
    ~CSimulatorApp() override;

    // The application object of the running program, or null.
    static CSimulatorApp* GetApp();

    // Creates the main frame and, unless told otherwise, shows it. False when start-up failed and
    // the program should end.
    bool InitInstance(bool bShow = true);
    // Closes down what InitInstance made, main frame first; returns the exit code to use.
    int ExitInstance(int nExitCode = 0);

    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }

    // Program folder; every fixed sub-path (beginning with a separator) is appended to it.
    const std::string& GetInstallFolder() const { return m_strInstallFolder; }
    void SetInstallFolder(const std::string& folder) { m_strInstallFolder = folder; }

    // Simulation ticks since the start of the run; 0 when no simulation runs.
    void SetSimulationFlag(std::int32_t nTicks) { m_nSimulationTicks = nTicks; }
    std::int32_t GetSimulationFlag() const { return m_nSimulationTicks; }

private:
    void OnAppAbout();

    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::string m_strInstallFolder;
    std::int32_t m_nSimulationTicks = 0;
};
