/*
 * Checks the circuit devices behind the parts of a wiring drawing: where their terminals lie, what
 * bytes they store, when they trip and what they tell their part. A typical test gives a device a
 * fake owner of some part kind through Setup, sets ratings and present values, and calls
 * CheckOverload or NotifyOwner as a simulation step would. The result is then read from the
 * device's own flags and from the calls the owner recorded. Tests of geometry and records mostly
 * pass no owner, since neither depends on one.
 */
#include "DeviceScenario.h"

#include "model/CircuitCodes.h"
#include "platform/archive/CArchive.h"
#include "wiring/devices/CCirRealLine.h"
#include "wiring/devices/HandSwitchDevices.h"
#include "wiring/devices/LoadDevices.h"
#include "wiring/devices/PlcDevices.h"
#include "wiring/devices/ProtectionDevices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>

using namespace circuit;

namespace {

// A default-constructed archive writes and one built from bytes reads; the same Serialize serves
// both directions.
std::vector<std::uint8_t> Store(CCirDevice& d)
{
    CArchive ar;
    d.Serialize(ar);
    return ar.TakeBuffer();
}

// Appends the value in the byte order of the machine; on a little-endian one 250 becomes FA 00 00
// 00.
void PutInt(std::vector<std::uint8_t>& bytes, std::int32_t v)
{
    std::uint8_t b[4];
    std::memcpy(b, &v, 4);
    bytes.insert(bytes.end(), b, b + 4);
}

} // namespace

// ---- Placement ----

TEST(DevicePlacement, TurnsOffsetsWithThePartAndCutsThemToTheGrid)
{
    struct Case {
        int angle;
        CPoint expected;
    };
    // Part (103,57)-(203,157), offset (30,90): 0 -> (133,147) -> (130,145); 90 -> (113,87) -> (110,85);
    // 180 -> (173,67) -> (170,65); 270 -> (193,127) -> (190,125); other angles (0,0).
    const Case cases[] = {{0, {130, 145}}, {90, {110, 85}}, {180, {170, 65}}, {270, {190, 125}}, {45, {0, 0}}};
    // The offset turns with the part. At 90 degrees x is right minus the y offset, 203 - 90 = 113,
    // and y is top plus the x offset, 57 + 30 = 87; both are then cut to multiples of 5, giving
    // (110,85).
    for (const Case& c : cases) {
        CCirLamp lamp;
        lamp.Setup(nullptr, kCatLamp, kTypeLamp, 0, 0, 0, 0, 0, 10, 10, {{30, 90}, {0, 0}});
        lamp.PlaceTerminals(c.angle, {103, 57, 203, 157});
        EXPECT_EQ(lamp.GetTerminal(0)->GetPosition(), c.expected) << c.angle;
    }
}

// -12 becomes -10 and -3 becomes 0. Rounding down instead would give -15 and -5 and move terminals
// left of or above the origin by one grid step.
TEST(DevicePlacement, CutsNegativeCoordinatesTowardZero)
{
    CCirLamp lamp;
    lamp.Setup(nullptr, kCatLamp, kTypeLamp, 0, 0, 0, 0, 0, 10, 10, {{0, 0}, {0, 0}});
    lamp.PlaceTerminals(0, {-12, -3, 88, 97});
    EXPECT_EQ(lamp.GetTerminal(0)->GetPosition(), (CPoint{-10, 0}));
}

// Each margin stays with its side of the part. At 90 degrees the bottom margin 4 lies on the left,
// left 1 on top, top 2 on the right and right 3 at the bottom: (4, 1, 100 - 2, 200 - 3). An angle
// that is not a quarter turn gives an empty area.
TEST(DevicePlacement, DeflatesTheAreaByTheMarginsInAngleOrder)
{
    struct Case {
        int angle;
        CRect expected;
    };
    // Margins left 1, top 2, right 3, bottom 4 on (0,0)-(100,200).
    const Case cases[] = {{0, {1, 2, 97, 196}},
                          {90, {4, 1, 98, 197}},
                          {180, {3, 4, 99, 198}},
                          {270, {2, 3, 96, 199}},
                          {30, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        CCirLamp lamp;
        lamp.Setup(nullptr, kCatLamp, kTypeLamp, 0, 1, 2, 3, 4, 10, 10, {{0, 0}, {0, 0}});
        lamp.PlaceTerminals(c.angle, {0, 0, 100, 200});
        EXPECT_EQ(lamp.GetArea(), c.expected) << c.angle;
    }
}

// A lamp has two terminals, so one offset makes Setup give up before it stores anything: even the
// owner and the category keep their initial values.
TEST(DeviceSetup, IgnoresOffsetsThatAreNotOnePerTerminal)
{
    CFakeOwner owner;
    CCirLamp lamp;
    lamp.Setup(&owner, kCatLamp, kTypeLamp, 0, 0, 0, 0, 0, 10, 10, {{5, 5}});
    EXPECT_EQ(lamp.GetOwner(), nullptr);
    EXPECT_EQ(lamp.GetCategory(), kCatNew);
    EXPECT_EQ(lamp.GetTerminal(0)->GetOriginX(), 0);
}

// ---- Hit test ----

TEST(DeviceHitTerminal, HoldsTheLeftAndTopEdgesButNotTheRightAndBottom)
{
    CCirLamp lamp;
    // The offsets are multiples of 5, so the grid does not shift them and the terminals lie
    // exactly at (50,50) and (100,50).
    lamp.Setup(nullptr, kCatLamp, kTypeLamp, 0, 0, 0, 0, 0, 10, 10, {{50, 50}, {100, 50}});
    lamp.PlaceTerminals(0, {0, 0, 200, 200});
    struct Case {
        int x, y;
        int expected; // terminal index or -1
    };
    // The box reaches 7 to each side, 43 to 57 around the first terminal: 43 is inside, 57 is not.
    // Half-open edges keep boxes that touch from both claiming a point.
    const Case cases[] = {{50, 50, 0}, {43, 50, 0},  {57, 50, -1}, {50, 43, 0},  {50, 57, -1},
                          {56, 56, 0}, {42, 50, -1}, {93, 43, 1},  {107, 50, -1}};
    for (const Case& c : cases) {
        // Filled in by HitTerminal on a hit, so it is compared only then.
        CRect box;
        CPort* hit = lamp.HitTerminal(c.x, c.y, &box);
        EXPECT_EQ(hit ? hit->GetNumber() : -1, c.expected) << c.x << "," << c.y;
        if (hit) {
            EXPECT_EQ(box, (CRect{hit->GetX() - 7, hit->GetY() - 7, hit->GetX() + 7, hit->GetY() + 7}));
        }
    }
}

// ---- Record ----

TEST(DeviceRecord, IsTheCircuitRecordFollowedByEightyZeroBytes)
{
    CCirLamp lamp;
    lamp.SetName("L1");
    lamp.Setup(nullptr, kCatLamp, kTypeLamp, 0, 0, 0, 0, 0, 10, 10, {{0, 0}, {0, 0}});
    lamp.SetPosition(1);
    lamp.SetMaxCurrent(2);
    lamp.SetMaxVoltage(250);
    lamp.SetPower(60);

    // The name is stored as a length byte followed by its characters.
    std::vector<std::uint8_t> expected = {2, 'L', '1'};
    // The maximum current 2, maximum voltage 250 and power 60 appear at indexes 4 to 6. The order
    // is the stored format, so moving a value makes existing drawings unreadable.
    const std::int32_t values[20] = {8, 0, 1, 0, 2, 250, 60, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (std::int32_t v : values)
        PutInt(expected, v);
    // Twenty reserved values of four bytes, all still 0.
    expected.insert(expected.end(), 80, 0);
    EXPECT_EQ(Store(lamp), expected);
}

// A wiring drawing keeps each device's record: readers that know only whole amperes get the trip
// point rounded up (a 0.75 A fuse cut down to 0 A blew at once), this build its hundredths.
TEST(DeviceRecord, AnOlderReaderTakesA075AFuseForA1AFuse)
{
    CCirFuse stored;
    stored.SetCategory(kCatFuse);
    stored.SetType(kTypeFuse);
    stored.SetMaxCurrentHundredths(75);
    const std::vector<std::uint8_t> bytes = Store(stored);
    CArchive older(bytes);
    // The plain circuit record stands for the older reader: it takes only the first part of the
    // bytes and sees 0.75 A as 1 A.
    CCircuitObj record;
    record.Serialize(older);
    EXPECT_EQ(record.GetStoredValue(CCircuitObj::kMaxCurrent), 1);
    CArchive in(bytes);
    CCirFuse loaded;
    loaded.Serialize(in);
    // The exact 75 comes back from the same bytes, so the hundredths must travel beside the
    // rounded amperes without changing the layout.
    EXPECT_EQ(loaded.GetMaxCurrentHundredths(), 75);
}

TEST(DeviceRecord, RoundTripsNameValuesAndReservedValues)
{
    CCirFuse stored;
    stored.SetName("퓨즈1");
    stored.SetCategory(kCatFuse);
    stored.SetType(kTypeFuse);
    stored.SetMaxCurrent(3);
    // Indexes 0 and 19 are the ends of the reserved block, and -1 shows that the sign survives.
    stored.SetReserved(0, 7);
    stored.SetReserved(19, -1);
    CArchive in(Store(stored));
    CCirFuse loaded;
    loaded.Serialize(in);
    // Reading must use up exactly what was written, or the next device in a drawing would start at
    // the wrong byte.
    EXPECT_TRUE(in.IsAtEnd());
    EXPECT_EQ(loaded.GetName(), "퓨즈1");
    EXPECT_EQ(loaded.GetCategory(), kCatFuse);
    EXPECT_EQ(loaded.GetType(), kTypeFuse);
    EXPECT_EQ(loaded.GetMaxCurrent(), 3);
    EXPECT_EQ(loaded.GetReserved(0), 7);
    EXPECT_EQ(loaded.GetReserved(19), -1);
}

TEST(DeviceRecord, TruncatedAtEveryOffsetFailsAndLeavesTheDeviceAsItWas)
{
    CCirRealLine stored;
    stored.SetName("wire");
    stored.SetReserved(5, 9);
    const std::vector<std::uint8_t> bytes = Store(stored);
    // Length byte, the four letters of "wire", twenty values and twenty reserved values: 165
    // bytes.
    ASSERT_EQ(bytes.size(), 1u + 4u + 80u + 80u);
    // Each shorter length has to throw. A cut at 100 already holds the whole name and all twenty
    // values, 85 bytes, and still none of it may reach the device.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        CArchive in(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        CCirRealLine loaded;
        EXPECT_THROW(loaded.Serialize(in), CArchiveException) << cut;
        // These are the values of a new CCirRealLine, so Serialize has to read everything before
        // it changes the object.
        EXPECT_EQ(loaded.GetName(), "real line") << cut;
        EXPECT_EQ(loaded.GetCategory(), kCatWireConductor) << cut;
        EXPECT_EQ(loaded.GetReserved(5), 0) << cut;
    }
}

// The stream holds neither a count nor an end mark. The reader has to know how many devices to
// expect, and reading one too many throws.
TEST(DeviceRecord, DevicesFollowEachOtherWithoutACount)
{
    CCirLamp a;
    a.SetName("A");
    CCirLamp b;
    b.SetName("BB");
    CArchive out;
    a.Serialize(out);
    b.Serialize(out);
    CArchive in(out.TakeBuffer());
    CCirLamp ra, rb, rc;
    ra.Serialize(in);
    rb.Serialize(in);
    EXPECT_EQ(ra.GetName(), "A");
    EXPECT_EQ(rb.GetName(), "BB");
    EXPECT_TRUE(in.IsAtEnd());
    EXPECT_THROW(rc.Serialize(in), CArchiveException);
}

// Geometry and reserved values go along, but the owner stays null; otherwise the copy would report
// to the part of its source.
TEST(DeviceCopy, TakesNameValuesAreaAndReservedButNotTheOwner)
{
    CFakeOwner owner;
    CCirLamp source;
    source.SetName("H1");
    source.Setup(&owner, kCatLamp, kTypeLamp, 0, 1, 2, 3, 4, 10, 10, {{0, 0}, {0, 0}});
    source.PlaceTerminals(0, {0, 0, 100, 100});
    source.SetReserved(3, 4);
    CCirLamp copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetName(), "H1");
    EXPECT_EQ(copy.GetCategory(), kCatLamp);
    EXPECT_EQ(copy.GetArea(), source.GetArea());
    EXPECT_EQ(copy.GetMargins(), source.GetMargins());
    EXPECT_EQ(copy.GetReserved(3), 4);
    EXPECT_EQ(copy.GetOwner(), nullptr);
}

// ---- Overload check ----

namespace {

// The rule is picked from the owner's part kind together with the device category. Ratings are in
// watts, whole amperes and volts, while presentCurrent is in hundredths of an ampere.
struct OverloadCase {
    const char* name;
    std::int32_t kind;
    std::int32_t category;
    std::int32_t power, maxCurrent, maxVoltage, presentCurrent, presentVoltage;
    bool tripped;
};

} // namespace

TEST(DeviceOverload, TripsByTheRatingRulesOfEachCategory)
{
    // Loads compare power / voltage with the maximum current (their first overload in a run is
    // forgiven, so the check runs twice); fuses and heaters compare the present current in
    // hundredths of an ampere. Ratings of 0 and a voltage of 0 must not divide by zero.
    const OverloadCase cases[] = {
        {"fuse at its rating", 38, kCatFuse, 0, 2, 250, 200, 100, false},
        {"fuse above its rating", 38, kCatFuse, 0, 2, 250, 201, 100, true},
        {"fuse above its voltage", 38, kCatFuse, 0, 2, 250, 100, 251, true},
        {"fuse rated 0 A", 38, kCatFuse, 0, 0, 250, 1, 100, true},
        {"heater above its rating", 45, kCatThermalRelay, 0, 5, 250, 501, 100, true},
        {"heater at its rating", 45, kCatThermalRelay, 0, 5, 250, 500, 100, false},
        {"breaker pole never", 33, kCatSwitch, 0, 1, 1, 100000, 1000, false},
        {"supply input above its load current", 41, kCatEocr, 240, 1, 250, 0, 100, true},
        {"lamp at its rating", 66, kCatLamp, 100, 1, 250, 0, 100, false},
        {"lamp above its rating", 66, kCatLamp, 101, 1, 250, 0, 100, true},
        {"lamp above its voltage", 66, kCatLamp, 10, 1, 100, 0, 101, true},
        {"lamp rated 0 W", 66, kCatLamp, 0, 0, 250, 0, 100, false},
        {"lamp at 0 V", 66, kCatLamp, 60, 0, 250, 0, 0, false},
        {"source never", 1, kCatSource, 0, 0, 0, 1000, 1000, false},
    };
    // Some rows traced: a 2 A fuse allows 200 hundredths and trips at 201. A lamp of 101 W at 100
    // V draws 1.01 A, over its 1 A, which a whole-number division would cut to 1 and miss. At 101
    // V the 10 W lamp trips on voltage alone, though its current is tiny.
    for (const OverloadCase& c : cases) {
        CFakeOwner owner(c.kind);
        // One class serves all rows; the category and the owner's kind make it behave as a fuse,
        // heater, lamp or source.
        CCirFuse d;
        d.Setup(&owner, c.category, 0, 0, 0, 0, 0, 0, 10, 10, {{0, 0}, {0, 0}});
        d.SetPower(c.power);
        d.SetMaxCurrent(c.maxCurrent);
        d.SetMaxVoltage(c.maxVoltage);
        d.SetPresentCurrent(c.presentCurrent);
        d.SetPresentVoltage(c.presentVoltage);
        d.SetPowered(1);
        // The first call returns 0 in every row, tripped or not; the outcome is read from the flag
        // after the second call.
        EXPECT_EQ(d.CheckOverload(0, 0), 0) << c.name;
        d.CheckOverload(0, 0);
        EXPECT_EQ(d.IsTripped() == 1, c.tripped) << c.name;
    }
}

TEST(DeviceOverload, ALoadIsForgivenItsFirstOverloadThenDisabledAndItsPartDamagedOnce)
{
    CFakeOwner owner(66);
    CCirLamp lamp;
    lamp.Setup(&owner, kCatLamp, kTypeLamp, 0, 0, 0, 0, 0, 10, 10, {{0, 0}, {0, 0}});
    lamp.SetPower(100);
    lamp.SetMaxCurrent(1);
    lamp.SetMaxVoltage(250);
    lamp.SetPresentVoltage(50); // 100 W / 50 V = 2 A
    lamp.SetPowered(1);

    // The first overload leaves no visible trace, neither on the lamp nor at its owner.
    lamp.CheckOverload(0, 0);
    EXPECT_EQ(lamp.IsTripped(), 0);
    EXPECT_EQ(lamp.IsDisabled(), 0);
    EXPECT_TRUE(owner.states.empty());

    // The second one trips and disables the lamp and sets its part to state 0.
    lamp.CheckOverload(0, 0);
    EXPECT_EQ(lamp.IsTripped(), 1);
    EXPECT_EQ(lamp.IsDisabled(), 1);
    EXPECT_EQ(owner.states, std::vector<std::int32_t>{0});

    EXPECT_EQ(lamp.CheckOverload(0, 0), -1); // disabled: nothing more
    EXPECT_EQ(owner.states, std::vector<std::int32_t>{0});
    // A disabled device links its terminals to nothing, so no current path leads through it.
    EXPECT_EQ(lamp.GetLinkedTerminal(lamp.GetTerminal(0), 0), -1);
}

// Unlike a load, a fuse trips on the first check and is not disabled, and its part's state is not
// set. The part gets an update naming the fuse and the present values instead.
TEST(DeviceOverload, ProtectiveKindsDecideThemselvesAndGetThePresentValues)
{
    CFakeOwner owner(38);
    CCirFuse fuse;
    fuse.Setup(&owner, kCatFuse, kTypeFuse, 0, 0, 0, 0, 0, 10, 10, {{0, 0}, {0, 0}});
    // In its holder and whole, as the part puts it: an open fuse passes no voltage on.
    fuse.SetPosition(1);
    fuse.SetMaxCurrent(1);
    fuse.SetMaxVoltage(250);
    // 150 hundredths are 1.5 A against a rating of 1 A, while 220 V stays below 250, so the
    // current alone causes the trip.
    fuse.SetPresentCurrent(150);
    fuse.SetPresentVoltage(220);
    fuse.SetPowered(1);
    fuse.CheckOverload(0, 0);
    EXPECT_EQ(fuse.IsTripped(), 1);
    EXPECT_EQ(fuse.IsDisabled(), 0);
    EXPECT_TRUE(owner.states.empty());
    EXPECT_EQ(owner.updates, std::vector<CCirDevice*>{&fuse});
    // Asserted, because the next line reads the first element.
    ASSERT_EQ(owner.presentValues.size(), 1u);
    // The part shows amperes: 150 hundredths are 1.5 A (it was handed the raw 150).
    EXPECT_EQ(owner.presentValues[0], (std::pair<float, float>{1.5f, 220.0f}));
}

// The -1 is the telling result: a load is forgiven its first overload, so the tripped flag would
// still be 0 after one call even with an owner.
TEST(DeviceOverload, WithoutOwnerDoesNothing)
{
    CCirLamp lamp;
    lamp.SetCategory(kCatLamp);
    lamp.SetPower(100);
    lamp.SetPresentVoltage(1);
    lamp.SetPowered(1);
    EXPECT_EQ(lamp.CheckOverload(0, 0), -1);
    EXPECT_EQ(lamp.IsTripped(), 0);
}

// ---- Owner notification ----

TEST(DeviceNotify, TimersEveryStepOthersOnChange)
{
    struct Case {
        std::int32_t category;
        std::vector<std::int32_t> powered; // per step
        std::size_t calls;
    };
    // A device starts with 0 as its last value. The lamp therefore stays silent for two steps,
    // reports going on at the third and off at the fifth: 2 calls. A coil powered from the start
    // reports once, a timer at all 4 steps.
    const Case cases[] = {{kCatTimer, {0, 0, 1, 1}, 4}, {kCatLamp, {0, 0, 1, 1, 0}, 2}, {kCatCoil, {1, 1, 1}, 1}};
    for (const Case& c : cases) {
        CFakeOwner owner;
        CCirLamp d;
        d.Setup(&owner, c.category, 0, 0, 0, 0, 0, 0, 10, 10, {{0, 0}, {0, 0}});
        for (std::int32_t p : c.powered) {
            d.SetPowered(p);
            d.NotifyOwner();
        }
        EXPECT_EQ(owner.energized.size(), c.calls) << c.category;
    }
}

// A pole that passes a line through its part (no overload check reaches a breaker's, a knife
// switch's or a terminal block's) hands the part the voltage it passes after every step: the
// supply's while it conducts, nothing once it is opened.
TEST(DeviceNotify, ALinePoleHandsItsPartTheVoltageItPassesAfterEveryStep)
{
    // make builds the concrete pole, and open puts it into its non-conducting state, by position
    // for most and by disabling for the terminal block pole.
    struct Case {
        const char* what;
        std::int32_t kind, category, type;
        std::function<std::unique_ptr<CCirLinePole>()> make;
        std::function<void(CCirLinePole&)> open;
    };
    const auto byPosition = [](CCirLinePole& d) { d.SetPosition(0); };
    const Case cases[] = {
        {"breaker pole", 34, kCatSwitch, kTypeMccb, [] { return std::make_unique<CCirBreaker>(); }, byPosition},
        {"knife switch pole", 30, kCatSwitch, kTypeKnifeSwitch, [] { return std::make_unique<CCirCoverKnifeSwitch>(); },
         byPosition},
        {"fuse", 38, kCatFuse, kTypeFuse, [] { return std::make_unique<CCirFuse>(); }, byPosition},
        {"terminal block pole", 75, kCatTerminalBlock, kTypeTerminalBlock,
         [] { return std::make_unique<CCirTerminalBlockPole>(); }, [](CCirLinePole& d) { d.SetDisabled(1); }},
    };
    for (const Case& c : cases) {
        CFakeOwner owner(c.kind);
        std::unique_ptr<CCirLinePole> d = c.make();
        d->Setup(&owner, c.category, c.type, 0, 0, 0, 0, 0, 10, 10, {{0, 0}, {0, 10}});
        d->SetPosition(1);
        // Set once and left alone, so the 0 V reported after opening comes from the state of the
        // pole and not from a changed input.
        d->SetPresentVoltage(380);
        d->NotifyOwner();
        ASSERT_EQ(owner.presentValues.size(), 1u) << c.what;
        // The pair is current, then voltage; no present current was set, so the first stays 0.
        EXPECT_EQ(owner.presentValues.back(), (std::pair<float, float>{0.0f, 380.0f})) << c.what << " closed";
        c.open(*d);
        d->NotifyOwner();
        ASSERT_EQ(owner.presentValues.size(), 2u) << c.what;
        EXPECT_EQ(owner.presentValues.back(), (std::pair<float, float>{0.0f, 0.0f})) << c.what << " open";
    }
}

// The last value is updated even when nobody is told, so the next step is compared with the true
// previous one.
TEST(DeviceNotify, WithoutOwnerStillRemembersTheLastValue)
{
    CCirLamp d;
    d.SetCategory(kCatLamp);
    d.SetPowered(1);
    d.NotifyOwner();
    EXPECT_EQ(d.GetLastPowered(), 1);
}

// The position is kept as given and the flag is derived from it: 3 stays 3 with flag 1, -1 stays
// -1 with flag 0.
TEST(DevicePosition, SetsTheConductingFlagForPositiveValuesOnly)
{
    CCirLamp d;
    for (auto [p, flag] : {std::pair{0, 0}, {1, 1}, {3, 1}, {-1, 0}}) {
        d.SetPosition(p);
        EXPECT_EQ(d.GetPosition(), p);
        EXPECT_EQ(d.GetState(), flag) << p;
    }
}

TEST(DeviceAsElementBaseSeesIt, PlacesHitsCopiesAndStoresThroughTheDeviceInterface)
{
    CFakeOwner owner;
    CCirLamp lamp;
    lamp.SetName("H1");
    lamp.Setup(&owner, kCatLamp, kTypeLamp, 0, 0, 0, 0, 0, 10, 10, {{30, 90}, {60, 90}});
    // From here the lamp is reached only through the interface, and each result has to match a
    // direct call.
    ICirDevice& device = lamp;
    device.PlaceTerminals(90, {103, 57, 203, 157}, {0, 0, 0, 0});
    EXPECT_EQ(lamp.GetTerminal(0)->GetPosition(), (CPoint{110, 85}));
    // The second terminal lands at (110,115), well outside the 7-unit box, so the hit is
    // unambiguous. The box argument may be null when the caller does not need it.
    EXPECT_EQ(device.HitTerminal({110, 85}, nullptr), lamp.GetTerminal(0));
    // The interface exposes the circuit record inside the lamp itself, not a copy, so changes made
    // through it reach the device.
    EXPECT_EQ(&device.GetCircuitObj(), static_cast<CCircuitObj*>(&lamp));
    device.SetDisabled(1);
    EXPECT_EQ(lamp.IsDisabled(), 1);

    CCirLamp copy;
    static_cast<ICirDevice&>(copy).CopyDeviceFrom(device);
    EXPECT_EQ(copy.GetName(), "H1");

    // Both routes have to write identical bytes, or a drawing saved through one could not be read
    // through the other.
    CArchive a, b;
    device.SerializeDevice(a);
    lamp.Serialize(b);
    EXPECT_EQ(a.TakeBuffer(), b.TakeBuffer());
}
