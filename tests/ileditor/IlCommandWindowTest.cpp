// Commands run on a real IL window through the plug-in, with the stand-in environment's host and a
// main menu the window keeps.
#include "ileditor/CILMenuList.h"
#include "ileditor/CILMenus.h"
#include "ileditor/CTarquilPlugin.h"
#include "ileditor/ILCommandIds.h"
#include "ileditor/ILPlugin.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>

namespace {

struct IlWindowFixture : ::testing::Test {
    CILMenuList mainMenu{6};
    CVorbelHost host;
    QTemporaryDir dir;
    std::string path;

    void SetUp() override
    {
        EnsureQtApplication();
        mainMenu.AppendItem(CILMenus::kEditSubmenu, ilcmd::kCommentMode, "변수 설명문\tF7", true);
        mainMenu.AppendItem(CILMenus::kEditSubmenu, ilcmd::kInsertModify, "수정\tF8", true);
        host.SetILMainMenu(&mainMenu);
        path = dir.filePath("program.src").toStdString();
        std::filesystem::copy_file(ZARVO_TEST_DATA_DIR "/ileditor/vorbel_sample.src", path);
    }
};

using IlCommandWindow = IlWindowFixture;

TEST_F(IlCommandWindow, F8KeepsTheInsertModifyItemInTheMenu)
{
    // F8 took the item out of the environment's menu and left it out until F7 was pressed.
    CTarquilPlugin plugin(host);
    plugin.CreateILRMenu();
    const ILWindowId window = host.AddWindow();
    ASSERT_NE(plugin.CreateILWindow(window, path, ILPlugin::kProgramKind), nullptr);

    EXPECT_EQ(plugin.ILCommand(window, ilcmd::kInsertModify, 0), 1);
    ASSERT_TRUE(mainMenu.HasItem(ilcmd::kInsertModify));
    EXPECT_EQ(mainMenu.ItemText(ilcmd::kInsertModify), "삽입\tF8");
    EXPECT_EQ(plugin.ILCommand(window, ilcmd::kToolInsertModify, 0), 1);
    EXPECT_EQ(mainMenu.ItemText(ilcmd::kInsertModify), "수정\tF8");
    plugin.DestroyILWindow(window);
    plugin.DeleteILRMenu();
}

TEST_F(IlCommandWindow, F7SwitchesTheCommentModeItem)
{
    CTarquilPlugin plugin(host);
    const ILWindowId window = host.AddWindow();
    ASSERT_NE(plugin.CreateILWindow(window, path, ILPlugin::kProgramKind), nullptr);
    EXPECT_EQ(plugin.ILCommand(window, ilcmd::kCommentMode, 0), 1);
    EXPECT_EQ(mainMenu.ItemText(ilcmd::kCommentMode), "행 설명문\tF7");
    EXPECT_EQ(mainMenu.ItemText(ilcmd::kInsertModify), "수정\tF8");
    plugin.DestroyILWindow(window);
}

TEST_F(IlCommandWindow, CommandStatesFollowTheWindowsMode)
{
    CTarquilPlugin plugin(host);
    const ILWindowId window = host.AddWindow();
    ASSERT_NE(plugin.CreateILWindow(window, path, ILPlugin::kProgramKind), nullptr);
    // Without the focus on the window, Find is left to the environment and Cut is greyed.
    EXPECT_EQ(plugin.QueryILCommandState(window, ilcmd::kFind).state, ILItemState::route);
    EXPECT_EQ(plugin.QueryILCommandState(window, ilcmd::kCut).state, ILItemState::disable);
    EXPECT_EQ(plugin.QueryILCommandState(window, ilcmd::kCloseProgram).state, ILItemState::disable);
    EXPECT_EQ(plugin.QueryILCommandState(window, 4999).state, ILItemState::route);
    plugin.DestroyILWindow(window);
}

} // namespace
