#include "wiring/parts/PartKindTable.h"

// The rows of the power sources (1-12), motors (61-65), lamps, buzzer and bell (66-72), the PLC unit
// (73) and the terminal blocks (75-79). A part's size is its devices' margins and symbol box.

namespace {

// Category and type codes of the devices of this family.
constexpr int kSupplyCatSource = 0;
constexpr int kSupplyTypeDc = 0;

struct SSupplyGeometry {
    std::vector<SPartPoint> terminals;
    int insets[4];
    int margins[4];
    int boxWidth;
    int boxHeight;
};

SPartKindRow SupplySourceRow(int kind, const char* className, const char* displayName, const char* stem,
                             const char* defaultPicture, int type, const SSupplyGeometry& g, const int (&phases)[4])
{
    SPartKindRow row;
    row.kind = kind;
    row.className = className;
    row.displayName = displayName;
    row.stem = stem;
    row.defaultPicture = defaultPicture;
    row.width = g.margins[0] + g.boxWidth + g.margins[2];
    row.height = g.margins[1] + g.boxHeight + g.margins[3];
    row.pictures = {0, 1};
    row.states = {{0, 0, 6, 0}, {1, 1, -1, 0}};
    for (int i = 0; i < 4; ++i)
        row.insets[i] = g.insets[i];
    SPartDeviceRow device;
    device.category = kSupplyCatSource;
    device.type = type;
    for (int i = 0; i < 4; ++i) {
        device.margins[i] = g.margins[i];
        device.phases[i] = phases[i];
    }
    device.boxWidth = g.boxWidth;
    device.boxHeight = g.boxHeight;
    device.terminals = g.terminals;
    row.devices = {device};
    return row;
}

std::vector<SPartKindRow> MakeSupplyAndLoadKindRows()
{
    const SSupplyGeometry dc{{{30, 90}, {60, 90}}, {23, 29, 25, 28}, {28, 25, 28, 31}, 37, 54};
    std::vector<SPartKindRow> rows;
    rows.push_back(
        SupplySourceRow(1, "CDCPower", "DC 전원", "DC_Power", "DC_Power_01.kgb", kSupplyTypeDc, dc, {0, 2, -1, -1}));
    return rows;
}

} // namespace

std::span<const SPartKindRow> SupplyAndLoadKindRows()
{
    static const std::vector<SPartKindRow> rows = MakeSupplyAndLoadKindRows();
    return rows;
}
