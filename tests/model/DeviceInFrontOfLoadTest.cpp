// Fuses, thermal relays and ammeters between the supply and a load. A load takes the phase at the
// junction in front of it, so the path search starts there and never reaches such a device; the
// device keeps the source of the phase it handed on, and the current pass measures the load behind
// it as it does behind the device in front of a motor. Expected currents are worked out from the
// ratings; the random drawings compare the rule with its old form, in which such a device kept no
// source, and show that only the devices' currents (and what their rating check makes of them)
// change.
#include "EngineTestSupport.h"
#include "RandomDrawing.h"

#include "model/CNode.h"
#include "model/CircuitCodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace circuit;
using namespace enginetest;

namespace devicefront {

// 484 W at 220 V is 220² / 484 = 100 Ω: every load below draws 2.2 A, 220 hundredths.
constexpr std::int32_t kVolts = 220;
constexpr std::int32_t kWatts = 484;
constexpr std::int32_t kLoadHundredths = 220;
// The junction between the device and the load.
constexpr CPoint kFront{100, 0};

struct LoadKind {
    std::int32_t category;
    std::int32_t type;
    const char* name;
};
// The loads that take the phase in front of them, and the motor, which hands it on.
constexpr LoadKind kAbsorbingLoads[] = {{kCatLamp, kTypeLamp, "lamp"},
                                        {kCatCoil, kTypeRelay, "coil"},
                                        {kCatBell, kTypeBell, "bell"},
                                        {kCatBuzzer, kTypeBuzzer, "buzzer"}};
constexpr LoadKind kMotor{kCatMotor, kTypeAcMotor26, "motor"};

// The load from the front junction to the other rail, rated well above what it draws.
kit::TestObj& AddLoad(Doc& doc, const LoadKind& kind)
{
    if (kind.category == kCatMotor)
        return doc.Add(kit::MakeMotor(kind.type, {kFront, kN}, kWatts));
    auto load = kit::MakeLoad(kind.category, kFront, kN, kWatts, 10, 500);
    load->SetType(kind.type);
    return doc.Add(std::move(load));
}

// A device conducting from terminal 0 to `other`, terminal 0 on the supply side unless `reversed`.
kit::TestObj& AddDevice(Doc& doc, std::int32_t category, int other, bool reversed = false)
{
    std::vector<CPoint> points{kL, At(300, 900), At(400, 900), At(500, 900)};
    points.resize(static_cast<std::size_t>(other) + 1);
    points[static_cast<std::size_t>(other)] = kFront;
    if (reversed)
        std::swap(points[0], points[static_cast<std::size_t>(other)]);
    auto device = std::make_unique<kit::TestObj>(category, 0, points);
    device->Link(0, other);
    device->SetMaxCurrent(10);
    device->SetMaxVoltage(500);
    return doc.Add(std::move(device));
}

// A supplied document of its own for each case of a table.
struct CaseDoc {
    explicit CaseDoc(HostRecorder& host) : doc{names, host, faults} { doc.AcSource(kVolts); }
    CNameMaps names;
    kit::FaultRecorder faults;
    Doc doc;
};

// Each load, the motor included, behind a device rated 2 A, which the 2.2 A load overloads, and
// behind one rated 3 A, which carries it.
struct OverloadCase {
    LoadKind kind;
    std::int32_t rating;
    bool overloaded;
    std::string what;
};
std::vector<OverloadCase> OverloadCases()
{
    std::vector<LoadKind> loads(std::begin(kAbsorbingLoads), std::end(kAbsorbingLoads));
    loads.push_back(kMotor);
    std::vector<OverloadCase> cases;
    for (const LoadKind& kind : loads)
        for (const std::int32_t rating : {2, 3})
            cases.push_back(
                {kind, rating, rating == 2, std::string(kind.name) + " behind " + std::to_string(rating) + " A"});
    return cases;
}

class DeviceInFrontOfLoad : public EngineFixture {};

// A 2 A fuse blows on the 2.2 A load behind it and the load goes dark in the next step; a 3 A fuse
// holds. The motor, which was already measured this way, behaves as before.
TEST_F(DeviceInFrontOfLoad, FuseInFrontOfALoadBlowsAboveItsRating)
{
    for (const OverloadCase& c : OverloadCases()) {
        CaseDoc caseDoc(host);
        Doc& d = caseDoc.doc;
        kit::TestObj& fuse = d.Add(kit::MakeFuse(kL, kFront, c.rating));
        kit::TestObj& load = AddLoad(d, c.kind);
        ASSERT_EQ(d.Start(), 1);
        d.engine.Step();
        EXPECT_EQ(fuse.GetPresentCurrent(), kLoadHundredths) << c.what;
        EXPECT_EQ(fuse.GetPowered(), 1) << c.what;
        EXPECT_EQ(fuse.IsTripped(), c.overloaded ? 1 : 0) << c.what;
        EXPECT_EQ(fuse.GetState(), c.overloaded ? 0 : 1) << c.what;
        d.engine.Step();
        // (A motor counts as powered while a phase reaches either of its terminals.)
        if (c.kind.category != kCatMotor) {
            EXPECT_EQ(load.GetPowered(), c.overloaded ? 0 : 1) << c.what;
        }
        EXPECT_EQ(d.engine.GetMarkViolations(), 0);
    }
}

// A thermal relay rated 2 A trips on the 2.2 A load behind it, whatever the load, as a 3 A one
// holds: it is on the load's path, so its trip counts as one on a path (accumulator 1), which the
// normally closed contact of its name follows, cutting a lamp of its own in the next step. The
// load behind the tripped relay goes dark too.
TEST_F(DeviceInFrontOfLoad, ThermalRelayInFrontOfALoadTripsAboveItsRating)
{
    for (const OverloadCase& c : OverloadCases()) {
        CaseDoc caseDoc(host);
        Doc& d = caseDoc.doc;
        kit::TestObj& relay = AddDevice(d, kCatThermalRelay, 3);
        relay.SetType(kTypeThermalRelay);
        relay.SetMaxCurrent(c.rating);
        relay.SetState(1);
        relay.m_bFollowState = true;
        relay.SetName("THR");
        kit::TestObj& load = AddLoad(d, c.kind);
        d.Contact("THR", kTypeRelay, true, kL, At(600, 0));
        kit::TestObj& signal = d.Lamp(At(600, 0), kN);
        ASSERT_EQ(d.Start(), 1);
        d.engine.Step();
        EXPECT_EQ(relay.GetPresentCurrent(), kLoadHundredths) << c.what;
        EXPECT_EQ(relay.GetPowered(), 1) << c.what;
        EXPECT_EQ(relay.GetInPath(), 1) << c.what;
        EXPECT_EQ(relay.IsTripped(), c.overloaded ? 1 : 0) << c.what;
        EXPECT_EQ(relay.GetState(), c.overloaded ? 0 : 1) << c.what;
        EXPECT_EQ(relay.GetAccumulator(), c.overloaded ? 1 : 0) << c.what;
        EXPECT_EQ(signal.GetPowered(), 1) << c.what;
        d.engine.Step();
        EXPECT_EQ(signal.GetPowered(), c.overloaded ? 0 : 1) << c.what;
        if (c.kind.category != kCatMotor) {
            EXPECT_EQ(load.GetPowered(), c.overloaded ? 0 : 1) << c.what;
        }
        EXPECT_EQ(relay.GetPowered(), c.overloaded ? 0 : 1) << c.what;
        EXPECT_EQ(d.engine.GetMarkViolations(), 0);
    }
}

// An ammeter in series with a load reads the load's current, whichever way round it is drawn; a
// thermal relay in front of a load carries it over its terminals 0 and 3.
TEST_F(DeviceInFrontOfLoad, AmmeterAndThermalRelayInFrontOfALoadCarryItsCurrent)
{
    const struct {
        std::int32_t category;
        int other;
        bool reversed;
    } devices[] = {{kCatAmmeter, 1, false}, {kCatAmmeter, 1, true}, {kCatThermalRelay, 3, false}};
    for (const auto& device : devices) {
        for (const LoadKind& kind : kAbsorbingLoads) {
            CaseDoc caseDoc(host);
            Doc& d = caseDoc.doc;
            kit::TestObj& meter = AddDevice(d, device.category, device.other, device.reversed);
            kit::TestObj& load = AddLoad(d, kind);
            ASSERT_EQ(d.Start(), 1);
            d.engine.Step();
            const std::string what =
                std::to_string(device.category) + (device.reversed ? " reversed" : "") + " in front of a " + kind.name;
            EXPECT_EQ(meter.GetPresentCurrent(), kLoadHundredths) << what;
            EXPECT_EQ(load.GetPowered(), 1) << what;
            EXPECT_EQ(meter.IsTripped(), 0) << what; // 2.2 A against 10 A
            EXPECT_EQ(d.engine.GetMarkViolations(), 0);
        }
    }
}

// An ammeter in front of a lamp whose far end leads nowhere carries nothing.
TEST_F(DeviceInFrontOfLoad, AmmeterInFrontOfAnOpenLampReadsNothing)
{
    doc.AcSource(kVolts);
    kit::TestObj& meter = AddDevice(doc, kCatAmmeter, 1);
    kit::TestObj& lamp = doc.Add(kit::MakeLoad(kCatLamp, kFront, At(700, 700), kWatts, 10, 500));
    ASSERT_EQ(doc.Start(), 1);
    doc.engine.Step();
    EXPECT_EQ(lamp.GetPowered(), 0);
    EXPECT_EQ(meter.GetPresentCurrent(), 0);
}

// The source is kept for the phases of the sources only: the star-delta markers are sent with
// source 0 before the sources spread, and a device they alone reached would otherwise be measured
// against a marker.
TEST(DeviceHandingOnAPhase, KeepsTheSourceOfASourcePhaseButNotOfAMarker)
{
    const struct {
        std::int32_t phase;
        std::int32_t source;
    } cases[] = {{0, 3}, {2, 3}, {kStarDeltaEndMarker, -1}, {kStarDeltaStartMarker, -1}};
    for (std::int32_t category : {kCatFuse, kCatThermalRelay, kCatAmmeter}) {
        for (const auto& c : cases) {
            CNodeMap map;
            kit::TestObj device(category, 0, {kL, kFront});
            device.Link(0, 1);
            device.RegisterTerminals(map);
            device.OnTerminalSignal(device.GetTerminal(0), kVolts, 3, c.phase);
            EXPECT_EQ(device.GetSourceIndex(), c.source) << category << " phase " << c.phase;
            EXPECT_EQ(device.GetMeasurePhase1(), c.phase) << category;
        }
    }
}

// ---- The rule against its old form on random drawings ----

bool IsMeasuringDevice(std::int32_t category)
{
    return category == kCatFuse || category == kCatThermalRelay || category == kCatAmmeter;
}

// Whether the new rule may change field k of a device of this category: its current and source;
// the powered flag the current pass gives every device (and its copy), with the in-path flag of a
// thermal relay that carries current; the latch an ammeter takes from its source; and, where the
// rating check now trips a fuse or thermal relay, what the trip sets.
bool RuleMayChange(std::int32_t category, int k, bool tripDiffers)
{
    switch (k) {
    case kFieldCurrent:
    case kFieldSource:
    case kFieldPowered:
    case kFieldLastPowered: return true;
    case kFieldInPath: return category == kCatThermalRelay;
    case kFieldLatch: return category == kCatAmmeter;
    case kFieldState:
    case kFieldTripped:
    case kFieldAccumulator: return tripDiffers && category != kCatAmmeter;
    default: return false;
    }
}

// One drawing built twice: its fuses, thermal relays and ammeters keep no source from the spread
// in `before`.
struct BeforeAndAfter {
    BeforeAndAfter(std::uint32_t seed, int count, int grid)
    {
        BuildRandomDrawing(before, seed, count, grid);
        BuildRandomDrawing(after, seed, count, grid);
        for (auto& o : before.objects)
            o->m_bForgetSpreadSource = IsMeasuringDevice(o->GetCategory());
    }
    // Devices that can neither trip nor be followed by name: every step then starts from the same
    // state under both rules.
    void KeepDevicesWhole()
    {
        for (Doc* d : {&before, &after})
            for (auto& o : d->objects)
                if (IsMeasuringDevice(o->GetCategory())) {
                    o->SetMaxCurrent(1 << 20);
                    o->SetMaxVoltage(1 << 20);
                    o->SetName({});
                }
    }

    CNameMaps beforeNames, afterNames;
    HostRecorder host;
    kit::FaultRecorder beforeFaults, afterFaults;
    Doc before{beforeNames, host, beforeFaults};
    Doc after{afterNames, host, afterFaults};
};

struct RuleFigures {
    int drawings = 0;
    int steps = 0;
    int devices = 0;
    int changedDevices = 0; // devices whose current differs in at least one step
    int newlyBlown = 0;     // fuses and thermal relays only the new rule trips
    int extraUnrated = 0;   // reports of a load without a power rating the measuring adds
};

// Compares the two documents after a step: every difference must be one the rule may make.
// `changed` marks the devices whose current has differed so far.
::testing::AssertionResult OnlyTheDevicesDiffer(BeforeAndAfter& both, std::vector<bool>& changed, int& newlyBlown)
{
    std::ostringstream wrong;
    for (std::size_t i = 0; i < both.after.objects.size(); ++i) {
        const kit::TestObj& a = *both.after.objects[i];
        const std::vector<std::int32_t> fb = ComparedFields(*both.before.objects[i]);
        const std::vector<std::int32_t> fa = ComparedFields(a);
        const std::int32_t category = a.GetCategory();
        const bool device = IsMeasuringDevice(category);
        const bool tripDiffers = fb[kFieldTripped] != fa[kFieldTripped];
        for (std::size_t k = 0; k < fa.size(); ++k)
            if (fb[k] != fa[k] && !(device && RuleMayChange(category, static_cast<int>(k), tripDiffers)))
                wrong << "object " << i << " (category " << category << ") field " << k << ": " << fb[k] << " -> "
                      << fa[k] << '\n';
        if (device && fb[kFieldCurrent] != fa[kFieldCurrent])
            changed[i] = true;
        if (device && tripDiffers && fa[kFieldTripped] == 1)
            ++newlyBlown;
    }
    // Measuring a device now may meet a load without a power rating, which is reported (and
    // ignored by the main window) as in the current pass of a motor's fuse: counted apart.
    const std::string before = JunctionsAndFaults(both.before, both.beforeFaults, kFaultNoPowerRating);
    const std::string after = JunctionsAndFaults(both.after, both.afterFaults, kFaultNoPowerRating);
    if (before != after)
        wrong << "junctions or faults differ\n" << before << "\n--- after ---\n" << after << '\n';
    if (both.afterFaults.CountSent(kFaultNoPowerRating) < both.beforeFaults.CountSent(kFaultNoPowerRating))
        wrong << "fewer reports of a load without a power rating\n";
    if (wrong.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong.str();
}

struct RuleDrawings {
    std::uint32_t firstSeed, lastSeed;
    int baseCount, countSpread, grid;
};
// Small crowded drawings and some of hundreds of objects, as in the comparison of the fast way.
constexpr RuleDrawings kRuleDrawings[] = {{1, 150, 5, 40, 6}, {151, 170, 200, 400, 16}};

// `steps` steps of every drawing, switches operated between them as in the comparison of the fast
// way; `whole` keeps the devices from tripping and from being followed by name.
RuleFigures CompareRules(int steps, bool whole)
{
    RuleFigures figures;
    for (const RuleDrawings& size : kRuleDrawings) {
        for (std::uint32_t seed = size.firstSeed; seed <= size.lastSeed; ++seed) {
            const int count = size.baseCount + static_cast<int>(seed % static_cast<std::uint32_t>(size.countSpread));
            BeforeAndAfter both(seed, count, size.grid);
            if (whole)
                both.KeepDevicesWhole();
            EXPECT_EQ(both.before.Start(), 1);
            EXPECT_EQ(both.after.Start(), 1);
            std::vector<bool> changed(both.after.objects.size(), false);
            Lcg toggles(seed + 1000);
            for (int step = 1; step <= steps; ++step) {
                if (step > 1)
                    ToggleRandomSwitch(toggles, both.after, both.before);
                both.before.engine.Step();
                both.after.engine.Step();
                ++figures.steps;
                // The measuring walks differ between the rules; what a walk leaves at a junction
                // must not reach the next step, drawings with sensors included.
                const auto same = OnlyTheDevicesDiffer(both, changed, figures.newlyBlown);
                EXPECT_TRUE(same) << "seed " << seed << " step " << step;
                if (!same)
                    return figures;
            }
            ++figures.drawings;
            figures.extraUnrated +=
                both.afterFaults.CountSent(kFaultNoPowerRating) - both.beforeFaults.CountSent(kFaultNoPowerRating);
            for (std::size_t i = 0; i < changed.size(); ++i) {
                figures.devices += IsMeasuringDevice(both.after.objects[i]->GetCategory()) ? 1 : 0;
                figures.changedDevices += changed[i] ? 1 : 0;
            }
            EXPECT_EQ(both.after.engine.GetMarkViolations(), 0) << "seed " << seed;
        }
    }
    return figures;
}

void ReportFigures(const char* what, const RuleFigures& f)
{
    std::cout << "[ figures  ] " << what << ": " << f.drawings << " drawings, " << f.steps << " steps, " << f.devices
              << " fuses, thermal relays and ammeters, " << f.changedDevices << " of them with another current, "
              << f.newlyBlown << " newly tripped, " << f.extraUnrated
              << " more reports of a load without a power rating\n";
}

// The first step from the same start, with the ratings and names as drawn: the devices may carry
// another current, and a fuse or thermal relay may trip on it, but nothing else differs (what a
// trip changes elsewhere shows only in the next step).
TEST(DeviceSourceRule, FirstStepDiffersFromTheOldRuleOnlyInTheDevices)
{
    const RuleFigures f = CompareRules(1, false);
    ReportFigures("first step", f);
    EXPECT_GT(f.changedDevices, 0);
    EXPECT_GT(f.newlyBlown, 0);
}

// Forty steps with devices that cannot trip and that nothing follows by name: every object but the
// devices, every junction and every fault stays as under the old rule in every step.
TEST(DeviceSourceRule, FortyStepsDifferFromTheOldRuleOnlyInTheDevicesCurrents)
{
    const RuleFigures f = CompareRules(40, true);
    ReportFigures("forty steps", f);
    EXPECT_GT(f.changedDevices, 0);
    EXPECT_EQ(f.newlyBlown, 0);
}

} // namespace devicefront
