// Wiring windows in the main frame: File New makes one that takes the palette's parts, a damaged
// drawing opens nothing and says why, the wiring menu and toolbar reach the active window, the zoom
// box follows its zoom both ways, the simulation clock runs it, save-all saves it and the palette
// ends what every wiring window was doing.
#include "app/CDocumentGroups.h"
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/project/CAppRealFrameHost.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "app/project/cProjectTree.h"
#include "app/CLearningAids.h"
#include "platform/settings/CSettings.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/MessageIds.h"
#include "model/CSimEngine.h"
#include "platform/io/SafeSave.h"
#include "platform/ui/CCommandRouter.h"
#include "tests/app/ProgramTestSupport.h"
#include "tests/support/QtTestApp.h"
#include "tests/wiring/editor/RealEditFakes.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/CRealPartCatalogue.h"
#include "wiring/editor/CRealPartDragData.h"
#include "wiring/editor/ui/CRealFrame.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/editor/ui/cRealElementTree.h"
#include "wiring/objects/CTreeManager.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {
class RealWindowFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        ASSERT_TRUE(StartProgramWithOwnSettings(app, dir.filePath("Zarvo.ini"), prompt));
        frame = app.GetMainFrame();
        frame->resize(1024, 768);
        workspace().SetNewFileDialog([] { return std::optional<int>(3); });
    }
    void TearDown() override
    {
        if (frame && frame->IsSimulating())
            frame->OnSimulationStop();
    }

    CProjectWorkspace& workspace() { return frame->GetProjectHost().GetWorkspace(); }
    CRealFrame* NewWiringWindow()
    {
        EXPECT_TRUE(frame->ExecuteCommand(ZarvoCmd::FileNew));
        return dynamic_cast<CRealFrame*>(frame->GetActiveChild());
    }
    // The visible menu entry with the text, as the learner picks it.
    QAction* MenuEntry(const std::string& text)
    {
        for (QAction* title : frame->menuBar()->actions()) {
            if (!title->isVisible() || !title->menu())
                continue;
            for (QAction* a : title->menu()->actions())
                if (a->text().toStdString().substr(0, text.size()) == text)
                    return a;
        }
        return nullptr;
    }
    QAction* ToolbarButton(std::uint32_t bar, std::uint32_t command)
    {
        for (QAction* a : frame->GetToolBar(bar)->actions())
            if (CCommandRouter::GetCommandId(a) == command)
                return a;
        return nullptr;
    }
    // A drawing file written elsewhere with the grid step; its bytes as written.
    static std::optional<std::vector<std::uint8_t>> WriteDrawing(const std::string& path, int gridStep)
    {
        CRealDoc drawing;
        drawing.SetGridStep(gridStep);
        if (!drawing.SaveToFile(path))
            return std::nullopt;
        return ReadWholeFile(path);
    }
    void Trigger(QAction* action)
    {
        ASSERT_NE(action, nullptr);
        app.GetCommandRouter().UpdateAll();
        ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
        action->trigger();
    }

    CSimulatorApp app;
    CScriptedPrompt* prompt = nullptr;
    CMainFrame* frame = nullptr;
    QTemporaryDir dir;
};

int FirstPaletteKind()
{
    return CRealPartCatalogue::Groups().front().items.front().kind;
}
} // namespace

TEST_F(RealWindowFrame, FileNewOpensAWiringWindowThatTakesAPaletteDrag)
{
    CRealFrame* window = NewWiringWindow();
    ASSERT_NE(window, nullptr);
    const std::string title = window->GetFrameTitle();
    EXPECT_EQ(title.rfind("[실배선] - ", 0), 0u);
    // The registry holds the window's document, so save, close and the clock find it.
    const auto& reals = frame->GetDocumentGroups().m_reals.GetItems();
    ASSERT_EQ(reals.count(title), 1u);
    EXPECT_EQ(reals.at(title)->m_pDocument, window->GetDocument());
    EXPECT_TRUE(frame->GetProjectHost().GetTree().IsListed(title));
    EXPECT_EQ(frame->GetSimulationMode(), CMainFrame::modeWiring);

    // A part dragged from the palette is placed where it is dropped.
    CRealView* view = window->GetView();
    ASSERT_NE(view, nullptr);
    std::unique_ptr<QMimeData> data(CRealPartDragData::CreateMimeData(FirstPaletteKind()));
    const QPointF at(200, 150);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    EXPECT_EQ(realedittest::WithoutPartLabels(window->GetDocument()->GetTree().Roots()).size(), 1u);
}

TEST_F(RealWindowFrame, ABrokenDrawingOpensNoWindowAndSaysWhy)
{
    // A sound drawing cut short, one with bytes after its end, and an empty file.
    std::vector<std::uint8_t> sound = CRealDoc().StoreToBytes();
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"cut.RPG", std::vector<std::uint8_t>(sound.begin(), sound.begin() + sound.size() / 2),
         "파일이 도중에 끊겨 있습니다."},
        {"empty.RPG", {}, "파일이 도중에 끊겨 있습니다."},
        {"tail.RPG",
         [&] {
             auto b = sound;
             b.push_back(7);
             return b;
         }(),
         "파일의 내용이 올바르지 않습니다."},
    };
    for (const auto& c : cases) {
        const std::string path = dir.filePath(c.name).toStdString();
        ASSERT_TRUE(SafeSaveFile(path, c.bytes));
        prompt->Clear();
        frame->OpenByExtension(path);
        EXPECT_TRUE(frame->GetMdiArea()->subWindowList().isEmpty()) << c.name;
        EXPECT_TRUE(frame->GetDocumentGroups().m_reals.GetItems().empty()) << c.name;
        EXPECT_FALSE(frame->GetProjectHost().GetTree().IsListed(path)) << c.name;
        ASSERT_EQ(prompt->GetMessageTexts().size(), 1u) << c.name;
        const std::string expected = "'" + path + "' 배선도 파일을 읽을 수 없습니다.\n" + c.reason;
        EXPECT_EQ(prompt->GetMessageTexts()[0].substr(0, expected.size()), expected) << c.name;
    }
    EXPECT_TRUE(app.GetRecentFiles().GetEntries().empty());

    // The sound drawing opens, under its path.
    const std::string path = dir.filePath("sound.RPG").toStdString();
    ASSERT_TRUE(SafeSaveFile(path, sound));
    prompt->Clear();
    frame->OpenByExtension(path);
    auto* window = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetFrameTitle(), path);
    EXPECT_EQ(prompt->GetCount(), 0u);
    EXPECT_FALSE(window->GetDocument()->IsModified());
}

TEST_F(RealWindowFrame, TheWiringMenuAndToolbarReachTheActiveWindow)
{
    auto visibleTitles = [this] {
        std::vector<std::string> titles;
        for (QAction* a : frame->menuBar()->actions())
            if (a->isVisible())
                titles.push_back(a->text().toStdString());
        return titles;
    };
    CRealFrame* window = NewWiringWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"파일(&F)", "편집(&E)", "보기(&V)", "그리기(&D)", "시뮬레이션",
                                                         "파트리스트", "학습", "도움말"}));

    // Connect mode from the menu, the select tool from the toolbar.
    Trigger(MenuEntry("회로 연결"));
    EXPECT_EQ(window->GetCurrentTool(), int(CRealFrame::kCmdConnect));
    EXPECT_NE(window->GetDrawingLineMarker(), nullptr);
    Trigger(ToolbarButton(CMainFrame::DrawingBar, CRealFrame::kCmdSelect));
    EXPECT_EQ(window->GetCurrentTool(), int(CRealFrame::kCmdSelect));
    EXPECT_EQ(window->GetDrawingLineMarker(), nullptr);

    // A drawing tool chosen from the menu marks the drawing, as the wiring frame does.
    window->GetDocument()->SetModifiedFlag(false);
    Trigger(MenuEntry("사각형"));
    EXPECT_EQ(window->GetDocument()->GetToolMode(), CRealDoc::kToolRectangle);
    EXPECT_TRUE(window->GetDocument()->IsModified());

    // The grid toggles through the standard bar's button.
    const std::int32_t grid = window->GetDocument()->IsGridVisible();
    Trigger(ToolbarButton(CMainFrame::StandardBar, ZarvoCmd::Grid));
    EXPECT_EQ(window->GetDocument()->IsGridVisible(), grid ? 0 : 1);

    // A colour picked in the line-colour drop-down reaches the frame's colour rule.
    frame->PickColour(ZarvoCmd::LineColor, 0x0000FFu);
    EXPECT_EQ(window->GetView()->GetLineColor(), COLORREF(0x0000FF));

    // The wiring menu goes with the last wiring window (its changes given up).
    prompt->QueueAnswer(PromptAnswer::no);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"파일(&F)", "학습", "도움말"}));
}

TEST_F(RealWindowFrame, TheZoomBoxFollowsTheWiringZoomBothWays)
{
    CRealFrame* window = NewWiringWindow();
    ASSERT_NE(window, nullptr);
    QComboBox* box = frame->GetZoomCombo();
    ASSERT_NE(box, nullptr);

    // Zoom In from 0.75: 1.0, shown as round(1.0 / 0.0075).
    Trigger(MenuEntry("Zoom In"));
    EXPECT_FLOAT_EQ(window->GetDocument()->GetZoom(), 1.0f);
    EXPECT_EQ(box->currentText().toStdString(), "133");

    // Typed into the box and confirmed: the view takes 200 % (1.5) and the box shows it back.
    box->setFocus();
    box->setEditText(QStringLiteral("200"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    EXPECT_FLOAT_EQ(window->GetView()->GetZoomScale(), 1.5f);
    EXPECT_EQ(box->currentText().toStdString(), "200");

    // Chosen from the list: 50 %.
    const int fifty = box->findText(QStringLiteral("50"));
    ASSERT_GE(fifty, 0);
    box->setCurrentIndex(fifty);
    emit box->activated(fifty);
    EXPECT_FLOAT_EQ(window->GetView()->GetZoomScale(), 0.375f);
    EXPECT_EQ(box->currentText().toStdString(), "50");
}

TEST_F(RealWindowFrame, TheClockStartsStepsAndStopsTheWiringWindow)
{
    CRealFrame* window = NewWiringWindow();
    ASSERT_NE(window, nullptr);
    CRealDoc* document = window->GetDocument();
    document->SetGridVisible(1);
    frame->ExecuteCommand(ZarvoCmd::SimulationStart);
    ASSERT_TRUE(frame->IsSimulating());
    EXPECT_EQ(frame->GetStoredMode(), CMainFrame::modeWiring);
    EXPECT_EQ(document->IsSimulating(), 1);
    EXPECT_EQ(document->IsGridVisible(), 0);
    EXPECT_NE(window->GetSimulationMarker(), nullptr);
    EXPECT_TRUE(document->GetSimEngine().IsRunning());

    frame->SendMessage(ZarvoMsg::Timer, CMainFrame::kSimulationTimer, 0);
    frame->SendMessage(ZarvoMsg::Timer, CMainFrame::kSimulationTimer, 0);
    EXPECT_EQ(app.GetSimulationFlag(), 2);

    // No closing while the run goes on.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(frame->GetActiveChild(), window);

    frame->ExecuteCommand(ZarvoCmd::SimulationStop);
    EXPECT_FALSE(frame->IsSimulating());
    EXPECT_EQ(document->IsSimulating(), 0);
    EXPECT_EQ(document->IsGridVisible(), 1);
    EXPECT_EQ(window->GetSimulationMarker(), nullptr);
    EXPECT_FALSE(document->GetSimEngine().IsRunning());
    EXPECT_TRUE(window->close());
}

TEST_F(RealWindowFrame, SaveAllSavesEveryChangedWiringDrawing)
{
    CRealFrame* window = NewWiringWindow();
    ASSERT_NE(window, nullptr);
    const std::string title = window->GetFrameTitle();
    window->GetDocument()->SetModifiedFlag(true);
    const std::string path = dir.filePath("all.RPG").toStdString();
    prompt->QueueAnswer(PromptAnswer::yes);
    prompt->QueuePath(path);
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SaveAll));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(window->GetDocument()->IsModified());
    EXPECT_EQ(window->GetFrameTitle(), path);
    const auto& reals = frame->GetDocumentGroups().m_reals.GetItems();
    EXPECT_EQ(reals.count(title), 0u);
    ASSERT_EQ(reals.count(path), 1u);
    EXPECT_EQ(reals.at(path)->m_pDocument, window->GetDocument());
    EXPECT_TRUE(frame->GetProjectHost().GetTree().IsListed(path));
    EXPECT_FALSE(frame->GetProjectHost().GetTree().IsListed(title));
}

// The fault: the file utility recorded every stored document under the name it was stored by, so
// a file written under another name became a second "open" drawing of that path, holding a document
// that went with its window; opening the file was then refused as already open. Saved under another
// name, the drawing is open once, under the new name, and opens again once its window closed.
TEST_F(RealWindowFrame, ADrawingSavedUnderAnotherNameIsOpenOnceAndOpensAgainAfterItsWindowClosed)
{
    CRealFrame* window = NewWiringWindow();
    ASSERT_NE(window, nullptr);
    const std::string title = window->GetFrameTitle();
    const std::string copy = dir.filePath("copy.RPG").toStdString();
    prompt->QueuePath(copy);
    ASSERT_TRUE(window->SaveRealCircuitAs());
    EXPECT_TRUE(std::filesystem::exists(copy));
    const auto& reals = frame->GetDocumentGroups().m_reals.GetItems();
    EXPECT_EQ(reals.count(title), 0u);
    ASSERT_EQ(reals.count(copy), 1u);
    EXPECT_EQ(reals.at(copy)->m_pDocument, window->GetDocument());
    // A new drawing named no file: its old entry leaves the tree.
    EXPECT_FALSE(frame->GetProjectHost().GetTree().IsListed(title));
    ASSERT_TRUE(window->close());
    QApplication::processEvents();
    EXPECT_EQ(reals.count(copy), 0u);

    prompt->Clear();
    frame->OpenByExtension(copy);
    auto* opened = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetFrameTitle(), copy);
    EXPECT_EQ(prompt->GetCount(), 0u);
}

TEST_F(RealWindowFrame, APressInThePaletteEndsConnectModeInEveryWiringWindow)
{
    CRealFrame* first = NewWiringWindow();
    CRealFrame* second = NewWiringWindow();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (CRealFrame* w : {first, second}) {
        w->OnCmdMsg(CRealFrame::kCmdConnect);
        ASSERT_EQ(w->GetCurrentTool(), int(CRealFrame::kCmdConnect));
    }
    auto* aids = frame->findChild<CLearningAids*>();
    ASSERT_NE(aids, nullptr);
    cRealElementTree* palette = aids->GetPartTree();
    ASSERT_NE(palette, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(palette->viewport(), &press);
    for (CRealFrame* w : {first, second}) {
        EXPECT_EQ(w->GetCurrentTool(), int(CRealFrame::kCmdSelect));
        EXPECT_EQ(w->GetDrawingLineMarker(), nullptr);
    }
}

// The fault: the window's view took its undo baseline of the empty drawing it began with, before
// the file was read into it; undoing the first edit of an opened drawing then emptied the sheet.
TEST_F(RealWindowFrame, UndoingTheFirstEditOfAnOpenedDrawingGoesBackToTheFile)
{
    const std::string path = dir.filePath("one.RPG").toStdString();
    {
        CRealDoc saved;
        saved.AddRootObject(saved.GetFactory().CreateObjectByType(FirstPaletteKind(), 1, 0));
        ASSERT_EQ(saved.GetTree().GetCount(), 1);
        ASSERT_TRUE(saved.SaveToFile(path));
    }
    frame->OpenByExtension(path);
    auto* window = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
    ASSERT_NE(window, nullptr);
    CRealDoc* document = window->GetDocument();
    // The part, beside the labels it laid out when the window took the drawing.
    ASSERT_EQ(realedittest::WithoutPartLabels(document->GetTree().Roots()).size(), 1u);
    window->OnCmdMsg(CRealFrame::kCmdSelectAll);
    window->OnCmdMsg(CRealFrame::kCmdDelete);
    ASSERT_EQ(document->GetTree().GetCount(), 0);
    window->OnCmdMsg(CRealFrame::kCmdUndo);
    EXPECT_EQ(realedittest::WithoutPartLabels(document->GetTree().Roots()).size(), 1u);
}

// The fault: Ctrl+S sends the standard save command, which no wiring window handled, so the
// drawing stayed modified while the learner believed it saved.
TEST_F(RealWindowFrame, CtrlSSavesTheActiveWiringDrawing)
{
    CRealFrame* window = NewWiringWindow();
    ASSERT_NE(window, nullptr);
    window->GetDocument()->SetModifiedFlag(true);
    const std::string path = dir.filePath("keys.RPG").toStdString();
    prompt->QueueAnswer(PromptAnswer::yes);
    prompt->QueuePath(path);
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::FileSave));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(window->GetDocument()->IsModified());
    EXPECT_EQ(window->GetFrameTitle(), path);
}

TEST_F(RealWindowFrame, TheFontBoxesAndTheSoundEntryReachTheActiveWindow)
{
    CRealFrame* window = NewWiringWindow();
    ASSERT_NE(window, nullptr);
    QComboBox* size = frame->GetFontSizeCombo();
    ASSERT_NE(size, nullptr);
    const int fourteen = size->findText(QStringLiteral("14"));
    ASSERT_GE(fourteen, 0);
    size->setCurrentIndex(fourteen);
    emit size->activated(fourteen);
    EXPECT_EQ(window->GetView()->GetFontSize(), "14");

    // A face typed into the box and confirmed with Enter.
    QFontComboBox* face = frame->GetFontNameCombo();
    ASSERT_NE(face, nullptr);
    face->setEditText(QStringLiteral("Zarvo Test Face"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(face, &enter);
    EXPECT_EQ(window->GetView()->GetFontName(), "Zarvo Test Face");

    const bool sound = frame->IsSoundOn();
    Trigger(MenuEntry("효과음 사용"));
    EXPECT_EQ(frame->IsSoundOn(), !sound);
}

// The fault: a closed wiring window leaves its file listed in the project, and opening the file
// again added it to the list once more, which warned the learner that the name was taken and told
// them to choose another, though the drawing opened.
TEST_F(RealWindowFrame, ReopeningAClosedDrawingAsksNothing)
{
    CRealFrame* window = NewWiringWindow();
    ASSERT_NE(window, nullptr);
    const std::string path = dir.filePath("again.RPG").toStdString();
    prompt->QueueAnswer(PromptAnswer::yes);
    prompt->QueuePath(path);
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::FileSave));
    ASSERT_TRUE(window->close());
    QApplication::processEvents();
    ASSERT_TRUE(frame->GetProjectHost().GetTree().IsListed(path));

    prompt->Clear();
    frame->OpenByExtension(path);
    auto* opened = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetFrameTitle(), path);
    EXPECT_EQ(prompt->GetCount(), 0u);
    EXPECT_TRUE(frame->GetProjectHost().GetTree().IsListed(path));
}

// The fault: a wiring example linked from the textbook or the examples index opened the installed
// file itself, titled by its path, so the learner's first save overwrote the shipped example.
TEST_F(RealWindowFrame, ExampleOpensAsAnUntitledCopyWhoseFirstSaveAsksForAName)
{
    const std::string example = dir.filePath("03_example.RPG").toStdString();
    const auto shipped = WriteDrawing(example, 20);
    ASSERT_TRUE(shipped);
    frame->OpenExample(example);
    auto* window = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
    ASSERT_NE(window, nullptr);
    const std::string title = window->GetFrameTitle();
    EXPECT_EQ(title.rfind("[실배선] - ", 0), 0u) << title;
    EXPECT_EQ(window->GetDocument()->GetGridStep(), 20);
    EXPECT_TRUE(window->GetDocument()->GetPathName().empty());
    EXPECT_FALSE(window->GetDocument()->IsModified());
    EXPECT_FALSE(frame->GetProjectHost().GetTree().IsListed(example));

    window->GetDocument()->SetModifiedFlag(true);
    const std::string mine = dir.filePath("mine.RPG").toStdString();
    prompt->QueueAnswer(PromptAnswer::yes);
    prompt->QueuePath(mine);
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::FileSave));
    EXPECT_TRUE(std::filesystem::exists(mine));
    EXPECT_EQ(window->GetFrameTitle(), mine);
    EXPECT_EQ(ReadWholeFile(example), shipped);
}

// The fault: 파일 > 다른 이름으로 저장 wrote a copy and left the window on the old file: the title
// and the workspace tree still named lesson1.RPG, the next Ctrl+S overwrote the original the
// teacher meant to keep while the copy was never updated, and opening the original said it was
// already open.
TEST_F(RealWindowFrame, SaveAsThenSaveLeavesTheOriginalUntouched)
{
    const std::string original = dir.filePath("lesson1.RPG").toStdString();
    const std::string renamed = dir.filePath("lesson1_v2.RPG").toStdString();
    const auto kept = WriteDrawing(original, 20);
    ASSERT_TRUE(kept);
    frame->OpenByExtension(original);
    auto* window = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetFrameTitle(), original);
    CRealDoc* doc = window->GetDocument();
    const auto& reals = frame->GetDocumentGroups().m_reals.GetItems();
    cProjectTree& tree = frame->GetProjectHost().GetTree();

    doc->SetGridStep(30);
    doc->SetModifiedFlag(true);
    prompt->Clear();
    prompt->QueuePath(renamed);
    Trigger(MenuEntry("다른 이름으로 저장"));
    EXPECT_EQ(window->GetFrameTitle(), renamed);
    EXPECT_EQ(doc->GetPathName(), renamed);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(reals.count(renamed), 1u);
    EXPECT_EQ(reals.count(original), 0u);
    EXPECT_TRUE(tree.IsListed(renamed));
    // The original stays listed, closed, to be opened again.
    EXPECT_TRUE(tree.IsListed(original));
    ASSERT_FALSE(app.GetRecentFiles().GetEntries().empty());
    EXPECT_EQ(app.GetRecentFiles().GetEntries().front(), renamed);

    // The next Ctrl+S goes into the new file.
    doc->SetGridStep(40);
    doc->SetModifiedFlag(true);
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::FileSave));
    EXPECT_EQ(ReadWholeFile(original), kept);
    CRealDoc saved;
    ASSERT_TRUE(saved.LoadFromFile(renamed));
    EXPECT_EQ(saved.GetGridStep(), 40);

    // The original opens in a window of its own, as it was.
    frame->OpenByExtension(original);
    auto* opened = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, window);
    EXPECT_EQ(opened->GetFrameTitle(), original);
    EXPECT_EQ(opened->GetDocument()->GetGridStep(), 20);
    EXPECT_EQ(prompt->GetMessageTexts(), std::vector<std::string>{});
}

namespace {
// The fault: quitting asked about each modified drawing with Yes and No only; Esc answered No, and
// the quit went on and closed every window with its changes.
TEST_F(RealWindowFrame, CancellingASaveQuestionKeepsTheWindowAndAbortsTheQuit)
{
    CRealFrame* first = NewWiringWindow();
    CRealFrame* second = NewWiringWindow();
    ASSERT_TRUE(first && second);
    first->GetDocument()->SetModifiedFlag(true);
    second->GetDocument()->SetModifiedFlag(true);
    prompt->Clear();
    prompt->QueueAnswer(PromptAnswer::cancel);
    EXPECT_FALSE(frame->close());
    // Asked once: the cancel ended the quit before the second window.
    ASSERT_EQ(prompt->GetRecords().size(), 1u);
    EXPECT_EQ(prompt->GetRecords()[0].buttons, PromptButtons::yesNoCancel);
    EXPECT_EQ(frame->GetMdiArea()->subWindowList().size(), 2);
    EXPECT_TRUE(first->GetDocument()->IsModified());
    EXPECT_TRUE(second->GetDocument()->IsModified());
    // Discarding both then quits.
    prompt->QueueAnswer(PromptAnswer::no);
    prompt->QueueAnswer(PromptAnswer::no);
    EXPECT_TRUE(frame->close());
}
} // namespace

// The fault: a new drawing or a practice example, closed without saving, stayed listed in the
// workspace tree under its "[실배선] - n" title, naming a drawing that no longer exists anywhere;
// a double-click on it opened an empty page.
TEST_F(RealWindowFrame, AClosedDrawingWithoutAFileLeavesTheWorkspaceTree)
{
    const std::string example = dir.filePath("05_example.RPG").toStdString();
    {
        CRealDoc original;
        ASSERT_TRUE(original.SaveToFile(example));
    }
    const struct {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"a new drawing", [&] { ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::FileNew)); }},
        {"a practice example", [&] { frame->OpenExample(example); }},
    };
    for (const auto& c : cases) {
        c.open();
        auto* window = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
        ASSERT_NE(window, nullptr) << c.what;
        const std::string title = window->GetFrameTitle();
        ASSERT_TRUE(frame->GetProjectHost().GetTree().IsListed(title)) << c.what;
        ASSERT_TRUE(window->close()) << c.what;
        QApplication::processEvents();
        EXPECT_FALSE(frame->GetProjectHost().GetTree().IsListed(title)) << c.what << ": " << title;
        EXPECT_EQ(prompt->GetCount(), 0u) << c.what;
    }
}

// The fault: the Workspace tree kept another drawing highlighted while a different window was
// active (the one last opened from the tree, say). Its highlight follows the active drawing
// window, a wiring drawing or a schematic alike.
TEST_F(RealWindowFrame, TheWorkspaceTreeHighlightsTheActiveDrawingWindow)
{
    ASSERT_NE(NewWiringWindow(), nullptr);
    workspace().SetNewFileDialog([] { return std::optional<int>(2); }); // a schematic, no project open
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::FileNew));
    workspace().SetNewFileDialog([] { return std::optional<int>(3); });
    ASSERT_NE(NewWiringWindow(), nullptr);
    QMdiArea* area = frame->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(windows.size(), 3);
    cProjectTree& tree = frame->GetProjectHost().GetTree();
    const auto highlighted = [&tree]() -> std::string {
        const QTreeWidgetItem* item = tree.GetTreeControl()->currentItem();
        return item && item->isSelected() ? item->toolTip(0).toStdString() : "(none)";
    };

    // Just made, the last window is active and its drawing is the one highlighted.
    EXPECT_EQ(highlighted(), windows[2]->windowTitle().toStdString());
    // The first drawing brought up from the tree, then each window activated in turn.
    const std::string first = windows[0]->windowTitle().toStdString();
    ASSERT_TRUE(tree.SelectItem(first));
    tree.OnDblClick(tree.GetTreeControl()->currentItem());
    EXPECT_EQ(area->activeSubWindow(), windows[0]);
    for (const int i : {1, 2, 0, 1}) {
        area->setActiveSubWindow(windows[i]);
        ASSERT_EQ(area->activeSubWindow(), windows[i]);
        EXPECT_EQ(highlighted(), windows[i]->windowTitle().toStdString()) << "window " << i;
    }
}
