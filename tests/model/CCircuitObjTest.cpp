#include "CircuitObjTestPoints.h"
#include "CircuitTestKit.h"

#include "model/CNode.h"
#include "platform/archive/CArchive.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace circuit;
using namespace objtest;
using kit::TestObj;

namespace {

std::vector<std::uint8_t> Store(CCircuitObj& obj)
{
    CArchive ar;
    obj.Serialize(ar);
    return ar.TakeBuffer();
}

std::string Repeat(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

} // namespace

// ---- Record ----

TEST(CCircuitObjRecord, IsTheCountedNameFollowedByEightyBytesOfIntegers)
{
    CCircuitObj obj;
    obj.SetName("K1");
    obj.SetSecondText("not stored");
    for (int i = 0; i < CCircuitObj::kStoredValueCount; ++i)
        obj.SetStoredValue(i, 1000 + i);

    const std::vector<std::uint8_t> bytes = Store(obj);
    ASSERT_EQ(bytes.size(), 1u + 2u + 80u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[1], 'K');
    EXPECT_EQ(bytes[2], '1');
    for (int i = 0; i < 20; ++i) {
        std::int32_t v;
        std::memcpy(&v, &bytes[3 + 4 * i], 4);
        EXPECT_EQ(v, 1000 + i) << "value " << i;
    }
    // The named values are the stored ones of their index, wherever the object keeps them.
    using V = CCircuitObj;
    const std::pair<std::int32_t, int> named[] = {{obj.GetCategory(), V::kCategory},
                                                  {obj.GetState(), V::kState},
                                                  {obj.GetPowered(), V::kPowered},
                                                  {obj.GetMaxCurrent(), V::kMaxCurrent},
                                                  {obj.GetMaxVoltage(), V::kMaxVoltage},
                                                  {obj.GetPower(), V::kPower},
                                                  {obj.GetPresentCurrent(), V::kPresentCurrent},
                                                  {obj.GetPresentVoltage(), V::kPresentVoltage},
                                                  {obj.GetType(), V::kType},
                                                  {obj.GetSetValue(), V::kSetValue},
                                                  {obj.GetLock(), V::kLock}};
    for (const auto& [value, index] : named)
        EXPECT_EQ(value, 1000 + index) << "value " << index;
    CCircuitObj copy;
    obj.CopyTo(copy);
    for (int i = 0; i < CCircuitObj::kStoredValueCount; ++i)
        EXPECT_EQ(copy.GetStoredValue(i), 1000 + i) << "copied value " << i;
}

TEST(CCircuitObjRecord, RoundTripsKoreanNamesAcrossTheCountBoundaries)
{
    // Hangul takes two bytes in CP949: 127 syllables are 254 bytes (one length byte), one more
    // byte makes 255 (0xFF and a 16-bit length).
    struct Case {
        std::string name;
        std::size_t prefix;
    };
    const std::string ga = "가";
    for (const Case& c : {Case{"", 1}, Case{"전동기", 1}, Case{Repeat(ga, 127), 1}, Case{Repeat(ga, 127) + "a", 3},
                          Case{Repeat(ga, 40000), 7}}) {
        CCircuitObj stored;
        stored.SetName(c.name);
        stored.SetCategory(kCatMotor);
        stored.SetType(kTypeStarDeltaMotor);
        stored.SetStoredValue(19, -7);
        std::vector<std::uint8_t> bytes = Store(stored);
        const std::size_t len = Cp949Length(c.name);
        EXPECT_EQ(bytes.size(), c.prefix + len + 80) << len;

        CArchive in(std::move(bytes));
        CCircuitObj loaded;
        loaded.Serialize(in);
        EXPECT_TRUE(in.IsAtEnd());
        EXPECT_EQ(loaded.GetName(), c.name);
        EXPECT_EQ(loaded.GetCategory(), kCatMotor);
        EXPECT_EQ(loaded.GetType(), kTypeStarDeltaMotor);
        EXPECT_EQ(loaded.GetStoredValue(19), -7);
    }
}

TEST(CCircuitObjRecord, ATruncatedRecordIsAnArchiveError)
{
    CCircuitObj obj;
    obj.SetName("램프");
    std::vector<std::uint8_t> bytes = Store(obj);
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, bytes.size() - 1}) {
        CArchive in(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        CCircuitObj loaded;
        EXPECT_THROW(loaded.Serialize(in), CArchiveException) << cut;
    }
}

TEST(CCircuitObjRecord, TravelsAsASerialObject)
{
    CCircuitObj obj;
    obj.SetName("퓨즈");
    obj.SetCategory(kCatFuse);
    CArchive out;
    out.WriteObject(&obj);
    CArchive in(out.TakeBuffer());
    std::unique_ptr<CObject> read(in.ReadObject(RUNTIME_CLASS(CCircuitObj)));
    ASSERT_TRUE(read);
    auto* loaded = dynamic_cast<CCircuitObj*>(read.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), "퓨즈");
    EXPECT_EQ(loaded->GetCategory(), kCatFuse);
}

// ---- Construction, copies and links ----

TEST(CCircuitObj, StartsAsANewObjectWithNothingSet)
{
    CCircuitObj obj;
    EXPECT_EQ(obj.GetCategory(), kCatNew);
    EXPECT_EQ(obj.GetSourceIndex(), -1);
    EXPECT_EQ(obj.GetLatch(), -1);
    EXPECT_EQ(obj.GetMeasurePhase1(), -1);
    EXPECT_EQ(obj.GetMeasurePhase2(), -1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(obj.GetPhaseEntry(i), -1);
    EXPECT_EQ(obj.GetMark(0), 0);
    EXPECT_EQ(obj.GetMark(255), 0);
    EXPECT_EQ(obj.GetState(), 0);
    EXPECT_EQ(obj.IsTripped(), 0);
    EXPECT_EQ(obj.GetTerminalCount(), 0);
}

TEST(CCircuitObj, GetTerminalOutOfRangeAnswersNone)
{
    TestObj obj(kCatLamp, 0, {{0, 0}, {10, 0}});
    EXPECT_NE(obj.GetTerminal(1), nullptr);
    for (int n : {-1, 2, 255, 2147483647})
        EXPECT_EQ(obj.GetTerminal(n), nullptr) << n;
}

TEST(CCircuitObj, MarksAndPhaseTableIgnoreIndicesTheyDoNotHave)
{
    CCircuitObj obj;
    for (std::int32_t i : {-1, 256, 2147483647, -2147483647 - 1}) {
        obj.SetMark(i, 1);
        obj.SetPhaseEntry(i, 1);
        EXPECT_EQ(obj.GetMark(i), 0);
        EXPECT_EQ(obj.GetPhaseEntry(i), -1);
    }
    obj.SetMark(255, 1);
    EXPECT_EQ(obj.GetMark(255), 1);
}

TEST(CCircuitObj, CopyToCopiesTheRecordAndLeavesTerminalsAndRunTimeFields)
{
    TestObj source(kCatLamp, kTypeLamp, {{0, 0}});
    source.SetName("H1");
    source.SetSecondText("보조");
    source.SetPower(60);
    source.SetAccumulator(9);
    TestObj target(kCatCoil, 0, {{5, 5}, {6, 6}});
    target.SetAccumulator(3);
    target.SetLatch(4);

    EXPECT_EQ(source.CopyTo(target), 1);
    EXPECT_EQ(target.GetName(), "H1");
    EXPECT_EQ(target.GetSecondText(), "보조");
    EXPECT_EQ(target.GetCategory(), kCatLamp);
    EXPECT_EQ(target.GetPower(), 60);
    EXPECT_EQ(target.GetTerminalCount(), 2);
    EXPECT_EQ(target.GetTerminal(0)->GetOwner(), &target);
    EXPECT_EQ(target.GetAccumulator(), 3);
    EXPECT_EQ(target.GetLatch(), 4);
}

TEST(CCircuitObj, ResetForSimulationResolvesPartnersAndClearsRunFlags)
{
    TestObj obj(kCatContact, kTypeRelay, {{0, 0}, {10, 0}, {20, 0}});
    obj.LinkOneWay(0, 1);
    obj.LinkOneWay(1, 7); // names no terminal
    obj.SetState(1);
    obj.SetOperated(1);
    obj.SetTripped(1);
    obj.SetTickCount(5);
    obj.SetAcDcFault(1);
    obj.GetTerminal(2)->SetPartner(obj.GetTerminal(0));

    obj.ResetForSimulation();
    EXPECT_EQ(obj.GetTerminal(0)->GetPartner(), obj.GetTerminal(1));
    EXPECT_EQ(obj.GetTerminal(1)->GetPartner(), nullptr);
    EXPECT_EQ(obj.GetTerminal(2)->GetPartner(), nullptr);
    EXPECT_EQ(obj.GetInitialState(), 1);
    EXPECT_EQ(obj.GetOperated(), 0);
    EXPECT_EQ(obj.IsTripped(), 0);
    EXPECT_EQ(obj.GetTickCount(), 0);
    EXPECT_EQ(obj.GetAcDcFault(), 0);
}

TEST(CCircuitObj, SetActiveTerminalRemembersTheLinkUnderPhaseZero)
{
    TestObj obj(kCatSwitch, 0, {{0, 0}, {10, 0}, {20, 0}});
    obj.Link(0, 1);
    EXPECT_EQ(obj.SetActiveTerminal(obj.GetTerminal(0)), 1);
    EXPECT_EQ(obj.GetActiveTerminal(), obj.GetTerminal(1));
    EXPECT_EQ(obj.GetActivePort(), obj.GetTerminal(0));
    EXPECT_EQ(obj.SetActiveTerminal(obj.GetTerminal(2)), -1);
    EXPECT_EQ(obj.GetActivePort(), obj.GetTerminal(0));
}

TEST(CCircuitObj, HasPowerRatingByCategory)
{
    for (std::int32_t c : {0, 1, 2, 13, 14, 15, 16, 17, 18}) {
        CCircuitObj obj;
        obj.SetCategory(c);
        EXPECT_FALSE(obj.HasPowerRating()) << c;
    }
    for (std::int32_t c : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 19, 20, 255, 257}) {
        CCircuitObj obj;
        obj.SetCategory(c);
        EXPECT_TRUE(obj.HasPowerRating()) << c;
    }
}

TEST(CCircuitObj, ComputeLoadCurrentIsPowerOverVoltage)
{
    struct Case {
        std::int32_t category, power, voltage;
        float expected;
        bool clearsCurrent;
    };
    for (const Case& c : {Case{kCatLamp, 60, 220, 60.0f / 220.0f, false}, Case{kCatLamp, 60, 0, 0.0f, true},
                          Case{kCatCoil, 0, 220, 0.0f, true}, Case{kCatMotor, 440, 220, 2.0f, false},
                          Case{kCatSwitch, 60, 220, 0.0f, true}, Case{kCatThermalRelay, 60, 220, 0.0f, true}}) {
        CCircuitObj obj;
        obj.SetCategory(c.category);
        obj.SetPower(c.power);
        obj.SetPresentVoltage(c.voltage);
        obj.SetPresentCurrent(77);
        EXPECT_FLOAT_EQ(obj.ComputeLoadCurrent(), c.expected) << c.category << " " << c.power << " " << c.voltage;
        EXPECT_EQ(obj.GetPresentCurrent(), c.clearsCurrent ? 0 : 77);
    }
}

namespace {

// An object of the category and type, 10 W, offered 220 V, its coil supplied (both measuring phases
// set) or not, powered or not.
void SetUpReadingCase(CCircuitObj& obj, std::int32_t category, std::int32_t type, bool supplied, bool powered)
{
    obj.SetCategory(category);
    obj.SetType(type);
    obj.SetPower(10);
    obj.SetPresentVoltage(220);
    obj.SetMeasurePhase1(supplied ? 0 : -1);
    obj.SetMeasurePhase2(supplied ? 1 : -1);
    obj.SetPowered(powered ? 1 : 0);
}

} // namespace

// What a reading shows of an object after a step. A timer's or counter's powered flag is its output,
// so its coil's current follows its supply (both measuring phases set, the engine's "energised")
// instead; a level relay's unit reads its current while it has operated, as a relay's coil while it
// is pulled in. 10 W on 220 V: 10 / 220 A.
TEST(CCircuitObj, AReadingFollowsTheSupplyOfATimersOrCountersCoilAndThePoweredFlagOfAnyOtherLoad)
{
    struct Case {
        std::int32_t category, type;
        bool supplied, powered;
        double expected;
    };
    const double drawn = 10.0 / 220.0;
    for (const Case& c :
         {Case{kCatTimer, kTypeOnDelayTimer, true, false, drawn},        // counting
          Case{kCatTimer, kTypeOnDelayTimer, true, true, drawn},         // time up
          Case{kCatTimer, kTypeOffDelayTimer, false, true, 0.0},         // running on
          Case{kCatTimer, kTypeFlickerTimer, true, false, drawn},        // off phase
          Case{kCatCounter, kTypeCounter, true, false, drawn},           // counting
          Case{kCatCounter, kTypeCounter, false, false, 0.0},            // no supply
          Case{kCatSpecialRelay, kTypeFloatlessRelay, true, false, 0.0}, // at rest
          Case{kCatSpecialRelay, kTypeFloatlessRelay, true, true, drawn}, Case{kCatCoil, 0, true, true, drawn},
          Case{kCatLamp, 0, false, false, 0.0}, Case{kCatThermalRelay, 0, true, true, 5.78}}) {
        CCircuitObj obj;
        SetUpReadingCase(obj, c.category, c.type, c.supplied, c.powered);
        obj.SetPresentCurrent(c.category == kCatThermalRelay ? 578 : 0); // hundredths when metered
        EXPECT_NEAR(obj.ReadingCurrent(), c.expected, 1e-6) << c.category << " " << c.type;
    }
}

// The supply's voltage reaches a dark lamp's return terminal too: a load shows a voltage only while
// it draws; a source, switch or fuse shows the voltage of its line.
TEST(CCircuitObj, AReadingShowsALoadsVoltageOnlyWhileItDraws)
{
    struct Case {
        std::int32_t category, type;
        bool supplied, powered;
        double expected;
    };
    for (const Case& c :
         {Case{kCatLamp, 0, true, true, 220.0}, Case{kCatLamp, 0, false, false, 0.0},
          Case{kCatMotor, kTypeStarDeltaMotor, false, false, 0.0}, Case{kCatCounter, kTypeCounter, true, false, 220.0},
          Case{kCatTimer, kTypeOffDelayTimer, false, true, 0.0}, Case{kCatSource, 1, false, false, 220.0},
          Case{kCatSwitch, 0, false, false, 220.0}, Case{kCatFuse, 14, false, false, 220.0}}) {
        CCircuitObj obj;
        SetUpReadingCase(obj, c.category, c.type, c.supplied, c.powered);
        EXPECT_EQ(obj.ReadingVoltage(), c.expected) << c.category << " " << c.type;
    }
}

// ---- Rating rules ----

TEST(CCircuitObjOverload, FuseTripsAboveItsRatingInHundredths)
{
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
    EXPECT_EQ(faults.CountSent(kFaultNoPowerRating), 2);
}

TEST(CCircuitObjPathLoad, ByCategory)
{
    struct Case {
        std::int32_t category, type;
        int terminal;
        float expected;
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
        TestObj obj(c.category, c.type, {kA, kB, kC, kD, {5, 5}, {6, 6}});
        obj.SetPowered(c.powered);
        obj.SetPower(440);
        obj.SetPresentVoltage(220);
        EXPECT_FLOAT_EQ(obj.GetPathLoad(obj.GetTerminal(c.terminal), 0, kAnyPhase, 0), c.expected)
            << c.category << "/" << c.type << " at " << c.terminal;
    }
}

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
    wire.GetTerminal(0)->SetPartner(wire.GetTerminal(1));
    map.FindNode(kC.x, kC.y)->SetValue(1);
    EXPECT_FLOAT_EQ(wire.GetPathLoad(wire.GetTerminal(0), 0, kAnyPhase, 0), 100.0f);
}

// ---- Rules by category ----

TEST(CCircuitObjSignal, AbsorbsByCategoryAndRecordsWhatArrived)
{
    struct Case {
        std::int32_t category, type;
        int terminal;
        std::int32_t phase;
        int absorbed;
        std::int32_t measure1; // -1: none recorded
        int shortCircuits;
    };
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
    EXPECT_EQ(block.OnTerminalSignal(block.GetTerminal(0), 220, 0, 0), 0);
    EXPECT_EQ(map.FindNode(kB.x, kB.y)->GetValue(), 0);
    EXPECT_EQ(block.GetPowered(), 1);
    EXPECT_EQ(block.GetInPath(), 1);
}

TEST(CCircuitObjSignal, PassSignalForgetsThePartnerOfATerminalThatLinksNowhere)
{
    TestObj sw(kCatSwitch, 0, {kA, kB});
    sw.Link(0, 1);
    sw.m_bFollowState = true;
    sw.SetState(1);
    sw.ResetForSimulation();
    ASSERT_EQ(sw.GetTerminal(0)->GetPartner(), sw.GetTerminal(1));
    sw.SetState(0);
    sw.PassSignal(sw.GetTerminal(0), 220, 0, 0);
    EXPECT_EQ(sw.GetTerminal(0)->GetPartner(), nullptr);
}

TEST(CCircuitObjTrace, ClosesOnAJunctionOfAnotherPhaseByCategory)
{
    // Terminal 0 at kA, terminal 1 at kB, linked both ways; kB holds phase 1; the search is for 0.
    struct Case {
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
    ASSERT_TRUE(lamp.TraceFromTerminal(lamp.GetTerminal(0), 0, 2, 4).IsFound());
    EXPECT_EQ(lamp.GetSourceIndex(), 4);
    EXPECT_EQ(lamp.GetMark(0), 1);
    EXPECT_EQ(lamp.GetMark(2), 1);
    EXPECT_EQ(lamp.GetMark(1), 0);
}

TEST(CCircuitObjTrace, AJunctionOfTheSearchedPhaseOrAVisitedOneEndsThePassStep)
{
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
        timer.SetInPath(1);
        timer.SetAccumulator(c.accumulator);
        EXPECT_FALSE(timer.TraceFromTerminal(timer.GetTerminal(0), 0, kAnyPhase, 0).IsFound());
        EXPECT_EQ(timer.GetInPath(), c.inPathAfter) << c.type << " " << c.accumulator;
    }
}

// ---- Star-delta motor ----

TEST(CCircuitObjStarDelta, CheckMotorPhasesStopsAMotorWithoutAllItsWindings)
{
    struct Case {
        std::int32_t latch;
        std::array<std::int32_t, 3> marks, flags;
        std::int32_t running;
    };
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
    motor.OnTerminalSignal(motor.GetTerminal(0), 380, 2, 0);
    EXPECT_EQ(motor.GetAccumulator(), 0) << "without the latch a supply phase stops it";
    EXPECT_EQ(motor.GetMark(0), 0);
    EXPECT_EQ(motor.GetSourceIndex(), 2);
    EXPECT_EQ(motor.GetPhaseEntry(0), -1);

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
        o->RegisterTerminals(map);
        o->ResetForSimulation();
    }
    CNode* start = motor->GetTerminal(0)->GetNode();
    start->SetEntryPort(motor->GetTerminal(0));
    CTraceResult r = start->ForwardLoadState(kTypeAcMotor26, kAnyPhase, 0, 0);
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
    for (Case c : {Case{0, 0, 0, true}, Case{1, 0, 1, true}, Case{1, 0, 0, false}, Case{1, kAnyPhase, 0, true},
                   Case{0, 0, kAnyPhase, true}}) {
        CNodeMap map;
        auto source = kit::MakeSource(kTypeThreePhaseSource, 380, {kA, kB, kC});
        source->RegisterTerminals(map);
        CTraceResult r =
            source->TraceLoadPath(kTypeAcMotor26, source->GetTerminal(c.sourceTerminal), c.phase, c.other, 0);
        EXPECT_EQ(r.IsFound(), c.found) << c.sourceTerminal << " " << c.phase << " " << c.other;
        EXPECT_EQ(source->GetAcDcFault(), 0);
    }
}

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
