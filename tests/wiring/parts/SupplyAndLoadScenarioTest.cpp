// Sources, motors, terminal blocks, lamps, buzzer and bell as parts in the simulation engine, wired
// terminal to terminal, with the sounds they play through the host.
#include "PartKindTestSupport.h"

#include "wiring/devices/CCirDevice.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindTable.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace partstest;

namespace {

// Runs real parts through the engine. A test places parts, wires them by terminal position, calls
// Start, steps the scenario and reads back states, pictures and sounds. Parts must be placed
// before they are wired, and wired before Start.
class SupplyAndLoadScenario : public ::testing::Test {
protected:
    SupplyAndLoadScenario() { m_context.SetHost(&m_host); }
    // Takes the parts out of simulation even when a test ends early on a failed assertion or never
    // calls Stop. The body runs before any member is destroyed, so the scenario and the host still
    // exist here.
    ~SupplyAndLoadScenario() override
    {
        for (auto& p : m_parts)
            p->SetSimulating(0);
    }

    // A part of the kind placed with its top-left corner at (x, y).
    CPartKind& Place(int kind, int x, int y)
    {
        std::unique_ptr<CObj> obj = m_factory.CreateObjectByType(kind, 1, 1);
        // The list owns the part. The returned reference survives later Place calls, because a
        // growing vector moves the pointers and not the parts.
        m_parts.emplace_back(dynamic_cast<CPartKind*>(obj.release()));
        CPartKind& part = *m_parts.back();
        part.MoveTo(CRect(x, y, x + part.GetRow().width, y + part.GetRow().height), 0);
        return part;
    }
    // Sets present and maximum voltage to the same value, so the source runs exactly at its
    // rating. This has to happen before Start, which hands the ratings to the devices.
    CPartKind& PlaceSource(int kind, int x, int y, double volts)
    {
        CPartKind& source = Place(kind, x, y);
        source.Info().SetPresentVoltage(volts);
        source.Info().SetMaxVoltage(volts);
        return source;
    }
    void Wire(CPartKind& a, int deviceA, int terminalA, CPartKind& b, int deviceB, int terminalB)
    {
        // The positions are read at this moment, so moving a part afterwards would leave the
        // wire's ends behind.
        m_scenario.AddWire(PartTerminalAt(a, deviceA, terminalA), PartTerminalAt(b, deviceB, terminalB));
    }
    void Start()
    {
        for (auto& p : m_parts) {
            // Each part enters simulation before its devices join the engine list, and all of them
            // are listed before the engine starts.
            p->SetSimulating(1);
            AddPartToScenario(m_scenario, *p);
        }
        ASSERT_TRUE(m_scenario.Start());
    }
    void Stop()
    {
        // The engine stops first, while the parts are still simulating, and only then do they
        // leave simulation.
        m_scenario.Stop();
        for (auto& p : m_parts)
            p->SetSimulating(0);
    }

    CWiringContext m_context;
    // Declared before the parts and the scenario and so destroyed after them, which keeps it
    // available for sounds stopped during teardown.
    PartTestHost m_host;
    CPartFactory m_factory;
    // Declared before the scenario: its end stops the engine, which sets the parts' states back.
    std::vector<std::unique_ptr<CPartKind>> m_parts;
    CDeviceScenario m_scenario;
};

} // namespace

TEST_F(SupplyAndLoadScenario, ADcSourceLightsALampAndStoppingPutsItOutAgain)
{
    CPartKind& source = PlaceSource(1, 0, 0, 24);
    CPartKind& lamp = Place(68, 300, 0);
    Wire(source, 0, 0, lamp, 0, 0);
    Wire(source, 0, 1, lamp, 0, 1);
    Start();
    m_scenario.Step(2);
    EXPECT_EQ(lamp.GetState(), 2);
    EXPECT_EQ(lamp.GetImage().GetFileName(), "Green_Lamp_02.kgb");
    // Exactly one effect is expected, so the source must stay silent when it starts to feed the
    // lamp.
    EXPECT_EQ(m_host.played, std::vector<int>({5}));
    EXPECT_EQ(source.GetState(), 1);

    Stop();
    EXPECT_EQ(lamp.GetState(), 1);
    EXPECT_EQ(lamp.GetImage().GetFileName(), "Green_Lamp_01.kgb");
    EXPECT_TRUE(m_host.playing.empty());
}

TEST_F(SupplyAndLoadScenario, AThreePhaseMotorTurnsForwardOnRstAndInReverseWithTwoPhasesSwapped)
{
    struct MotorWiringCase {
        const char* wiring;
        // Indexed by phase: {0, 2, 1} takes R to terminal 0, S to terminal 2 and T to terminal 1.
        // Exchanging any two phases reverses the rotation, so both swapped rows expect state 2.
        int terminals[3]; // the motor terminal that R, S and T reach
        std::int32_t state;
        const char* picture;
    };
    const MotorWiringCase cases[] = {{"R S T", {0, 1, 2}, 3, "AC_Motor_3Phase_4Line_02.kgb"},
                                     {"R T S", {0, 2, 1}, 2, "AC_Motor_3Phase_4Line_03.kgb"},
                                     {"S R T", {1, 0, 2}, 2, "AC_Motor_3Phase_4Line_03.kgb"}};
    for (const MotorWiringCase& c : cases) {
        SCOPED_TRACE(c.wiring);
        CWiringContext context;
        // A fresh host for each wiring keeps the effects of one case out of the next one's list.
        PartTestHost host;
        context.SetHost(&host);
        CDeviceScenario scenario;
        auto source = std::unique_ptr<CObj>(m_factory.CreateObjectByType(10, 1, 1));
        auto motor = std::unique_ptr<CObj>(m_factory.CreateObjectByType(64, 1, 1));
        auto& s = dynamic_cast<CPartKind&>(*source);
        auto& m = dynamic_cast<CPartKind&>(*motor);
        // The source sits below the motor, from y = 300 against the motor's lower edge at 188, so
        // no terminals of the two coincide.
        s.MoveTo(CRect(0, 300, 120, 395), 0);
        m.MoveTo(CRect(0, 0, 312, 188), 0);
        s.Info().SetPresentVoltage(220);
        s.Info().SetMaxVoltage(220);
        for (int phase = 0; phase < 3; ++phase)
            scenario.AddWire(PartTerminalAt(s, 0, phase), PartTerminalAt(m, 0, c.terminals[phase]));
        s.SetSimulating(1);
        m.SetSimulating(1);
        AddPartToScenario(scenario, s);
        AddPartToScenario(scenario, m);
        ASSERT_TRUE(scenario.Start());
        scenario.Step(2);
        EXPECT_EQ(m.GetState(), c.state);
        EXPECT_EQ(m.GetImage().GetFileName(), c.picture);
        EXPECT_EQ(host.played, std::vector<int>({3}));
        // Must be called while both parts exist: they are declared after the scenario and are
        // therefore destroyed before it.
        scenario.Stop();
        m.SetSimulating(0);
        s.SetSimulating(0);
        EXPECT_EQ(m.GetState(), 1);
        EXPECT_TRUE(host.playing.empty());
    }
}

TEST_F(SupplyAndLoadScenario, ATwentyPoleTerminalBlockConductsOnEveryPole)
{
    // The source's + runs through the poles one after another, a wire from each pole's lower screw
    // to the next pole's upper screw, and the last pole feeds the lamp.
    CPartKind& source = PlaceSource(1, 0, 300, 24);
    CPartKind& block = Place(79, 0, 0);
    CPartKind& lamp = Place(66, 700, 0);
    EXPECT_EQ(block.GetState(), 2);
    ASSERT_EQ(block.Devices().size(), 20u);
    Wire(source, 0, 0, block, 0, 0);
    // Nineteen wires join the twenty poles in series, so a single pole that does not conduct
    // leaves the lamp dark.
    for (int pole = 0; pole + 1 < 20; ++pole)
        Wire(block, pole, 1, block, pole + 1, 0);
    Wire(block, 19, 1, lamp, 0, 0);
    Wire(lamp, 0, 1, source, 0, 1);
    Start();
    m_scenario.Step(2);
    EXPECT_EQ(lamp.GetState(), 2);
    for (ICirDevice* pole : block.Devices())
        EXPECT_EQ(pole->GetCircuitObj().GetPowered(), 1);
    // Carrying current does not change the block's state: it is 2 before the start and 2 now.
    EXPECT_EQ(block.GetState(), 2);
}

TEST_F(SupplyAndLoadScenario, ALampABuzzerAndABellLightAndSoundWhenPowered)
{
    CPartKind& source = PlaceSource(1, 0, 400, 24);
    CPartKind& lamp = Place(70, 0, 0);
    CPartKind& buzzer = Place(71, 200, 0);
    CPartKind& bell = Place(72, 400, 0);
    // The three loads are connected in parallel, each directly across the source's two terminals.
    for (CPartKind* load : {&lamp, &buzzer, &bell}) {
        Wire(source, 0, 0, *load, 0, 0);
        Wire(source, 0, 1, *load, 0, 1);
    }
    Start();
    m_scenario.Step(2);
    for (CPartKind* load : {&lamp, &buzzer, &bell}) {
        EXPECT_EQ(load->GetState(), 2) << load->GetRow().className;
        EXPECT_EQ(load->GetImage().GetFileName(), PartPictureName(load->GetRow().stem, 2));
        EXPECT_EQ(dynamic_cast<CCirDevice&>(load->Devices()[0]->GetCircuitObj()).GetPosition(), 1);
    }
    std::vector<int> played = m_host.played;
    // Sorted because the order in which the loads start is not part of what is tested, only that
    // each of the three effects plays once.
    std::sort(played.begin(), played.end());
    EXPECT_EQ(played, std::vector<int>({0, 5, 7}));
    EXPECT_EQ(m_host.playing.size(), 3u);

    Stop();
    // The buzzer and the bell loop until stopped: a stopping simulation must stop them.
    EXPECT_TRUE(m_host.playing.empty());
}

// Calls the part's energize handler directly, without starting the engine, to check the change
// from on to off by itself.
TEST_F(SupplyAndLoadScenario, ALampThatLosesItsSupplyGoesOffAndStopsItsSound)
{
    CPartKind& lamp = Place(67, 0, 0);
    lamp.SetSimulating(1);
    lamp.OnDeviceEnergized(1, lamp.Devices()[0]);
    ASSERT_EQ(m_host.playing.size(), 1u);
    lamp.OnDeviceEnergized(0, lamp.Devices()[0]);
    EXPECT_EQ(lamp.GetState(), 1);
    EXPECT_TRUE(m_host.playing.empty());
    // A handle of 0 means that no effect is playing; the host hands out handles from 1.
    EXPECT_EQ(lamp.GetEffectHandle(), 0);
    EXPECT_EQ(lamp.SetState(0), 1);
    // Only the last entry is compared, since the list still holds the effect from switching on.
    EXPECT_EQ(m_host.played.back(), 6);
    EXPECT_EQ(dynamic_cast<CCirDevice&>(lamp.Devices()[0]->GetCircuitObj()).GetPosition(), 0);
}

TEST_F(SupplyAndLoadScenario, SourcesGiveEachTerminalItsPhase)
{
    struct SourcePhaseCase {
        int kind;
        std::vector<int> phases;
    };
    // Phases are listed by terminal index, so order matters: kinds 11 and 12 carry the same four
    // values, but kind 11 has 3 on its first terminal and kind 12 on its last.
    const SourcePhaseCase cases[] = {{1, {0, 2}},    {4, {1, 2}},        {5, {0, 3, 1}},
                                     {9, {1, 2, 3}}, {11, {3, 0, 1, 2}}, {12, {0, 1, 2, 3}}};
    for (const SourcePhaseCase& c : cases) {
        // The sources pile up at the same spot, which does not matter because nothing is wired or
        // started.
        CPartKind& source = Place(c.kind, 0, 0);
        auto& device = dynamic_cast<CCirDevice&>(source.Devices()[0]->GetCircuitObj());
        // Rules out surplus terminals as well as missing ones, and keeps the lookups below in
        // range.
        ASSERT_EQ(device.GetTerminalCount(), static_cast<int>(c.phases.size())) << c.kind;
        for (std::size_t t = 0; t < c.phases.size(); ++t)
            EXPECT_EQ(device.GetPhaseEntry(static_cast<std::int32_t>(t)), c.phases[t]) << c.kind << " terminal " << t;
    }
    // For kind 9 the picture's file name and its default name differ, so each is checked
    // separately.
    EXPECT_EQ(Place(9, 0, 0).GetImage().GetFileName(), "AC_Power_STE_01.kgb");
    EXPECT_EQ(Place(9, 0, 0).GetImage().GetDefaultName(), "AC_Power_RS_01.kgb");
}
