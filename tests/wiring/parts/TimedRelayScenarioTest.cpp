// The timer, counter, level, temperature and set-reset relay kinds in the simulation engine, wired
// to a 24 V supply, push buttons and lamps of the device bench. A run starts as the document starts
// it: each part is put into simulation mode and its devices are collected (which copies the part's
// setting into them) before the engine is started.
#include "PartKindTestSupport.h"

#include "model/CircuitCodes.h"
#include "wiring/devices/CCirRealLine.h"
#include "wiring/devices/LoadDevices.h"
#include "wiring/devices/SourceDevices.h"
#include "wiring/devices/SwitchDevices.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/LevelTemperatureRelays.h"
#include "wiring/parts/PartKindTable.h"
#include "wiring/parts/SetResetRelay.h"
#include "wiring/parts/Timers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace circuit;
using namespace partstest;

namespace {

// The supply's two poles, far left of every part.
const CPoint kTimedPlus{-1000, 0};
const CPoint kTimedMinus{-1000, 2000};

// One board: the supply, the parts placed side by side, buttons, lamps and wires.
class CTimedRelayBench {
public:
    CTimedRelayBench()
    {
        m_context.SetHost(&m_host);
        m_scenario.AddDcSource(24, kTimedPlus, kTimedMinus);
    }

    // Puts the part at its own place on the board, its setting given, and returns it.
    template <class T> T& Place(std::unique_ptr<T> part, int x, double setting = 0.0)
    {
        const SPartKindRow* row = FindPartKindRow(part->CObj::GetKind());
        part->MoveTo(CRect(x, 0, x + row->width, row->height), 0);
        CObjInfo info;
        part->GetInfo(info);
        info.SetSetValue(setting);
        part->SetInfo(info);
        T& p = *part;
        m_parts.push_back(std::move(part));
        return p;
    }

    CPoint At(CPartKind& part, int device, int terminal) { return PartTerminalAt(part, device, terminal); }
    void Wire(CPoint a, CPoint b) { m_scenario.AddWire(a, b); }

    CCirPushContactA& AddButton(CPoint a, CPoint b)
    {
        CFakeOwner& owner = m_scenario.AddOwner(22);
        return m_scenario.Add(std::make_unique<CCirPushContactA>(), &owner, kCatSwitch, kTypePushSwitch, {a, b});
    }

    CCirLamp& AddLamp(CPoint a, CPoint b)
    {
        CFakeOwner& owner = m_scenario.AddOwner(66);
        CCirLamp& lamp = m_scenario.Add(std::make_unique<CCirLamp>(), &owner, kCatLamp, kTypeLamp, {a, b});
        lamp.SetPower(60);
        lamp.SetMaxCurrent(10);
        lamp.SetMaxVoltage(250);
        return lamp;
    }

    // Simulation mode and device collection for every part, then the engine.
    void StartRun()
    {
        for (auto& part : m_parts) {
            part->SetSimulating(1);
            std::vector<CCircuitObj*> collected;
            part->CollectDevices(collected);
            AddPartToScenario(m_scenario, *part);
        }
        ASSERT_TRUE(m_scenario.Start());
        m_host.played.clear();
    }

    CWiringContext m_context;
    PartTestHost m_host;
    // Declared before the scenario: its end stops the engine, which sets the parts' states back.
    std::vector<std::unique_ptr<CPartKind>> m_parts;
    CDeviceScenario m_scenario;
};

class TimedRelayScenario : public ::testing::Test, public CTimedRelayBench {};

// Lengths of the runs of equal values.
std::vector<int> TimedRunLengths(const std::vector<std::int32_t>& values)
{
    std::vector<int> runs;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i == 0 || values[i] != values[i - 1])
            runs.push_back(0);
        ++runs.back();
    }
    return runs;
}

} // namespace

TEST_F(TimedRelayScenario, OnDelayTimerSetTo3SwitchesInStep32AndSoundsOnlyOnAChange)
{
    COnTimer8Pin& timer = Place(std::make_unique<COnTimer8Pin>(1, 1), 0, 3.0);
    COnTimer8Pin& idle = Place(std::make_unique<COnTimer8Pin>(1, 1), 400, 3.0); // wired to nothing
    Wire(kTimedPlus, At(timer, 2, 0));
    Wire(At(timer, 2, 1), kTimedMinus);
    Wire(kTimedPlus, At(timer, 0, 2));
    CCirLamp& lamp = AddLamp(At(timer, 0, 1), kTimedMinus);
    StartRun();
    std::vector<std::int32_t> states;
    for (int step = 1; step <= 32; ++step) {
        m_scenario.Step();
        states.push_back(timer.GetState());
    }
    EXPECT_EQ(TimedRunLengths(states), (std::vector<int>{31, 1}));
    EXPECT_EQ(states.front(), 3);
    EXPECT_EQ(states.back(), 4);
    EXPECT_EQ(idle.GetState(), 1);
    // Entering timing and entering "switched": two contact sounds in 32 reports of each coil.
    EXPECT_EQ(m_host.played, (std::vector<int>{8, 8}));
    m_scenario.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
}

TEST_F(TimedRelayScenario, OffDelayTimerHoldsItsContactThenDrops)
{
    COffTimer8Pin& timer = Place(std::make_unique<COffTimer8Pin>(1, 1), 0, 2.0);
    CCirPushContactA& button = AddButton(kTimedPlus, {-500, 0});
    Wire({-500, 0}, At(timer, 2, 0));
    Wire(At(timer, 2, 1), kTimedMinus);
    StartRun();
    button.SetPosition(1);
    m_scenario.Step(3);
    EXPECT_EQ(timer.GetState(), 4);
    button.SetPosition(0);
    std::vector<std::int32_t> states;
    for (int step = 0; step < 30; ++step) {
        m_scenario.Step();
        states.push_back(timer.GetState());
        if (timer.GetState() == 4) {
            EXPECT_EQ(timer.TimedContact().GetPosition(), 3) << "held in step " << step + 1;
            EXPECT_EQ(timer.InstantContact().GetPosition(), 0) << "the coil's own contact in step " << step + 1;
        }
    }
    // Ten steps per second of the setting and one more.
    EXPECT_EQ(TimedRunLengths(states), (std::vector<int>{21, 9}));
    EXPECT_EQ(states.back(), 1);
}

TEST_F(TimedRelayScenario, FlickerRelayAlternatesWhileSupplied)
{
    CFricker8Pin& relay = Place(std::make_unique<CFricker8Pin>(1, 1), 0, 2.0);
    Wire(kTimedPlus, At(relay, 1, 0));
    Wire(At(relay, 1, 1), kTimedMinus);
    StartRun();
    std::vector<std::int32_t> states;
    for (int step = 0; step < 70; ++step) {
        m_scenario.Step();
        states.push_back(relay.GetState());
    }
    // A phase is 10 x 2 + 2 steps, the first one a step shorter.
    EXPECT_EQ(states.front(), 2);
    const std::vector<int> runs = TimedRunLengths(states);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0], 21);
    EXPECT_EQ(runs[1], 22);
    EXPECT_EQ(runs[2], 22);
}

TEST_F(TimedRelayScenario, CounterWithPreset3ClosesAfterThreePulsesAndItsResetOpensIt)
{
    CCounter8Pin& counter = Place(std::make_unique<CCounter8Pin>(1, 1), 0, 3.0);
    Wire(kTimedPlus, At(counter, 1, 0));
    Wire(At(counter, 1, 1), kTimedMinus);
    Wire(At(counter, 1, 4), kTimedMinus);
    CCirPushContactA& pulse = AddButton(kTimedPlus, {-500, 0});
    Wire({-500, 0}, At(counter, 1, 2));
    Wire(kTimedPlus, At(counter, 0, 0));
    CCirLamp& lamp = AddLamp(At(counter, 0, 1), kTimedMinus);
    StartRun();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(counter.GetState(), 1) << "before pulse " << i + 1;
        pulse.SetPosition(1);
        m_scenario.Step();
        pulse.SetPosition(0);
        m_scenario.Step();
    }
    EXPECT_EQ(counter.Counter().GetAccumulator(), 3);
    EXPECT_EQ(counter.GetState(), 3);
    EXPECT_EQ(lamp.GetPowered(), 1);

    const CRect reset = counter.Hotspots().at(0).m_rect;
    EXPECT_EQ(counter.OnMouse(1, reset.CenterPoint().x, reset.CenterPoint().y, nullptr, nullptr, 0), 1);
    EXPECT_EQ(counter.GetState(), 2);
    EXPECT_EQ(counter.Counter().GetAccumulator(), 0);
    m_scenario.Step(2);
    EXPECT_EQ(lamp.GetPowered(), 0);
    counter.OnMouse(1, reset.CenterPoint().x, reset.CenterPoint().y, nullptr, nullptr, 3);
    EXPECT_EQ(counter.GetState(), 1);
}

// A timer's or counter's coil draws its power over its voltage whenever it is supplied. The part's
// current label read "0.00A" while an on-delay timer counted, a flicker relay stood in its off
// phase or a counter had not reached its preset (their powered flag is their output), and read a
// current while an off-delay timer ran on with its supply gone. The palette's 10 W on 24 V draw
// 10 / 24 = 0.417 A.
TEST(TimedRelayScenarios, ATimersOrCountersLabelReadsItsCoilsCurrentWhileTheCoilIsSupplied)
{
    struct Case {
        const char* what;
        std::unique_ptr<CPartKind> (*make)();
        int coil; // the device whose terminals 0 and 1 take the supply
        double setting;
    };
    const Case cases[] = {
        {"on-delay timer", [] { return std::unique_ptr<CPartKind>(std::make_unique<COnTimer8Pin>(1, 1)); }, 2, 3.0},
        {"off-delay timer", [] { return std::unique_ptr<CPartKind>(std::make_unique<COffTimer8Pin>(1, 1)); }, 2, 2.0},
        {"flicker relay", [] { return std::unique_ptr<CPartKind>(std::make_unique<CFricker8Pin>(1, 1)); }, 1, 2.0},
        {"counter", [] { return std::unique_ptr<CPartKind>(std::make_unique<CCounter8Pin>(1, 1)); }, 1, 3.0},
    };
    for (const Case& c : cases) {
        CTimedRelayBench b;
        CPartKind& part = b.Place(c.make(), 0, c.setting);
        CCirPushContactA& supply = b.AddButton(kTimedPlus, {-500, 0});
        b.Wire({-500, 0}, b.At(part, c.coil, 0));
        b.Wire(b.At(part, c.coil, 1), kTimedMinus);
        b.StartRun();
        b.m_scenario.Step(2);
        EXPECT_NEAR(part.Info().GetPresentCurrent(), 0.0, 1e-6) << c.what << " before its supply";
        supply.SetPosition(1);
        b.m_scenario.Step(5);
        EXPECT_NEAR(part.Info().GetPresentCurrent(), 10.0 / 24.0, 1e-4) << c.what << " supplied";
        supply.SetPosition(0);
        b.m_scenario.Step(2);
        EXPECT_NEAR(part.Info().GetPresentCurrent(), 0.0, 1e-6) << c.what << " after its supply went";
    }
}

TEST(TimedRelayScenarios, FloatlessRelaySwitchesByTheSensorsLevelFromStepOne)
{
    struct Case {
        std::int32_t sensorState;
        std::int32_t relayState;
    };
    // Full reaches electrode E1 and switches the relay on; middle and low reach E2 and E3.
    for (const Case c : {Case{3, 2}, Case{2, 1}, Case{1, 1}}) {
        CTimedRelayBench b;
        CFloatlessRelay8Pin& relay = b.Place(std::make_unique<CFloatlessRelay8Pin>(1, 1), 0);
        CFloatlessSensor& sensor = b.Place(std::make_unique<CFloatlessSensor>(1, 1), 400);
        sensor.SetState(c.sensorState);
        b.Wire(kTimedPlus, b.At(relay, 1, 0));
        b.Wire(b.At(relay, 1, 1), kTimedMinus);
        for (int e = 0; e < 3; ++e)
            b.Wire(b.At(sensor, 0, e), b.At(relay, 1, 2 + e));
        b.StartRun();
        b.m_scenario.Step();
        EXPECT_EQ(relay.GetState(), c.relayState) << "sensor state " << c.sensorState;
    }
}

TEST_F(TimedRelayScenario, TemperatureRelaySwitchesWhenItsSensorReachesTheSetting)
{
    CTemperatureRelay8Pin& relay = Place(std::make_unique<CTemperatureRelay8Pin>(1, 1), 0, 30.0);
    CTemperatureSensor& sensor = Place(std::make_unique<CTemperatureSensor>(1, 1), 400);
    sensor.SetTemperature(29);
    Wire(kTimedPlus, At(relay, 1, 0));
    Wire(At(relay, 1, 1), kTimedMinus);
    Wire(At(sensor, 0, 0), At(relay, 1, 2));
    Wire(At(sensor, 0, 1), At(relay, 1, 3));
    StartRun();
    m_scenario.Step(2);
    EXPECT_EQ(relay.GetState(), 1);
    const CRect raise = sensor.Hotspots().at(0).m_rect;
    sensor.OnMouse(1, raise.CenterPoint().x, raise.CenterPoint().y, nullptr, nullptr, 0);
    EXPECT_EQ(sensor.GetTemperature(), 30);
    m_scenario.Step();
    EXPECT_EQ(relay.GetState(), 4);
    EXPECT_EQ(relay.Contact().GetPosition(), 3);
}

TEST(TimedRelayScenarios, SetResetRelayLatchesWithTheChosenVoltageAndKeepsItAcrossAStart)
{
    struct Case {
        int selectorClicks;
        std::int32_t latched;
        std::int32_t released;
    };
    for (const Case c : {Case{0, 5, 3}, Case{1, 6, 4}}) {
        CTimedRelayBench b;
        CSRRelay12Pin& relay = b.Place(std::make_unique<CSRRelay12Pin>(1, 1), 0);
        const CRect selector = relay.Hotspots().at(0).m_rect;
        for (int i = 0; i < c.selectorClicks; ++i)
            relay.OnMouse(1, selector.CenterPoint().x, selector.CenterPoint().y, nullptr, nullptr, 0);
        const std::int32_t chosen = relay.Input().GetSetValue();
        // Fed from the supply through its supply input and common; its own 12/24 V output drives
        // the set and reset inputs through two buttons.
        b.Wire(kTimedPlus, b.At(relay, 2, 0));
        b.Wire(b.At(relay, 2, 3), kTimedMinus);
        CCirPushContactA& set = b.AddButton(b.At(relay, 2, 4), b.At(relay, 2, 2));
        CCirPushContactA& reset = b.AddButton(b.At(relay, 2, 4), b.At(relay, 2, 1));
        b.StartRun();
        EXPECT_EQ(relay.Input().GetSetValue(), chosen) << c.selectorClicks;
        b.m_scenario.Step();
        set.SetPosition(1);
        b.m_scenario.Step();
        set.SetPosition(0);
        b.m_scenario.Step(2);
        EXPECT_EQ(relay.GetState(), c.latched) << c.selectorClicks;
        EXPECT_EQ(relay.ContactA().GetPosition(), 3);
        EXPECT_EQ(relay.ContactB().GetPosition(), 3);
        reset.SetPosition(1);
        b.m_scenario.Step();
        reset.SetPosition(0);
        b.m_scenario.Step();
        EXPECT_EQ(relay.GetState(), c.released) << c.selectorClicks;
        EXPECT_EQ(relay.ContactA().GetPosition(), 2);
    }
}
