#include "wiring/parts/PartKindFamilies.h"

#include "wiring/objects/CTerminalObj.h"

std::unique_ptr<CTerminalObj> CreateContactorAndGuardKind(int, int, int)
{
    return nullptr;
}
