/*
 * Tests what a single junction does in the circuit searches: combining the resistances of the
 * loads behind it, ending a forward search at another phase, and passing a voltage and phase on to
 * its terminals. The tests build small drawings around one point, register them in a map and
 * mostly set the entry port by hand, because the entry terminal is left out of what lies behind
 * the junction. Short circuit, open circuit and far pole come back as special values in place of a
 * resistance.
 */
#include "CircuitTestKit.h"

#include "model/CNode.h"
#include "model/CNodeMap.h"

#include <gtest/gtest.h>

using namespace circuit;
using kit::TestObj;

namespace {

constexpr CPoint kJ{0, 0};    // the junction under test
constexpr CPoint kFar{50, 0}; // behind the loads

// A junction with an entry conductor and a number of 100 Ω lamps (100 V, 100 W) whose far ends meet
// at a junction of phase 1.
struct JunctionParallelLoads : ::testing::Test {
    kit::FaultRecorder faults;
    CSimServices services{&faults, nullptr};
    CNodeMap map;
    // Declared after the map, so the objects die first, while the junctions their terminals leave
    // still exist. Held by pointer, so a growing vector does not move an object whose terminals
    // are registered.
    std::vector<std::unique_ptr<TestObj>> objs;

    TestObj& Add(std::unique_ptr<TestObj> o)
    {
        // The services carry the fault recorder, through which the tests count the faults a load
        // reports.
        o->SetServices(&services);
        o->RegisterTerminals(map);
        objs.push_back(std::move(o));
        return *objs.back();
    }
    TestObj& AddLamp(std::int32_t power = 100)
    {
        TestObj& l = Add(kit::MakeLamp(kJ, kFar, power));
        // Voltage squared over power gives the resistance: 100 * 100 / 100 W = 100 Ω.
        l.SetPresentVoltage(100);
        return l;
    }
    float Measure()
    {
        CNode* j = map.FindNode(kJ.x, kJ.y);
        // There is no junction at kFar when only the conductor was added.
        if (CNode* far = map.FindNode(kFar.x, kFar.y))
            far->SetValue(1);
        // The conductor has to be added first in each test that measures: its second terminal, the
        // one at kJ, becomes the entry and is not counted as a load.
        j->SetEntryPort(objs.front()->GetTerminal(1));
        return j->ParallelResistance(0, kAnyPhase, 0);
    }
};

} // namespace

TEST_F(JunctionParallelLoads, TwoHundredOhmLoadsCombineToFifty)
{
    Add(kit::MakeConductor({-50, 0}, kJ));
    AddLamp();
    AddLamp();
    // 1 / (1/100 + 1/100) = 50.
    EXPECT_FLOAT_EQ(Measure(), 50.0f);
}

TEST_F(JunctionParallelLoads, AnOpenBranchIsLeftOut)
{
    Add(kit::MakeConductor({-50, 0}, kJ));
    AddLamp();
    TestObj& open = AddLamp();
    open.m_bFollowState = true;
    open.SetState(0);
    EXPECT_FLOAT_EQ(Measure(), 100.0f);
}

TEST_F(JunctionParallelLoads, ASourceTerminalBehindTheJunctionIsAShortCircuit)
{
    Add(kit::MakeConductor({-50, 0}, kJ));
    AddLamp();
    Add(kit::MakeSource(kTypeDcSource, 100, {kJ, {0, 90}}));
    EXPECT_EQ(Measure(), kShortCircuit);
}

TEST_F(JunctionParallelLoads, ALoadWithoutPowerRatingIsReportedAndTakenAsOpen)
{
    Add(kit::MakeConductor({-50, 0}, kJ));
    AddLamp();
    AddLamp(0);
    EXPECT_FLOAT_EQ(Measure(), 100.0f);
    // Only the lamp without power reports, and through the sending way, not the posting one.
    EXPECT_EQ(faults.CountSent(kFaultNoPowerRating), 1);
    EXPECT_TRUE(faults.posted.empty());
}

TEST_F(JunctionParallelLoads, ALoadWithNegativePowerIsTakenAsOpenToo)
{
    Add(kit::MakeConductor({-50, 0}, kJ));
    // Put into the formula, -60 W would give a negative resistance. As the only load it leaves
    // nothing connected, so the result is open.
    AddLamp(-60);
    EXPECT_EQ(Measure(), kOpenCircuit);
    EXPECT_EQ(faults.CountSent(kFaultNoPowerRating), 1);
}

TEST_F(JunctionParallelLoads, AJunctionOfOneTerminalIsOpen)
{
    Add(kit::MakeConductor({-50, 0}, kJ));
    EXPECT_EQ(Measure(), kOpenCircuit);
}

TEST_F(JunctionParallelLoads, AJunctionOfAnotherPhaseIsTheFarPole)
{
    Add(kit::MakeConductor({-50, 0}, kJ));
    AddLamp();
    map.FindNode(kJ.x, kJ.y)->SetValue(2);
    EXPECT_EQ(map.FindNode(kJ.x, kJ.y)->ParallelResistance(0, kAnyPhase, 0), kFarPoleReached);
}

TEST(CNode, ForwardStateEndsAtAJunctionOfAnotherPhase)
{
    struct Case {
        std::int32_t held;
        bool endsHere;
    };
    // Phase 2 ends the search at this junction; with phase 0 it goes on and finds nothing.
    for (Case c : {Case{2, true}, Case{0, false}}) {
        TestObj obj(kCatNew, 0, {{0, 0}});
        CNodeMap map;
        obj.RegisterTerminals(map);
        CNode* node = obj.GetTerminal(0)->GetNode();
        node->SetValue(c.held);
        CTraceResult r = node->ForwardState(0, kAnyPhase, 0);
        EXPECT_EQ(r.IsFound(), c.endsHere) << "held " << c.held;
        if (c.endsHere) {
            EXPECT_EQ(r.GetNode(), node);
        }
        EXPECT_EQ(node->IsVisited(), 0) << "an ended search does not enter the junction";
    }
}

TEST(CNode, PropagateGivesThePhaseOnlyWhenATerminalAbsorbsIt)
{
    struct Case {
        std::int32_t category;
        std::int32_t expected;
    };
    // A lamp absorbs; an object that links nothing passes on nowhere and rejects.
    for (Case c : {Case{kCatLamp, 2}, Case{kCatNew, kNoPhase}, Case{kCatSwitch, kNoPhase}}) {
        // The entry terminal belongs to an object of its own, so that the other object's terminal
        // is not skipped and receives the signal.
        TestObj entry(kCatNew, 0, {{0, 0}});
        TestObj other(c.category, 0, {{0, 0}, {9, 9}});
        CNodeMap map;
        entry.RegisterTerminals(map);
        other.RegisterTerminals(map);
        CNode* node = map.FindNode(0, 0);
        node->SetEntryPort(entry.GetTerminal(0));
        // The return value is 0 whether or not the phase is absorbed, so only the junction's value
        // tells the cases apart. Last phase, visited mark and voltage are set in each case.
        EXPECT_EQ(node->Propagate(220, 0, 2), 0);
        EXPECT_EQ(node->GetValue(), c.expected) << "category " << c.category;
        EXPECT_EQ(node->GetLastPhase(), 2);
        EXPECT_EQ(node->IsVisited(), 1);
        EXPECT_EQ(other.GetPresentVoltage(), 220);
    }
}

TEST(CNode, PropagateSkipsTheEntryTerminal)
{
    TestObj lamp(kCatLamp, 0, {{0, 0}, {9, 9}});
    CNodeMap map;
    lamp.RegisterTerminals(map);
    CNode* node = map.FindNode(0, 0);
    // The lamp would absorb the phase, but its terminal is the only one here and is the entry.
    node->SetEntryPort(lamp.GetTerminal(0));
    node->Propagate(220, 0, 1);
    EXPECT_EQ(node->GetValue(), kNoPhase);
    EXPECT_EQ(lamp.GetPresentVoltage(), 0);
}
