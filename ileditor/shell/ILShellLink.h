#pragma once
// The operations of the editor's other areas that the shell calls at fixed points of a window's
// life: the line store and the side files (loading, saving, the END line, the compile-message and
// compiled-range files), the environment's menus and the commands. Until each area is connected these
// are stand-ins that keep the window consistent: an empty program, saves that report success, menus
// left as they are, commands refused. Each is replaced by the area's own operation when it is built,
// which keeps the shell's calls and their order unchanged.
#include "ileditor/host/ILHost.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct ILEditState;
class CILView;

// ---- Line store and side files.
// Makes the window's line array with its one trailing empty record.
int ILShellCreateLineArray(ILHost& host, ILWindowId window, ILEditState& state);
// Loads the program (or the action's IL file) into the line array; a file without lines leaves the
// empty program with newProgram 1.
int ILShellOpenProgram(ILHost& host, ILWindowId window, ILEditState& state, std::string_view path);
int ILShellOpenActionProgram(ILHost& host, ILWindowId window, ILEditState& state, std::string_view path);
// Reloads the program after the environment changed its file.
int ILShellReloadProgram(ILHost& host, ILWindowId window, ILEditState& state, std::string_view path);
// Stores the lines in the program's IL section (stamped: a save with a new time stamp).
int ILShellSaveLines(ILHost& host, ILWindowId window, std::intptr_t stamped);
int ILShellSaveLinesForCompile(ILHost& host, ILWindowId window, std::intptr_t stamped);
int ILShellWriteEmptySection(ILHost& host, ILWindowId window, std::intptr_t stamped);
// Finds the END line (endLine, 65535 none).
void ILShellFindEndLine(ILHost& host, ILWindowId window, ILEditState& state);
// Compile-message positions and compiled ranges.
int ILShellReadMpsFile(ILHost& host, ILWindowId window, ILEditState& state, std::string_view name);
void ILShellFreePciRecords(ILHost& host, ILWindowId window);
int ILShellReloadPciFile(ILHost& host, ILWindowId window, std::string_view pciName, std::string_view name);
int ILShellWritePciFile(ILHost& host, ILWindowId window, std::string_view pciName);

// ---- Menus: items of the environment's main menu, and of the IL popup menu with both set.
void ILShellEnableMenuItems(std::initializer_list<int> ids, bool enable, bool popupToo);
void ILShellEnablePopupItems(std::initializer_list<int> ids, bool enable);
void ILShellDeleteMenuItem(int id);
// The insert/modify mode was toggled: the F8 item goes back into the menu with the new mode's text.
void ILShellInsertModifyToggled(const ILEditState& state);
// The monitor items appended to or removed from the environment's menu (monitorMenuShown follows).
void ILShellShowMonitorMenu(ILEditState& state, bool show);
// Cut, Copy and Paste set for the window's state.
void ILShellSetClipMenuStates(ILHost& host, ILWindowId window, const ILEditState& state);
// The menu and toolbar states of a view that was activated or deactivated.
void ILShellActivationMenus(ILHost& host, ILWindowId window, ILEditState& state, bool active);

// ---- Commands of the environment's menus run on a view; the command's answer.
std::intptr_t ILShellRunCommand(CILView& view, int id, std::intptr_t extra);
