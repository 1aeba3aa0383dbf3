// What the circuit object answers about loads: when a fuse, a thermal relay or a load trips on its
// rating, the load a single object puts on a path, a star-delta motor's windings and supply phases,
// and the motor's load pass from its terminal back to its source.
#include "CircuitObjTestPoints.h"
#include "CircuitTestKit.h"

#include "model/CNode.h"

#include <gtest/gtest.h>

using namespace circuit;
using namespace objtest;
using kit::TestObj;

// ---- Rating rules ----

TEST(CCircuitObjOverload, FuseTripsAboveItsRatingInHundredths)
{
    // The rating is in whole units and the present current in hundredths: a rating of 2 allows
    // 200, and 201 trips. Tripping also opens the fuse, taking its state from 1 to 0.
    struct Case {
        std::int32_t current;
        bool trips;
    };
    for (Case c : {Case{199, false}, Case{200, false}, Case{201, true}}) {
        CCircuitObj fuse;
        fuse.SetCategory(kCatFuse);
        fuse.SetMaxCurrent(2);
        fuse.SetMaxVoltage(250);
        fuse.SetState(1);
        fuse.SetPowered(1);
        fuse.SetPresentCurrent(c.current);
        fuse.CheckOverload();
        EXPECT_EQ(fuse.IsTripped(), c.trips ? 1 : 0) << c.current;
        EXPECT_EQ(fuse.GetState(), c.trips ? 0 : 1) << c.current;
    }
}

// Voltage is compared in whole units, so 251 is just over the rating of 250. The current is left
// at zero, so the voltage alone causes the trip. The same values are checked twice, and only the
// powered flag differs between the two checks.
TEST(CCircuitObjOverload, FuseTripsOnVoltageAndNothingHappensUnpowered)
{
    CCircuitObj fuse;
    fuse.SetCategory(kCatFuse);
    fuse.SetMaxCurrent(2);
    fuse.SetMaxVoltage(250);
    fuse.SetState(1);
    fuse.SetPresentVoltage(251);
    fuse.CheckOverload();
    EXPECT_EQ(fuse.IsTripped(), 0);
    fuse.SetPowered(1);
    fuse.CheckOverload();
    EXPECT_EQ(fuse.IsTripped(), 1);
}

// A current of 501 is just over the rating of 5. The relay trips and opens whether or not it is on
// a path; the accumulator ends up equal to the in-path flag, 0 or 1.
TEST(CCircuitObjOverload, ThermalRelayOnAPathSetsItsAccumulator)
{
    for (std::int32_t inPath : {0, 1}) {
        CCircuitObj relay;
        relay.SetCategory(kCatThermalRelay);
        relay.SetMaxCurrent(5);
        relay.SetState(1);
        relay.SetPowered(1);
        relay.SetInPath(inPath);
        relay.SetPresentCurrent(501);
        relay.CheckOverload();
        EXPECT_EQ(relay.IsTripped(), 1);
        EXPECT_EQ(relay.GetState(), 0);
        EXPECT_EQ(relay.GetAccumulator(), inPath);
    }
}

// The operated flag carries the forgiveness from one check to the next. At 220 V the lamp draws
// about 0.27 A and is within both ratings, so the flag stays 0. At 300 V the current is lower
// still, 0.2 A, but the voltage is over 250: the first check only sets the flag, and the second,
// with nothing else changed, trips.
TEST(CCircuitObjOverload, LoadForgivesItsFirstTripOnly)
{
    CCircuitObj lamp;
    lamp.SetCategory(kCatLamp);
    lamp.SetPower(60);
    lamp.SetMaxCurrent(1);
    lamp.SetMaxVoltage(250);
    lamp.SetState(1);
    lamp.SetPowered(1);

    lamp.SetPresentVoltage(220);
    lamp.CheckOverload();
    EXPECT_EQ(lamp.GetState(), 1);
    EXPECT_EQ(lamp.GetOperated(), 0);

    lamp.SetPresentVoltage(300);
    lamp.CheckOverload();
    EXPECT_EQ(lamp.GetState(), 1) << "the first trip is forgiven";
    EXPECT_EQ(lamp.IsTripped(), 0);
    EXPECT_EQ(lamp.GetOperated(), 1);

    lamp.CheckOverload();
    EXPECT_EQ(lamp.GetState(), 0);
    EXPECT_EQ(lamp.IsTripped(), 1);
}

TEST(CCircuitObjOverload, LoadTripsOnCurrentAndNotWithoutPowerRating)
{
    CCircuitObj coil;
    coil.SetCategory(kCatCoil);
    coil.SetPower(600); // 600 W at 200 V: 3 A over a 2 A rating
    coil.SetMaxCurrent(2);
    coil.SetMaxVoltage(250);
    coil.SetPresentVoltage(200);
    coil.SetState(1);
    coil.SetPowered(1);
    coil.SetOperated(1); // already forgiven once
    coil.CheckOverload();
    EXPECT_EQ(coil.IsTripped(), 1);

    // With no power rating the voltage of 1000 does not trip it, although no maximum voltage was
    // set either. The operated flag is set so that forgiveness cannot be what keeps it closed.
    CCircuitObj unrated;
    unrated.SetCategory(kCatCoil);
    unrated.SetPresentVoltage(1000);
    unrated.SetState(1);
    unrated.SetPowered(1);
    unrated.SetOperated(1);
    unrated.CheckOverload();
    EXPECT_EQ(unrated.IsTripped(), 0);
}

// ---- Path loads of single objects ----

TEST(CCircuitObjPathLoad, MotorWithoutPowerRatingIsOpenAfterReportingIt)
{
    // Collects the faults the motor reports through its services, so the report can be checked as
    // well as the answer.
    kit::FaultRecorder faults;
    CSimServices services{&faults, nullptr};
    for (std::int32_t power : {0, -1}) {
        TestObj motor(kCatMotor, kTypeAcMotor26, {kA, kB});
        motor.SetServices(&services);
        motor.SetPowered(1); // running: a standing motor draws nothing and asks for no rating
        motor.SetPower(power);
        motor.SetPresentVoltage(220);
        EXPECT_EQ(motor.GetPathLoad(motor.GetTerminal(0), 0, kAnyPhase, 0), kOpenCircuit);
    }
    // One report for each of the two ratings, zero and negative.
    EXPECT_EQ(faults.CountSent(kFaultNoPowerRating), 2);
}

TEST(CCircuitObjPathLoad, ByCategory)
{
    struct Case {
        std::int32_t category, type;
        int terminal;
        float expected;
        // Defaults to running, so only the cases of a standing motor have to name it.
        std::int32_t powered = 1;
    };
    // 220 V, 440 W: 110 Ω. Nothing is registered in a node map, so links lead to no junction. A motor
    // that stands (not powered) carries nothing; the star-delta motor runs by its own rule.
    for (const Case& c :
         {Case{kCatSource, 0, 0, kShortCircuit}, Case{kCatMotor, kTypeAcMotor26, 0, 110.0f},
          Case{kCatMotor, kTypeAcMotor26, 0, kOpenCircuit, 0}, Case{kCatMotor, kTypeDcMotor, 1, kOpenCircuit, 0},
          Case{kCatMotor, kTypeStarDeltaMotor, 4, 0.0f}, Case{kCatMotor, kTypeStarDeltaMotor, 1, 110.0f},
          Case{kCatMotor, kTypeStarDeltaMotor, 1, 110.0f, 0}, Case{kCatVoltmeter, 0, 0, 0.0f},
          Case{kCatPlc, 0, 0, 0.0f}, Case{kCatSwitch, 0, 0, kOpenCircuit}, Case{kCatLamp, 0, 0, kOpenCircuit},
          Case{kCatAmmeter, 0, 0, 0.0f}, Case{kCatWireConductor, 0, 0, 0.0f}, Case{kCatNew, 0, 0, 0.0f}}) {
        // Six terminals for every category, so that the star-delta cases have a terminal 4 to ask
        // about.
        TestObj obj(c.category, c.type, {kA, kB, kC, kD, {5, 5}, {6, 6}});
        obj.SetPowered(c.powered);
        obj.SetPower(440);
        obj.SetPresentVoltage(220);
        EXPECT_FLOAT_EQ(obj.GetPathLoad(obj.GetTerminal(c.terminal), 0, kAnyPhase, 0), c.expected)
            << c.category << "/" << c.type << " at " << c.terminal;
    }
}

// The wire and the lamp meet at kB. The lamp is 100 V squared over 100 W, 100 Ω, and the wire must
// pass that on without adding to it.
TEST(CCircuitObjPathLoad, WireConductorLooksThroughItsPartner)
{
    CNodeMap map;
    TestObj wire(kCatWireConductor, 0, {kA, kB});
    TestObj lamp(kCatLamp, kTypeLamp, {kB, kC});
    lamp.Link(0, 1);
    lamp.SetPower(100);
    lamp.SetPresentVoltage(100);
    wire.RegisterTerminals(map);
    lamp.RegisterTerminals(map);
    // Set by hand because ResetForSimulation, which resolves partners from the links, is not
    // called here.
    wire.GetTerminal(0)->SetPartner(wire.GetTerminal(1));
    // The node at kC exists only once the lamp's terminals are registered, so this has to follow
    // the registration.
    map.FindNode(kC.x, kC.y)->SetValue(1);
    EXPECT_FLOAT_EQ(wire.GetPathLoad(wire.GetTerminal(0), 0, kAnyPhase, 0), 100.0f);
}

// ---- Star-delta motor ----

TEST(CCircuitObjStarDelta, CheckMotorPhasesStopsAMotorWithoutAllItsWindings)
{
    struct Case {
        std::int32_t latch;
        std::array<std::int32_t, 3> marks, flags;
        std::int32_t running;
    };
    // Each row starts from a running motor. One winding with mark 0 stops it, and so does a latch
    // of 0, while a latch of -1 lets it run on like 1. The phase flags stop it only when all three
    // are -1; a single one set is enough.
    const std::vector<Case> cases = {
        {1, {100, 100, 100}, {1, 1, 1}, 1},   {1, {100, 0, 100}, {1, 1, 1}, 0},
        {0, {100, 100, 100}, {1, 1, 1}, 0},   {1, {100, 100, 100}, {-1, -1, -1}, 0},
        {1, {100, 100, 100}, {-1, 1, -1}, 1}, {-1, {100, 100, 100}, {1, 1, 1}, 1},
    };
    for (const Case& c : cases) {
        CCircuitObj motor;
        motor.SetCategory(kCatMotor);
        motor.SetType(kTypeStarDeltaMotor);
        motor.SetAccumulator(1);
        motor.SetLatch(c.latch);
        for (int w = 0; w < 3; ++w) {
            motor.SetMark(w, c.marks[w]);
            motor.SetPhaseEntry(w, c.flags[w]);
        }
        EXPECT_EQ(motor.CheckMotorPhases(), 0);
        EXPECT_EQ(motor.GetAccumulator(), c.running) << "latch " << c.latch;
    }
    // Its latch of 0 and its empty marks would each stop a star-delta motor.
    CCircuitObj other;
    other.SetCategory(kCatMotor);
    other.SetType(kTypeAcMotor26);
    other.SetAccumulator(1);
    other.SetLatch(0);
    other.CheckMotorPhases();
    EXPECT_EQ(other.GetAccumulator(), 1) << "only star-delta motors are checked";
}

TEST(CCircuitObjStarDelta, SupplyPhasesCountOnlyAfterTheMarkersFoundBothEnds)
{
    TestObj motor(kCatMotor, kTypeStarDeltaMotor, {kA, kB, kC, {0, 10}, {0, 20}, {0, 30}});
    motor.SetAccumulator(1);
    // The signal's third argument, 2, is still recorded as the source index although the motor is
    // stopped and the winding gets no mark or phase entry.
    motor.OnTerminalSignal(motor.GetTerminal(0), 380, 2, 0);
    EXPECT_EQ(motor.GetAccumulator(), 0) << "without the latch a supply phase stops it";
    EXPECT_EQ(motor.GetMark(0), 0);
    EXPECT_EQ(motor.GetSourceIndex(), 2);
    EXPECT_EQ(motor.GetPhaseEntry(0), -1);

    // The first signal left the accumulator at 0, so the 1 expected below must come from the three
    // signals sent with the latch set.
    motor.SetLatch(1);
    for (int w = 0; w < 3; ++w)
        motor.OnTerminalSignal(motor.GetTerminal(w), 380, 0, w);
    EXPECT_EQ(motor.GetAccumulator(), 1);
    EXPECT_EQ(motor.GetMark(2), 2);
    EXPECT_EQ(motor.GetPowered(), 0) << "a star-delta winding ending in the motor does not power it";
}

// ---- Motor load pass ----

TEST(CCircuitObjLoadPass, WalksThroughOtherObjectsWithoutChangingThem)
{
    // From the motor's terminal at kC through a lamp to the source terminal at kA.
    CNodeMap map;
    auto source = kit::MakeSource(kTypeAcSource, 220, {kA, kB});
    auto lamp = kit::MakeLamp(kA, kC);
    auto motor = kit::MakeMotor(kTypeAcMotor26, {kC, kB});
    for (CCircuitObj* o : {static_cast<CCircuitObj*>(source.get()), static_cast<CCircuitObj*>(lamp.get()),
                           static_cast<CCircuitObj*>(motor.get())}) {
        // Registering comes first because the walk starts from the node of the motor's terminal;
        // the reset then resolves the links the walk crosses.
        o->RegisterTerminals(map);
        o->ResetForSimulation();
    }
    CNode* start = motor->GetTerminal(0)->GetNode();
    // The node has to know which terminal the walk sets out from before the load pass is started
    // on it.
    start->SetEntryPort(motor->GetTerminal(0));
    CTraceResult r = start->ForwardLoadState(kTypeAcMotor26, kAnyPhase, 0, 0);
    // The walk ends at the source's node at kA. The source is marked as powered, but the lamp it
    // went through keeps both its flags clear.
    EXPECT_EQ(r.GetNode(), source->GetTerminal(0)->GetNode());
    EXPECT_EQ(source->GetPowered(), 1);
    EXPECT_EQ(lamp->GetPowered(), 0);
    EXPECT_EQ(lamp->GetInPath(), 0);
}

TEST(CCircuitObjLoadPass, SourceTerminalMustMatchTheMotorTerminal)
{
    struct Case {
        int sourceTerminal;
        std::int32_t phase, other;
        bool found;
    };
    // A source terminal is accepted when its number equals either wanted phase: terminal 1 matches
    // 0 and 1 through the second, but not 0 and 0. With kAnyPhase as the first, terminal 1 is
    // accepted although the second is 0.
    for (Case c : {Case{0, 0, 0, true}, Case{1, 0, 1, true}, Case{1, 0, 0, false}, Case{1, kAnyPhase, 0, true},
                   Case{0, 0, kAnyPhase, true}}) {
        CNodeMap map;
        auto source = kit::MakeSource(kTypeThreePhaseSource, 380, {kA, kB, kC});
        source->RegisterTerminals(map);
        CTraceResult r =
            source->TraceLoadPath(kTypeAcMotor26, source->GetTerminal(c.sourceTerminal), c.phase, c.other, 0);
        EXPECT_EQ(r.IsFound(), c.found) << c.sourceTerminal << " " << c.phase << " " << c.other;
        // An AC motor on a three-phase source is no AC/DC mismatch, and a terminal that does not
        // match must not be reported as one.
        EXPECT_EQ(source->GetAcDcFault(), 0);
    }
}

// The walk enters at kA, crosses the link to kB and finds the source there. Unlike the lamp above,
// both devices are powered by the pass. Only the fuse takes the last argument, 3, as its source
// index; the thermal relay keeps -1.
TEST(CCircuitObjLoadPass, FuseAndThermalRelayArePoweredOnTheMotorsSupply)
{
    for (std::int32_t category : {kCatFuse, kCatThermalRelay}) {
        CNodeMap map;
        TestObj obj(category, 0, {kA, kB});
        obj.Link(0, 1);
        auto source = kit::MakeSource(kTypeAcSource, 220, {kB, {50, 50}});
        obj.RegisterTerminals(map);
        source->RegisterTerminals(map);
        CTraceResult r = obj.TraceLoadPath(kTypeAcMotor26, obj.GetTerminal(0), kAnyPhase, 0, 3);
        EXPECT_TRUE(r.IsFound()) << category;
        EXPECT_EQ(obj.GetPowered(), 1) << category;
        EXPECT_EQ(obj.GetSourceIndex(), category == kCatFuse ? 3 : -1) << category;
    }
}
