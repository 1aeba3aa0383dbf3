#include "wiring/parts/PartKindTable.h"

#include "model/CircuitCodes.h"

#include <algorithm>
#include <cstdio>

namespace {

// Whether the rating check compares the voltage across a device of the category with its rating:
// the loads (timer, counter, coil, lamp, bell, buzzer, level, temperature and set-reset relay
// inputs, EOCR supply), the motors and the fuses.
bool PartDeviceBearsVoltage(std::int32_t category)
{
    using namespace circuit;
    switch (category) {
    case kCatTimer:
    case kCatCounter:
    case kCatFuse:
    case kCatCoil:
    case kCatLamp:
    case kCatMotor:
    case kCatBell:
    case kCatBuzzer:
    case kCatSpecialRelay:
    case kCatEocr: return true;
    default: return false;
    }
}

std::vector<SPartKindRow> JoinPartKindRows()
{
    std::vector<SPartKindRow> rows;
    for (const auto family :
         {SupplyAndLoadKindRows(), ContactorAndGuardKindRows(), TimedRelayKindRows(), SwitchKindRows()})
        rows.insert(rows.end(), family.begin(), family.end());
    // A part that bears a voltage runs on every supply a lesson draws it on: the control circuits of
    // the motor lessons run between two lines of the three-phase supply.
    for (SPartKindRow& row : rows)
        if (std::any_of(row.devices.begin(), row.devices.end(),
                        [](const SPartDeviceRow& d) { return PartDeviceBearsVoltage(d.category); }))
            row.ratedVoltage = kPartThreePhaseVolts;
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

std::vector<int> PartPictureRange(int last)
{
    std::vector<int> pictures;
    for (int n = 0; n <= last; ++n)
        pictures.push_back(n);
    return pictures;
}

std::vector<SPartStateRow> PartPlainStates(int last)
{
    std::vector<SPartStateRow> states;
    for (int n = 0; n <= last; ++n)
        states.push_back({n, n, n == 0 ? 6 : -1});
    return states;
}

SPartKindRow NamedPartKindRow(int kind, const char* className, const char* displayName, const char* stem,
                              const char* defaultPicture)
{
    SPartKindRow row;
    row.kind = kind;
    row.className = className;
    row.displayName = displayName;
    row.stem = stem;
    row.defaultPicture = defaultPicture;
    return row;
}

SPartDeviceRow MakePartDeviceRow(std::int32_t category, std::int32_t type, const int (&margins)[4], int boxWidth,
                                 int boxHeight, std::vector<SPartPoint> terminals)
{
    SPartDeviceRow row;
    row.category = category;
    row.type = type;
    for (int i = 0; i < 4; ++i)
        row.margins[i] = margins[i];
    row.boxWidth = boxWidth;
    row.boxHeight = boxHeight;
    row.terminals = std::move(terminals);
    return row;
}

std::uint32_t PartKindLampColour(int kind)
{
    if (const SPartKindRow* row = FindPartKindRow(kind))
        for (const SPartDeviceRow& device : row->devices)
            if (device.category == circuit::kCatLamp)
                return device.lampColour;
    return 0;
}
