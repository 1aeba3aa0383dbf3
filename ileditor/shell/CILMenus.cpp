/*
 * Turns an IL window's state into enabled, greyed, added and removed menu items. OnViewActivate
 * applies its facts in a fixed order in which later steps override earlier ones; OnViewDeactivate
 * greys undo and the debugging items and takes the monitor items out again. Enabling can reach
 * both menus, while entries are added and removed in the main menu's edit submenu alone. The
 * caller keeps monitorMenuShown between calls, and OnViewActivate reads it so as not to append the
 * monitor items twice.
 */
#include "ileditor/shell/CILMenus.h"

#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/shell/ILMenuItems.h"
#include "ileditor/files/ILStrings.h"

std::string CILMenus::Text(int stringId)
{
    const char* text = ILStringUtf8(stringId);
    // A string that the table lacks gives an empty text, since a std::string must not be built
    // from null.
    return text ? std::string(text) : std::string();
}

CILMenus& CILMenus::Module()
{
    static CILMenus menus(nullptr, nullptr);
    return menus;
}

void CILMenus::EnableBoth(int nID, bool enabled)
{
    EnableMain(nID, enabled);
    EnablePopup(nID, enabled);
}

void CILMenus::EnableMain(int nID, bool enabled)
{
    if (m_pMain)
        m_pMain->EnableItem(nID, enabled);
}

void CILMenus::EnablePopup(int nID, bool enabled)
{
    if (m_pPopup)
        m_pPopup->EnableItem(nID, enabled);
}

void CILMenus::AppendMonitorMenu(int offset, int& monitorMenuShown)
{
    if (m_pMain) {
        m_pMain->AppendSeparator(offset + kEditSubmenu);
        m_pMain->AppendItem(offset + kEditSubmenu, ilcmd::kArrayElement, Text(kStrArrayElement), true);
        m_pMain->AppendItem(offset + kEditSubmenu, ilcmd::kShowCurrentValue, Text(kStrCurrentValue), false);
    }
    monitorMenuShown = 1;
}

void CILMenus::RemoveMonitorMenu(int offset, int& monitorMenuShown)
{
    if (m_pMain) {
        // The items go before the separator, which can be taken only once it is the last entry.
        m_pMain->DeleteItem(offset + kEditSubmenu, ilcmd::kShowCurrentValue);
        m_pMain->DeleteItem(offset + kEditSubmenu, ilcmd::kArrayElement);
        // The separator appended with the items, wherever F7 and F8 have moved the entries since;
        // a fixed position would take away one of the environment's own entries.
        m_pMain->DeleteTrailingSeparator(offset + kEditSubmenu);
    }
    monitorMenuShown = 0;
}

std::string CILMenus::InsertModifyText(int insertMode)
{
    return Text(insertMode != 0 ? kStrModify : kStrInsert);
}

void CILMenus::SwitchCommentModeItems(int offset, int newCommentMode, int insertMode)
{
    if (!m_pMain)
        return;
    const int submenu = offset + kEditSubmenu;
    // Both entries are taken out and appended again in this order, so F7 stays ahead of F8 at the
    // end of the submenu.
    m_pMain->DeleteItem(submenu, ilcmd::kCommentMode);
    m_pMain->DeleteItem(submenu, ilcmd::kInsertModify);
    m_pMain->AppendItem(submenu, ilcmd::kCommentMode, Text(newCommentMode != 0 ? kStrCommentLine : kStrCommentVariable),
                        true);
    m_pMain->AppendItem(submenu, ilcmd::kInsertModify, InsertModifyText(insertMode), true);
}

void CILMenus::InsertModifyToggled(int offset, int newInsertMode)
{
    if (!m_pMain)
        return;
    const int submenu = offset + kEditSubmenu;
    m_pMain->DeleteItem(submenu, ilcmd::kInsertModify);
    m_pMain->AppendItem(submenu, ilcmd::kInsertModify, InsertModifyText(newInsertMode), true);
}

int CILMenus::SetClipMenuState(bool blockSelected, int clipDataType)
{
    using namespace ilcmd;
    if (!blockSelected) {
        EnableBoth(kCut, false);
        EnableBoth(kCopy, false);
        EnableBoth(kPaste, false);
    } else {
        EnableBoth(kCut, true);
        EnableBoth(kCopy, true);
    }
    EnableBoth(kDelete, true);
    // A clip file that does not open leaves paste as it was: greyed above without a block,
    // unchanged with one. Otherwise the type alone decides: without a block, type 3 enables paste
    // and returns 1, while type 0 greys it and returns 0.
    if (clipDataType < 0)
        return 1;
    EnableBoth(kPaste, clipDataType == 3);
    return clipDataType == 3 ? 1 : 0;
}

void CILMenus::SetFindMenuState(int mode)
{
    EnableBoth(ilcmd::kFind, true);
    EnableBoth(ilcmd::kGoToLine, true);
    EnableBoth(ilcmd::kReplace, mode < 1);
}

void CILMenus::OnViewActivate(ILActivationFacts& f, int& monitorMenuShown)
{
    using namespace ilcmd;
    // An action's save, close and compile items are greyed here and enabled again in
    // OnViewDeactivate, because the menus are shared with the other IL windows.
    if (f.sfcAction)
        for (int id : {kSaveProgram, kSaveProgramAs, kCloseProgram, kCompile})
            EnableBoth(id, false);
    if (f.mode == 0)
        EnableBoth(kUndo, f.undoAvailable);
    if (f.mode >= 1) {
        if (!monitorMenuShown)
            AppendMonitorMenu(f.offset, monitorMenuShown);
        // Greys every number from kFunction to kInsertModify, so a command number placed between
        // them is greyed as well.
        for (int id = kFunction; id <= kInsertModify; ++id)
            EnableMain(id, false);
        EnableBoth(kUndo, false);
    }
    if (f.mode >= 2)
        for (int id : {kDebugContinue, kToggleBreakpoint, kDebug4147})
            EnableMain(id, !f.plcDebugRun);
    if (f.inProject) {
        if (f.programKindByte == 2)
            EnableMain(kFunctionBlock, false);
        EnableMain(kEndOnlineEdit, f.thisFrameInEdit);
        EnableMain(kAbandonOnlineEdit, f.thisFrameInEdit);
        if (!f.sfcAction && (f.mode >= 1 || f.thisFrameInEdit))
            EnableMain(kSaveProgramAs, false);
    } else {
        EnableMain(kEndOnlineEdit, false);
        EnableMain(kAbandonOnlineEdit, false);
    }
    // Another window holds the online edit. The return skips the steps below, which could enable
    // paste and replace again.
    if (f.onlineEditOpen && !f.thisFrameInEdit) {
        for (int id = kFunction; id <= kInsertModify; ++id)
            EnableMain(id, false);
        for (int id : {kUndo, kCut, kCopy, kPaste, kReplace})
            EnableBoth(id, false);
        return;
    }
    if (f.mode == 0)
        SetClipMenuState(f.blockSelected, f.clipDataType);
    SetFindMenuState(f.mode);
}

void CILMenus::OnViewDeactivate(int offset, bool sfcAction, int mode, int& monitorMenuShown)
{
    using namespace ilcmd;
    if (sfcAction)
        for (int id : {kSaveProgram, kSaveProgramAs, kCloseProgram, kCompile})
            EnableBoth(id, true);
    EnableBoth(kUndo, false);
    if (mode >= 2)
        for (int id : {kDebugContinue, kToggleBreakpoint, kDebug4147})
            EnableMain(id, false);
    if (mode >= 1 && monitorMenuShown)
        RemoveMonitorMenu(offset, monitorMenuShown);
}
