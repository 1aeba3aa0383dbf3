// The engine resets only the junctions a search reached and finds unclaimed junctions among those
// the spreads entered; the plain way resets and scans the whole node map every time. Random
// drawings stepped both ways must end every step with the same objects, junctions and faults.
#include "EngineTestSupport.h"
#include "RandomDrawing.h"

#include "model/CNode.h"
#include "model/CircuitCodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace circuit;
using namespace enginetest;

namespace {

// The same drawing in two documents, one stepped the fast way and one the plain way.
struct FastAndWhole {
    FastAndWhole() { whole.engine.SetWholeMapMarks(true); }
    bool SameState() const { return StepSnapshot(fast, fastFaults) == StepSnapshot(whole, wholeFaults); }
    std::string Difference() const
    {
        return StepSnapshot(fast, fastFaults) + "\n--- whole map ---\n" + StepSnapshot(whole, wholeFaults);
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
            for (int part = 0; part < size.parts; ++part)
                ToggleRandomSwitch(toggles, fast, whole);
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
