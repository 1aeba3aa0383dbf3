#pragma once
// The application side of the schematic frames: which group a drawing belongs to, the file
// utility's writes, the project tree, the recent-file lists, the parts list and the main frame's
// format bars, over the project workspace and the main frame.
//
// Ownership: everything is used, not owned; the project host owns this object and outlives every
// frame that uses it (it takes itself out of the frames before it goes).
#include "schematic/ui/ICircuitFrameHost.h"

class CMainFrame;
class CProjectHost;
class CProjectWorkspace;
class CSimulatorApp;
class cPartListView;
class cProjectTree;

class CAppCircuitFrameHost : public ICircuitFrameHost {
public:
    CAppCircuitFrameHost(CMainFrame& frame, CProjectHost& projectHost, CProjectWorkspace& workspace, cProjectTree& tree,
                         cPartListView* partList, CSimulatorApp* app);

    bool IsSimulating() const override;
    IUserPrompt& GetPrompt() override;
    Group FindGroup(const std::string& title) const override;
    std::string GetProjectFolder() const override;
    std::string GetProjectFilePath() const override;
    bool WriteArchive(const std::string& path, int nKind, const std::string& name, CCircuitDoc* document,
                      bool existing) override;
    void Retitle(const std::string& oldTitle, const std::string& newTitle, Group group, CCircuitDoc* document) override;
    bool IsOpenElsewhere(const std::string& path, const CCircuitDoc* document) const override;
    void AddRecentProject(const std::string& path) override;
    void RemoveFromGroups(const std::string& title) override;
    std::vector<std::pair<std::string, CCircuitDoc*>> GetProjectCircuits() const override;
    void OpenFile(int nType) override;
    void WriteProjectFile() override;
    void BuildPartList() override;
    void SavePartList() override;
    bool HasLearningBook(int which) const override;
    void OpenLearningBook(int which) override;
    COLORREF GetCurrentColour(std::uint32_t command) const override;
    void SetCurrentColour(std::uint32_t command, COLORREF colour) override;
    std::string GetFontName() const override;
    int GetFontSize() const override;
    QRect GetToolbarButtonRect(std::uint32_t command) const override;

private:
    CMainFrame& m_frame;
    CProjectHost& m_projectHost;
    CProjectWorkspace& m_workspace;
    cProjectTree& m_tree;
    cPartListView* m_pPartList;
    CSimulatorApp* m_pApp;
};
