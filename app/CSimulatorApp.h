#pragma once
// The application object: starts the program as the one instance of the user, finds the install
// folder, keeps the settings, the launcher of outside programs, the recent-file lists, the three
// name maps through which the drawings of a simulation run share states and the run's tick
// counter, and owns the main frame. It is the last target of every command route. One exists
// while the program runs; tests make their own.
//
// Ownership: owns the main frame, the undo manager, the settings, the launcher and the
// single-instance socket.
#include "app/CRecentFileList.h"
#include "model/CNameMaps.h"
#include "platform/ui/CWinAppBase.h"
#include "wiring/objects/CImageProcessing.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAppPictureMessages;
class CAppSchematicHost;
class CAppWiringHost;
class CWiringContext;
class CMainFrame;
class CSettings;
class CSingleInstance;
class CUndoManager;
class IShellLauncher;

class CSimulatorApp : public CWinAppBase {
public:
    // Command ids of the recent-file entries: four of each list are used.
    static constexpr std::uint32_t kFirstRecentProject = 32776;
    static constexpr std::uint32_t kLastRecentProject = 32780;
    static constexpr std::uint32_t kFirstRecentFile = 33073;
    static constexpr std::uint32_t kLastRecentFile = 33077;

    CSimulatorApp();
    ~CSimulatorApp() override;

    // The application object of the running program, or null.
    static CSimulatorApp* GetApp();
    enum class StartResult { run, forwarded, failed };
    // The program's start: forwards file (may be empty; a relative one is first made absolute) to a
    // running instance and ends, or becomes the one instance, shows the splash and the main frame
    // and opens file once start-up is over.
    StartResult Start(const std::string& file);

    // Creates the main frame and, unless told otherwise, shows it. False when start-up failed (the
    // user has been told why) and the program should end.
    bool InitInstance(bool bShow = true);
    // Closes down what InitInstance made, main frame first, saves the recent lists and starts
    // what was asked to start after the program (the update program); returns the exit code.
    int ExitInstance(int nExitCode = 0);

    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    // The queue of picture failures shown once the event loop is back; null before start-up.
    CAppPictureMessages* GetPictureMessages() const { return m_pPictureMessages.get(); }

    // Program folder; every fixed sub-path (beginning with a separator) is appended to it.
    const std::string& GetInstallFolder() const { return m_strInstallFolder; }
    void SetInstallFolder(const std::string& folder) { m_strInstallFolder = folder; }
    // A fixed Windows-style sub-path ("\Library\Rorivav\UseExprain.pdf") below the install folder.
    std::string GetInstallPath(const std::string& windowsSubPath) const;

    // Simulation ticks since the start of the run; 0 when no simulation runs.
    void SetSimulationFlag(std::int32_t nTicks) { m_nSimulationTicks = nTicks; }
    std::int32_t GetSimulationFlag() const { return m_nSimulationTicks; }

    // The one undo manager of the drawings, from start-up to exit.
    CUndoManager* GetUndoManager() const { return m_pUndoManager.get(); }

    CNameMaps& GetNameMaps() { return m_nameMaps; }
    void ClearNameMaps() { m_nameMaps.ClearNameMaps(); }

    // The settings file of the user, made on first use.
    CSettings& GetSettings();
    void SetSettings(std::unique_ptr<CSettings> settings);
    // Starts outside programs and opens documents; a desktop launcher unless one was installed.
    IShellLauncher& GetLauncher();
    void SetLauncher(std::unique_ptr<IShellLauncher> launcher);

    // The file named on the command line, followed by "$"; empty when none.
    const std::string& GetPendingFile() const { return m_strPendingFile; }
    void SetPendingFile(const std::string& text) { m_strPendingFile = text; }

    CRecentFileList& GetRecentProjects() { return m_recentProjects; }
    CRecentFileList& GetRecentFiles() { return m_recentFiles; }
    void AddRecentProject(const std::string& path) { m_recentProjects.Add(path); }
    void AddRecentFile(const std::string& path) { m_recentFiles.Add(path); }
    void SaveRecentLists();
    // Opens entry (id - first id) of a list: checks that it exists, makes a read-only file
    // writable after telling the user, and opens projects ("EPJ") or drawings ("CPG", "RPG")
    // through the main frame's file opener.
    void OpenRecentProject(std::uint32_t nID);
    void OpenRecentFile(std::uint32_t nID);

    bool RouteCmdMsg(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI) override;

private:
    void OnAppAbout();
    void OpenRecent(CRecentFileList& list, std::size_t nIndex, bool bProject);
    bool LocateInstallFolder();

    std::unique_ptr<CSettings> m_pSettings;
    std::unique_ptr<IShellLauncher> m_pLauncher;
    std::unique_ptr<CSingleInstance> m_pInstance;
    std::unique_ptr<CUndoManager> m_pUndoManager;
    std::unique_ptr<CAppSchematicHost> m_pSchematicHost;
    // The state the wiring objects of this run share, and the host they call.
    std::unique_ptr<CWiringContext> m_pWiringContext;
    std::unique_ptr<CAppWiringHost> m_pWiringHost;
    // Where the wiring parts read their pictures while the main frame lives, and where they tell
    // about pictures that cannot be read.
    CPictureServices m_pictureServices;
    std::unique_ptr<CAppPictureMessages> m_pPictureMessages;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    CNameMaps m_nameMaps;
    CRecentFileList m_recentProjects{"Recent Project List", 4};
    CRecentFileList m_recentFiles{"Recent CPG REAL List", 4};
    std::string m_strInstallFolder;
    std::string m_strPendingFile;
    std::int32_t m_nSimulationTicks = 0;
    bool m_bShowSplash = false;
};
