/*
 * Builds the table rows that describe the supplies, motors, signal parts, PLC unit and terminal
 * blocks: names, size, terminals, pictures, states and devices. MakeSupplyAndLoadKindRows holds
 * the measurements and passes them to a builder for each family. SupplySingleDeviceRow does the
 * work common to the one-device kinds, and the family's builder then adds pictures and states.
 * Terminal blocks go their own way, since they have a device per pole. The rows are made once, on
 * the first call of SupplyAndLoadKindRows, and its callers share them through a span.
 */
#include "wiring/parts/PartKindTable.h"

#include "model/CircuitCodes.h"

// The rows of the power sources (1-12), motors (61-65), lamps, buzzer and bell (66-72), the PLC unit
// (73) and the terminal blocks (75-79). A part's size is its device's margins and symbol box.

namespace {

// Effects of this family: 0 buzzer, 3 motor, 5 lamp, 6 short, 7 bell; -2 stops the part's effect.
constexpr int kSupplyEffectShort = 6;
constexpr int kSupplyEffectMotor = 3;
constexpr int kSupplyStopEffect = -2;
// The type code of a terminal-block pole.
constexpr int kSupplyTypeTerminalBlockPole = 35;

// One device's place on the picture.
struct SSupplyGeometry {
    std::vector<SPartPoint> terminals;
    int insets[4];
    // Left, top, right, bottom. Insets and margins have the same type and stand side by side in
    // the braced lists below, so swapping them still compiles; only the margins enter the part's
    // size.
    int margins[4];
    int boxWidth;
    int boxHeight;
};

SPartDeviceRow SupplyDeviceRow(int category, int type, const SSupplyGeometry& g)
{
    return MakePartDeviceRow(category, type, g.margins, g.boxWidth, g.boxHeight, g.terminals);
}

// A kind of one device whose part size is that device's margins and box.
SPartKindRow SupplySingleDeviceRow(int kind, const char* className, const char* displayName, const char* stem,
                                   const SSupplyGeometry& g, const SPartDeviceRow& device)
{
    // The row returned is not finished: each caller adds the default picture, the pictures and the
    // states.
    SPartKindRow row = NamedPartKindRow(kind, className, displayName, stem, "");
    // For the DC supply this gives 28 + 37 + 28 = 93 wide and 25 + 54 + 31 = 110 high.
    row.width = g.margins[0] + g.boxWidth + g.margins[2];
    row.height = g.margins[1] + g.boxHeight + g.margins[3];
    for (int i = 0; i < 4; ++i)
        row.insets[i] = g.insets[i];
    row.devices = {device};
    return row;
}

SPartKindRow SupplySourceRow(int kind, const char* className, const char* displayName, const char* stem,
                             const char* defaultPicture, int type, const SSupplyGeometry& g,
                             const std::vector<int>& phases)
{
    SPartDeviceRow device = SupplyDeviceRow(circuit::kCatSource, type, g);
    // Phase i belongs to terminal i: kind 11, with E, R, S, T, stores 3, 0, 1, 2. Entries after
    // the fourth are dropped. The device is copied into the row below, so its phases must be set
    // before that call.
    for (std::size_t i = 0; i < phases.size() && i < 4; ++i)
        device.phases[i] = phases[i];
    SPartKindRow row = SupplySingleDeviceRow(kind, className, displayName, stem, g, device);
    row.defaultPicture = defaultPicture;
    row.pictures = {0, 1};
    row.states = {{0, 0, kSupplyEffectShort, 0}, {1, 1, -1, 0}};
    // The type decides the voltage: kinds 2 to 9 are single-phase with or without an earth wire,
    // and a type not named here falls through to the three-phase value, as those of kinds 10 to 12
    // do.
    row.nominalVoltage = type == circuit::kTypeDcSource ? kPartDcSupplyVolts
                         : type == circuit::kTypeAcSource || type == circuit::kTypeSourceZeroNoneTwo
                             ? kPartSinglePhaseVolts
                             : kPartThreePhaseVolts;
    return row;
}

// Motors: state 3 (forward) shows picture 2 and state 2 (reverse) picture 3; kinds without a damaged
// picture show picture 1 when burnt.
SPartKindRow SupplyMotorRow(int kind, const char* className, const char* displayName, const char* stem,
                            const char* defaultPicture, int type, const SSupplyGeometry& g, bool damagedPicture)
{
    SPartKindRow row =
        SupplySingleDeviceRow(kind, className, displayName, stem, g, SupplyDeviceRow(circuit::kCatMotor, type, g));
    row.defaultPicture = defaultPicture;
    row.pictures = damagedPicture ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{1, 2, 3};
    // Rest carries the stop effect, so that going from either running state to state 1 ends the
    // motor sound. The damaged state sounds the short even when it borrows picture 1.
    row.states = {{0, damagedPicture ? 0 : 1, kSupplyEffectShort, 0},
                  {1, 1, kSupplyStopEffect, 0},
                  {2, 3, kSupplyEffectMotor, 2},
                  {3, 2, kSupplyEffectMotor, 3}};
    return row;
}

// Lamps, buzzer and bell: off (1), on (2), damaged (0). Going off stops the part's sound whichever
// way the state is left, also when a stopping simulation sets the saved state back.
SPartKindRow SupplySignalRow(int kind, const char* className, const char* displayName, const char* stem,
                             const char* defaultPicture, int category, int type, const SSupplyGeometry& g)
{
    SPartKindRow row = SupplySingleDeviceRow(kind, className, displayName, stem, g, SupplyDeviceRow(category, type, g));
    row.defaultPicture = defaultPicture;
    row.pictures = {0, 1, 2};
    // State 2 carries -1 rather than an effect number because CSignalKind calls PlayEffect itself
    // after setting the state: 5 for a lamp, 0 for the buzzer, 7 for the bell.
    row.states = {{0, 0, kSupplyEffectShort, 0}, {1, 1, kSupplyStopEffect, 0}, {2, 2, -1, 1}};
    return row;
}

SPartKindRow SupplyPlcRow()
{
    // The list holds 76 terminals: indices 0 to 3 at the left, 4 to 35 the inputs, 36 to 67 the
    // outputs and 68 to 75 the commons with the two spare ones. Inserting a terminal shifts the
    // index of those after it. The symbol box is empty, so the right and bottom margins alone make
    // the part 312 by 183.
    SSupplyGeometry g{{{25, 110},
                       {25, 125},
                       {25, 155},
                       {25, 170},
                       // inputs, groups 1 to 4
                       {165, 60},
                       {155, 65},
                       {165, 70},
                       {155, 75},
                       {165, 85},
                       {155, 90},
                       {165, 95},
                       {155, 100},
                       {155, 110},
                       {165, 120},
                       {155, 125},
                       {165, 130},
                       {155, 135},
                       {165, 140},
                       {155, 145},
                       {165, 155},
                       {210, 60},
                       {200, 65},
                       {210, 70},
                       {200, 75},
                       {210, 85},
                       {200, 90},
                       {210, 95},
                       {200, 100},
                       {200, 110},
                       {210, 120},
                       {200, 125},
                       {210, 130},
                       {200, 135},
                       {210, 140},
                       {200, 145},
                       {210, 155},
                       // outputs, groups 5 and 6
                       {260, 60},
                       {250, 65},
                       {260, 70},
                       {250, 75},
                       {260, 85},
                       {250, 90},
                       {260, 95},
                       {250, 100},
                       {250, 110},
                       {260, 120},
                       {250, 125},
                       {260, 130},
                       {250, 135},
                       {260, 140},
                       {250, 145},
                       {260, 155},
                       {305, 60},
                       {295, 65},
                       {305, 70},
                       {295, 75},
                       {305, 85},
                       {295, 90},
                       {305, 95},
                       {295, 100},
                       {295, 110},
                       {305, 120},
                       {295, 125},
                       {305, 130},
                       {295, 135},
                       {305, 140},
                       {295, 145},
                       {305, 155},
                       // group commons 1 to 6, two spare
                       {165, 105},
                       {155, 160},
                       {210, 105},
                       {200, 160},
                       {250, 160},
                       {295, 160},
                       {260, 165},
                       {305, 165}},
                      {0, 0, 312, 183},
                      {0, 0, 312, 183},
                      0,
                      0};
    SPartKindRow row = SupplySingleDeviceRow(73, "CPLCUnit", "PLC(ZP4)", "PLC_ZP4", g,
                                             SupplyDeviceRow(circuit::kCatPlc, circuit::kTypePlc, g));
    row.defaultPicture = "PLC_ZP4_01.kgb";
    row.pictures = {0, 1};
    row.states = {{0, 0, kSupplyEffectShort, 0}, {1, 1, -1, 1}};
    return row;
}

// Pole i at x = 35 + 25 i, in the 20-pole block from pole 8 on 5 further left; S is the sum of a pole's
// left and right margins.
SPartKindRow SupplyTerminalBlockRow(int kind, const char* className, const char* displayName, const char* stem,
                                    const char* defaultPicture, int poles, int sum, const int (&insets)[4])
{
    SPartKindRow row = NamedPartKindRow(kind, className, displayName, stem, defaultPicture);
    // 16 is the width of a pole's box, so the part is as wide as any one pole's left margin, box
    // and right margin: 103 + 16 = 119 for the 3-pole block.
    row.width = sum + 16;
    row.height = 10 + 40 + 14;
    for (int i = 0; i < 4; ++i)
        row.insets[i] = insets[i];
    for (int i = 0; i < poles; ++i) {
        // In the 20-pole block pole 7 stands at 210 and pole 8 at 230, a step of 20 instead of 25;
        // from there on the step is 25 again.
        const int x = poles == 20 && i >= 8 ? 30 + 25 * i : 35 + 25 * i;
        // Each pole's device covers the whole part, and only its margins place it. In the 3-pole
        // block pole 0 has x = 35 with side margins 27 and 76, pole 2 has x = 85 with 77 and 26;
        // both pairs add up to 103. The box reaches 8 to either side of x, and both terminals lie
        // on x.
        SPartDeviceRow pole = MakePartDeviceRow(circuit::kCatTerminalBlock, kSupplyTypeTerminalBlockPole,
                                                {x - 8, 10, sum - (x - 8), 14}, 16, 40, {{x, 15}, {x, 50}});
        row.devices.push_back(pole);
    }
    row.pictures = {0, 1};
    row.states = {{0, 0, kSupplyEffectShort, 0}, {1, 1, -1, 1}, {2, 1, -1, 1}};
    row.initialState = 2;
    return row;
}

std::vector<SPartKindRow> MakeSupplyAndLoadKindRows()
{
    using namespace circuit;
    const SSupplyGeometry dc{{{30, 90}, {60, 90}}, {23, 29, 25, 28}, {28, 25, 28, 31}, 37, 54};
    // The terminal counts matter beyond the picture: CACPowerKind sizes its source device from
    // them, so these three sets give sources of two, three and four terminals. The phase lists
    // passed with them below have the same lengths and must keep them.
    const SSupplyGeometry two{{{35, 80}, {60, 80}}, {27, 52, 22, 23}, {27, 52, 22, 23}, 42, 18};
    const SSupplyGeometry three{{{35, 80}, {60, 80}, {85, 80}}, {27, 52, 27, 25}, {27, 52, 27, 25}, 66, 18};
    const SSupplyGeometry four{{{35, 80}, {60, 80}, {85, 80}, {110, 80}}, {27, 52, 26, 24}, {27, 52, 28, 25}, 92, 18};
    const int R = 0, S = 1, T = 2, E = 3;

    // The motor terminals share the line y = 20, above the symbol box, so only their x positions
    // are given. The base comes with an empty terminal list; the copy is filled in the order of
    // xs, which sets the terminal indices.
    const auto motorAt = [](std::vector<int> xs, const SSupplyGeometry& base) {
        SSupplyGeometry g = base;
        for (int x : xs)
            g.terminals.push_back({x, 20});
        return g;
    };
    // The margins and box of each motor set add up to one part size, 312 by 188: here 166 + 58 +
    // 88 and 66 + 57 + 65, for motor7 127 + 154 + 31 and 64 + 45 + 79. A wider box takes its room
    // from the margins.
    const SSupplyGeometry motorSmall = motorAt({170, 195, 220}, {{}, {160, 65, 84, 69}, {166, 66, 88, 65}, 58, 57});
    const SSupplyGeometry motor5 =
        motorAt({170, 195, 220, 245, 270}, {{}, {161, 64, 35, 69}, {167, 64, 40, 67}, 105, 57});
    const SSupplyGeometry motor4 = motorAt({170, 195, 220, 245}, {{}, {161, 64, 60, 69}, {167, 64, 62, 67}, 83, 57});
    const SSupplyGeometry motor7 =
        motorAt({130, 155, 180, 205, 230, 255, 280}, {{}, {121, 64, 26, 81}, {127, 64, 31, 79}, 154, 45});

    const SSupplyGeometry lamp{{{15, 165}, {65, 165}}, {5, 78, 5, 20}, {5, 78, 5, 20}, 71, 77};
    const SSupplyGeometry buzzer{{{15, 180}, {85, 180}}, {7, 96, 11, 21}, {7, 96, 9, 16}, 83, 76};
    // The bell's terminals lie at x = 155, well to the right of its box, which ends at 20 + 50 =
    // 70; the right margin of 98 makes the part 168 wide and so takes them in.
    const SSupplyGeometry bell{{{155, 40}, {155, 60}}, {20, 13, 98, 19}, {20, 12, 98, 22}, 50, 60};

    // Rows are added in ascending kind number: 1 to 12, 61 to 73, then 75 to 79. Kind 74, the
    // set-reset relay, is not in this list.
    std::vector<SPartKindRow> rows;
    rows.push_back(SupplySourceRow(1, "CDCPower", "DC 전원", "DC_Power", "DC_Power_01.kgb", kTypeDcSource, dc, {R, T}));
    rows.push_back(SupplySourceRow(2, "CACPowerRS", "AC 전원RS(단상 2선식)", "AC_Power_RS", "AC_Power_RS_01.kgb",
                                   kTypeAcSource, two, {R, S}));
    rows.push_back(SupplySourceRow(3, "CACPowerRT", "AC 전원RT(단상 2선식)", "AC_Power_RT", "AC_Power_RS_01.kgb",
                                   kTypeAcSource, two, {R, T}));
    rows.push_back(SupplySourceRow(4, "CACPowerST", "AC 전원ST(단상 2선식)", "AC_Power_ST", "AC_Power_RS_01.kgb",
                                   kTypeAcSource, two, {S, T}));
    // The phase list follows the terminals from left to right, so the earth wire of this kind is
    // the middle one, at x = 60, and the stored phases are 0, 3, 1.
    rows.push_back(SupplySourceRow(5, "CACPowerRES", "AC 전원RES(단상 3선식)", "AC_Power_RES", "AC_Power_RES_01.kgb",
                                   kTypeSourceZeroNoneTwo, three, {R, E, S}));
    rows.push_back(SupplySourceRow(6, "CACPowerRET", "AC 전원RET(단상 3선식)", "AC_Power_RET", "AC_Power_RET_01.kgb",
                                   kTypeSourceZeroNoneTwo, three, {R, E, T}));
    rows.push_back(SupplySourceRow(7, "CACPowerRSE", "AC 전원RSE(단상 3선식)", "AC_Power_RSE", "AC_Power_RSE_01.kgb",
                                   kTypeSourceZeroNoneTwo, three, {R, S, E}));
    rows.push_back(SupplySourceRow(8, "CACPowerSET", "AC 전원SET(단상 3선식)", "AC_Power_SET", "AC_Power_SET_01.kgb",
                                   kTypeSourceZeroNoneTwo, three, {S, E, T}));
    rows.push_back(SupplySourceRow(9, "CACPowerSTE", "AC 전원STE(단상 3선식)", "AC_Power_STE", "AC_Power_RS_01.kgb",
                                   kTypeSourceZeroNoneTwo, three, {S, T, E}));
    rows.push_back(SupplySourceRow(10, "CACPowerRST", "AC 전원RST(3상 3선식)", "AC_Power_RST", "AC_Power_RST_01.kgb",
                                   kTypeThreePhaseSource, three, {R, S, T}));
    rows.push_back(SupplySourceRow(11, "CACPowerERST", "AC 전원ERST(3상 4선식)", "AC_Power_ERST",
                                   "AC_Power_ERST_01.kgb", kTypeThreePhaseSourceFour, four, {E, R, S, T}));
    rows.push_back(SupplySourceRow(12, "CACPowerRSTE", "AC 전원RSTE(3상 4선식)", "AC_Power_RSTE",
                                   "AC_Power_RSTE_01.kgb", kTypeThreePhaseSourceFour, four, {R, S, T, E}));

    rows.push_back(
        SupplyMotorRow(61, "CDCMotor", "DC 전동기", "DC_Motor", "DC_Motor_01.kgb", kTypeDcMotor, motorSmall, true));
    rows.push_back(SupplyMotorRow(62, "CACMotor1Phase3Line", "AC 단상 전동기", "AC_Motor_1Phase_3Line",
                                  "AC_Motor_1Phase_3Line_01.kgb", kTypeAcMotor26, motorSmall, false));
    rows.push_back(SupplyMotorRow(63, "CACMotor1Phase5Line", "AC 단상 전동기(콘덴서)", "AC_Motor_1Phase_5Line",
                                  "AC_Motor_1Phase_5Line_01.kgb", kTypeAcMotor27, motor5, false));
    rows.push_back(SupplyMotorRow(64, "CACMotor3Phase4Line", "AC 3상 전동기", "AC_Motor_3Phase_4Line",
                                  "AC_Motor_3Phase_4Line_01.kgb", kTypeAcMotor28, motor4, true));
    rows.push_back(SupplyMotorRow(65, "CACMotor3Phase8Line", "AC 3상 전동기(스타델타)", "AC_Motor_3Phase_8Line",
                                  "AC_Motor_3Phase_8Line_01.kgb", kTypeStarDeltaMotor, motor7, true));

    // The five pilot lamps differ only in the colour they light in.
    const auto lampRow = [&lamp](int kind, const char* className, const char* displayName, const char* stem,
                                 const char* defaultPicture, std::uint32_t colour) {
        SPartKindRow row =
            SupplySignalRow(kind, className, displayName, stem, defaultPicture, kCatLamp, kTypeLamp, lamp);
        // The colour is added afterwards because SupplySignalRow also serves the buzzer and the
        // bell. Values are ARGB with full alpha: 0xFFFF8000 is red 255, green 128, blue 0.
        row.devices.front().lampColour = colour;
        return row;
    };
    rows.push_back(lampRow(66, "CWhiteLamp", "표시등(백색)", "White_Lamp", "White_Lamp_01.kgb", 0xFFC0C0C0u));
    rows.push_back(lampRow(67, "CRedLamp", "표시등(적색)", "Red_Lamp", "Red_Lamp_01.kgb", 0xFFFF0000u));
    rows.push_back(lampRow(68, "CGreenLamp", "표시등(녹색)", "Green_Lamp", "Green_Lamp_01.kgb", 0xFF00FF00u));
    rows.push_back(lampRow(69, "COrangeLamp", "표시등(등색)", "Orange_Lamp", "Orange_Lamp_01.kgb", 0xFFFF8000u));
    rows.push_back(lampRow(70, "CYellowLamp", "표시등(황색)", "Yellow_Lamp", "Yellow_Lamp_01.kgb", 0xFFFFFF00u));
    rows.push_back(SupplySignalRow(71, "CBuzzer", "부저", "Buzzer", "Buzzer_01.kgb", kCatBuzzer, kTypeBuzzer, buzzer));
    rows.push_back(SupplySignalRow(72, "CBell", "벨", "Bell", "Bell_01.kgb", kCatBell, kTypeBell, bell));

    rows.push_back(SupplyPlcRow());

    rows.push_back(SupplyTerminalBlockRow(75, "CTerminalBlock3P", "고정단자대(3P)", "Terminal_Block_3P",
                                          "Terminal_Block_3P_01.kgb", 3, 103, {26, 5, 24, 8}));
    rows.push_back(SupplyTerminalBlockRow(76, "CTerminalBlock5P", "고정단자대(5P)", "Terminal_Block_5P",
                                          "Terminal_Block_5P_01.kgb", 5, 152, {25, 5, 23, 4}));
    rows.push_back(SupplyTerminalBlockRow(77, "CTerminalBlock10P", "고정단자대(10P)", "Terminal_Block_10P",
                                          "Terminal_Block_10P_01.kgb", 10, 271, {25, 5, 23, 6}));
    rows.push_back(SupplyTerminalBlockRow(78, "CTerminalBlock15P", "고정단자대(15P)", "Terminal_Block_15P",
                                          "Terminal_Block_15P_01.kgb", 15, 395, {25, 5, 23, 6}));
    // The last pole stands at x = 30 + 25 * 19 = 505, with side margins 497 and 17, which add up
    // to the 514 given here.
    rows.push_back(SupplyTerminalBlockRow(79, "CTerminalBlock20P", "고정단자대(20P)", "Terminal_Block_20P",
                                          "Terminal_Block_20P_01.kgb", 20, 514, {25, 5, 22, 6}));
    return rows;
}

} // namespace

std::span<const SPartKindRow> SupplyAndLoadKindRows()
{
    // The vector is const and lives until the program ends, so the span handed out keeps pointing
    // at valid rows. Without static the rows would be destroyed on return and the span left
    // dangling. Concurrent first calls wait for the single construction.
    static const std::vector<SPartKindRow> rows = MakeSupplyAndLoadKindRows();
    return rows;
}
