#include "app/project/CProjectWorkspace.h"

#include "app/CDocumentGroups.h"
#include "app/partlist/cPartListView.h"
#include "app/project/CNewFileDlg.h"
#include "app/project/CNewProjectDlg.h"
#include "app/project/CProjectFile.h"
#include "app/project/IDocumentWindows.h"
#include "app/project/cProjectTree.h"
#include "platform/io/SafeSave.h"
#include "platform/process/CExampleLink.h"
#include "platform/text/AsciiCase.h"
#include "platform/text/CodePage.h"
#include "platform/ui/CWinAppBase.h"
#include "platform/doc/IUserPrompt.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealView.h"

#include <QDir>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

int CProjectWorkspace::s_nSchematicCounter = 1;
int CProjectWorkspace::s_nRealCounter = 1;

CProjectWorkspace::CProjectWorkspace(CDocumentGroups& groups, IDocumentWindows& windows, cProjectTree& tree,
                                     IUserPrompt* pPrompt)
    : m_groups(groups), m_windows(windows), m_tree(tree), m_pPrompt(pPrompt), m_fileManager(&groups, pPrompt),
      m_fileList(pPrompt)
{
    m_groups.SetWorkbook(&m_fileList);
    m_groups.m_circuits.SetPrompt(pPrompt);
    m_tree.SetWorkspace(this);
    m_tree.SetPrompt(pPrompt);
}

CProjectWorkspace::~CProjectWorkspace()
{
    m_groups.SetWorkbook(nullptr);
    m_tree.SetWorkspace(nullptr);
}

void CProjectWorkspace::SetSimulatingTest(std::function<bool()> isSimulating)
{
    m_isSimulating = isSimulating;
    m_fileList.SetSimulatingTest(std::move(isSimulating));
}

IUserPrompt& CProjectWorkspace::Prompt() const
{
    return m_pPrompt ? *m_pPrompt : AfxGetPrompt();
}

bool CProjectWorkspace::IsProjectOpen() const
{
    return m_tree.IsProjectOpen();
}

std::string CProjectWorkspace::CheckProjectName(const std::string& name)
{
    if (name.empty())
        return "프로젝트 이름을 넣어 주세요.";
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
    if (control || name == "." || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return "프로젝트 이름에 쓸 수 없는 문자가 있습니다.\n\n\"/\", \"\\\", \"..\" 와 제어 문자는 쓸 수 없습니다.";
    return {};
}

// ---------------------------------------------------------------------------------------------
// Windows

CDocumentBase* CProjectWorkspace::CreateCircuitWindow(const std::string& title)
{
    if (IsSimulating() || !m_windows.HasTemplate(IDocumentWindows::schematicTemplate))
        return nullptr;
    CDocumentBase* doc = m_windows.CreateDocumentWindow(IDocumentWindows::schematicTemplate, title);
    if (doc)
        m_groups.m_circuits.Add(title, dynamic_cast<CCircuitDoc*>(doc));
    return doc;
}

CDocumentBase* CProjectWorkspace::CreateEctCircuitWindow(const std::string& title)
{
    if (IsSimulating() || !m_windows.HasTemplate(IDocumentWindows::schematicTemplate))
        return nullptr;
    CDocumentBase* doc = m_windows.CreateDocumentWindow(IDocumentWindows::schematicTemplate, title);
    if (doc)
        m_groups.m_registry.Register(title, dynamic_cast<CCircuitDoc*>(doc));
    return doc;
}

CDocumentBase* CProjectWorkspace::CreateRealWindow(const std::string& title)
{
    if (IsSimulating() || !m_windows.HasTemplate(IDocumentWindows::realTemplate))
        return nullptr;
    CDocumentBase* doc = m_windows.CreateDocumentWindow(IDocumentWindows::realTemplate, title);
    if (doc)
        m_groups.m_reals.Add(title, dynamic_cast<CRealDoc*>(doc));
    return doc;
}

bool CProjectWorkspace::LoadRealDrawing(const std::string& path, CDocumentBase* pDocument)
{
    auto* real = dynamic_cast<CRealDoc*>(pDocument);
    if (!real)
        return false;
    // The drawing is taken whole or not at all: a damaged file leaves the new drawing empty and
    // says why, in the reader's words.
    std::string error;
    if (!real->LoadFromFile(path, &error)) {
        Prompt().ShowError("'" + path + "' 배선도 파일을 읽을 수 없습니다.\n" + error);
        return false;
    }
    real->SetPathName(path);
    // The undo history starts at the drawing as read, not at the empty one the window began with.
    if (auto* view = dynamic_cast<CRealView*>(real->GetFirstEditView()))
        view->GetCommand().ResetUndo(real);
    return true;
}

void CProjectWorkspace::DropUnreadRealWindow(const std::string& title)
{
    // Closed unasked: the document was never changed, and its entry goes with it.
    m_windows.CloseWindows(IDocumentWindows::realTemplate, title);
    m_groups.m_reals.GetItems().erase(title);
}

void CProjectWorkspace::CreateDocumentFile(const std::string& path, int nKind, const std::string& title)
{
    if (IsSimulating())
        return;
    if (nKind == 1 || nKind == 3) {
        CDocumentBase* doc = nKind == 1 ? CreateCircuitWindow(title) : CreateEctCircuitWindow(title);
        if (doc)
            m_fileManager.SaveArchive(path, nKind, title, doc);
    } else if (nKind == 2) {
        CreateRealWindow(title);
    }
}

bool CProjectWorkspace::CloseProjectCircuitWindows()
{
    if (IsSimulating())
        return false;
    for (const std::string& title : m_windows.GetWindowTitles(IDocumentWindows::schematicTemplate)) {
        if (!m_groups.m_circuits.GetItems().count(title))
            continue;
        m_windows.CloseWindows(IDocumentWindows::schematicTemplate, title);
        // A window kept open (its question cancelled) stops the rest: nothing is asked twice.
        const std::vector<std::string> open = m_windows.GetWindowTitles(IDocumentWindows::schematicTemplate);
        if (std::find(open.begin(), open.end(), title) != open.end())
            return false;
    }
    return true;
}

void CProjectWorkspace::ClearCircuitItems()
{
    if (IsSimulating())
        return;
    m_groups.m_circuits.GetItems().clear();
}

bool CProjectWorkspace::OnWindowClosing(int nTemplate, const std::string& title, CDocumentBase* pDocument)
{
    if (IsSimulating())
        return false;
    auto& circuits = m_groups.m_circuits.GetItems();
    auto& registry = m_groups.m_registry.GetItems();
    if (nTemplate == IDocumentWindows::schematicTemplate) {
        const bool project = circuits.count(title) != 0;
        // New drawings outside the project have no file yet; they are not offered here.
        const bool fromFile = !project && registry.count(title) && title.rfind("[ECT] - ", 0) != 0;
        if (pDocument && pDocument->IsModified() && (project || fromFile)) {
            // Save, give the changes up, or keep the window (Esc and the box's close button cancel).
            const PromptAnswer answer = Prompt().AskYesNoCancel("'" + title + "' 의 변경 내용을 저장하시겠습니까?");
            if (answer != PromptAnswer::yes && answer != PromptAnswer::no)
                return false;
            if (answer == PromptAnswer::yes) {
                if (project)
                    m_fileManager.SaveArchive(m_strProjectFolder + title, 1, title, pDocument);
                else
                    m_fileManager.SaveArchive(title, 3, title, pDocument);
            }
        }
        circuits.erase(title);
        registry.erase(title);
    } else {
        m_groups.m_reals.GetItems().erase(title);
    }
    return true;
}

int CProjectWorkspace::ActivateDocumentWindow(const std::string& text, int nKind)
{
    const int tmpl = nKind == 2 ? IDocumentWindows::realTemplate : IDocumentWindows::schematicTemplate;
    static const char* const prefixes[] = {"", "[프로젝트] - ", "[실배선] - ", "[ECT] - "};
    const std::size_t at = text.find("] - ");
    const std::size_t lastStart = nKind == 3 ? 3 : 5;
    const bool prefixed = at != std::string::npos && at <= lastStart && nKind >= 1 && nKind <= 3;
    const std::string wanted = prefixed ? prefixes[nKind] + text : text;
    int result = 1;
    for (const std::string& title : m_windows.GetWindowTitles(tmpl)) {
        if (title != wanted)
            continue;
        m_windows.BringToTop(tmpl, title);
        result = 0;
    }
    return result;
}

void CProjectWorkspace::OpenFromTree(const std::string& text, int nKind)
{
    if (IsSimulating())
        return;
    if (ActivateDocumentWindow(text, nKind) == 0)
        return;
    const bool hasFolder = text.substr(0, 100).find('/') != std::string::npos;
    const std::string path = nKind != 1 && hasFolder ? text : m_strProjectFolder + text;
    // A listed drawing without a file (a new one never saved) still opens as an empty drawing; a
    // file that is there but cannot be read opens nothing. A drawing listed by a path of its own
    // lies outside the project folder, where only the user's choice in a save dialog may create a
    // file: without its file it is missing, and opens nothing.
    const bool present = CFileManager::FileExists(path);
    if (!present && nKind != 1 && hasFolder) {
        Prompt().ShowWarning(text + "  파일이 없습니다.");
        return;
    }
    if ((nKind == 1 || nKind == 3) && present && !CanReadSchematic(path))
        return;
    if (nKind == 1) {
        m_groups.m_circuits.GetItems().erase(text);
        CDocumentBase* doc = CreateCircuitWindow(text);
        if (doc && m_groups.m_circuits.GetItems().count(text) && !m_fileManager.LoadArchive(path, 1, text, doc) &&
            present)
            DropUnreadWindow(text);
    } else if (nKind == 2) {
        m_groups.m_reals.GetItems().erase(text);
        CDocumentBase* doc = CreateRealWindow(text);
        if (doc && m_groups.m_reals.GetItems().count(text) && present && !LoadRealDrawing(path, doc))
            DropUnreadRealWindow(text);
    } else if (nKind == 3) {
        m_groups.m_registry.GetItems().erase(text);
        CDocumentBase* doc = CreateEctCircuitWindow(text);
        if (doc && m_groups.m_registry.GetItems().count(text) && !m_fileManager.LoadArchive(path, 3, text, doc) &&
            present)
            DropUnreadWindow(text);
    }
}

void CProjectWorkspace::RemoveFromProject(const std::string& text)
{
    if (IsSimulating())
        return;
    // The window closes while its entry still exists, so its unsaved changes are offered for saving
    // first; the entries that remain (no window was open) go afterwards.
    if (m_groups.m_registry.GetItems().count(text) || m_groups.m_circuits.GetItems().count(text))
        m_windows.CloseWindows(IDocumentWindows::schematicTemplate, text);
    m_groups.m_registry.GetItems().erase(text);
    m_groups.m_circuits.GetItems().erase(text);
    if (m_groups.m_reals.GetItems().count(text))
        m_windows.CloseWindows(IDocumentWindows::realTemplate, text);
    m_groups.m_reals.GetItems().erase(text);
    m_carried.erase(std::remove(m_carried.begin(), m_carried.end(), Utf8ToCp949(text)), m_carried.end());
    WriteProjectFile();
}

// ---------------------------------------------------------------------------------------------
// Project file

bool CProjectWorkspace::WriteProjectFile()
{
    if (!IsProjectOpen() || m_strProjectFolder.empty() || m_strProjectFilePath.empty())
        return false;
    const std::string bytes = CProjectFile::Compose(m_tree.GetProjectLines(), m_carried, m_tail);
    if (bytes.empty())
        return false; // the file keeps what it held
    std::string error;
    if (!SafeSaveFileInFolder(m_strProjectFilePath, bytes, &error)) {
        Prompt().ShowError("프로젝트 파일을 저장할 수 없습니다.\n\n" + m_strProjectFilePath + "\n" + error);
        return false;
    }
    return true;
}

void CProjectWorkspace::DropClosedDrawingItems()
{
    const std::pair<const char*, int> groups[] = {{cProjectTree::kRealGroup, IDocumentWindows::realTemplate},
                                                  {cProjectTree::kEtcGroup, IDocumentWindows::schematicTemplate}};
    for (const auto& [group, windowTemplate] : groups) {
        const std::vector<std::string> open = m_windows.GetWindowTitles(windowTemplate);
        for (const std::string& text : m_tree.GetGroupTexts(group)) {
            if (std::find(open.begin(), open.end(), text) == open.end())
                m_tree.RemoveFile(text);
            else if (windowTemplate == IDocumentWindows::realTemplate)
                m_keptForWindows.insert(text); // only a wiring window's closing takes it back
        }
    }
}

bool CProjectWorkspace::TakeKeptForWindow(const std::string& title)
{
    return m_keptForWindows.erase(title) != 0;
}

void CProjectWorkspace::ClearPartList()
{
    // The records go with the rows: a list built in the next project would otherwise keep the
    // type and kind of a part of this one that has the same name.
    m_groups.m_circuits.ClearPartRecords();
    if (m_pPartList)
        m_pPartList->Clear();
}

void CProjectWorkspace::RefreshPartList()
{
    if (m_pPartList)
        m_pPartList->Refresh();
}

void CProjectWorkspace::LoadPartCatalogue()
{
    m_fileList.LoadPartCatalogue(m_groups.m_circuits.GetCatalogue());
}

int CProjectWorkspace::LoadProject(const std::string& projectFilePath)
{
    if (IsSimulating())
        return 0;
    const std::string name = CFileManager::GetFileName(projectFilePath);
    // Read first: a project file that cannot be read closes nothing and changes no project.
    const std::string text = m_fileManager.ReadTextFile(projectFilePath);
    if (text == "0" || text.empty())
        return 0;
    if (IsProjectOpen()) {
        if (Prompt().AskYesNo("현재 프로젝트가 열려 있습니다. 현재 프로젝트를 닫고 계속 하시겠습니까?") !=
            PromptAnswer::yes)
            return 0;
        if (!CloseProjectCircuitWindows())
            return 0;
        // The project giving way leaves every page it lists in its file.
        WriteProjectFile();
        m_tree.SetProjectName(name);
        m_tree.ClearProjectCircuits();
    }
    DropClosedDrawingItems();
    m_strProjectFolder = CFileManager::GetDirectory(projectFilePath);
    m_strProjectName = name;
    m_strProjectFilePath = projectFilePath;
    m_carried.clear();
    m_tail.clear();

    const CProjectFile::Contents contents = CProjectFile::Parse(text);
    const std::string folder = m_strProjectFolder;
    // The lines read, as text and as the file's bytes: a line the tree does not hold is carried over
    // as the bytes it was read as.
    struct TakenLine {
        std::string text;
        std::string bytes;
    };
    std::vector<TakenLine> taken;
    std::vector<std::string> unread;  // past the lines a project is read with
    std::set<std::string> listedHere; // drawings this file listed already
    std::size_t nRead = 0;
    int nMissingTold = 0;
    int nMissingUntold = 0;
    for (const std::string& bytes : contents.lines) {
        if (nRead++ >= kMaxProjectLines) {
            unread.push_back(bytes);
            continue;
        }
        std::string line = Cp949ToUtf8(bytes);
        // Bytes that are no CP949 name no file the program could open; such a line is carried over
        // untouched rather than listed under a text that would be written back differently.
        if (!CProjectFile::IsFaithfulCp949(bytes)) {
            taken.push_back({line, bytes});
            continue;
        }
        const CProjectFile::LineKind kind = CProjectFile::KindOf(line);
        const bool named = kind == CProjectFile::LineKind::schematic || kind == CProjectFile::LineKind::workbook;
        // A project's schematics and workbook are names in its folder. A line that reaches into
        // another folder is neither read nor replaced (a replacement would be written there); it is
        // carried over as it stands.
        const bool inFolder = line.find_first_of("/\\") == std::string::npos && line != "..";
        if (!inFolder && named) {
            taken.push_back({line, bytes});
            continue;
        }
        // A drawing the file lists again is listed once, without a message for every copy.
        const bool drawing =
            kind == CProjectFile::LineKind::realWiring || kind == CProjectFile::LineKind::otherSchematic;
        if (drawing && !listedHere.insert(line).second) {
            taken.push_back({line, bytes});
            continue;
        }
        if (!CFileManager::IsFileInFolder(folder, line)) {
            // Each missing file is told, and a schematic or workbook asked for, only so many times:
            // a project file cannot hold the user in one message box after another. Past that, a
            // missing schematic or workbook stays in the file as it was, unread.
            if (nMissingTold >= kMaxMissingFileMessages) {
                ++nMissingUntold;
                if (named) {
                    taken.push_back({line, bytes});
                    continue;
                }
            } else {
                ++nMissingTold;
                Prompt().ShowWarning(line + "  파일이 없습니다.");
                if (named) {
                    const std::string replacement =
                        m_fileManager.AddCircuitFile(folder + line, kind == CProjectFile::LineKind::schematic ? 1 : 2);
                    if (replacement == "0") {
                        Prompt().ShowInfo("파일 선택을 취소 했습니다. 다음으로 넘어 갑니다.");
                        continue;
                    }
                    if (kind == CProjectFile::LineKind::schematic)
                        line = CFileManager::GetFileName(replacement);
                }
            }
        }
        switch (CProjectFile::KindOf(line)) {
        case CProjectFile::LineKind::schematic: m_tree.AddProjectCircuit(line); break;
        case CProjectFile::LineKind::realWiring: m_tree.AddRealCircuit(line); break;
        case CProjectFile::LineKind::otherSchematic: m_tree.AddEtcFile(line); break;
        case CProjectFile::LineKind::workbook:
            m_groups.m_circuits.ClearPartRecords();
            m_fileManager.LoadArchive(folder + line, 4, line, nullptr);
            m_tree.AddProjectCircuit(line);
            RefreshPartList();
            break;
        case CProjectFile::LineKind::other: break;
        }
        taken.push_back({line, Utf8ToCp949(line)});
    }
    // Every line the tree's map does not hold is carried over as it was read; the lines past those
    // a project is read with follow as they stand.
    const auto& lines = m_tree.GetProjectLines();
    for (const TakenLine& line : taken) {
        const bool held =
            std::any_of(lines.begin(), lines.end(), [&](const auto& kv) { return kv.second == line.text; });
        const bool again = std::find(m_carried.begin(), m_carried.end(), line.bytes) != m_carried.end();
        if (!held && !again)
            m_carried.push_back(line.bytes);
    }
    m_carried.insert(m_carried.end(), unread.begin(), unread.end());
    m_tail = contents.tail;
    m_tree.SetProjectName(name);
    if (nMissingUntold > 0)
        Prompt().ShowWarning("그 밖에도 없는 파일이 " + std::to_string(nMissingUntold) +
                             " 개 있습니다. 그 줄들은 프로젝트 파일에 그대로 둡니다.");
    if (!unread.empty())
        Prompt().ShowWarning("프로젝트 파일의 처음 " + std::to_string(kMaxProjectLines) + " 줄만 읽었습니다. 나머지 " +
                             std::to_string(unread.size()) + " 줄은 프로젝트 파일에 그대로 둡니다.");
    WriteProjectFile();
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Commands

void CProjectWorkspace::OpenFile(int nType)
{
    if (IsSimulating())
        return;
    const CFileFilter project{"프로젝트 파일(*.EPJ)", {"*.EPJ"}};
    const CFileFilter schematic{"회로도 파일(*.CPG)", {"*.CPG"}};
    const CFileFilter real{"실배선 파일(*.RPG)", {"*.RPG"}};
    std::vector<CFileFilter> filters;
    if (nType == projectFile)
        filters = {project, schematic, real};
    else if (nType == schematicFile)
        filters = {schematic, real, project};
    else if (nType == realWiringFile)
        filters = {real, schematic, project};
    if (!filters.empty()) {
        if (std::optional<std::string> chosen = Prompt().GetOpenFileName({}, {}, filters); chosen && !chosen->empty())
            OpenByExtension(*chosen);
    }
    WriteProjectFile();
    m_tree.RebuildTree();
}

void CProjectWorkspace::OpenByExtension(const std::string& path)
{
    const std::string name = CFileManager::GetFileName(path);
    const std::string extension = CFileManager::GetExtension(name);
    const std::string shown = m_tree.GetShownProjectName();
    if (!shown.empty() && shown == name) {
        Prompt().ShowWarning("같은 이름의 프로젝트를 열수 없습니다.");
        return;
    }
    auto addRecentFile = [this](const std::string& p) {
        if (m_addRecentFile)
            m_addRecentFile(p);
    };
    if (EqualNoCaseAscii(extension, "EPJ")) {
        const int loaded = LoadProject(path);
        LoadPartCatalogue();
        // A project that could not be read is no recent project.
        if (loaded == 1 && m_addRecentProject)
            m_addRecentProject(path);
        return;
    }
    if (EqualNoCaseAscii(extension, "RPG")) {
        if (m_groups.m_reals.GetItems().count(path)) {
            ShowAlreadyOpen(IDocumentWindows::realTemplate, path);
            return;
        }
        CDocumentBase* doc = CreateRealWindow(path);
        if (doc && m_groups.m_reals.GetItems().count(path)) {
            if (!LoadRealDrawing(path, doc)) {
                DropUnreadRealWindow(path);
                return;
            }
            // A drawing whose window was closed stays listed: opening it again is no second entry,
            // and no reason to tell the learner to pick another name.
            if (!m_tree.IsListed(path))
                m_tree.AddRealCircuit(path);
            addRecentFile(path);
        }
        return;
    }
    if (EqualNoCaseAscii(extension, "CPG")) {
        auto& registry = m_groups.m_registry.GetItems();
        if (registry.count(path)) {
            ShowAlreadyOpen(IDocumentWindows::schematicTemplate, path);
            return;
        }
        auto openOutside = [&] {
            CDocumentBase* doc = CreateEctCircuitWindow(path);
            if (!doc || !registry.count(path))
                return;
            if (!m_fileManager.LoadArchive(path, 3, path, doc)) {
                DropUnreadWindow(path);
                return;
            }
            // A path the "ect" group still lists (its window was closed) opens again into a new window.
            if (!m_tree.IsListed(path))
                m_tree.AddEtcFile(path);
            addRecentFile(path);
        };
        if (IsProjectOpen() && !CanAddToProject(path)) {
            Prompt().ShowWarning("수행 불가.\n\n이미 열려 있습니다.");
            return;
        }
        // The file is read before anything is asked or made: one that cannot be read is reported
        // and opens no window, joins no project and enters no list.
        if (!CanReadSchematic(path))
            return;
        if (!IsProjectOpen()) {
            openOutside();
            return;
        }
        if (Prompt().AskYesNo("회로도 파일을 열었습니다. 현재의 프로젝트에 추가 시키겠습니까?") != PromptAnswer::yes) {
            openOutside();
            return;
        }
        auto& circuits = m_groups.m_circuits.GetItems();
        if (!CFileManager::IsFileInFolder(m_strProjectFolder, name)) {
            std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
            std::string error;
            if (!bytes || !SafeSaveFileInFolder(m_strProjectFolder + name, *bytes, &error)) {
                Prompt().ShowError("파일을 복사할 수 없습니다.\n\n" + m_strProjectFolder + name);
                return;
            }
            CDocumentBase* doc = CreateCircuitWindow(name);
            if (doc && circuits.count(name)) {
                if (!m_fileManager.LoadArchive(path, 1, name, doc))
                    DropUnreadWindow(name);
                else
                    m_tree.AddProjectCircuit(name);
            }
        } else if (m_tree.AddProjectCircuit(name) == 1) {
            CDocumentBase* doc = CreateCircuitWindow(name);
            if (doc && circuits.count(name) && !m_fileManager.LoadArchive(path, 1, name, doc))
                DropUnreadWindow(name);
        }
        // The schematic joined the project: its line is in the project file at once.
        WriteProjectFile();
        return;
    }
    Prompt().ShowWarning("잘못된 파일을 열었습니다");
}

void CProjectWorkspace::ShowAlreadyOpen(int nTemplate, const std::string& title)
{
    // Said first, then the window the learner was looking for comes forward.
    Prompt().ShowWarning(kAlreadyOpenText);
    m_windows.BringToTop(nTemplate, title);
}

void CProjectWorkspace::OpenExample(const std::string& path)
{
    if (IsSimulating()) {
        Prompt().ShowWarning(kExampleWhileSimulatingText);
        return;
    }
    if (BringExampleCopyForward(path))
        return;
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        Prompt().ShowError(CExampleLink::NoSuchExampleText(CFileManager::GetFileName(path)));
        return;
    }
    const std::string extension = CFileManager::GetExtension(CFileManager::GetFileName(path));
    if (EqualNoCaseAscii(extension, "RPG")) {
        OpenRealExample(path);
        return;
    }
    if (!EqualNoCaseAscii(extension, "CPG")) {
        OpenByExtension(path);
        return;
    }
    if (!CanReadSchematic(path) || !m_windows.HasTemplate(IDocumentWindows::schematicTemplate))
        return;
    const std::string title = "[ECT] - " + std::to_string(s_nSchematicCounter);
    CDocumentBase* doc = CreateEctCircuitWindow(title);
    if (!doc || !m_groups.m_registry.GetItems().count(title))
        return;
    ++s_nSchematicCounter;
    // Read through the archive, not opened: the drawing keeps no path, as a new one.
    if (!m_fileManager.LoadArchive(path, 3, title, doc)) {
        DropUnreadWindow(title);
        return;
    }
    m_tree.AddEtcFile(title);
    m_exampleCopies[path] = {IDocumentWindows::schematicTemplate, title};
}

bool CProjectWorkspace::BringExampleCopyForward(const std::string& path)
{
    const auto it = m_exampleCopies.find(path);
    if (it == m_exampleCopies.end())
        return false;
    const auto& [nTemplate, title] = it->second;
    // Saved under a name of its own, or closed, the copy is no longer the example's.
    const bool kept = nTemplate == IDocumentWindows::schematicTemplate
                          ? m_groups.m_registry.GetItems().count(title) != 0
                          : m_groups.m_reals.GetItems().count(title) != 0;
    const std::vector<std::string> open = m_windows.GetWindowTitles(nTemplate);
    if (!kept || std::find(open.begin(), open.end(), title) == open.end()) {
        m_exampleCopies.erase(it);
        return false;
    }
    m_windows.BringToTop(nTemplate, title);
    return true;
}

void CProjectWorkspace::OpenRealExample(const std::string& path)
{
    if (!m_windows.HasTemplate(IDocumentWindows::realTemplate))
        return;
    const std::string title = "[실배선] - " + std::to_string(s_nRealCounter);
    CDocumentBase* doc = CreateRealWindow(title);
    if (!doc || !m_groups.m_reals.GetItems().count(title))
        return;
    ++s_nRealCounter;
    if (!LoadRealDrawing(path, doc)) {
        DropUnreadRealWindow(title);
        return;
    }
    // Read, not opened: the drawing keeps no path, as a new one, so its first save asks for a name
    // and never writes the shipped file.
    doc->SetPathName({});
    m_tree.AddRealCircuit(title);
    m_exampleCopies[path] = {IDocumentWindows::realTemplate, title};
}

bool CProjectWorkspace::CanReadSchematic(const std::string& path) const
{
    // Read into a document of its own, with no window and a history of its own: nothing of the
    // program changes whatever the file holds.
    CUndoManager history;
    CCircuitDoc scratch(&history);
    std::string error;
    if (scratch.LoadFromFile(path, &error))
        return true;
    Prompt().ShowError("'" + path + "' 파일을 읽을 수 없습니다.\n" + scratch.GetLoadFailureReason());
    return false;
}

void CProjectWorkspace::DropUnreadWindow(const std::string& title)
{
    // The file changed between the check and the load: the empty window goes again, unasked (its
    // document is unmodified), and takes its group entries with it.
    m_windows.CloseWindows(IDocumentWindows::schematicTemplate, title);
    m_groups.m_circuits.GetItems().erase(title);
    m_groups.m_registry.GetItems().erase(title);
}

bool CProjectWorkspace::CanAddToProject(const std::string& path) const
{
    if (CFileManager::GetDirectory(path) != CFileManager::GetDirectory(m_strProjectFilePath))
        return true;
    const std::string name = CFileManager::GetFileNamePart(path);
    auto it = m_tree.GetProjectLines().find(name);
    return !(it != m_tree.GetProjectLines().end() && it->second == name);
}

void CProjectWorkspace::NewProject()
{
    if (IsSimulating())
        return;
    RunNewProject();
}

void CProjectWorkspace::RunNewProject()
{
    if (!m_strProjectName.empty() &&
        Prompt().AskYesNo("현재 프로젝트가 열려 있습니다. 계속 계속 하시겠습니까?") != PromptAnswer::yes)
        return;
    std::optional<NewProjectFields> fields;
    if (m_runNewProject) {
        fields = m_runNewProject();
    } else {
        CNewProjectDlg dlg(m_strInstallFolder, DefaultProjectsFolder(), m_pPrompt);
        if (dlg.exec() == QDialog::Accepted)
            fields = NewProjectFields{dlg.GetProjectName(), dlg.GetProjectPath(), dlg.GetDescription()};
    }
    if (!fields)
        return;
    if (std::string refusal = CheckProjectName(fields->name); !refusal.empty()) {
        Prompt().ShowWarning(refusal);
        return;
    }
    LoadPartCatalogue();
    const std::string p = fields->name;
    std::string f = fields->path;
    if (f.empty() || !CFileManager::IsPathSeparator(f.back()))
        f += '/';
    const bool existed = CFileManager::FileExists(f + p);
    if (existed && Prompt().AskYesNo("만들려는 폴더가 존재 합니다. 계속하시겠습니까?") != PromptAnswer::yes)
        return;
    // The folder is made (with its parents: the projects folder may not exist yet) and found
    // writable before anything is shown as created; otherwise one message and no project.
    if (!PrepareProjectFolder(f + p)) {
        Prompt().ShowError("프로젝트 폴더를 만들 수 없습니다.\n\n" + f + p +
                           "\n\n쓰기 권한이 있는 다른 경로를 선택해 주세요.");
        return;
    }

    if (!CloseProjectCircuitWindows())
        return;
    // The project giving way leaves every page it lists in its file.
    WriteProjectFile();
    m_tree.ClearProjectCircuits();
    DropClosedDrawingItems();
    m_strProjectName = p;
    m_strProjectFolder = f + p;
    m_strDescription = fields->description;
    m_tree.SetProjectName(p + ".EPJ");
    m_strProjectFolder += '/';
    m_strProjectFilePath = m_strProjectFolder + p + ".EPJ";
    m_carried.clear();
    m_tail.clear();
    m_fileManager.CreateEmptyFile(m_strProjectFilePath);
    m_fileList.CreatePartListFile(m_strProjectFolder + p + ".xls");
    m_tree.AddProjectCircuit(p + ".xls");
    const std::string first =
        existed ? CFileManager::NextCircuitFileName(m_strProjectFolder, m_strProjectFilePath) : p + "_1.CPG";
    m_tree.AddProjectCircuit(first);
    CreateDocumentFile(m_strProjectFolder + first, 1, first);
    WriteProjectFile();
    m_tree.RebuildTree();
    ClearPartList();
}

std::string CProjectWorkspace::DefaultProjectsFolder()
{
    // The toolkit's home folder is $HOME, or the root folder when it is unset or empty.
    const std::string base = QDir::homePath().toStdString();
    return base + (base.ends_with('/') ? "" : "/") + "Zarvo/";
}

bool CProjectWorkspace::PrepareProjectFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec))
        return false;
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

void CProjectWorkspace::OnFileNew()
{
    if (IsSimulating())
        return;
    std::optional<int> choice;
    if (m_runNewFile) {
        choice = m_runNewFile();
    } else {
        CNewFileDlg dlg(m_strInstallFolder);
        if (dlg.exec() == QDialog::Accepted)
            choice = dlg.GetChoice();
    }
    if (!choice)
        return;
    if (*choice == 1) {
        RunNewProject();
    } else if (*choice == 2) {
        if (!m_windows.HasTemplate(IDocumentWindows::schematicTemplate))
            return;
        if (!IsProjectOpen() || Prompt().AskYesNo("현재의 프로젝트에 추가 시키겠습니까?") != PromptAnswer::yes) {
            const std::string title = "[ECT] - " + std::to_string(s_nSchematicCounter);
            m_tree.AddEtcFile(title);
            CreateEctCircuitWindow(title);
            ++s_nSchematicCounter;
            return;
        }
        std::string projectName = m_tree.GetShownProjectName();
        const std::size_t at = projectName.find(".EPJ");
        if (at == std::string::npos || at > 100)
            projectName += ".EPJ";
        const std::string s = CFileManager::NextCircuitFileName(m_strProjectFolder, projectName);
        m_tree.AddProjectCircuit(s);
        m_tree.RebuildTree();
        CreateDocumentFile(m_strProjectFolder + s, 1, s);
        // The page the tree lists is in the project file at once: the file is never behind the tree.
        WriteProjectFile();
    } else if (*choice == 3) {
        const std::string title = "[실배선] - " + std::to_string(s_nRealCounter);
        ++s_nRealCounter;
        CreateRealWindow(title);
        m_tree.AddRealCircuit(title);
    }
}

void CProjectWorkspace::CloseProject()
{
    if (IsSimulating() || !IsProjectOpen())
        return;
    if (Prompt().AskYesNo("현재 프로젝트를 닫으시겠습니까?") != PromptAnswer::yes)
        return;
    // A drawing window kept open by its own question keeps the project open too.
    if (!CloseProjectCircuitWindows())
        return;
    // The closed project leaves every page it lists in its file.
    WriteProjectFile();
    m_tree.ResetProjectName();
    m_tree.ClearProjectCircuits();
    DropClosedDrawingItems();
    ClearPartList();
    ClearCircuitItems();
    m_carried.clear();
    m_tail.clear();
    // Nothing of the closed project stays: no dialog starts in its folder and no save goes there.
    m_strProjectFolder.clear();
    m_strProjectFilePath.clear();
    m_strProjectName.clear();
    m_strDescription.clear();
}
