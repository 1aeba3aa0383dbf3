#pragma once
// The open project: its folder, project file and name, and every drawing window of the program.
// It creates the windows, titles them and records them in the document groups by title (project
// schematics by file name, files from disk by full path, new ones as "[ECT] - n" or "[실배선] - n"),
// opens files by their extension, reads, creates and closes projects, and keeps the project file in
// step with the project tree. The main frame holds one and routes File New, File Open, New Project
// and Close Project to it.
//
// Paths use "/" as their separator; the project folder ends with one once set. Project names are
// checked before anything is made, so no folder is ever made outside the chosen one.
//
// Ownership: the groups, the windows, the tree, the parts-list pane and the prompt are used, not
// owned. The workspace owns its file utility and its parts-list workbook object.
#include "app/CFileManager.h"
#include "app/partlist/CFileList.h"

#include <functional>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <vector>

class CDocumentBase;
class CDocumentGroups;
class cPartListView;
class cProjectTree;
class IDocumentWindows;
class IUserPrompt;

class CProjectWorkspace {
public:
    // The lines of a project file that are read; the rest is carried over unread. A project lists a
    // handful of drawings; the bound keeps a hostile file from costing minutes of tree work.
    static constexpr std::size_t kMaxProjectLines = 1000;
    // The missing files of a project file that are told (and, for a schematic or workbook, asked
    // for) one by one; the others are counted in one message.
    static constexpr int kMaxMissingFileMessages = 10;
    // Opening a file whose window is open already: the learner is told, and the window comes forward.
    static constexpr const char* kAlreadyOpenText = "이 파일은 이미 열려 있습니다.\n열려 있는 창을 앞으로 가져옵니다.";
    // A practice example asked for while a run goes on: nothing opens until it is stopped.
    static constexpr const char* kExampleWhileSimulatingText =
        "시뮬레이션이 동작 중입니다.\n\n시뮬레이션을 정지한 후 예제를 열어 주시기 바랍니다.";

    // What the New Project dialog gives back.
    struct NewProjectFields {
        std::string name;
        std::string path; // ends with "/"
        std::string description;
    };
    // File-open types.
    enum FileType { projectFile = 1, schematicFile = 2, realWiringFile = 3 };

    CProjectWorkspace(CDocumentGroups& groups, IDocumentWindows& windows, cProjectTree& tree,
                      IUserPrompt* pPrompt = nullptr);
    virtual ~CProjectWorkspace();

    // Wiring to the rest of the program; each may be left unset.
    void SetSimulatingTest(std::function<bool()> isSimulating);
    void SetPartListPane(cPartListView* pPane) { m_pPartList = pPane; }
    void SetCataloguePath(const std::string& path) { m_fileList.SetCataloguePath(path); }
    void SetRecentLists(std::function<void(const std::string&)> addProject,
                        std::function<void(const std::string&)> addFile)
    {
        m_addRecentProject = std::move(addProject);
        m_addRecentFile = std::move(addFile);
    }
    // The dialogs: the New-file choice (0 to 3; nullopt when cancelled) and the New Project fields.
    // By default the real dialogs run; tests answer them.
    void SetNewFileDialog(std::function<std::optional<int>()> run) { m_runNewFile = std::move(run); }
    void SetNewProjectDialog(std::function<std::optional<NewProjectFields>()> run) { m_runNewProject = std::move(run); }
    // The install folder (the dialogs' icons come from it).
    void SetInstallFolder(const std::string& folder) { m_strInstallFolder = folder; }

    bool IsSimulating() const { return m_isSimulating && m_isSimulating(); }
    bool IsProjectOpen() const;

    std::string GetProjectFolder() const { return m_strProjectFolder; }
    std::string GetProjectFilePath() const { return m_strProjectFilePath; }
    std::string GetProjectName() const { return m_strProjectName; }
    std::string GetDescription() const { return m_strDescription; }
    CDocumentGroups& GetDocumentGroups() { return m_groups; }
    CFileManager& GetFileManager() { return m_fileManager; }
    CFileList& GetFileList() { return m_fileList; }
    IDocumentWindows& GetWindows() { return m_windows; }

    // Commands.
    void OnFileNew();
    void OpenFile(int nType);
    void OpenByExtension(const std::string& path);
    // An installed practice example: a schematic or a wiring drawing opens as an untitled copy (a
    // new drawing outside the project holding what the file holds), so the shipped file is never
    // written; its first save asks for a name. Other kinds open by their extension. Asked again
    // while its copy is still open untitled, that copy comes forward instead of another. Refused,
    // with a message, while a run goes on or when there is no such example.
    void OpenExample(const std::string& path);
    int LoadProject(const std::string& projectFilePath);
    void NewProject();
    void CloseProject();

    // Windows: each records its new document in the group of its kind.
    CDocumentBase* CreateCircuitWindow(const std::string& title);
    CDocumentBase* CreateEctCircuitWindow(const std::string& title);
    CDocumentBase* CreateRealWindow(const std::string& title);
    void CreateDocumentFile(const std::string& path, int nKind, const std::string& title);
    // Opening a file whose window is open already: says so and brings that window forward.
    void ShowAlreadyOpen(int nTemplate, const std::string& title);
    // False when a window stayed open (its save question was cancelled or its save failed).
    bool CloseProjectCircuitWindows();
    void ClearCircuitItems();
    bool CanAddToProject(const std::string& path) const;
    // Reads the schematic without opening it; false, after telling the user, when it cannot be read.
    bool CanReadSchematic(const std::string& path) const;

    // Rewrites the project file from the tree's lines and the lines carried over from reading.
    bool WriteProjectFile();
    // The lines read from the project file that the program carries over unchanged, as the bytes
    // the file held (CP949, or whatever they were when they are not).
    const std::vector<std::string>& GetCarriedLines() const { return m_carried; }

    // The tree's double-click on a file item of kind 1 (project schematic), 2 (real wiring) or 3.
    void OpenFromTree(const std::string& text, int nKind);
    // 1 when no window matched, 0 when one was brought to the top.
    int ActivateDocumentWindow(const std::string& text, int nKind);
    // The tree's Delete of a file item, after its item and line are gone: its window closes
    // (offering its unsaved changes for saving first), its entries go and the file is rewritten.
    void RemoveFromProject(const std::string& text);
    // Asked by a window before it closes: false keeps it open (while simulating). A modified
    // drawing of the project or from a file is offered for saving; then its entries go.
    bool OnWindowClosing(int nTemplate, const std::string& title, CDocumentBase* pDocument);

    // Whether the drawing titled so is listed only as the way to its window, since the project it
    // was listed in gave way; true once, for the window that is closing, whose item then goes.
    bool TakeKeptForWindow(const std::string& title);

    // Empty when the name can be a folder's name; otherwise the message that refuses it.
    static std::string CheckProjectName(const std::string& name);
    // Where the New Project dialog starts: "Zarvo" in the user's home folder, ending with "/".
    static std::string DefaultProjectsFolder();
    // Makes the folder and any missing parents; true when it is a folder this user can write in.
    static bool PrepareProjectFolder(const std::string& folder);

private:
    IUserPrompt& Prompt() const;
    void RunNewProject(); // New Project from its question on
    void ClearPartList(); // the rows of the pane and the records behind them
    // The wiring drawings and the schematics kept out of a project are listed for the project they
    // were listed in; when it gives way (another project made or opened, or it is closed), those
    // without a window leave the tree with it. A drawing open in a window stays listed, as the way to
    // its window; a wiring drawing's title is kept for its window's closing, which takes it back and
    // the item with it (only the wiring host asks).
    void DropClosedDrawingItems();
    void RefreshPartList();
    void LoadPartCatalogue();
    // Closes the window of a schematic whose load failed and forgets its entries.
    void DropUnreadWindow(const std::string& title);
    // Reads a ".RPG" file into the new wiring window's document; false, after telling the user
    // why, when the file cannot be read (the document is then as it was).
    bool LoadRealDrawing(const std::string& path, CDocumentBase* pDocument);
    // Closes a wiring window whose file could not be read and forgets its entry.
    void DropUnreadRealWindow(const std::string& title);
    // A practice wiring drawing opened as an untitled copy ("[실배선] - n") of the installed file.
    void OpenRealExample(const std::string& path);
    // Brings forward the untitled copy of the example that is still open; false when there is none.
    bool BringExampleCopyForward(const std::string& path);

    std::string m_strDescription;
    CDocumentGroups& m_groups;
    IDocumentWindows& m_windows;
    cProjectTree& m_tree;
    IUserPrompt* m_pPrompt;
    CFileManager m_fileManager;
    std::string m_strProjectFolder;
    std::string m_strProjectFilePath;
    std::string m_strProjectName;
    CFileList m_fileList;

    std::vector<std::string> m_carried;     // read lines outside the tree's map, as the file's bytes
    std::set<std::string> m_keptForWindows; // wiring drawings listed only for their open windows
    std::vector<std::string> m_tail;        // from the first empty line on, as the file's bytes
    cPartListView* m_pPartList = nullptr;
    std::function<bool()> m_isSimulating;
    std::function<void(const std::string&)> m_addRecentProject;
    std::function<void(const std::string&)> m_addRecentFile;
    std::function<std::optional<int>()> m_runNewFile;
    std::function<std::optional<NewProjectFields>()> m_runNewProject;
    std::string m_strInstallFolder;
    // The untitled copy each example was last opened as: its window template and title.
    std::map<std::string, std::pair<int, std::string>> m_exampleCopies;

    static int s_nSchematicCounter;
    static int s_nRealCounter;
};
