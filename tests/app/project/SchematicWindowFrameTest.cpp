// Schematic windows of the main frame are schematic frames hosted by the application: a new
// drawing's first save asks for a file, retitles the window and the tree, and a cancelled dialog
// keeps the window open.
#include "app/CDocumentGroups.h"
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "app/project/cProjectTree.h"
#include "platform/ui/CFrameBase.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/ui/CCircuitFrame.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{title + " - Ect 회로도 뷰를 저장 합니다."});

    // Save through the window's command: the drawing is written and known by its path.
    const std::string path = dir.filePath("first.CPG").toStdString();
    prompt.QueueAnswer(PromptAnswer::yes);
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
    prompt.QueueAnswer(PromptAnswer::yes);
    prompt.QueuePath(path);
    ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::SaveAll));
    EXPECT_EQ(prompt.GetMessageTexts().size(), 1u);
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
