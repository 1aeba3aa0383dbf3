// Schematic windows of the main frame are schematic frames hosted by the application: a new
// drawing's first save asks for a file, retitles the window and the tree, and a cancelled dialog
// keeps the window open.
#include "app/CDocumentGroups.h"
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "app/project/cProjectTree.h"
#include "platform/io/SafeSave.h"
#include "platform/ui/CCommandRouter.h"
#include "platform/ui/CFrameBase.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/ui/CCircuitFrame.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMenuBar>
#include <QTemporaryDir>

#include <filesystem>

namespace {
// The main frame with a scripted prompt; its "new" dialog picks a schematic.
class SchematicWindowFrame : public ::testing::Test {
protected:
    SchematicWindowFrame()
    {
        frame.GetProjectHost().GetWorkspace().SetNewFileDialog([] { return std::optional<int>(2); });
    }

    QApplication& qt = EnsureQtApplication();
    CSimulatorApp app;
    CScriptedPrompt& prompt = app.InstallPrompt(std::make_unique<CScriptedPrompt>());
    QTemporaryDir dir;
    CMainFrame frame{&app};
};
} // namespace

TEST_F(SchematicWindowFrame, FirstSaveAsksForAFileAndACancelledCloseKeepsTheWindow)
{
    ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::FileNew));
    auto* window = dynamic_cast<CCircuitFrame*>(frame.GetActiveChild());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetHost(), nullptr);
    const std::string title = window->GetFrameTitle();
    CCircuitDoc* document = window->GetCircuitDoc();
    ASSERT_NE(document, nullptr);
    document->SetGridShown(0);

    // Close, yes, and cancel the file dialog: the window stays, still modified.
    prompt.QueueAnswer(PromptAnswer::yes);
    prompt.QueuePath(std::nullopt);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(frame.GetActiveChild(), window);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{CCircuitFrame::SaveQuestion(title)});

    // Save through the window's command: the drawing is written and known by its path.
    const std::string path = dir.filePath("first.CPG").toStdString();
    prompt.QueuePath(path);
    ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::SaveDrawing));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(window->GetFrameTitle(), path);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(frame.GetDocumentGroups().m_registry.GetItems().count(path), 1u);
    EXPECT_EQ(frame.GetDocumentGroups().m_registry.GetItems().count(title), 0u);
    EXPECT_TRUE(frame.GetProjectHost().GetTree().IsListed(path));
}

TEST_F(SchematicWindowFrame, SaveAllOffersEveryChangedSchematic)
{
    std::vector<CCircuitFrame*> windows;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::FileNew));
        windows.push_back(dynamic_cast<CCircuitFrame*>(frame.GetActiveChild()));
        ASSERT_NE(windows.back(), nullptr);
    }
    windows[0]->GetCircuitDoc()->SetGridShown(0); // only the first is changed
    const std::string path = dir.filePath("all.CPG").toStdString();
    prompt.QueuePath(path);
    ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::SaveAll));
    EXPECT_EQ(prompt.GetMessageTexts().size(), 0u); // saving all is the answer: only the file dialog asks
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(windows[0]->GetCircuitDoc()->IsModified());
}

TEST_F(SchematicWindowFrame, AnActiveSchematicWindowShowsItsOwnMenus)
{
    auto visibleTitles = [this] {
        std::vector<std::string> titles;
        for (QAction* a : frame.menuBar()->actions())
            if (a->isVisible())
                titles.push_back(a->text().toStdString());
        return titles;
    };
    EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"파일(&F)", "학습", "도움말"}));
    ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::FileNew));
    EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"파일(&F)", "편집(&E)", "보기(&V)", "그리기(&D)", "파트리스트",
                                                         "학습", "도움말"}));
    frame.GetActiveChild()->close();
    EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"파일(&F)", "학습", "도움말"}));
}

// The fault: Ctrl+S sends the standard save command, which no schematic window handled, so the
// drawing stayed modified while the learner believed it saved.
TEST_F(SchematicWindowFrame, CtrlSSavesTheActiveDrawing)
{
    app.GetCommandRouter().SetRoot(&frame);
    const std::string path = dir.filePath("a.CPG").toStdString();
    {
        CUndoManager undo;
        CCircuitDoc original(&undo);
        ASSERT_TRUE(original.SaveToFile(path));
    }
    frame.OpenByExtension(path);
    auto* window = dynamic_cast<CCircuitFrame*>(frame.GetActiveChild());
    ASSERT_NE(window, nullptr);
    CCircuitDoc* document = window->GetCircuitDoc();
    const std::int32_t shown = document->GetGridShown() ? 0 : 1;
    document->SetGridShown(shown);
    ASSERT_TRUE(document->IsModified());

    QAction* ctrlS = nullptr;
    for (QAction* a : app.GetCommandRouter().GetActions(ZarvoCmd::FileSave))
        if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_S))
            ctrlS = a;
    ASSERT_NE(ctrlS, nullptr);
    app.GetCommandRouter().UpdateAll();
    ASSERT_TRUE(ctrlS->isEnabled());
    prompt.Clear();
    ctrlS->trigger();
    EXPECT_EQ(prompt.GetCount(), 0u); // Ctrl+S on a drawing with a file saves without asking
    EXPECT_FALSE(document->IsModified());
    CUndoManager undo;
    CCircuitDoc reread(&undo);
    ASSERT_TRUE(reread.LoadFromFile(path));
    EXPECT_EQ(reread.GetGridShown(), shown);
    app.GetCommandRouter().SetRoot(&app);
}

// The fault: examples opened from the textbook's links were the installed files themselves, so a
// save overwrote the shipped example.
TEST_F(SchematicWindowFrame, ExampleOpensAsAnUntitledCopyWhoseFirstSaveAsksForAName)
{
    const std::string example = dir.filePath("02_example.CPG").toStdString();
    {
        CUndoManager undo;
        CCircuitDoc original(&undo);
        original.SetPageName("예제");
        ASSERT_TRUE(original.SaveToFile(example));
    }
    const auto shipped = ReadWholeFile(example);
    frame.OpenExample(example);
    auto* window = dynamic_cast<CCircuitFrame*>(frame.GetActiveChild());
    ASSERT_NE(window, nullptr);
    const std::string title = window->GetFrameTitle();
    EXPECT_EQ(title.rfind("[ECT] - ", 0), 0u) << title;
    CCircuitDoc* document = window->GetCircuitDoc();
    EXPECT_EQ(document->GetPageName(), "예제");
    EXPECT_TRUE(document->GetPathName().empty());
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(app.GetRecentFiles().GetEntries().empty());

    document->SetGridShown(document->GetGridShown() ? 0 : 1);
    const std::string mine = dir.filePath("mine.CPG").toStdString();
    prompt.QueuePath(mine);
    ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::SaveDrawing));
    ASSERT_EQ(prompt.GetCount(), 1u); // the file dialog alone: the command is the answer
    EXPECT_TRUE(std::filesystem::exists(mine));
    EXPECT_EQ(window->GetFrameTitle(), mine);
    EXPECT_EQ(ReadWholeFile(example), shipped);
}
