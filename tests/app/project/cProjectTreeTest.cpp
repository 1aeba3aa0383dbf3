/*
 * Drives the project tree through its own handlers and checks what an action leaves in the tree's
 * items, the open windows, the circuits group and the project file on disk. Each test starts from
 * a freshly created project P, whose drawing P_1.CPG is already open and whose workbook P.xls is
 * listed. Answers are queued on the scripted prompt before the action that asks for them, and the
 * recorded messages then show which questions were asked. To tell opening from activating, a test
 * first closes the drawing's window.
 */
#include "ProjectTestFixture.h"

#include <QApplication>
#include <QKeyEvent>

namespace fs = std::filesystem;

namespace {
class ProjectTree : public ProjectFixture {
protected:
    void SetUp() override
    {
        CreateProject("P");
        // Creating the project must ask nothing, because the tests compare the prompt's messages
        // and count from zero.
        ASSERT_EQ(prompt.GetCount(), 0u);
    }
    // Calls the handler directly with the selected item, so no mouse event is needed. A failed
    // selection ends this helper alone; the calling test carries on.
    void DoubleClick(const std::string& text)
    {
        ASSERT_TRUE(tree.SelectItem(text));
        tree.OnDblClick(tree.GetTreeControl()->currentItem());
    }
    // The result tells whether the text was found and selected, not whether it was deleted: it is
    // also true when the answer is no, for a group, and during a simulation.
    bool Delete(const std::string& text)
    {
        if (!tree.SelectItem(text))
            return false;
        tree.DeleteSelectedItem();
        return true;
    }
};
} // namespace

TEST_F(ProjectTree, AddingListedTextsRefusesWithTheGroupsMessages)
{
    EXPECT_EQ(tree.AddProjectCircuit("P_1.CPG"), 0);
    EXPECT_EQ(tree.AddRealCircuit("P_1.CPG"), 0);
    EXPECT_EQ(tree.AddEtcFile("P_1.CPG"), 0);
    // The three refusals leave two messages in total, in this order.
    EXPECT_EQ(prompt.GetMessageTexts(),
              (std::vector<std::string>{"같은 파일의 이름이 있습니다.다른 이름의 파일로 다시 선택해 주세요.",
                                        "같은 이름이 Workspcae View 에 있습니다."}));
    // Other letter cases are listed but never become lines; a second workbook keeps the first.
    EXPECT_EQ(tree.AddProjectCircuit("a.cpg"), 1);
    EXPECT_EQ(tree.AddProjectCircuit("B.XLS"), 1);
    EXPECT_EQ(tree.AddProjectCircuit("Other.xls"), 1);
    // The three additions above each returned 1, yet the project's lines are still the drawing's
    // and the first workbook's.
    CFileManager::ProjectLines expected{{"P_1.CPG", "P_1.CPG"}, {"zzz", "P.xls"}};
    EXPECT_EQ(tree.GetProjectLines(), expected);
}

TEST_F(ProjectTree, DoubleClickActivatesAnOpenWindowOrOpensAClosedOne)
{
    DoubleClick("P_1.CPG");
    EXPECT_EQ(Titles(), std::vector<std::string>{"P_1.CPG"}); // no second window

    // Closing the window also takes the drawing out of the circuits group, so the next double
    // click has to register it again.
    windows.CloseWindows(IDocumentWindows::schematicTemplate, "P_1.CPG");
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(groups.m_circuits.GetItems().count("P_1.CPG"), 0u);
    DoubleClick("P_1.CPG");
    EXPECT_EQ(Titles(), std::vector<std::string>{"P_1.CPG"});
    EXPECT_EQ(groups.m_circuits.GetItems().count("P_1.CPG"), 1u);
    EXPECT_EQ(prompt.GetCount(), 0u);
}

TEST_F(ProjectTree, DeleteRemovesItemAndLineAndKeepsTheFile)
{
    prompt.QueueAnswer(PromptAnswer::yes);
    ASSERT_TRUE(Delete("P_1.CPG"));
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"현재 선택한 Tree를 삭제 합니다."});
    EXPECT_FALSE(tree.IsListed("P_1.CPG"));
    EXPECT_TRUE(Titles().empty());
    EXPECT_TRUE(groups.m_circuits.GetItems().empty());
    // Read straight after the deletion, with no save command in between: the drawing's line is
    // already gone from the project file.
    EXPECT_EQ(Read(Dir() + "P/P.EPJ"), "P.xls\r\n");
    EXPECT_TRUE(fs::exists(Dir() + "P/P_1.CPG"));
}

TEST_F(ProjectTree, DeleteOffersUnsavedChangesBeforeTheWindowCloses)
{
    auto* doc = groups.m_circuits.GetItems().at("P_1.CPG")->m_pDocument;
    ASSERT_NE(doc, nullptr);
    const auto before = Read(Dir() + "P/P_1.CPG");
    doc->SetTitleText(0, "변경");
    doc->SetModifiedFlag(true);
    // The order matters: the first answer goes to the delete question, the second to the save
    // question.
    prompt.QueueAnswer(PromptAnswer::yes); // delete
    prompt.QueueAnswer(PromptAnswer::yes); // save
    ASSERT_TRUE(Delete("P_1.CPG"));
    EXPECT_EQ(prompt.GetMessageTexts(), (std::vector<std::string>{"현재 선택한 Tree를 삭제 합니다.",
                                                                  "'P_1.CPG' 의 변경 내용을 저장하시겠습니까?"}));
    EXPECT_NE(Read(Dir() + "P/P_1.CPG"), before);
    EXPECT_TRUE(Titles().empty());
}

TEST_F(ProjectTree, NoAnswerKeepsTheItem)
{
    prompt.QueueAnswer(PromptAnswer::no);
    ASSERT_TRUE(Delete("P_1.CPG"));
    EXPECT_TRUE(tree.IsListed("P_1.CPG"));
    EXPECT_EQ(Titles(), std::vector<std::string>{"P_1.CPG"});
}

TEST_F(ProjectTree, WorkbookRootAndGroupsNeitherOpenNorDelete)
{
    for (const std::string& text :
         std::vector<std::string>{"P.xls", "Project Circuit", "Real Circuit", tree.GetRootCaption()}) {
        // Closed again on each pass, so that a window opened by the double click would show up in
        // the titles.
        windows.CloseWindows(IDocumentWindows::schematicTemplate, "P_1.CPG");
        DoubleClick(text);
        ASSERT_TRUE(Delete(text));
        EXPECT_TRUE(Titles().empty()) << text;
        EXPECT_EQ(prompt.GetCount(), 0u) << text;
    }
    EXPECT_TRUE(tree.IsListed("P.xls"));
}

TEST_F(ProjectTree, InertWhileSimulating)
{
    windows.CloseWindows(IDocumentWindows::schematicTemplate, "P_1.CPG");
    simulating = true;
    DoubleClick("P_1.CPG");
    ASSERT_TRUE(Delete("P_1.CPG"));
    EXPECT_TRUE(Titles().empty());
    EXPECT_TRUE(tree.IsListed("P_1.CPG"));
    // No answer was queued and none was needed: during a simulation the deletion stops before its
    // question.
    EXPECT_EQ(prompt.GetCount(), 0u);
}

TEST_F(ProjectTree, RealWiringItemOpensFromItsPathOrFromTheProjectFolder)
{
    // A drawing outside the project folder opens from its own path when its file is there.
    const std::string elsewhere = Dir() + "elsewhere/w.RPG";
    std::filesystem::create_directory(Dir() + "elsewhere");
    WriteRealDrawing(elsewhere);
    ASSERT_EQ(tree.AddRealCircuit(elsewhere), 1);
    ASSERT_EQ(tree.AddRealCircuit("w.RPG"), 1);
    DoubleClick(elsewhere);
    DoubleClick("w.RPG");
    // The two entries share a file name but stay apart, since each window is titled with its
    // listed text.
    EXPECT_EQ(windows.GetWindowTitles(IDocumentWindows::realTemplate), (std::vector<std::string>{elsewhere, "w.RPG"}));
    DoubleClick("w.RPG");
    EXPECT_EQ(windows.GetWindowTitles(IDocumentWindows::realTemplate).size(), 2u);
}

TEST_F(ProjectTree, DeleteKeyGoesToTheTreeBeforeTheFramesShortcuts)
{
    ASSERT_TRUE(tree.SelectItem("P_1.CPG"));
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Delete, Qt::NoModifier);
    // Qt creates events already accepted, so without this the check below would pass even if the
    // tree ignored the key.
    override.ignore();
    QApplication::sendEvent(tree.GetTreeControl(), &override);
    EXPECT_TRUE(override.isAccepted());
    // The answer no keeps the item; the recorded question alone proves that the key reached the
    // deletion.
    prompt.QueueAnswer(PromptAnswer::no);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(tree.GetTreeControl(), &press);
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"현재 선택한 Tree를 삭제 합니다."});
}

// The fault: the tree showed a drawing's whole absolute path, cut after a few characters, so every
// drawing of one folder looked the same. It shows the file's name; the path is in the tool tip.
TEST_F(ProjectTree, AFileIsShownByItsNameWithItsWholePathAsTooltip)
{
    const std::string path = Dir() + "a/very/long/folder/of/drawings/panel.RPG";
    // No file is created at this path: listing a drawing does not need it to exist.
    ASSERT_EQ(tree.AddRealCircuit(path), 1);
    ASSERT_EQ(tree.AddRealCircuit("[실배선] - 7"), 1);
    ASSERT_TRUE(tree.SelectItem(path));
    QTreeWidgetItem* item = tree.GetTreeControl()->currentItem();
    EXPECT_EQ(item->text(0).toStdString(), "panel.RPG");
    EXPECT_EQ(item->toolTip(0).toStdString(), path);
    ASSERT_TRUE(tree.SelectItem("[실배선] - 7"));
    EXPECT_EQ(tree.GetTreeControl()->currentItem()->text(0).toStdString(), "[실배선] - 7");
    // The tree still knows each drawing by its whole path.
    EXPECT_EQ(tree.GetGroupTexts("Real Circuit"), (std::vector<std::string>{path, "[실배선] - 7"}));
    EXPECT_EQ(tree.GetGroupOf(path), "Real Circuit");
}
