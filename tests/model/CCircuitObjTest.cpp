// The circuit object itself: its stored record byte for byte, how it starts, copies and links its
// terminals, its power rating and load current, and what a reading shows of it after a step. The
// rules it answers the engine's walks by are in CCircuitObjLoadTest.cpp (ratings, path loads, the
// motor's supply) and CCircuitObjTraceTest.cpp (signals and traces by category).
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
