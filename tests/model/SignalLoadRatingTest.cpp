// The rating check of bells and buzzers, stepped by the engine: a 10 W bell or buzzer on 220 V draws
// 10 / 220 = 0.045 A. Its property dialog lets nobody set its rating, and drawings named in that
// dialog by an earlier build hold 0 A / 0 V there; such a bell sounds without tripping. A rating that
// is there still counts, and a lamp (whose dialog edits its rating) keeps its rule.
#include "EngineTestSupport.h"

#include "model/CircuitCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace circuit;
using namespace enginetest;

namespace {

class SignalLoadRating : public EngineFixture {};

} // namespace

TEST_F(SignalLoadRating, ABellOrBuzzerSavedWithoutARatingSoundsWithoutTripping)
{
    struct Case {
        std::int32_t category;
        std::int32_t maxCurrent;
        std::int32_t maxVoltage;
        bool trips;
        const char* what;
    };
    const Case cases[] = {
        {kCatBuzzer, 0, 0, false, "buzzer saved as 0 A / 0 V"},
        {kCatBell, 0, 0, false, "bell saved as 0 A / 0 V"},
        {kCatBuzzer, 5, 250, false, "buzzer at the library's 5 A / 250 V"},
        {kCatBell, 5, 250, false, "bell at the library's 5 A / 250 V"},
        {kCatBuzzer, 5, 0, false, "buzzer with no voltage limit"},
        {kCatBell, 0, 250, false, "bell with no current limit"},
        {kCatBuzzer, 5, 100, true, "buzzer rated 100 V on 220 V"},
        {kCatBell, 5, 100, true, "bell rated 100 V on 220 V"},
        {kCatLamp, 0, 0, true, "lamp saved as 0 A / 0 V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNameMaps caseNames;
        HostRecorder caseHost;
        kit::FaultRecorder caseFaults;
        Doc d{caseNames, caseHost, caseFaults};
        d.AcSource(220);
        d.Switch(kL, At(100, 0), 1);
        auto load = kit::MakeLoad(c.category, At(100, 0), kN, 10, c.maxCurrent, c.maxVoltage);
        kit::TestObj& l = d.Add(std::move(load));
        ASSERT_NE(d.Start(), 0);
        // The first overload of a load is forgiven; a load that trips does so in the second step.
        for (int step = 1; step <= 25; ++step) {
            d.engine.Step();
            if (c.trips && step >= 2) {
                EXPECT_EQ(l.IsTripped(), 1) << "step " << step;
                break;
            }
            ASSERT_EQ(l.IsTripped(), 0) << "step " << step;
            ASSERT_EQ(l.GetPowered(), 1) << "step " << step;
            EXPECT_LT(std::fabs(l.ReadingCurrent() - 10.0 / 220.0), 0.005) << "step " << step;
        }
    }
}
