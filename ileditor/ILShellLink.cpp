#include "ileditor/ILShellLink.h"

#include "ileditor/CILView.h"
#include "ileditor/ILRecords.h"
#include "ileditor/ILWindowState.h"

int ILShellCreateLineArray(ILHost& host, ILWindowId window, ILEditState& state)
{
    if (!host.MemCreate(ILHost::kILLineArray, window, 1, sizeof(ILLine))) {
        return 0;
    }
    const ILLine nop = ILMakeLine(1, "NOP");
    const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, 0, 1);
    const ILBlockView view = host.BlockLock(block);
    if (!view.data || view.size < sizeof(ILLine)) {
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
    (void)ids, (void)enable, (void)popupToo;
}

void ILShellEnablePopupItems(std::initializer_list<int> ids, bool enable)
{
    (void)ids, (void)enable;
}

void ILShellDeleteMenuItem(int id)
{
    (void)id;
}

void ILShellShowMonitorMenu(ILEditState& state, bool show)
{
    state.monitorMenuShown = show ? 1 : 0;
}

void ILShellSetClipMenuStates(ILHost& host, ILWindowId window, const ILEditState& state)
{
    (void)host, (void)window, (void)state;
}

void ILShellActivationMenus(ILHost& host, ILWindowId window, ILEditState& state, bool active)
{
    (void)host, (void)window, (void)state, (void)active;
}

std::intptr_t ILShellRunCommand(CILView& view, int id, std::intptr_t extra)
{
    (void)view, (void)id, (void)extra;
    return 0;
}
