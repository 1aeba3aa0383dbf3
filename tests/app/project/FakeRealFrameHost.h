/*
 * Stands in for the frame that wiring windows call back into. Registry calls go straight to the
 * wiring group's item map, new circuits to the project tree, and archive writes to a file manager
 * built on the same groups and prompt, so a save leaves a real file. Calls a test may want to
 * check are recorded in public fields; the rest answer at once with a refusal or an empty value.
 */
#pragma once
// The application side of the wiring windows for tests on a bare window area: the scripted prompt,
// a registry over the document groups, writes through the real file utility, and nothing of a main
// frame (no boxes, no bars, no sounds, no books).
#include "app/CDocumentGroups.h"
#include "app/CFileManager.h"
#include "app/project/cProjectTree.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/editor/ui/IRealFrameHost.h"

#include <QDialog>

#include <string>
#include <vector>

class CFakeRealFrameHost : public IRealFrameHost {
public:
    // The prompt, groups and tree are held by reference and the file manager gets their addresses,
    // so all three must outlive this host.
    CFakeRealFrameHost(IUserPrompt& prompt, CDocumentGroups& groups, cProjectTree& tree)
        : m_prompt(prompt), m_groups(groups), m_tree(tree), m_files(&groups, &prompt)
    {
    }

    bool IsSimulating() const override { return m_bSimulating; }
    IUserPrompt& GetPrompt() override { return m_prompt; }
    // The dialog is never executed, so no test blocks in a modal loop; callers take the cancel
    // path.
    int RunDialog(QDialog&) override { return QDialog::Rejected; }

    bool IsRegistered(const std::string& title) const override { return m_groups.m_reals.GetItems().count(title); }
    void Unregister(const std::string& title) override { m_groups.m_reals.GetItems().erase(title); }
    void Retitle(const std::string& oldTitle, const std::string& path, CRealDoc* document) override
    {
        // Erasing comes first: when a drawing is saved under the title it already has, erasing
        // last would drop the entry just added.
        m_groups.m_reals.GetItems().erase(oldTitle);
        m_groups.m_reals.Add(path, document);
    }
    bool AddRealCircuit(const std::string& path) override { return m_tree.AddRealCircuit(path) != 0; }
    bool WriteArchive(const std::string& path, CRealDoc* document, bool existing) override
    {
        return existing ? m_files.SaveArchiveExisting(path, 2, path, document)
                        : m_files.SaveArchive(path, 2, path, document);
    }
    // Kept in call order with repeats, so saving one path twice leaves two entries.
    void AddRecentFile(const std::string& path) override { m_recent.push_back(path); }

    bool LoadPartsMap(const std::string&) override { return false; }
    std::vector<SRealPartListEntry> GetPartList() override { return {}; }

    void ShowZoomPercent(int percent) override { m_nZoomPercent = percent; }
    std::string GetFontFaceChoice() const override { return {}; }
    std::string GetFontSizeChoice() const override { return {}; }
    QRect GetToolbarButtonRect(std::uint32_t) const override { return {}; }
    bool IsSoundOn() const override { return false; }
    // Ignored, so IsSoundOn stays false even after SetSoundOn(true).
    void SetSoundOn(bool) override {}
    void StopAllSounds() override {}

    void NewFile() override {}
    void OpenRealFile() override {}
    void OpenTextbook() override {}
    bool OpenExamples() override { return false; }
    bool LaunchPlcEnvironment() override { return false; }
    CHelpBooks* GetHelpBooks() override { return nullptr; }

    bool EditProperties(int, CObjInfo&) override { return false; }
    // False leaves the caller's string untouched.
    bool AskText(std::string&) override { return false; }
    void ShowContextMenu(CRealFrame&, CPoint) override {}
    void BeginProgress(const std::string&, int) override {}
    void StepProgress() override {}
    void EndProgress() override {}

    bool m_bSimulating = false;
    // Stays 0 until the first ShowZoomPercent, then holds the latest value only.
    int m_nZoomPercent = 0;
    std::vector<std::string> m_recent;

private:
    IUserPrompt& m_prompt;
    CDocumentGroups& m_groups;
    cProjectTree& m_tree;
    CFileManager m_files;
};
