// The practice examples as a teacher opens them from outside a drawing: the example launcher (a
// command line or a second start naming the installed file), the help window's links, and the
// manual next to them. Every way gives an untitled copy that asks for a name at its first save,
// never the install folder's file; a way that cannot open says why.
#include "app/CLearningAids.h"
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/process/CExampleLink.h"
#include "platform/process/CRecordingLauncher.h"
#include "platform/ui/CCommandRouter.h"
#include "platform/ui/CFrameBase.h"
#include "platform/ui/CViewBase.h"
#include "platform/ui/help/CHelpBrowser.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/ui/describe/CHelpWindow.h"
#include "tests/app/ProgramTestSupport.h"
#include "tests/support/QtTestApp.h"
#include "wiring/editor/CRealDoc.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

class ExampleLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        auto recorder = std::make_unique<CRecordingLauncher>();
        launcher = recorder.get();
        app.SetLauncher(std::move(recorder));
        ASSERT_TRUE(StartProgramWithOwnSettings(app, settingsDir.filePath("Zarvo.ini"), prompt));
        frame = app.GetMainFrame();
        frame->resize(1200, 800);
        frame->show();
        aids = frame->findChild<CLearningAids*>();
        ASSERT_NE(aids, nullptr);
    }
    void TearDown() override
    {
        if (frame && frame->IsSimulating())
            frame->OnSimulationStop();
        if (frame)
            frame->GetMdiArea()->closeAllSubWindows();
    }
    std::string Installed(const std::string& name) const { return app.GetInstallFolder() + "/Example/" + name; }
    // The link of the examples index activated as the help window's browser activates it.
    void Link(const std::string& name)
    {
        if (!aids->GetHelpWindow())
            ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::Examples));
        aids->GetHelpWindow()->GetBrowser()->setSource(QUrl(QString::fromStdString("zarvo-example:" + name)));
        QApplication::processEvents();
    }
    int Windows() const { return static_cast<int>(frame->GetMdiArea()->subWindowList().size()); }
    std::string ActiveTitle() const
    {
        CFrameBase* child = frame->GetActiveChild();
        return child ? child->windowTitle().toStdString() : std::string();
    }
    std::string ActivePath() const
    {
        CFrameBase* child = frame->GetActiveChild();
        CDocumentBase* doc = child && child->GetActiveView() ? child->GetActiveView()->GetDocument() : nullptr;
        return doc ? doc->GetPathName() : std::string("<none>");
    }

    QTemporaryDir settingsDir;
    CSimulatorApp app;
    CScriptedPrompt* prompt = nullptr;
    CRecordingLauncher* launcher = nullptr;
    CMainFrame* frame = nullptr;
    CLearningAids* aids = nullptr;
};

} // namespace

// The fault: "zarvo-example 03_interlock_KS.CPG" started the program on the installed file, which
// opened titled with its path, so Ctrl+S wrote into the install folder. Named on the command line
// or by a second start, an installed example opens as the help window's links open it.
TEST_F(ExampleLinks, TheLaunchersExampleOpensAsAnUntitledCopy)
{
    struct Case {
        const char* name;
        bool secondStart;
        const char* titled;
    };
    const Case cases[] = {
        {"03_interlock_KS.CPG", false, "[ECT] - "},
        {"03_interlock_KS.CPG", true, "[ECT] - "},
        {"03_interlock.RPG", false, "[실배선] - "},
        {"03_interlock.RPG", true, "[실배선] - "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.secondStart ? " by a second start" : " on the command line"));
        frame->GetMdiArea()->closeAllSubWindows();
        if (c.secondStart) {
            ASSERT_TRUE(frame->OnCopyData(Installed(c.name) + "$"));
            app.GetCommandRouter().UpdateAll();
        } else {
            app.SetPendingFile(Installed(c.name) + "$");
            frame->OpenPendingFile();
        }
        QApplication::processEvents();
        EXPECT_EQ(Windows(), 1);
        EXPECT_EQ(ActiveTitle().rfind(c.titled, 0), 0u) << ActiveTitle();
        EXPECT_EQ(ActivePath(), "") << "its first save asks for a name";
    }
    EXPECT_EQ(TakeMessages(*prompt), "");
}

// The fault: each Enter on a link that kept the focus opened one more copy (a held key, 306). The
// copy still open untitled comes forward instead; once it is closed, the link opens a new one.
TEST_F(ExampleLinks, ActivatingALinkAgainBringsItsOpenCopyForward)
{
    Link("02_self_holding_KS.CPG");
    ASSERT_EQ(Windows(), 1);
    const std::string copy = ActiveTitle();
    Link("01_lamp_pushbutton.RPG");
    ASSERT_EQ(Windows(), 2);
    for (int again = 0; again < 3; ++again)
        Link("02_self_holding_KS.CPG");
    EXPECT_EQ(Windows(), 2);
    EXPECT_EQ(ActiveTitle(), copy);
    Link("01_lamp_pushbutton.RPG");
    EXPECT_EQ(Windows(), 2);
    frame->GetMdiArea()->closeAllSubWindows();
    Link("02_self_holding_KS.CPG");
    EXPECT_EQ(Windows(), 1);
    EXPECT_NE(ActiveTitle(), copy);
    EXPECT_EQ(TakeMessages(*prompt), "");
}

// Every way into an example or the manual that cannot do what was asked says so, naming what it
// could not open, and opens nothing: a link while a run goes on (stop it first), a link to an
// example that is not installed, the manual where the desktop has nothing to open a PDF with.
TEST_F(ExampleLinks, EveryWayThatCannotOpenSaysWhy)
{
    enum class Way { linkWhileRunning, missingExample, manualWithoutOpener };
    struct Case {
        const char* what;
        Way way;
        std::string says;
    };
    const std::string manual = app.GetInstallPath("\\Library\\Rorivav\\UseExprain.pdf");
    const Case cases[] = {
        {"a link while a run goes on", Way::linkWhileRunning, CProjectWorkspace::kExampleWhileSimulatingText},
        {"a link to a missing example", Way::missingExample, CExampleLink::NoSuchExampleText("nosuch.CPG")},
        {"the manual without an opener", Way::manualWithoutOpener, CMainFrame::ManualNotOpenedText(manual)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->GetMdiArea()->closeAllSubWindows();
        launcher->Clear();
        int windows = 0;
        switch (c.way) {
        case Way::linkWhileRunning:
            Link("02_self_holding_KS.CPG");
            ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStart));
            windows = Windows();
            Link("03_interlock_KS.CPG");
            break;
        case Way::missingExample: Link("nosuch.CPG"); break;
        case Way::manualWithoutOpener:
            launcher->SetResult(false);
            frame->ExecuteCommand(ZarvoCmd::Manual);
            launcher->SetResult(true);
            break;
        }
        EXPECT_EQ(TakeMessages(*prompt), c.says + "\n");
        EXPECT_EQ(Windows(), windows);
        if (frame->IsSimulating())
            ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStop));
    }
}

// The fault: "Internet Update" was only in the menu shown with no drawing open. The File menu of
// the schematic and of the wiring window holds it too, enabled while nothing runs.
using DrawingMenus = ExampleLinks;
TEST_F(DrawingMenus, TheFileMenuOfEveryDrawingWindowHoldsInternetUpdate)
{
    for (int kind : {2, 3}) {
        SCOPED_TRACE(kind == 2 ? "schematic" : "wiring");
        frame->GetMdiArea()->closeAllSubWindows();
        frame->GetProjectHost().GetWorkspace().SetNewFileDialog([kind] { return std::optional<int>(kind); });
        ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::FileNew));
        ASSERT_NE(frame->GetActiveChild(), nullptr);
        app.GetCommandRouter().UpdateAll();
        QAction* entry = nullptr;
        for (QAction* title : frame->menuBar()->actions())
            if (title->isVisible() && title->menu() && title->text().startsWith("파일"))
                for (QAction* a : title->menu()->actions())
                    if (CCommandRouter::GetCommandId(a) == ZarvoCmd::InternetUpdate && a->isVisible())
                        entry = a;
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text().toStdString(), "Internet Update");
        EXPECT_TRUE(entry->isEnabled());
    }
    for (std::size_t n = frame->GetMdiArea()->subWindowList().size(); n > 0; --n)
        prompt->QueueAnswer(PromptAnswer::no);
}
