// Random sequences of the main frame's project commands: 새 프로젝트, 새로운 파일 > 회로도 answered
// 예 (a page of the project) or 아니오 (a drawing outside it), a page drawn on and saved with 회로도 파일
// 저장, 프로젝트 닫기 and a project made earlier opened again. After every operation the project file
// read back lists every page the tree lists under the project, and a project opened again lists every
// page it listed when it gave way. The drawings' save questions are answered 아니오 throughout.
//
// ZARVO_RANDOM_REACH=1 prints, at the end, how often each operation ran and how often the rule was
// checked on a state that could break it (a project listing a page added to it).
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "app/project/cProjectTree.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/io/SafeSave.h"
#include "model/CElectricObj.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/ui/CCircuitFrame.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/RandomSequences.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <QMdiArea>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace project_random {

// How often each operation ran and the rule was checked where it could break, over the whole test.
struct SProjectReach {
    std::map<std::string, std::uint64_t> ran;
    std::uint64_t checked = 0;
    std::uint64_t checkedWithAddedPage = 0;
    std::uint64_t reopenedWithAddedPage = 0;
};

SProjectReach& Reach()
{
    static SProjectReach reach;
    return reach;
}

// The program, a folder its projects are made in, and what each project listed when last seen.
class CProjectSession {
public:
    CProjectSession()
    {
        const char* install = std::getenv("ZARVO_INSTALL_DIR");
        m_app.SetInstallFolder(install ? install : ZARVO_BUILD_INSTALL_DIR);
        Workspace().SetNewProjectDialog([this] {
            return std::optional(CProjectWorkspace::NewProjectFields{m_strNextName, Root(), ""});
        });
    }
    ~CProjectSession()
    {
        // The drawings go unsaved.
        Answer(std::nullopt);
        m_frame.GetMdiArea()->closeAllSubWindows();
    }

    std::string Root() const { return m_dir.path().toStdString() + "/"; }
    CProjectWorkspace& Workspace() { return m_frame.GetProjectHost().GetWorkspace(); }
    cProjectTree& Tree() { return m_frame.GetProjectHost().GetTree(); }

    // The question of the operation answered so (when it is asked), every save question 아니오.
    void Answer(std::optional<PromptAnswer> first)
    {
        m_prompt.Clear();
        if (first)
            m_prompt.QueueAnswer(*first);
        for (int i = 0; i < 20; ++i)
            m_prompt.QueueAnswer(PromptAnswer::no);
    }

    void NewProject()
    {
        m_strNextName = "P" + std::to_string(m_projects.size());
        Answer(PromptAnswer::yes);
        Observe(); // what the project giving way listed
        if (m_frame.ExecuteCommand(ZarvoCmd::NewProject) && Tree().IsProjectOpen() &&
            Workspace().GetProjectName() == m_strNextName)
            m_projects.push_back(m_strNextName);
        Check(false);
    }
    void NewPage(bool intoProject)
    {
        Workspace().SetNewFileDialog([] { return std::optional<int>(2); });
        Answer(intoProject ? PromptAnswer::yes : PromptAnswer::no);
        m_frame.ExecuteCommand(ZarvoCmd::FileNew);
        Check(false);
    }
    // The drawing in front drawn on and saved; a drawing outside the project cancels its file dialog.
    void SavePage()
    {
        auto* page = dynamic_cast<CCircuitFrame*>(m_frame.GetActiveChild());
        if (page && page->GetCircuitDoc()) {
            page->GetCircuitDoc()->AddObject(std::make_unique<CElectricObj>());
            Answer(PromptAnswer::yes);
            m_prompt.QueuePath(std::nullopt);
            m_frame.ExecuteCommand(ZarvoCmd::SaveDrawing);
        }
        Check(false);
    }
    void CloseProject()
    {
        Answer(PromptAnswer::yes);
        Observe();
        m_frame.ExecuteCommand(ZarvoCmd::CloseProject);
        Check(false);
    }
    void Reopen(int which)
    {
        if (m_projects.empty())
            return;
        const std::string name = m_projects[static_cast<std::size_t>(which) % m_projects.size()];
        Answer(PromptAnswer::yes);
        Observe();
        Workspace().OpenByExtension(Root() + name + "/" + name + ".EPJ");
        Check(Workspace().GetProjectName() == name + ".EPJ");
    }

private:
    // The pages the tree lists under the open project.
    std::vector<std::string> Pages()
    {
        std::vector<std::string> pages;
        if (!Tree().IsProjectOpen())
            return pages;
        for (const std::string& text : Tree().GetGroupTexts("Project Circuit"))
            if (text.size() > 4 && text.substr(text.size() - 4) == ".CPG")
                pages.push_back(text);
        return pages;
    }
    // Remembers what the open project lists, before it may give way.
    void Observe()
    {
        if (Tree().IsProjectOpen())
            m_listed[Tree().GetShownProjectName()] = Pages();
    }
    // The rule; reopened: the project was just opened again.
    void Check(bool reopened)
    {
        ++zarvo::test::OperationsRun();
        if (!Tree().IsProjectOpen())
            return;
        const std::vector<std::string> pages = Pages();
        const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(Workspace().GetProjectFilePath());
        RC_ASSERT(bytes.has_value());
        const std::string text(bytes->begin(), bytes->end());
        std::set<std::string> lines;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos)
                break;
            lines.insert(text.substr(at, end - at));
            at = end + 2;
        }
        for (const std::string& page : pages)
            RC_ASSERT(lines.count(page) == 1u);
        ++Reach().checked;
        if (pages.size() > 1)
            ++Reach().checkedWithAddedPage;
        // Opened again, it lists at least what it listed when it gave way.
        if (reopened) {
            const std::vector<std::string>& before = m_listed[Tree().GetShownProjectName()];
            for (const std::string& page : before)
                RC_ASSERT(std::find(pages.begin(), pages.end(), page) != pages.end());
            if (before.size() > 1)
                ++Reach().reopenedWithAddedPage;
        }
    }

    QApplication& m_qt = EnsureQtApplication();
    QTemporaryDir m_dir;
    CSimulatorApp m_app;
    CScriptedPrompt& m_prompt = m_app.InstallPrompt(std::make_unique<CScriptedPrompt>());
    CMainFrame m_frame{&m_app};
    std::string m_strNextName;
    std::vector<std::string> m_projects;
    std::map<std::string, std::vector<std::string>> m_listed; // by the name the tree shows (P.EPJ)
};

struct CModel {};
using Op = rc::state::Command<CModel, CProjectSession>;

void Ran(const char* name)
{
    ++Reach().ran[name];
}

struct NewProject : Op {
    void run(const CModel&, CProjectSession& s) const override
    {
        Ran("새 프로젝트");
        s.NewProject();
    }
    void show(std::ostream& os) const override { os << "NewProject"; }
};

struct NewPage : Op {
    bool intoProject = *rc::gen::arbitrary<bool>();
    void run(const CModel&, CProjectSession& s) const override
    {
        Ran(intoProject ? "새 회로도, 예" : "새 회로도, 아니오");
        s.NewPage(intoProject);
    }
    void show(std::ostream& os) const override { os << "NewPage(" << (intoProject ? "yes" : "no") << ")"; }
};

struct SavePage : Op {
    void run(const CModel&, CProjectSession& s) const override
    {
        Ran("회로도 파일 저장");
        s.SavePage();
    }
    void show(std::ostream& os) const override { os << "SavePage"; }
};

struct CloseProject : Op {
    void run(const CModel&, CProjectSession& s) const override
    {
        Ran("프로젝트 닫기");
        s.CloseProject();
    }
    void show(std::ostream& os) const override { os << "CloseProject"; }
};

struct Reopen : Op {
    // Drawn at full size: the sequence's size must not keep the later projects out.
    int which = *rc::gen::resize(100, rc::gen::inRange(0, 1000));
    void run(const CModel&, CProjectSession& s) const override
    {
        Ran("다시 열기");
        s.Reopen(which);
    }
    void show(std::ostream& os) const override { os << "Reopen(" << which << ")"; }
};

} // namespace project_random

TEST(ProjectRandomSequence, TheProjectFileListsEveryPageTheTreeListsAfterEveryOperation)
{
    using namespace project_random;
    zarvo::test::CheckRandomSequences(
        [] {
            CProjectSession session;
            rc::state::check(CModel{}, session,
                             rc::state::gen::execOneOfWithArgs<NewProject, NewPage, NewPage, NewPage, SavePage,
                                                               SavePage, CloseProject, Reopen, Reopen>());
        },
        40, 30);
    if (const char* reach = std::getenv("ZARVO_RANDOM_REACH"); reach && std::string(reach) == "1") {
        for (const auto& [name, count] : Reach().ran)
            std::cout << "[ reach    ] " << name << ": " << count << "\n";
        std::cout << "[ reach    ] rule checked with a project open: " << Reach().checked
                  << ", with a page added to it: " << Reach().checkedWithAddedPage
                  << ", opened again after listing an added page: " << Reach().reopenedWithAddedPage << "\n";
    }
}
