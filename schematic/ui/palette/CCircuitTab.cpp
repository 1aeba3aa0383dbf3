/*
 * Holds the KS and IEC symbol pages and connects each library tree with its view. The constructor
 * creates the trees and views, gives them this tab, and then lets each tree fill itself. Filling
 * calls back into LoadSymbolLibrary, which appends a library to that tree and reads the file into
 * it. Drawing and hit testing later go to whichever library is current in the tree concerned, so
 * the trees hold the selection and the tab only passes requests on.
 */
#include "schematic/ui/palette/CCircuitTab.h"

#include "model/CElementLibrary.h"
#include "platform/settings/CInstallFolder.h"
#include "platform/ui/CQtUserPrompt.h"
#include "platform/doc/IUserPrompt.h"
#include "schematic/ui/CSchematicHost.h"
#include "schematic/ui/palette/CCircuitTree.h"
#include "schematic/ui/palette/CLibraryView.h"

#include <QApplication>
#include <QFileInfo>
#include <QSplitter>

// The order of the names is the order of the tree's items and of its libraries. The list is built
// on the first call and shared afterwards.
const std::vector<std::string>& CCircuitTab::KsFiles()
{
    static const std::vector<std::string> files = {
        "POWERKS.LIB",      "LINEKS.LIB",       "SWITCHKS.LIB", "SWITCHCONTROLKS.LIB", "FUSE&LAMPKS.LIB",
        "OUTPUTCOILKS.LIB", "SWITCHCOILKS.LIB", "MOTORKS.LIB",  "BUZER&BELLKS.Lib",    "INDUCTANCEKS.LIB",
        "DIAGRAMKS.LIB",    "PLC.LIB",          "MEASUREKS.LIB"};
    return files;
}

const std::vector<std::string>& CCircuitTab::IecFiles()
{
    static const std::vector<std::string> files = {
        "POWERIEC.LIB",      "LINEIEC.LIB",       "SWITCHIEC.LIB", "SWITCHCONTROLIEC.LIB", "FUSE&LAMPIEC.LIB",
        "OUTPUTCOILIEC.LIB", "SWITCHCOILIEC.LIB", "MOTORIEC.LIB",  "BUZER&BELLIEC.Lib",    "INDUCTANCEIEC.LIB",
        "DIAGRAMIEC.LIB",    "PLC.LIB",           "MEASUREIEC.LIB"};
    return files;
}

CCircuitTab::CCircuitTab(std::string installFolder, IPaletteHost* host, QWidget* parent)
    : QTabWidget(parent), m_strInstallFolder(std::move(installFolder)), m_pHost(host)
{
    setObjectName(QStringLiteral("CircuitTab"));
    m_pKSTree = new CKSCircuitTree;
    m_pKSView = new CKSCircuitView;
    m_pIECTree = new CIECCircuitTree;
    m_pIECView = new CIECCircuitView;
    // The casts give both pointers the common base type the braced list needs. The tab must be set
    // before FillTree, since a tree without a tab only adds empty libraries.
    for (CCircuitTree* tree : {static_cast<CCircuitTree*>(m_pKSTree), static_cast<CCircuitTree*>(m_pIECTree)})
        tree->SetTab(this);
    for (CLibraryView* view : {static_cast<CLibraryView*>(m_pKSView), static_cast<CLibraryView*>(m_pIECView)})
        view->SetTab(this);

    // IEC first, then KS, both at position 0: KS ends up as tab 0.
    for (int standard : {1, 0}) {
        auto* splitter = new QSplitter(Qt::Vertical);
        splitter->addWidget(GetTree(standard));
        splitter->addWidget(GetView(standard));
        splitter->setSizes({175, 400});
        splitter->setCollapsible(0, true);
        (standard == 0 ? m_pKSSplitter : m_pIECSplitter) = splitter;
        insertTab(0, splitter, standard == 0 ? QStringLiteral("KS") : QStringLiteral("IEC"));
    }
    // Inserting KS in front of IEC leaves IEC, the first tab added, as the current one, so KS has
    // to be selected explicitly.
    setCurrentIndex(0);
    // FillTree comes back through LoadSymbolLibrary and GetTree, so the tree pointers and the
    // install folder must already be set.
    m_pKSTree->FillTree();
    m_pIECTree->FillTree();
    m_pKSView->OnInitialUpdate();
    m_pIECView->OnInitialUpdate();
}

CCircuitTab::~CCircuitTab() = default;

// Any standard other than 0 gives the IEC tree; callers that must refuse other values check first,
// as LoadSymbolLibrary does.
CCircuitTree* CCircuitTab::GetTree(int standard) const
{
    return standard == 0 ? static_cast<CCircuitTree*>(m_pKSTree) : static_cast<CCircuitTree*>(m_pIECTree);
}

CLibraryView* CCircuitTab::GetView(int standard) const
{
    return standard == 0 ? static_cast<CLibraryView*>(m_pKSView) : static_cast<CLibraryView*>(m_pIECView);
}

int CCircuitTab::ReadLibraryFile(const std::string& path, CElementLibrary& library, std::string* error)
{
    // The palette only reads: a read-only library file stays as it is.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = library.LoadFromFile(path, error);
    // Override cursors are stacked, so each set needs its restore, also when loading failed.
    QApplication::restoreOverrideCursor();
    return ok ? 1 : 0;
}

bool CCircuitTab::LoadSymbolLibrary(int standard, const std::string& fileName)
{
    if (standard != 0 && standard != 1)
        return false;
    const CInstallFolder install(m_strInstallFolder);
    const std::string path = install.ResolveInstallPath("\\Library\\" + fileName);
    // The library is appended before reading and stays after a failure. FillTree relies on this:
    // it takes the last library for every file, and positions keep matching the file list.
    CElementLibrary* library = GetTree(standard)->AddLibrary();
    if (ReadLibraryFile(path, *library))
        return true;
    // An install folder without any Library folder has nothing to read: its trees stay empty
    // without 26 messages in a row.
    if (!QFileInfo(QString::fromStdString(install.ResolveInstallPath("\\Library"))).isDir())
        return false;
    IUserPrompt* prompt = GetSchematicHost().GetPrompt();
    // Used only when the host supplies no prompt.
    CQtUserPrompt fallback;
    (prompt ? *prompt : fallback).MessageBox(kLoadFailed, {}, PromptButtons::ok, PromptIcon::warning);
    return false;
}

void CCircuitTab::DrawKSLibrary(QPainter& painter, CLibraryView* view)
{
    (void)view;
    // No library is current until one is clicked, and then nothing is drawn.
    if (CElementLibrary* library = m_pKSTree->GetCurrentLibrary())
        library->Draw(painter, nullptr);
}

void CCircuitTab::DrawIECLibrary(QPainter& painter, CLibraryView* view)
{
    (void)view;
    if (CElementLibrary* library = m_pIECTree->GetCurrentLibrary())
        library->Draw(painter, nullptr);
}

// Without a current library the answer is nNoSelection, so callers need no separate check for an
// empty page.
int CCircuitTab::HitTestLibrary(int flag, int x, int y)
{
    CElementLibrary* library = GetTree(flag == 0 ? 0 : 1)->GetCurrentLibrary();
    return library ? library->HitTest(x, y) : CElementLibrary::nNoSelection;
}

CElectricObj* CCircuitTab::GetLibraryElementAt(int flag, int x, int y)
{
    CElementLibrary* library = GetTree(flag == 0 ? 0 : 1)->GetCurrentLibrary();
    return library ? library->ElementFromPoint(x, y) : nullptr;
}
