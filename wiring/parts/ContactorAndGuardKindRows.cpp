/*
 * Builds the fixed descriptions of twenty protective and switching part kinds: picture size,
 * states with picture and sound, devices with terminals, and mouse areas. Each family has a
 * builder that makes a row through GuardKind, appends the devices and hotspots, and moves the row
 * into its list. The lists are then joined in kind order, 33 to 52, built once and handed out as a
 * view. The geometry is mostly plain numbers, so a change of picture size means changing the right
 * or bottom margins of the devices too.
 */
#include "wiring/parts/PartKindTable.h"

// Breakers (33-36), fuses (37-40), overcurrent relays (41, 42), contactors (43, 44), the thermal
// relay and the contactors with a thermal relay built on (45-47), power relays (48, 49) and plug-in
// relays (50-52). Terminal offsets, margins and boxes are at angle 0 from the picture's top-left;
// each kind's width and height is every device's left margin + box + right margin, and top margin
// + box + bottom margin.
namespace {

// Device categories as the engine reads them.
constexpr std::int32_t kGuardCatBreaker = 1;
constexpr std::int32_t kGuardCatContact = 3;
constexpr std::int32_t kGuardCatFuse = 6;
constexpr std::int32_t kGuardCatCoil = 7;
// Given to the six-terminal paths of the overcurrent relays and to the thermal relay heaters. The
// main poles of the contactors are kGuardCatContact instead, although they have six terminals as
// well.
constexpr std::int32_t kGuardCatCurrentPath = 16;
constexpr std::int32_t kGuardCatSupplyInput = 20;

// Effects: 6 short (the damaged state), 8 contact.
constexpr int kGuardNoEffect = -1;
constexpr int kGuardShort = 6;
constexpr int kGuardContact = 8;

// The four margins come before the box size, so a call reads left, top, right, bottom, width,
// height. The sums must give the picture size: the fuse of kind 37 has 19 + 22 + 23 = 64 across
// and 20 + 77 + 27 = 124 down.
SPartDeviceRow GuardDevice(std::int32_t category, std::int32_t type, int l, int t, int r, int b, int w, int h,
                           std::vector<SPartPoint> terminals)
{
    return MakePartDeviceRow(category, type, {l, t, r, b}, w, h, std::move(terminals));
}

// The insets are distances from the four picture edges, not a position and a size. Kind 43's 29,
// 75, 36, 65 in a picture of 99 by 168 leave an area 34 wide and 28 high.
SPartHotspotRow GuardHotspot(std::int32_t id, std::int32_t type, int l, int t, int r, int b)
{
    SPartHotspotRow row;
    row.id = id;
    row.type = type;
    row.insets[0] = l;
    row.insets[1] = t;
    row.insets[2] = r;
    row.insets[3] = b;
    return row;
}

// NamedPartKindRow takes the identity values, and the size, pictures, states and margins are
// filled in here. Devices and hotspots are left to the caller, who appends them before moving the
// row into its list. The last four arguments are the kind's own margins, separate from those of
// its devices: kind 43 has 2, 21, 4, 36, while its first contact has 4, 22, 82, 36.
SPartKindRow GuardKind(int kind, const char* className, const char* displayName, const char* stem,
                       const char* defaultPicture, int width, int height, std::vector<int> pictures,
                       std::vector<SPartStateRow> states, int l, int t, int r, int b)
{
    SPartKindRow row = NamedPartKindRow(kind, className, displayName, stem, defaultPicture);
    row.width = width;
    row.height = height;
    row.pictures = std::move(pictures);
    row.states = std::move(states);
    row.insets[0] = l;
    row.insets[1] = t;
    row.insets[2] = r;
    row.insets[3] = b;
    return row;
}

// States 0 damaged, 1 and 2 with the picture of the same number.
std::vector<SPartStateRow> GuardThreeStates(int effect0, int effect12)
{
    // An entry is state, picture, effect. State 0 has an effect of its own so that damage can
    // sound different: breakers pass kGuardShort and kGuardNoEffect, so only damage is heard,
    // while kinds 43 and 44 pass kGuardContact for states 1 and 2.
    return {{0, 0, effect0}, {1, 1, effect12}, {2, 2, effect12}};
}

std::vector<SPartKindRow> BreakerRows()
{
    std::vector<SPartKindRow> rows;
    struct Breaker {
        int kind;
        const char* className;
        const char* name;
        const char* stem;
        const char* picture;
        int poles;
        std::int32_t type;
    };
    const Breaker breakers[] = {
        {33, "CMCCB1Phase", "배선용차단기(단상 2선식)", "MCCB_1Phase", "MCCB_1Phase_01.kgb", 2, 12},
        {34, "CMCCB3Phase", "배선용차단기(3상 3선식)", "MCCB_3Phase", "MCCB_3Phase_01.kgb", 3, 12},
        {35, "CELCB2Phase", "누전차단기(단상 2선식)", "ELCB_2Phase", "ELCB_2Phase_01.kgb", 2, 13},
        {36, "CELCB3Phase", "누전차단기(3상 3선식)", "ELCB_3Phase", "ELCB_3Phase_01.kgb", 3, 13},
    };
    for (const Breaker& b : breakers) {
        // Only a pole count of 3 picks the wide layout; another value would get the two-pole one.
        // The terminals stand 40 apart, at x 25, 65 and 105, which is also what the third pole
        // adds to the picture width, 91 to 131.
        const bool three = b.poles == 3;
        SPartKindRow row =
            GuardKind(b.kind, b.className, b.name, b.stem, b.picture, three ? 131 : 91, 226, {0, 1, 2},
                      GuardThreeStates(kGuardShort, kGuardNoEffect), three ? 9 : 4, 37, three ? 10 : 8, 43);
        // The extra 40 goes into the right margin alone: 11 + 25 + 55 = 91 with two poles, 11 + 25
        // + 95 = 131 with three. Box and terminals keep their place, so the first two poles lie
        // alike in both pictures.
        row.devices.push_back(
            GuardDevice(kGuardCatBreaker, b.type, 11, 37, three ? 95 : 55, 44, 25, 145, {{25, 20}, {25, 205}}));
        row.devices.push_back(
            GuardDevice(kGuardCatBreaker, b.type, 53, 37, three ? 53 : 13, 44, 25, 145, {{65, 20}, {65, 205}}));
        if (three)
            row.devices.push_back(
                GuardDevice(kGuardCatBreaker, b.type, 92, 37, 14, 44, 25, 145, {{105, 20}, {105, 205}}));
        // The two areas differ in size as well as place, so neither can be derived from the other:
        // 131 - 52 - 50 = 29 by 226 - 65 - 98 = 63 with three poles, 24 by 55 with two.
        row.hotspots.push_back(three ? GuardHotspot(2, 4, 52, 65, 50, 98) : GuardHotspot(2, 4, 9, 69, 58, 102));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<SPartKindRow> FuseRows()
{
    constexpr std::int32_t type = 14;
    std::vector<SPartKindRow> rows;
    {
        // State 0 has no effect for the fuses, whereas the other families in this table give it
        // kGuardShort.
        SPartKindRow row =
            GuardKind(37, "CFuseSingleMakingGlass", "휴즈(통형)", "Fuse_Single_Making_Glass",
                      "Fuse_Single_Making_Glass_01.kgb", 64, 124, {0, 1, 2},
                      {{0, 0, kGuardNoEffect}, {1, 1, kGuardNoEffect}, {2, 2, kGuardNoEffect}}, 19, 20, 25, 29);
        row.devices.push_back(GuardDevice(kGuardCatFuse, type, 19, 20, 23, 27, 22, 77, {{30, 10}, {30, 110}}));
        rows.push_back(std::move(row));
    }
    {
        // The display name's doubled closing bracket is the part's own.
        SPartKindRow row =
            GuardKind(38, "CFuseSingle", "휴즈(유리형1개))", "Fuse_Single", "Fuse_Single_01.kgb", 35, 114, {0, 1, 2},
                      {{0, 0, kGuardNoEffect}, {1, 1, kGuardNoEffect}, {2, 2, kGuardNoEffect}}, 7, 20, 7, 25);
        row.devices.push_back(GuardDevice(kGuardCatFuse, type, 7, 20, 6, 26, 22, 68, {{20, 10}, {20, 100}}));
        rows.push_back(std::move(row));
    }
    {
        SPartKindRow row = GuardKind(39, "CFuseDouble", "휴즈(유리형2개)", "Fuse_Double", "Fuse_Double_01.kgb", 64, 114,
                                     {0, 1, 2, 3, 4},
                                     {{0, 0, kGuardNoEffect},
                                      {1, 1, kGuardNoEffect},
                                      {2, 2, kGuardNoEffect},
                                      {3, 3, kGuardNoEffect},
                                      {4, 4, kGuardNoEffect}},
                                     7, 20, 13, 25);
        row.devices.push_back(GuardDevice(kGuardCatFuse, type, 7, 20, 35, 26, 22, 68, {{20, 10}, {20, 100}}));
        row.devices.push_back(GuardDevice(kGuardCatFuse, type, 33, 20, 9, 26, 22, 68, {{45, 10}, {45, 100}}));
        rows.push_back(std::move(row));
    }
    {
        // The picture numbers of the three-fuse holder do not follow the state numbers.
        SPartKindRow row = GuardKind(40, "CFuseThriple", "휴즈(유리형3개)", "Fuse_Thriple", "Fuse_Thriple_01.kgb", 89,
                                     114, {0, 1, 2, 3, 4, 5, 6, 7, 8},
                                     {{0, 0, kGuardNoEffect},
                                      {1, 1, kGuardNoEffect},
                                      {2, 6, kGuardNoEffect},
                                      {3, 7, kGuardNoEffect},
                                      {4, 5, kGuardNoEffect},
                                      {5, 4, kGuardNoEffect},
                                      {6, 2, kGuardNoEffect},
                                      {7, 3, kGuardNoEffect},
                                      {8, 8, kGuardNoEffect}},
                                     7, 20, 11, 25);
        // The boxes start at x 7, 33 and 60 but the terminals stand at 20, 45 and 70, so the
        // distance between them varies (13, 12, 10) and a moved box does not tell where its
        // terminals go.
        row.devices.push_back(GuardDevice(kGuardCatFuse, type, 7, 20, 60, 26, 22, 68, {{20, 10}, {20, 100}}));
        row.devices.push_back(GuardDevice(kGuardCatFuse, type, 33, 20, 34, 26, 22, 68, {{45, 10}, {45, 100}}));
        row.devices.push_back(GuardDevice(kGuardCatFuse, type, 60, 20, 7, 26, 22, 68, {{70, 10}, {70, 100}}));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<SPartKindRow> OvercurrentRelayRows()
{
    constexpr std::int32_t type = 15;
    std::vector<SPartKindRow> rows;
    {
        SPartKindRow row =
            GuardKind(41, "CEOCR12Pin", "EOCR(12핀)", "EOCR_12Pin", "EOCR_12Pin_01.kgb", 134, 163, {0, 1, 2, 3},
                      {{0, 0, kGuardShort}, {1, 1, kGuardNoEffect}, {2, 2, kGuardNoEffect}, {3, 3, kGuardNoEffect}}, 6,
                      34, 5, 40);
        // The six, four and two terminals of the three devices make up the twelve pins. This path
        // lists its upper points first, at y 15, and then the lower ones at y 150 in the same x
        // order.
        row.devices.push_back(GuardDevice(kGuardCatCurrentPath, type, 11, 36, 73, 39, 50, 88,
                                          {{15, 15}, {35, 15}, {55, 15}, {15, 150}, {35, 150}, {55, 150}}));
        row.devices.push_back(
            GuardDevice(kGuardCatContact, type, 67, 36, 26, 39, 41, 88, {{100, 15}, {100, 150}, {75, 15}, {75, 150}}));
        row.devices.push_back(GuardDevice(kGuardCatSupplyInput, type, 112, 36, 3, 39, 19, 88, {{120, 15}, {120, 150}}));
        rows.push_back(std::move(row));
    }
    {
        // Tripped while supplied (state 3) shows the supplied picture: the 14-pin housing has no
        // trip lamp.
        SPartKindRow row =
            GuardKind(42, "CEOCR14Pin", "EOCR(14핀)", "EOCR_14Pin", "EOCR_14Pin_01.kgb", 129, 158, {0, 1, 2},
                      {{0, 0, kGuardShort}, {1, 1, kGuardNoEffect}, {2, 2, kGuardNoEffect}, {3, 2, kGuardNoEffect}}, 6,
                      22, 8, 43);
        // Only this device reaches the upper edge, with three points at y 15. The lower edge has
        // two rows, y 125 and y 145, which it shares with the contacts and the supply input.
        row.devices.push_back(GuardDevice(kGuardCatCurrentPath, type, 8, 25, 81, 43, 40, 90,
                                          {{40, 15}, {65, 15}, {90, 15}, {40, 125}, {65, 125}, {90, 125}}));
        row.devices.push_back(GuardDevice(kGuardCatContact, type, 50, 25, 38, 43, 41, 90,
                                          {{115, 125}, {105, 145}, {15, 125}, {25, 145}}));
        row.devices.push_back(GuardDevice(kGuardCatSupplyInput, type, 96, 25, 14, 43, 19, 90, {{50, 145}, {80, 145}}));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The contactor devices of kinds 43 and 44; the kinds with a thermal relay (46, 47) take the same
// devices with their own type and a bottom margin that reaches past the relay.
void AddContactor4a1bDevices(SPartKindRow& row, std::int32_t type, int bottom)
{
    // The bottom margin is the one number that depends on the picture height: 22 + 110 + 36 = 168
    // for kind 43 and 22 + 110 + 165 = 297 for kind 46. Terminals are measured from the top, so
    // they hold for both. This single device carries the three main poles, upper points first.
    row.devices.push_back(GuardDevice(kGuardCatContact, type, 4, 22, 82, bottom, 13, 110,
                                      {{15, 40}, {35, 40}, {60, 40}, {15, 145}, {35, 145}, {60, 145}}));
    row.devices.push_back(GuardDevice(kGuardCatContact, type, 46, 22, 40, bottom, 13, 110, {{80, 45}, {80, 145}}));
    row.devices.push_back(GuardDevice(kGuardCatContact, type, 62, 22, 24, bottom, 13, 110, {{85, 65}, {85, 125}}));
    row.devices.push_back(GuardDevice(kGuardCatCoil, type, 78, 22, 8, bottom, 13, 110, {{25, 10}, {70, 10}}));
}

void AddContactor5a2bDevices(SPartKindRow& row, std::int32_t type, int bottom)
{
    row.devices.push_back(GuardDevice(kGuardCatContact, type, 2, 22, 104, bottom, 13, 110, {{15, 50}, {15, 140}}));
    row.devices.push_back(GuardDevice(kGuardCatContact, type, 17, 22, 89, bottom, 13, 110, {{10, 65}, {10, 125}}));
    // The main contact is the third device here but the first in the 4a1b layout, so the same
    // device index means a different contact in the two. Its points lie 20 further right, at x 35,
    // 55 and 80.
    row.devices.push_back(GuardDevice(kGuardCatContact, type, 32, 22, 74, bottom, 13, 110,
                                      {{35, 40}, {55, 40}, {80, 40}, {35, 145}, {55, 145}, {80, 145}}));
    row.devices.push_back(GuardDevice(kGuardCatContact, type, 73, 22, 33, bottom, 13, 110, {{100, 45}, {100, 145}}));
    row.devices.push_back(GuardDevice(kGuardCatContact, type, 88, 22, 18, bottom, 13, 110, {{105, 65}, {105, 125}}));
    row.devices.push_back(GuardDevice(kGuardCatCoil, type, 103, 22, 3, bottom, 13, 110, {{45, 10}, {90, 10}}));
}

// Heater path, 95-96 and 97-98 of a thermal relay whose heater's left margin is `left` and whose
// terminal offsets are moved by (dx, dy) from the stand-alone relay's.
void AddThermalRelayDevices(SPartKindRow& row, int left, int right, int top, int bottom, int dx, int dy, int lineY)
{
    constexpr std::int32_t type = 17;
    // In the contactors with a thermal relay the heater's line side lies on the main contact's
    // load side, so its line terminals are given, not moved.
    std::vector<SPartPoint> heater = {{20 + dx, 5 + dy},   {40 + dx, 5 + dy},   {65 + dx, 5 + dy},
                                      {25 + dx, 125 + dy}, {50 + dx, 125 + dy}, {70 + dx, 125 + dy}};
    // For kind 46 the moved points would lie at y 5 + 155 = 160. They become (15, 145), (35, 145)
    // and (60, 145), exactly the lower points of the main contact; with dx 20, kind 47 gets x 35,
    // 55 and 80. A negative lineY, as kind 45 passes, keeps the moved points.
    if (lineY >= 0) {
        heater[0] = {15 + dx, lineY};
        heater[1] = {35 + dx, lineY};
        heater[2] = {60 + dx, lineY};
    }
    row.devices.push_back(GuardDevice(kGuardCatCurrentPath, type, left, top, right, bottom, 30, 90, heater));
    // Moving 40 in from the left while taking only 20 off the right makes up for a box 10 wide
    // instead of 30. For kind 45 the heater has 13 + 30 + 56 = 99 and this contact 53 + 10 + 36 =
    // 99; the next one, with 55 and 35, has 68 + 10 + 21 = 99.
    row.devices.push_back(GuardDevice(kGuardCatContact, type, left + 40, top, right - 20, bottom, 10, 90,
                                      {{15 + dx, 95 + dy}, {35 + dx, 95 + dy}}));
    row.devices.push_back(GuardDevice(kGuardCatContact, type, left + 55, top, right - 35, bottom, 10, 90,
                                      {{60 + dx, 95 + dy}, {80 + dx, 95 + dy}}));
}

std::vector<SPartKindRow> ContactorRows()
{
    std::vector<SPartKindRow> rows;
    {
        SPartKindRow row = GuardKind(43, "CMC4A1bType", "전자접촉기(4a1b형)", "MC_4A1bType", "MC_4A1bType_01.kgb", 99,
                                     168, {0, 1, 2}, GuardThreeStates(kGuardShort, kGuardContact), 2, 21, 4, 36);
        AddContactor4a1bDevices(row, 16, 36);
        row.hotspots.push_back(GuardHotspot(1, 0, 29, 75, 36, 65));
        rows.push_back(std::move(row));
    }
    {
        SPartKindRow row = GuardKind(44, "CMC5a2bType", "전자접촉기(5a2b형)", "MC_5a2bType", "MC_5a2bType_01.kgb", 119,
                                     168, {0, 1, 2}, GuardThreeStates(kGuardShort, kGuardContact), 2, 20, 3, 35);
        AddContactor5a2bDevices(row, 16, 36);
        row.hotspots.push_back(GuardHotspot(1, 0, 48, 75, 35, 65));
        rows.push_back(std::move(row));
    }
    // Shared by kinds 46 and 47, which have five states and so cannot use GuardThreeStates.
    // GuardKind takes its states by value, so the first kind gets a copy and the second still
    // finds the full list.
    const std::vector<SPartStateRow> thermalContactorStates = {{0, 0, kGuardShort},
                                                               {1, 1, kGuardContact},
                                                               {2, 2, kGuardContact},
                                                               {3, 3, kGuardContact},
                                                               {4, 4, kGuardContact}};
    {
        SPartKindRow row =
            GuardKind(45, "CThermalRelay", "열동과전류계전기", "Thermal_Relay", "Thermal_Relay_01.kgb", 99, 144,
                      {0, 1, 2}, {{0, 0, kGuardShort}, {1, 1, kGuardNoEffect}, {2, 2, kGuardNoEffect}}, 10, 41, 13, 10);
        AddThermalRelayDevices(row, 13, 56, 45, 9, 0, 0, -1);
        row.hotspots.push_back(GuardHotspot(1, 0, 82, 55, 4, 76));
        rows.push_back(std::move(row));
    }
    {
        SPartKindRow row = GuardKind(46, "CMC4a1bIntergratingThermalRelay", "전자개폐기(4a1b형)",
                                     "MC4a1b_Intergrating_Thermal_Relay", "MC4a1b_Intergrating_Thermal_Relay_01.kgb",
                                     99, 297, {0, 1, 2, 3, 4}, thermalContactorStates, 2, 21, 4, 9);
        // Type 17 instead of 16 puts the contactor's devices under the same type as the relay's
        // added next. The order of the two calls makes devices 0 to 3 the contactor's and 4 to 6
        // the relay's.
        AddContactor4a1bDevices(row, 17, 165);
        // Compared with kind 45 the boxes move down by 150, top margin 45 to 195, but the
        // terminals by 155, which is why the two shifts are passed separately. The height still
        // adds up: 195 + 90 + 12 = 297.
        AddThermalRelayDevices(row, 13, 56, 195, 12, 0, 155, 145);
        row.hotspots.push_back(GuardHotspot(1, 0, 29, 75, 36, 194));
        // Id 1 is already taken by the contactor's area in this row, so the relay's area has id 4
        // here, although it has id 1 when the relay stands alone as kind 45.
        row.hotspots.push_back(GuardHotspot(4, 0, 82, 209, 4, 77));
        rows.push_back(std::move(row));
    }
    {
        // The display name is spelled differently from kind 46's; both are the parts' own.
        SPartKindRow row = GuardKind(47, "CMC5a2bIntergratingThermalRelay", "전자계폐기(5a2b형)",
                                     "MC5a2b_Intergrating_Thermal_Relay", "MC5a2b_Intergrating_Thermal_Relay_01.kgb",
                                     119, 297, {0, 1, 2, 3, 4}, thermalContactorStates, 2, 21, 3, 9);
        AddContactor5a2bDevices(row, 17, 165);
        // Against kind 46 the boxes move right by 10, left margin 13 to 23, but the terminals by
        // 20, so that the heater's line points meet the main contact of the 5a2b layout. The width
        // is 23 + 30 + 66 = 119.
        AddThermalRelayDevices(row, 23, 66, 195, 12, 20, 155, 145);
        row.hotspots.push_back(GuardHotspot(1, 0, 48, 75, 35, 194));
        row.hotspots.push_back(GuardHotspot(4, 0, 102, 209, 4, 77));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<SPartKindRow> RelayRows()
{
    std::vector<SPartKindRow> rows;
    {
        constexpr std::int32_t type = 16;
        SPartKindRow row = GuardKind(48, "CPowerRelay4a1bType", "파워계전기(4a1b형)", "Power_Relay_4a1bType",
                                     "Power_Relay_4a1bType_01.kgb", 134, 164, {0, 1, 2},
                                     GuardThreeStates(kGuardShort, kGuardNoEffect), 3, 35, 5, 39);
        const int lefts[] = {5, 26, 47, 68, 89, 110};
        const int xs[] = {15, 35, 55, 75, 100, 120};
        // The right margin is worked out from the left one: the last box has 134 - 18 - 110 = 6,
        // and 110 + 18 + 6 = 134. Index 5 is the coil and the five before it are contacts, so both
        // arrays need an entry for each index.
        for (int i = 0; i < 6; ++i)
            row.devices.push_back(GuardDevice(i == 5 ? kGuardCatCoil : kGuardCatContact, type, lefts[i], 37,
                                              134 - 18 - lefts[i], 43, 18, 84, {{xs[i], 15}, {xs[i], 150}}));
        row.hotspots.push_back(GuardHotspot(1, 0, 55, 70, 57, 78));
        rows.push_back(std::move(row));
    }
    {
        constexpr std::int32_t type = 16;
        SPartKindRow row = GuardKind(49, "CPowerRelay5a2bType", "파워계전기(5a2b형)", "Power_Relay_5a2bType",
                                     "Power_Relay_5a2bType_01.kgb", 149, 149, {0, 1, 2},
                                     GuardThreeStates(kGuardShort, kGuardNoEffect), 4, 24, 5, 28);
        const int lefts[] = {5, 23, 41, 59, 77, 95, 113, 127};
        // Listed by device, not from left to right: device 6 has its box at x 113 but its
        // terminals at x 55. Devices 4 and 6 use the inner rows, y 35 and 110, and the others the
        // outer rows, y 10 and 135.
        const SPartPoint terms[8][2] = {{{20, 10}, {20, 135}}, {{40, 10}, {40, 135}},   {{65, 10}, {65, 135}},
                                        {{85, 10}, {85, 135}}, {{120, 35}, {120, 110}}, {{110, 10}, {110, 135}},
                                        {{55, 35}, {55, 110}}, {{130, 10}, {130, 135}}};
        for (int i = 0; i < 8; ++i)
            row.devices.push_back(GuardDevice(i == 7 ? kGuardCatCoil : kGuardCatContact, type, lefts[i], 25,
                                              149 - 17 - lefts[i], 34, 17, 90, {terms[i][0], terms[i][1]}));
        rows.push_back(std::move(row));
    }
    {
        constexpr std::int32_t type = 18;
        SPartKindRow row = GuardKind(50, "CRelay8Pin", "계전기(8핀)", "Relay_8Pin", "Relay_8Pin_01.kgb", 116, 144,
                                     {0, 1, 2}, GuardThreeStates(kGuardShort, kGuardContact), 5, 40, 6, 44);
        // Both contacts take the same 30 by 30 box in the picture's top-left corner, so only their
        // terminals tell them apart. The margins still add up, 0 + 30 + 86 = 116 and 0 + 30 + 114
        // = 144. Three terminals per contact and two for the coil give the eight pins.
        row.devices.push_back(
            GuardDevice(kGuardCatContact, type, 0, 0, 86, 114, 30, 30, {{45, 20}, {20, 20}, {45, 125}}));
        row.devices.push_back(
            GuardDevice(kGuardCatContact, type, 0, 0, 86, 114, 30, 30, {{100, 20}, {70, 20}, {70, 125}}));
        row.devices.push_back(GuardDevice(kGuardCatCoil, type, 0, 0, 106, 124, 10, 20, {{20, 125}, {100, 125}}));
        rows.push_back(std::move(row));
    }
    {
        constexpr std::int32_t type = 18;
        SPartKindRow row = GuardKind(51, "CRelay11Pin", "계전기(11핀)", "Relay_11Pin", "Relay_11Pin_01.kgb", 134, 163,
                                     {0, 1, 2}, GuardThreeStates(kGuardShort, kGuardContact), 5, 32, 7, 38);
        // The scheme of the 8-pin relay with one contact more: three contacts of three terminals
        // and a coil of two make eleven.
        row.devices.push_back(
            GuardDevice(kGuardCatContact, type, 0, 0, 104, 133, 30, 30, {{20, 15}, {10, 150}, {55, 150}}));
        row.devices.push_back(
            GuardDevice(kGuardCatContact, type, 0, 0, 104, 133, 30, 30, {{120, 15}, {95, 15}, {75, 150}}));
        row.devices.push_back(
            GuardDevice(kGuardCatContact, type, 0, 0, 104, 133, 30, 30, {{45, 15}, {70, 15}, {120, 150}}));
        row.devices.push_back(GuardDevice(kGuardCatCoil, type, 0, 0, 124, 143, 10, 20, {{35, 150}, {100, 150}}));
        rows.push_back(std::move(row));
    }
    {
        constexpr std::int32_t type = 18;
        SPartKindRow row = GuardKind(52, "CRelay14Pin", "계전기(14핀)", "Relay_14Pin", "Relay_14Pin_01.kgb", 106, 189,
                                     {0, 1, 2}, GuardThreeStates(kGuardShort, kGuardContact), 4, 46, 6, 52);
        // A row is one contact, and its three x values belong to y 15, 40 and 175 in that order:
        // the first contact has (15, 15), (20, 40) and (15, 175). Four contacts of three and the
        // coil's two make fourteen.
        const int xs[4][3] = {{15, 20, 15}, {35, 40, 35}, {70, 65, 70}, {90, 85, 90}};
        for (const auto& x : xs)
            row.devices.push_back(
                GuardDevice(kGuardCatContact, type, 0, 0, 106, 189, 0, 0, {{x[0], 15}, {x[1], 40}, {x[2], 175}}));
        // With a box of 0 by 0, as for the contacts above, the right and bottom margins carry the
        // whole picture size, 106 and 189.
        row.devices.push_back(GuardDevice(kGuardCatCoil, type, 0, 0, 106, 189, 0, 0, {{25, 150}, {85, 150}}));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<SPartKindRow> JoinContactorAndGuardKindRows()
{
    std::vector<SPartKindRow> rows;
    // The elements of a braced list are const, so each list is copied into part by value. With a
    // reference here, the std::move below would quietly copy every row instead of moving it.
    for (auto part : {BreakerRows(), FuseRows(), OvercurrentRelayRows(), ContactorRows(), RelayRows()})
        for (auto& row : part)
            rows.push_back(std::move(row));
    return rows;
}

} // namespace

std::span<const SPartKindRow> ContactorAndGuardKindRows()
{
    // Built on the first call and kept until the program ends, so the returned span and pointers
    // into its rows stay valid. The vector is const and never grows, which a span over it depends
    // on.
    static const std::vector<SPartKindRow> rows = JoinContactorAndGuardKindRows();
    return rows;
}
