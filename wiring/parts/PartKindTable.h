#pragma once
// One row per part kind (ids 1 to 79): what the kind class and the picture generator must agree
// on. The kind reads its display name, default picture, device geometry, hotspots and state
// pictures from its row; the generator in content/ reads the picture size, the picture numbers and
// the terminal offsets (where it puts the screws) from the same row, so a picture can never be a
// different size from its part or have its screws away from the terminals.
//
// The rows of each family of kinds live in a source of their own (sources, motors, PLC, terminal
// blocks and lamps; contactors, relays and protection; timers, counter, level, temperature and
// set-reset relays; switches and sensors); AllPartKindRows() gathers them in kind order.
//
// Geometry is at angle 0, relative to the picture's top-left corner; insets and margins are in the
// order left, top, right, bottom.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SPartPoint {
    int x = 0;
    int y = 0;
};

// One internal device of a kind, in the order the kind appends it to the device array.
struct SPartDeviceRow {
    std::int32_t category = 0;
    std::int32_t type = 0;
    std::int32_t extraRotation = 0;
    int margins[4] = {0, 0, 0, 0};
    int boxWidth = 0;
    int boxHeight = 0;
    // One per terminal, in terminal-index order.
    std::vector<SPartPoint> terminals;
    // Source devices only: the phase of each terminal (-1 beyond the terminal count).
    int phases[4] = {-1, -1, -1, -1};
    // Lamp devices only: the colour (ARGB) it lights in.
    std::uint32_t lampColour = 0;
};

// A hotspot: its id, its type (reaction and cursor) and its insets from the part rectangle.
struct SPartHotspotRow {
    std::int32_t id = 0;
    std::int32_t type = 0;
    int insets[4] = {0, 0, 0, 0};
};

// What a state shows and sounds: the picture number (-1: the picture is left as it is) and the
// effect played on entering it (-1 none, -2 stop the part's effect).
struct SPartStateRow {
    std::int32_t state = 0;
    int picture = 0;
    int effect = -1;
    // The position pushed into every device on entering the state; -1 pushes none (a kind whose
    // devices take different positions pushes them itself).
    std::int32_t position = -1;
};

struct SPartKindRow {
    int kind = 0;
    const char* className = "";
    // UTF-8, exactly as the part names itself.
    const char* displayName = "";
    // Picture files are "<stem>_<NN>.kgb".
    const char* stem = "";
    // The name stored by SetImageFile; a few kinds store another stem's picture 1.
    const char* defaultPicture = "";
    // The picture size, which is the part size.
    int width = 0;
    int height = 0;
    // Every picture number that exists for the stem.
    std::vector<int> pictures;
    std::vector<SPartStateRow> states;
    // Insets of the internal-circuit area.
    int insets[4] = {0, 0, 0, 0};
    std::vector<SPartDeviceRow> devices;
    std::vector<SPartHotspotRow> hotspots;
    // The state a new part takes when it is made with its initial state.
    std::int32_t initialState = 1;
    // What a part placed new is rated for, so that a lesson runs it as it stands: a supply's
    // nominal voltage (0 for every other kind), and the voltage a part whose rating check reads
    // the voltage across it (loads, coils, motors, fuses) bears: the highest a lesson's supply
    // gives, 0 for the other kinds.
    float nominalVoltage = 0.0f;
    float ratedVoltage = 0.0f;
};

// The voltages of the lessons' supplies: the DC supply's, a single-phase and a three-phase one's.
inline constexpr float kPartDcSupplyVolts = 24.0f;
inline constexpr float kPartSinglePhaseVolts = 220.0f;
inline constexpr float kPartThreePhaseVolts = 380.0f;

// Builders the families' tables share.
// Picture numbers 0 .. last.
std::vector<int> PartPictureRange(int last);
// States 0 .. last, state n showing picture n; state 0 is the damaged one, entered with the short-
// circuit effect (6).
std::vector<SPartStateRow> PartPlainStates(int last);
// A kind row with its naming fields set and everything else at its default.
SPartKindRow NamedPartKindRow(int kind, const char* className, const char* displayName, const char* stem,
                              const char* defaultPicture);
// A device row: category, type, margins (left, top, right, bottom), symbol box and terminals.
SPartDeviceRow MakePartDeviceRow(std::int32_t category, std::int32_t type, const int (&margins)[4], int boxWidth,
                                 int boxHeight, std::vector<SPartPoint> terminals);

// The rows of every kind whose family is built, in kind order.
std::span<const SPartKindRow> AllPartKindRows();
// Null for an id without a row.
const SPartKindRow* FindPartKindRow(int kind);
// "<stem>_<NN>.kgb".
std::string PartPictureName(const char* stem, int picture);
// The colour (ARGB) the kind's first lamp device lights in; 0 for a kind without a lamp.
std::uint32_t PartKindLampColour(int kind);

// The families' rows, each in its own source; AllPartKindRows() joins them.
std::span<const SPartKindRow> SupplyAndLoadKindRows();     // 1-12, 61-73, 75-79
std::span<const SPartKindRow> ContactorAndGuardKindRows(); // 33-52
std::span<const SPartKindRow> TimedRelayKindRows();        // 53-60, 74
std::span<const SPartKindRow> SwitchKindRows();            // 13-32
