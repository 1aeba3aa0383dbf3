#include "app/CMainFrame.h"
#include "platform/doc/CDocumentBase.h"
#include "platform/ui/CFrameBase.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/ui/CViewBase.h"
#include "platform/ui/CWinAppBase.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/MessageIds.h"

#include "tests/support/QtTestApp.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QStatusBar>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string>* g_log = nullptr;

class CStopView : public CViewBase {
public:
    CStopView()
    {
        OnCommand(ZarvoCmd::EditUndo, [] { g_log->push_back("view undo"); });
    }
};
class CStopDoc : public CDocumentBase {
public:
    CStopDoc()
    {
        OnCommand(ZarvoCmd::FileSave, [] { g_log->push_back("doc save"); });
    }
};
class CStopChild : public CFrameBase {
public:
    CStopChild()
    {
        OnCommand(ZarvoCmd::LineColor, [] { g_log->push_back("child colour"); });
    }
};
class CLogApp : public CWinAppBase {
public:
    CLogApp()
    {
        // Whatever the frame's panes have to say goes to a script, never to a modal box.
        InstallPrompt(std::make_unique<CScriptedPrompt>());
        OnCommand(ZarvoCmd::Grid, [] { g_log->push_back("app grid"); });
        OnCommand(ZarvoCmd::EditUndo, [] { g_log->push_back("app undo"); });
    }
};

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        g_log = &log;
    }
    void TearDown() override { g_log = nullptr; }
    // Opens one drawing window with its view and document in the frame and makes it current.
    CStopChild* OpenChild(CMainFrame& frame)
    {
        auto* child = new CStopChild;
        auto* view = new CStopView;
        view->SetDocument(&doc);
        child->SetView(view);
        frame.GetMdiArea()->addSubWindow(child);
        child->show();
        frame.GetMdiArea()->setActiveSubWindow(child);
        return child;
    }
    std::vector<std::string> log;
    CStopDoc doc;
};
} // namespace

// A command number no target handles.
constexpr std::uint32_t kUnhandledCommand = 40999;

TEST_F(MainFrameTest, RouteGoesThroughTheActiveDrawingThenTheApplication)
{
    CLogApp app;
    CMainFrame frame(&app);
    frame.show();
    EXPECT_TRUE(frame.OnCmdMsg(ZarvoCmd::EditUndo));
    ASSERT_NE(OpenChild(frame), nullptr);
    ASSERT_NE(frame.GetActiveChild(), nullptr);
    EXPECT_TRUE(frame.OnCmdMsg(ZarvoCmd::EditUndo));
    EXPECT_TRUE(frame.OnCmdMsg(ZarvoCmd::FileSave));
    EXPECT_TRUE(frame.OnCmdMsg(ZarvoCmd::LineColor));
    EXPECT_TRUE(frame.OnCmdMsg(ZarvoCmd::Grid));
    EXPECT_FALSE(frame.OnCmdMsg(kUnhandledCommand));
    EXPECT_EQ(log, (std::vector<std::string>{"app undo", "view undo", "doc save", "child colour", "app grid"}));
    frame.GetMdiArea()->closeAllSubWindows();
}

TEST_F(MainFrameTest, CommandSentAsMessageIsRouted)
{
    CLogApp app;
    CMainFrame frame(&app);
    EXPECT_EQ(frame.SendMessage(ZarvoMsg::Command, ZarvoCmd::Grid, 0), 1);
    frame.PostMessage(ZarvoMsg::Command, ZarvoCmd::Grid, 0);
    EXPECT_EQ(log.size(), 1u);
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"app grid", "app grid"}));
    EXPECT_EQ(frame.SendMessage(ZarvoMsg::Command, kUnhandledCommand, 0), 0);
}

TEST_F(MainFrameTest, CursorPositionGoesToTheStatusBar)
{
    CMainFrame frame;
    frame.ShowCursorPos(120, -5);
    EXPECT_EQ(frame.statusBar()->currentMessage(), QString("Ready\t\tX:120 Y:-5"));
}
