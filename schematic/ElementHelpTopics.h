#pragma once
// The help topic of a schematic element: its type code, state and terminal count give a code, and
// one table turns the code into a topic key. The key names the element's page in the help book
// ("zv_lamp" is the page "zv_lamp.html") and its operation page. Header only, so the help book's
// generator uses the very table the description window uses.
#include <cstdint>
#include <string_view>

namespace helptopic {

// The key of every code the table does not hold.
inline constexpr std::string_view kNoTopic = "zv_no";

struct CTopicRow {
    std::string_view key;
    std::int32_t codes[8];
    int count;
};

inline constexpr CTopicRow kTopics[] = {
    {"zv_toggle_switch_a", {5, 505}, 2},
    {"zv_push_switch_a", {6, 506}, 2},
    {"zv_micro_switch_a", {7, 507}, 2},
    {"zv_residual_switch_a", {8, 508}, 2},
    {"zv_caver_knife_switch", {9, 59, 109, 159, 209, 509}, 6},
    {"zv_proximity_switch", {10, 60, 110, 160, 210, 510}, 6},
    {"zv_photo_switch", {11, 61, 111, 161, 211, 511}, 6},
    {"zv_mccb", {12, 62, 112, 162, 212, 512}, 6},
    {"zv_elcb", {13, 63, 113, 163, 213, 513}, 6},
    {"zv_fuse", {14, 64, 114, 164, 214, 514}, 6},
    {"zv_eocr", {15, 65, 115, 165, 215, 515}, 6},
    {"zv_mc", {16, 66, 116, 166, 216, 516}, 6},
    {"zv_thermal_relay", {17, 67, 117, 167, 217, 517}, 6},
    {"zv_relay_a", {18, 518}, 2},
    {"zv_time_on", {19, 69, 119, 169, 219, 519}, 6},
    {"zv_time_off", {20, 70, 120, 170, 220, 520}, 6},
    {"zv_time", {21, 71, 121, 171, 221, 521}, 6},
    {"zv_counter", {22, 72, 122, 172, 222, 522}, 6},
    {"zv_floatless_relay", {23, 73, 123, 136, 173, 223, 236, 523}, 8},
    {"zv_temperature_relay", {24, 37, 74, 124, 174, 224, 524, 537}, 8},
    {"zv_motor03", {25, 75, 125, 175, 225, 525}, 6},
    {"zv_motor01", {26, 76, 126, 176, 226, 526}, 6},
    {"zv_motor05", {27, 77, 127, 177, 227, 527}, 6},
    {"zv_motor02", {28, 78, 128, 178, 228, 528}, 6},
    {"zv_motor04", {29, 79, 129, 179, 229, 529}, 6},
    {"zv_lamp", {30, 80, 130, 180, 230, 530}, 6},
    {"zv_buzzer", {31, 81, 131, 181, 231, 531}, 6},
    {"zv_bell", {32, 82, 132, 182, 232, 532}, 6},
    {"zv_plc", {33, 83, 133, 183, 233, 533}, 6},
    {"zv_sr_relay", {34, 84, 134, 184, 234, 534}, 6},
    {"zv_toggle_switch_b", {55, 155}, 2},
    {"zv_push_switch_b", {56, 156}, 2},
    {"zv_micro_switch_b", {57, 157}, 2},
    {"zv_residual_switch_b", {58, 158}, 2},
    {"zv_relay_b", {68, 168}, 2},
    {"zv_toggle_switch_c", {105, 205}, 2},
    {"zv_residual_switch_c", {108, 208}, 2},
    {"zv_relay_c", {118, 218}, 2},
};

// The coil category: a two-terminal coil counts as a three-terminal element.
inline constexpr std::int32_t kCategoryCoil = 7;

inline std::string_view KeyOfCode(std::int32_t code)
{
    for (const CTopicRow& row : kTopics)
        for (int i = 0; i < row.count; ++i)
            if (row.codes[i] == code)
                return row.key;
    return kNoTopic;
}

// The code of the description page. A state other than 0 or 1 (a tripped breaker, say) shows the
// rest-state topic rather than whatever the window showed before.
inline std::int32_t DescriptionCode(std::int32_t type, std::int32_t category, std::int32_t state, int terminals)
{
    if (terminals == 3 || (category == kCategoryCoil && terminals == 2))
        return type + 100;
    return state == 1 ? type + 50 : type;
}

// The code of the operation page, with its own offsets; for every type code up to 50 it leads to
// the same key as the description code.
inline std::int32_t OperationCode(std::int32_t type, std::int32_t category, std::int32_t state, int terminals)
{
    if (terminals == 3 || (category == kCategoryCoil && terminals == 2))
        return type + 200;
    return state == 1 ? type + 150 : type + 500;
}

// The key an element's description shows.
inline std::string_view KeyOfElement(std::int32_t type, std::int32_t category, std::int32_t state, int terminals)
{
    return KeyOfCode(DescriptionCode(type, category, state, terminals));
}

} // namespace helptopic
