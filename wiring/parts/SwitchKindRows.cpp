/*
 * Builds the fixed descriptions of part kinds 13 to 32, one row per kind, and hands them out as a
 * read-only view. Two small helpers fill in the picture and state lists of kinds whose states and
 * pictures run in step; kinds with crossed pictures spell their states out. The rows are assembled
 * on the first request and kept for the rest of the run, so later requests cost nothing more than
 * the view.
 */
#include "wiring/parts/PartKindTable.h"

// The switches the learner operates with the mouse (toggles, cams, selector, key, emergency,
// forward/reverse, push, foot, limit, micro, stay-put and cover knife switches) and the two
// three-wire sensors. The picture size is the device area: margins plus symbol box, the same for
// every device of a kind. Link lengths and the lamp colour of the illuminated push switch are not
// table fields; SwitchKinds.cpp gives them at construction.

namespace {

// States 0 .. last, picture n for state n, the damaged state 0 with the short-circuit effect.
std::vector<SPartStateRow> SwitchKindPlainStates(int last)
{
    std::vector<SPartStateRow> states;
    // The bound is inclusive, so last = 2 gives three rows: {0, 0, 6}, {1, 1, -1} and {2, 2, -1}.
    // Only state 0 carries the effect number 6.
    for (int s = 0; s <= last; ++s)
        states.push_back({s, s, s == 0 ? 6 : -1});
    return states;
}

// Lists the picture numbers 0 to last inclusive, so the count is last + 1: an argument of 4 gives
// five pictures. It has to reach the highest picture named in the same row's states, which is why
// both helpers get the same argument in rows that use the two together.
std::vector<int> SwitchKindPictureRange(int last)
{
    std::vector<int> pictures;
    for (int n = 0; n <= last; ++n)
        pictures.push_back(n);
    return pictures;
}

// Rows are filled by position, so two neighbouring numbers such as width and height can be swapped
// without a compile error. A check by hand: the device of kind 13 has margins {3, 60, 4, 17} and a
// 57 by 32 box, so the width is 3 + 57 + 4 = 64 and the height 60 + 32 + 17 = 109, the picture
// size given above it. When a picture size changes, the margins of every device in the row must
// change with it.
std::vector<SPartKindRow> MakeSwitchKindRows()
{
    std::vector<SPartKindRow> rows;
    // Taking the row by value lets each braced list below build a complete SPartKindRow at the
    // call; the row is then moved into the vector.
    auto add = [&rows](SPartKindRow row) { rows.push_back(std::move(row)); };

    // ---- Toggle switches ----
    add({13,
         "CToggleSwitch2Step",
         "토글스위치(2단)",
         "Toggle_Switch_2Step",
         "Toggle_Switch_2Step_01.kgb",
         64,
         109,
         SwitchKindPictureRange(2),
         SwitchKindPlainStates(2),
         {4, 60, 7, 19},
         {{1, 5, 0, {3, 60, 4, 17}, 57, 32, {{5, 100}, {30, 100}, {55, 100}}}},
         {{1, 7, {0, 0, 1, 65}}}});
    // The left position (state 2) shows picture 3 and the right one (state 3) picture 2.
    add({14,
         "CToggleSwitch3Step",
         "토글스위치(3단)",
         "Toggle_Switch_3Step",
         "Toggle_Switch_3Step_01.kgb",
         74,
         120,
         SwitchKindPictureRange(3),
         {{0, 0, 6}, {1, 1, -1}, {2, 3, -1}, {3, 2, -1}},
         {8, 64, 12, 16},
         {{1, 5, 0, {8, 64, 12, 16}, 54, 40, {{15, 110}, {35, 110}, {60, 110}}}},
         {{1, 7, {23, 0, 26, 77}}, {2, 1, {0, 0, 51, 77}}, {3, 3, {47, 0, 0, 77}}}});

    // ---- Cam switches ----
    add({15,
         "CCamSwitchLever",
         "캠스위치(레버형)",
         "Cam_Switch_Lever",
         "Cam_Switch_Lever_01.kgb",
         302,
         248,
         SwitchKindPictureRange(4),
         SwitchKindPlainStates(4),
         {93, 5, 94, 129},
         {{1, 5, 0, {93, 5, 92, 127}, 117, 116, {{75, 25}, {225, 25}, {75, 60}, {225, 60}}}},
         {{4, 0, {104, 19, 167, 203}},
          {2, 0, {165, 19, 107, 203}},
          {4, 0, {150, 126, 64, 8}},
          {2, 0, {61, 126, 152, 8}}}});
    // Twelve terminals belong to a single device here, in two columns at x = 20 and x = 170, with
    // rows 20 apart. The four mouse areas carry the numbers 1 to 4, matching the states other than
    // the damaged one.
    add({16,
         "CCamSwitchCM",
         "캠스위치(전류측정용)",
         "Cam_Switch_CM",
         "Cam_Switch_CM_01.kgb",
         188,
         127,
         SwitchKindPictureRange(4),
         SwitchKindPlainStates(4),
         {31, 5, 32, 6},
         {{1,
           5,
           0,
           {31, 5, 30, 4},
           127,
           118,
           {{20, 10},
            {20, 30},
            {20, 50},
            {20, 70},
            {20, 90},
            {20, 110},
            {170, 10},
            {170, 30},
            {170, 50},
            {170, 70},
            {170, 90},
            {170, 110}}}},
         {{1, 0, {35, 50, 130, 52}}, {2, 0, {48, 20, 117, 89}}, {3, 0, {80, 8, 83, 102}}, {4, 0, {116, 19, 50, 92}}}});
    // Same picture size as kind 16, but eight terminals in rows 25 apart. The side margins are 35
    // and 35 around a 118 wide box, which again makes 188.
    add({17,
         "CCamSwitchVM",
         "캠스위치(전압측정용)",
         "Cam_Switch_VM",
         "Cam_Switch_VM_01.kgb",
         188,
         127,
         SwitchKindPictureRange(4),
         SwitchKindPlainStates(4),
         {35, 5, 37, 6},
         {{1,
           5,
           0,
           {35, 5, 35, 4},
           118,
           118,
           {{20, 25}, {20, 50}, {20, 75}, {20, 100}, {170, 25}, {170, 50}, {170, 75}, {170, 100}}}},
         {{1, 0, {38, 50, 134, 54}}, {2, 0, {48, 18, 116, 89}}, {3, 0, {81, 8, 83, 104}}, {4, 0, {116, 16, 51, 87}}}});

    // ---- Selector, key and emergency switches ----
    add({18,
         "CSelectorSwitch",
         "셀렉터스위치",
         "Selector_Switch",
         "Selector_Switch_01.kgb",
         109,
         173,
         SwitchKindPictureRange(2),
         SwitchKindPlainStates(2),
         {17, 106, 20, 8},
         {{1, 5, 0, {20, 109, 26, 45}, 63, 19, {{25, 120}, {80, 120}}},
          {1, 5, 0, {20, 149, 26, 5}, 63, 19, {{25, 160}, {80, 160}}}},
         {{1, 0, {0, 0, 0, 146}}}});
    // Two devices sit one above the other, and each must add up to the full picture height by
    // itself: 164 + 19 + 55 and 212 + 19 + 7 both give 238. Moving a box down therefore takes from
    // its bottom margin what it adds to the top.
    add({19,
         "CKeySwitch",
         "키스위치",
         "Key_Switch",
         "Key_Switch_01.kgb",
         94,
         238,
         SwitchKindPictureRange(2),
         SwitchKindPlainStates(2),
         {3, 159, 7, 6},
         {{1, 5, 0, {8, 164, 10, 55}, 76, 19, {{10, 175}, {80, 175}}},
          {1, 5, 0, {8, 212, 10, 7}, 76, 19, {{15, 220}, {75, 220}}}},
         {{1, 0, {0, 0, 0, 190}}}});
    add({20,
         "CEmergencySwitch",
         "비상스위치",
         "Emergency_Switch",
         "Emergency_Switch_01.kgb",
         79,
         178,
         SwitchKindPictureRange(2),
         SwitchKindPlainStates(2),
         {5, 110, 5, 7},
         {{1, 5, 0, {7, 114, 7, 45}, 65, 19, {{10, 125}, {70, 125}}},
          {1, 5, 0, {7, 152, 7, 7}, 65, 19, {{10, 165}, {70, 165}}}},
         {{1, 0, {0, 0, 0, 155}}}});

    // ---- Forward/reverse switch ----
    add({21,
         "CForwardReverseSwitch3Step",
         "정역스위치",
         "Forward_Reverse_Switch_3Step",
         "Forward_Reverse_Switch_3Step_01.kgb",
         218,
         327,
         SwitchKindPictureRange(3),
         SwitchKindPlainStates(3),
         {73, 145, 68, 82},
         {{1, 5, 0, {73, 145, 66, 79}, 79, 103, {{55, 155}, {55, 195}, {55, 240}, {165, 195}, {165, 235}}}},
         {{3, 0, {32, 0, 137, 216}}, {1, 0, {81, 0, 81, 216}}, {2, 0, {137, 0, 36, 216}}}});

    // ---- Push and foot switches ----
    add({22,
         "CPushSwitch",
         "누름스위치",
         "Push_Switch",
         "Push_Switch_01.kgb",
         74,
         139,
         SwitchKindPictureRange(2),
         SwitchKindPlainStates(2),
         {4, 76, 8, 8},
         {{1, 6, 0, {6, 79, 9, 41}, 59, 19, {{10, 90}, {60, 90}}},
          {1, 6, 0, {6, 113, 9, 7}, 59, 19, {{10, 125}, {60, 125}}}},
         {{1, 0, {0, 0, 0, 114}}}});
    // The third device is the lamp, with a category of its own (8 instead of 1) and its own
    // terminal pair at y = 180, below those of the two contacts. Its box is much taller than
    // theirs, yet it fills the same area: 86 + 100 + 2 = 188.
    add({23,
         "CPushSwitchRampType",
         "누름스위치(조광형)",
         "Push_Switch_RampType",
         "Push_Switch_RampType_01.kgb",
         79,
         188,
         SwitchKindPictureRange(2),
         SwitchKindPlainStates(2),
         {3, 87, 5, 4},
         {{1, 6, 0, {6, 109, 8, 60}, 65, 19, {{10, 120}, {70, 120}}},
          {1, 6, 0, {6, 149, 8, 20}, 65, 19, {{10, 155}, {70, 155}}},
          {8, 6, 0, {8, 86, 9, 2}, 62, 100, {{20, 180}, {55, 180}}}},
         {{1, 0, {0, 13, 0, 148}}}});
    // The three terminals stand in a column at x = 235, well outside the symbol box, which ends at
    // 77 + 77 = 154. Terminal positions are thus measured from the picture's corner and not from
    // the box.
    add({24,
         "CFootSwitch",
         "발판스위치",
         "Foot_Switch",
         "Foot_Switch_01.kgb",
         248,
         94,
         SwitchKindPictureRange(2),
         SwitchKindPlainStates(2),
         {77, 34, 87, 29},
         {{1, 7, 0, {77, 32, 94, 30}, 77, 32, {{235, 25}, {235, 45}, {235, 65}}}},
         {{1, 0, {89, 8, 82, 65}}}});

    // ---- Limit and micro switches ----
    // Actuated from the right (state 2) shows picture 3, from the left (state 3) picture 2.
    add({25,
         "CLimitSwitchLeverType",
         "리밋스위치(레버형)",
         "Limit_Switch_LeverType",
         "Limit_Switch_LeverType_01.kgb",
         262,
         267,
         SwitchKindPictureRange(3),
         {{0, 0, 6}, {1, 1, -1}, {2, 3, -1}, {3, 2, -1}},
         {96, 177, 101, 45},
         {{1, 7, 0, {96, 180, 99, 67}, 67, 20, {{105, 185}, {155, 185}}},
          {1, 7, 0, {96, 200, 99, 47}, 67, 20, {{110, 220}, {155, 220}}}},
         {{2, 0, {0, 13, 179, 209}}, {3, 0, {181, 13, 1, 209}}}});
    // One device with three terminals, unlike the limit switch above, which has two devices with
    // two terminals each.
    add({26,
         "CMicroSwitchLongtHead",
         "마이크로스위치(장형)",
         "Micro_Switch_LongtHead",
         "Micro_Switch_LongtHead_01.kgb",
         183,
         114,
         SwitchKindPictureRange(2),
         SwitchKindPlainStates(2),
         {3, 49, 83, 24},
         {{1, 7, 0, {6, 52, 92, 24}, 85, 38, {{10, 100}, {55, 100}, {95, 100}}}},
         {{1, 0, {84, 0, 2, 88}}}});
    // Its terminals have the same x positions as those of kind 26. The narrower picture comes from
    // the right margin, 48 instead of 92: 6 + 85 + 48 = 139.
    add({27,
         "CMicroSwitchShortHead",
         "마이크로스위치(단형)",
         "Micro_Switch_ShortHead",
         "Micro_Switch_ShortHead_01.kgb",
         139,
         119,
         SwitchKindPictureRange(2),
         SwitchKindPlainStates(2),
         {5, 55, 39, 21},
         {{1, 7, 0, {6, 58, 48, 21}, 85, 40, {{10, 110}, {55, 110}, {95, 110}}}},
         {{1, 0, {42, 0, 1, 93}}}});

    // ---- Stay-put switch ----
    add({28,
         "CRemainingSwitch",
         "조작잔류스위치",
         "Remaining_Switch",
         "Remaining_Switch_01.kgb",
         74,
         139,
         SwitchKindPictureRange(4),
         SwitchKindPlainStates(4),
         {4, 76, 8, 8},
         {{1, 8, 0, {6, 79, 9, 41}, 59, 19, {{10, 90}, {60, 90}}},
          {1, 8, 0, {6, 113, 9, 7}, 59, 19, {{10, 125}, {60, 125}}}},
         {{1, 0, {0, 0, 0, 114}}}});

    // ---- Cover knife switches ----
    add({29,
         "CCoverKnifeSwitch2Fuse",
         "커버나이프 스위치(단상 2선식)",
         "Cover_Knife_Switch_2Fuse",
         "Cover_Knife_Switch_2Fuse_01.kgb",
         99,
         248,
         SwitchKindPictureRange(5),
         SwitchKindPlainStates(5),
         {13, 65, 14, 32},
         {{1, 9, 0, {16, 66, 63, 32}, 20, 150, {{25, 55}, {25, 230}}},
          {1, 9, 0, {66, 66, 13, 32}, 20, 150, {{75, 55}, {75, 230}}}},
         {{2, 4, {12, 0, 13, 204}}, {1, 2, {11, 155, 13, 42}}}});
    // One device per pole, each with its terminals at the top and bottom of its own column (x =
    // 20, 60 and 105). The ten states 0 to 9 compare with six for the two-pole kind 29, so code
    // that handles states cannot share one upper limit for both.
    add({30,
         "CCoverKnifeSwitch3Fuse",
         "커버나이프 스위치(3상 3선식)",
         "Cover_Knife_Switch_3Fuse",
         "Cover_Knife_Switch_3Fuse_01.kgb",
         124,
         262,
         SwitchKindPictureRange(9),
         SwitchKindPlainStates(9),
         {11, 70, 12, 32},
         {{1, 9, 0, {13, 72, 91, 35}, 20, 155, {{20, 60}, {20, 240}}},
          {1, 9, 0, {53, 72, 51, 35}, 20, 155, {{60, 60}, {60, 240}}},
          {1, 9, 0, {95, 72, 9, 35}, 20, 155, {{105, 60}, {105, 240}}}},
         {{2, 4, {14, 0, 16, 209}}, {1, 2, {15, 168, 15, 38}}}});

    // ---- Sensors: the supply (a coil's category) and the output (a contact's) share one area ----
    add({31,
         "CProximitySensor",
         "근접스위치",
         "Proximity_Sensor",
         "Proximity_Sensor_01.kgb",
         198,
         134,
         SwitchKindPictureRange(2),
         SwitchKindPlainStates(2),
         {110, 60, 32, 26},
         {{7, 10, 0, {112, 60, 32, 34}, 54, 40, {{185, 60}, {185, 80}}},
          {3, 10, 0, {112, 60, 32, 34}, 54, 40, {{185, 60}, {185, 100}}}},
         {{-1, 0, {0, 0, 172, 88}}}});
    // As with kind 31, the first terminal of the supply and that of the output are the same point,
    // here (205, 60), so the two devices have three distinct terminal positions between them and
    // not four.
    add({32,
         "CPhotoSensor",
         "광전자스위치",
         "Photo_Sensor",
         "Photo_Sensor_01.kgb",
         218,
         153,
         SwitchKindPictureRange(2),
         SwitchKindPlainStates(2),
         {130, 55, 33, 45},
         {{7, 11, 0, {136, 58, 32, 55}, 50, 40, {{205, 60}, {205, 80}}},
          {3, 11, 0, {136, 58, 32, 55}, 50, 40, {{205, 60}, {205, 100}}}},
         {{-1, 0, {0, 0, 193, 107}}}});
    return rows;
}

} // namespace

// The view stays valid after the return because the vector behind it is static and const; a view
// of a local vector would dangle. Rows come in ascending kind order without gaps, kind 13 first
// and kind 32 last.
std::span<const SPartKindRow> SwitchKindRows()
{
    // Initialised once, on the first call, and the language makes that safe even when several
    // threads call at the same time.
    static const std::vector<SPartKindRow> rows = MakeSwitchKindRows();
    return rows;
}
