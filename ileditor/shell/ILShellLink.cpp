/*
 * Connects callers that hold a host and a window id to the line store, the side-file tables, the
 * module's menus and the command handler. Most functions only forward, copying string views into
 * owned strings and reducing flags to 0 or 1. Where the work needs the edit state and the caller
 * passes none, a CILStateLock held to the end of the function supplies it, and without a state the
 * work is not started. The monitor menu's shown flag lives in the edit state and is handed to the
 * menu calls and stored back after them.
 */
#include "ileditor/shell/ILShellLink.h"

#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/shell/CILCommands.h"
#include "ileditor/shell/CILMenus.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/CILViewCommands.h"
#include "ileditor/linewindow/ILBlockEdit.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/shell/ILMenuItems.h"
#include "ileditor/files/ILSideFileTables.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"

int ILShellCreateLineArray(ILHost& host, ILWindowId window, ILEditState& state)
{
    if (!ILLineStore::CreateILLineArray(host, window)) {
        return 0;
    }
    // Set only after the array exists; on failure the state keeps its former count.
    state.lineCount = 1;
    return 1;
}

int ILShellOpenProgram(ILHost& host, ILWindowId window, ILEditState& state, std::string_view path)
{
    return ILLineStore::OpenILProgramFile(host, window, state, std::string(path));
}

int ILShellOpenActionProgram(ILHost& host, ILWindowId window, ILEditState& state, std::string_view path)
{
    return ILLineStore::OpenILActionProgram(host, window, state, std::string(path));
}

int ILShellReloadProgram(ILHost& host, ILWindowId window, ILEditState& state, std::string_view path)
{
    return ILLineStore::ReloadILSection(host, window, state, std::string(path));
}

int ILShellSaveLines(ILHost& host, ILWindowId window, std::intptr_t stamped)
{
    CILStateLock lock(host, window);
    // The lock is a named local so that it outlasts the save, which works on the state it holds.
    // Any nonzero stamped counts as 1.
    return lock.State() ? ILLineStore::SaveILSection(host, window, *lock.State(), stamped != 0 ? 1 : 0) : 0;
}

int ILShellSaveLinesForCompile(ILHost& host, ILWindowId window, std::intptr_t stamped)
{
    CILStateLock lock(host, window);
    return lock.State() ? ILLineStore::SaveILSectionForCompile(host, window, *lock.State(), stamped != 0 ? 1 : 0) : 0;
}

int ILShellWriteEmptySection(ILHost& host, ILWindowId window, std::intptr_t stamped)
{
    return ILLineStore::WriteEmptyILSection(host, window, stamped != 0 ? 1 : 0);
}

void ILShellFindEndLine(ILHost& host, ILWindowId window, ILEditState& state)
{
    ILLineStore::FindILEndLine(host, window, state);
}

int ILShellReadMpsFile(ILHost& host, ILWindowId window, ILEditState& state, std::string_view name)
{
    return ILSideFileTables::ReadMPSFile(host, window, state, std::string(name));
}

void ILShellFreePciRecords(ILHost& host, ILWindowId window)
{
    ILSideFileTables::DropPCITable(host, window, nullptr);
}

int ILShellReloadPciFile(ILHost& host, ILWindowId window, std::string_view pciName, std::string_view name)
{
    CILStateLock lock(host, window);
    return lock.State()
               ? ILSideFileTables::ReloadPCIFile(host, window, *lock.State(), std::string(pciName), std::string(name))
               : 0;
}

int ILShellWritePciFile(ILHost& host, ILWindowId window, std::string_view pciName)
{
    CILStateLock lock(host, window);
    return lock.State() ? ILSideFileTables::WritePCIFile(host, window, *lock.State(), std::string(pciName)) : 0;
}

void ILShellEnableMenuItems(std::initializer_list<int> ids, bool enable, bool popupToo)
{
    CILMenus& menus = CILMenus::Module();
    for (int id : ids) {
        // EnableBoth is chosen when the popup menu is to follow the main menu; otherwise the popup
        // item keeps its state.
        if (popupToo)
            menus.EnableBoth(id, enable);
        else
            menus.EnableMain(id, enable);
    }
}

void ILShellEnablePopupItems(std::initializer_list<int> ids, bool enable)
{
    for (int id : ids)
        CILMenus::Module().EnablePopup(id, enable);
}

void ILShellDeleteMenuItem(int id)
{
    // Without a main menu nothing happens, and an item outside the edit submenu is not looked for.
    if (ILMenuItems* menu = CILMenus::Module().GetMainMenu())
        menu->DeleteItem(CILMenus::kEditSubmenu, id);
}

void ILShellInsertModifyToggled(const ILEditState& state)
{
    CILMenus::Module().InsertModifyToggled(0, state.insertMode);
}

void ILShellShowMonitorMenu(ILEditState& state, bool show)
{
    // The state's field is one byte wide, so the flag travels through an int that the menu calls
    // work with. They run only on a real change: show with shown already 1 takes neither branch,
    // so the menu is not appended twice.
    int shown = state.monitorMenuShown;
    if (show && !shown)
        CILMenus::Module().AppendMonitorMenu(0, shown);
    else if (!show && shown)
        CILMenus::Module().RemoveMonitorMenu(0, shown);
    state.monitorMenuShown = static_cast<std::uint8_t>(shown);
}

void ILShellSetClipMenuStates(ILHost& host, ILWindowId window, const ILEditState& state)
{
    (void)host, (void)window;
    // The clip file comes with block editing; until then it never opens.
    CILMenus::Module().SetClipMenuState(state.blockSelected != 0, -1);
}

void ILShellActivationMenus(ILHost& host, ILWindowId window, ILEditState& state, bool active)
{
    CILChildFrame* frame = CILChildFrame::FromWindow(window);
    // A window without a frame or view counts as no SFC action, and the menus are still updated.
    CILView* view = frame ? frame->GetILView() : nullptr;
    const bool sfcAction = view && view->IsSfcAction();
    int shown = state.monitorMenuShown;
    // Deactivation needs none of the facts gathered below, so it returns before the host is asked,
    // but it must store the shown flag itself.
    if (!active) {
        CILMenus::Module().OnViewDeactivate(0, sfcAction, state.mode, shown);
        state.monitorMenuShown = static_cast<std::uint8_t>(shown);
        return;
    }
    ILActivationFacts facts;
    facts.sfcAction = sfcAction;
    facts.mode = state.mode;
    // Only the low byte decides: an id of 0x100 means no undo, 0x101 means there is one.
    facts.undoAvailable = (host.GetUndoID(window) & 0xFF) != 0;
    facts.plcDebugRun = host.gRPLCDebugRun() != 0;
    // The window's slot yields one program block, from which both the path for the project check
    // and the kind byte are read.
    const ILBlockId program = GetILWindowData(host, window, kILSlotProgramInfo);
    facts.inProject = host.IsSrcFileInPrj(ILBlockText(host, program, kILProgramPathOffset, kILProgramPathWidth)) != 0;
    facts.programKindByte = ILBlockByte(host, program, kILProgramKindOffset);
    const ILWindowId inEdit = host.gRhwndOnLineEdit();
    facts.onlineEditOpen = inEdit != 0;
    // The test against 0 keeps a window id of 0 from matching when no run-time edit is open.
    facts.thisFrameInEdit = inEdit != 0 && inEdit == window;
    facts.blockSelected = state.blockSelected != 0;
    facts.clipDataType = ILBlockEdit::GetILClipDataType(host, window);
    CILMenus::Module().OnViewActivate(facts, shown);
    state.monitorMenuShown = static_cast<std::uint8_t>(shown);
}

std::intptr_t ILShellRunCommand(CILView& view, int id, std::intptr_t extra)
{
    // The lock is declared before the command adapter, which refers to its state, so it is
    // destroyed after it. With no state the command is not run and the result is 1.
    CILStateLock lock(view.GetHost(), view.GetWindowId());
    if (!lock.State())
        return 1;
    CILViewCommands commands(view, *lock.State());
    // Going through unsigned stops sign extension where pointers have 64 bits: an id of -1 arrives
    // as 0xFFFFFFFF, not with all 64 bits set.
    return CILCommands::OnCommand(commands, static_cast<std::uintptr_t>(static_cast<unsigned>(id)), extra);
}
