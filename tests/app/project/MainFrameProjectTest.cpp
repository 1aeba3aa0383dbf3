// The project workspace inside the main frame: a project made through the frame's command shows
// its tree in the Workspace pane, and its parts list goes to a workbook a spreadsheet library reads.
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/partlist/CFileList.h"
#include "app/partlist/cPartListView.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "app/project/cProjectTree.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/io/SafeSave.h"
#include "platform/ui/CWinAppBase.h"
#include "platform/doc/CommandIds.h"
#include "model/CElectricObj.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitItem.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/RunPython.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealFrame.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The application answered by a script and reading the install folder the build assembled.
CScriptedPrompt& AnswerByScriptOnTheBuiltInstall(CSimulatorApp& app)
{
    CScriptedPrompt& prompt = app.InstallPrompt(std::make_unique<CScriptedPrompt>());
    const char* install = std::getenv("ZARVO_INSTALL_DIR");
    app.SetInstallFolder(install ? install : ZARVO_BUILD_INSTALL_DIR);
    return prompt;
}

} // namespace

TEST(MainFrameProject, NewProjectShowsItsTreeAndItsPartsListReachesASpreadsheet)
{
    EnsureQtApplication();
    CSimulatorApp app;
    CScriptedPrompt& prompt = AnswerByScriptOnTheBuiltInstall(app);
    QTemporaryDir dir;
    CMainFrame frame(&app);
    CProjectHost& host = frame.GetProjectHost();
    EXPECT_EQ(frame.GetPane(CMainFrame::WorkspacePane)->widget(), &host.GetTree());
    EXPECT_EQ(frame.GetPane(CMainFrame::PartListPane)->widget(), &host.GetPartList());

    host.GetWorkspace().SetNewProjectDialog([&]() {
        return std::optional(CProjectWorkspace::NewProjectFields{"실습1", dir.path().toStdString() + "/", ""});
    });
    ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::NewProject));
    EXPECT_EQ(host.GetTree().GetRootCaption(), "Project Name : 실습1.EPJ");
    // A Korean name sorts above "zzz": the workbook line comes first.
    EXPECT_EQ(host.GetTree().GetGroupTexts("Project Circuit"), (std::vector<std::string>{"실습1.xls", "실습1_1.CPG"}));

    CPartMap& parts = frame.GetDocumentGroups().m_circuits.GetParts();
    for (const char* name : {"PB1", "MC"}) {
        auto record = std::make_unique<CPartRecord>();
        record->m_strTexts = {name, name[0] == 'P' ? "누름스위치" : "전자접촉기", "NULL"};
        record->m_nValues[CPartRecord::valueX] = name[0] == 'P' ? 0 : 200;
        parts.emplace(name, std::move(record));
    }
    host.GetPartList().Refresh();
    // PB1 given the second of four push-button kinds; MC, of four contactor kinds and drawn in no
    // schematic that would tell which, is given none.
    host.GetPartList().BeginEdit(1, cPartListView::kKindColumn);
    auto* combo = qobject_cast<QComboBox*>(host.GetPartList().GetList()->cellWidget(1, cPartListView::kKindColumn));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    ASSERT_EQ(host.GetPartList().OnKindChosen(1, cPartListView::kKindColumn), 0);

    // For looking at the window: ZARVO_SHOT names a picture to write.
    if (const char* shot = std::getenv("ZARVO_SHOT")) {
        frame.resize(1200, 800);
        frame.show();
        QCoreApplication::processEvents();
        frame.grab().save(QString::fromLocal8Bit(shot));
    }

    // Closing the main window with a built parts list offers it for saving into the project's
    // workbook; the project file is rewritten first.
    const std::string projectFile = dir.path().toStdString() + "/실습1/실습1.EPJ";
    ASSERT_TRUE(std::filesystem::remove(projectFile));
    prompt.Clear();
    host.SetPartListFlag(true);
    prompt.QueueAnswer(PromptAnswer::yes);
    ASSERT_TRUE(frame.close());
    EXPECT_EQ(prompt.GetMessageTexts(),
              (std::vector<std::string>{"프로젝트가 열려 있습니다. \n\n파트리스트를 저장 하시겠습니까?",
                                        "파트리스트 저장을 완료 했습니다."}));
    EXPECT_TRUE(std::filesystem::exists(projectFile));
    const std::string workbook = dir.path().toStdString() + "/실습1/실습1.xls";
    const std::string script = "import sys, xlrd\n"
                               "s = xlrd.open_workbook(sys.argv[1]).sheet_by_name(\"Zarvo_Table\")\n"
                               "print(s.row_values(0)[:4])\n"
                               "for r in range(1, s.nrows): print(s.row_values(r)[:8])\n";
    EXPECT_EQ(RunPython(script, workbook), "['번호', '이름', '타입', '종류']\n"
                                           "[0.0, 'MC', '전자접촉기', 'NULL', 0.0, 0.0, 200.0, 0.0]\n"
                                           "[1.0, 'PB1', '누름스위치', '누름스위치(조광형)', 0.0, 0.0, 0.0, 0.0]\n");
}

// Regression: the documents were never given the part catalogue, so the parts list built from the
// drawings showed an empty "타입" for every part, and the kind column offered no choices.
TEST(MainFrameProject, BuiltPartsListShowsEachPartsTypeFromTheCatalogue)
{
    EnsureQtApplication();
    CSimulatorApp app;
    AnswerByScriptOnTheBuiltInstall(app);
    QTemporaryDir dir;
    CMainFrame frame(&app);
    CProjectHost& host = frame.GetProjectHost();
    host.GetWorkspace().SetNewProjectDialog([&]() {
        return std::optional(CProjectWorkspace::NewProjectFields{"실습2", dir.path().toStdString() + "/", ""});
    });
    ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::NewProject));
    auto& circuits = frame.GetDocumentGroups().m_circuits.GetItems();
    ASSERT_EQ(circuits.count("실습2_1.CPG"), 1u);
    CCircuitDoc* doc = circuits.at("실습2_1.CPG")->m_pDocument;
    ASSERT_NE(doc, nullptr);
    // Type code 6 is the push button of the catalogue the build installs.
    auto button = std::make_unique<CElectricObj>();
    button->SetDocument(doc);
    button->SetCategory(1);
    button->SetType(6);
    button->SetName("PB1");
    button->SetSymbolRect(CRect(400, 300, 490, 390));
    doc->AddObject(std::move(button));
    ASSERT_TRUE(frame.ExecuteCommand(32835));
    CPartMap& parts = frame.GetDocumentGroups().m_circuits.GetParts();
    ASSERT_EQ(parts.count("PB1"), 1u);
    EXPECT_EQ(parts.at("PB1")->m_strTexts[CPartRecord::textKind], "누름스위치");
    QTableWidget* list = host.GetPartList().findChild<QTableWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 2)->text().toStdString(), "누름스위치");
    // No kind chosen yet: the first the catalogue offers for the type.
    EXPECT_EQ(list->item(0, cPartListView::kKindColumn)->text().toStdString(), "누름스위치");
    frame.GetMdiArea()->closeAllSubWindows();
}

TEST(MainFrameProject, PartsListLinkedOutOfAReceivedProjectFolderIsNotWrittenThroughOnClose)
{
    EnsureQtApplication();
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/";
    namespace fs = std::filesystem;
    fs::create_directory(root + "p");
    fs::create_directory(root + "outside");
    // The received folder's workbook is a link to a file elsewhere (overwritten before the mend),
    // and in a second round a link to a name that does not exist yet (created before the mend).
    CFileList(nullptr).CreatePartListFile(root + "outside/victim.xls");
    const auto victim = ReadWholeFile(root + "outside/victim.xls");
    ASSERT_TRUE(victim);
    for (const std::string& target : {root + "outside/victim.xls", root + "outside/created.xls"}) {
        SCOPED_TRACE(target);
        fs::remove(root + "p/P.xls");
        fs::create_symlink(target, root + "p/P.xls");
        ASSERT_TRUE(SafeSaveFile(root + "p/P.EPJ", std::string("P.xls\r\n")));

        CSimulatorApp app;
        CScriptedPrompt& prompt = AnswerByScriptOnTheBuiltInstall(app);
        CMainFrame frame(&app);
        CProjectHost& host = frame.GetProjectHost();
        host.GetWorkspace().OpenByExtension(root + "p/P.EPJ");
        ASSERT_TRUE(host.GetTree().IsProjectOpen());
        auto record = std::make_unique<CPartRecord>();
        record->m_strTexts = {"PB1", "누름스위치", "NULL"};
        frame.GetDocumentGroups().m_circuits.GetParts().emplace("PB1", std::move(record));

        prompt.Clear();
        host.SetPartListFlag(true);
        prompt.QueueAnswer(PromptAnswer::yes);
        ASSERT_TRUE(frame.close());
        const std::vector<std::string> messages = prompt.GetMessageTexts();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), "파트리스트를 저장할 수 없습니다.\n\n" + root + "p/P.xls");
        EXPECT_EQ(ReadWholeFile(root + "outside/victim.xls"), victim);
        EXPECT_FALSE(fs::exists(root + "outside/created.xls"));
        EXPECT_TRUE(fs::is_symlink(root + "p/P.xls"));
    }
}

namespace {

// How the project P gives way.
enum class ProjectGivesWay { newProject, anotherOpened, closed };

struct GivesWayCase {
    const char* name;
    ProjectGivesWay how;
    // The "Real Circuit" group after it; the window of b.RPG and the new drawing are still open.
    std::vector<std::string> reals;
};

// The program with its main frame, answered by a script, on the built install folder.
struct SGiveWayProgram {
    CSimulatorApp app;
    CScriptedPrompt& prompt = AnswerByScriptOnTheBuiltInstall(app);
    CMainFrame frame{&app};
    CProjectWorkspace& workspace = frame.GetProjectHost().GetWorkspace();
    cProjectTree& tree = frame.GetProjectHost().GetTree();
};

// The open project gives way as the case says: project R made in root, project S of root/S opened,
// or the project closed.
void GiveWay(ProjectGivesWay how, const std::string& root, CProjectWorkspace& workspace, cProjectTree& tree,
             CScriptedPrompt& prompt)
{
    switch (how) {
    case ProjectGivesWay::newProject:
        workspace.SetNewProjectDialog([root] {
            return std::optional(CProjectWorkspace::NewProjectFields{"R", root, ""});
        });
        prompt.QueueAnswer(PromptAnswer::yes);
        workspace.NewProject();
        ASSERT_EQ(tree.GetRootCaption(), "Project Name : R.EPJ");
        break;
    case ProjectGivesWay::anotherOpened:
        prompt.QueueAnswer(PromptAnswer::yes);
        workspace.OpenByExtension(root + "S/S.EPJ");
        ASSERT_EQ(tree.GetRootCaption(), "Project Name : S.EPJ");
        break;
    case ProjectGivesWay::closed:
        prompt.QueueAnswer(PromptAnswer::yes);
        workspace.CloseProject();
        ASSERT_FALSE(tree.IsProjectOpen());
        break;
    }
}

} // namespace

// The fault: after 새 프로젝트 while a project was open, the old project's wiring drawings stayed
// listed under the new project's "Real Circuit", though the new project's file does not list them.
// The tree lists the project's own drawings and the drawings open in a window; a drawing of the
// project that gave way leaves the tree with its window.
TEST(MainFrameProject, ANewOrOtherProjectListsOnlyItsOwnDrawingsAndTheOpenWindows)
{
    EnsureQtApplication();
    const GivesWayCase cases[] = {
        {"new project", ProjectGivesWay::newProject, {"b.RPG", "[실배선] - "}},
        {"another project opened", ProjectGivesWay::anotherOpened, {"b.RPG", "[실배선] - ", "s.RPG"}},
        {"closed", ProjectGivesWay::closed, {"b.RPG", "[실배선] - "}},
    };
    for (const GivesWayCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const std::string root = dir.path().toStdString() + "/";
        namespace fs = std::filesystem;
        // P lists a workbook, two wiring drawings and a schematic kept out of it; S lists one
        // wiring drawing of its own.
        for (const char* folder : {"P", "S"})
            fs::create_directory(root + folder);
        CFileList(nullptr).CreatePartListFile(root + "P/P.xls");
        CFileList(nullptr).CreatePartListFile(root + "S/S.xls");
        for (const std::string path : {root + "P/a.RPG", root + "P/b.RPG", root + "S/s.RPG"})
            ASSERT_TRUE(CRealDoc().SaveToFile(path));
        ASSERT_TRUE(SafeSaveFile(root + "P/Q.ECT", std::string("x")));
        ASSERT_TRUE(SafeSaveFile(root + "P/P.EPJ", std::string("P.xls\r\na.RPG\r\nb.RPG\r\nQ.ECT\r\n")));
        ASSERT_TRUE(SafeSaveFile(root + "S/S.EPJ", std::string("S.xls\r\ns.RPG\r\n")));

        SGiveWayProgram program;
        CScriptedPrompt& prompt = program.prompt;
        CMainFrame& frame = program.frame;
        CProjectWorkspace& workspace = program.workspace;
        cProjectTree& tree = program.tree;
        workspace.OpenByExtension(root + "P/P.EPJ");
        ASSERT_EQ(tree.GetGroupTexts("Real Circuit"), (std::vector<std::string>{"a.RPG", "b.RPG"}));
        ASSERT_EQ(tree.GetGroupTexts("ect"), std::vector<std::string>{"Q.ECT"});
        // b.RPG opened from the tree, and a new wiring drawing, stay open throughout.
        workspace.OpenFromTree("b.RPG", 2);
        workspace.SetNewFileDialog([] { return std::optional<int>(3); });
        workspace.OnFileNew();
        const QList<QMdiSubWindow*> windows = frame.GetMdiArea()->subWindowList(QMdiArea::CreationOrder);
        ASSERT_EQ(windows.size(), 2);
        const std::string drawn = windows[1]->windowTitle().toStdString();
        ASSERT_EQ(drawn.rfind("[실배선] - ", 0), 0u);
        std::vector<std::string> reals = c.reals;
        reals[1] = drawn;

        prompt.Clear();
        GiveWay(c.how, root, workspace, tree, prompt);
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(tree.GetGroupTexts("Real Circuit"), reals);
        EXPECT_EQ(tree.GetGroupTexts("ect"), std::vector<std::string>{});
        if (c.how == ProjectGivesWay::newProject) {
            std::optional<std::vector<std::uint8_t>> file = ReadWholeFile(root + "R/R.EPJ");
            ASSERT_TRUE(file);
            EXPECT_EQ(std::string(file->begin(), file->end()), "R_1.CPG\r\nR.xls\r\n");
        }

        // The old project's drawing leaves the tree with its window; the new drawing stays.
        ASSERT_TRUE(windows[0]->close());
        reals.erase(reals.begin());
        EXPECT_EQ(tree.GetGroupTexts("Real Circuit"), reals);
        EXPECT_EQ(prompt.GetUnanswered(), 0);
        frame.GetMdiArea()->closeAllSubWindows();
    }
}

// The fault: a wiring drawing saved into project P's folder is listed by its path; after 새 프로젝트
// (or another project opened, or P closed) it stayed listed under the new project's "Real Circuit"
// once its window was closed. The drawing was listed only as the way to its window.
TEST(MainFrameProject, AWiringDrawingSavedInAProjectThatGaveWayLeavesTheTreeWithItsWindow)
{
    EnsureQtApplication();
    for (const ProjectGivesWay how :
         {ProjectGivesWay::newProject, ProjectGivesWay::anotherOpened, ProjectGivesWay::closed}) {
        SCOPED_TRACE(int(how));
        QTemporaryDir dir;
        const std::string root = dir.path().toStdString() + "/";
        namespace fs = std::filesystem;
        fs::create_directory(root + "S");
        CFileList(nullptr).CreatePartListFile(root + "S/S.xls");
        ASSERT_TRUE(SafeSaveFile(root + "S/S.EPJ", std::string("S.xls\r\n")));

        SGiveWayProgram program;
        CScriptedPrompt& prompt = program.prompt;
        CMainFrame& frame = program.frame;
        CProjectWorkspace& workspace = program.workspace;
        cProjectTree& tree = program.tree;
        workspace.SetNewProjectDialog([&] {
            return std::optional(CProjectWorkspace::NewProjectFields{"P", root, ""});
        });
        workspace.NewProject();
        ASSERT_EQ(tree.GetRootCaption(), "Project Name : P.EPJ");

        // A new wiring drawing, saved into the project's folder.
        workspace.SetNewFileDialog([] { return std::optional<int>(3); });
        workspace.OnFileNew();
        auto* wiring = dynamic_cast<CRealFrame*>(frame.GetActiveChild());
        ASSERT_NE(wiring, nullptr);
        const std::string saved = root + "P/w.RPG";
        prompt.Clear();
        prompt.QueuePath(saved);
        ASSERT_TRUE(wiring->SaveRealCircuitAs());
        ASSERT_EQ(tree.GetGroupTexts("Real Circuit"), std::vector<std::string>{saved});

        prompt.Clear();
        GiveWay(how, root, workspace, tree, prompt);
        ASSERT_FALSE(HasFailure());
        // Still the way to its open window.
        EXPECT_EQ(tree.GetGroupTexts("Real Circuit"), std::vector<std::string>{saved});

        ASSERT_TRUE(wiring->close());
        EXPECT_EQ(tree.GetGroupTexts("Real Circuit"), std::vector<std::string>{});
        EXPECT_EQ(prompt.GetUnanswered(), 0);
        frame.GetMdiArea()->closeAllSubWindows();
    }
}

// A closed project leaves no folder behind: the wiring and schematic windows' save dialogs start
// where they would with no project ever opened.
TEST(MainFrameProject, AClosedProjectLeavesNoFolderBehind)
{
    EnsureQtApplication();
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/";
    CSimulatorApp app;
    CScriptedPrompt& prompt = AnswerByScriptOnTheBuiltInstall(app);
    CMainFrame frame(&app);
    CProjectWorkspace& workspace = frame.GetProjectHost().GetWorkspace();
    workspace.SetNewProjectDialog([&] { return std::optional(CProjectWorkspace::NewProjectFields{"P", root, ""}); });
    workspace.NewProject();
    ASSERT_EQ(workspace.GetProjectFolder(), root + "P/");
    prompt.Clear();
    prompt.QueueAnswer(PromptAnswer::yes);
    workspace.CloseProject();
    EXPECT_EQ(workspace.GetProjectFolder(), "");
    EXPECT_EQ(workspace.GetProjectFilePath(), "");
    EXPECT_EQ(workspace.GetProjectName(), "");
    frame.GetMdiArea()->closeAllSubWindows();
}
