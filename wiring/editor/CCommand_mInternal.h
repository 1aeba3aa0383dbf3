#pragma once
// What the mouse handlers of the command processor share with its wire drawing. Only the sources
// of CCommand_m include this.
#include <algorithm>
#include <vector>

class CObj;

namespace commandm {
inline bool MouseToolContains(const std::vector<CObj*>& list, const CObj* object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}
} // namespace commandm
