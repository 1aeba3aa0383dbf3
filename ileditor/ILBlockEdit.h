#pragma once
// The line window's block editing: copy, cut, paste and delete of the block selection or the caret
// line through the environment's clip file, the comment rows inserted directly, the upkeep of the
// error marks and compiled ranges when records move, and the undo events with their undo files.
#include <cstdint>

class CILLineWindow;

// True when the message is one of these requests of the line window; its result is then in `result`.
bool HandleILBlockEditMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
          std::intptr_t& result);
