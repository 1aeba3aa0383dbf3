#pragma once
// The help topic of a wiring part kind: the key of its page in the element help book ("zv_mc" is
// the page "zv_mc.html") and the key of its operation page ("<key>_op.html"). Both are the same
// but for two kinds, whose operation pages are those of a related switch. Header only, so that the
// help book's generator checks its pages against the very table the description window uses.
#include <string_view>

namespace parthelp {

// The key of every kind the table does not hold (the lamp push switch, kinds outside 1-79).
inline constexpr std::string_view kNoTopic = "zv_no";

struct CKindTopicRow {
    int first; // the kinds first .. last share the keys
    int last;
    std::string_view page;
    std::string_view operation;
};

inline constexpr CKindTopicRow kKindTopics[] = {
    // The supplies have a page of their own: a supply placed from the palette gives 0 V, and its
    // page says where the voltage is set.
    {1, 12, "zv_power", "zv_power"},
    {13, 14, "zv_toggle_switch_c", "zv_toggle_switch_c"},
    {15, 15, "zv_cam_switch", "zv_cam_switch"},
    {18, 18, "zv_selector_switch", "zv_selector_switch"},
    {19, 19, "zv_key_switch", "zv_key_switch"},
    {20, 20, "zv_emergency_switch", "zv_emergency_switch"},
    {21, 21, "zv_joungyoek_switch", "zv_joungyoek_switch"},
    {22, 22, "zv_push_switch_c", "zv_push_switch_c"},
    {24, 24, "zv_foot_switch", "zv_foot_switch"},
    {25, 25, "zv_limit_switch", "zv_limit_switch_c"},
    {26, 27, "zv_micro_switch_c", "zv_micro_switch_c"},
    {28, 28, "zv_residual_switch_c", "zv_residual_switch_c"},
    {29, 29, "zv_cover_knife_switch", "zv_cover_knife_switch"},
    {30, 30, "zv_cover_knife_switch", "zv_caver_knife_switch"},
    {31, 31, "zv_proximity_switch", "zv_proximity_switch"},
    {32, 32, "zv_photo_switch", "zv_photo_switch"},
    {33, 34, "zv_mccb", "zv_mccb"},
    {35, 36, "zv_elcb", "zv_elcb"},
    {37, 40, "zv_fuse", "zv_fuse"},
    {41, 42, "zv_eocr", "zv_eocr"},
    {43, 44, "zv_mc", "zv_mc"},
    {45, 47, "zv_thermal_relay", "zv_thermal_relay"},
    {48, 49, "zv_power_relay", "zv_power_relay"},
    {50, 52, "zv_relay_c", "zv_relay_c"},
    {53, 53, "zv_time_on", "zv_time_on"},
    {54, 54, "zv_time_off", "zv_time_off"},
    {55, 55, "zv_flicker_relay", "zv_flicker_relay"},
    {56, 56, "zv_counter", "zv_counter"},
    {57, 58, "zv_floatless_relay", "zv_floatless_relay"},
    {59, 60, "zv_temperature_relay", "zv_temperature_relay"},
    {61, 61, "zv_motor03", "zv_motor03"},
    {62, 62, "zv_motor01", "zv_motor01"},
    // The capacitor motor has a page of its own and the plain three-phase motor the three-phase
    // page: the pages their type codes lead to on the schematic side describe a three-phase motor
    // and a reverse-wired one.
    {63, 63, "zv_motor06", "zv_motor06"},
    {64, 64, "zv_motor05", "zv_motor05"},
    {65, 65, "zv_motor04", "zv_motor04"},
    {66, 70, "zv_lamp", "zv_lamp"},
    {71, 71, "zv_buzzer", "zv_buzzer"},
    {72, 72, "zv_bell", "zv_bell"},
    {73, 73, "zv_plc", "zv_plc"},
    {74, 74, "zv_sr_relay", "zv_sr_relay"},
    {75, 79, "zv_fixed", "zv_fixed"},
};

// The key of a kind: variant 0 the operation page's, any other variant the description page's.
inline constexpr std::string_view KeyForKind(int kind, int variant)
{
    for (const CKindTopicRow& row : kKindTopics)
        if (kind >= row.first && kind <= row.last)
            return variant == 0 ? row.operation : row.page;
    return kNoTopic;
}

} // namespace parthelp
