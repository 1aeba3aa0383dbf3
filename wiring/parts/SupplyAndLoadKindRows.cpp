#include "wiring/parts/PartKindTable.h"

std::span<const SPartKindRow> SupplyAndLoadKindRows()
{
    return {};
}
