#include "wiring/parts/PartKindFamilies.h"

#include "wiring/parts/PowerSourceKinds.h"

std::unique_ptr<CTerminalObj> CreateSupplyAndLoadKind(int kind, int withName, int initState)
{
    switch (kind) {
    case 1:
        return std::make_unique<CDCPower>(withName, initState);
    default:
        return nullptr;
    }
}
