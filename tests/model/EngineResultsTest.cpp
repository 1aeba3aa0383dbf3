// Results of whole simulation steps for the objects whose rules reach beyond one pass: measuring
// instruments, the set-reset relay as a source of its own and the level sensor as a feed. Stepped by
// the engine itself; every expected value is worked out by hand from the rules.
#include "EngineTestSupport.h"

#include "model/CircuitCodes.h"

#include <gtest/gtest.h>

using namespace circuit;
using namespace enginetest;

namespace {

class EngineResults : public EngineFixture {
protected:
    void TearDown() override { EXPECT_EQ(doc.engine.GetMarkViolations(), 0); }

    // A two-terminal object that conducts 0 ↔ 1, in the fixture's drawing or in another.
    kit::TestObj& Through(std::int32_t category, CPoint a, CPoint b, Doc* in = nullptr)
    {
        auto o = std::make_unique<kit::TestObj>(category, 0, std::vector<CPoint>{a, b});
        o->Link(0, 1);
        o->SetMaxCurrent(10);
        o->SetMaxVoltage(500);
        return (in ? *in : doc).Add(std::move(o));
    }
};

} // namespace

// A 484 W motor on 220 V is 220² / 484 = 100 Ω; the instrument in its line carries 2.2 A, kept in
// hundredths: 220. A thermal relay measures over its terminals 0 and 3. (A motor hands the phase on
// rather than absorbing it, so the junction between instrument and motor holds no phase and the
// instrument lies on the path.)
TEST_F(EngineResults, AmmeterAndThermalRelayCarryTheCurrentOfTheMotorBehindThem)
{
    const struct {
        std::int32_t category;
        int loadSide; // the terminal the current leaves by
        std::int32_t powered;
    } cases[] = {{kCatAmmeter, 1, 1}, {kCatThermalRelay, 3, 1}};
    for (const auto& c : cases) {
        CNameMaps caseNames;
        kit::FaultRecorder caseFaults;
        Doc d{caseNames, host, caseFaults};
        d.AcSource(220);
        std::vector<CPoint> points{kL, At(300, 900), At(400, 900), At(500, 900)};
        points[static_cast<std::size_t>(c.loadSide)] = At(100, 0);
        auto instrument = std::make_unique<kit::TestObj>(c.category, 0, points);
        instrument->Link(0, c.loadSide);
        instrument->SetMaxCurrent(10);
        instrument->SetMaxVoltage(500);
        kit::TestObj& meter = d.Add(std::move(instrument));
        d.Add(kit::MakeMotor(kTypeAcMotor26, {At(100, 0), kN}, 484));
        ASSERT_EQ(d.Start(), 1);
        d.engine.Step();
        EXPECT_EQ(meter.GetPresentCurrent(), 220) << c.category;
        EXPECT_EQ(meter.GetPowered(), c.powered) << c.category;
        EXPECT_EQ(meter.IsTripped(), 0) << c.category; // 2.2 A against 10 A
        EXPECT_EQ(d.engine.GetMarkViolations(), 0);
    }
}

// A voltmeter shows the voltage it was offered only while its two terminals see different phases.
TEST_F(EngineResults, VoltmeterReadsOnlyAcrossDifferentPhases)
{
    doc.DcSource(24);
    doc.Switch(kL, At(100, 0), 1);
    kit::TestObj& acrossSource = Through(kCatVoltmeter, At(100, 0), kN);
    kit::TestObj& acrossSwitch = Through(kCatVoltmeter, kL, At(100, 0));
    kit::TestObj& halfOpen = Through(kCatVoltmeter, kL, At(500, 500));
    acrossSource.Link(0, 0); // a voltmeter does not conduct
    acrossSwitch.Link(0, 0);
    halfOpen.Link(0, 0);
    ASSERT_EQ(doc.Start(), 1);
    doc.engine.Step();
    EXPECT_EQ(acrossSource.GetPresentVoltage(), 24);
    EXPECT_EQ(acrossSwitch.GetPresentVoltage(), 0);
    EXPECT_EQ(halfOpen.GetPresentVoltage(), 0);
}

// A teacher finds an open contact by the line voltage across it: the far side of the contact
// takes the other line's phase through the dark lamp. Either lead may be on the fed side, and the
// switch may stand before the lamp or after it, on the return.
TEST_F(EngineResults, VoltmeterAcrossAnOpenSwitchReadsTheLineVoltageEitherWayRound)
{
    const struct {
        bool switchBeforeLamp;
        bool fedLeadFirst;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.switchBeforeLamp ? "before" : "after") + " the lamp, fed lead " +
                     (c.fedLeadFirst ? "first" : "second"));
        CNameMaps caseNames;
        kit::FaultRecorder caseFaults;
        Doc d{caseNames, host, caseFaults};
        d.DcSource(24);
        const CPoint between = At(100, 500);
        const CPoint line = c.switchBeforeLamp ? kL : kN;
        if (c.switchBeforeLamp) {
            d.Switch(kL, between, 0);
            d.Lamp(between, kN);
        } else {
            d.Lamp(kL, between);
            d.Switch(between, kN, 0);
        }
        kit::TestObj& meter =
            c.fedLeadFirst ? Through(kCatVoltmeter, line, between, &d) : Through(kCatVoltmeter, between, line, &d);
        meter.Link(0, 0); // a voltmeter does not conduct
        ASSERT_EQ(d.Start(), 1);
        d.engine.Step();
        EXPECT_EQ(meter.GetPresentVoltage(), 24);
    }
}

// The outputs of a set-reset relay (terminals 4 and 5) are a source of their own: 12 V for the
// supply setting 0, 24 V for 1, none for anything else.
TEST_F(EngineResults, SetResetRelayFeedsALampFromItsOutputsBySupplySetting)
{
    const struct {
        std::int32_t supply;
        std::int32_t powered;
    } cases[] = {{0, 1}, {1, 1}, {2, 0}};
    for (const auto& c : cases) {
        CNameMaps caseNames;
        kit::FaultRecorder caseFaults;
        Doc d{caseNames, host, caseFaults};
        auto sr = std::make_unique<kit::TestObj>(
            kCatSpecialRelay, kTypeSrRelay,
            std::vector<CPoint>{At(0, 0), At(10, 0), At(20, 0), At(30, 0), At(100, 100), At(100, 300)});
        sr->SetSetValue(c.supply);
        d.Add(std::move(sr));
        kit::TestObj& lamp = d.Lamp(At(100, 100), At(100, 300));
        ASSERT_EQ(d.Start(), 1);
        d.engine.Step();
        EXPECT_EQ(lamp.GetPowered(), c.powered) << "supply " << c.supply;
        EXPECT_EQ(d.engine.GetMarkViolations(), 0);
    }
}

// A level sensor feeds phase 0 of the last source into the terminal its set value names; a relay
// coil from there to the other rail pulls in, one on the other terminal does not.
TEST_F(EngineResults, LevelSensorFeedsTheCoilOnTheTerminalItNames)
{
    doc.DcSource(24);
    auto sensor =
        std::make_unique<kit::TestObj>(kCatSwitch, kTypeLevelSensor, std::vector<CPoint>{At(200, 0), At(300, 0)});
    sensor->SetSetValue(1);
    doc.Add(std::move(sensor));
    kit::TestObj& fed = doc.Coil("K1", At(300, 0), kN);
    kit::TestObj& unfed = doc.Coil("K2", At(200, 0), kN);
    ASSERT_EQ(doc.Start(), 1);
    doc.engine.Step();
    EXPECT_EQ(fed.GetPowered(), 1);
    EXPECT_EQ(unfed.GetPowered(), 0);
}

// The floatless level relay on a level sensor whose electrodes E1 (top), E2 and E3 (bottom) go to
// its inputs 2, 3 and 4, the sensor's set value naming the electrode the water reaches (0 = E1). The
// relay operates when the water reaches E1 and holds through E2: it lets go only when the water
// falls below E2, and the water rising back to E2 does not operate it. With nothing wired to its E2
// input the water at E2 reaches no input, and the relay operates at E1 only, as it always did.
TEST_F(EngineResults, FloatlessRelayOperatesAtE1AndHoldsUntilTheWaterFallsBelowE2)
{
    struct Level {
        std::int32_t electrode; // the sensor's set value
        std::int32_t operated;  // the relay's output after the step
    };
    const struct {
        bool e2Wired;
        std::vector<Level> levels;
    } cases[] = {
        {true, {{2, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 1}, {2, 0}, {1, 0}, {0, 1}, {2, 0}}},
        {false, {{2, 0}, {1, 0}, {0, 1}, {1, 0}, {2, 0}, {0, 1}, {2, 0}}},
    };
    for (const auto& c : cases) {
        CNameMaps caseNames;
        kit::FaultRecorder caseFaults;
        Doc d{caseNames, host, caseFaults};
        d.AcSource(220);
        const std::vector<CPoint> electrodes{At(200, 500), At(300, 500), At(400, 500)};
        auto sensor = std::make_unique<kit::TestObj>(kCatSwitch, kTypeLevelSensor, electrodes);
        kit::TestObj& level = d.Add(std::move(sensor));
        const CPoint e2 = c.e2Wired ? electrodes[1] : At(900, 900);
        auto relay = std::make_unique<kit::TestObj>(kCatSpecialRelay, kTypeFloatlessRelay,
                                                    std::vector<CPoint>{kL, kN, electrodes[0], e2, electrodes[2]});
        kit::TestObj& flr = d.Add(std::move(relay));
        level.SetSetValue(c.levels.front().electrode);
        ASSERT_EQ(d.Start(), 1);
        std::size_t i = 0;
        for (const Level& l : c.levels) {
            level.SetSetValue(l.electrode);
            d.engine.Step();
            EXPECT_EQ(flr.GetPowered(), l.operated)
                << "E2 wired " << c.e2Wired << ", level " << i << " at E" << l.electrode + 1;
            ++i;
        }
        EXPECT_EQ(d.engine.GetMarkViolations(), 0);
    }
}

// The marker pass of a star-delta motor: the marker sent into the far end of each winding reaches
// the other two windings only where the far ends are joined (the star point). All three windings
// reached: running (accumulator 1) and latched, marks 0 to 2 holding the marker 100. Far ends apart:
// nothing arrives, and the timer pass leaves accumulator and latch at 0.
TEST_F(EngineResults, StarDeltaMarkerPassRunsTheMotorOnlyWithItsStarPointJoined)
{
    const struct {
        bool star;
        std::int32_t accumulator;
        std::int32_t latch;
        std::int32_t mark;
    } cases[] = {{true, 1, 1, kStarDeltaEndMarker}, {false, 0, 0, 0}};
    for (const auto& c : cases) {
        CNameMaps caseNames;
        kit::FaultRecorder caseFaults;
        Doc d{caseNames, host, caseFaults};
        std::vector<CPoint> points{At(100, 0), At(200, 0), At(300, 0)};
        for (int w = 0; w < 3; ++w)
            points.push_back(c.star ? At(200, 500) : At(100 * (w + 1), 500));
        kit::TestObj& motor = d.Add(kit::MakeMotor(kTypeStarDeltaMotor, points, 660));
        ASSERT_EQ(d.Start(), 1);
        d.engine.Step();
        EXPECT_EQ(motor.GetAccumulator(), c.accumulator) << c.star;
        EXPECT_EQ(motor.GetLatch(), c.latch) << c.star;
        for (int w = 0; w < 3; ++w)
            EXPECT_EQ(motor.GetMark(w), c.mark) << c.star << " winding " << w;
        EXPECT_EQ(d.engine.GetMarkViolations(), 0);
    }
}

// A temperature sensor's terminal 0 becomes a path node of the last source carrying its temperature
// (75) instead of a phase; the temperature relay whose terminal 2 it reaches takes that temperature,
// and, with its coil energised (both measuring phases set), pulls in when it reaches the set value.
TEST_F(EngineResults, TemperatureRelayPullsInWhenItsSensorReachesTheSetValue)
{
    const struct {
        std::int32_t setValue;
        std::int32_t state;
    } cases[] = {{60, 1}, {75, 1}, {90, 0}};
    for (const auto& c : cases) {
        CNameMaps caseNames;
        kit::FaultRecorder caseFaults;
        Doc d{caseNames, host, caseFaults};
        d.DcSource(24);
        auto relay = std::make_unique<kit::TestObj>(kCatSpecialRelay, kTypeTemperatureRelay,
                                                    std::vector<CPoint>{kL, kN, At(200, 0), At(200, 900)});
        relay->SetSetValue(c.setValue);
        kit::TestObj& temperatureRelay = d.Add(std::move(relay));
        auto sensor = std::make_unique<kit::TestObj>(kCatSwitch, kTypeTemperatureSensor,
                                                     std::vector<CPoint>{At(200, 0), At(300, 0)});
        sensor->SetAccumulator(75);
        d.Add(std::move(sensor));
        ASSERT_EQ(d.Start(), 1);
        d.engine.Step();
        EXPECT_EQ(temperatureRelay.GetAccumulator(), 75) << c.setValue;
        EXPECT_EQ(temperatureRelay.GetState(), c.state) << c.setValue;
        EXPECT_EQ(temperatureRelay.GetPowered(), c.state) << c.setValue;
        EXPECT_EQ(d.engine.GetMarkViolations(), 0);
    }
}
