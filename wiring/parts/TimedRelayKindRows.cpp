/*
 * Builds the fixed descriptions of one family of part kinds once and hands them out as a read-only
 * span. The first call of TimedRelayKindRows() runs MakeTimedRelayKindRows(), which takes two
 * timers from a shared helper and spells the other rows out in place. Every device entry passes
 * through TimedRelayDevice, so sizes and terminal points have one form throughout. For the timers,
 * flicker relay and counter, the devices stand in the same order as their classes hand them to
 * Construct, so a change of order here has to be matched there.
 */
#include "model/CircuitCodes.h"
#include "wiring/parts/PartKindTable.h"

// The kinds that work with time, counts and set values: the three 8-pin timers, the counter, the
// floatless level relay and its sensor, the temperature relay and its sensor, and the 12-pin
// set-reset relay. The part size is the device margins plus the symbol box; the temperature sensor
// is drawn wider than its devices need so its two buttons, which sit right of its terminals, lie
// on its picture.
namespace {

using namespace circuit;

// Left and top margins are fixed at 0, so right + boxW and bottom + boxH have to add up to the
// part's width and height. The 8-pin timer's contacts give 86 + 30 = 116 and 114 + 30 = 144, and
// its coil reaches the same size with 106 + 10 and 124 + 20. Rows with a 0 x 0 box put the whole
// size in the margins.
SPartDeviceRow TimedRelayDevice(std::int32_t category, std::int32_t type, int right, int bottom, int boxW, int boxH,
                                std::vector<SPartPoint> terminals)
{
    // The list was taken by value, so it can be moved on without a second copy of the points.
    return MakePartDeviceRow(category, type, {0, 0, right, bottom}, boxW, boxH, std::move(terminals));
}

// Both timers share this geometry and differ in their names, picture and type code. The type code
// goes to all three devices; the category tells the contacts from the coil.
SPartKindRow TimedRelayEightPinTimer(int kind, const char* className, const char* displayName, const char* stem,
                                     const char* defaultPicture, std::int32_t type)
{
    // The insets 5, 41, 6, 44 leave 116 - 5 - 6 = 105 by 144 - 41 - 44 = 59, the circuit box size
    // the timer constructors pass to CTimedRelayKind. The devices are timed contact, instantaneous
    // contact and coil, the column order of the position tables in Timers.cpp.
    return {kind,
            className,
            displayName,
            stem,
            defaultPicture,
            116,
            144,
            PartPictureRange(4),
            PartPlainStates(4),
            {5, 41, 6, 44},
            {TimedRelayDevice(kCatContact, type, 86, 114, 30, 30, {{45, 20}, {20, 20}, {45, 125}}),
             TimedRelayDevice(kCatContact, type, 86, 114, 30, 30, {{100, 20}, {70, 125}}),
             TimedRelayDevice(kCatTimer, type, 106, 124, 10, 20, {{20, 125}, {100, 125}})},
            {}};
}

// Rows are filled by position, so a value added or dropped in the middle shifts all that follow
// it. The insets of kind 74 leave 213 - 30 - 33 = 150 by 259 - 55 - 54 = 150, the area its circuit
// is drawn for.
std::vector<SPartKindRow> MakeTimedRelayKindRows()
{
    std::vector<SPartKindRow> rows;
    rows.push_back(TimedRelayEightPinTimer(53, "COnTimer8Pin", "온타이머(8핀)", "On_Timer_8Pin", "On_Timer_8Pin_01.kgb",
                                           kTypeOnDelayTimer));
    rows.push_back(TimedRelayEightPinTimer(54, "COffTimer8Pin", "오프타이머(8핀)", "Off_Timer_8Pin",
                                           "Off_Timer_8Pin_01.kgb", kTypeOffDelayTimer));
    // Contact, then coil, with three states to match kFlickerRelayPositions.
    rows.push_back({55,
                    "CFricker8Pin",
                    "프리커(8핀)",
                    "Fricker_8Pin",
                    "Fricker_8Pin_01.kgb",
                    116,
                    144,
                    PartPictureRange(3),
                    PartPlainStates(3),
                    {5, 41, 6, 44},
                    {TimedRelayDevice(kCatContact, kTypeFlickerTimer, 116, 144, 0, 0, {{45, 125}, {15, 20}, {45, 20}}),
                     TimedRelayDevice(kCatTimer, kTypeFlickerTimer, 116, 144, 0, 0, {{15, 125}, {100, 125}})},
                    {}});
    // The counter's terminals are its supply pair, the count input, the reset input and the common
    // both inputs return to, as DrawCounterCircuit wires them. The one button area is the reset,
    // held in state 2.
    rows.push_back({56,
                    "CCounter8Pin",
                    "카운터(8핀)",
                    "Counter_8Pin",
                    "Counter_8Pin_01.kgb",
                    116,
                    144,
                    PartPictureRange(3),
                    PartPlainStates(3),
                    {5, 41, 6, 44},
                    {TimedRelayDevice(kCatContact, kTypeCounter, 116, 144, 0, 0, {{20, 20}, {45, 125}}),
                     TimedRelayDevice(kCatCounter, kTypeCounter, 116, 144, 0, 0,
                                      {{20, 125}, {100, 125}, {70, 20}, {100, 20}, {70, 125}})},
                    {{0, 0, {78, 68, 23, 50}}}});
    // The second device lists its two supply terminals first, then the three electrode terminals
    // E1, E2 and E3.
    rows.push_back(
        {57,
         "CFloatlessRelay8Pin",
         "플로트리스 계전기(액면제어용)",
         "Floatless_Relay_8Pin",
         "Floatless_Relay_8Pin_01.kgb",
         152,
         188,
         PartPictureRange(2),
         PartPlainStates(2),
         {5, 54, 8, 58},
         {TimedRelayDevice(kCatContact, kTypeFloatlessRelay, 152, 188, 0, 0, {{130, 25}, {130, 165}, {95, 25}}),
          TimedRelayDevice(kCatSpecialRelay, kTypeFloatlessRelay, 152, 188, 0, 0,
                           {{60, 25}, {25, 25}, {25, 165}, {60, 165}, {95, 165}})},
         {}});
    // The sensor numbers its pictures from the top electrode down: state 1 (low) shows picture 3.
    rows.push_back({58,
                    "CFloatlessSensor",
                    "플로트리스 센서",
                    "Floatless_Sensor",
                    "Floatless_Sensor_01.kgb",
                    243,
                    248,
                    PartPictureRange(3),
                    {{0, 0, 6}, {1, 3, -1}, {2, 2, -1}, {3, 1, -1}},
                    {0, 0, 243, 248},
                    {TimedRelayDevice(kCatSwitch, kTypeLevelSensor, 243, 248, 0, 0, {{120, 15}, {140, 15}, {165, 15}})},
                    {{0, 2, {225, 102, 3, 131}}, {1, 4, {225, 123, 3, 109}}}});
    // Pictures do not follow the state numbers here: state 2 shows picture 3, state 3 picture 4
    // and state 4 picture 2. PartPlainStates would pair them wrongly.
    rows.push_back(
        {59,
         "CTemperatureRelay8Pin",
         "온도계전기(8핀)",
         "Temperature_Relay_8Pin",
         "Temperature_Relay_8Pin_01.kgb",
         116,
         144,
         PartPictureRange(4),
         {{0, 0, 6}, {1, 1, -1}, {2, 3, -1}, {3, 4, -1}, {4, 2, -1}},
         {5, 40, 6, 44},
         {TimedRelayDevice(kCatContact, kTypeTemperatureRelay, 116, 144, 0, 0, {{20, 20}, {45, 20}, {70, 20}}),
          TimedRelayDevice(kCatSpecialRelay, kTypeTemperatureRelay, 116, 144, 0, 0,
                           {{20, 125}, {45, 125}, {100, 125}, {70, 125}})},
         {}});
    // 150 wide rather than the 119 its device needs: the raise and lower buttons reach to x 148.
    rows.push_back({60,
                    "CTemperatureSensor",
                    "온도센서",
                    "Temperature_Sensor",
                    "Temperature_Sensor_01.kgb",
                    150,
                    257,
                    PartPictureRange(2),
                    PartPlainStates(2),
                    {0, 0, 150, 257},
                    {TimedRelayDevice(kCatSwitch, kTypeTemperatureSensor, 150, 257, 0, 0, {{50, 15}, {75, 15}})},
                    {{0, 2, {128, 106, 3, 133}}, {1, 4, {128, 131, 2, 107}}, {2, 0, {68, 105, 48, 137}}}});
    // The set-reset relay sounds the contact on entering every other state itself (see CSRRelay12Pin).
    rows.push_back({74,
                    "CSRRelay12Pin",
                    "SR계전기(12핀)",
                    "SR_Relay_12Pin",
                    "SR_Relay_12Pin_01.kgb",
                    213,
                    259,
                    PartPictureRange(6),
                    PartPlainStates(6),
                    {30, 55, 33, 54},
                    {TimedRelayDevice(kCatContact, kTypeSrRelay, 213, 259, 0, 0, {{20, 240}, {90, 240}, {55, 240}}),
                     TimedRelayDevice(kCatContact, kTypeSrRelay, 213, 259, 0, 0, {{160, 240}, {190, 25}, {190, 240}}),
                     TimedRelayDevice(kCatSpecialRelay, kTypeSrRelay, 213, 259, 0, 0,
                                      {{55, 25}, {120, 240}, {20, 25}, {160, 25}, {90, 25}, {120, 25}})},
                    {{1, 0, {133, 64, 57, 162}}}});
    return rows;
}

} // namespace

std::span<const SPartKindRow> TimedRelayKindRows()
{
    // Static storage keeps the rows alive after the return; with a local vector the span would
    // point at freed memory. The rows are built on the first call and stay unchanged.
    static const std::vector<SPartKindRow> rows = MakeTimedRelayKindRows();
    return rows;
}
