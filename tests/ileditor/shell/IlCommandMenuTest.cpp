// The environment's menus as an IL window keeps them: both menus together, the monitor items, the
// F7 and F8 items.
#include "ileditor/shell/CILMenuList.h"
#include "ileditor/shell/CILMenus.h"
#include "ileditor/shell/ILCommandIds.h"

#include <gtest/gtest.h>

namespace {

using namespace ilcmd;

// A main menu whose edit submenu holds F2 to F8 as the environment builds it.
struct IlMenuFixture : ::testing::Test {
    CILMenuList mainMenu{6};
    CILMenuList popupMenu;
    // Works on the two lists above through their addresses, so the tests look at the lists to see
    // what it did.
    CILMenus menus{&mainMenu, &popupMenu};

    void SetUp() override
    {
        // Takes the ids from kFunction to kInsertModify as one unbroken run: kFunction itself gets
        // "F2" and an id six higher gets "F8".
        for (int id = kFunction; id <= kInsertModify; ++id)
            mainMenu.AppendItem(CILMenus::kEditSubmenu, id, "F" + std::to_string(id - kFunction + 2), true);
        // The same ids go into both menus, in submenu 1 of the main menu and submenu 0 of the
        // popup, so a test can see whether a change reached both.
        for (int id : {kCut, kCopy, kPaste, kDelete, kFind, kReplace, kGoToLine, kUndo}) {
            mainMenu.AppendItem(1, id, "item", true);
            popupMenu.AppendItem(0, id, "item", true);
        }
    }
};

using IlCommandMenu = IlMenuFixture;

TEST_F(IlCommandMenu, InsertModifyItemStaysAfterF8)
{
    // F8 used to take the item out of the menu and leave it out until the comment mode switched.
    menus.InsertModifyToggled(0, 0);
    ASSERT_TRUE(mainMenu.HasItem(kInsertModify));
    EXPECT_EQ(mainMenu.ItemText(kInsertModify), "삽입\tF8");
    menus.InsertModifyToggled(0, 1);
    EXPECT_EQ(mainMenu.ItemText(kInsertModify), "수정\tF8");
    // Two toggles must leave one item, not two; checking the text alone would miss a duplicate.
    int count = 0;
    for (const auto& item : mainMenu.Submenu(CILMenus::kEditSubmenu))
        count += item.nID == kInsertModify ? 1 : 0;
    EXPECT_EQ(count, 1);
}

// An offset of 1 moves the target one submenu to the right, and the item is put at its end. The
// emptiness check comes first because back() on an empty container is undefined.
TEST_F(IlCommandMenu, InsertModifyItemUsesTheMaximizedOffset)
{
    menus.InsertModifyToggled(1, 0);
    ASSERT_FALSE(mainMenu.Submenu(CILMenus::kEditSubmenu + 1).empty());
    EXPECT_EQ(mainMenu.Submenu(CILMenus::kEditSubmenu + 1).back().nID, kInsertModify);
}

TEST_F(IlCommandMenu, MonitorItemsComeAndGoWithTheirSeparator)
{
    // The size is kept because HasItem looks for an id and would not notice a separator left
    // behind.
    const auto before = mainMenu.Submenu(CILMenus::kEditSubmenu).size();
    int shown = 0;
    // The flag is passed by reference: adding the items sets it to 1 and removing them sets it
    // back to 0.
    menus.AppendMonitorMenu(0, shown);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(mainMenu.ItemText(kArrayElement), "배열 번호 선택(&I)...");
    EXPECT_TRUE(mainMenu.IsItemEnabled(kArrayElement));
    EXPECT_EQ(mainMenu.ItemText(kShowCurrentValue), "현재값 보기(&N)...");
    EXPECT_FALSE(mainMenu.IsItemEnabled(kShowCurrentValue));
    menus.RemoveMonitorMenu(0, shown);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(mainMenu.Submenu(CILMenus::kEditSubmenu).size(), before);
    EXPECT_FALSE(mainMenu.HasItem(kArrayElement));
}

TEST_F(IlCommandMenu, ClipStateWithoutBlockGreysCutCopyPasteInBothMenus)
{
    // No selected block and no lines in the clip give the answer 0. Delete stays enabled, as the
    // last check shows.
    EXPECT_EQ(menus.SetClipMenuState(false, 0), 0);
    for (int id : {kCut, kCopy, kPaste}) {
        EXPECT_FALSE(mainMenu.IsItemEnabled(id)) << id;
        EXPECT_FALSE(popupMenu.IsItemEnabled(id)) << id;
    }
    EXPECT_TRUE(popupMenu.IsItemEnabled(kDelete));
}

TEST_F(IlCommandMenu, ClipStateWithBlockAndLinesEnablesAll)
{
    EXPECT_EQ(menus.SetClipMenuState(true, 3), 1);
    for (int id : {kCut, kCopy, kPaste, kDelete})
        EXPECT_TRUE(popupMenu.IsItemEnabled(id)) << id;
}

// A line count of -1 stands for a clip file that could not be opened. The answer is 1, the same as
// for a block with three lines.
TEST_F(IlCommandMenu, ClipFileThatDoesNotOpenAnswersOne)
{
    EXPECT_EQ(menus.SetClipMenuState(true, -1), 1);
}

TEST_F(IlCommandMenu, FindStateGreysReplaceWhileMonitoring)
{
    menus.SetFindMenuState(1);
    EXPECT_TRUE(mainMenu.IsItemEnabled(kFind));
    EXPECT_TRUE(popupMenu.IsItemEnabled(kGoToLine));
    EXPECT_FALSE(popupMenu.IsItemEnabled(kReplace));
}

TEST_F(IlCommandMenu, ActivationWhileMonitoringAddsMonitorItemsAndGreysEditing)
{
    ILActivationFacts facts;
    facts.mode = 1;
    int shown = 0;
    menus.OnViewActivate(facts, shown);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(mainMenu.HasItem(kArrayElement));
    EXPECT_FALSE(mainMenu.IsItemEnabled(kFunction));
    EXPECT_FALSE(mainMenu.IsItemEnabled(kUndo));
    EXPECT_FALSE(popupMenu.IsItemEnabled(kReplace));
    // The flag set by the activation is handed on, and the monitor items go away again with it.
    menus.OnViewDeactivate(0, false, 1, shown);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(mainMenu.HasItem(kArrayElement));
}

TEST_F(IlCommandMenu, ActivationWithRunTimeEditElsewhereGreysEditing)
{
    ILActivationFacts facts;
    facts.onlineEditOpen = true;
    // A block is marked as selected so that a missing selection cannot be what greys Cut and Copy;
    // the run-time edit has to do it.
    facts.blockSelected = true;
    int shown = 0;
    menus.OnViewActivate(facts, shown);
    for (int id : {kFunction, kInsertModify, kUndo, kCut, kCopy, kPaste, kReplace})
        EXPECT_FALSE(mainMenu.IsItemEnabled(id)) << id;
}

} // namespace
