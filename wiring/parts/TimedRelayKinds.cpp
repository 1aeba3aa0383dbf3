#include "wiring/parts/PartKindFamilies.h"

#include "wiring/objects/CTerminalObj.h"

std::unique_ptr<CTerminalObj> CreateTimedRelayKind(int, int, int)
{
    return nullptr;
}
