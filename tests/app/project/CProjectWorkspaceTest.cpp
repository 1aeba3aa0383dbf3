#include "ProjectTestFixture.h"

#include "app/partlist/CPartListDB.h"
#include "wiring/editor/CRealDoc.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {
using Workspace = ProjectFixture;
} // namespace

TEST_F(Workspace, NewProjectMakesFolderProjectFileWorkbookAndFirstSchematic)
{
    CreateProject("P");
    const std::string folder = Dir() + "P/";
    EXPECT_EQ(Read(folder + "P.EPJ"), "P_1.CPG\r\nP.xls\r\n");
    auto table = CPartListDB::Read(folder + "P.xls");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns, CPartListDB::PartColumns());
    EXPECT_TRUE(fs::file_size(folder + "P_1.CPG") > 0);
    EXPECT_EQ(Titles(), std::vector<std::string>{"P_1.CPG"});
    EXPECT_EQ(groups.m_circuits.GetItems().count("P_1.CPG"), 1u);
    EXPECT_EQ(tree.GetRootCaption(), "Project Name : P.EPJ");
    EXPECT_EQ(tree.GetGroupTexts("Project Circuit"), (std::vector<std::string>{"P_1.CPG", "P.xls"}));
    EXPECT_EQ(workspace.GetProjectName(), "P");
    EXPECT_EQ(workspace.GetProjectFolder(), folder);
    EXPECT_EQ(workspace.GetDescription(), "연습");
    EXPECT_EQ(groups.m_circuits.GetCatalogue().at(30), "표시등");
    EXPECT_TRUE(recentProjects.empty());
    EXPECT_EQ(prompt.GetCount(), 0u);
}

TEST_F(Workspace, NewProjectTwiceInOneFolderAsksAndTakesNextSchematicName)
{
    CreateProject("P");
    prompt.QueueAnswer(PromptAnswer::yes); // "계속 계속"
    prompt.QueueAnswer(PromptAnswer::yes); // the folder exists
    CreateProject("P");
    EXPECT_EQ(prompt.GetMessageTexts(),
              (std::vector<std::string>{"현재 프로젝트가 열려 있습니다. 계속 계속 하시겠습니까?",
                                        "만들려는 폴더가 존재 합니다. 계속하시겠습니까?"}));
    EXPECT_EQ(Read(Dir() + "P/P.EPJ"), "P_2.CPG\r\nP.xls\r\n");
    EXPECT_TRUE(fs::exists(Dir() + "P/P_1.CPG"));
}

TEST_F(Workspace, KoreanFirstProjectNameIsWrittenAfterTheWorkbookLine)
{
    CreateProject("가나");
    // 가 is B0 A1 and 나 is B3 AA in code page 949; both sort above "zzz".
    EXPECT_EQ(Read(Dir() + "가나/가나.EPJ"), "\xB0\xA1\xB3\xAA.xls\r\n\xB0\xA1\xB3\xAA_1.CPG\r\n");
}

TEST_F(Workspace, UnsafeProjectNamesAreRefusedAndMakeNoFolder)
{
    for (const char* name : {"", "a/b", "a\\b", "..", "x..y", "a\tb", "."}) {
        prompt.Clear();
        CreateProject(name);
        EXPECT_EQ(prompt.GetCount(), 1u) << name;
        EXPECT_FALSE(tree.IsProjectOpen()) << name;
    }
    EXPECT_TRUE(fs::is_empty(Dir()));
}

TEST_F(Workspace, ReadingKeepsEveryLineItDoesNotTakeAndListsByKind)
{
    for (const char* f : {"A.CPG", "B.CPG", "a.RPG", "Q.ECT", "c.cpg", "notes.txt"})
        Write(Dir() + f, "");
    CPartMap parts;
    auto r = std::make_unique<CPartRecord>();
    r->m_strTexts = {"PB1", "누름스위치", "비상스위치"};
    parts.emplace("PB1", std::move(r));
    CFileList list(&prompt);
    ASSERT_TRUE(list.ExportPartList(Dir() + "P.xls", parts));
    Write(Dir() + "P.EPJ", "B.CPG\r\nA.CPG\r\nP.xls\r\na.RPG\r\nQ.ECT\r\nc.cpg\r\nnotes.txt\r\n\r\nafter.CPG");

    workspace.OpenByExtension(Dir() + "P.EPJ");
    EXPECT_EQ(prompt.GetCount(), 0u);
    EXPECT_EQ(tree.GetRootCaption(), "Project Name : P.EPJ");
    EXPECT_EQ(tree.GetGroupTexts("Project Circuit"), (std::vector<std::string>{"B.CPG", "A.CPG", "P.xls", "c.cpg"}));
    EXPECT_EQ(tree.GetGroupTexts("Real Circuit"), std::vector<std::string>{"a.RPG"});
    EXPECT_EQ(tree.GetGroupTexts("ect"), std::vector<std::string>{"Q.ECT"});
    EXPECT_EQ(Read(Dir() + "P.EPJ"),
              "A.CPG\r\nB.CPG\r\nP.xls\r\na.RPG\r\nQ.ECT\r\nc.cpg\r\nnotes.txt\r\n\r\nafter.CPG\r\n");
    EXPECT_EQ(recentProjects, std::vector<std::string>{Dir() + "P.EPJ"});
    EXPECT_TRUE(Titles().empty()); // reading a project opens no window
    ASSERT_EQ(pane.GetList()->rowCount(), 1);
    EXPECT_EQ(pane.GetCellText(0, 3), "비상스위치");

    // File Open, cancelled, rewrites the file and rebuilds the group in the file's order.
    workspace.OpenFile(CProjectWorkspace::projectFile);
    EXPECT_EQ(tree.GetGroupTexts("Project Circuit"), (std::vector<std::string>{"A.CPG", "B.CPG", "P.xls"}));
}

TEST_F(Workspace, LastLineWithoutLineEndIsRead)
{
    Write(Dir() + "A.CPG", "");
    Write(Dir() + "P.EPJ", "A.CPG");
    EXPECT_EQ(workspace.LoadProject(Dir() + "P.EPJ"), 1);
    EXPECT_EQ(tree.GetGroupTexts("Project Circuit"), std::vector<std::string>{"A.CPG"});
    EXPECT_EQ(Read(Dir() + "P.EPJ"), "A.CPG\r\n");
}

TEST_F(Workspace, OpeningTheOpenProjectAgainIsRefused)
{
    CreateProject("P");
    workspace.OpenByExtension(Dir() + "P/P.EPJ");
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"같은 이름의 프로젝트를 열수 없습니다."});
    EXPECT_EQ(Titles(), std::vector<std::string>{"P_1.CPG"});
}

TEST_F(Workspace, MissingDrawingIsReplacedByAPickedOneOrDropped)
{
    WriteSchematic(Dir() + "X.CPG");
    fs::create_directory(Dir() + "p");
    CFileList(&prompt).CreatePartListFile(Dir() + "p/P.xls");
    Write(Dir() + "p/P.EPJ", "M.CPG\r\nP.xls\r\n");
    prompt.QueuePath(Dir() + "X.CPG");
    ASSERT_EQ(workspace.LoadProject(Dir() + "p/P.EPJ"), 1);
    EXPECT_EQ(
        prompt.GetMessageTexts(),
        (std::vector<std::string>{"M.CPG  파일이 없습니다.", "현재의 프로젝트 폴더로 선택한 파일을 복사 합니다."}));
    EXPECT_TRUE(fs::exists(Dir() + "p/X.CPG"));
    EXPECT_EQ(Read(Dir() + "p/P.EPJ"), "X.CPG\r\nP.xls\r\n");

    // Read again with the drawing gone and the pick cancelled: the line is dropped.
    fs::remove(Dir() + "p/X.CPG");
    prompt.Clear();
    prompt.QueueAnswer(PromptAnswer::yes); // close the open project
    prompt.QueuePath(std::nullopt);
    ASSERT_EQ(workspace.LoadProject(Dir() + "p/P.EPJ"), 1);
    EXPECT_EQ(
        prompt.GetMessageTexts(),
        (std::vector<std::string>{"현재 프로젝트가 열려 있습니다. 현재 프로젝트를 닫고 계속 하시겠습니까?",
                                  "X.CPG  파일이 없습니다.", "파일 선택을 취소 했습니다. 다음으로 넘어 갑니다."}));
    EXPECT_EQ(Read(Dir() + "p/P.EPJ"), "P.xls\r\n");
}

TEST_F(Workspace, MissingWorkbookIsMadeNewWithItsMessage)
{
    Write(Dir() + "A.CPG", "");
    Write(Dir() + "P.EPJ", "A.CPG\r\nP.xls\r\n");
    ASSERT_EQ(workspace.LoadProject(Dir() + "P.EPJ"), 1);
    EXPECT_EQ(prompt.GetMessageTexts(),
              (std::vector<std::string>{"P.xls  파일이 없습니다.", "파트리스트 파일이 없습니다. 새로 만듭니다."}));
    auto table = CPartListDB::Read(Dir() + "P.xls");
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->rows.empty());
    EXPECT_EQ(Read(Dir() + "P.EPJ"), "A.CPG\r\nP.xls\r\n");
}

TEST_F(Workspace, SchematicOpenedDuringAProjectIsCopiedIntoIt)
{
    CreateProject("P");
    fs::create_directory(Dir() + "x");
    WriteSchematic(Dir() + "x/a.CPG");
    prompt.QueueAnswer(PromptAnswer::yes);
    workspace.OpenByExtension(Dir() + "x/a.CPG");
    EXPECT_EQ(prompt.GetMessageTexts(),
              std::vector<std::string>{"회로도 파일을 열었습니다. 현재의 프로젝트에 추가 시키겠습니까?"});
    EXPECT_TRUE(fs::exists(Dir() + "P/a.CPG"));
    EXPECT_EQ(tree.GetGroupOf("a.CPG"), "Project Circuit");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"P_1.CPG", "a.CPG"}));
    EXPECT_EQ(groups.m_circuits.GetItems().count("a.CPG"), 1u);
    EXPECT_TRUE(recentFiles.empty());

    // The copy in the project folder is listed already: opening it is refused.
    prompt.Clear();
    workspace.OpenByExtension(Dir() + "P/a.CPG");
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"수행 불가.\n\n이미 열려 있습니다."});
}

TEST_F(Workspace, SchematicOpenedWithoutProjectIsTitledByItsPath)
{
    WriteSchematic(Dir() + "o.CPG");
    workspace.OpenByExtension(Dir() + "o.CPG");
    EXPECT_EQ(Titles(), std::vector<std::string>{Dir() + "o.CPG"});
    EXPECT_EQ(tree.GetGroupOf(Dir() + "o.CPG"), "ect");
    EXPECT_EQ(recentFiles, std::vector<std::string>{Dir() + "o.CPG"});
    workspace.OpenByExtension(Dir() + "o.CPG");
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{CProjectWorkspace::kAlreadyOpenText});
}

// The fault: opening a file whose window was open already said so and left the learner looking
// for the window.
TEST_F(Workspace, OpeningAFileThatIsOpenSaysSoAndBringsItsWindowForward)
{
    ASSERT_TRUE(CRealDoc().SaveToFile(Dir() + "first.RPG"));
    ASSERT_TRUE(CRealDoc().SaveToFile(Dir() + "second.RPG"));
    WriteSchematic(Dir() + "s.CPG");
    for (const char* name : {"first.RPG", "s.CPG", "second.RPG"})
        workspace.OpenByExtension(Dir() + name);
    for (const char* name : {"first.RPG", "s.CPG"}) {
        prompt.Clear();
        workspace.OpenByExtension(Dir() + name);
        EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{CProjectWorkspace::kAlreadyOpenText}) << name;
        ASSERT_NE(area.activeSubWindow(), nullptr) << name;
        EXPECT_EQ(area.activeSubWindow()->windowTitle().toStdString(), Dir() + name);
    }
    EXPECT_EQ(windows.GetWindowTitles(IDocumentWindows::realTemplate).size(), 2u);
}

TEST_F(Workspace, OpenByExtensionRefusals)
{
    ASSERT_TRUE(CRealDoc().SaveToFile(Dir() + "w.RPG"));
    workspace.OpenByExtension(Dir() + "w.RPG");
    ASSERT_EQ(groups.m_reals.GetItems().count(Dir() + "w.RPG"), 1u);
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {Dir() + "w.RPG", CProjectWorkspace::kAlreadyOpenText},
        {Dir() + "notes.txt", "잘못된 파일을 열었습니다"},
        {Dir() + "noext", "잘못된 파일을 열었습니다"},
    };
    for (const Case& c : cases) {
        prompt.Clear();
        workspace.OpenByExtension(c.path);
        EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{c.message}) << c.path;
    }
}

TEST_F(Workspace, FileNewMakesNumberedWindowsOfEachKind)
{
    nextChoice = 3;
    workspace.OnFileNew();
    nextChoice = 3;
    workspace.OnFileNew();
    const auto reals = windows.GetWindowTitles(IDocumentWindows::realTemplate);
    ASSERT_EQ(reals.size(), 2u);
    const int first = std::stoi(reals[0].substr(std::string("[실배선] - ").size()));
    EXPECT_EQ(reals[1], "[실배선] - " + std::to_string(first + 1));
    EXPECT_EQ(tree.GetGroupTexts("Real Circuit"), reals);

    nextChoice = 2; // no project: an outside schematic
    workspace.OnFileNew();
    ASSERT_EQ(Titles().size(), 1u);
    EXPECT_EQ(Titles()[0].rfind("[ECT] - ", 0), 0u);
    EXPECT_EQ(groups.m_registry.GetItems().count(Titles()[0]), 1u);

    nextChoice = 0;
    workspace.OnFileNew();
    EXPECT_EQ(area.subWindowList().size(), 3);
}

TEST_F(Workspace, FileNewSchematicJoinsTheProjectOnYes)
{
    CreateProject("P");
    nextChoice = 2;
    prompt.QueueAnswer(PromptAnswer::yes);
    workspace.OnFileNew();
    EXPECT_TRUE(fs::exists(Dir() + "P/P_2.CPG"));
    EXPECT_EQ(tree.GetGroupTexts("Project Circuit"), (std::vector<std::string>{"P_1.CPG", "P_2.CPG", "P.xls"}));
    // The page the tree lists is in the project file at once (it was left to the next rewrite, which
    // a project closed without 프로젝트 저장 never got).
    EXPECT_EQ(Read(Dir() + "P/P.EPJ"), "P_1.CPG\r\nP_2.CPG\r\nP.xls\r\n");
}

// The fault: a changed drawing of the project asked Yes or No only, and Esc gave it up; a window
// kept open still let the project close around it. Cancelling keeps the window and the project.
TEST_F(Workspace, CancellingAWindowsSaveQuestionKeepsTheProjectOpen)
{
    CreateProject("P");
    ASSERT_EQ(Titles(), std::vector<std::string>{"P_1.CPG"});
    CDocumentBase* document = groups.m_circuits.GetItems().at("P_1.CPG")->m_pDocument;
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(true);
    prompt.Clear();
    prompt.QueueAnswer(PromptAnswer::yes);    // close the project
    prompt.QueueAnswer(PromptAnswer::cancel); // but not the changed drawing
    workspace.CloseProject();
    ASSERT_EQ(prompt.GetRecords().size(), 2u);
    EXPECT_EQ(prompt.GetRecords()[1].text, "'P_1.CPG' 의 변경 내용을 저장하시겠습니까?");
    EXPECT_EQ(prompt.GetRecords()[1].buttons, PromptButtons::yesNoCancel);
    EXPECT_TRUE(tree.IsProjectOpen());
    EXPECT_EQ(Titles(), std::vector<std::string>{"P_1.CPG"});
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(groups.m_circuits.GetItems().count("P_1.CPG"), 1u);
}

TEST_F(Workspace, CloseProjectClosesItsWindowsAndKeepsOthers)
{
    nextChoice = 3;
    workspace.OnFileNew();
    CreateProject("P");
    prompt.QueueAnswer(PromptAnswer::yes);
    workspace.CloseProject();
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"현재 프로젝트를 닫으시겠습니까?"});
    EXPECT_FALSE(tree.IsProjectOpen());
    EXPECT_TRUE(Titles().empty());
    EXPECT_TRUE(groups.m_circuits.GetItems().empty());
    EXPECT_EQ(windows.GetWindowTitles(IDocumentWindows::realTemplate).size(), 1u);
    EXPECT_EQ(tree.GetGroupTexts("Real Circuit").size(), 1u);
    // Nothing of the closed project is kept (its name kept made the next 새 프로젝트 say a project
    // was open).
    EXPECT_EQ(workspace.GetProjectName(), "");
    EXPECT_EQ(workspace.GetProjectFolder(), "");
    EXPECT_EQ(Read(Dir() + "P/P.EPJ"), "P_1.CPG\r\nP.xls\r\n");

    // Creating a project after closing one asks about no open project.
    prompt.Clear();
    CreateProject("Q");
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(Dir() + "Q/Q.EPJ"));
}

TEST_F(Workspace, NothingHappensWhileSimulating)
{
    simulating = true;
    CreateProject("P");
    nextChoice = 3;
    workspace.OnFileNew();
    workspace.OpenFile(CProjectWorkspace::projectFile);
    EXPECT_EQ(prompt.GetCount(), 0u);
    EXPECT_TRUE(fs::is_empty(Dir()));
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(Workspace, LinesReachingOutOfTheProjectFolderAreCarriedUntouched)
{
    fs::create_directory(Dir() + "p");
    Write(Dir() + "p/A.CPG", "");
    Write(Dir() + "p/P.EPJ", "../evil.xls\r\nA.CPG\r\nsub/x.CPG\r\n..\\win.CPG\r\n");
    ASSERT_EQ(workspace.LoadProject(Dir() + "p/P.EPJ"), 1);
    EXPECT_EQ(prompt.GetCount(), 0u); // nothing is picked or made for them
    EXPECT_FALSE(fs::exists(Dir() + "evil.xls"));
    EXPECT_EQ(tree.GetGroupTexts("Project Circuit"), std::vector<std::string>{"A.CPG"});
    EXPECT_EQ(Read(Dir() + "p/P.EPJ"), "A.CPG\r\n../evil.xls\r\nsub/x.CPG\r\n..\\win.CPG\r\n");
}

TEST_F(Workspace, FileOpenPutsTheRequestedTypeFirst)
{
    const std::vector<std::vector<std::string>> expected = {
        {"프로젝트 파일(*.EPJ)", "회로도 파일(*.CPG)", "실배선 파일(*.RPG)"},
        {"회로도 파일(*.CPG)", "실배선 파일(*.RPG)", "프로젝트 파일(*.EPJ)"},
        {"실배선 파일(*.RPG)", "회로도 파일(*.CPG)", "프로젝트 파일(*.EPJ)"},
    };
    for (int type = 1; type <= 3; ++type) {
        prompt.Clear();
        workspace.OpenFile(type);
        ASSERT_EQ(prompt.GetCount(), 1u);
        std::vector<std::string> shown;
        for (const CFileFilter& f : prompt.GetRecords()[0].filters)
            shown.push_back(f.description);
        EXPECT_EQ(shown, expected[std::size_t(type - 1)]) << type;
    }
    prompt.Clear();
    workspace.OpenFile(4);
    EXPECT_EQ(prompt.GetCount(), 0u);
}

TEST_F(Workspace, OutsideSchematicStillListedOpensAgainIntoANewWindow)
{
    WriteSchematic(Dir() + "o.CPG");
    workspace.OpenByExtension(Dir() + "o.CPG");
    windows.CloseWindows(IDocumentWindows::schematicTemplate, Dir() + "o.CPG");
    ASSERT_TRUE(Titles().empty());
    ASSERT_TRUE(tree.IsListed(Dir() + "o.CPG"));
    workspace.OpenByExtension(Dir() + "o.CPG");
    EXPECT_EQ(prompt.GetCount(), 0u);
    EXPECT_EQ(Titles(), std::vector<std::string>{Dir() + "o.CPG"});
    EXPECT_EQ(groups.m_registry.GetItems().count(Dir() + "o.CPG"), 1u);
    EXPECT_EQ(tree.GetGroupTexts("ect"), std::vector<std::string>{Dir() + "o.CPG"});
}

// The fault: after the error for a file that cannot be read, an empty drawing titled with the bad
// path stayed open, and the file entered the recent-file list.
TEST_F(Workspace, UnreadableSchematicOpensNoWindowAndEntersNoList)
{
    WriteSchematic(Dir() + "good.CPG");
    const std::string good = Read(Dir() + "good.CPG");
    const std::pair<const char*, std::string> cases[] = {
        {"empty.CPG", ""},
        {"garbage.CPG", "this is no schematic at all"},
        {"truncated.CPG", good.substr(0, good.size() / 2)},
    };
    for (const auto& [name, bytes] : cases) {
        const std::string path = Dir() + name;
        Write(path, bytes);
        prompt.Clear();
        workspace.OpenByExtension(path);
        ASSERT_EQ(prompt.GetCount(), 1u) << name;
        EXPECT_EQ(prompt.GetMessageTexts()[0].rfind("'" + path + "' 파일을 읽을 수 없습니다.", 0), 0u) << name;
        EXPECT_TRUE(Titles().empty()) << name;
        EXPECT_TRUE(groups.m_registry.GetItems().empty()) << name;
        EXPECT_FALSE(tree.IsListed(path)) << name;
    }
    EXPECT_TRUE(recentFiles.empty());
}

// The fault: with a project open the question came before the file was read, and Yes copied the
// unreadable file into the project folder and its project file.
TEST_F(Workspace, UnreadableSchematicIsReportedBeforeAnyQuestionAndJoinsNoProject)
{
    CreateProject("P");
    fs::create_directory(Dir() + "x");
    Write(Dir() + "x/bad.CPG", "garbage");
    prompt.QueueAnswer(PromptAnswer::yes);
    workspace.OpenByExtension(Dir() + "x/bad.CPG");
    ASSERT_EQ(prompt.GetCount(), 1u);
    EXPECT_EQ(prompt.GetMessageTexts()[0].rfind("'" + Dir() + "x/bad.CPG' 파일을 읽을 수 없습니다.", 0), 0u);
    EXPECT_EQ(prompt.GetPendingAnswers(), 1u); // nothing was asked
    EXPECT_FALSE(fs::exists(Dir() + "P/bad.CPG"));
    EXPECT_EQ(Read(Dir() + "P/P.EPJ"), "P_1.CPG\r\nP.xls\r\n");
    EXPECT_FALSE(tree.IsListed("bad.CPG"));
    EXPECT_EQ(Titles(), std::vector<std::string>{"P_1.CPG"});
    EXPECT_TRUE(recentFiles.empty());
}

TEST_F(Workspace, UnreadableProjectFileClosesNothingAndEntersNoList)
{
    CreateProject("P");
    Write(Dir() + "Q.EPJ", "");
    workspace.OpenByExtension(Dir() + "Q.EPJ");
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"EPJ 파일 값없음 Error"});
    EXPECT_EQ(tree.GetRootCaption(), "Project Name : P.EPJ");
    EXPECT_EQ(workspace.GetProjectFilePath(), Dir() + "P/P.EPJ");
    EXPECT_EQ(Titles(), std::vector<std::string>{"P_1.CPG"});
    EXPECT_TRUE(recentProjects.empty());
}

// The fault: new projects went into the install folder, and a folder that could not be made gave
// four messages and then a project that was not on disk.
TEST_F(Workspace, NewProjectFolderThatCannotBeMadeGivesOneMessageAndNoProject)
{
    Write(Dir() + "file", "a file, not a folder");
    nextProject = CProjectWorkspace::NewProjectFields{"P", Dir() + "file/", ""};
    workspace.NewProject();
    ASSERT_EQ(prompt.GetCount(), 1u);
    EXPECT_EQ(prompt.GetMessageTexts()[0].rfind("프로젝트 폴더를 만들 수 없습니다.", 0), 0u);
    EXPECT_FALSE(tree.IsProjectOpen());
    EXPECT_TRUE(Titles().empty());
    EXPECT_TRUE(workspace.GetProjectName().empty());
}

TEST_F(Workspace, NewProjectMakesTheMissingParentFolders)
{
    nextProject = CProjectWorkspace::NewProjectFields{"P", Dir() + "home/Zarvo/", ""};
    workspace.NewProject();
    EXPECT_EQ(prompt.GetCount(), 0u);
    EXPECT_EQ(Read(Dir() + "home/Zarvo/P/P.EPJ"), "P_1.CPG\r\nP.xls\r\n");
    EXPECT_EQ(workspace.GetProjectFolder(), Dir() + "home/Zarvo/P/");
}

TEST_F(Workspace, ProjectsAreMadeInZarvoInTheHomeFolderByDefault)
{
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(CProjectWorkspace::DefaultProjectsFolder(), std::string(home) + "/Zarvo/");
}

TEST_F(Workspace, LinesThatAreNoCp949AreCarriedOverByteForByte)
{
    // "\xFF" is no CP949 byte, "\x81" a lead byte without its trail; before the mend each turned
    // into "?" when opening rewrote the file. Valid Korean ("\xB0\xA1" is 가) stays as it was too.
    Write(Dir() + "A.CPG", "");
    Write(Dir() + "가.RPG", ""); // names are UTF-8 on this system
    const std::string file = "A.CPG\r\nnotes\xFF\xFE.txt\r\nb\x81.RPG\r\nc\xFF.CPG\r\n\xB0\xA1.RPG\r\n\r\ntail\xFF\r\n";
    Write(Dir() + "P.EPJ", file);
    ASSERT_EQ(workspace.LoadProject(Dir() + "P.EPJ"), 1);
    EXPECT_EQ(prompt.GetCount(), 0u); // a line that is no text names no file to ask for
    EXPECT_EQ(tree.GetGroupTexts("Project Circuit"), std::vector<std::string>{"A.CPG"});
    EXPECT_EQ(tree.GetGroupTexts("Real Circuit"), std::vector<std::string>{"가.RPG"});
    EXPECT_EQ(Read(Dir() + "P.EPJ"), file);
}

TEST_F(Workspace, LinesEndingInAStrayCarriageReturnAreCarriedOverByteForByte)
{
    // A CR before the CR LF is a byte of its line: the rewrite once dropped it from carried lines
    // and from the tail.
    Write(Dir() + "A.CPG", "");
    const std::string file = "A.CPG\r\nnote\r\r\nB.CPG\r\r\r\n\r\ntail\r\r\n\r\r\n";
    Write(Dir() + "P.EPJ", file);
    ASSERT_EQ(workspace.LoadProject(Dir() + "P.EPJ"), 1);
    EXPECT_EQ(tree.GetGroupTexts("Project Circuit"), std::vector<std::string>{"A.CPG"});
    EXPECT_EQ(Read(Dir() + "P.EPJ"), file);
}

TEST_F(Workspace, MissingFilesAreToldOneByOneOnlyUpToABound)
{
    // Thirty missing schematics: the first ten are told and asked for (the picks are cancelled and
    // those lines dropped); the other twenty are counted in one message and stay in the file.
    std::string file;
    for (int i = 0; i < 30; ++i)
        file += "m" + std::to_string(i) + ".CPG\r\n";
    Write(Dir() + "P.EPJ", file);
    ASSERT_EQ(workspace.LoadProject(Dir() + "P.EPJ"), 1);
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) {
        expected.push_back("m" + std::to_string(i) + ".CPG  파일이 없습니다.");
        expected.push_back("파일 선택을 취소 했습니다. 다음으로 넘어 갑니다.");
    }
    expected.push_back("그 밖에도 없는 파일이 20 개 있습니다. 그 줄들은 프로젝트 파일에 그대로 둡니다.");
    EXPECT_EQ(prompt.GetMessageTexts(), expected);
    std::string kept;
    for (int i = 10; i < 30; ++i)
        kept += "m" + std::to_string(i) + ".CPG\r\n";
    EXPECT_EQ(Read(Dir() + "P.EPJ"), kept);
}

TEST_F(Workspace, RepeatedDrawingLinesAreListedOnceWithoutAMessageEach)
{
    Write(Dir() + "a.RPG", "");
    std::string file;
    for (int i = 0; i < 50; ++i)
        file += "a.RPG\r\n";
    Write(Dir() + "P.EPJ", file);
    ASSERT_EQ(workspace.LoadProject(Dir() + "P.EPJ"), 1);
    EXPECT_EQ(prompt.GetCount(), 0u);
    EXPECT_EQ(tree.GetGroupTexts("Real Circuit"), std::vector<std::string>{"a.RPG"});
    EXPECT_EQ(Read(Dir() + "P.EPJ"), "a.RPG\r\n");
}

TEST_F(Workspace, LinesPastTheReadBoundAreCarriedUnreadWithOneMessage)
{
    // Existing files of no kind the project lists: every read line is carried over, and the lines
    // past the bound follow unread, so the file comes back as it was.
    std::string file;
    const std::size_t count = 1200; // 1,000 lines are read
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = "n" + std::to_string(i) + ".txt";
        if (i < 1000)
            std::ofstream(Dir() + name).flush();
        file += name + "\r\n";
    }
    Write(Dir() + "P.EPJ", file);
    ASSERT_EQ(workspace.LoadProject(Dir() + "P.EPJ"), 1);
    EXPECT_EQ(prompt.GetMessageTexts(),
              std::vector<std::string>{"프로젝트 파일의 처음 1000 줄만 읽었습니다. 나머지 200 줄은 프로젝트 파일에 "
                                       "그대로 둡니다."});
    EXPECT_EQ(Read(Dir() + "P.EPJ"), file);
}

TEST_F(Workspace, ProjectFileOverTheSizeBoundIsNotReadNorRewritten)
{
    Write(Dir() + "A.CPG", "");
    // Project files are read up to a mebibyte: this one is a line over.
    std::string file;
    while (file.size() <= (std::size_t(1) << 20))
        file += "A.CPG\r\n";
    Write(Dir() + "P.EPJ", file);
    EXPECT_EQ(workspace.LoadProject(Dir() + "P.EPJ"), 0);
    EXPECT_EQ(prompt.GetMessageTexts(),
              std::vector<std::string>{"파일이 너무 커서 읽지 않습니다.\n\n" + Dir() + "P.EPJ"});
    EXPECT_TRUE(tree.GetGroupTexts("Project Circuit").empty());
    EXPECT_EQ(Read(Dir() + "P.EPJ"), file);
}

TEST_F(Workspace, ProjectFileLinkedOutOfItsFolderIsNotWrittenThrough)
{
    // A received folder whose project file is a link to a file elsewhere: opening reads it, but the
    // rewrite refuses to go through the link.
    fs::create_directory(Dir() + "p");
    fs::create_directory(Dir() + "outside");
    Write(Dir() + "p/A.CPG", "");
    Write(Dir() + "outside/victim", "A.CPG\nnotes.txt");
    fs::create_symlink(Dir() + "outside/victim", Dir() + "p/P.EPJ");
    ASSERT_EQ(workspace.LoadProject(Dir() + "p/P.EPJ"), 1);
    EXPECT_EQ(Read(Dir() + "outside/victim"), "A.CPG\nnotes.txt");
    EXPECT_TRUE(fs::is_symlink(Dir() + "p/P.EPJ"));
    const std::vector<std::string> messages = prompt.GetMessageTexts();
    ASSERT_EQ(messages.size(), 2u); // notes.txt is missing in p; then the refused rewrite
    EXPECT_EQ(messages[1].rfind("프로젝트 파일을 저장할 수 없습니다.", 0), 0u) << messages[1];
}

// A drawing the project lists by a path outside its folder, with no file there (such as
// "/dev/zero.RPG" in a received project), is reported missing when opened from the tree. No empty
// drawing opens under that name, so no save can create a file outside the project folder that the
// user did not choose in a save dialog.
TEST_F(Workspace, AListedDrawingMissingOutsideTheProjectFolderIsReportedAndNeverCreated)
{
    fs::create_directory(Dir() + "p");
    const std::string real = Dir() + "elsewhere/gone.RPG";
    const std::string other = Dir() + "elsewhere/gone.ECT";
    Write(Dir() + "p/P.EPJ", real + "\r\n" + other + "\r\nnew.RPG\r\n");
    ASSERT_EQ(workspace.LoadProject(Dir() + "p/P.EPJ"), 1);
    ASSERT_TRUE(tree.IsListed(real));
    ASSERT_TRUE(tree.IsListed(other));
    struct Case {
        std::string text;
        int kind;
        IDocumentWindows::Template windows;
    };
    for (const Case& c :
         {Case{real, 2, IDocumentWindows::realTemplate}, Case{other, 3, IDocumentWindows::schematicTemplate}}) {
        prompt.Clear();
        workspace.OpenFromTree(c.text, c.kind);
        EXPECT_TRUE(windows.GetWindowTitles(c.windows).empty()) << c.text;
        ASSERT_EQ(prompt.GetMessageTexts().size(), 1u) << c.text;
        EXPECT_NE(prompt.GetMessageTexts()[0].find("파일이 없습니다"), std::string::npos);
        EXPECT_NE(prompt.GetMessageTexts()[0].find(c.text), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(Dir() + "elsewhere"));
    // A drawing listed in the project folder that was never saved still opens as a new, empty one.
    prompt.Clear();
    workspace.OpenFromTree("new.RPG", 2);
    EXPECT_EQ(windows.GetWindowTitles(IDocumentWindows::realTemplate).size(), 1u);
    EXPECT_EQ(prompt.GetCount(), 0u);
}

namespace {
// The message with every quoted path taken out: what is left is the program's own words.
std::string WorkspaceMessageWithoutPaths(std::string message, const std::string& folder)
{
    for (std::size_t at; (at = message.find(folder)) != std::string::npos;) {
        const std::size_t end = message.find('\'', at);
        message.erase(at, end == std::string::npos ? std::string::npos : end - at);
    }
    return message;
}

bool WorkspaceMessageHasLatinLetters(const std::string& message)
{
    return std::any_of(message.begin(), message.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}
} // namespace

// The fault: a damaged drawing was refused with the reader's own English reason inside the Korean
// message, such as "(object count beyond the data)".
TEST_F(Workspace, ARefusedDamagedFileGivesNoEnglishReason)
{
    WriteSchematic(Dir() + "good.CPG");
    const std::string schematic = Read(Dir() + "good.CPG");
    {
        CRealDoc real;
        ASSERT_TRUE(real.SaveToFile(Dir() + "good.RPG"));
    }
    const std::string wiring = Read(Dir() + "good.RPG");
    const std::pair<const char*, std::string> cases[] = {
        {"truncated.CPG", schematic.substr(0, schematic.size() / 2)},
        {"garbage.CPG", "this is no schematic at all"},
        {"trailing.CPG", schematic + "more"},
        {"truncated.RPG", wiring.substr(0, wiring.size() / 2)},
        {"garbage.RPG", "this is no wiring drawing at all"},
        {"trailing.RPG", wiring + "more"},
    };
    for (const auto& [name, bytes] : cases) {
        const std::string path = Dir() + name;
        Write(path, bytes);
        prompt.Clear();
        workspace.OpenByExtension(path);
        ASSERT_EQ(prompt.GetCount(), 1u) << name;
        const std::string message = prompt.GetMessageTexts()[0];
        EXPECT_FALSE(WorkspaceMessageHasLatinLetters(WorkspaceMessageWithoutPaths(message, Dir()))) << message;
    }
}
