#pragma once
// Debugging: each window's breakpoints registered with the environment, the lines where a step
// stops again, and the environment's stop position mapped to a line of the window.
#include <cstdint>

class CILLineWindow;

// True when the message is one of these requests of the line window; its result is then in `result`.
bool HandleILDebugMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
          std::intptr_t& result);
