#pragma once
// The IL window's command handler: turns every command number of the environment's menus, toolbars
// and accelerators into an action of the window, mostly a private message to the line window, and
// answers as the environment's command routing expects (1 taken, 0 not done or left to the
// environment).
#include <cstdint>

class ILCommandView;

class CILCommands {
public:
    // The view's answer to WM_COMMAND: the command number is the low word of wParam.
    static int OnCommand(ILCommandView& view, std::uintptr_t wParam, std::intptr_t lParam);
    // True when the command table names the command (the others are ignored with answer 1).
    static bool IsKnownCommand(int nID);

private:
    static bool Confirm(ILCommandView& view);
    static int SuccessTail(ILCommandView& view);
    static int EditByLineWindow(ILCommandView& view, std::uint32_t msg);
    static int EnterBoxes(ILCommandView& view);
    static int SwitchCommentMode(ILCommandView& view);
    static int BeginOnlineEdit(ILCommandView& view);
    static int EndOnlineEdit(ILCommandView& view, bool abandon);
    static int Save(ILCommandView& view, int nID, std::intptr_t lParam);
};
