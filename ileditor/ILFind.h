#pragma once
// Find, replace and go to line in an IL window, the find and replace settings with their histories
// in the environment's profile, and the project-wide searches over stored IL files.
#include <cstdint>

class CILLineWindow;

// True when the message is one of these requests of the line window; its result is then in `result`.
bool HandleILFindMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
          std::intptr_t& result);
