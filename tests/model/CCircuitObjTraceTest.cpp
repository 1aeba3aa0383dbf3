// How the circuit object passes on a signal and ends a trace, category by category: what a
// terminal absorbs and records, where a search closes on a junction or a source, and the relays and
// timers whose state decides whether they are in the path.
#include "CircuitObjTestPoints.h"
#include "CircuitTestKit.h"

#include "model/CNode.h"

#include <gtest/gtest.h>

using namespace circuit;
using namespace objtest;
using kit::TestObj;

// ---- Rules by category ----

TEST(CCircuitObjSignal, AbsorbsByCategoryAndRecordsWhatArrived)
{
    // Each case feeds one signal to one terminal. The field absorbed is the value OnTerminalSignal
    // returns: 1 when the signal stops there, 0 when it does not. Voltage 220 and source index 3
    // are the same throughout, so the outcome turns on category, type, terminal and phase.
    struct Case {
        std::int32_t category, type;
        int terminal;
        std::int32_t phase;
        int absorbed;
        std::int32_t measure1; // -1: none recorded
        int shortCircuits;
    };
    // The terminal can matter as much as the category. A counter absorbs at 1 and at 2 but records
    // a first phase for terminal 1 alone, and a PLC absorbs at 5 but not at 0. A special relay of
    // type 99 absorbs nothing. The two star-delta markers reach a source without raising the short
    // circuit that phase 0 raises.
    const std::vector<Case> cases = {
        {kCatSource, kTypeDcSource, 0, 0, 0, -1, 1},
        {kCatSource, kTypeDcSource, 0, kStarDeltaEndMarker, 0, -1, 0},
        {kCatSource, kTypeDcSource, 0, kStarDeltaStartMarker, 0, -1, 0},
        {kCatTimer, kTypeOnDelayTimer, 0, 2, 1, 2, 0},
        {kCatCounter, kTypeCounter, 1, 2, 1, 2, 0},
        {kCatCounter, kTypeCounter, 2, 2, 1, -1, 0},
        {kCatCoil, 0, 0, 1, 1, -1, 0},
        {kCatLamp, kTypeLamp, 0, 1, 1, -1, 0},
        {kCatBell, kTypeBell, 0, 1, 1, -1, 0},
        {kCatBuzzer, kTypeBuzzer, 0, 1, 1, -1, 0},
        {kCatEocr, kTypeEocr, 0, 1, 1, -1, 0},
        {kCatThermalRelay, kTypeThermalRelay, 0, 1, 1, 1, 0},
        {kCatSpecialRelay, kTypeFloatlessRelay, 0, 2, 1, 2, 0},
        {kCatSpecialRelay, kTypeTemperatureRelay, 0, 2, 1, 2, 0},
        {kCatSpecialRelay, kTypeSrRelay, 0, 2, 1, -1, 0},
        {kCatSpecialRelay, 99, 0, 2, 0, -1, 0},
        {kCatPlc, kTypePlc, 5, 0, 1, -1, 0},
        {kCatPlc, kTypePlc, 0, 0, 0, -1, 0},
        {kCatSwitch, kTypePushSwitch, 0, 0, 0, -1, 0},
        {kCatFuse, kTypeFuse, 0, 0, 0, 0, 0},
        {kCatAmmeter, 0, 0, 2, 0, 2, 0},
        {kCatVoltmeter, 0, 0, 2, 0, 2, 0},
        {kCatNew, 0, 0, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        kit::FaultRecorder faults;
        CSimServices services{&faults, nullptr};
        std::vector<CPoint> points(8, kA);
        TestObj obj(c.category, c.type, points);
        obj.SetServices(&services);
        const int r = obj.OnTerminalSignal(obj.GetTerminal(c.terminal), 220, 3, c.phase);
        const std::string what =
            std::to_string(c.category) + "/" + std::to_string(c.type) + " at " + std::to_string(c.terminal);
        EXPECT_EQ(r, c.absorbed) << what;
        EXPECT_EQ(obj.GetMeasurePhase1(), c.measure1) << what;
        if (c.category == kCatSource) {
            // A source keeps the voltage it gives, whatever reaches it.
            EXPECT_EQ(obj.GetPresentVoltage(), 0) << what;
            EXPECT_EQ(obj.GetPresentCurrent(), 0) << what;
        } else {
            EXPECT_EQ(obj.GetPresentVoltage(), 220) << what;
            EXPECT_EQ(obj.GetPresentCurrent(), 3) << what << ": the source index arrives in present current";
        }
        EXPECT_EQ(faults.CountPosted(kFaultShortCircuit), c.shortCircuits) << what;
    }
}

// The two measuring terminals keep separate phases: the signal at terminal 0 leaves 0 in the first
// measure and the one at terminal 1 leaves 1 in the second. A reset gives -1, not 0, because 0 is
// itself a valid phase.
TEST(CCircuitObjSignal, TimerRecordsTheSecondPhaseSeparately)
{
    TestObj timer(kCatTimer, kTypeOnDelayTimer, {kA, kB});
    timer.OnTerminalSignal(timer.GetTerminal(0), 24, 0, 0);
    timer.OnTerminalSignal(timer.GetTerminal(1), 24, 0, 1);
    EXPECT_EQ(timer.GetMeasurePhase1(), 0);
    EXPECT_EQ(timer.GetMeasurePhase2(), 1);
    timer.ResetMeasureTerminals();
    EXPECT_EQ(timer.GetMeasurePhase1(), -1);
    EXPECT_EQ(timer.GetMeasurePhase2(), -1);
}

TEST(CCircuitObjSignal, TerminalBlockSpreadsIntoItsLinkedJunctionAndIsPowered)
{
    CNodeMap map;
    TestObj block(kCatTerminalBlock, 0, {kA, kB});
    block.Link(0, 1);
    TestObj lamp(kCatLamp, kTypeLamp, {kB, kC});
    block.RegisterTerminals(map);
    lamp.RegisterTerminals(map);
    block.ResetForSimulation();
    // The return of 0 means the block does not absorb the signal: it hands phase 0 across its
    // link, and the junction at kB takes the value 0.
    EXPECT_EQ(block.OnTerminalSignal(block.GetTerminal(0), 220, 0, 0), 0);
    EXPECT_EQ(map.FindNode(kB.x, kB.y)->GetValue(), 0);
    EXPECT_EQ(block.GetPowered(), 1);
    EXPECT_EQ(block.GetInPath(), 1);
}

TEST(CCircuitObjSignal, PassSignalForgetsThePartnerOfATerminalThatLinksNowhere)
{
    TestObj sw(kCatSwitch, 0, {kA, kB});
    sw.Link(0, 1);
    // With m_bFollowState set, the link holds while the state is 1. The reset then gives terminal
    // 0 its partner, which the ASSERT confirms, since the last check would prove nothing if there
    // had been no partner to forget.
    sw.m_bFollowState = true;
    sw.SetState(1);
    sw.ResetForSimulation();
    ASSERT_EQ(sw.GetTerminal(0)->GetPartner(), sw.GetTerminal(1));
    // The switch opens without a second reset, so the partner from the closed state has to be gone
    // by the time PassSignal returns.
    sw.SetState(0);
    sw.PassSignal(sw.GetTerminal(0), 220, 0, 0);
    EXPECT_EQ(sw.GetTerminal(0)->GetPartner(), nullptr);
}

TEST(CCircuitObjTrace, ClosesOnAJunctionOfAnotherPhaseByCategory)
{
    // Terminal 0 at kA, terminal 1 at kB, linked both ways; kB holds phase 1; the search is for 0.
    struct Case {
        // The results powered and inPath are separate: a contact and an on-delay timer close the
        // search and join the path yet stay unpowered, while a switch or a lamp gets both. Where
        // nothing is found, both stay 0.
        std::int32_t category, type;
        bool found;
        std::int32_t powered, inPath;
    };
    const std::vector<Case> cases = {
        {kCatSwitch, kTypePushSwitch, true, 1, 1},
        {kCatSchematicSwitch, 0, true, 1, 1},
        {kCatContact, kTypeRelay, true, 0, 1},
        {kCatTimer, kTypeOnDelayTimer, true, 0, 1},
        {kCatCounter, kTypeCounter, true, 1, 1},
        {kCatFuse, kTypeFuse, true, 1, 1},
        {kCatCoil, 0, true, 1, 1},
        {kCatLamp, kTypeLamp, true, 1, 1},
        {kCatEocr, kTypeEocr, true, 1, 1},
        {kCatThermalRelay, kTypeThermalRelay, true, 1, 1},
        {kCatTerminalBlock, 0, true, 1, 1},
        {kCatAmmeter, 0, true, 1, 1},
        {kCatSpecialRelay, kTypeFloatlessRelay, true, 1, 1},
        {kCatPassOnly13, 0, false, 0, 0},
        {kCatPassOnly14, 0, false, 0, 0},
        {kCatVoltmeter, 0, false, 0, 0},
        {kCatNew, 0, false, 0, 0},
        {kCatSpecialRelay, 99, false, 0, 0},
        // A wire's conductor joins its ends, so a search crosses it to the junction beyond.
        {kCatWireConductor, 0, true, 1, 1},
    };
    for (const Case& c : cases) {
        CNodeMap map;
        TestObj obj(c.category, c.type, {kA, kB});
        obj.Link(0, 1);
        obj.RegisterTerminals(map);
        obj.ResetForSimulation();
        map.FindNode(kB.x, kB.y)->SetValue(1);
        CTraceResult r = obj.TraceFromTerminal(obj.GetTerminal(0), 0, kAnyPhase, 4);
        const std::string what = std::to_string(c.category) + "/" + std::to_string(c.type);
        EXPECT_EQ(r.IsFound(), c.found) << what;
        if (c.found) {
            EXPECT_EQ(r.GetNode(), map.FindNode(kB.x, kB.y)) << what;
        }
        EXPECT_EQ(obj.GetPowered(), c.powered) << what;
        EXPECT_EQ(obj.GetInPath(), c.inPath) << what;
    }
}

TEST(CCircuitObjTrace, LoadsRecordTheirSourceAndPhases)
{
    CNodeMap map;
    TestObj lamp(kCatLamp, kTypeLamp, {kA, kB});
    lamp.Link(0, 1);
    lamp.RegisterTerminals(map);
    map.FindNode(kB.x, kB.y)->SetValue(2);
    // The search comes with phase 0 and seeks phase 2, which kB holds. On success the lamp marks
    // both phases, 0 and 2, and keeps the source index 4 given as the last argument; phase 1 took
    // no part and stays unmarked.
    ASSERT_TRUE(lamp.TraceFromTerminal(lamp.GetTerminal(0), 0, 2, 4).IsFound());
    EXPECT_EQ(lamp.GetSourceIndex(), 4);
    EXPECT_EQ(lamp.GetMark(0), 1);
    EXPECT_EQ(lamp.GetMark(2), 1);
    EXPECT_EQ(lamp.GetMark(1), 0);
}

TEST(CCircuitObjTrace, AJunctionOfTheSearchedPhaseOrAVisitedOneEndsThePassStep)
{
    // Two separate reasons stop the step. A visited junction fails although its phase 1 would
    // otherwise close the search, which keeps a trace from running in circles; an unvisited one
    // fails because it holds the searched phase 0 itself.
    for (bool visited : {false, true}) {
        CNodeMap map;
        TestObj sw(kCatSwitch, 0, {kA, kB});
        sw.Link(0, 1);
        sw.RegisterTerminals(map);
        CNode* far = map.FindNode(kB.x, kB.y);
        if (visited) {
            far->SetValue(1);
            far->SetVisited(1);
        } else {
            far->SetValue(0);
        }
        EXPECT_FALSE(sw.TraceFromTerminal(sw.GetTerminal(0), 0, kAnyPhase, 0).IsFound()) << visited;
        EXPECT_EQ(sw.GetPowered(), 0);
    }
}

TEST(CCircuitObjTrace, SourceClosesOnItsOwnPhaseOrAnyPhase)
{
    struct Case {
        int terminal;
        std::int32_t phase, other;
        bool found;
    };
    // DC source: terminal 0 phase 0, terminal 1 phase 1.
    for (Case c : {Case{1, 0, 1, true}, Case{1, 0, kAnyPhase, true}, Case{1, kAnyPhase, 0, true}, Case{1, 0, 0, false},
                   Case{0, 1, 2, false}}) {
        CNodeMap map;
        auto source = kit::MakeSource(kTypeDcSource, 24, {kA, kB});
        source->RegisterTerminals(map);
        CTraceResult r = source->TraceFromTerminal(source->GetTerminal(c.terminal), c.phase, c.other, 0);
        EXPECT_EQ(r.IsFound(), c.found) << c.terminal << " " << c.phase << " " << c.other;
        EXPECT_EQ(source->GetPowered(), c.found ? 1 : 0);
        if (c.found) {
            EXPECT_EQ(r.GetNode(), source->GetTerminal(c.terminal)->GetNode());
        }
    }
}

TEST(CCircuitObjTrace, FloatlessRelayElectrodesSetItsLevel)
{
    struct Case {
        int terminal;
        std::int32_t level, powered;
    };
    for (Case c : {Case{2, 1, 1}, Case{3, 2, 0}, Case{4, 3, 0}}) {
        TestObj relay(kCatSpecialRelay, kTypeFloatlessRelay, {kA, kB, kC, kD, {9, 9}});
        relay.SetPowered(1 - c.powered);
        CTraceResult r = relay.TraceFromTerminal(relay.GetTerminal(c.terminal), 1, kAnyPhase, 0);
        // The result code holds the phase the search came with: phase 1 gives 1 * 64 + 255 = 319.
        // The electrodes answer this way without a node map, since nothing is registered here.
        EXPECT_EQ(r.GetCode(), 1 * 64 + 255);
        EXPECT_EQ(relay.GetAccumulator(), c.level) << c.terminal;
        EXPECT_EQ(relay.GetPowered(), c.powered) << c.terminal;
    }
}

TEST(CCircuitObjTrace, TemperatureRelayTakesTheReadingCarriedByTheSearch)
{
    TestObj relay(kCatSpecialRelay, kTypeTemperatureRelay, {kA, kB, kC, kD});
    EXPECT_TRUE(relay.TraceFromTerminal(relay.GetTerminal(3), 0, 57, 0).IsFound());
    EXPECT_EQ(relay.GetAccumulator(), 57);
}

TEST(CCircuitObjTrace, SrRelayOutputsCloseOnlyWhileItIsFed)
{
    TestObj relay(kCatSpecialRelay, kTypeSrRelay, {kA, kB, kC, kD, {9, 9}, {8, 8}});
    EXPECT_FALSE(relay.TraceFromTerminal(relay.GetTerminal(4), 0, 12, 0).IsFound());
    // The accumulator tells whether the relay is fed. Before this call terminal 4 does not close;
    // after it terminal 5 does, and the 12 carried by the search replaces the 1.
    relay.SetAccumulator(1);
    EXPECT_TRUE(relay.TraceFromTerminal(relay.GetTerminal(5), 0, 12, 0).IsFound());
    EXPECT_EQ(relay.GetAccumulator(), 12);
}

TEST(CCircuitObjTrace, SrRelaySetAndResetInputsSwitchItsState)
{
    struct Case {
        int terminal;
        std::int32_t state;
    };
    for (Case c : {Case{2, 1}, Case{1, 0}}) {
        CNodeMap map;
        TestObj relay(kCatSpecialRelay, kTypeSrRelay, {kA, kB, kC, kD});
        // Terminal 2 sets the state to 1 and terminal 1 clears it to 0. The input under test is
        // linked to terminal 3, where phase 1 at kD closes the search, and the state starts at the
        // opposite value so that the change is visible.
        relay.Link(c.terminal, 3);
        relay.RegisterTerminals(map);
        map.FindNode(kD.x, kD.y)->SetValue(1);
        relay.SetState(1 - c.state);
        EXPECT_TRUE(relay.TraceFromTerminal(relay.GetTerminal(c.terminal), 0, kAnyPhase, 0).IsFound());
        EXPECT_EQ(relay.GetState(), c.state);
        EXPECT_EQ(relay.GetPowered(), 1);
    }
}

TEST(CCircuitObjTrace, OffDelayTimerStaysInPathWhileItRunsOn)
{
    struct Case {
        std::int32_t type, accumulator, inPathAfter;
    };
    for (Case c : {Case{kTypeOnDelayTimer, 5, 0}, Case{kTypeFlickerTimer, 5, 0}, Case{kTypeOffDelayTimer, 5, 1},
                   Case{kTypeOffDelayTimer, 0, 0}}) {
        CNodeMap map;
        TestObj timer(kCatTimer, c.type, {kA, kB});
        timer.Link(0, 1);
        timer.RegisterTerminals(map);
        // The timer starts in the path, and kB is given no phase, so the trace finds nothing. That
        // failure takes the timer out of the path, except for an off-delay timer whose accumulator
        // is still above zero: with 5 it stays in, with 0 it leaves.
        timer.SetInPath(1);
        timer.SetAccumulator(c.accumulator);
        EXPECT_FALSE(timer.TraceFromTerminal(timer.GetTerminal(0), 0, kAnyPhase, 0).IsFound());
        EXPECT_EQ(timer.GetInPath(), c.inPathAfter) << c.type << " " << c.accumulator;
    }
}
