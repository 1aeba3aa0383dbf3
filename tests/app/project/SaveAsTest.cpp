// "다른 이름으로 저장" in the program's windows: after it, the window, the document and the
// workspace name the file the drawing was saved as, and Ctrl+S writes there without asking again;
// the file the drawing came from stays as it was. Every drawing window: schematics and wiring
// drawings, new and opened, with and without an open project, into the project's folder and out of
// it. Each file dialog names the drawing it is for, brings that drawing's window forward, and
// starts in the open project's folder for a drawing of the project, else beside the drawing's file.
#include "app/CDocumentGroups.h"
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "app/project/cProjectTree.h"
#include "model/CElectricObj.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/io/SafeSave.h"
#include "platform/ui/CCommandRouter.h"
#include "platform/ui/CFrameBase.h"
#include "platform/settings/CSettings.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/ui/CCircuitFrame.h"
#include "tests/app/ProgramTestSupport.h"
#include "tests/support/QtTestApp.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealFrame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The scripted prompt, noting at every file dialog the title of the window in front.
class CSaveAsPrompt : public CScriptedPrompt {
public:
    std::optional<std::string> GetOpenFileName(const std::string& caption, const std::string& initialPath,
                                               const std::vector<CFileFilter>& filters) override
    {
        m_fronts.push_back(m_front ? m_front() : std::string());
        return CScriptedPrompt::GetOpenFileName(caption, initialPath, filters);
    }
    std::optional<std::string> GetSaveFileName(const std::string& caption, const std::string& initialPath,
                                               const std::vector<CFileFilter>& filters,
                                               const std::string& defaultExt) override
    {
        m_fronts.push_back(m_front ? m_front() : std::string());
        return CScriptedPrompt::GetSaveFileName(caption, initialPath, filters, defaultExt);
    }

    std::function<std::string()> m_front;
    std::vector<std::string> m_fronts;
};

// The program with a settings file of its own in a temporary folder, answered by a script.
class SaveAsProgram {
public:
    SaveAsProgram()
    {
        EnsureQtApplication();
        m_app.SetSettings(std::make_unique<CSettings>(m_dir.filePath("Zarvo.ini").toStdString()));
        m_pPrompt = &m_app.InstallPrompt(std::make_unique<CSaveAsPrompt>());
        m_pPrompt->m_front = [this] { return FrontTitle(); };
        m_app.SetInstallFolder(ZARVO_BUILD_INSTALL_DIR);
        m_bStarted = m_app.InitInstance(false);
        if (m_bStarted) {
            m_pFrame = m_app.GetMainFrame();
            m_pFrame->resize(1024, 768);
            m_app.GetCommandRouter().SetRoot(m_pFrame);
        }
    }
    ~SaveAsProgram() { m_app.GetCommandRouter().SetRoot(&m_app); }

    bool Started() const { return m_bStarted; }
    CMainFrame& Frame() { return *m_pFrame; }
    CScriptedPrompt& Prompt() { return *m_pPrompt; }
    // The title of the window in front at each file dialog so far.
    std::vector<std::string>& Fronts() { return m_pPrompt->m_fronts; }
    // The title of the drawing window in front.
    std::string FrontTitle()
    {
        if (!m_pFrame)
            return "<no program>";
        if (auto* w = dynamic_cast<CCircuitFrame*>(m_pFrame->GetActiveChild()))
            return w->GetFrameTitle();
        if (auto* w = dynamic_cast<CRealFrame*>(m_pFrame->GetActiveChild()))
            return w->GetFrameTitle();
        return "<no drawing window>";
    }
    CSimulatorApp& App() { return m_app; }
    CProjectWorkspace& Workspace() { return m_pFrame->GetProjectHost().GetWorkspace(); }
    cProjectTree& Tree() { return m_pFrame->GetProjectHost().GetTree(); }
    std::string Path(const std::string& name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }

    // The visible entry of the menu bar whose text begins with the text, as the learner picks it.
    QAction* MenuEntry(const std::string& text)
    {
        for (QAction* title : m_pFrame->menuBar()->actions()) {
            if (!title->isVisible() || !title->menu())
                continue;
            for (QAction* a : title->menu()->actions())
                if (a->text().toStdString().rfind(text, 0) == 0)
                    return a;
        }
        return nullptr;
    }
    // The key Ctrl+S.
    QAction* CtrlS()
    {
        for (QAction* a : m_app.GetCommandRouter().GetActions(ZarvoCmd::FileSave))
            if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_S))
                return a;
        return nullptr;
    }
    // "모두 저장" as the toolbar's button gives it, whichever window is in front.
    QAction* SaveAllButton()
    {
        const auto actions = m_app.GetCommandRouter().GetActions(ZarvoCmd::SaveAll);
        return actions.empty() ? nullptr : actions.front();
    }
    // Triggers the action as a click does: only when the idle update left it enabled.
    bool Trigger(QAction* action)
    {
        if (!action)
            return false;
        m_app.GetCommandRouter().UpdateAll();
        if (!action->isEnabled())
            return false;
        action->trigger();
        return true;
    }

private:
    QTemporaryDir m_dir;
    CSimulatorApp m_app;
    CSaveAsPrompt* m_pPrompt = nullptr;
    CMainFrame* m_pFrame = nullptr;
    bool m_bStarted = false;
};

std::optional<std::string> SaveAsPageName(const std::string& path)
{
    CUndoManager undo;
    CCircuitDoc document(&undo);
    if (!document.LoadFromFile(path))
        return std::nullopt;
    return document.GetPageName();
}

std::optional<int> SaveAsGridStep(const std::string& path)
{
    CRealDoc document;
    if (!document.LoadFromFile(path))
        return std::nullopt;
    return document.GetGridStep();
}

} // namespace

// The fault: Save As of a new schematic wrote the file but left the window and the workspace on
// "[ECT] - n", so Ctrl+S asked for a name again and then whether to overwrite the file just saved.
TEST(SaveAs, NewSchematicTakesTheNameAndCtrlSWritesThere)
{
    SaveAsProgram program;
    ASSERT_TRUE(program.Started());
    CMainFrame& frame = program.Frame();
    program.Workspace().SetNewFileDialog([] { return std::optional<int>(2); });
    ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::FileNew));
    auto* window = dynamic_cast<CCircuitFrame*>(frame.GetActiveChild());
    ASSERT_NE(window, nullptr);
    const std::string untitled = window->GetFrameTitle();
    ASSERT_EQ(untitled.rfind("[ECT] - ", 0), 0u) << untitled;
    CCircuitDoc* document = window->GetCircuitDoc();
    ASSERT_NE(document, nullptr);
    // A symbol placed on the page.
    document->AddObject(std::make_unique<CElectricObj>());
    ASSERT_TRUE(document->IsModified());

    const std::string path = program.Path("x.CPG");
    program.Prompt().Clear();
    program.Prompt().QueuePath(path);
    ASSERT_TRUE(program.Trigger(program.MenuEntry("다른 이름으로 저장")));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(window->GetFrameTitle(), path);
    EXPECT_EQ(document->GetTitle(), path);
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_FALSE(document->IsModified());
    const auto& registry = frame.GetDocumentGroups().m_registry.GetItems();
    ASSERT_EQ(registry.count(path), 1u);
    EXPECT_EQ(registry.at(path)->m_pDocument, document);
    EXPECT_EQ(registry.count(untitled), 0u);
    EXPECT_TRUE(program.Tree().IsListed(path));
    EXPECT_FALSE(program.Tree().IsListed(untitled));

    // Ctrl+S writes into x.CPG at once: no dialog, no question.
    document->SetPageName("두 번째");
    document->SetModifiedFlag(true);
    program.Prompt().Clear();
    ASSERT_TRUE(program.Trigger(program.CtrlS()));
    EXPECT_EQ(program.Prompt().GetCount(), 0u);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(SaveAsPageName(path), std::optional<std::string>("두 번째"));
}

namespace {

enum class SaveAsEditor { schematic, wiring };
// How the drawing came to its window.
enum class SaveAsStart {
    newDrawing,    // File New, outside any project
    openedFile,    // opened from a file, outside any project
    newInProject,  // File New, added to the open project
    projectMember, // the project's first schematic, made with the project
};
// Where the learner saves it.
enum class SaveAsTarget { elsewhere, projectFolder };
// Where the file dialog starts: where the dialog itself chooses (nothing given), beside the file the
// drawing came from, or in the open project's folder.
enum class SaveAsFolder { dialogsOwn, besideItsFile, projectFolder };

struct SaveAsCase {
    const char* name;
    SaveAsEditor editor;
    SaveAsStart start;
    bool projectOpen;
    SaveAsTarget target;
    SaveAsFolder startsIn;
};

void PrintTo(const SaveAsCase& c, std::ostream* out)
{
    *out << c.name;
}

// A schematic beside a project (the learner kept it out) is no drawing of the project; every wiring
// drawing opened or made while a project is open is listed under the project's "Real Circuit".
const SaveAsCase kSaveAsCases[] = {
    {"SchematicNew", SaveAsEditor::schematic, SaveAsStart::newDrawing, false, SaveAsTarget::elsewhere,
     SaveAsFolder::dialogsOwn},
    {"SchematicOpened", SaveAsEditor::schematic, SaveAsStart::openedFile, false, SaveAsTarget::elsewhere,
     SaveAsFolder::besideItsFile},
    {"SchematicNewBesideAProject", SaveAsEditor::schematic, SaveAsStart::newDrawing, true, SaveAsTarget::elsewhere,
     SaveAsFolder::projectFolder},
    {"SchematicOpenedBesideAProject", SaveAsEditor::schematic, SaveAsStart::openedFile, true, SaveAsTarget::elsewhere,
     SaveAsFolder::besideItsFile},
    {"SchematicNewInAProjectIntoItsFolder", SaveAsEditor::schematic, SaveAsStart::newInProject, true,
     SaveAsTarget::projectFolder, SaveAsFolder::projectFolder},
    {"SchematicNewInAProjectElsewhere", SaveAsEditor::schematic, SaveAsStart::newInProject, true,
     SaveAsTarget::elsewhere, SaveAsFolder::projectFolder},
    {"SchematicOfAProjectIntoItsFolder", SaveAsEditor::schematic, SaveAsStart::projectMember, true,
     SaveAsTarget::projectFolder, SaveAsFolder::projectFolder},
    {"SchematicOfAProjectElsewhere", SaveAsEditor::schematic, SaveAsStart::projectMember, true, SaveAsTarget::elsewhere,
     SaveAsFolder::projectFolder},
    {"WiringNew", SaveAsEditor::wiring, SaveAsStart::newDrawing, false, SaveAsTarget::elsewhere,
     SaveAsFolder::dialogsOwn},
    {"WiringOpened", SaveAsEditor::wiring, SaveAsStart::openedFile, false, SaveAsTarget::elsewhere,
     SaveAsFolder::besideItsFile},
    {"WiringNewBesideAProject", SaveAsEditor::wiring, SaveAsStart::newDrawing, true, SaveAsTarget::elsewhere,
     SaveAsFolder::projectFolder},
    {"WiringOpenedBesideAProject", SaveAsEditor::wiring, SaveAsStart::openedFile, true, SaveAsTarget::elsewhere,
     SaveAsFolder::projectFolder},
    {"WiringNewIntoTheProjectFolder", SaveAsEditor::wiring, SaveAsStart::newDrawing, true, SaveAsTarget::projectFolder,
     SaveAsFolder::projectFolder},
};

class SaveAsEveryWindow : public ::testing::TestWithParam<SaveAsCase> {
protected:
    void SetUp() override { ASSERT_TRUE(program.Started()); }

    bool Schematic() const { return GetParam().editor == SaveAsEditor::schematic; }
    const char* Extension() const { return Schematic() ? ".CPG" : ".RPG"; }
    std::string ProjectFolder() { return program.Workspace().GetProjectFolder(); }

    // The case's drawing in its window: its title and where its file dialogs start.
    void OpenForDialogs(std::string& title, std::string& folder)
    {
        std::string source;
        OpenTheCasesDrawing(source);
        title = WindowTitle();
        folder = StartFolder();
    }
    // Where the case's file dialogs start, ending with "/"; empty where the dialog chooses.
    std::string StartFolder()
    {
        switch (GetParam().startsIn) {
        case SaveAsFolder::dialogsOwn: return {};
        case SaveAsFolder::besideItsFile: {
            std::string folder = program.Path("x");
            folder.resize(folder.size() - 1);
            return folder;
        }
        case SaveAsFolder::projectFolder: return ProjectFolder();
        }
        return {};
    }
    // The active window's title, document and the marks each editor saves.
    std::string WindowTitle()
    {
        if (auto* w = dynamic_cast<CCircuitFrame*>(program.Frame().GetActiveChild()))
            return w->GetFrameTitle();
        if (auto* w = dynamic_cast<CRealFrame*>(program.Frame().GetActiveChild()))
            return w->GetFrameTitle();
        return "<no drawing window>";
    }
    CDocumentBase* Document()
    {
        if (auto* w = dynamic_cast<CCircuitFrame*>(program.Frame().GetActiveChild()))
            return w->GetCircuitDoc();
        if (auto* w = dynamic_cast<CRealFrame*>(program.Frame().GetActiveChild()))
            return w->GetDocument();
        return nullptr;
    }
    // A change of the drawing that its file keeps: the schematic's page name, the wiring's grid step.
    void Change(int mark)
    {
        CDocumentBase* document = Document();
        ASSERT_NE(document, nullptr);
        if (auto* schematic = dynamic_cast<CCircuitDoc*>(document))
            schematic->SetPageName("저장 " + std::to_string(mark));
        else
            static_cast<CRealDoc*>(document)->SetGridStep(10 * mark);
        document->SetModifiedFlag(true);
    }
    // The mark the file holds; -1 when it cannot be read.
    int MarkIn(const std::string& path)
    {
        if (Schematic()) {
            const std::optional<std::string> page = SaveAsPageName(path);
            return page && page->rfind("저장 ", 0) == 0 ? std::stoi(page->substr(std::string("저장 ").size())) : -1;
        }
        const std::optional<int> step = SaveAsGridStep(path);
        return step ? *step / 10 : -1;
    }
    void WriteDrawing(const std::string& path, int mark)
    {
        if (Schematic()) {
            CUndoManager undo;
            CCircuitDoc document(&undo);
            document.SetPageName("저장 " + std::to_string(mark));
            ASSERT_TRUE(document.SaveToFile(path));
        } else {
            CRealDoc document;
            document.SetGridStep(10 * mark);
            ASSERT_TRUE(document.SaveToFile(path));
        }
    }
    // The group entry that holds the document under the title: 'p' the project's schematics, 'o'
    // the other schematics, 'w' the wiring drawings; '-' none.
    char EntryOf(const std::string& title, const CDocumentBase* document)
    {
        CDocumentGroups& groups = program.Frame().GetDocumentGroups();
        if (auto it = groups.m_circuits.GetItems().find(title); it != groups.m_circuits.GetItems().end())
            return it->second && it->second->m_pDocument == document ? 'p' : '?';
        if (auto it = groups.m_registry.GetItems().find(title); it != groups.m_registry.GetItems().end())
            return it->second && it->second->m_pDocument == document ? 'o' : '?';
        if (auto it = groups.m_reals.GetItems().find(title); it != groups.m_reals.GetItems().end())
            return it->second && it->second->m_pDocument == document ? 'w' : '?';
        return '-';
    }
    // Every group entry that holds the document.
    std::vector<std::string> EntriesOf(const CDocumentBase* document)
    {
        std::vector<std::string> titles;
        CDocumentGroups& groups = program.Frame().GetDocumentGroups();
        for (const auto& [title, item] : groups.m_circuits.GetItems())
            if (item && item->m_pDocument == document)
                titles.push_back(title);
        for (const auto& [title, item] : groups.m_registry.GetItems())
            if (item && item->m_pDocument == document)
                titles.push_back(title);
        for (const auto& [title, item] : groups.m_reals.GetItems())
            if (item && item->m_pDocument == document)
                titles.push_back(title);
        return titles;
    }

    // The drawing of the case in its window, with the project open when the case asks; source is
    // the file it came from, empty for a new drawing.
    void OpenTheCasesDrawing(std::string& source);

    SaveAsProgram program;
};

void SaveAsEveryWindow::OpenTheCasesDrawing(std::string& source)
{
    const SaveAsCase& c = GetParam();
    CScriptedPrompt& prompt = program.Prompt();
    CMainFrame& frame = program.Frame();
    if (c.projectOpen) {
        program.Workspace().SetNewProjectDialog([this] {
            return std::optional(CProjectWorkspace::NewProjectFields{"P", program.Path("projects") + "/", ""});
        });
        ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::NewProject));
        ASSERT_FALSE(ProjectFolder().empty());
        ASSERT_EQ(WindowTitle(), "P_1.CPG");
    }

    // The drawing in its window, and the file it came from.
    source.clear();
    switch (c.start) {
    case SaveAsStart::newDrawing:
    case SaveAsStart::newInProject:
        program.Workspace().SetNewFileDialog([this] { return std::optional<int>(Schematic() ? 2 : 3); });
        // With a project open a new schematic is asked about: into the project, or beside it.
        if (Schematic() && c.projectOpen)
            prompt.QueueAnswer(c.start == SaveAsStart::newInProject ? PromptAnswer::yes : PromptAnswer::no);
        ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::FileNew));
        if (c.start == SaveAsStart::newInProject) {
            ASSERT_EQ(WindowTitle(), "P_2.CPG");
            source = ProjectFolder() + "P_2.CPG";
        }
        break;
    case SaveAsStart::openedFile:
        source = program.Path(std::string("opened") + Extension());
        WriteDrawing(source, 1);
        if (Schematic() && c.projectOpen)
            prompt.QueueAnswer(PromptAnswer::no); // not into the project
        frame.OpenByExtension(source);
        ASSERT_EQ(WindowTitle(), source);
        break;
    case SaveAsStart::projectMember: source = ProjectFolder() + "P_1.CPG"; break;
    }
}

} // namespace

TEST_P(SaveAsEveryWindow, TheWindowGoesOnWithTheNewFileAndCtrlSWritesThere)
{
    const SaveAsCase& c = GetParam();
    CScriptedPrompt& prompt = program.Prompt();
    CMainFrame& frame = program.Frame();
    std::string source;
    OpenTheCasesDrawing(source);
    ASSERT_FALSE(HasFailure());
    CDocumentBase* document = Document();
    ASSERT_NE(document, nullptr);
    const std::string oldTitle = WindowTitle();
    const std::optional<std::vector<std::uint8_t>> sourceBytes = source.empty() ? std::nullopt : ReadWholeFile(source);
    ASSERT_EQ(source.empty(), !sourceBytes) << "the file the drawing came from";

    // Saved as: the window, the document and the workspace name the new file.
    const std::string name = std::string("renamed") + Extension();
    const std::string path = c.target == SaveAsTarget::projectFolder ? ProjectFolder() + name : program.Path(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const bool staysInProject = c.target == SaveAsTarget::projectFolder &&
                                (c.start == SaveAsStart::newInProject || c.start == SaveAsStart::projectMember);
    const std::string title = staysInProject ? name : path;
    Change(2);
    prompt.Clear();
    prompt.QueuePath(path);
    ASSERT_TRUE(program.Trigger(program.MenuEntry("다른 이름으로 저장")));
    EXPECT_EQ(prompt.GetCount(), 1u) << "the file dialog alone";
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(Document(), document) << "the same window goes on";
    EXPECT_EQ(WindowTitle(), title);
    EXPECT_EQ(document->GetTitle(), title);
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(MarkIn(path), 2);
    EXPECT_EQ(EntryOf(title, document), Schematic() ? (staysInProject ? 'p' : 'o') : 'w');
    EXPECT_EQ(EntriesOf(document), std::vector<std::string>{title}) << "no entry is left under another name";
    EXPECT_TRUE(program.Tree().IsListed(title));
    // The file it came from stays as it was, listed to be opened again; a new drawing had no file
    // and its untitled item goes.
    if (sourceBytes) {
        EXPECT_EQ(ReadWholeFile(source), sourceBytes);
        EXPECT_TRUE(program.Tree().IsListed(oldTitle));
    } else {
        EXPECT_FALSE(program.Tree().IsListed(oldTitle));
    }
    if (staysInProject) {
        // The project lists the new file, its file already says so, and it is a recent project.
        const auto& lines = program.Tree().GetProjectLines();
        EXPECT_EQ(lines.count(name), 1u);
        const auto projectFile = ReadWholeFile(program.Workspace().GetProjectFilePath());
        ASSERT_TRUE(projectFile);
        EXPECT_NE(std::string(projectFile->begin(), projectFile->end()).find(name + "\r\n"), std::string::npos);
    } else {
        ASSERT_FALSE(program.App().GetRecentFiles().GetEntries().empty());
        EXPECT_EQ(program.App().GetRecentFiles().GetEntries().front(), path);
    }

    // Ctrl+S writes into the new file without a question; the old file stays as it was.
    Change(3);
    prompt.Clear();
    ASSERT_TRUE(program.Trigger(program.CtrlS()));
    EXPECT_EQ(prompt.GetCount(), 0u);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(MarkIn(path), 3);
    if (sourceBytes) {
        EXPECT_EQ(ReadWholeFile(source), sourceBytes);
    }

    // The window closes without a question and takes its entry along.
    ASSERT_TRUE(frame.GetActiveChild()->close());
    EXPECT_EQ(EntriesOf(document), std::vector<std::string>{});
    EXPECT_EQ(prompt.GetCount(), 0u);
}

// The fault: the dialog started in the folder the program was started from, also for a drawing of
// the open project, and named no drawing.
TEST_P(SaveAsEveryWindow, TheDialogNamesTheDrawingAndStartsInItsProjectsFolderOrBesideItsFile)
{
    CScriptedPrompt& prompt = program.Prompt();
    std::string title, folder;
    OpenForDialogs(title, folder);
    ASSERT_FALSE(HasFailure());
    Change(2);
    prompt.Clear();
    program.Fronts().clear();
    prompt.QueuePath(std::nullopt);
    ASSERT_TRUE(program.Trigger(program.MenuEntry("다른 이름으로 저장")));
    ASSERT_EQ(prompt.GetCount(), 1u);
    const CScriptedPrompt::Record& dialog = prompt.GetRecords()[0];
    EXPECT_EQ(dialog.kind, CScriptedPrompt::Kind::saveFile);
    EXPECT_EQ(dialog.initialPath, folder);
    EXPECT_EQ(dialog.caption, "'" + title + "' 다른 이름으로 저장");
    EXPECT_EQ(program.Fronts(), std::vector<std::string>{title});
}

// The fault: the metafile and DXF dialogs started in the folder the program was started from, also
// for a drawing of the open project, and the DXF dialog was titled in English ("Save DXF File As").
// Each export dialog names its drawing in Korean and starts where "다른 이름으로 저장" starts.
// The fault after: the wiring's metafile dialog was titled with the drawing's full path, both
// proposed "noname" for the file, and the DXF dialog's filter was English. Each names the drawing
// by its name (its file's name, as the tree lists it) and proposes that name for the file.
TEST_P(SaveAsEveryWindow, TheExportDialogsNameTheDrawingAndStartWhereSaveAsStarts)
{
    CScriptedPrompt& prompt = program.Prompt();
    std::string title, folder;
    OpenForDialogs(title, folder);
    ASSERT_FALSE(HasFailure());
    const std::string name = title.substr(title.rfind('/') + 1); // the whole title when it has no folder
    const std::string stem = name.substr(0, name.rfind('.'));
    struct SExport {
        const char* entry;
        std::string caption;
        std::string initialPath;
        std::vector<std::string> filters;
    };
    std::vector<SExport> exports;
    const std::vector<std::string> metafile = {"윈도우 메타파일 (*.emf)"};
    if (Schematic()) {
        exports = {{"윈도우 메타 파일 저장", "'" + name + "' 윈도우 메타파일로 저장", folder + stem + ".emf", metafile},
                   {"AutoCAD 파일 변환",
                    "'" + name + "' DXF 파일로 저장",
                    folder + stem + ".dxf",
                    {"DXF 파일 (*.dxf)", "모든 파일 (*.*)"}}};
    } else {
        exports = {{"윈도우 메타파일 저장", "'" + name + "' 윈도우 메타파일로 저장", folder + stem + ".emf", metafile}};
    }
    for (const SExport& e : exports) {
        SCOPED_TRACE(e.entry);
        prompt.Clear();
        prompt.QueuePath(std::nullopt);
        ASSERT_TRUE(program.Trigger(program.MenuEntry(e.entry)));
        ASSERT_EQ(prompt.GetCount(), 1u);
        const CScriptedPrompt::Record& dialog = prompt.GetRecords()[0];
        EXPECT_EQ(dialog.kind, CScriptedPrompt::Kind::saveFile);
        EXPECT_EQ(dialog.initialPath, e.initialPath);
        EXPECT_EQ(dialog.caption, e.caption);
        std::vector<std::string> filters;
        for (const CFileFilter& f : dialog.filters)
            filters.push_back(f.description);
        EXPECT_EQ(filters, e.filters);
    }
}

INSTANTIATE_TEST_SUITE_P(SaveAs, SaveAsEveryWindow, ::testing::ValuesIn(kSaveAsCases),
                         [](const ::testing::TestParamInfo<SaveAsCase>& info) { return info.param.name; });

namespace {

// The drawing window of the frame in front, as the test holds it.
struct SaveAllWindow {
    QMdiSubWindow* window = nullptr;
    std::string title;
};

} // namespace

// The fault: "모두 저장" with two new drawings opened "다른 이름으로 저장" twice, for the older window
// first while the newer stood in front, and neither dialog said which drawing it was for: the
// learner named the drawing in front, and the name went to the other one. Each dialog names its
// drawing and brings it forward, the name chosen goes to that drawing, and the window that was in
// front comes back there.
TEST(SaveAll, EachNewDrawingsDialogNamesItAndBringsItForward)
{
    for (const bool schematic : {false, true}) {
        SCOPED_TRACE(schematic ? "schematic" : "wiring");
        SaveAsProgram program;
        ASSERT_TRUE(program.Started());
        CMainFrame& frame = program.Frame();
        program.Workspace().SetNewFileDialog([schematic] { return std::optional<int>(schematic ? 2 : 3); });
        std::vector<SaveAllWindow> windows;
        for (int mark : {1, 2}) {
            ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::FileNew));
            CFrameBase* child = frame.GetActiveChild();
            ASSERT_NE(child, nullptr);
            CDocumentBase* document = child->GetActiveDocument();
            ASSERT_NE(document, nullptr);
            if (auto* circuit = dynamic_cast<CCircuitDoc*>(document))
                circuit->SetPageName("저장 " + std::to_string(mark));
            else
                static_cast<CRealDoc*>(document)->SetGridStep(10 * mark);
            document->SetModifiedFlag(true);
            windows.push_back({child, program.FrontTitle()});
        }
        ASSERT_EQ(windows[0].title.rfind(schematic ? "[ECT] - " : "[실배선] - ", 0), 0u) << windows[0].title;
        ASSERT_EQ(program.FrontTitle(), windows[1].title);

        const std::string extension = schematic ? ".CPG" : ".RPG";
        const std::string first = program.Path("first" + extension);
        const std::string second = program.Path("second" + extension);
        program.Prompt().Clear();
        program.Fronts().clear();
        program.Prompt().QueuePath(first);
        program.Prompt().QueuePath(second);
        ASSERT_TRUE(program.Trigger(program.SaveAllButton()));
        const std::vector<CScriptedPrompt::Record>& dialogs = program.Prompt().GetRecords();
        ASSERT_EQ(dialogs.size(), 2u);
        EXPECT_EQ(dialogs[0].caption, "'" + windows[0].title + "' 다른 이름으로 저장");
        EXPECT_EQ(dialogs[1].caption, "'" + windows[1].title + "' 다른 이름으로 저장");
        EXPECT_EQ(program.Fronts(), (std::vector<std::string>{windows[0].title, windows[1].title}));
        // Each file holds the drawing its dialog named, and each window now bears its file's name.
        if (schematic) {
            EXPECT_EQ(SaveAsPageName(first), std::optional<std::string>("저장 1"));
            EXPECT_EQ(SaveAsPageName(second), std::optional<std::string>("저장 2"));
        } else {
            EXPECT_EQ(SaveAsGridStep(first), std::optional<int>(10));
            EXPECT_EQ(SaveAsGridStep(second), std::optional<int>(20));
        }
        EXPECT_EQ(windows[0].window->windowTitle().toStdString(), first);
        EXPECT_EQ(windows[1].window->windowTitle().toStdString(), second);
        EXPECT_EQ(frame.GetActiveChild(), windows[1].window);
        frame.GetMdiArea()->closeAllSubWindows();
    }
}

// The fault: 파트리스트 열기 of a wiring window started in the folder the program was started from;
// the project's workbook lies in the project's folder.
TEST(SaveAs, PartsListOpenOfAWiringWindowStartsInTheOpenProjectsFolder)
{
    SaveAsProgram program;
    ASSERT_TRUE(program.Started());
    CMainFrame& frame = program.Frame();
    program.Workspace().SetNewProjectDialog([&program] {
        return std::optional(CProjectWorkspace::NewProjectFields{"P", program.Path("projects") + "/", ""});
    });
    ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::NewProject));
    const std::string folder = program.Workspace().GetProjectFolder();
    ASSERT_EQ(folder, program.Path("projects") + "/P/");
    program.Workspace().SetNewFileDialog([] { return std::optional<int>(3); });
    ASSERT_TRUE(frame.ExecuteCommand(ZarvoCmd::FileNew));
    ASSERT_NE(dynamic_cast<CRealFrame*>(frame.GetActiveChild()), nullptr);
    program.Prompt().Clear();
    program.Prompt().QueuePath(std::nullopt);
    ASSERT_TRUE(program.Trigger(program.MenuEntry("파트리스트 열기")));
    ASSERT_EQ(program.Prompt().GetCount(), 1u);
    const CScriptedPrompt::Record& dialog = program.Prompt().GetRecords()[0];
    EXPECT_EQ(dialog.kind, CScriptedPrompt::Kind::openFile);
    EXPECT_EQ(dialog.initialPath, folder);
    ASSERT_EQ(dialog.filters.size(), 1u);
    EXPECT_EQ(dialog.filters[0].description, "Excel files(*.xls)");
}
