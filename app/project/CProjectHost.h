#pragma once
// What the main frame needs to hold projects: the project tree in its "Workspace" pane, the parts
// list in its "Part List" pane, its window area as the drawing windows, and the project workspace
// over its document groups, wired to the application's prompt, install folder, recent-file lists
// and simulating flag. The main frame routes File New, File Open, New Project and Close Project
// to the workspace and opens forwarded and recent files through it.
//
// Ownership: owned by the main frame, and gone before its document groups. The panes' widgets
// belong to the panes.
#include <memory>

class CAppCircuitFrameHost;
class CAppRealFrameHost;
class CDocumentGroups;
class CMainFrame;
class IUserPrompt;
class CMdiDocumentWindows;
class CProjectWorkspace;
class CSimulatorApp;
class cPartListView;
class cProjectTree;

class CProjectHost {
public:
    // pApp may be null (a frame without an application: no install folder, the default prompt).
    CProjectHost(CMainFrame& frame, CSimulatorApp* pApp);
    ~CProjectHost();

    CProjectWorkspace& GetWorkspace() { return *m_pWorkspace; }

    // The parts-list flag: set when the schematic editor has built the project's parts list, cleared
    // when it has saved it.
    void SetPartListFlag(bool bOn) { m_bPartListFlag = bOn; }
    bool GetPartListFlag() const { return m_bPartListFlag; }
    // The main window's close, before its drawing windows close: the project file is rewritten.
    void BeforeWindowsClose();
    // The main window's close, after its drawing windows closed: with a project open and a parts
    // list built, asks whether to save it and exports it into "<project name before its first
    // dot>.xls" in the project folder.
    void SavePartListOnClose();
    cProjectTree& GetTree() { return *m_pTree; }
    // The application side of the wiring windows.
    CAppRealFrameHost& GetRealFrameHost() { return *m_pRealHost; }
    cPartListView& GetPartList() { return *m_pPartList; }

private:
    cProjectTree* m_pTree;      // the Workspace pane's widget
    cPartListView* m_pPartList; // the Part List pane's widget
    std::unique_ptr<CMdiDocumentWindows> m_pWindows;
    std::unique_ptr<CProjectWorkspace> m_pWorkspace;
    std::unique_ptr<CAppCircuitFrameHost> m_pCircuitHost;
    std::unique_ptr<CAppRealFrameHost> m_pRealHost;
    bool m_bPartListFlag = false;
    CDocumentGroups* m_pGroups = nullptr; // the main frame's
    IUserPrompt* m_pPrompt = nullptr;     // null: the application's
};
