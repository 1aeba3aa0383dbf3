#include "wiring/parts/PartKindTable.h"

#include <algorithm>
#include <cstdio>

namespace {

std::vector<SPartKindRow> JoinPartKindRows()
{
    std::vector<SPartKindRow> rows;
    for (const auto family :
         {SupplyAndLoadKindRows(), ContactorAndGuardKindRows(), TimedRelayKindRows(), SwitchKindRows()})
        rows.insert(rows.end(), family.begin(), family.end());
    std::sort(rows.begin(), rows.end(), [](const SPartKindRow& a, const SPartKindRow& b) { return a.kind < b.kind; });
    return rows;
}

} // namespace

std::span<const SPartKindRow> AllPartKindRows()
{
    static const std::vector<SPartKindRow> rows = JoinPartKindRows();
    return rows;
}

const SPartKindRow* FindPartKindRow(int kind)
{
    const auto rows = AllPartKindRows();
    const auto it =
        std::lower_bound(rows.begin(), rows.end(), kind, [](const SPartKindRow& row, int k) { return row.kind < k; });
    return it != rows.end() && it->kind == kind ? &*it : nullptr;
}

std::string PartPictureName(const char* stem, int picture)
{
    char number[16];
    std::snprintf(number, sizeof number, "_%02d.kgb", picture);
    return std::string(stem) + number;
}
