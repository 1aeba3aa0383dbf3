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

bool CAppCircuitFrameHost::WriteArchive(const std::string& path, int nKind, const std::string& name,
                                        CCircuitDoc* document, bool existing)
{
    CFileManager& files = m_workspace.GetFileManager();
    return existing ? files.SaveArchiveExisting(path, nKind, name, document)
                    : files.SaveArchive(path, nKind, name, document);
}

void CAppCircuitFrameHost::RetitleOther(const std::string& oldTitle, const std::string& path, CCircuitDoc* document)
{
    // Registered again under the new title, so the next save of the window still finds it.
    CDocumentRegistry& registry = m_workspace.GetDocumentGroups().m_registry;
    registry.GetItems().erase(oldTitle);
    registry.Register(path, document);
    m_tree.RemoveFile(oldTitle);
    m_tree.AddEtcFile(path);
    if (m_pApp)
        m_pApp->AddRecentFile(path);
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
    std::int32_t count = 0;
    for (const auto& [title, document] : GetProjectCircuits()) {
        std::vector<std::string> added;
        // The part's type text ("타입") is the catalogue's name for its type code.
        document->SetCatalogue(&groups.m_circuits.GetCatalogue());
        document->CollectParts(parts, added, count);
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
