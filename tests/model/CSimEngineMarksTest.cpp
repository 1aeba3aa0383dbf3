// The engine resets only the junctions a search reached and finds unclaimed junctions among those
// the spreads entered; the plain way resets and scans the whole node map every time. Random
// drawings stepped both ways must end every step with the same objects, junctions and faults.
#include "EngineTestSupport.h"

#include "model/CNode.h"
#include "model/CircuitCodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using namespace circuit;
using namespace enginetest;

namespace {

// A small generator of our own: the standard distributions may differ between libraries, and both
// drawings of a comparison must be the same.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    int Below(int n)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<int>((m_state >> 8) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t m_state;
};

// Objects between random points of a small grid, so that junctions are shared at random.
void BuildRandomDrawing(Doc& doc, std::uint32_t seed, int count, int grid = 6, int left = 0)
{
    Lcg rng(seed);
    auto point = [&] { return CPoint{left + 10 * rng.Below(grid), 10 * rng.Below(grid)}; };
    const char* names[] = {"K1", "K2", "T1", "C1", ""};
    auto name = [&] { return std::string(names[rng.Below(5)]); };

    const int sources = 1 + rng.Below(3);
    for (int i = 0; i < sources; ++i) {
        const std::int32_t types[] = {kTypeDcSource, kTypeAcSource, kTypeThreePhaseSource};
        const std::int32_t type = types[rng.Below(3)];
        std::vector<CPoint> pts{point(), point()};
        if (type == kTypeThreePhaseSource)
            pts.push_back(point());
        doc.Add(kit::MakeSource(type, 24 + 10 * rng.Below(20), pts));
    }
    for (int i = 0; i < count; ++i) {
        const CPoint a = point(), b = point();
        switch (rng.Below(15)) {
        case 0: doc.Switch(a, b, rng.Below(2), rng.Below(3) ? std::string() : std::string("S1")); break;
        case 1: {
            const std::int32_t types[] = {kTypeRelay, kTypeOnDelayTimer, kTypeOffDelayTimer, kTypeFlickerTimer};
            doc.Contact(name(), types[rng.Below(4)], rng.Below(3) == 0, a, b);
            break;
        }
        case 2: doc.Coil(name(), a, b); break;
        case 3: doc.Lamp(a, b, name()); break;
        case 4: {
            const std::int32_t types[] = {kTypeOnDelayTimer, kTypeOffDelayTimer, kTypeFlickerTimer};
            doc.Timer(name(), types[rng.Below(3)], 1 + rng.Below(2), a, b);
            break;
        }
        case 5: doc.Counter(name(), 1 + rng.Below(3), a, b, point(), point()); break;
        case 6: doc.Add(kit::MakeFuse(a, b, 1 + rng.Below(5), 100 + 50 * rng.Below(6))).SetName(name()); break;
        case 7: {
            const std::int32_t types[] = {kTypeDcMotor, kTypeAcMotor26, kTypeAcMotor27};
            doc.Add(kit::MakeMotor(types[rng.Below(3)], {a, b, point()}, 100 + 100 * rng.Below(10)));
            break;
        }
        case 8: {
            auto block = std::make_unique<kit::TestObj>(kCatTerminalBlock, 0, std::vector<CPoint>{a, b});
            block->Link(0, 1);
            doc.Add(std::move(block));
            break;
        }
        case 9: {
            auto meter = std::make_unique<kit::TestObj>(rng.Below(2) ? kCatAmmeter : kCatVoltmeter, 0,
                                                        std::vector<CPoint>{a, b});
            meter->Link(0, 1);
            doc.Add(std::move(meter));
            break;
        }
        case 10: {
            auto relay = std::make_unique<kit::TestObj>(kCatThermalRelay, kTypeThermalRelay,
                                                        std::vector<CPoint>{a, b, point(), point()});
            relay->Link(0, 1);
            relay->Link(2, 3);
            relay->SetMaxCurrent(1 + rng.Below(3));
            relay->SetState(1);
            doc.Add(std::move(relay));
            break;
        }
        case 11: {
            // Level sensor (its set value names the terminal it feeds) or temperature sensor.
            const bool level = rng.Below(2) == 0;
            auto sensor = std::make_unique<kit::TestObj>(kCatSwitch, level ? kTypeLevelSensor : kTypeTemperatureSensor,
                                                         std::vector<CPoint>{a, b, point()});
            sensor->Link(0, 1);
            sensor->SetSetValue(rng.Below(4));
            sensor->SetAccumulator(rng.Below(50));
            doc.Add(std::move(sensor));
            break;
        }
        case 12: {
            // SR relay: a 12 V or 24 V source on its outputs from terminal 4 on.
            auto relay = std::make_unique<kit::TestObj>(kCatSpecialRelay, kTypeSrRelay,
                                                        std::vector<CPoint>{a, b, point(), point(), point(), point()});
            relay->Link(0, 1);
            relay->SetSetValue(rng.Below(3));
            doc.Add(std::move(relay));
            break;
        }
        case 13: {
            auto relay = std::make_unique<kit::TestObj>(kCatSpecialRelay,
                                                        rng.Below(2) ? kTypeFloatlessRelay : kTypeTemperatureRelay,
                                                        std::vector<CPoint>{a, b, point(), point(), point()});
            relay->Link(0, 1);
            relay->SetSetValue(rng.Below(40));
            doc.Add(std::move(relay));
            break;
        }
        default: {
            auto wire = std::make_unique<kit::TestObj>(kCatWireConductor, 0, std::vector<CPoint>{a, b});
            wire->Link(0, 1);
            doc.Add(std::move(wire));
            break;
        }
        }
    }
}

std::string Snapshot(const Doc& doc, const kit::FaultRecorder& faults)
{
    std::ostringstream out;
    for (const auto& o : doc.objects) {
        out << o->GetState() << ' ' << o->GetPowered() << ' ' << o->GetPresentCurrent() << ' ' << o->GetPresentVoltage()
            << ' ' << o->GetAccumulator() << ' ' << o->GetLatch() << ' ' << o->GetSourceIndex() << ' ' << o->GetInPath()
            << ' ' << o->GetMeasurePhase1() << ' ' << o->GetMeasurePhase2() << ' ' << o->GetTickCount() << ' '
            << o->IsTripped() << ' ' << o->GetAcDcFault() << ' ' << o->GetOperated() << ' ' << o->GetStepState() << ' '
            << o->GetLastPowered() << " |";
        for (int i = 0; i < 4; ++i)
            out << ' ' << o->GetMark(i) << '/' << o->GetPhaseEntry(i);
        out << '\n';
    }
    doc.engine.GetNodeMap().ForEachNode(
        [&](CNode* n) { out << n->GetValue() << ':' << n->IsClaimed() << ':' << n->GetLastPhase() << ' '; });
    out << "\nposted";
    for (auto c : faults.posted)
        out << ' ' << c;
    out << "\nsent";
    for (auto c : faults.sent)
        out << ' ' << c;
    return out.str();
}

// The same drawing in two documents, one stepped the fast way and one the plain way.
struct FastAndWhole {
    FastAndWhole() { whole.engine.SetWholeMapMarks(true); }
    bool SameState() const { return Snapshot(fast, fastFaults) == Snapshot(whole, wholeFaults); }
    std::string Difference() const
    {
        return Snapshot(fast, fastFaults) + "\n--- whole map ---\n" + Snapshot(whole, wholeFaults);
    }

    CNameMaps fastNames, wholeNames;
    HostRecorder host;
    kit::FaultRecorder fastFaults, wholeFaults;
    Doc fast{fastNames, host, fastFaults};
    Doc whole{wholeNames, host, wholeFaults};
};

// Small crowded drawings first, then larger ones on wider grids, where long chains and many separate
// parts make the searches reach far and the leftovers between them matter. The fast way also
// carries out the base rules of the objects in the walks themselves, while the plain way asks every
// object through its virtual operations; the largest drawings give those walks deep chains and
// junctions of many terminals. The last two are many crowded drawings side by side in one document
// (thousands of objects), so that every list the engine keeps is long while each search stays
// within its part. Each kind is a test of its own, so that a slow machine runs them side by side.
struct RandomDrawings {
    const char* name;
    std::uint32_t firstSeed, lastSeed;
    int baseCount, countSpread, grid;
    int parts = 1;
};

void PrintTo(const RandomDrawings& d, std::ostream* os)
{
    *os << d.name;
}

class SimEngineMarksRandom : public testing::TestWithParam<RandomDrawings> {};

TEST_P(SimEngineMarksRandom, ResettingWhatASearchReachedGivesTheResultsOfWholeMapResets)
{
    const RandomDrawings& size = GetParam();
    for (std::uint32_t seed = size.firstSeed; seed <= size.lastSeed; ++seed) {
        FastAndWhole both;
        Doc& fast = both.fast;
        Doc& whole = both.whole;
        // Checking the whole map after every reset would take quadratic time in the largest.
        if (size.parts > 1)
            fast.engine.SetVerifyMarks(false);
        for (int part = 0; part < size.parts; ++part) {
            const std::uint32_t partSeed = seed + 1000u * static_cast<std::uint32_t>(part);
            const int count =
                size.baseCount + static_cast<int>(partSeed % static_cast<std::uint32_t>(size.countSpread));
            BuildRandomDrawing(fast, partSeed, count, size.grid, 1000 * part);
            BuildRandomDrawing(whole, partSeed, count, size.grid, 1000 * part);
        }
        ASSERT_EQ(fast.Start(), whole.Start());

        Lcg toggles(seed + 1000);
        for (int step = 1; step <= 40; ++step) {
            // Operate random switches between steps (one per part), the same ones in both drawings.
            for (int part = 0; part < size.parts; ++part) {
                const int pick = toggles.Below(static_cast<int>(fast.objects.size()));
                for (Doc* d : {&fast, &whole}) {
                    kit::TestObj& o = *d->objects[static_cast<std::size_t>(pick)];
                    if (o.GetCategory() == kCatSchematicSwitch) {
                        o.SetState(o.GetState() ? 0 : 1);
                        o.SetOperated(1);
                    }
                }
            }
            fast.engine.Step();
            whole.engine.Step();
            ASSERT_TRUE(both.SameState()) << "seed " << seed << " step " << step << "\n" << both.Difference();
        }
        EXPECT_EQ(fast.engine.GetMarkViolations(), 0) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, SimEngineMarksRandom,
                         testing::Values(RandomDrawings{"SmallCrowded", 1, 150, 5, 40, 6},
                                         RandomDrawings{"Hundreds", 151, 170, 200, 400, 16},
                                         RandomDrawings{"LongChains", 171, 173, 800, 400, 30},
                                         RandomDrawings{"FortyParts", 174, 175, 20, 60, 6, 40},
                                         RandomDrawings{"EightyParts", 176, 176, 40, 40, 8, 80}),
                         [](const testing::TestParamInfo<RandomDrawings>& info) { return info.param.name; });

// A device that gives the junction of its other terminal the phase it receives, without spreading
// there: that junction holds an unclaimed phase the spread never entered.
class PhaseMirror : public kit::TestObj {
public:
    PhaseMirror(CPoint a, CPoint b) : TestObj(kCatNew, 0, {a, b}) {}
    bool KeepsBaseRules() const override { return false; }
    int OnTerminalSignal(CPort* terminal, std::int32_t, std::int32_t, std::int32_t phase) override
    {
        CPort* other = GetTerminal(1 - terminal->GetNumber());
        if (other && other->GetNode())
            other->GetNode()->SetValue(phase);
        return 0;
    }
};

TEST(SimEngineMarks, AJunctionGivenAPhaseOutsideTheSpreadIsAPathNodeAsInTheWholeMap)
{
    FastAndWhole both;
    for (Doc* d : {&both.fast, &both.whole}) {
        d->DcSource();
        d->Switch(kL, At(100, 0), 1);
        d->Add(std::make_unique<PhaseMirror>(At(100, 0), At(200, 0)));
        d->Lamp(At(200, 0), kN);
        ASSERT_EQ(d->Start(), 1);
        d->engine.Step();
    }
    EXPECT_TRUE(both.SameState()) << both.Difference();
    EXPECT_EQ(both.fast.objects.back()->GetPowered(), 1); // the lamp behind the mirrored junction
}

} // namespace
