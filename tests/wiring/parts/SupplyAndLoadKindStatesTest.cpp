// What each state of the sources, motors, PLC unit, terminal blocks and signals shows, sounds and
// pushes into the devices, and the geometry their rows give.
#include "PartKindTestSupport.h"

#include "wiring/devices/CCirDevice.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindTable.h"

#include <gtest/gtest.h>

using namespace partstest;

namespace {

// Both markers are negative because effect numbers start at 0, so the test can tell a real effect
// from a marker with c.sound >= 0.
constexpr int kSupplyStatesNoSound = -1;
constexpr int kSupplyStatesStops = -2;

struct SupplyStateCase {
    int kind;
    std::int32_t state;
    const char* picture;
    int sound; // effect played, or none, or the part's effect stopped
    // The position expected of every device in the part, not only the first: for kind 79 each pole
    // must report 1.
    std::int32_t position;
};

// Gives each test a factory and a host that logs sounds. Make passes ownership from the CObj
// pointer to a CPartKind pointer, which is null if the object is of another class.
class SupplyAndLoadKindStates : public ::testing::Test {
protected:
    SupplyAndLoadKindStates() { m_context.SetHost(&m_host); }
    std::unique_ptr<CPartKind> Make(int kind, int withName = 1, int initState = 1)
    {
        return std::unique_ptr<CPartKind>(
            dynamic_cast<CPartKind*>(m_factory.CreateObjectByType(kind, withName, initState).release()));
    }
    // A part with too few devices, or a device that is not a CCirDevice, throws here, so the test
    // fails instead of comparing a meaningless value.
    static std::int32_t PositionOf(CPartKind& part, std::size_t device)
    {
        return dynamic_cast<CCirDevice&>(part.Devices().at(device)->GetCircuitObj()).GetPosition();
    }
    CWiringContext m_context;
    PartTestHost m_host;
    CPartFactory m_factory;
};

} // namespace

TEST_F(SupplyAndLoadKindStates, EachStateShowsSoundsAndPushesWhatItsKindSays)
{
    // State and picture number need not agree, so both are spelled out. For the motor of kind 64,
    // state 2 gives picture 03, effect 3 and position 2, while state 3 gives picture 02, the same
    // effect and position 3.
    const SupplyStateCase cases[] = {
        {1, 0, "DC_Power_00.kgb", 6, 0},
        {1, 1, "DC_Power_01.kgb", kSupplyStatesNoSound, 0},
        {10, 0, "AC_Power_RST_00.kgb", 6, 0},
        {61, 0, "DC_Motor_00.kgb", 6, 0},
        {62, 0, "AC_Motor_1Phase_3Line_01.kgb", 6, 0}, // no damaged picture
        {63, 0, "AC_Motor_1Phase_5Line_01.kgb", 6, 0},
        {64, 1, "AC_Motor_3Phase_4Line_01.kgb", kSupplyStatesStops, 0},
        {64, 2, "AC_Motor_3Phase_4Line_03.kgb", 3, 2}, // reverse shows picture 3
        {64, 3, "AC_Motor_3Phase_4Line_02.kgb", 3, 3}, // forward shows picture 2
        {65, 3, "AC_Motor_3Phase_8Line_02.kgb", 3, 3},
        {73, 0, "PLC_ZP4_00.kgb", 6, 0},
        {73, 1, "PLC_ZP4_01.kgb", kSupplyStatesNoSound, 1},
        {75, 0, "Terminal_Block_3P_00.kgb", 6, 0},
        {77, 1, "Terminal_Block_10P_01.kgb", kSupplyStatesNoSound, 1},
        {79, 2, "Terminal_Block_20P_01.kgb", kSupplyStatesNoSound, 1},
        {66, 0, "White_Lamp_00.kgb", 6, 0},
        {69, 1, "Orange_Lamp_01.kgb", kSupplyStatesStops, 0},
        {71, 2, "Buzzer_02.kgb", kSupplyStatesNoSound, 1},
        {72, 2, "Bell_02.kgb", kSupplyStatesNoSound, 1},
    };
    for (const SupplyStateCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " state " + std::to_string(c.state));
        const auto part = Make(c.kind);
        // Something playing beforehand shows whether the state stops it.
        part->PlayEffect(8);
        // The logs are emptied after effect 8 has started, so they hold only what SetState causes.
        // The handle read next is the one a replacing effect has to stop.
        m_host.played.clear();
        m_host.stopped.clear();
        const std::int32_t before = part->GetEffectHandle();

        ASSERT_EQ(part->SetState(c.state), 1);
        EXPECT_EQ(part->GetImage().GetFileName(), c.picture);
        if (c.sound >= 0) {
            EXPECT_EQ(m_host.played, std::vector<int>({c.sound}));
            EXPECT_EQ(m_host.stopped, std::vector<std::int32_t>({before})); // a new effect stops the old
        } else {
            EXPECT_TRUE(m_host.played.empty());
            // Covers both silent outcomes: with kSupplyStatesStops the list must have an entry,
            // with kSupplyStatesNoSound it must be empty, meaning effect 8 plays on.
            EXPECT_EQ(m_host.stopped.empty(), c.sound != kSupplyStatesStops);
        }
        for (std::size_t d = 0; d < part->Devices().size(); ++d)
            EXPECT_EQ(PositionOf(*part, d), c.position);
    }
}

TEST_F(SupplyAndLoadKindStates, AStateTheKindDoesNotKnowIsRefused)
{
    // Each pair asks for a state its kind does not have: kind 64 takes 3 in the table above but
    // not 4. A refusal returns 0 and leaves the picture at number 1.
    for (const auto& [kind, state] : std::vector<std::pair<int, std::int32_t>>{{4, 2}, {64, 4}, {75, 3}, {68, 3}}) {
        const auto part = Make(kind);
        EXPECT_EQ(part->SetState(state), 0) << kind;
        EXPECT_EQ(part->GetImage().GetFileName(), PartPictureName(part->GetRow().stem, 1)) << kind;
    }
}

TEST_F(SupplyAndLoadKindStates, PartSizesFollowTheirDevicesMarginsAndBoxes)
{
    struct SupplySizeCase {
        int kind;
        int width;
        int height;
    };
    for (const SupplySizeCase& c :
         {SupplySizeCase{1, 93, 110}, SupplySizeCase{2, 91, 93}, SupplySizeCase{5, 120, 95},
          SupplySizeCase{12, 147, 95}, SupplySizeCase{61, 312, 188}, SupplySizeCase{65, 312, 188},
          SupplySizeCase{66, 81, 175}, SupplySizeCase{71, 99, 188}, SupplySizeCase{72, 168, 94},
          SupplySizeCase{73, 312, 183}, SupplySizeCase{75, 119, 64}, SupplySizeCase{79, 530, 64}}) {
        const SPartKindRow* row = FindPartKindRow(c.kind);
        // Ends the test on an unknown kind, since the row is dereferenced right after.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->width, c.width) << c.kind;
        EXPECT_EQ(row->height, c.height) << c.kind;
    }
}

TEST_F(SupplyAndLoadKindStates, TheTwentyPoleBlockSitsItsPolesFromTheNinthFiveFurtherLeft)
{
    const auto block = Make(79);
    // With the top-left corner at the origin, terminal positions equal offsets inside the picture.
    block->MoveTo(CRect(0, 0, 530, 64), 0);
    EXPECT_EQ(PartTerminalAt(*block, 7, 0), CPoint(210, 15));
    // Poles stand 25 apart, yet the ninth (index 8) is only 20 from the eighth: 210 + 25 - 5 =
    // 230. The spacing then returns to 25, so index 19 lies at 230 + 11 * 25 = 505.
    EXPECT_EQ(PartTerminalAt(*block, 8, 0), CPoint(230, 15));
    EXPECT_EQ(PartTerminalAt(*block, 8, 1), CPoint(230, 50));
    EXPECT_EQ(PartTerminalAt(*block, 19, 1), CPoint(505, 50));
}

TEST_F(SupplyAndLoadKindStates, ATerminalBlockReadBackKeepsStateTwoWithPictureOne)
{
    const auto block = Make(76);
    // A terminal block starts in state 2, unlike the lamps and motors, which start in 1.
    ASSERT_EQ(block->GetState(), 2);
    const PartBytes bytes = StoreObject(*block);
    const auto again = Make(76, 0, 0);
    // LoadObject also fails when bytes are left over, so this checks that reading consumes exactly
    // what storing wrote.
    ASSERT_TRUE(LoadObject(*again, bytes));
    EXPECT_EQ(again->GetState(), 2);
    EXPECT_EQ(again->GetImage().GetFileName(), "Terminal_Block_5P_01.kgb");
}

TEST_F(SupplyAndLoadKindStates, APlcUnitHasItsSeventySixTerminalsWhereItsScrewsAre)
{
    const auto plc = Make(73);
    plc->MoveTo(CRect(0, 0, 312, 183), 0);
    // Checked before any position is read, because the last lookup uses index 75, the highest that
    // 76 terminals allow.
    ASSERT_EQ(plc->Devices()[0]->GetCircuitObj().GetTerminalCount(), 76);
    EXPECT_EQ(PartTerminalAt(*plc, 0, 0), CPoint(25, 110));
    EXPECT_EQ(PartTerminalAt(*plc, 0, 36), CPoint(260, 60));
    EXPECT_EQ(PartTerminalAt(*plc, 0, 68), CPoint(165, 105));
    EXPECT_EQ(PartTerminalAt(*plc, 0, 75), CPoint(305, 165));
}
