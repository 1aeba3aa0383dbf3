// Commands run on a real IL window through the plug-in, with the stand-in environment's host and a
// main menu the window keeps.
#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/shell/CILMenuList.h"
#include "ileditor/shell/CILMenus.h"
#include "ileditor/plugin/CTarquilPlugin.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/vorbel/CILEnvironment.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <filesystem>

namespace {

// Sends commands to a real editor window through the plug-in and checks what reaches the main
// menu, the function lists and the entry dialogs. The fixture gives the host a menu with the two
// mode items and puts a fresh copy of a sample program in a temporary directory. A test then makes
// the plug-in, adds a window id to the host, creates the window, acts on it and destroys it while
// host and menu still exist. Menu texts are part of the state under test, since the mode commands
// rewrite them.
struct IlWindowFixture : ::testing::Test {
    // Declared before the host, which is handed a pointer to it, so the menu is destroyed after
    // the host.
    CILMenuList mainMenu{6};
    CVorbelHost host;
    QTemporaryDir dir;
    std::string path;

    void SetUp() override
    {
        // Qt needs its application object before the first widget is made.
        EnsureQtApplication();
        // The item texts carry the key name after a tab, and the tests compare the whole string,
        // so a rewrite that lost the key would fail.
        mainMenu.AppendItem(CILMenus::kEditSubmenu, ilcmd::kCommentMode, "변수 설명문\tF7", true);
        mainMenu.AppendItem(CILMenus::kEditSubmenu, ilcmd::kInsertModify, "수정\tF8", true);
        host.SetILMainMenu(&mainMenu);
        path = dir.filePath("program.src").toStdString();
        // The window works on a copy, so no test can change the shared sample. The directory is
        // new for each test, so the copy never meets an existing file.
        std::filesystem::copy_file(ZARVO_TEST_DATA_DIR "/ileditor/vorbel_sample.src", path);
    }
};

using IlCommandWindow = IlWindowFixture;

TEST_F(IlCommandWindow, F8KeepsTheInsertModifyItemInTheMenu)
{
    // F8 took the item out of the environment's menu and left it out until F7 was pressed.
    CTarquilPlugin plugin(host);
    // Paired with DeleteILRMenu at the end, after the window is gone.
    plugin.CreateILRMenu();
    const ILWindowId window = host.AddWindow();
    ASSERT_NE(plugin.CreateILWindow(window, path, ILPlugin::kProgramKind), nullptr);

    EXPECT_EQ(plugin.ILCommand(window, ilcmd::kInsertModify, 0), 1);
    // Checked before the text, so that a missing item stops the test here.
    ASSERT_TRUE(mainMenu.HasItem(ilcmd::kInsertModify));
    EXPECT_EQ(mainMenu.ItemText(ilcmd::kInsertModify), "삽입\tF8");
    // The toolbar has a command id of its own but flips the same mode, which brings back the text
    // the item started with.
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
    // F7 rewrites its own item and leaves the F8 item at its starting text.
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
    // An id with no state of its own here is passed on to the environment, not greyed.
    EXPECT_EQ(plugin.QueryILCommandState(window, 4999).state, ILItemState::route);
    plugin.DestroyILWindow(window);
}

TEST_F(IlCommandWindow, FunctionKeysOpenTheEnvironmentsListsThenTheChosenEntryDialog)
{
    auto environment = std::make_shared<CILEnvironment>();
    std::string why;
    ASSERT_TRUE(environment->Load(ZARVO_SOURCE_DIR "/content/ileditor/environment.txt", &why)) << why;
    // The environment goes in first, then the project tables, then the window's variables, all
    // before the window is created and its program is read.
    host.SetEnvironment(environment);
    host.InstallProjectTables();
    CTarquilPlugin plugin(host);
    const ILWindowId window = host.AddWindow();
    host.DeclareVariables(window);
    ASSERT_NE(plugin.CreateILWindow(window, path, ILPlugin::kProgramKind), nullptr);
    std::vector<std::string> opened;
    // Noting the object name and answering 0 lets the command run through without waiting for
    // input. The lambda refers to the local list, so the runner is cleared before the test ends.
    SetILEntryDialogRunner([&](QDialog& dialog) {
        opened.push_back(dialog.objectName().toStdString());
        return 0; // cancelled
    });
    struct Case {
        int command;
        int function; // the lists' answers (-1 cancelled)
        int block;
        const char* dialog; // nullptr: none
    };
    const auto functions = host.FunctionNames();
    const auto blocks = host.FunctionBlockNames();
    // The positions are looked up by name, so the order of the environment's lists may change. A
    // name that is not found gives the size of the list, which the two assertions below catch.
    const int abs = static_cast<int>(std::find(functions.begin(), functions.end(), "ABS") - functions.begin());
    const int ton = static_cast<int>(std::find(blocks.begin(), blocks.end(), "TON") - blocks.begin());
    ASSERT_LT(abs, static_cast<int>(functions.size()));
    ASSERT_LT(ton, static_cast<int>(blocks.size()));
    // The first two cases choose an entry and expect its dialog; the toolbar cases cancel the list
    // and expect none. The list that should not appear is set to cancel.
    for (const Case& c :
         {Case{ilcmd::kFunction, abs, -1, "NEWFUN"}, Case{ilcmd::kFunctionBlock, -1, ton, "newfb"},
          Case{ilcmd::kToolFunction, -1, -1, nullptr}, Case{ilcmd::kToolFunctionBlock, -1, -1, nullptr}}) {
        opened.clear();
        host.SetListChoice(c.function, c.block);
        // The host's counters run on from case to case, so each case compares growth: one more for
        // the list its command opens and none for the other.
        const int functionLists = host.FunctionListsShown();
        const int blockLists = host.FunctionBlockListsShown();
        // The command counts as handled even when the user cancels the list.
        EXPECT_EQ(plugin.ILCommand(window, c.command, 0), 1);
        const bool blockCommand = c.command == ilcmd::kFunctionBlock || c.command == ilcmd::kToolFunctionBlock;
        EXPECT_EQ(host.FunctionListsShown(), functionLists + (blockCommand ? 0 : 1)) << c.command;
        EXPECT_EQ(host.FunctionBlockListsShown(), blockLists + (blockCommand ? 1 : 0)) << c.command;
        EXPECT_EQ(opened, c.dialog ? std::vector<std::string>{c.dialog} : std::vector<std::string>{}) << c.command;
    }
    SetILEntryDialogRunner(nullptr);
    plugin.DestroyILWindow(window);
}

TEST_F(IlCommandWindow, ViewsContextMenuIsTheProjectMenuWithAddProgramOnTopForItsTime)
{
    // The one item in this submenu, so the popup should hold it and, for a program, the added item
    // above it.
    mainMenu.AppendItem(2, ilcmd::kCompile, "컴파일(&C)", true);
    CTarquilPlugin plugin(host);
    const ILWindowId window = host.AddWindow();
    auto* frame = static_cast<CILChildFrame*>(plugin.CreateILWindow(window, path, ILPlugin::kProgramKind));
    ASSERT_NE(frame, nullptr);
    CILView* view = frame->GetILView();
    // Size and layout must be real here, because the test picks its points from the line window's
    // geometry.
    frame->resize(900, 600);
    frame->show();

    // Only the active window's view shows it.
    view->ShowILContextMenu(QPoint(5, 5));
    EXPECT_TRUE(mainMenu.Popups().empty());

    host.SetActiveILWindow(window);
    // A right click on the line window is the line window's own popup, not the view's.
    QWidget* lines = view->findChild<QWidget*>(QStringLiteral("ILLineWindow"));
    ASSERT_NE(lines, nullptr);
    const QPoint inLines = lines->geometry().center();
    // The event goes to the view itself with a point inside the line window, so the view has to
    // decide by position that the click is not its own.
    QContextMenuEvent onLines(QContextMenuEvent::Mouse, inLines, view->mapToGlobal(inLines));
    QApplication::sendEvent(view, &onLines);
    EXPECT_TRUE(mainMenu.Popups().empty());
    // This point near the corner lies outside the line window and belongs to the view.
    QContextMenuEvent onLabels(QContextMenuEvent::Mouse, QPoint(2, 2), view->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(view, &onLabels);
    ASSERT_EQ(mainMenu.Popups().size(), 1u);
    // Refers into the list of popups, so it is read before the next popup is added to that list.
    const auto& shown = mainMenu.Popups()[0];
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].nID, ilcmd::kAddProgram);
    EXPECT_EQ(shown[0].text, "프로그램 추가");
    EXPECT_EQ(shown[1].nID, ilcmd::kCompile);
    EXPECT_FALSE(mainMenu.HasItem(ilcmd::kAddProgram)); // taken out again

    // A library source adds no program.
    const ILBlockId program = host.MyGetWindowLong(window, kILSlotProgramInfo);
    // Changing the kind byte in the program's block is enough, which shows that the view looks at
    // it each time the menu is shown and not once at creation.
    host.BlockLock(program).data[kILProgramKindOffset] = 1;
    host.BlockUnlock(program);
    view->ShowILContextMenu(QPoint(5, 5));
    ASSERT_EQ(mainMenu.Popups().size(), 2u);
    // Only the compile item is left, since nothing was put on top this time.
    EXPECT_EQ(mainMenu.Popups()[1].size(), 1u);
    // The host forgets the active window first, so it does not keep the id of a destroyed one.
    host.SetActiveILWindow(0);
    plugin.DestroyILWindow(window);
}

} // namespace
