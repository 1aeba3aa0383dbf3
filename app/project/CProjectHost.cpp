/*
 * Builds the project side of the main frame and joins its objects by pointers and callbacks. The
 * tree and the parts list go into the frame's panes, and the workspace works on the frame's
 * document groups, the drawing windows and the tree. A closing window reaches the workspace
 * through the close check, or the application through its frame host. The constructor makes each
 * object after those it refers to, and the destructor cuts the windows' links before their targets
 * go.
 */
#include "app/project/CProjectHost.h"

#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/partlist/CPartKindOrder.h"
#include "app/partlist/CPartListDB.h"
#include "app/partlist/cPartListView.h"
#include "app/project/CAppCircuitFrameHost.h"
#include "app/project/CAppRealFrameHost.h"
#include "app/project/CMdiDocumentWindows.h"
#include "app/project/CProjectWorkspace.h"
#include "app/project/cProjectTree.h"

#include "platform/ui/CWinAppBase.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitItem.h"
#include "platform/doc/IUserPrompt.h"

#include <QDockWidget>

CProjectHost::CProjectHost(CMainFrame& frame, CSimulatorApp* pApp)
    : m_pTree(new cProjectTree), m_pPartList(new cPartListView)
{
    if (QDockWidget* pane = frame.GetPane(CMainFrame::WorkspacePane))
        pane->setWidget(m_pTree);
    if (QDockWidget* pane = frame.GetPane(CMainFrame::PartListPane))
        pane->setWidget(m_pPartList);
    IUserPrompt* prompt = pApp ? &pApp->GetPrompt() : nullptr;
    const std::string installFolder = pApp ? pApp->GetInstallFolder() : std::string();
    const std::string catalogue = installFolder + "/" + CPartListDB::kCatalogueFile;
    // Asks the frame at each call instead of keeping a value, so the workspace and the parts list
    // follow the simulation as it starts and stops.
    auto isSimulating = [&frame] { return frame.IsSimulating(); };

    m_pWindows = std::make_unique<CMdiDocumentWindows>(frame.GetMdiArea(), pApp ? pApp->GetUndoManager() : nullptr);
    CDocumentGroups& groups = frame.GetDocumentGroups();
    m_pWorkspace = std::make_unique<CProjectWorkspace>(groups, *m_pWindows, *m_pTree, prompt);
    // Set once the workspace exists, as the check calls into it. A false from OnWindowClosing, as
    // while simulating, keeps the window open.
    m_pWindows->SetCloseCheck([this](int nTemplate, const std::string& title, CDocumentBase* pDocument) {
        return m_pWorkspace->OnWindowClosing(nTemplate, title, pDocument);
    });
    m_pCircuitHost = std::make_unique<CAppCircuitFrameHost>(frame, *this, *m_pWorkspace, *m_pTree, m_pPartList, pApp);
    m_pWindows->SetCircuitFrameHost(m_pCircuitHost.get());
    m_pRealHost = std::make_unique<CAppRealFrameHost>(frame, *m_pWorkspace, *m_pTree, pApp);
    m_pWindows->SetRealFrameHost(m_pRealHost.get());
    m_pWorkspace->SetSimulatingTest(isSimulating);
    m_pWorkspace->SetCataloguePath(catalogue);
    m_pWorkspace->SetInstallFolder(installFolder);
    m_pWorkspace->SetPartListPane(m_pPartList);
    // Without an application both callbacks stay empty; the workspace tests them before calling.
    if (pApp)
        m_pWorkspace->SetRecentLists([pApp](const std::string& path) { pApp->AddRecentProject(path); },
                                     [pApp](const std::string& path) { pApp->AddRecentFile(path); });

    m_pGroups = &groups;
    m_pPrompt = prompt;
    m_pPartList->SetParts(&groups.m_circuits.GetParts());
    m_pPartList->SetCataloguePath(catalogue);
    m_pPartList->SetPrompt(prompt);
    m_pPartList->SetSimulatingTest(isSimulating);
    // A row's kinds in the order its element makes, the element looked up in the project's open
    // schematics.
    m_pPartList->SetKindOrder(
        [&groups](const std::string& name, const std::string& type, std::vector<std::string>& kinds) {
            // Gathered anew at each call, since schematics open and close; an entry without a
            // document is passed over.
            std::vector<const CCircuitDoc*> documents;
            for (const auto& [title, item] : groups.m_circuits.GetItems())
                if (item && item->m_pDocument)
                    documents.push_back(item->m_pDocument);
            const CElectricObj* element =
                CPartKindOrder::FindElement(documents, groups.m_circuits.GetCatalogue(), name, type);
            // With no element found, kinds is left as it came and the result is false.
            if (element)
                CPartKindOrder::OrderForElement(kinds, *element);
            return element != nullptr;
        });

    frame.SetFileOpener([this](const std::string& path) { m_pWorkspace->OpenByExtension(path); });
}

CProjectHost::~CProjectHost()
{
    // Windows still open ask nothing of a workspace that is going.
    m_pWindows->SetCloseCheck({});
    // Members are destroyed in reverse order of declaration, the two hosts before the windows
    // object, so it must let go of both pointers first.
    m_pWindows->SetCircuitFrameHost(nullptr);
    m_pWindows->SetRealFrameHost(nullptr);
}

void CProjectHost::BeforeWindowsClose()
{
    // Writes nothing without an open project. The workspace reports a failed save itself, so the
    // result is not used here.
    m_pWorkspace->WriteProjectFile();
}

void CProjectHost::SavePartListOnClose()
{
    if (!m_pTree->IsProjectOpen() || !m_bPartListFlag)
        return;
    IUserPrompt& prompt = m_pPrompt ? *m_pPrompt : AfxGetPrompt();
    // Any answer but no goes on to the export.
    if (prompt.AskYesNo("프로젝트가 열려 있습니다. \n\n파트리스트를 저장 하시겠습니까?") == PromptAnswer::no)
        return;
    // The project name is "P1" after New Project but "P1.EPJ" after loading a file; stripping the
    // extension gives "P1.xls" for both.
    const std::string path =
        m_pWorkspace->GetProjectFolder() + CFileManager::StripExtension(m_pWorkspace->GetProjectName()) + ".xls";
    m_pGroups->m_circuits.TransferPartList(path, 2);
}
