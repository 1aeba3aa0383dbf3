// The main frame's learning aids on the build's install folder: the Element Tree pane holds the
// symbol palette, which arms an element in the active schematic of the project, and the element
// description command explains the selected element until its window is closed.
#include "app/CLearningAids.h"
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "platform/doc/CScriptedPrompt.h"
#include "model/CElementLibrary.h"
#include "platform/ui/CFrameBase.h"
#include "platform/ui/CViewBase.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitItem.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/ui/CCircuitView.h"
#include "platform/doc/CommandIds.h"
#include "schematic/ui/describe/CElementHelpDlg.h"
#include "platform/ui/help/CHelpBrowser.h"
#include "schematic/ui/describe/CHelpWindow.h"
#include "schematic/ui/palette/CCircuitTab.h"
#include "schematic/ui/palette/CCircuitTree.h"
#include "schematic/ui/palette/CLibraryView.h"
#include "schematic/ui/palette/cElementTab.h"
#include "tests/support/QtTestApp.h"
#include "wiring/editor/ui/CRealElementHelpDlg.h"
#include "wiring/editor/ui/cRealElementTree.h"
#include "wiring/editor/ui/cRealElementView.h"

#include <QApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>

#include <gtest/gtest.h>

namespace {
// Chooses the push button "PB-a" of the KS switches in the palette as a learner does: its entry in
// the library tree, then its cell in the library view. Returns the library on show.
CElementLibrary* ChooseKsPushButtonInPalette(CLearningAids& aids)
{
    CCircuitTab* tab = aids.GetElementTab()->GetCircuitTab();
    CCircuitTree* tree = tab->GetTree(0);
    QTreeWidgetItem* switches = tree->GetLibraryItem(2);
    if (!switches)
        return nullptr;
    tree->ClickItem(switches->child(3));
    CElementLibrary* library = tree->GetCurrentLibrary();
    if (!library || library->GetSelectedIndex() == CElementLibrary::nNoSelection)
        return nullptr;
    CLibraryView* libraryView = tab->GetView(0);
    CPoint centre(60 + 45, library->GetSelectedIndex() * 90 + 45);
    libraryView->DocToDevice(&centre, 1);
    libraryView->ClickAt(QPoint(centre.x, centre.y));
    return library;
}
} // namespace

TEST(LearningAids, PalettePaneArmsTheProjectSchematicAndTheDescribeCommandExplainsTheSelection)
{
    EnsureQtApplication();
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    doc.SetTitle("회로1");
    CMainFrame frame(nullptr);
    auto* aids = frame.findChild<CLearningAids*>();
    ASSERT_NE(aids, nullptr);
    EXPECT_EQ(frame.GetPane(CMainFrame::ElementPane)->widget(), aids->GetElementTab());

    auto* child = new CFrameBase;
    auto* view = new CCircuitView;
    view->AttachDocument(&doc);
    child->SetView(view);
    frame.GetMdiArea()->addSubWindow(child);
    child->show();
    frame.GetMdiArea()->setActiveSubWindow(child);
    auto item = std::make_unique<CCircuitItem>();
    item->m_pDocument = &doc;
    frame.GetDocumentGroups().m_circuits.GetItems()["회로1"] = std::move(item);

    // A click on the push button "PB-a" of the KS switches arms it in the schematic's view.
    CElementLibrary* library = ChooseKsPushButtonInPalette(*aids);
    ASSERT_NE(library, nullptr);
    CElectricObj* button = library->GetAt(library->GetSelectedIndex());
    ASSERT_EQ(button->GetName(), "PB-a");
    EXPECT_EQ(view->GetArmedElement(), button);
    EXPECT_EQ(doc.GetSymbolStandard(), 0);

    // The description of the selected element.
    CElectricObj* placed = view->InsertObject(button->Clone(&doc));
    view->Select(placed, false);
    EXPECT_TRUE(frame.ExecuteCommand(CLearningAids::kDescribeCommand));
    QPointer<CElementHelpDlg> description = aids->GetDescriptionWindow();
    ASSERT_FALSE(description.isNull());
    EXPECT_TRUE(description->isVisible());
    EXPECT_EQ(description->GetTopicKey(), "zv_push_switch_a");
    description->GetCloseButton()->click();
    QApplication::processEvents();
    EXPECT_TRUE(description.isNull());
    frame.GetMdiArea()->closeAllSubWindows();
}

TEST(LearningAids, TextbookAndExamplesOpenInTheHelpWindowWhoseExampleLinksOpenACopyOfTheDrawing)
{
    EnsureQtApplication();
    CMainFrame frame(nullptr);
    std::vector<std::string> opened;
    frame.SetFileOpener([&](const std::string& path) { opened.push_back(path); });
    auto* aids = frame.findChild<CLearningAids*>();
    ASSERT_NE(aids, nullptr);
    for (std::uint32_t id : {ZarvoCmd::Textbook, ZarvoCmd::Examples}) {
        EXPECT_TRUE(frame.ExecuteCommand(id));
        ASSERT_NE(aids->GetHelpWindow(), nullptr);
        EXPECT_TRUE(aids->GetHelpWindow()->isVisible());
    }
    EXPECT_TRUE(aids->GetHelpWindow()->GetBrowser()->toPlainText().startsWith("실습 예제"));
    // The example opens as an untitled copy of the installed file, never the file itself.
    aids->GetHelpWindow()->GetBrowser()->setSource(QUrl("zarvo-example:02_self_holding_KS.CPG"));
    EXPECT_TRUE(opened.empty());
    auto* window = dynamic_cast<CFrameBase*>(frame.GetActiveChild());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString().rfind("[ECT] - ", 0), 0u);
    auto* copy = dynamic_cast<CCircuitDoc*>(window->GetActiveView()->GetDocument());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetPathName().empty());
    EXPECT_FALSE(copy->GetObjectTree().GetRoots().empty());
}

// Regression: the learning menu's pages went into a minimised help window without bringing it back.
TEST(LearningAids, LearningMenuRestoresAMinimisedHelpWindow)
{
    EnsureQtApplication();
    CMainFrame frame(nullptr);
    auto* aids = frame.findChild<CLearningAids*>();
    ASSERT_NE(aids, nullptr);
    ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::Textbook));
    CHelpWindow* help = aids->GetHelpWindow();
    ASSERT_NE(help, nullptr);
    help->showMinimized();
    ASSERT_TRUE(help->isMinimized());
    EXPECT_TRUE(frame.ExecuteCommand(ZarvoCmd::Examples));
    EXPECT_FALSE(help->isMinimized());
    EXPECT_TRUE(help->isVisible());
}

// Regression: with a symbol chosen in the palette and no element selected in a drawing, the element
// description command did nothing.
TEST(LearningAids, DescribeCommandExplainsThePaletteSymbolWhenNoDrawingHasASelection)
{
    EnsureQtApplication();
    CMainFrame frame(nullptr);
    auto* aids = frame.findChild<CLearningAids*>();
    ASSERT_NE(aids, nullptr);
    CElementLibrary* library = ChooseKsPushButtonInPalette(*aids);
    ASSERT_NE(library, nullptr);
    ASSERT_NE(library->GetSelectedIndex(), CElementLibrary::nNoSelection);
    CElectricObj* symbol = library->GetAt(library->GetSelectedIndex());
    ASSERT_EQ(aids->GetPaletteSymbol(), symbol);

    EXPECT_TRUE(frame.ExecuteCommand(CLearningAids::kDescribeCommand));
    QPointer<CElementHelpDlg> description = aids->GetDescriptionWindow();
    ASSERT_FALSE(description.isNull());
    EXPECT_TRUE(description->isVisible());
    EXPECT_FALSE(description->GetTopicKey().empty());
    description->GetCloseButton()->click();
    QApplication::processEvents();
}

TEST(LearningAids, WiringPageHoldsThePartsPaletteAboveItsPreview)
{
    EnsureQtApplication();
    CMainFrame frame(nullptr);
    auto* aids = frame.findChild<CLearningAids*>();
    ASSERT_NE(aids, nullptr);
    cRealElementTree* tree = aids->GetPartTree();
    ASSERT_NE(tree, nullptr);
    QSplitter* page = aids->GetElementTab()->GetWiringSplitter();
    ASSERT_EQ(page->count(), 2);
    EXPECT_EQ(page->widget(0), tree);
    EXPECT_EQ(page->widget(1), tree->GetPreview());
}

// Regression: the program sets no process-wide help books, so the parts palette's description
// window showed the page for a missing book instead of the part's page.
TEST(LearningAids, PartsPaletteDescriptionShowsThePartsPage)
{
    EnsureQtApplication();
    CMainFrame frame(nullptr);
    auto* aids = frame.findChild<CLearningAids*>();
    ASSERT_NE(aids, nullptr);
    cRealElementView* preview = aids->GetPartTree()->GetPreview();
    ASSERT_NE(preview, nullptr);
    preview->SetSelectedKind(43); // the magnetic contactor
    preview->OnMenuCommand(cRealElementView::kDescriptionId);
    CRealElementHelpDlg* description = aids->GetPartDescriptionWindow();
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(description->GetBrowser()->toPlainText().contains("전자 접촉기"))
        << description->GetBrowser()->toPlainText().toStdString();
}

// The fault: the palette stayed on its 실배선 tab when a schematic came forward, so the learner saw
// wiring parts beside a schematic. The palette shows the tab of the drawing in front.
TEST(LearningAids, ThePaletteShowsTheTabOfTheDrawingInFront)
{
    EnsureQtApplication();
    CSimulatorApp app;
    CScriptedPrompt& prompt = app.InstallPrompt(std::make_unique<CScriptedPrompt>());
    CMainFrame frame(&app);
    auto* aids = frame.findChild<CLearningAids*>();
    ASSERT_NE(aids, nullptr);
    cElementTab* palette = aids->GetElementTab();
    CProjectWorkspace& workspace = frame.GetProjectHost().GetWorkspace();
    auto newDrawing = [&](int choice) {
        workspace.SetNewFileDialog([choice] { return std::optional<int>(choice); });
        EXPECT_TRUE(frame.ExecuteCommand(ZarvoCmd::FileNew));
        return frame.GetMdiArea()->activeSubWindow();
    };
    QMdiSubWindow* schematic = newDrawing(2);
    EXPECT_EQ(palette->tabText(palette->currentIndex()).toStdString(), "회로도");
    QMdiSubWindow* wiring = newDrawing(3);
    EXPECT_EQ(palette->tabText(palette->currentIndex()).toStdString(), "실배선");
    frame.GetMdiArea()->setActiveSubWindow(schematic);
    EXPECT_EQ(palette->tabText(palette->currentIndex()).toStdString(), "회로도");
    frame.GetMdiArea()->setActiveSubWindow(wiring);
    EXPECT_EQ(palette->tabText(palette->currentIndex()).toStdString(), "실배선");
    for (int i = 0; i < 4; ++i)
        prompt.QueueAnswer(PromptAnswer::no);
    frame.GetMdiArea()->closeAllSubWindows();
}
