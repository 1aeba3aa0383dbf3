// The engine stepped by hand, without a timer: each Step() is one 100 ms tick.
#include "EngineTestSupport.h"

#include "model/CNode.h"
#include "model/CPort.h"
#include "model/CircuitCodes.h"

#include <gtest/gtest.h>

using namespace circuit;
using namespace enginetest;

namespace {

// Steps the engine by absolute step numbers, so the numbers in the tests below count ticks since
// the fixture's first step, and each test ends with the mark check of TearDown, in CounterTest
// too.
class EngineTest : public EngineFixture {
protected:
    void TearDown() override
    {
        // Resetting only the junctions a search reached must leave nothing marked anywhere.
        EXPECT_EQ(doc.engine.GetMarkViolations(), 0);
    }
    // Runs up to and including the given step; a number already reached does nothing. A direct
    // engine.Step() is not counted here, and a new Start does not set the count back to 0.
    void StepTo(int step)
    {
        while (m_nStep < step) {
            doc.engine.Step();
            ++m_nStep;
        }
    }

    int m_nStep = 0;
};

// ---- Timers ----

TEST_F(EngineTest, OnDelayTimerSwitchesOnInStep32AndItsContactsOneStepLater)
{
    doc.DcSource();
    auto& timer = doc.Timer("T1", kTypeOnDelayTimer, 3, kL, kN);
    auto& timed = doc.Contact("T1", kTypeOnDelayTimer, false, kL, At(10, 0));
    auto& lamp = doc.Lamp(At(10, 0), kN);
    ASSERT_EQ(doc.Start(), 1);

    // With a preset of 3 the accumulator reaches 3 in step 31 (10 x 3 + 1), and the state follows
    // one step later, in step 32.
    StepTo(30);
    EXPECT_EQ(timer.GetAccumulator(), 2);
    StepTo(31);
    EXPECT_EQ(timer.GetAccumulator(), 3);
    EXPECT_EQ(timer.GetState(), 0);
    StepTo(32);
    EXPECT_EQ(timer.GetState(), 1);
    EXPECT_EQ(timer.GetPowered(), 1);
    // The timer's record is published at the end of a step and read in the next one, so the
    // contact is still open in step 32 and closes, lighting the lamp, in step 33.
    EXPECT_EQ(timed.GetState(), 0);
    EXPECT_EQ(lamp.GetPowered(), 0);
    StepTo(33);
    EXPECT_EQ(timed.GetState(), 1);
    EXPECT_EQ(lamp.GetPowered(), 1);
}

TEST_F(EngineTest, RelayContactOfATimerFollowsItsCoilAtOnce)
{
    doc.DcSource();
    doc.Timer("T1", kTypeOnDelayTimer, 3, kL, kN);
    // Both contacts read the same record T1: a relay contact takes its flag, which follows the
    // coil's supply, while an on-delay contact takes its value, which waits for the preset. Even
    // the instant contact needs step 2, because the coil publishes only at the end of step 1.
    auto& instant = doc.Contact("T1", kTypeRelay, false, kL, At(10, 0));
    auto& timed = doc.Contact("T1", kTypeOnDelayTimer, false, kL, At(20, 0));
    ASSERT_EQ(doc.Start(), 1);
    StepTo(1);
    EXPECT_EQ(instant.GetState(), 0);
    StepTo(2);
    EXPECT_EQ(instant.GetState(), 1);
    EXPECT_EQ(timed.GetState(), 0);
}

TEST_F(EngineTest, OffDelayTimerHoldsForTenTimesItsSecondsAndTwoSteps)
{
    doc.DcSource();
    auto& sw = doc.Switch(kL, At(10, 0), 1);
    auto& timer = doc.Timer("T2", kTypeOffDelayTimer, 1, At(10, 0), kN);
    ASSERT_EQ(doc.Start(), 1);
    StepTo(1);
    EXPECT_EQ(timer.GetState(), 1);
    EXPECT_EQ(timer.GetPowered(), 1);
    StepTo(3);
    // Step 4 is the first without supply. With a setting of 1 the timer holds for 11 such steps, 4
    // to 14, and drops in the 12th, step 15 (10 x 1 + 2).
    sw.SetState(0); // the coil drops before step 4
    StepTo(14);     // the 11th step after the drop
    EXPECT_EQ(timer.GetState(), 1);
    EXPECT_EQ(timer.GetPowered(), 1);
    StepTo(15); // the 12th
    EXPECT_EQ(timer.GetState(), 0);
    EXPECT_EQ(timer.GetPowered(), 0);
    StepTo(40);
    EXPECT_EQ(timer.GetState(), 0);
}

TEST_F(EngineTest, FlickerTimerTogglesEveryTenTimesItsSecondsAndTwoSteps)
{
    doc.DcSource();
    // With a setting of 1 each half period is 12 steps (10 x 1 + 2): on in step 12, off in 24, on
    // again in 36. The table checks the step before each change as well, so a change one step
    // early fails too.
    auto& timer = doc.Timer("T3", kTypeFlickerTimer, 1, kL, kN);
    ASSERT_EQ(doc.Start(), 1);
    const struct {
        int step;
        std::int32_t state;
    } expected[] = {{11, 0}, {12, 1}, {23, 1}, {24, 0}, {35, 0}, {36, 1}};
    for (const auto& e : expected) {
        StepTo(e.step);
        EXPECT_EQ(timer.GetState(), e.state) << "step " << e.step;
        EXPECT_EQ(timer.GetPowered(), e.state) << "step " << e.step;
    }
}

TEST_F(EngineTest, TimerWithoutSupplyStaysOff)
{
    doc.DcSource();
    auto& sw = doc.Switch(kL, At(10, 0), 0);
    auto& timer = doc.Timer("T1", kTypeOnDelayTimer, 1, At(10, 0), kN);
    ASSERT_EQ(doc.Start(), 1);
    StepTo(30);
    EXPECT_EQ(timer.GetState(), 0);
    // Without supply nothing accumulates. The 30 idle steps therefore do not shorten the delay,
    // which runs in full from step 31 to step 42.
    EXPECT_EQ(timer.GetAccumulator(), 0);
    sw.SetState(1);
    StepTo(41); // energised from step 31 on: on in its 12th step
    EXPECT_EQ(timer.GetState(), 0);
    StepTo(42);
    EXPECT_EQ(timer.GetState(), 1);
}

// ---- Counter ----

class CounterTest : public EngineTest {
protected:
    // Starts the run here, so each counter test finds the engine running with one step done, and
    // its pulses come as changes during the run. Objects must be added before this Start to take
    // part.
    void SetUp() override
    {
        doc.DcSource();
        counter = &doc.Counter("C1", 3, kL, kN, At(20, 0), At(30, 0));
        count = &doc.Switch(kL, At(20, 0));
        reset = &doc.Switch(kL, At(30, 0));
        ASSERT_EQ(doc.Start(), 1);
        StepTo(1);
    }
    // Closes the count input for `steps` steps, then opens it for one.
    void Pulse(int steps = 1)
    {
        count->SetState(1);
        StepTo(m_nStep + steps);
        count->SetState(0);
        // The open step separates one closure from the next. Without it two pulses in a row would
        // be one held closure and count once.
        StepTo(m_nStep + 1);
    }
    // Borrowed pointers: doc owns the three objects.
    kit::TestObj* counter = nullptr;
    kit::TestObj* count = nullptr;
    kit::TestObj* reset = nullptr;
};

TEST_F(CounterTest, CountsThreeSeparateClosuresUpToItsPreset)
{
    Pulse();
    EXPECT_EQ(counter->GetAccumulator(), 1);
    Pulse();
    EXPECT_EQ(counter->GetAccumulator(), 2);
    EXPECT_EQ(counter->GetState(), 0);
    // The third closure is checked while still held: the state switches on in the same step in
    // which the count reaches the preset of 3, without waiting for the input to open.
    count->SetState(1);
    StepTo(m_nStep + 1);
    EXPECT_EQ(counter->GetAccumulator(), 3);
    EXPECT_EQ(counter->GetState(), 1);
    EXPECT_EQ(counter->GetPowered(), 1);
}

TEST_F(CounterTest, AHeldClosureCountsOnce)
{
    // 25 closed steps are far above the preset of 3, so counting per step instead of per closure
    // would show in both the count and the state.
    Pulse(25);
    EXPECT_EQ(counter->GetAccumulator(), 1);
    EXPECT_EQ(counter->GetState(), 0);
}

TEST_F(CounterTest, TerminalThreeResetsTheCount)
{
    Pulse();
    Pulse();
    Pulse();
    // The third pulse ended with an open step, so this also shows that the counter stays on after
    // its count input opens.
    ASSERT_EQ(counter->GetState(), 1);
    reset->SetState(1);
    StepTo(m_nStep + 1);
    EXPECT_EQ(counter->GetAccumulator(), 0);
    EXPECT_EQ(counter->GetState(), 0);
    // The reset input is opened before the next pulse; the count then begins again from 0, so one
    // closure gives 1 and not 4.
    reset->SetState(0);
    Pulse();
    EXPECT_EQ(counter->GetAccumulator(), 1);
}

// ---- Start and stop ----

TEST_F(EngineTest, TwoPlcsRefuseTheStartAndChangeNothing)
{
    doc.DcSource();
    auto& plc1 = doc.Add(std::make_unique<kit::TestObj>(kCatPlc, kTypePlc, std::vector<CPoint>{At(100, 0)}));
    doc.Add(std::make_unique<kit::TestObj>(kCatPlc, kTypePlc, std::vector<CPoint>{At(200, 0)}));
    auto& offDelay = doc.Timer("T2", kTypeOffDelayTimer, 5, kL, kN);
    offDelay.SetState(0);
    // An accumulator of 17 and a tripped, open fuse are values that show a change. A start that
    // goes through forgets a trip, so finding it still set below proves that the refusal came
    // before any object was prepared.
    offDelay.SetAccumulator(17);
    auto& fuse = doc.Add(kit::MakeFuse(At(300, 0), At(300, 10), 2));
    fuse.SetTripped(1);
    fuse.SetState(0);

    EXPECT_EQ(doc.Start(), 0);
    EXPECT_EQ(host.messages, std::vector<std::string>{"PLC는 한개 이상 사용할 수 없습니다!"});
    EXPECT_FALSE(doc.engine.IsRunning());
    EXPECT_FALSE(doc.engine.HasPlc());
    EXPECT_TRUE(doc.engine.GetSourceCircuits().empty());
    EXPECT_TRUE(doc.engine.GetNodeMap().IsEmpty());
    // No terminal was joined to a junction, and further down the empty coil map shows that the
    // timer T2 got no name record either.
    EXPECT_EQ(plc1.GetTerminal(0)->GetNode(), nullptr);
    EXPECT_EQ(offDelay.GetState(), 0);
    EXPECT_EQ(offDelay.GetAccumulator(), 17);
    EXPECT_EQ(fuse.IsTripped(), 1);
    EXPECT_EQ(fuse.GetState(), 0);
    EXPECT_TRUE(names.GetCoilMap().empty());
}

TEST_F(EngineTest, OnePlcWithoutALinkAsksForTheSimulator)
{
    doc.DcSource();
    doc.Add(std::make_unique<kit::TestObj>(kCatPlc, kTypePlc, std::vector<CPoint>{At(100, 0)}));
    // One unit passes the limit of the test above. Here the start fails for want of a link to the
    // simulator, which gives a different message to the host.
    EXPECT_EQ(doc.Start(), 0);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Run Vorbel Simulator!!"});
    EXPECT_FALSE(doc.engine.IsRunning());
}

TEST_F(EngineTest, StopRestoresSwitchesContactsAndLampsButATrippedBreakerKeepsItsTrip)
{
    doc.DcSource();
    auto& sw = doc.Switch(kL, At(10, 0), 0);
    doc.Coil("K1", At(10, 0), kN);
    auto& contact = doc.Contact("K1", kTypeRelay, false, kL, At(20, 0));
    auto& lamp = doc.Lamp(At(20, 0), kN);
    auto& breaker = doc.Add(kit::MakeFuse(kL, At(30, 0), 16));
    breaker.SetType(kTypeMccb);
    // Gives the lamp a known voltage before the start, so that the 0 expected after the stop is
    // the restored value and not the 24 measured during the run.
    lamp.SetPresentVoltage(0);
    ASSERT_EQ(doc.Start(), 1);

    sw.SetState(1);
    // The coil is powered in step 1 and its contact follows in step 2, so by step 3 the lamp is
    // lit.
    StepTo(3);
    ASSERT_EQ(contact.GetState(), 1);
    ASSERT_EQ(lamp.GetPowered(), 1);
    ASSERT_EQ(lamp.GetPresentVoltage(), 24);
    // What a breaker's device does when its rating is exceeded.
    breaker.SetTripped(1);
    breaker.SetState(0);

    doc.engine.Stop();
    EXPECT_FALSE(doc.engine.IsRunning());
    EXPECT_EQ(sw.GetState(), 0);
    EXPECT_EQ(contact.GetState(), 0);
    EXPECT_EQ(lamp.GetPowered(), 0);
    EXPECT_EQ(lamp.GetPresentVoltage(), 0);
    EXPECT_EQ(lamp.GetLastPowered(), 0);
    // State and trip are handled apart: the stop puts the state back to closed, as it was at the
    // start, but leaves the trip flag for the next start to clear.
    EXPECT_EQ(breaker.GetState(), 1);
    EXPECT_EQ(breaker.IsTripped(), 1);
    EXPECT_EQ(host.flags.back(), 0); // the tick counter
    EXPECT_TRUE(doc.engine.GetNodeMap().IsEmpty());

    // The next start forgets the trip.
    ASSERT_EQ(doc.Start(), 1);
    EXPECT_EQ(breaker.IsTripped(), 0);
}

TEST_F(EngineTest, MixedAcAndDcIsReportedInEveryStepUntilTheStop)
{
    doc.AcSource();
    doc.Add(kit::MakeMotor(kTypeDcMotor, {kL, kN}));
    ASSERT_EQ(doc.Start(), 1);
    for (int step = 1; step <= 5; ++step) {
        StepTo(step);
        // The fault is posted exactly once per step, so the total equals the step number.
        EXPECT_EQ(faults.CountPosted(kFaultAcDcMixed), step);
    }
    doc.engine.Stop();
    // A step after the stop does nothing, so the total stays at 5.
    doc.engine.Step();
    EXPECT_EQ(faults.CountPosted(kFaultAcDcMixed), 5);
}

TEST_F(EngineTest, StartStopStartLeavesNothingOfTheFirstRun)
{
    doc.DcSource();
    auto& timer = doc.Timer("T1", kTypeOnDelayTimer, 1, kL, kN);
    auto& timed = doc.Contact("T1", kTypeOnDelayTimer, false, kL, At(10, 0));
    doc.Lamp(At(10, 0), kN);

    auto run = [&] {
        std::vector<std::int32_t> states;
        EXPECT_EQ(doc.Start(), 1);
        // Exactly one circuit and one source in the second run as well: whatever the first run
        // left in these lists would make it two.
        EXPECT_EQ(doc.engine.GetSourceCircuits().size(), 1u);
        EXPECT_EQ(doc.engine.GetSourceList().size(), 1u);
        for (int step = 1; step <= 15; ++step) {
            doc.engine.Step();
            // Packs both states into one number: 0 is both off, 10 the timer alone, 11 the timer
            // and its contact. Index i holds step i + 1.
            states.push_back(timer.GetState() * 10 + timed.GetState());
        }
        return states;
    };
    const auto first = run();
    doc.engine.Stop();
    EXPECT_EQ(timer.GetState(), 0);
    EXPECT_EQ(timed.GetState(), 0);
    EXPECT_TRUE(doc.engine.GetSourceCircuits().empty());
    const auto second = run();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[11], 10); // on in step 12
    EXPECT_EQ(first[12], 11); // the contact in step 13
    const CSourceCircuit& circuit = *doc.engine.GetSourceCircuits().front();
    // One chain for each of the two phases of a DC source, 0 and 1. The chains last for the whole
    // run, while the nodes below them are made anew in each step.
    EXPECT_EQ(circuit.GetChainCount(), 2);
    EXPECT_EQ(circuit.GetChain(0)->GetFirstChild(), nullptr); // path nodes are dropped after each step
}

// A stop arriving from inside a step, as the main frame stops the simulation when a fault is sent.
class StoppingSink : public IFaultSink {
public:
    // The mixed AC/DC fault is a posted one, so posting must lead to the stop as well; otherwise
    // the stop would not arrive inside the step.
    void PostFault(std::int32_t code) override { SendFault(code); }
    void SendFault(std::int32_t code) override
    {
        codes.push_back(code);
        if (engine)
            engine->Stop();
    }
    // Not owned. While null, the sink only records the codes and the run goes on.
    CSimEngine* engine = nullptr;
    std::vector<std::int32_t> codes;
};

TEST(SimEngineStop, AStopInsideAStepIsCarriedOutWhenTheStepEnds)
{
    CNameMaps names;
    HostRecorder host;
    StoppingSink sink;
    std::vector<std::unique_ptr<kit::TestObj>> objects;
    objects.push_back(kit::MakeSource(kTypeAcSource, 220, {kL, kN}));
    objects.push_back(kit::MakeMotor(kTypeDcMotor, {kL, kN}));
    {
        // Lives in an inner scope so that it is destroyed before the objects, whose raw pointers
        // it holds in its list.
        CSimEngine engine(CSimEngineServices{&names, &host, &sink, nullptr});
        sink.engine = &engine;
        for (auto& o : objects)
            engine.GetObjectList().push_back(o.get());
        ViewRecorder view;
        ASSERT_EQ(engine.Start(&view), 1);
        engine.Step();
        // A single code: the step was not repeated, and the stop it asked for was complete by the
        // time Step returned.
        EXPECT_EQ(sink.codes, std::vector<std::int32_t>{kFaultAcDcMixed});
        EXPECT_FALSE(engine.IsRunning());
        EXPECT_FALSE(engine.IsStopPending());
        EXPECT_TRUE(engine.GetSourceCircuits().empty());
        EXPECT_TRUE(engine.GetNodeMap().IsEmpty());
        // The step that was stopped still invalidates the view once.
        EXPECT_EQ(view.invalidations, 1);
        EXPECT_EQ(objects[1]->GetPowered(), 0);
        for (auto& o : objects)
            EXPECT_EQ(o->GetServices(), nullptr);

        // The second run meets the same fault, but with no engine to stop it must still be running
        // after its step. This also keeps the sink from pointing to the engine once that is gone.
        sink.engine = nullptr;
        ASSERT_EQ(engine.Start(&view), 1);
        EXPECT_EQ(engine.GetSourceCircuits().size(), 1u);
        engine.Step();
        EXPECT_TRUE(engine.IsRunning());
        engine.Stop();
    }
}

TEST_F(EngineTest, StepBeforeStartDoesNothing)
{
    auto& lamp = doc.Lamp(kL, kN);
    // No source feeds this lamp, so a step that did run would set the value to 0; finding 1 proves
    // that nothing was computed.
    lamp.SetStoredValue(CCircuitObj::kPowered, 1);
    doc.engine.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
    EXPECT_EQ(doc.view.invalidations, 0);
}

TEST_F(EngineTest, EveryStepInvalidatesTheView)
{
    doc.DcSource();
    ASSERT_EQ(doc.Start(), 1);
    StepTo(3);
    // Three steps, three calls: the start itself adds none.
    EXPECT_EQ(doc.view.invalidations, 3);
}

// ---- Currents ----

TEST_F(EngineTest, FuseOfAMotorCircuitCarriesTheMotorsCurrentAndTripsAboveItsRating)
{
    // 484 W at 220 V is 100 ohms, so the motor draws 2.2 A: present current 220 (1/100 A).
    const struct {
        std::int32_t rating;
        std::int32_t tripped;
    } cases[] = {{3, 0}, {2, 1}};
    for (const auto& c : cases) {
        CNameMaps maps;
        kit::FaultRecorder sink;
        // Each rating gets its own names, sink and document, so a trip in one case cannot reach
        // the next. The fixture's TearDown checks only its own doc, hence the mark check at the
        // end of the loop.
        Doc d{maps, host, sink};
        d.AcSource(220);
        auto& fuse = d.Add(kit::MakeFuse(kL, At(10, 0), c.rating));
        d.Add(kit::MakeMotor(kTypeAcMotor26, {At(10, 0), kN}, 484));
        ASSERT_EQ(d.Start(), 1);
        d.engine.Step();
        EXPECT_EQ(fuse.GetPresentCurrent(), 220) << c.rating;
        EXPECT_EQ(fuse.GetPowered(), 1) << c.rating;
        // 2.2 A stays below a rating of 3 and exceeds 2. In the step in which it trips, the fuse
        // still reports the current and powered state it had, and only its state has gone to 0.
        EXPECT_EQ(fuse.IsTripped(), c.tripped) << c.rating;
        EXPECT_EQ(fuse.GetState(), 1 - c.tripped) << c.rating;
        EXPECT_EQ(d.engine.GetMarkViolations(), 0);
    }
}

// ---- Sources ----

TEST(SimEngineSources, InitSourcePhasesSetsThePhaseTableByType)
{
    const struct {
        std::int32_t type;
        std::array<std::int32_t, 4> phases;
    } cases[] = {
        {kTypeDcSource, {0, 1, -1, -1}},
        {kTypeAcSource, {0, 2, -1, -1}},
        {kTypeSourceZeroNoneTwo, {0, -1, 2, -1}},
        {kTypeThreePhaseSource, {0, 1, 2, -1}},
        {kTypeThreePhaseSourceFour, {0, 1, 2, -1}},
        {kTypeToggleSwitch, {-1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        CSimEngine engine;
        kit::TestObj source(kCatSource, c.type, {});
        // Filled with 7 beforehand, so that every -1 expected must have been written and not
        // merely left alone. A type outside the source types gets -1 in all four entries.
        source.SetPhaseTable(7, 7, 7, 7);
        engine.GetObjectList().push_back(&source);
        engine.InitSourcePhases();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(source.GetPhaseEntry(i), c.phases[i]) << "type " << c.type << " entry " << i;
    }
}

TEST_F(EngineTest, SourceOfType2SpreadsPhasesZeroAndTwoOnly)
{
    auto& source = doc.Add(kit::MakeSource(kTypeSourceZeroNoneTwo, 220, {kL, At(0, 500), kN}));
    doc.engine.InitSourcePhases();
    auto& lamp02 = doc.Lamp(kL, kN);
    auto& lamp01 = doc.Lamp(At(10, 0), At(0, 500));
    // Brings phase 0 to the upper end of lamp01. Its other end lies on the source's middle
    // terminal, which carries no phase, so the lamp stays dark although one side is live.
    doc.Switch(kL, At(10, 0), 1);
    ASSERT_EQ(doc.Start(), 1);
    const CSourceCircuit& circuit = *doc.engine.GetSourceCircuits().front();
    // The count covers the chains that exist, not the highest index: 0 and 2 are there, 1 is a
    // gap. Code that walks the chains by index up to the count would miss chain 2.
    EXPECT_EQ(circuit.GetChainCount(), 2);
    EXPECT_TRUE(circuit.HasChain(0));
    EXPECT_FALSE(circuit.HasChain(1));
    EXPECT_TRUE(circuit.HasChain(2));
    EXPECT_EQ(circuit.GetVoltage(), 220);
    StepTo(1);
    EXPECT_EQ(lamp02.GetPowered(), 1);
    EXPECT_EQ(lamp01.GetPowered(), 0);
    EXPECT_EQ(source.GetTerminal(1)->GetNode()->GetValue(), kNoPhase);
}

TEST_F(EngineTest, JunctionsAPhaseReachedHangBelowItsChainInMapOrder)
{
    doc.DcSource();
    // Three lamps whose far ends lie on the lower rail, fed along a chain of closed switches so
    // that the spread reaches their upper ends in an order other than the map's.
    doc.Switch(kL, At(300, 0), 1);
    doc.Switch(At(300, 0), At(100, 0), 1);
    doc.Switch(At(100, 0), At(200, 50), 1);
    doc.Lamp(At(300, 0), kN);
    doc.Lamp(At(100, 0), kN);
    doc.Lamp(At(200, 50), kN);
    ASSERT_EQ(doc.Start(), 1);
    // Called on its own instead of through Step, because a full step drops the path nodes at its
    // end and would leave nothing to look at.
    doc.engine.PropagateSources();
    const CSourceCircuit& circuit = *doc.engine.GetSourceCircuits().front();
    std::vector<CPoint> chain0, chain1;
    for (const CPathNode* p = circuit.GetChain(0)->GetFirstChild(); p; p = p->GetNextSibling())
        chain0.push_back(p->GetNode()->GetPosition());
    for (const CPathNode* p = circuit.GetChain(1)->GetFirstChild(); p; p = p->GetNextSibling())
        chain1.push_back(p->GetNode()->GetPosition());
    // The spread meets 300, 100 and 200 in that order, yet the list is sorted by position. The
    // start point kL, where no lamp is connected, does not appear in it.
    EXPECT_EQ(chain0, (std::vector<CPoint>{At(100, 0), At(200, 50), At(300, 0)}));
    EXPECT_EQ(chain1, (std::vector<CPoint>{kN}));
    for (const CPathNode* p = circuit.GetChain(0)->GetFirstChild(); p; p = p->GetNextSibling())
        EXPECT_EQ(p->GetValue(), kAnyPhase);
}

TEST_F(EngineTest, ShortCircuitAcrossTheSourceIsPostedEveryStep)
{
    doc.DcSource();
    doc.Switch(kL, kN, 1);
    ASSERT_EQ(doc.Start(), 1);
    StepTo(1);
    // How many times one step posts the fault is left open. The test asks for at least one and for
    // the same number again in step 2.
    const int first = faults.CountPosted(kFaultShortCircuit);
    EXPECT_GE(first, 1);
    StepTo(2);
    EXPECT_EQ(faults.CountPosted(kFaultShortCircuit), 2 * first);
}

TEST_F(EngineTest, LoadsOfOneSourceShareItsSourceIndexInTheLatch)
{
    doc.DcSource();
    // Shares no point with the first source, so the two circuits stay apart: lamp1 latches index 1
    // and shows 12 V, lamp0 latches index 0 and shows 24 V.
    auto& second = doc.Add(kit::MakeSource(kTypeDcSource, 12, {At(500, 0), At(500, 1000)}));
    (void)second;
    auto& lamp0 = doc.Lamp(kL, kN);
    auto& lamp1 = doc.Lamp(At(500, 0), At(500, 1000));
    ASSERT_EQ(doc.Start(), 1);
    StepTo(1);
    EXPECT_EQ(lamp0.GetPowered(), 1);
    EXPECT_EQ(lamp1.GetPowered(), 1);
    EXPECT_EQ(lamp0.GetLatch(), 0);
    EXPECT_EQ(lamp1.GetLatch(), 1);
    EXPECT_EQ(lamp0.GetPresentVoltage(), 24);
    EXPECT_EQ(lamp1.GetPresentVoltage(), 12);
}

// ---- Terminals changed during a run ----

// The walks keep a table of every junction's terminals from the start; an object that makes its
// terminals anew while running must be walked as it is now, never through the terminals it
// destroyed (the sanitizer suite would report the read).
TEST_F(EngineTest, TerminalsMadeAnewWhileRunningAreWalkedAsTheyAreNow)
{
    // The switch comes first in the junction between the two, so the lamp's walk meets it there.
    doc.DcSource();
    auto& sw = doc.Switch(At(10, 0), kN, 1);
    auto& lamp = doc.Lamp(kL, At(10, 0));
    ASSERT_EQ(doc.Start(), 1);
    StepTo(1);
    ASSERT_EQ(lamp.GetPowered(), 1);

    sw.RemoveAllTerminals();
    // The same positions as the terminals just destroyed. Position alone does not join a terminal
    // to a junction during a run; that happens at the start.
    sw.AddTerminal(std::make_unique<CPort>(10, 0, 0, 0, &sw, 0));
    sw.AddTerminal(std::make_unique<CPort>(kN.x, kN.y, 0, 0, &sw, 1));
    // The new terminals lie in no junction of this run, so the lamp has lost its supply.
    StepTo(3);
    EXPECT_EQ(lamp.GetPowered(), 0);
    EXPECT_EQ(sw.GetTerminal(0)->GetNode(), nullptr);

    // The next start joins them in again.
    ASSERT_EQ(doc.Start(), 1);
    // Stepped directly, because the fixture's count already stands at 3 and StepTo(1) would do
    // nothing. The start before it came without a Stop, so starting again during a run is accepted
    // and rebuilds the junctions.
    doc.engine.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
}

} // namespace
