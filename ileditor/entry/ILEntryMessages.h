#pragma once
// The line window's editing requests that come from the entry boxes and the entry dialogs (insert,
// rewrite and delete of statement, function, function-block call and label lines): each is checked
// and written through the entry writer, refusals are shown as message boxes, and the window is told
// what to repaint. The line window hands every private message to this first.
#include <cstdint>

class CILLineWindow;

// True when the message is an entry request; its result is then in `result`.
bool HandleILEntryMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
                          std::intptr_t& result);
