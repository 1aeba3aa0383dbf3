#pragma once
// Codes shared by every circuit object, the junctions and the engine: categories, phases, the
// resistance sentinels of the path-load search and the fault codes reported to the main window.
#include <cstdint>

namespace circuit {

// Category codes (first stored value of every circuit object).
enum Category : std::int32_t {
    kCatSource = 0,
    kCatSwitch = 1,
    kCatSchematicSwitch = 2,
    kCatContact = 3,
    kCatTimer = 4,
    kCatCounter = 5,
    kCatFuse = 6,
    kCatCoil = 7,
    kCatLamp = 8,
    kCatMotor = 9,
    kCatBell = 10,
    kCatBuzzer = 11,
    kCatPlc = 12,
    kCatPassOnly13 = 13,
    kCatPassOnly14 = 14,
    kCatTerminalBlock = 15,
    kCatThermalRelay = 16,
    kCatAmmeter = 17,
    kCatVoltmeter = 18,
    kCatSpecialRelay = 19,
    kCatEocr = 20,
    kCatNew = 255,          // a circuit object nobody has classified
    kCatUnclassified = 256, // a schematic element before its data is loaded
    kCatWireConductor = 257,
    kCatShape = 355, // drawn shapes: never simulated
};

// Type codes (eleventh stored value); the same numbers select an element's help topic.
enum Type : std::int32_t {
    kTypeDcSource = 0,
    kTypeAcSource = 1,
    kTypeSourceZeroNoneTwo = 2,
    kTypeThreePhaseSource = 3,
    kTypeThreePhaseSourceFour = 4,
    kTypeToggleSwitch = 5,
    kTypePushSwitch = 6,
    kTypeMicroSwitch = 7,
    kTypeResidualSwitch = 8,
    kTypeKnifeSwitch = 9,
    kTypeProximitySwitch = 10,
    kTypePhotoSwitch = 11,
    kTypeMccb = 12,
    kTypeElcb = 13,
    kTypeFuse = 14,
    kTypeEocr = 15,
    kTypeMc = 16,
    kTypeThermalRelay = 17,
    kTypeRelay = 18,
    kTypeOnDelayTimer = 19,
    kTypeOffDelayTimer = 20,
    kTypeFlickerTimer = 21,
    kTypeCounter = 22,
    kTypeFloatlessRelay = 23,
    kTypeTemperatureRelay = 24,
    kTypeDcMotor = 25,
    kTypeAcMotor26 = 26,
    kTypeAcMotor27 = 27,
    kTypeAcMotor28 = 28,
    kTypeStarDeltaMotor = 29,
    kTypeLamp = 30,
    kTypeBuzzer = 31,
    kTypeBell = 32,
    kTypePlc = 33,
    kTypeSrRelay = 34,
    kTypeTerminalBlock = 35,
    kTypeLevelSensor = 36,
    kTypeTemperatureSensor = 37,
};

// Phases. 0 to 3 come from the sources' phase tables.
inline constexpr std::int32_t kStarDeltaEndMarker = 100;   // sent into the far ends of the windings
inline constexpr std::int32_t kStarDeltaStartMarker = 101; // sent into the near ends
inline constexpr std::int32_t kAnyPhase = 255;
// A junction no source reached; asked of GetLinkedTerminal: no particular phase (static wiring).
inline constexpr std::int32_t kNoPhase = 2147483647;
inline constexpr int kMarkCount = 256; // marks are indexed by phase 0..255
inline constexpr int kPhaseTableSize = 4;

// GetLinkedTerminal answers besides a terminal number.
inline constexpr int kNoLink = -1;
inline constexpr int kEndsInObject = 255; // motors only

// Sentinels of the path-load search (ohms are floats, as the resistances they stand beside).
inline constexpr float kFarPoleReached = 1073741824.0f; // 2^30: the other pole is right here
inline constexpr float kOpenCircuit = 2147483648.0f;    // 2^31: nothing conducts
inline constexpr float kShortCircuit = 2147483520.0f;   // a source terminal reached without a load

// The window message the main frame receives faults by (first parameter the code, second 0).
inline constexpr std::uint32_t kSimulationFaultMessage = 0x1F58;
enum FaultCode : std::int32_t {
    kFaultShortCircuit = 1124,  // posted
    kFaultNoPowerRating = 1125, // sent; the main frame ignores it
    kFaultDuplicateOutput = 1126,
    kFaultAcDcMixed = 1128, // posted
    kFaultPlcTimeOut = 1134,
    kFaultPlcSimulator = 1135, // sent
};

} // namespace circuit
