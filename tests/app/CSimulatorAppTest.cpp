#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "platform/ui/CCommandRouter.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"

#include "tests/support/QtTestApp.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {
class SimulatorAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        prompt = &app.InstallPrompt(std::make_unique<CScriptedPrompt>());
    }
    CSimulatorApp app;
    CScriptedPrompt* prompt = nullptr;
};

QStringList MenuTitles(QMenuBar* bar)
{
    QStringList titles;
    for (QAction* a : bar->actions())
        if (a->isVisible())
            titles << a->text();
    return titles;
}
} // namespace

TEST_F(SimulatorAppTest, StartsTheMainFrameAndEndsCleanly)
{
    EXPECT_EQ(CSimulatorApp::GetApp(), &app);
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), QString("Zarvo"));
    EXPECT_NE(frame->GetMdiArea(), nullptr);
    EXPECT_EQ(frame->GetActiveChild(), nullptr);
    EXPECT_EQ(frame->statusBar()->currentMessage(), QString("Ready"));
    EXPECT_EQ(MenuTitles(frame->menuBar()), (QStringList{"파일(&F)", "학습", "도움말"}));
    EXPECT_EQ(app.GetCommandRouter().GetRoot(), frame);
    QCoreApplication::processEvents();

    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(3), 3);
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    EXPECT_EQ(app.GetCommandRouter().GetRoot(), &app);
    EXPECT_EQ(prompt->GetCount(), 0u);
}

TEST_F(SimulatorAppTest, ExitCommandClosesTheFrame)
{
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    // One in the frame's own menu and one in the menus of the schematic and of the wiring windows.
    std::vector<QAction*> exits = app.GetCommandRouter().GetActions(ZarvoCmd::AppExit);
    ASSERT_EQ(exits.size(), 3u);
    app.GetCommandRouter().UpdateAll();
    EXPECT_TRUE(exits[0]->isEnabled());
    exits[0]->trigger();
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(SimulatorAppTest, AboutReachesTheApplicationAtTheEndOfTheRoute)
{
    ASSERT_TRUE(app.InitInstance(false));
    EXPECT_TRUE(app.GetCommandRouter().Execute(ZarvoCmd::AppAbout));
    EXPECT_EQ(prompt->GetMessageTexts(), std::vector<std::string>{"Zarvo 1.0"});
}

TEST_F(SimulatorAppTest, CommandsWithoutHandlerAreShownDisabled)
{
    ASSERT_TRUE(app.InitInstance(false));
    app.GetCommandRouter().UpdateAll();
    for (std::uint32_t id : {ZarvoCmd::FilePrint, ZarvoCmd::EditUndo, ZarvoCmd::DxfConvert}) {
        for (QAction* a : app.GetCommandRouter().GetActions(id))
            EXPECT_FALSE(a->isEnabled()) << id;
    }
}

TEST_F(SimulatorAppTest, AcceleratorsAreBoundToTheirCommands)
{
    ASSERT_TRUE(app.InitInstance(false));
    struct Case {
        std::uint32_t id;
        QKeySequence key;
    } cases[] = {{32856, QKeySequence(Qt::CTRL | Qt::Key_A)},
                 {33000, QKeySequence(Qt::CTRL | Qt::Key_Z)},
                 {32854, QKeySequence(Qt::CTRL | Qt::Key_Y)},
                 {32855, QKeySequence(Qt::Key_Delete)},
                 {33101, QKeySequence(Qt::Key_Up)},
                 {33100, QKeySequence(Qt::Key_Down)},
                 {33102, QKeySequence(Qt::Key_Left)},
                 {33103, QKeySequence(Qt::Key_Right)},
                 {32985, QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)}};
    for (const Case& c : cases) {
        bool found = false;
        for (QAction* a : app.GetCommandRouter().GetActions(c.id))
            found = found || a->shortcut() == c.key;
        EXPECT_TRUE(found) << c.id;
    }
}
