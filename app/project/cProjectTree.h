#pragma once
// The "Workspace" pane: the open project as a tree of a root that names the project and three
// groups, "Project Circuit", "Real Circuit" and "ect", with one item per file or window. Besides
// showing them it keeps two models the program relies on: the map from item text to item, which
// finds and refuses duplicates, and the project-file map, whose values are the lines of the
// ".EPJ" file (a schematic keyed by its own name, the workbook keyed by "zzz"). The root caption
// tells whether a project is open: it is "Project Name : " alone when none is.
//
// A double-click on a file item brings its window to the top or opens it again from its file;
// the Delete key removes a file from the project (the file stays on disk). Both go through the
// workspace and do nothing while a simulation runs.
//
// Ownership: the pane owns its items and the entries of its item map; the workspace and the
// prompt are used, not owned.
#include "app/CFileManager.h"

#include <QWidget>

#include <map>
#include <memory>
#include <string>

class CProjectWorkspace;
class IUserPrompt;
class QTreeWidget;
class QTreeWidgetItem;

class cProjectTree : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRootPrefix = "Project Name : ";
    static constexpr const char* kProjectGroup = "Project Circuit";
    static constexpr const char* kRealGroup = "Real Circuit";
    static constexpr const char* kEtcGroup = "ect";
    static constexpr const char* kWorkbookKey = "zzz";

    explicit cProjectTree(QWidget* parent = nullptr);
    ~cProjectTree() override;

    void SetWorkspace(CProjectWorkspace* pWorkspace) { m_pWorkspace = pWorkspace; }
    void SetPrompt(IUserPrompt* pPrompt) { m_pPrompt = pPrompt; }

    void SetProjectName(const std::string& name);
    void ResetProjectName();
    std::string GetRootCaption() const { return m_strRootCaption; }
    // The project's name as the root shows it: the caption after its first " : ".
    std::string GetShownProjectName() const;
    bool IsProjectOpen() const { return m_strRootCaption != kRootPrefix; }

    // 1 when added; 0 when the text is already listed (no message).
    int AddProjectCircuit(const std::string& text);
    void AddPartListEntry(const std::string& name);
    // 1 when added; 0 after a message when the text is already listed.
    int AddRealCircuit(const std::string& text);
    int AddEtcFile(const std::string& text);
    void RemoveFile(const std::string& text);
    void ClearProjectCircuits();
    void RebuildTree();

    // Runs what a double-click on the item does, and what the Delete key does to the selected item.
    void OnDblClick(QTreeWidgetItem* pItem);
    void DeleteSelectedItem();

    const CFileManager::ProjectLines& GetProjectLines() const { return m_projectLines; }
    CFileManager::ProjectLines& GetProjectLines() { return m_projectLines; }
    bool IsListed(const std::string& text) const { return m_items.count(text) != 0; }
    // The group a listed text is shown under; empty when it is not listed or is a group.
    std::string GetGroupOf(const std::string& text) const;
    // The texts of a group's items in the order shown.
    std::vector<std::string> GetGroupTexts(const std::string& group) const;
    // Selects the item listed under text (for keys and tests); false when there is none.
    bool SelectItem(const std::string& text);
    // The drawing window titled so became the active one (empty: none is): its item is highlighted,
    // also when it is listed only later, and no item is while the tree lists no such window.
    void ShowActiveWindow(const std::string& title);
    QTreeWidget* GetTreeControl() const { return m_pTree; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CEntry {
        std::string text;
        QTreeWidgetItem* pItem = nullptr;
        QTreeWidgetItem* pParent = nullptr; // null for groups
    };
    void BuildTree();
    QTreeWidgetItem* Group(const char* name) const;
    int AddUnder(const char* group, const std::string& text);
    // Deletes the items of the project group; the group itself stays.
    void RemoveProjectItems();
    void ShowRootCaption();
    IUserPrompt& Prompt() const;

    QTreeWidget* m_pTree; // child
    std::string m_strRootCaption = kRootPrefix;
    QTreeWidgetItem* m_pRoot = nullptr;
    std::map<std::string, std::unique_ptr<CEntry>> m_items;
    CFileManager::ProjectLines m_projectLines;
    CProjectWorkspace* m_pWorkspace = nullptr;
    IUserPrompt* m_pPrompt = nullptr;
    std::string m_strActiveTitle; // the title of the active drawing window, empty when none is
};
