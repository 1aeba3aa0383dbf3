#include "wiring/parts/PartKindTable.h"

std::span<const SPartKindRow> ContactorAndGuardKindRows()
{
    return {};
}
