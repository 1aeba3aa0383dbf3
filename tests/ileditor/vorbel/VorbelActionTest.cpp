// SFC actions in the stand-in environment: an action's IL file opens in an action window of the
// plug-in (from the project menu), is edited and saved back into the action file on closing; and the
// environment's keys do not fight over F3.
#include "ileditor/shell/CQtMenuItems.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/files/IlStoreTestFiles.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include <map>
#include <string>

namespace {

class VorbelAction : public ::testing::Test, protected CVorbelWithSample {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        // The fixture program's section alone is an action file.
        IlBytes section = IlStoreTempFolder::Read(path);
        section.erase(section.begin(), section.begin() + 64);
        actionFile = folder.Write("motor.act", section);
    }
    IlStoreTempFolder folder;
    std::string actionFile;
};

} // namespace

TEST_F(VorbelAction, ActionFileOpensInAnActionWindowAndIsSavedOnClosing)
{
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    ASSERT_TRUE(frame.OpenAction(QString::fromStdString(actionFile)));
    const ILWindowId window = frame.GetActiveILWindow();
    ASSERT_NE(window, 0u);
    CVorbelHost& host = vorbel.GetHost();
    EXPECT_NE(host.MyGetWindowLong(window, kILSlotActionKind), 0u);
    EXPECT_EQ(host.MemCount(ILHost::kILLineArray, window), 8u + 1u); // the records and the trailing one
    // An editing command takes the first line away; closing keeps the action without asking.
    EXPECT_EQ(frame.RunCommand(ilcmd::kDeleteLine), 1);
    host.SetDefaultAnswer(kILIdCancel); // a question would keep the window open
    ASSERT_TRUE(frame.CloseILWindow(window));
    const IlBytes saved = IlStoreTempFolder::Read(actionFile);
    ASSERT_GE(saved.size(), 4u);
    EXPECT_EQ(saved[0] | (saved[1] << 8), 7);
    EXPECT_GE(saved.size(), 4u + 7u * 65u); // the environment's time stamp may follow
}

TEST_F(VorbelAction, ActionWindowTheEnvironmentDidNotNameIsRefused)
{
    // Without the environment's action block the window would edit nothing.
    const ILWindowId window = vorbel.GetHost().AddWindow();
    EXPECT_EQ(vorbel.GetPlugin()->CreateILWindow(window, actionFile, ILPlugin::kActionKind), nullptr);
    vorbel.GetHost().RemoveWindow(window);
}

TEST_F(VorbelAction, ProjectMenuOpensActionsAndNoTwoItemsShareAKey)
{
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    std::map<QString, int> keys;
    bool openAction = false;
    for (QAction* menu : frame.menuBar()->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            const int nID = CQtMenuItems::CommandOf(item);
            openAction = openAction || nID == CVorbelMainFrame::kCmdOpenAction;
            if (item->shortcut().isEmpty())
                continue;
            const QString key = item->shortcut().toString();
            EXPECT_EQ(keys.count(key), 0u) << key.toStdString();
            keys[key] = nID;
        }
    }
    EXPECT_TRUE(openAction);
    // F2 and F3 are the IL windows' function and function-block lists; finding again moved.
    EXPECT_EQ(keys[QKeySequence(Qt::Key_F2).toString()], ilcmd::kFunction);
    EXPECT_EQ(keys[QKeySequence(Qt::Key_F3).toString()], ilcmd::kFunctionBlock);
    EXPECT_EQ(keys[QKeySequence(Qt::CTRL | Qt::Key_F3).toString()], ilcmd::kFindNext);
}

TEST_F(VorbelAction, FunctionKeysAreEnabledOnceTheFocusIsOnTheLines)
{
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(frame.OpenAction(QString::fromStdString(actionFile)));
    QAction* functionBlock = nullptr;
    for (QAction* item : frame.GetMenus().GetSubmenu(CVorbelMainFrame::kILMenu)->actions())
        if (CQtMenuItems::CommandOf(item) == ilcmd::kFunctionBlock)
            functionBlock = item;
    ASSERT_NE(functionBlock, nullptr);
    QWidget* lines = frame.findChildren<QWidget*>(QStringLiteral("ILLineWindow")).last();
    frame.menuBar()->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(functionBlock->isEnabled());
    lines->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(functionBlock->isEnabled()); // F3 reaches the window without a menu shown first
}

namespace {

class VorbelOnlineEdit : public ::testing::Test, protected CVorbelWithSample {
protected:
    void SetUp() override { ASSERT_TRUE(StartOnSample(window)); }
    std::uint16_t StoredCount() const
    {
        const IlBytes bytes = IlStoreTempFolder::Read(path);
        return bytes.size() >= 68 ? static_cast<std::uint16_t>(bytes[64] | (bytes[65] << 8)) : 0;
    }
    ILWindowId window = 0;
};

} // namespace

TEST_F(VorbelOnlineEdit, RunTimeEditIsOpenedOnTheActiveProgramAndCommittedOrAbandoned)
{
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    CVorbelHost& host = vorbel.GetHost();
    for (const bool abandon : {true, false}) {
        EXPECT_EQ(frame.RunCommand(ilcmd::kBeginOnlineEdit), 1);
        ASSERT_EQ(host.gRhwndOnLineEdit(), window);
        EXPECT_EQ(frame.RunCommand(ilcmd::kDeleteLine), 1);
        EXPECT_EQ(host.MemCount(ILHost::kILLineArray, window), 8u);
        EXPECT_EQ(frame.RunCommand(abandon ? ilcmd::kAbandonOnlineEdit : ilcmd::kFinishOnlineEdit), 1);
        EXPECT_EQ(host.gRhwndOnLineEdit(), 0u);
        // Abandoned: the program as it was; committed: the edited one, saved.
        EXPECT_EQ(host.MemCount(ILHost::kILLineArray, window), abandon ? 9u : 8u) << abandon;
        EXPECT_EQ(StoredCount(), abandon ? 8 : 7) << abandon;
    }
}
