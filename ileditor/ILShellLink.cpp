/*
 * Connects the editor shell to the line array, the menus and the command dispatcher.
 * ILShellCreateLineArray sets up the host's array, while the program and PCI file calls do no file
 * work and give fixed results. The menu functions forward to the shared CILMenus::Module().
 * Whether the monitor menu is shown is kept in the edit state, and both the show and the
 * activation calls read it first and store it back afterwards.
 */
#include "ileditor/ILShellLink.h"

#include "ileditor/CILChildFrame.h"
#include "ileditor/CILCommands.h"
#include "ileditor/CILMenus.h"
#include "ileditor/CILStateLock.h"
#include "ileditor/CILView.h"
#include "ileditor/CILViewCommands.h"
#include "ileditor/ILMenuItems.h"
#include "ileditor/ILRecords.h"
#include "ileditor/ILWindowState.h"

// Creates the array with a single NOP record, so a new program starts with one line. Returns 0
// when the array cannot be created or its block cannot be used; lineCount is set only on success.
int ILShellCreateLineArray(ILHost& host, ILWindowId window, ILEditState& state)
{
    if (!host.MemCreate(ILHost::kILLineArray, window, 1, sizeof(ILLine))) {
        return 0;
    }
    const ILLine nop = ILMakeLine(1, "NOP");
    // The record just created is read to get a block for it; the NOP is stored in that block and
    // MemWrite puts it back.
    const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, 0, 1);
    const ILBlockView view = host.BlockLock(block);
    if (!view.data || view.size < sizeof(ILLine)) {
        // A block that locked but is too short still has to be unlocked before leaving.
        if (view.data) {
            host.BlockUnlock(block);
        }
        return 0;
    }
    ILStoreRecord(view.data, nop);
    host.BlockUnlock(block);
    host.MemWrite(ILHost::kILLineArray, window, 0, 1, block);
    state.lineCount = 1;
    return 1;
}

int ILShellOpenProgram(ILHost& host, ILWindowId window, ILEditState& state, std::string_view path)
{
    (void)host, (void)window, (void)path;
    // Stays 1 until CILLineWindow::EnterRow writes a record and clears it.
    state.newProgram = 1;
    return 1;
}

int ILShellOpenActionProgram(ILHost& host, ILWindowId window, ILEditState& state, std::string_view path)
{
    return ILShellOpenProgram(host, window, state, path);
}

int ILShellReloadProgram(ILHost& host, ILWindowId window, ILEditState& state, std::string_view path)
{
    (void)host, (void)window, (void)state, (void)path;
    return 1;
}

int ILShellSaveLines(ILHost& host, ILWindowId window, std::intptr_t stamped)
{
    (void)host, (void)window, (void)stamped;
    return 1;
}

int ILShellSaveLinesForCompile(ILHost& host, ILWindowId window, std::intptr_t stamped)
{
    return ILShellSaveLines(host, window, stamped);
}

int ILShellWriteEmptySection(ILHost& host, ILWindowId window, std::intptr_t stamped)
{
    (void)host, (void)window, (void)stamped;
    return 1;
}

void ILShellFindEndLine(ILHost& host, ILWindowId window, ILEditState& state)
{
    (void)host, (void)window;
    state.endLine = 65535;
}

int ILShellReadMpsFile(ILHost& host, ILWindowId window, ILEditState& state, std::string_view name)
{
    (void)host, (void)window, (void)state, (void)name;
    return 1;
}

void ILShellFreePciRecords(ILHost& host, ILWindowId window)
{
    (void)host, (void)window;
}

int ILShellReloadPciFile(ILHost& host, ILWindowId window, std::string_view pciName, std::string_view name)
{
    (void)host, (void)window, (void)pciName, (void)name;
    return 1;
}

int ILShellWritePciFile(ILHost& host, ILWindowId window, std::string_view pciName)
{
    (void)host, (void)window, (void)pciName;
    return 1;
}

void ILShellEnableMenuItems(std::initializer_list<int> ids, bool enable, bool popupToo)
{
    CILMenus& menus = CILMenus::Module();
    for (int id : ids) {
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
    // Without a main menu there is nothing to delete from, so the call does nothing.
    if (ILMenuItems* menu = CILMenus::Module().GetMainMenu())
        menu->DeleteItem(CILMenus::kEditSubmenu, id);
}

void ILShellInsertModifyToggled(const ILEditState& state)
{
    CILMenus::Module().InsertModifyToggled(0, state.insertMode);
}

void ILShellShowMonitorMenu(ILEditState& state, bool show)
{
    // The menu is touched only when the wanted state differs from the stored one, so repeated
    // calls neither append it twice nor remove it twice.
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
    CILView* view = frame ? frame->GetILView() : nullptr;
    // A window without a frame or view counts as no SFC action.
    const bool sfcAction = view && view->IsSfcAction();
    int shown = state.monitorMenuShown;
    // Leaving needs only the mode and the menu flag, so the host is not asked for the activation
    // facts.
    if (!active) {
        CILMenus::Module().OnViewDeactivate(0, sfcAction, state.mode, shown);
        state.monitorMenuShown = static_cast<std::uint8_t>(shown);
        return;
    }
    ILActivationFacts facts;
    facts.sfcAction = sfcAction;
    facts.mode = state.mode;
    // Only the low byte of the undo id counts: 0x0103 means undo is available, 0x0100 means it is
    // not.
    facts.undoAvailable = (host.GetUndoID(window) & 0xFF) != 0;
    facts.plcDebugRun = host.gRPLCDebugRun() != 0;
    const ILBlockId program = GetILWindowData(host, window, kILSlotProgramInfo);
    facts.inProject = host.IsSrcFileInPrj(ILBlockText(host, program, kILProgramPathOffset, kILProgramPathWidth)) != 0;
    facts.programKindByte = ILBlockByte(host, program, kILProgramKindOffset);
    const ILWindowId inEdit = host.gRhwndOnLineEdit();
    facts.onlineEditOpen = inEdit != 0;
    // The test against 0 keeps "no line edit open" from matching a window id of 0. An edit open in
    // another window sets onlineEditOpen but not this flag.
    facts.thisFrameInEdit = inEdit != 0 && inEdit == window;
    facts.blockSelected = state.blockSelected != 0;
    facts.clipDataType = -1;
    CILMenus::Module().OnViewActivate(facts, shown);
    state.monitorMenuShown = static_cast<std::uint8_t>(shown);
}

std::intptr_t ILShellRunCommand(CILView& view, int id, std::intptr_t extra)
{
    // `commands` refers to the locked state, so the lock must outlive the OnCommand call. Without
    // a state the command is not run and 1 is returned.
    CILStateLock lock(view.GetHost(), view.GetWindowId());
    if (!lock.State())
        return 1;
    CILViewCommands commands(view, *lock.State());
    // The step through unsigned keeps a negative id from being sign-extended: where uintptr_t has
    // 64 bits, -1 arrives as 0xFFFFFFFF.
    return CILCommands::OnCommand(commands, static_cast<std::uintptr_t>(static_cast<unsigned>(id)), extra);
}
