// A page added to a project and the project file: a schematic the tree lists under the project is
// in the project file once a drawing is saved and whenever the project gives way (closed, replaced
// by a new or opened project, the main window closed), so the project opened again lists it.
#include "app/CDocumentGroups.h"
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/partlist/CFileList.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "app/project/cProjectTree.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/io/SafeSave.h"
#include "model/CElectricObj.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitItem.h"
#include "schematic/ui/CCircuitFrame.h"
#include "tests/support/QtTestApp.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealFrame.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// What follows the new page's drawing.
enum class PageStep { savedAsSchematic, wiringSaved, projectClosed, newProject, anotherOpened, mainWindowClosed };

struct PageStepCase {
    const char* name;
    PageStep step;
};

// The program with its main frame, answered by a script, on the built install folder.
struct SPagesProgram {
    SPagesProgram()
    {
        const char* install = std::getenv("ZARVO_INSTALL_DIR");
        app.SetInstallFolder(install ? install : ZARVO_BUILD_INSTALL_DIR);
    }
    CProjectWorkspace& Workspace() { return frame.GetProjectHost().GetWorkspace(); }
    cProjectTree& Tree() { return frame.GetProjectHost().GetTree(); }

    QApplication& qt = EnsureQtApplication();
    CSimulatorApp app;
    CScriptedPrompt& prompt = app.InstallPrompt(std::make_unique<CScriptedPrompt>());
    CMainFrame frame{&app};
};

std::string PagesFileText(const std::string& path)
{
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

} // namespace

// The fault: 새로운 파일 > 회로도 with 예 listed P_2.CPG under the project and stored its file, but
// P.EPJ got the line only from 프로젝트 저장; after the page's save and 프로젝트 닫기 (or 새 프로젝트,
// or another project opened) P opened again listed P_1.CPG and P.xls alone.
TEST(ProjectPages, APageAddedToTheProjectIsInItsFileWhenSavedOrWhenTheProjectGivesWay)
{
    const PageStepCase cases[] = {
        {"회로도 파일 저장", PageStep::savedAsSchematic},    {"the wiring's save", PageStep::wiringSaved},
        {"프로젝트 닫기", PageStep::projectClosed},          {"새 프로젝트", PageStep::newProject},
        {"another project opened", PageStep::anotherOpened}, {"the main window closed", PageStep::mainWindowClosed},
    };
    for (const PageStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const std::string root = dir.path().toStdString() + "/";
        std::filesystem::create_directory(root + "S");
        CFileList(nullptr).CreatePartListFile(root + "S/S.xls");
        ASSERT_TRUE(SafeSaveFile(root + "S/S.EPJ", std::string("S.xls\r\n")));

        SPagesProgram program;
        CScriptedPrompt& prompt = program.prompt;
        CMainFrame& frame = program.frame;
        CProjectWorkspace& workspace = program.Workspace();
        workspace.SetNewProjectDialog([&] {
            return std::optional(CProjectWorkspace::NewProjectFields{"P", root, ""});
        });
        ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::NewProject));
        const std::string projectFile = root + "P/P.EPJ";
        ASSERT_EQ(PagesFileText(projectFile), "P_1.CPG\r\nP.xls\r\n");

        // 새로운 파일 > 회로도, 예: the page is listed under the project and drawn on.
        workspace.SetNewFileDialog([] { return std::optional<int>(2); });
        prompt.Clear();
        prompt.QueueAnswer(PromptAnswer::yes);
        ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::FileNew));
        auto* page = dynamic_cast<CCircuitFrame*>(frame.GetActiveChild());
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetFrameTitle(), "P_2.CPG");
        ASSERT_EQ(program.Tree().GetGroupTexts("Project Circuit"),
                  (std::vector<std::string>{"P_1.CPG", "P_2.CPG", "P.xls"}));
        page->GetCircuitDoc()->AddObject(std::make_unique<CElectricObj>());
        ASSERT_TRUE(page->GetCircuitDoc()->IsModified());

        prompt.Clear();
        switch (c.step) {
        case PageStep::savedAsSchematic: ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::SaveDrawing)); break;
        case PageStep::wiringSaved: {
            workspace.SetNewFileDialog([] { return std::optional<int>(3); });
            ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::FileNew));
            auto* wiring = dynamic_cast<CRealFrame*>(frame.GetActiveChild());
            ASSERT_NE(wiring, nullptr);
            prompt.QueuePath(root + "P/w.RPG");
            ASSERT_TRUE(wiring->SaveRealCircuitAs());
            break;
        }
        case PageStep::projectClosed:
            prompt.QueueAnswer(PromptAnswer::yes); // close the project
            prompt.QueueAnswer(PromptAnswer::no);  // leave the page's drawing unsaved
            workspace.CloseProject();
            ASSERT_FALSE(program.Tree().IsProjectOpen());
            break;
        case PageStep::newProject:
            workspace.SetNewProjectDialog([&] {
                return std::optional(CProjectWorkspace::NewProjectFields{"R", root, ""});
            });
            prompt.QueueAnswer(PromptAnswer::yes);
            prompt.QueueAnswer(PromptAnswer::no);
            workspace.NewProject();
            ASSERT_EQ(program.Tree().GetRootCaption(), "Project Name : R.EPJ");
            break;
        case PageStep::anotherOpened:
            prompt.QueueAnswer(PromptAnswer::yes);
            prompt.QueueAnswer(PromptAnswer::no);
            workspace.OpenByExtension(root + "S/S.EPJ");
            ASSERT_EQ(program.Tree().GetRootCaption(), "Project Name : S.EPJ");
            break;
        case PageStep::mainWindowClosed:
            prompt.QueueAnswer(PromptAnswer::no); // the page's drawing
            ASSERT_TRUE(frame.close());
            break;
        }
        EXPECT_EQ(PagesFileText(projectFile), "P_1.CPG\r\nP_2.CPG\r\nP.xls\r\n");
        EXPECT_EQ(prompt.GetUnanswered(), 0);
        frame.GetMdiArea()->closeAllSubWindows();
    }
}

// The workspace keeps, for the wiring windows' closing, the titles of the drawings listed only as
// the way to their windows once their project gave way. A schematic kept out of the project and
// open in its window is no such drawing: nothing is held for it.
TEST(ProjectPages, ASchematicOpenWhenItsProjectGaveWayLeavesNothingHeldForTheWiringWindows)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/";
    SPagesProgram program;
    CProjectWorkspace& workspace = program.Workspace();
    workspace.SetNewProjectDialog([&] { return std::optional(CProjectWorkspace::NewProjectFields{"P", root, ""}); });
    ASSERT_TRUE(program.frame.ExecuteCommand(ZarvoCmd::NewProject));
    // 새로운 파일 > 회로도, 아니오: a drawing outside the project, open in its window.
    workspace.SetNewFileDialog([] { return std::optional<int>(2); });
    program.prompt.QueueAnswer(PromptAnswer::no);
    ASSERT_TRUE(program.frame.ExecuteCommand(ZarvoCmd::FileNew));
    auto* outside = dynamic_cast<CCircuitFrame*>(program.frame.GetActiveChild());
    ASSERT_NE(outside, nullptr);
    const std::string title = outside->GetFrameTitle();
    ASSERT_EQ(program.Tree().GetGroupTexts("ect"), std::vector<std::string>{title});

    program.prompt.QueueAnswer(PromptAnswer::yes);
    workspace.CloseProject();
    ASSERT_FALSE(program.Tree().IsProjectOpen());
    EXPECT_FALSE(workspace.TakeKeptForWindow(title));
    program.frame.GetMdiArea()->closeAllSubWindows();
}
