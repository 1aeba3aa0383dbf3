// Circuits of a few objects energised through the node map: sources, lamps, switches, fuses and
// motors, the PLC unit's terminals, the counter, and the guards that end a walk that would go round.
#include "CircuitObjTestPoints.h"
#include "CircuitTestKit.h"

#include "model/CNode.h"
#include "model/CTraceResult.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace circuit;
using namespace objtest;
using kit::TestObj;

// ---- Energising a circuit ----

TEST(CircuitEnergising, AConductorAcrossASourcePostsShortCircuit)
{
    kit::CircuitRig rig;
    // Source and conductor share both points, so a path leads from one pole to the other with no
    // load in between.
    rig.Add(kit::MakeSource(kTypeDcSource, 24, {kA, kB}));
    rig.Add(kit::MakeConductor(kA, kB));
    rig.Start();
    rig.Step();
    // The bound is a minimum because the number of posts within one step is not fixed here; one is
    // enough.
    EXPECT_GE(rig.m_faults.CountPosted(kFaultShortCircuit), 1);
    EXPECT_TRUE(rig.m_faults.sent.empty()) << "a short circuit is posted, not sent";
}

TEST(CircuitEnergising, ALampAcrossASourceIsPoweredWithoutFault)
{
    kit::CircuitRig rig;
    rig.Add(kit::MakeSource(kTypeDcSource, 220, {kA, kB}));
    rig.Add(kit::MakeConductor(kA, kC));
    TestObj& lamp = rig.Add(kit::MakeLamp(kC, kD));
    rig.Add(kit::MakeConductor(kD, kB));
    rig.Start();
    rig.Step();
    EXPECT_TRUE(rig.m_faults.posted.empty());
    EXPECT_TRUE(rig.m_faults.sent.empty());
    EXPECT_EQ(lamp.GetPowered(), 1);
    EXPECT_EQ(lamp.GetInPath(), 1);
    // The lamp sees the full source voltage, as the two conductors in the path take none of it.
    EXPECT_EQ(lamp.GetPresentVoltage(), 220);
    EXPECT_EQ(lamp.GetSourceIndex(), 0);
    // Marks are indexed by phase: the lamp must have been reached from both poles, phase 0 and
    // phase 1.
    EXPECT_EQ(lamp.GetMark(0), 1);
    EXPECT_EQ(lamp.GetMark(1), 1);
}

TEST(CircuitEnergising, AnOpenSwitchLeavesTheLampDark)
{
    kit::CircuitRig rig;
    rig.Add(kit::MakeSource(kTypeDcSource, 220, {kA, kB}));
    // A conductor whose state can be set to 0 serves as the switch between the source and the
    // lamp.
    TestObj& sw = rig.Add(kit::MakeConductor(kA, kC));
    TestObj& lamp = rig.Add(kit::MakeLamp(kC, kD));
    rig.Add(kit::MakeConductor(kD, kB));
    // Opened before the first step, so the lamp has never been lit when it is checked.
    sw.SetState(0);
    rig.Start();
    rig.Step();
    EXPECT_EQ(lamp.GetPowered(), 0);
    // Closing the switch needs no new Start; the next step alone has to pick up the changed state.
    sw.SetState(1);
    rig.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
}

TEST(CircuitEnergising, AnOvervoltedLampIsForgivenOnceAndThenTrips)
{
    kit::CircuitRig rig;
    rig.Add(kit::MakeSource(kTypeDcSource, 300, {kA, kB}));
    // The source gives 300 V, above the lamp's limit of 250, so each step finds it overvolted.
    TestObj& lamp = rig.Add(kit::MakeLamp(kA, kB, 60, 1, 250));
    rig.Start();
    rig.Step();
    // The first overvolted step leaves the lamp lit and untripped; the second one switches its
    // state to 0 and sets the trip.
    EXPECT_EQ(lamp.GetPowered(), 1);
    EXPECT_EQ(lamp.GetState(), 1);
    EXPECT_EQ(lamp.IsTripped(), 0);
    rig.Step();
    EXPECT_EQ(lamp.GetState(), 0);
    EXPECT_EQ(lamp.IsTripped(), 1);
}

TEST(CircuitEnergising, ALampWithinItsRatingsStaysOn)
{
    kit::CircuitRig rig;
    rig.Add(kit::MakeSource(kTypeDcSource, 220, {kA, kB}));
    TestObj& lamp = rig.Add(kit::MakeLamp(kA, kB, 60, 1, 250));
    rig.Start();
    // An overvolted lamp trips in its second step, so a single step would prove nothing; five
    // leave room for a delayed trip to show.
    for (int i = 0; i < 5; ++i)
        rig.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
    EXPECT_EQ(lamp.GetState(), 1);
    EXPECT_EQ(lamp.GetOperated(), 0);
}

TEST(CircuitEnergising, AFuseInAMotorCircuitMeasuresAndTrips)
{
    // 660 W at 220 V draws 3 A through a 2 A fuse.
    kit::CircuitRig rig;
    rig.Add(kit::MakeSource(kTypeAcSource, 220, {kA, kB}));
    TestObj& fuse = rig.Add(kit::MakeFuse(kA, kC, 2));
    rig.Add(kit::MakeMotor(kTypeAcMotor26, {kC, kB}, 660));
    rig.Start();
    rig.Step();
    // Current is held in hundredths of an ampere: 660 / 220 = 3 A reads as 300. The lower bound of
    // 299 allows for a fraction cut off in the calculation.
    EXPECT_GE(fuse.GetPresentCurrent(), 299);
    EXPECT_LE(fuse.GetPresentCurrent(), 300);
    // Unlike the overvolted lamp, the fuse gets no step of grace: it trips in the same step that
    // measures the current.
    EXPECT_EQ(fuse.IsTripped(), 1);
    EXPECT_EQ(fuse.GetState(), 0);
    EXPECT_TRUE(rig.m_faults.posted.empty());
}

TEST(CircuitEnergising, AFuseWithinItsRatingHolds)
{
    kit::CircuitRig rig;
    rig.Add(kit::MakeSource(kTypeAcSource, 220, {kA, kB}));
    // The same 3 A load now meets a 5 A rating, so the fuse must stay in and keep conducting.
    TestObj& fuse = rig.Add(kit::MakeFuse(kA, kC, 5));
    rig.Add(kit::MakeMotor(kTypeAcMotor26, {kC, kB}, 660));
    rig.Start();
    rig.Step();
    EXPECT_EQ(fuse.GetPowered(), 1);
    EXPECT_EQ(fuse.IsTripped(), 0);
}

TEST(CircuitEnergising, MotorAndSourceMustAgreeOnAcOrDc)
{
    struct Case {
        std::int32_t sourceType, motorType;
        bool mixed;
    };
    // A three-phase source counts as AC here: it is mixed with the DC motor but not with the AC
    // one. The star-delta motor counts as AC too, so a DC source does not suit it.
    for (Case c : {Case{kTypeDcSource, kTypeDcMotor, false}, Case{kTypeDcSource, kTypeAcMotor26, true},
                   Case{kTypeDcSource, kTypeStarDeltaMotor, true}, Case{kTypeAcSource, kTypeDcMotor, true},
                   Case{kTypeAcSource, kTypeAcMotor26, false}, Case{kTypeAcSource, kTypeAcMotor27, false},
                   Case{kTypeAcSource, kTypeAcMotor28, false}, Case{kTypeThreePhaseSource, kTypeDcMotor, true},
                   Case{kTypeThreePhaseSource, kTypeAcMotor28, false}}) {
        kit::CircuitRig rig;
        TestObj& source = rig.Add(kit::MakeSource(c.sourceType, 220, {kA, kB}));
        rig.Add(kit::MakeMotor(c.motorType, {kA, kB}));
        rig.Start();
        rig.Step();
        // The mismatch shows in two places that must agree: a flag on the source itself and a
        // posted fault.
        EXPECT_EQ(source.GetAcDcFault(), c.mixed ? 1 : 0) << c.sourceType << "/" << c.motorType;
        EXPECT_EQ(rig.m_faults.CountPosted(kFaultAcDcMixed) > 0, c.mixed) << c.sourceType << "/" << c.motorType;
    }
}

// Two different phases of 0 to 2 offered to its windings run a motor, whichever phase the search that
// passes it carries: a DC motor's poles are 0 and 1 on a schematic supply and 0 and 2 on a real-wiring
// one; the phase 3 mark is no supply line.
TEST(CircuitEnergising, MotorRunsOnlyWhenAnotherPhaseReachedIt)
{
    struct Case {
        std::int32_t type;
        std::vector<std::int32_t> reached; // phases offered to the windings
        std::int32_t traced;
        bool runs;
    };
    // Cases worth noting: {2, 2} is one phase offered twice and does not run a motor; {1} traced
    // with 2 fails because the searching phase does not count as the second one; {0, 2} traced
    // with 1 runs although phase 1 was never offered.
    const std::vector<Case> cases = {
        {kTypeAcMotor26, {0}, 0, false},    {kTypeAcMotor26, {0, 1}, 0, true}, {kTypeAcMotor26, {0, 2}, 0, true},
        {kTypeAcMotor27, {1}, 1, false},    {kTypeAcMotor27, {0, 1}, 1, true}, {kTypeAcMotor28, {2, 1}, 2, true},
        {kTypeAcMotor26, {0, 3}, 0, false}, {kTypeDcMotor, {0, 2}, 0, true},   {kTypeDcMotor, {0, 2}, 2, true},
        {kTypeDcMotor, {0, 1}, 0, true},    {kTypeDcMotor, {0}, 0, false},     {kTypeDcMotor, {0, 2}, 1, true},
        {kTypeAcMotor26, {2, 2}, 0, false}, {kTypeAcMotor28, {1}, 2, false},
    };
    for (const Case& c : cases) {
        TestObj motor(kCatMotor, c.type, {kA, kB, kC});
        // Each winding terminal ends inside the motor, so whether a search succeeds depends on the
        // phases offered and not on a path out to another junction.
        for (int i = 0; i < 3; ++i)
            motor.LinkOneWay(i, kEndsInObject);
        // Entry i of the list goes to terminal i, so {0, 2} puts phase 0 on terminal 0 and phase 2
        // on terminal 1. This has to come before the trace, which judges what has already arrived.
        for (std::size_t i = 0; i < c.reached.size(); ++i)
            motor.OnTerminalSignal(motor.GetTerminal(static_cast<int>(i)), 220, 0, c.reached[i]);
        CTraceResult r = motor.TraceFromTerminal(motor.GetTerminal(0), c.traced, kAnyPhase, 0);
        EXPECT_EQ(r.IsFound(), c.runs) << "type " << c.type << " traced " << c.traced;
        EXPECT_EQ(motor.GetAccumulator(), c.runs ? 1 : 0);
        EXPECT_EQ(motor.GetPowered(), c.runs ? 1 : 0);
        if (c.runs) {
            // The code packs the traced phase above a base of 255: phase 1 gives 64 + 255 = 319
            // and phase 2 gives 128 + 255 = 383.
            EXPECT_EQ(r.GetCode(), c.traced * 64 + 255);
        }
    }
}

TEST(CircuitEnergising, AMotorsWindingsArePoweredBySpreading)
{
    kit::CircuitRig rig;
    rig.Add(kit::MakeSource(kTypeThreePhaseSource, 380, {kA, kB, kC}));
    TestObj& motor = rig.Add(kit::MakeMotor(kTypeAcMotor26, {kA, kB, kC}));
    rig.Start();
    rig.Step();
    EXPECT_EQ(motor.GetPowered(), 1);
    // One entry for each phase: all three have to arrive, since two would already be enough to run
    // the motor.
    EXPECT_EQ(motor.GetPhaseEntry(0), 1);
    EXPECT_EQ(motor.GetPhaseEntry(1), 1);
    EXPECT_EQ(motor.GetPhaseEntry(2), 1);
    EXPECT_TRUE(rig.m_faults.posted.empty());
}

TEST(CircuitEnergising, StarDeltaMotorRunsWhenAllThreeWindingsSeeTheirMarkers)
{
    TestObj motor(kCatMotor, kTypeStarDeltaMotor, {kA, kB, kC, {0, 10}, {0, 20}, {0, 30}});
    for (int w = 0; w < 3; ++w) {
        // Checked before each marker, so the motor must still stand after one and after two
        // windings have seen theirs.
        EXPECT_EQ(motor.GetAccumulator(), 0);
        // The marker travels in the phase argument, while the terminal's own number, 3 to 5,
        // stands where a supply signal carries its voltage.
        EXPECT_EQ(motor.OnTerminalSignal(motor.GetTerminal(3 + w), 3 + w, 0, kStarDeltaEndMarker), 0);
        EXPECT_EQ(motor.GetMark(w), kStarDeltaEndMarker);
    }
    EXPECT_EQ(motor.GetAccumulator(), 1);
    EXPECT_EQ(motor.GetLatch(), 1);
}

// Regression: the markers a star-delta motor sends through its windings carry the number of the
// terminal they leave from, and a supply they reached took that number for its voltage. From the
// next step on the supply gave 2 V: every load behind it read a wrong current and the motor read
// none.
TEST(CircuitEnergising, ASupplyReachedByAStarDeltaMotorsMarkersKeepsItsVoltage)
{
    // All three far winding ends meet at the star point, so a marker leaving one winding can come
    // back through another and reach the supply.
    const CPoint t{200, 0}, star{300, 300};
    kit::CircuitRig rig;
    TestObj& supply = rig.Add(kit::MakeSource(kTypeThreePhaseSource, 380, {kA, kC, t}));
    rig.Add(
        std::make_unique<TestObj>(kCatMotor, kTypeStarDeltaMotor, std::vector<CPoint>{kA, kC, t, star, star, star}));
    TestObj& lamp = rig.Add(kit::MakeLamp(kA, kC, 380, 10, 500));
    rig.Start();
    // A voltage overwritten in one step is used from the next one on, so one step would not reveal
    // it.
    for (int i = 0; i < 3; ++i)
        rig.Step();
    EXPECT_EQ(supply.GetPresentVoltage(), 380);
    EXPECT_EQ(lamp.GetPresentVoltage(), 380);
    EXPECT_TRUE(rig.m_faults.posted.empty());
}

TEST(CircuitEnergising, PhasesOutsideTheMarksAreNotWritten)
{
    CNodeMap map;
    TestObj lamp(kCatLamp, kTypeLamp, {kA, kB});
    lamp.Link(0, 1);
    lamp.RegisterTerminals(map);
    map.FindNode(kB.x, kB.y)->SetValue(1);
    // Marks run from 0 to 255, so 256 is the first index past the end and -5 lies before the
    // start. The search must still succeed with such a phase.
    for (std::int32_t other : {kNoPhase, -5, 256}) {
        map.ResetMarks();
        EXPECT_TRUE(lamp.TraceFromTerminal(lamp.GetTerminal(0), 0, other, 0).IsFound());
    }
    // Mark 0 belongs to the traced phase, which is in range; the loop below shows that no other
    // mark was touched.
    EXPECT_EQ(lamp.GetMark(0), 1);
    for (int i = 1; i < 256; ++i)
        EXPECT_EQ(lamp.GetMark(i), 0) << i;
}

// ---- PLC unit ----

namespace {

// A PLC whose input and output terminals each link to the common terminal 1, set at kB; the
// common's junction holds phase 1 so that a search for phase 0 closes there.
struct PlcUnitTrace : ::testing::Test {
    // Terminals 4 to 35 map to input bits 0 to 31 (terminal minus 4), and 36 to 67 to output bits
    // 0 to 31 (terminal minus 36). The last four, 68 to 71, are linked but have no bit.
    static constexpr int kTerminals = 72; // more than the unit has bits
    kit::FaultRecorder faults;
    CPlcImage plc;
    CSimServices services{&faults, &plc};
    CNodeMap map;
    // Declared last and so destroyed first, while the map and the services it was given still
    // exist.
    std::unique_ptr<TestObj> unit;

    void SetUp() override
    {
        std::vector<CPoint> points;
        for (int i = 0; i < kTerminals; ++i)
            points.push_back(i == 1 ? kB : CPoint{i * 10, 500});
        unit = std::make_unique<TestObj>(kCatPlc, kTypePlc, points);
        // The links run one way towards the common, so a search entering at the common is not led
        // out through the inputs and outputs.
        for (int i = 4; i < kTerminals; ++i)
            unit->LinkOneWay(i, 1);
        unit->SetServices(&services);
        unit->RegisterTerminals(map);
        map.FindNode(kB.x, kB.y)->SetValue(1);
    }
    CTraceResult Trace(int terminal) { return unit->TraceFromTerminal(unit->GetTerminal(terminal), 0, kAnyPhase, 0); }
};

} // namespace

TEST_F(PlcUnitTrace, AClosedInputTerminalSetsItsInputBit)
{
    // Terminal 5 is input bit 5 - 4 = 1.
    CTraceResult r = Trace(5);
    EXPECT_TRUE(r.IsFound());
    EXPECT_EQ(r.GetCode(), 255);
    EXPECT_EQ(plc.GetInputBit(1), 1);
    for (int n = 0; n < CPlcImage::kBitCount; ++n) {
        if (n != 1) {
            EXPECT_EQ(plc.GetInputBit(n), 0) << n;
        }
    }
}

TEST_F(PlcUnitTrace, AnOutputTerminalConductsOnlyWhileItsOutputBitIsSet)
{
    EXPECT_FALSE(Trace(40).IsFound());
    // Terminal 40 is output bit 40 - 36 = 4. Its neighbour 41 reads bit 5, which stays clear, so
    // it must not conduct.
    plc.SetOutputBit(4, 1);
    EXPECT_TRUE(Trace(40).IsFound());
    EXPECT_FALSE(Trace(41).IsFound());
}

TEST_F(PlcUnitTrace, TerminalsBeyondTheBitsTouchNoBit)
{
    // The last input (35) and the last output (67) still have bits; 68 and on have none.
    EXPECT_TRUE(Trace(35).IsFound());
    EXPECT_EQ(plc.GetInputBit(31), 1);
    plc.SetOutputBit(31, 1);
    EXPECT_TRUE(Trace(67).IsFound());
    for (int n : {68, 69, 71})
        EXPECT_FALSE(Trace(n).IsFound()) << n;
}

TEST_F(PlcUnitTrace, NoClosedPathWhenTheCommonHoldsTheSearchedPhaseOrNone)
{
    // A path closes between two different phases: holding 0 gives the search its own phase back,
    // and kNoPhase means no supply is there. The input bit may be set by a closed path alone.
    for (std::int32_t held : {0, kNoPhase}) {
        map.FindNode(kB.x, kB.y)->SetValue(held);
        EXPECT_FALSE(Trace(5).IsFound()) << held;
        EXPECT_EQ(plc.GetInputBit(1), 0);
    }
}

TEST_F(PlcUnitTrace, WithoutAPlcLinkNothingIsWritten)
{
    // Without services an input still finds its path but has no image to write to, and an output
    // has no bit to read and therefore stays open.
    unit->SetServices(nullptr);
    EXPECT_TRUE(Trace(5).IsFound());
    EXPECT_FALSE(Trace(40).IsFound());
    EXPECT_EQ(plc.GetInputBit(1), 0);
}

TEST_F(PlcUnitTrace, ASupplyTerminalSharingItsPointWithItsInnerTerminalDoesNotSpreadForever)
{
    // Terminals 0 and 2 on one point: spreading into terminal 2's junction reaches terminal 0 again.
    CNodeMap shared;
    std::vector<CPoint> points{kA, kB, kA, kD};
    TestObj small(kCatPlc, kTypePlc, points);
    small.RegisterTerminals(shared);
    TestObj lamp(kCatLamp, kTypeLamp, {kA, kC});
    lamp.RegisterTerminals(shared);
    CNode* node = shared.FindNode(kA.x, kA.y);
    node->SetEntryPort(nullptr);
    // Returning from this call at all is the main check; the value read afterwards shows that
    // phase 0 did reach the junction.
    node->Propagate(24, 0, 0);
    EXPECT_EQ(node->GetValue(), 0);
}

// ---- Counter ----

TEST(CircuitEnergising, ACounterCountsEachClosureOfItsCountInputOnce)
{
    CNodeMap map;
    TestObj counter(kCatCounter, kTypeCounter, {kA, kB, kC, kD});
    counter.LinkOneWay(2, 1);
    counter.RegisterTerminals(map);
    map.FindNode(kB.x, kB.y)->SetValue(1);
    for (int step = 1; step <= 3; ++step) {
        counter.OnTerminalSignal(counter.GetTerminal(0), 24, 0, 0); // a step's spreading clears the latch
        // Two searches close the input within one step, as happens when several paths run through
        // it, yet the count rises by one: after step 2 there were four closures and the count is
        // 2.
        for (int path = 0; path < 2; ++path) {
            map.ResetMarks();
            EXPECT_TRUE(counter.TraceFromTerminal(counter.GetTerminal(2), 0, kAnyPhase, 0).IsFound());
        }
        EXPECT_EQ(counter.GetTickCount(), step);
    }
}

// ---- Guards against endless walks ----

TEST(CircuitEnergising, AChangeoverContactLinkingBackToItsOwnJunctionEndsTheSearch)
{
    CNodeMap map;
    TestObj contact(kCatContact, kTypeToggleSwitch, {kA, kA});
    // Each selector leads from one terminal to the other, and both lie on kA, so either way out of
    // the contact returns to the junction the search came from.
    contact.LinkSelector(0, 0, 1);
    contact.LinkSelector(1, 1, 0);
    // A separate object supplies the entry terminal, so the search arrives from outside and
    // neither contact terminal is taken for its origin.
    TestObj entry(kCatNew, 0, {kA});
    contact.RegisterTerminals(map);
    entry.RegisterTerminals(map);
    CNode* node = map.FindNode(kA.x, kA.y);
    node->SetEntryPort(entry.GetTerminal(0));
    node->SetStartFlag(1);
    // The search has to come back empty-handed instead of circling, and a contact without a closed
    // path must not be marked as powered.
    EXPECT_FALSE(node->ForwardState(0, kAnyPhase, 0).IsFound());
    EXPECT_EQ(contact.GetPowered(), 0);
}

TEST(CircuitEnergising, AChangeoverContactConductsOverEitherSelector)
{
    // Selector 1 closes the path to the junction of phase 1; selector 0 leads nowhere.
    CNodeMap map;
    TestObj contact(kCatContact, kTypeToggleSwitch, {kA, kB, kC});
    // The dead end is on selector 0 and the closing path on selector 1, so a search that gave up
    // after the first selector would fail here.
    contact.LinkSelector(0, 0, 2);
    contact.LinkSelector(0, 1, 1);
    contact.RegisterTerminals(map);
    map.FindNode(kB.x, kB.y)->SetValue(1);
    CTraceResult r = contact.TraceFromTerminal(contact.GetTerminal(0), 0, kAnyPhase, 0);
    // The result names the junction where the path closed, which shows that the search went by way
    // of selector 1.
    EXPECT_EQ(r.GetNode(), map.FindNode(kB.x, kB.y));
    EXPECT_EQ(contact.GetInPath(), 1);
}
