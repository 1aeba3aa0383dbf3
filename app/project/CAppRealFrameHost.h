#pragma once
// The application side of the wiring frames: the registry of open wiring drawings (the main
// frame's real-wiring group), the file utility's writes of archive kind 2, the project tree, the
// recent-file list, the parts list, the main frame's zoom, font and sound boxes and toolbars, its
// file and learning-book commands, the PLC environment and the dialogs the application owns, over
// the project workspace and the main frame.
//
// Ownership: everything is used, not owned; the project host owns this object and outlives every
// wiring frame (they close before it goes).
#include "wiring/editor/ui/IRealFrameHost.h"

#include <functional>
#include <memory>

class CMainFrame;
class CProgressBar;
class CProjectWorkspace;
class CSimulatorApp;
class cProjectTree;

class CAppRealFrameHost : public IRealFrameHost {
public:
    CAppRealFrameHost(CMainFrame& frame, CProjectWorkspace& workspace, cProjectTree& tree, CSimulatorApp* app);
    ~CAppRealFrameHost() override;

    // Tests answer the modal dialogs (grid setting, property sheet, text entry) through this; by
    // default they run.
    void SetDialogRunner(std::function<int(QDialog&)> run) { m_runDialog = std::move(run); }

    bool IsSimulating() const override;
    IUserPrompt& GetPrompt() override;
    int RunDialog(QDialog& dialog) override;

    bool IsRegistered(const std::string& title) const override;
    void Unregister(const std::string& title) override;
    std::string GetProjectFolder() const override;
    void Retitle(const std::string& oldTitle, const std::string& path, CRealDoc* document) override;
    bool AddRealCircuit(const std::string& path) override;
    bool WriteArchive(const std::string& path, CRealDoc* document, bool existing) override;
    void AddRecentFile(const std::string& path) override;

    bool LoadPartsMap(const std::string& path) override;
    std::vector<SRealPartListEntry> GetPartList() override;

    void ShowZoomPercent(int percent) override;
    void ShowActiveZoom() override;
    std::string GetFontFaceChoice() const override;
    std::string GetFontSizeChoice() const override;
    QRect GetToolbarButtonRect(std::uint32_t command) const override;
    bool IsSoundOn() const override;
    void SetSoundOn(bool on) override;
    void StopAllSounds() override;

    void NewFile() override;
    void OpenRealFile() override;
    void OpenTextbook() override;
    bool OpenExamples() override;
    bool LaunchPlcEnvironment() override;
    CHelpBooks* GetHelpBooks() override;

    bool EditProperties(int kind, CObjInfo& info) override;
    bool AskText(std::string& text) override;
    void ShowContextMenu(CRealFrame& frame, CPoint screen) override;
    void BeginProgress(const std::string& text, int maximum) override;
    void StepProgress() override;
    void EndProgress() override;

    // The view's right-button menu, in its order.
    struct ContextItem {
        std::uint32_t nID; // 0: separator, 1: start of a submenu, 2: its end
        const char* text;
    };
    static const std::vector<ContextItem>& GetContextMenu();

private:
    CMainFrame& m_frame;
    CProjectWorkspace& m_workspace;
    cProjectTree& m_tree;
    CSimulatorApp* m_pApp;
    std::function<int(QDialog&)> m_runDialog;
    std::unique_ptr<CProgressBar> m_pProgress;
};
