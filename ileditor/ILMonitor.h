#pragma once
// Monitoring: the request naming the operands of the visible lines, the values that come back
// turned into text by data type, the element shown of a whole-array operand, and forcing.
#include <cstdint>

class CILLineWindow;

// True when the message is one of these requests of the line window; its result is then in `result`.
bool HandleILMonitorMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
          std::intptr_t& result);
