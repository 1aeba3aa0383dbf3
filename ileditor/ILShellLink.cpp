#include "ileditor/ILShellLink.h"

#include "ileditor/CILStateLock.h"
#include "ileditor/CILView.h"
#include "ileditor/ILLineStore.h"
#include "ileditor/ILSideFileTables.h"
#include "ileditor/ILRecords.h"
#include "ileditor/ILWindowState.h"

int ILShellCreateLineArray(ILHost& host, ILWindowId window, ILEditState& state)
{
    if (!ILLineStore::CreateILLineArray(host, window)) {
        return 0;
    }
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

void ILShellInsertModifyToggled(ILHost& host, ILWindowId window, ILEditState& state)
{
    (void)host, (void)window, (void)state;
    ILShellDeleteMenuItem(3707);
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
