/*
 * Fills the element pane of the main frame and opens the help and description windows on demand.
 * The palette reaches the active view, the project's schematics and the run state through a small
 * host object that asks the frame anew at each call. Activating a drawing window turns the palette
 * to the matching page, and the describe command then picks its element from either the drawing or
 * that palette. Help and description windows are made at first use and held by guarded pointers,
 * so a window deleted elsewhere is simply made again. All of them draw on one set of books, chosen
 * in GetBooks().
 */
#include "app/CLearningAids.h"

#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "platform/settings/CInstallFolder.h"
#include "platform/ui/CFrameBase.h"
#include "platform/ui/CViewBase.h"
#include "platform/doc/CommandIds.h"
#include "schematic/CCircuitItem.h"
#include "schematic/ui/CCircuitFrame.h"
#include "schematic/ui/CCircuitView.h"
#include "schematic/ui/describe/CElementHelpDlg.h"
#include "platform/ui/help/CHelpBooks.h"
#include "schematic/ui/palette/CCircuitTab.h"
#include "schematic/ui/palette/CCircuitTree.h"
#include "schematic/ui/palette/cElementTab.h"
#include "wiring/editor/ui/CRealElementHelpDlg.h"
#include "wiring/editor/ui/CRealFrame.h"
#include "wiring/editor/ui/cRealElementTree.h"
#include "wiring/editor/ui/cRealElementView.h"

#include "model/CElementLibrary.h"

#include <QApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>

namespace {
constexpr std::int32_t kCategoryTerminalBlock = 15;
constexpr std::int32_t kCategoryShape = 355;
} // namespace

CDocumentBase* CMainFramePaletteHost::GetActiveDocument() const
{
    CFrameBase* frame = m_frame.GetActiveChild();
    CViewBase* view = frame ? frame->GetActiveView() : nullptr;
    return view ? view->GetDocument() : nullptr;
}

CCircuitView* CMainFramePaletteHost::GetActiveCircuitView() const
{
    CFrameBase* frame = m_frame.GetActiveChild();
    // The cast gives null for a view of another kind, so callers need just one null test for "no
    // schematic in front".
    return frame ? dynamic_cast<CCircuitView*>(frame->GetActiveView()) : nullptr;
}

CCircuitItem* CMainFramePaletteHost::FindProjectSchematic(const std::string& title) const
{
    auto& items = m_frame.GetDocumentGroups().m_circuits.GetItems();
    const auto it = items.find(title);
    // The map entry keeps ownership; the caller gets a borrowed pointer, or null for an unknown
    // title.
    return it == items.end() ? nullptr : it->second.get();
}

CCircuitItem* CMainFramePaletteHost::FindOutsideSchematic(const std::string& title) const
{
    auto& items = m_frame.GetDocumentGroups().m_registry.GetItems();
    const auto it = items.find(title);
    return it == items.end() ? nullptr : it->second.get();
}

bool CMainFramePaletteHost::IsSimulating() const
{
    return m_frame.IsSimulating();
}

// Being a child of the frame ties this object's life to it and lets the frame's OpenHelpBook()
// find it with findChild().
CLearningAids::CLearningAids(CMainFrame& frame, CSimulatorApp* app)
    : QObject(&frame), m_frame(frame), m_paletteHost(frame)
{
    // Without the application object the install folder is found as the program finds it.
    const std::string folder = app ? app->GetInstallFolder() : CInstallFolder::Locate(nullptr);
    m_strInstallFolder = folder;
    if (QDockWidget* pane = frame.GetPane(CMainFrame::ElementPane)) {
        m_pElementTab = new cElementTab(folder, &m_paletteHost, pane);
        m_pPartTree = new cRealElementTree;
        m_pPartTree->PlaceInto(m_pElementTab->GetWiringSplitter());
        CMainFrame* main = &frame;
        m_pPartTree->SetReturnToSelectMode([main] {
            // The window list is read at each call, so wiring windows opened after this setup are
            // reached too.
            for (QMdiSubWindow* window : main->GetMdiArea()->subWindowList())
                if (auto* wiring = dynamic_cast<CRealFrame*>(window))
                    wiring->ReturnToSelectMode();
        });
        if (cRealElementView* preview = m_pPartTree->GetPreview())
            preview->SetDescriptionHandler(
                [this](CObj* part) { CRealElementHelpDlg::OpenFor(m_pPartDescription, &m_frame, part, GetBooks()); });
        // QDockWidget::setWidget() does not delete the widget it replaces, so the old one is
        // fetched first and deleted after the swap.
        QWidget* old = pane->widget();
        pane->setWidget(m_pElementTab);
        delete old;
        // The palette shows the page of the drawing in front: symbols beside a schematic, wiring
        // parts beside a wiring drawing. Another window (none, or a preview) leaves it as it is.
        connect(frame.GetMdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
            if (dynamic_cast<CCircuitFrame*>(window))
                m_pElementTab->setCurrentWidget(m_pElementTab->GetCircuitTab());
            else if (dynamic_cast<CRealFrame*>(window))
                m_pElementTab->setCurrentWidget(m_pElementTab->GetWiringSplitter());
        });
    }
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them forward.
CLearningAids::~CLearningAids() = default;

void CLearningAids::BringToFront(QWidget* window)
{
    // A window the learner minimised comes back: the page asked for must be seen.
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

CHelpBooks* CLearningAids::GetBooks() const
{
    if (CHelpBooks* books = CHelpBooks::Instance())
        return books;
    // Built at the first request and then kept, since windows are handed this pointer and go on
    // using it.
    if (!m_pOwnBooks)
        m_pOwnBooks = std::make_unique<CHelpBooks>(m_strInstallFolder);
    return m_pOwnBooks.get();
}

bool CLearningAids::OpenHelpBook(const std::string& windowsSubPath)
{
    if (!m_pHelpWindow) {
        m_pHelpWindow = new CHelpWindow(GetBooks(), &m_frame);
        // With a parent the widget would otherwise be embedded in the frame; this flag keeps it a
        // separate window that the frame still owns.
        m_pHelpWindow->setWindowFlag(Qt::Window);
        // A practice example named by a page is a plain file name in the "Example" folder.
        m_pHelpWindow->SetExampleOpener([this](const std::string& name) {
            m_frame.OpenExample(CInstallFolder(m_strInstallFolder).ResolveInstallPath("\\Example\\" + name));
        });
    }
    // On failure a newly made window stays hidden and is reused by the next call.
    if (!m_pHelpWindow->OpenBook(windowsSubPath))
        return false;
    BringToFront(m_pHelpWindow);
    return true;
}

CElectricObj* CLearningAids::GetPaletteSymbol() const
{
    CCircuitTab* tab = m_pElementTab ? m_pElementTab->GetCircuitTab() : nullptr;
    const int standard = tab ? tab->currentIndex() : -1;
    // Pages 0 and 1 double as the tree number passed to GetTree(); a missing tab gives -1 and ends
    // here too, so tab is not null below.
    if (standard != 0 && standard != 1)
        return nullptr;
    CElementLibrary* library = tab->GetTree(standard)->GetCurrentLibrary();
    if (!library || library->GetSelectedIndex() == CElementLibrary::nNoSelection)
        return nullptr;
    return library->GetAt(library->GetSelectedIndex());
}

void CLearningAids::DescribeSelection()
{
    // The symbol chosen in the palette is described while the palette has the focus, or when no
    // drawing has a selected element to describe.
    CCircuitView* view = m_paletteHost.GetActiveCircuitView();
    const QWidget* focus = QApplication::focusWidget();
    const bool paletteFocused = m_pElementTab && focus && m_pElementTab->isAncestorOf(focus);
    CElectricObj* element = nullptr;
    // With two elements selected in the drawing and the focus there, the first is described; once
    // the focus moves into the palette, its symbol is taken instead, and if none is chosen nothing
    // opens.
    if (!paletteFocused && view && !view->GetSelection().empty())
        element = view->GetSelection().front();
    else
        element = GetPaletteSymbol();
    if (!element)
        return;
    // Elements of these two categories get no description; a window already open keeps what it
    // shows.
    if (element->GetCategory() == kCategoryTerminalBlock || element->GetCategory() == kCategoryShape)
        return;
    if (!m_pDescription) {
        m_pDescription = new CElementHelpDlg(GetBooks(), &m_frame);
        m_pDescription->setWindowFlag(Qt::Window);
        // Closing runs the frame's command, which deletes the window; the QPointer then turns null
        // and the next request builds a new one.
        m_pDescription->SetCloseHandler([this] { m_frame.ExecuteCommand(ZarvoCmd::DescriptionClosed); });
        m_frame.SetDescriptionWindow(m_pDescription);
    }
    m_pDescription->ShowElement(*element);
    BringToFront(m_pDescription);
}
