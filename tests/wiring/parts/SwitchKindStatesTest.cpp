// Every state of every switch and sensor kind: the picture it shows and the terminal pairs its
// devices conduct ("device:terminal-terminal").
#include "SwitchKindTestSupport.h"

#include "wiring/devices/LoadDevices.h"

namespace {

struct SwitchStateCase {
    int kind;
    int state;
    int picture;
    std::set<std::string> pairs;
};

const std::set<std::string> kNoPairs;

// clang-format off
const SwitchStateCase kSwitchStateCases[] = {
    // Toggles: common terminal 1 to 2 at rest; the 3-step's left (2) and right (3) swap pictures.
    {13, 0, 0, {"0:1-2"}}, {13, 1, 1, {"0:1-2"}}, {13, 2, 2, {"0:0-1"}},
    {14, 0, 0, kNoPairs}, {14, 1, 1, kNoPairs}, {14, 2, 3, {"0:1-2"}}, {14, 3, 2, {"0:0-1"}},
    // Cam lever: "OFF" row at rest and turning back, "ON" row from the first turn.
    {15, 0, 0, {"0:0-1"}}, {15, 1, 1, {"0:0-1"}}, {15, 2, 2, {"0:2-3"}}, {15, 3, 3, {"0:2-3"}},
    {15, 4, 4, {"0:0-1"}},
    // Current-measuring cam: "OFF" shorts rows 3 to 5; R, S, T.
    {16, 0, 0, {"0:3-9", "0:4-10", "0:5-11"}}, {16, 1, 1, {"0:3-9", "0:4-10", "0:5-11"}},
    {16, 2, 2, {"0:2-8", "0:3-9", "0:4-10"}}, {16, 3, 3, {"0:1-7", "0:3-9", "0:5-11"}},
    {16, 4, 4, {"0:0-6", "0:4-10", "0:5-11"}},
    // Voltage-measuring cam: "OFF" links nothing; R-S, S-T, T-R.
    {17, 0, 0, kNoPairs}, {17, 1, 1, kNoPairs}, {17, 2, 2, {"0:0-4", "0:3-7"}},
    {17, 3, 3, {"0:2-6", "0:3-7"}}, {17, 4, 4, {"0:1-5", "0:2-6"}},
    // Selector, key, emergency: the closed-at-rest contact stays closed when damaged.
    {18, 0, 0, {"0:0-1"}}, {18, 1, 1, {"0:0-1"}}, {18, 2, 2, {"1:0-1"}},
    {19, 0, 0, {"0:0-1"}}, {19, 1, 1, {"0:0-1"}}, {19, 2, 2, {"1:0-1"}},
    {20, 0, 0, {"0:0-1"}}, {20, 1, 1, {"0:0-1"}}, {20, 2, 2, {"1:0-1"}},
    // Forward/reverse: right (2) straight through, left (3) crossed, terminal 4 never.
    {21, 0, 0, kNoPairs}, {21, 1, 1, kNoPairs}, {21, 2, 2, {"0:0-1", "0:2-3"}},
    {21, 3, 3, {"0:0-3", "0:1-2"}},
    // Push switches: break contact at rest, make contact pressed; the lamp always conducts.
    {22, 0, 0, {"0:0-1"}}, {22, 1, 1, {"0:0-1"}}, {22, 2, 2, {"1:0-1"}},
    {23, 0, 0, {"0:0-1", "2:0-1"}}, {23, 1, 1, {"0:0-1", "2:0-1"}}, {23, 2, 2, {"1:0-1", "2:0-1"}},
    // Foot switch: common 0 to 1 at rest, to 2 pressed.
    {24, 0, 0, {"0:0-1"}}, {24, 1, 1, {"0:0-1"}}, {24, 2, 2, {"0:0-2"}},
    // Limit switch: from the right (2) shows picture 3, from the left (3) picture 2.
    {25, 0, 0, {"0:0-1"}}, {25, 1, 1, {"0:0-1"}}, {25, 2, 3, {"1:0-1"}}, {25, 3, 2, {"1:0-1"}},
    // Micro switches: common 0 to break side 2 at rest, to make side 1 actuated.
    {26, 0, 0, {"0:0-2"}}, {26, 1, 1, {"0:0-2"}}, {26, 2, 2, {"0:0-1"}},
    {27, 0, 0, {"0:0-2"}}, {27, 1, 1, {"0:0-2"}}, {27, 2, 2, {"0:0-1"}},
    // Stay-put switch: a damaged one opens both contacts; the contacts change at the push.
    {28, 0, 0, kNoPairs}, {28, 1, 1, {"0:0-1"}}, {28, 2, 2, {"1:0-1"}}, {28, 3, 3, {"1:0-1"}},
    {28, 4, 4, {"0:0-1"}},
    // Cover knife switches: a blown fuse's pole links nothing.
    {29, 0, 0, kNoPairs}, {29, 1, 1, kNoPairs}, {29, 2, 2, {"0:0-1", "1:0-1"}}, {29, 3, 3, {"1:0-1"}},
    {29, 4, 4, {"0:0-1"}}, {29, 5, 5, kNoPairs},
    {30, 0, 0, kNoPairs}, {30, 1, 1, kNoPairs}, {30, 2, 2, {"0:0-1", "1:0-1", "2:0-1"}},
    {30, 3, 3, {"1:0-1", "2:0-1"}}, {30, 4, 4, {"0:0-1", "1:0-1"}}, {30, 5, 5, {"0:0-1", "2:0-1"}},
    {30, 6, 6, {"2:0-1"}}, {30, 7, 7, {"0:0-1"}}, {30, 8, 8, {"1:0-1"}}, {30, 9, 9, kNoPairs},
    // Sensors: supply (device 0) linked unless damaged, output (1) only while detecting.
    {31, 0, 0, kNoPairs}, {31, 1, 1, {"0:0-1"}}, {31, 2, 2, {"0:0-1", "1:0-1"}},
    {32, 0, 0, kNoPairs}, {32, 1, 1, {"0:0-1"}}, {32, 2, 2, {"0:0-1", "1:0-1"}},
};
// clang-format on

class SwitchKindStates : public switchtest::SwitchKindBench {};

} // namespace

TEST_F(SwitchKindStates, EachStateShowsItsPictureAndConductsItsPairs)
{
    for (const SwitchStateCase& c : kSwitchStateCases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " state " << c.state);
        const auto part = MakePart(c.kind);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->SetState(c.state), 1);
        EXPECT_EQ(part->GetImage().GetFileName(), PartPictureName(part->GetRow().stem, c.picture));
        EXPECT_EQ(ConductingPairs(*part), c.pairs);
    }
}

TEST_F(SwitchKindStates, EveryStateOfEveryKindIsInTheTable)
{
    for (int kind = 13; kind <= 32; ++kind) {
        const SPartKindRow* row = FindPartKindRow(kind);
        ASSERT_NE(row, nullptr) << kind;
        std::size_t listed = 0;
        for (const SwitchStateCase& c : kSwitchStateCases)
            listed += c.kind == kind ? 1 : 0;
        EXPECT_EQ(listed, row->states.size()) << kind;
    }
}

TEST_F(SwitchKindStates, TheIlluminatedPushSwitchShowsItsLampOnlyWhileHeld)
{
    const auto part = MakePart(23);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(DevicePosition(*part, 2), 0);
    part->SetState(2);
    EXPECT_EQ(DevicePosition(*part, 2), 1);
    auto& lamp = dynamic_cast<CCirLamp&>(part->Devices()[2]->GetCircuitObj());
    EXPECT_EQ(lamp.GetLampColor(), 0xFFFF0000u);
    // A powered lamp does not change the part's picture.
    part->OnDeviceEnergized(1, part->Devices()[2]);
    EXPECT_EQ(part->GetState(), 2);
    part->SetState(1);
    part->OnDeviceEnergized(1, part->Devices()[2]);
    EXPECT_EQ(part->GetState(), 1);
    EXPECT_EQ(DevicePosition(*part, 2), 0);
}

TEST_F(SwitchKindStates, FirstContactsAndPolesCarryTheirLinkLengths)
{
    const std::pair<int, int> lengths[] = {{18, 45}, {19, 55}, {20, 45}, {22, 45}, {23, 48}, {24, 23},
                                           {25, 27}, {26, 45}, {27, 45}, {28, 45}, {29, 48}, {30, 80}};
    for (const auto& [kind, length] : lengths) {
        const auto part = MakePart(kind);
        ASSERT_NE(part, nullptr);
        auto& first = dynamic_cast<CCirDevice&>(part->Devices()[0]->GetCircuitObj());
        EXPECT_EQ(first.GetLinkLength(), length) << kind;
        if (part->Devices().size() > 1) {
            EXPECT_EQ(dynamic_cast<CCirDevice&>(part->Devices()[1]->GetCircuitObj()).GetLinkLength(), 0) << kind;
        }
    }
}

TEST_F(SwitchKindStates, EachPictureIsTheSizeOfItsDeviceAreas)
{
    for (int kind = 13; kind <= 32; ++kind) {
        const SPartKindRow* row = FindPartKindRow(kind);
        ASSERT_NE(row, nullptr) << kind;
        for (const SPartDeviceRow& d : row->devices) {
            EXPECT_EQ(d.margins[0] + d.boxWidth + d.margins[2], row->width) << kind;
            EXPECT_EQ(d.margins[1] + d.boxHeight + d.margins[3], row->height) << kind;
        }
        // Every hotspot lies inside the picture.
        for (const SPartHotspotRow& h : row->hotspots) {
            EXPECT_LT(h.insets[0] + h.insets[2], row->width) << kind << " hotspot " << h.id;
            EXPECT_LT(h.insets[1] + h.insets[3], row->height) << kind << " hotspot " << h.id;
        }
    }
}
