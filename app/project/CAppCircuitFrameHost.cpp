#include "app/project/CAppCircuitFrameHost.h"

#include "app/CDocumentGroups.h"
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/partlist/cPartListView.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "app/project/IDocumentWindows.h"
#include "app/project/cProjectTree.h"
#include "platform/ui/CWinAppBase.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/IUserPrompt.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitItem.h"
#include "platform/io/FolderPath.h"

#include <filesystem>
#include <set>

CAppCircuitFrameHost::CAppCircuitFrameHost(CMainFrame& frame, CProjectHost& projectHost, CProjectWorkspace& workspace,
                                           cProjectTree& tree, cPartListView* partList, CSimulatorApp* app)
    : m_frame(frame), m_projectHost(projectHost), m_workspace(workspace), m_tree(tree), m_pPartList(partList),
      m_pApp(app)
{
}

bool CAppCircuitFrameHost::IsSimulating() const
{
    return m_frame.IsSimulating();
}

IUserPrompt& CAppCircuitFrameHost::GetPrompt()
{
    return m_pApp ? m_pApp->GetPrompt() : AfxGetPrompt();
}

ICircuitFrameHost::Group CAppCircuitFrameHost::FindGroup(const std::string& title) const
{
    CDocumentGroups& groups = m_workspace.GetDocumentGroups();
    if (groups.m_circuits.GetItems().count(title))
        return Group::project;
    if (groups.m_registry.GetItems().count(title))
        return Group::other;
    return Group::none;
}

std::string CAppCircuitFrameHost::GetProjectFolder() const
{
    return m_workspace.GetProjectFolder();
}

std::string CAppCircuitFrameHost::GetProjectFilePath() const
{
    return m_workspace.GetProjectFilePath();
}

namespace {
// The title under which the group's map holds the document; empty when it holds it under none.
template <class Map> std::string CircuitHostEntryOf(const Map& items, const CCircuitDoc* document)
{
    for (const auto& [title, item] : items)
        if (item && item->m_pDocument == document)
            return title;
    return {};
}
} // namespace

bool CAppCircuitFrameHost::WriteArchive(const std::string& path, int nKind, const std::string& name,
                                        CCircuitDoc* document, bool existing)
{
    // The file utility records a stored document under the name it is given, in the map of the
    // kind: the document's own entry there, and no entry at all where it has none (a drawing that
    // moves to another file is entered under its new title afterwards), so that no second entry
    // ever names one drawing.
    CDocumentGroups& groups = m_workspace.GetDocumentGroups();
    std::string entry;
    bool listed = false;
    auto store = [&](auto& items) {
        entry = CircuitHostEntryOf(items, document);
        if (entry.empty())
            entry = name;
        listed = items.count(entry) != 0;
    };
    if (nKind == ArchiveKind::projectSchematic)
        store(groups.m_circuits.GetItems());
    else
        store(groups.m_registry.GetItems());
    CFileManager& files = m_workspace.GetFileManager();
    const bool written = existing ? files.SaveArchiveExisting(path, nKind, entry, document)
                                  : files.SaveArchive(path, nKind, entry, document);
    if (!listed) {
        if (nKind == ArchiveKind::projectSchematic)
            groups.m_circuits.GetItems().erase(entry);
        else
            groups.m_registry.GetItems().erase(entry);
    }
    // A drawing's save is a rewrite of the project file too: every page the tree lists is in it.
    if (written)
        m_workspace.WriteProjectFile();
    return written;
}

void CAppCircuitFrameHost::Retitle(const std::string& oldTitle, const std::string& newTitle, Group group,
                                   CCircuitDoc* document)
{
    CDocumentGroups& groups = m_workspace.GetDocumentGroups();
    const bool wasProject = groups.m_circuits.GetItems().count(oldTitle) != 0;
    groups.m_circuits.GetItems().erase(oldTitle);
    groups.m_registry.GetItems().erase(oldTitle);
    // The old title's item stays when it names a file (a project schematic, a drawing opened or
    // saved before), to be opened again from there; a new drawing's "[ECT] - n" names none.
    const std::string oldFile = wasProject ? m_workspace.GetProjectFolder() + oldTitle : oldTitle;
    const bool namesAFile =
        (wasProject || std::filesystem::path(oldTitle).is_absolute()) && CFileManager::FileExists(oldFile);
    if (oldTitle != newTitle && !namesAFile)
        m_tree.RemoveFile(oldTitle);
    if (group == Group::project) {
        groups.m_circuits.Add(newTitle, document);
        m_tree.AddProjectCircuit(newTitle);
        m_workspace.WriteProjectFile();
        AddRecentProject(m_workspace.GetProjectFilePath());
        return;
    }
    groups.m_registry.Register(newTitle, document);
    if (!m_tree.IsListed(newTitle))
        m_tree.AddEtcFile(newTitle);
    if (m_pApp)
        m_pApp->AddRecentFile(newTitle);
}

bool CAppCircuitFrameHost::IsOpenElsewhere(const std::string& path, const CCircuitDoc* document) const
{
    CDocumentGroups& groups = m_workspace.GetDocumentGroups();
    const std::string folder = m_workspace.GetProjectFolder();
    for (const auto& [title, item] : groups.m_circuits.GetItems())
        if (item && item->m_pDocument && item->m_pDocument != document && IsSamePath(folder + title, path))
            return true;
    for (const auto& [title, item] : groups.m_registry.GetItems()) {
        if (!item || !item->m_pDocument || item->m_pDocument == document)
            continue;
        if (IsSamePath(title, path) || IsSamePath(item->m_pDocument->GetPathName(), path))
            return true;
    }
    return false;
}

void CAppCircuitFrameHost::AddRecentProject(const std::string& path)
{
    if (m_pApp)
        m_pApp->AddRecentProject(path);
}

void CAppCircuitFrameHost::RemoveFromGroups(const std::string& title)
{
    CDocumentGroups& groups = m_workspace.GetDocumentGroups();
    groups.m_circuits.GetItems().erase(title);
    groups.m_registry.GetItems().erase(title);
}

std::vector<std::pair<std::string, CCircuitDoc*>> CAppCircuitFrameHost::GetProjectCircuits() const
{
    std::vector<std::pair<std::string, CCircuitDoc*>> result;
    const auto& circuits = m_workspace.GetDocumentGroups().m_circuits.GetItems();
    for (const std::string& title : m_workspace.GetWindows().GetWindowTitles(IDocumentWindows::schematicTemplate)) {
        auto it = circuits.find(title);
        if (it != circuits.end() && it->second && it->second->m_pDocument)
            result.emplace_back(title, it->second->m_pDocument);
    }
    return result;
}

void CAppCircuitFrameHost::OpenFile(int nType)
{
    m_workspace.OpenFile(nType);
}

void CAppCircuitFrameHost::WriteProjectFile()
{
    m_workspace.WriteProjectFile();
}

void CAppCircuitFrameHost::BuildPartList()
{
    CDocumentGroups& groups = m_workspace.GetDocumentGroups();
    auto& circuits = groups.m_circuits.GetItems();
    const std::string folder = m_workspace.GetProjectFolder();
    // Project schematics that have no window yet are opened first, so every one is counted.
    std::vector<std::string> names;
    for (const auto& [key, name] : m_tree.GetProjectLines())
        names.push_back(name);
    for (const std::string& name : names) {
        if (circuits.count(name) || CFileManager::GetExtension(name) == "xls")
            continue;
        m_workspace.CreateCircuitWindow(name);
        auto it = circuits.find(name);
        if (it == circuits.end() || !it->second)
            break;
        m_workspace.GetFileManager().LoadArchive(folder + name, 1, name, it->second->m_pDocument);
        m_tree.AddProjectCircuit(name);
    }
    CPartMap& parts = groups.m_circuits.GetParts();
    std::set<std::string> reported;
    // A coil may stand on one drawing and its contacts on another: its record is the coil's.
    CPartSources sources;
    for (const auto& [title, document] : GetProjectCircuits()) {
        std::vector<std::string> added;
        // The part's type text ("타입") is the catalogue's name for its type code.
        document->SetCatalogue(&groups.m_circuits.GetCatalogue());
        document->CollectParts(parts, added, &sources);
        reported.insert(added.begin(), added.end());
    }
    if (reported.empty()) {
        parts.clear();
    } else {
        for (auto it = parts.begin(); it != parts.end();)
            it = reported.count(it->first) ? std::next(it) : parts.erase(it);
    }
    if (m_pPartList) {
        m_pPartList->Refresh();
        m_pPartList->update();
    }
    m_projectHost.SetPartListFlag(true);
}

void CAppCircuitFrameHost::SavePartList()
{
    if (m_workspace.GetProjectName().empty()) {
        GetPrompt().ShowWarning("파트리스트를 저장하지 못합니다.");
        return;
    }
    const std::string path =
        m_workspace.GetProjectFolder() + CFileManager::StripExtension(m_workspace.GetProjectName()) + ".xls";
    m_workspace.GetDocumentGroups().m_circuits.TransferPartList(path, 2);
    m_projectHost.SetPartListFlag(false);
}

bool CAppCircuitFrameHost::HasLearningBook(int which) const
{
    return m_frame.HasCmdHandler(which == 0 ? ZarvoCmd::Textbook : ZarvoCmd::Examples);
}

void CAppCircuitFrameHost::OpenLearningBook(int which)
{
    // The main frame's own commands open the books; the schematic frame does not handle them, so
    // routing ends there.
    m_frame.OnCmdMsg(which == 0 ? ZarvoCmd::Textbook : ZarvoCmd::Examples);
}

COLORREF CAppCircuitFrameHost::GetCurrentColour(std::uint32_t command) const
{
    const std::uint32_t colour = m_frame.GetColour(command);
    return colour == CMainFrame::kAutomaticColour ? COLORREF(0) : COLORREF(colour);
}

void CAppCircuitFrameHost::SetCurrentColour(std::uint32_t, COLORREF)
{
    // The main frame keeps the picked colour itself before it tells the frame.
}

std::string CAppCircuitFrameHost::GetFontName() const
{
    return m_frame.GetFontNameText();
}

int CAppCircuitFrameHost::GetFontSize() const
{
    const std::string& text = m_frame.GetFontSizeText();
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > 10000)
            return 0;
    }
    return value;
}

QRect CAppCircuitFrameHost::GetToolbarButtonRect(std::uint32_t command) const
{
    return m_frame.GetToolbarButtonRect(command);
}
