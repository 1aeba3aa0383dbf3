// Small circuits of devices run through the simulation engine.
#include "DeviceScenario.h"

#include "model/CircuitCodes.h"
#include "wiring/devices/CCirRealLine.h"
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/devices/LoadDevices.h"
#include "wiring/devices/MotorDevices.h"
#include "wiring/devices/ProtectionDevices.h"
#include "wiring/devices/SourceDevices.h"
#include "wiring/devices/SwitchDevices.h"
#include "wiring/devices/TimerDevices.h"

#include <gtest/gtest.h>

#include <array>

using namespace circuit;

namespace {

CCirLamp& AddLamp(CDeviceScenario& s, CFakeOwner& owner, CPoint a, CPoint b, std::int32_t power = 60)
{
    CCirLamp& lamp = s.Add(std::make_unique<CCirLamp>(), &owner, kCatLamp, kTypeLamp, {a, b});
    lamp.SetPower(power);
    lamp.SetMaxCurrent(10);
    lamp.SetMaxVoltage(250);
    return lamp;
}

// A closed fuse from a to b.
CCirFuse& AddFuse(CDeviceScenario& s, CFakeOwner& owner, std::int32_t rating, CPoint a, CPoint b)
{
    CCirFuse& fuse = s.Add(std::make_unique<CCirFuse>(), &owner, kCatFuse, kTypeFuse, {a, b});
    fuse.SetMaxCurrent(rating);
    fuse.SetMaxVoltage(250);
    fuse.SetPosition(1);
    return fuse;
}

// A 484 W single-phase motor from a to b (its third line led away): 2.2 A at 220 V.
CCirACMotor1Phase3Line& AddMotor(CDeviceScenario& s, CFakeOwner& owner, CPoint a, CPoint b)
{
    CCirACMotor1Phase3Line& motor =
        s.Add(std::make_unique<CCirACMotor1Phase3Line>(), &owner, kCatMotor, kTypeAcMotor26, {a, b, {200, 200}});
    motor.SetPower(484);
    motor.SetMaxCurrent(10);
    motor.SetMaxVoltage(250);
    return motor;
}

} // namespace

TEST(DeviceScenario, ASourceLightsALampThroughTwoWires)
{
    CDeviceScenario s;
    s.AddDcSource(24, {0, 0}, {0, 100});
    CFakeOwner& part = s.AddOwner(66);
    CCirLamp& lamp = AddLamp(s, part, {200, 0}, {200, 100});
    CCirRealLine& plus = s.AddWire({0, 0}, {200, 0});
    CCirRealLine& minus = s.AddWire({0, 100}, {200, 100});
    ASSERT_TRUE(s.Start());
    s.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
    EXPECT_EQ(lamp.IsEnergized(), 1);
    ASSERT_EQ(part.energized.size(), 1u);
    EXPECT_EQ(part.energized[0].powered, 1);
    EXPECT_EQ(part.energized[0].device, &lamp);
    EXPECT_EQ(plus.GetPowered(), 1);
    EXPECT_EQ(plus.GetLineColor(), 0x0000FFu);  // + is phase R
    EXPECT_EQ(minus.GetLineColor(), 0xFF0000u); // - is phase T
    EXPECT_TRUE(s.Faults().posted.empty());

    s.Step();
    EXPECT_EQ(part.energized.size(), 1u); // no change, no second report
}

TEST(DeviceScenario, AnOpenContactKeepsTheLampDark)
{
    CDeviceScenario s;
    s.AddDcSource(24, {0, 0}, {0, 100});
    CFakeOwner& relay = s.AddOwner(31);
    CCirContact& contact = s.Add(std::make_unique<CCirContact>(), &relay, kCatContact, kTypeRelay, {{0, 0}, {100, 0}});
    CFakeOwner& part = s.AddOwner(66);
    CCirLamp& lamp = AddLamp(s, part, {100, 0}, {0, 100});
    contact.SetPosition(0);
    ASSERT_TRUE(s.Start());
    s.Step(2);
    EXPECT_EQ(lamp.GetPowered(), 0);
    EXPECT_TRUE(part.energized.empty());
}

TEST(DeviceScenario, ACoilPullsInAndItsContactConductsOneStepLater)
{
    CDeviceScenario s;
    s.AddDcSource(24, {0, 0}, {0, 100});
    CFakeOwner& relay = s.AddOwner(31);
    CCirCoil& coil = s.Add(std::make_unique<CCirCoil>(), &relay, kCatCoil, kTypeRelay, {{0, 0}, {0, 100}});
    coil.SetPower(2);
    coil.SetMaxCurrent(1);
    coil.SetMaxVoltage(250);
    CCirContact& contact = s.Add(std::make_unique<CCirContact>(), &relay, kCatContact, kTypeRelay, {{0, 0}, {300, 0}});
    CFakeOwner& part = s.AddOwner(66);
    CCirLamp& lamp = AddLamp(s, part, {300, 0}, {0, 100});
    // The relay part: its coil's energising switches its contact.
    relay.onEnergized = [&](CFakeOwner& owner, std::int32_t powered, CCirDevice* device) {
        if (device != &coil)
            return;
        owner.ForceState(powered ? 2 : 1);
        contact.SetPosition(powered ? 1 : 0);
    };
    ASSERT_TRUE(s.Start());
    s.Step();
    EXPECT_EQ(coil.GetPowered(), 1);
    EXPECT_EQ(contact.GetPosition(), 1);
    EXPECT_EQ(lamp.GetPowered(), 0); // traced before the coil pulled in
    s.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
}

TEST(DeviceScenario, AFuseOpensWhenItsMotorDrawsMoreThanItsRating)
{
    // 484 W at 220 V is 100 ohms: 2.2 A, 220 hundredths, through the fuse.
    struct Case {
        std::int32_t fuseRating;
        bool opens;
    };
    for (const Case c : {Case{3, false}, Case{2, true}}) {
        CDeviceScenario s;
        s.AddAcSource(220, {0, 0}, {0, 100});
        CFakeOwner& fusePart = s.AddOwner(38);
        CCirFuse& fuse = AddFuse(s, fusePart, c.fuseRating, {0, 0}, {100, 0});
        // The fuse part: a tripped element blows the fuse.
        fusePart.onUpdate = [&](CFakeOwner& owner, CCirDevice* device) {
            if (device->IsTripped() != 1 || owner.GetState() == 0)
                return 0;
            owner.SetState(0);
            fuse.SetPosition(0);
            return 1;
        };
        CFakeOwner& motorPart = s.AddOwner(62);
        AddMotor(s, motorPart, {100, 0}, {0, 100});
        ASSERT_TRUE(s.Start());
        s.Step();
        EXPECT_EQ(fuse.GetPresentCurrent(), 220) << c.fuseRating;
        EXPECT_EQ(fuse.IsTripped() == 1, c.opens) << c.fuseRating;
        EXPECT_EQ(fuse.IsDisabled(), 0) << c.fuseRating; // the fuse part decides, not the check
        EXPECT_EQ(fusePart.states, c.opens ? std::vector<std::int32_t>{0} : std::vector<std::int32_t>{})
            << c.fuseRating;
        s.Step();
        EXPECT_EQ(motorPart.GetState(), c.opens ? CCirMotor::kStopped : CCirMotor::kForward) << c.fuseRating;
    }
}

TEST(DeviceScenario, PartsAreHandedTheirPresentCurrentInAmperes)
{
    // Regression: a fuse handed its hundredths (2.2 A showed as 220), a motor 0 and a lamp the
    // index of its source. 484 W at 220 V is 2.2 A through the fuse and the motor; 110 W at 220 V
    // is 0.5 A through the lamp.
    CDeviceScenario s;
    s.AddAcSource(220, {0, 0}, {0, 100});
    CFakeOwner& fusePart = s.AddOwner(38);
    AddFuse(s, fusePart, 3, {0, 0}, {100, 0});
    CFakeOwner& motorPart = s.AddOwner(62);
    AddMotor(s, motorPart, {100, 0}, {0, 100});
    CFakeOwner& lampPart = s.AddOwner(66);
    CCirLamp& lamp = AddLamp(s, lampPart, {300, 0}, {300, 100}, 110);
    s.AddWire({0, 0}, {300, 0});
    s.AddWire({0, 100}, {300, 100});
    ASSERT_TRUE(s.Start());
    s.Step(2);
    ASSERT_EQ(lamp.GetPowered(), 1);
    ASSERT_FALSE(fusePart.presentValues.empty());
    ASSERT_FALSE(motorPart.presentValues.empty());
    ASSERT_FALSE(lampPart.presentValues.empty());
    EXPECT_FLOAT_EQ(fusePart.presentValues.back().first, 2.2f);
    EXPECT_FLOAT_EQ(motorPart.presentValues.back().first, 2.2f);
    EXPECT_FLOAT_EQ(lampPart.presentValues.back().first, 0.5f);
    EXPECT_FLOAT_EQ(lampPart.presentValues.back().second, 220.0f);
}

TEST(DeviceScenario, ADcMotorRunsByThePolarityOfItsSupply)
{
    struct Case {
        bool swapped;
        std::int32_t state;
    };
    for (const Case c : {Case{false, CCirMotor::kForward}, Case{true, CCirMotor::kReverse}}) {
        CDeviceScenario s;
        s.AddDcSource(24, {0, 0}, {0, 100});
        CFakeOwner& part = s.AddOwner(61);
        const CPoint a = c.swapped ? CPoint{0, 100} : CPoint{0, 0};
        const CPoint b = c.swapped ? CPoint{0, 0} : CPoint{0, 100};
        CCirDCMotor& motor = s.Add(std::make_unique<CCirDCMotor>(), &part, kCatMotor, kTypeDcMotor, {a, b, {50, 50}});
        motor.SetMaxCurrent(100);
        motor.SetMaxVoltage(250);
        ASSERT_TRUE(s.Start());
        s.Step();
        EXPECT_EQ(part.GetState(), c.state) << c.swapped;
    }
}

TEST(DeviceScenario, AnOnDelayTimerSwitchesItsContactInStep32)
{
    // Set value 3: the tick counter reaches 30 (3 s) in step 31 and the coil is compared powered in
    // step 32; the contact's lamp lights on the next trace.
    CDeviceScenario s;
    s.AddDcSource(24, {0, 0}, {0, 100});
    CFakeOwner& timer = s.AddOwner(53);
    CCirCoil& coil = s.Add(std::make_unique<CCirCoil>(), &timer, kCatTimer, kTypeOnDelayTimer, {{0, 0}, {0, 100}});
    coil.SetSetValue(3);
    CCirOnTimerContact& contact = s.Add(std::make_unique<CCirOnTimerContact>(), &timer, kCatContact, kTypeOnDelayTimer,
                                        {{300, 300}, {300, 0}, {0, 0}}); // common 2 on +, make contact 1 to the lamp
    contact.SetPosition(2);
    int firstPowered = 0, step = 0;
    timer.onEnergized = [&](CFakeOwner&, std::int32_t powered, CCirDevice*) {
        if (powered && !firstPowered)
            firstPowered = step;
        contact.SetPosition(powered ? 3 : 2);
    };
    CFakeOwner& part = s.AddOwner(66);
    CCirLamp& lamp = AddLamp(s, part, {300, 0}, {0, 100});
    ASSERT_TRUE(s.Start());
    for (step = 1; step <= 32; ++step)
        s.Step();
    EXPECT_EQ(firstPowered, 32);
    EXPECT_EQ(lamp.GetPowered(), 0);
    EXPECT_EQ(timer.energized.size(), 32u); // a timer coil reports every step
    s.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
}

TEST(DeviceScenario, ACounterCountsOncePerClosingOfItsCountInput)
{
    CDeviceScenario s;
    s.AddDcSource(24, {0, 0}, {0, 100});
    CFakeOwner& counterPart = s.AddOwner(56);
    CCirCounter& counter = s.Add(std::make_unique<CCirCounter>(), &counterPart, kCatCounter, kTypeCounter,
                                 {{0, 0}, {0, 100}, {200, 50}, {400, 400}, {0, 100}});
    counter.SetSetValue(5);
    CFakeOwner& button = s.AddOwner(22);
    CCirPushContactA& push =
        s.Add(std::make_unique<CCirPushContactA>(), &button, kCatSwitch, kTypePushSwitch, {{0, 0}, {200, 50}});
    ASSERT_TRUE(s.Start());
    // Held for three steps, released for one, pressed again.
    const int pressed[] = {1, 1, 1, 0, 1, 0};
    const int counts[] = {1, 1, 1, 1, 2, 2};
    for (int i = 0; i < 6; ++i) {
        push.SetPosition(pressed[i]);
        s.Step();
        EXPECT_EQ(counter.GetAccumulator(), counts[i]) << "step " << i + 1;
    }
}

TEST(DeviceScenario, AStarConnectedMotorRunsForwardOnRST)
{
    CDeviceScenario s;
    CFakeOwner& supply = s.AddOwner(5);
    CCirACPower& source = s.Add(std::make_unique<CCirACPower>(3), &supply, kCatSource, kTypeThreePhaseSource,
                                {{0, 0}, {0, 100}, {0, 200}});
    source.SetTerminalPhases(0, 1, 2, -1);
    source.SetPresentVoltage(380);
    CFakeOwner& part = s.AddOwner(65);
    CCirACMotor3Phase8Line& motor =
        s.Add(std::make_unique<CCirACMotor3Phase8Line>(), &part, kCatMotor, kTypeStarDeltaMotor,
              {{0, 0}, {0, 100}, {0, 200}, {500, 500}, {500, 500}, {500, 500}, {900, 900}});
    motor.SetPower(1000);
    motor.SetMaxCurrent(100);
    motor.SetMaxVoltage(500);
    ASSERT_TRUE(s.Start());
    s.Step(2);
    EXPECT_EQ(part.GetState(), CCirMotor::kForward) << "states " << part.states.size();
}

// A three-phase motor runs only with all three phases in their order (its own decision); with the
// contact in its T line open, R and S alone reach it, and it stops and draws nothing, however a path
// search passes it: a lamp across R and S makes their junctions hold their phases, so the searches
// start there and meet the motor's terminals first. Running, 2200 W over 380 V is 5.79 A.
TEST(DeviceScenario, AThreePhaseMotorWithAPoleOpenStandsStill)
{
    CDeviceScenario s;
    CFakeOwner& supply = s.AddOwner(10);
    const CPoint r{0, 0}, sLine{0, 100}, t{0, 200}, motorT{300, 200};
    CCirACPower& source =
        s.Add(std::make_unique<CCirACPower>(3), &supply, kCatSource, kTypeThreePhaseSource, {r, sLine, t});
    source.SetTerminalPhases(0, 1, 2, -1);
    source.SetPresentVoltage(380);
    CFakeOwner& relay = s.AddOwner(31);
    CCirContact& pole = s.Add(std::make_unique<CCirContact>(), &relay, kCatContact, kTypeRelay, {t, motorT});
    CFakeOwner& part = s.AddOwner(64);
    CCirACMotor3Phase4Line& motor = s.Add(std::make_unique<CCirACMotor3Phase4Line>(), &part, kCatMotor, kTypeAcMotor28,
                                          {r, sLine, motorT, {900, 900}});
    motor.SetPower(2200);
    motor.SetMaxCurrent(100);
    motor.SetMaxVoltage(500);
    CFakeOwner& lampPart = s.AddOwner(66);
    CCirLamp& lamp = AddLamp(s, lampPart, r, sLine);
    lamp.SetMaxVoltage(500);
    pole.SetPosition(1);
    ASSERT_TRUE(s.Start());
    s.Step(2);
    ASSERT_EQ(part.GetState(), CCirMotor::kForward);
    ASSERT_FALSE(part.presentValues.empty());
    EXPECT_NEAR(part.presentValues.back().first, 2200.0 / 380.0, 1e-3);
    pole.SetPosition(0);
    for (int step = 1; step <= 3; ++step) {
        s.Step();
        EXPECT_EQ(part.GetState(), CCirMotor::kStopped) << "step " << step;
        EXPECT_EQ(motor.GetPowered(), 0) << "step " << step;
        EXPECT_EQ(part.presentValues.back().first, 0.0f) << "step " << step;
    }
    EXPECT_EQ(lamp.GetPowered(), 1);
}

// A lamp wired in series with a motor, a learner's mistake a teacher shows: the lamp lights, as it
// did before a motor reached by one line was made to stand, and the motor stands, since only the
// line at its far terminal reaches it directly. A fuse in the return line carries the series current:
// the 60 W lamp (806.7 ohms at 220 V) and the 484 W motor (100 ohms) take 220 / 906.7 = 0.243 A.
TEST(DeviceScenario, ALampInSeriesWithAMotorLightsWhileTheMotorStands)
{
    CDeviceScenario s;
    const CPoint l{0, 0}, n{0, 100}, between{100, 0}, back{100, 100};
    s.AddAcSource(220, l, n);
    CFakeOwner& lampPart = s.AddOwner(66);
    CCirLamp& lamp = AddLamp(s, lampPart, l, between);
    CFakeOwner& motorPart = s.AddOwner(62);
    CCirACMotor1Phase3Line& motor = AddMotor(s, motorPart, between, back);
    CFakeOwner& fusePart = s.AddOwner(38);
    CCirFuse& fuse = AddFuse(s, fusePart, 10, back, n);
    ASSERT_TRUE(s.Start());
    for (int step = 1; step <= 3; ++step) {
        s.Step();
        EXPECT_EQ(lamp.GetPowered(), 1) << "step " << step;
        EXPECT_EQ(motor.GetPowered(), 0) << "step " << step;
        EXPECT_NE(motorPart.GetState(), CCirMotor::kForward) << "step " << step;
        EXPECT_NEAR(fuse.GetPresentCurrent(), 24, 1) << "step " << step;
    }
    EXPECT_TRUE(s.Faults().posted.empty());
}

// A three-phase 380 V supply on the lines and a 1,900 W star-delta motor (part kind 65) with
// U1, V1, W1 on them and U2, V2, W2 at the far ends; the motor's part.
namespace {

CFakeOwner& AddStarDeltaMotorOn380(CDeviceScenario& s, const std::array<CPoint, 3>& lines,
                                   const std::array<CPoint, 3>& farEnds)
{
    CFakeOwner& supply = s.AddOwner(5);
    CCirACPower& source = s.Add(std::make_unique<CCirACPower>(3), &supply, kCatSource, kTypeThreePhaseSource,
                                {lines[0], lines[1], lines[2]});
    source.SetTerminalPhases(0, 1, 2, -1);
    source.SetPresentVoltage(380);
    CFakeOwner& part = s.AddOwner(65);
    CCirACMotor3Phase8Line& motor =
        s.Add(std::make_unique<CCirACMotor3Phase8Line>(), &part, kCatMotor, kTypeStarDeltaMotor,
              {lines[0], lines[1], lines[2], farEnds[0], farEnds[1], farEnds[2], {900, 900}});
    motor.SetPower(1900);
    motor.SetMaxCurrent(100);
    motor.SetMaxVoltage(500);
    return part;
}

} // namespace

// Regression: a turning star-delta motor read 0.00A, in star and in delta alike. The engine never
// marked it powered, and the supply its markers reached took the number of a winding end for its
// voltage. Like the three-phase motor it draws its power over the supply's voltage while it turns
// in delta: 1900 W at 380 V is 5 A; in star each winding has the line voltage over √3 across it and
// it draws a third of that; standing still it draws nothing. The motor starts with its far ends
// open, is switched to star and then to delta, as a star-delta starter does.
TEST(DeviceScenario, AStarDeltaMotorReadsTheCurrentItsWindingsDrawWhileItTurns)
{
    const CPoint r{0, 0}, sPhase{0, 100}, t{0, 200}, x{400, 0}, y{400, 100}, z{400, 200};
    CDeviceScenario s;
    CFakeOwner& part = AddStarDeltaMotorOn380(s, {r, sPhase, t}, {x, y, z});
    // The star contacts join X, Y and Z; the delta contacts join X to V, Y to W and Z to U.
    CFakeOwner& starter = s.AddOwner(22);
    std::vector<CCirPushContactA*> star, delta;
    for (const auto& [a, b] : {std::pair{x, y}, std::pair{y, z}})
        star.push_back(&s.Add(std::make_unique<CCirPushContactA>(), &starter, kCatSwitch, kTypePushSwitch, {a, b}));
    for (const auto& [a, b] : {std::pair{x, sPhase}, std::pair{y, t}, std::pair{z, r}})
        delta.push_back(&s.Add(std::make_unique<CCirPushContactA>(), &starter, kCatSwitch, kTypePushSwitch, {a, b}));
    ASSERT_TRUE(s.Start());
    struct Case {
        const char* connection;
        bool star, delta;
        std::int32_t state;
        float amperes;
    };
    const Case cases[] = {
        {"far ends open", false, false, CCirMotor::kStopped, 0.0f},
        {"star", true, false, CCirMotor::kForward, 5.0f / 3.0f},
        {"delta", false, true, CCirMotor::kForward, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connection);
        for (CCirPushContactA* contact : star)
            contact->SetPosition(c.star ? 1 : 0);
        for (CCirPushContactA* contact : delta)
            contact->SetPosition(c.delta ? 1 : 0);
        part.presentValues.clear();
        s.Step(3);
        EXPECT_EQ(part.GetState(), c.state);
        ASSERT_FALSE(part.presentValues.empty());
        EXPECT_FLOAT_EQ(part.presentValues.back().first, c.amperes);
        if (c.amperes > 0.0f) {
            EXPECT_FLOAT_EQ(part.presentValues.back().second, 380.0f);
        }
    }
}

// The fault: a star-delta motor wired straight in delta (U2 on V1, V2 on W1, W2 on U1, as a learner
// wires a motor that always runs in delta) stood still: its windings counted as joined only where a
// star point had joined their far ends, which a starter's star time does first. Wired so, it runs
// forward from the first steps, as in delta after a star time.
TEST(DeviceScenario, AStarDeltaMotorWiredStraightInDeltaRuns)
{
    const CPoint r{0, 0}, sPhase{0, 100}, t{0, 200};
    CDeviceScenario s;
    CFakeOwner& part = AddStarDeltaMotorOn380(s, {r, sPhase, t}, {sPhase, t, r});
    ASSERT_TRUE(s.Start());
    s.Step(3);
    EXPECT_EQ(part.GetState(), CCirMotor::kForward);
    EXPECT_TRUE(s.Faults().posted.empty());
}

// A star-delta motor that no supply reaches gets only the engine's winding markers, which carry the
// number of the terminal they leave from: its voltage label showed that number as volts.
TEST(DeviceScenario, AStarDeltaMotorNoSupplyReachesShowsNoVoltage)
{
    CDeviceScenario s;
    s.AddAcSource(220, {0, 0}, {0, 100});
    CFakeOwner& part = s.AddOwner(65);
    const CPoint star{500, 500};
    CCirACMotor3Phase8Line& motor =
        s.Add(std::make_unique<CCirACMotor3Phase8Line>(), &part, kCatMotor, kTypeStarDeltaMotor,
              {{300, 0}, {300, 100}, {300, 200}, star, star, star, {900, 900}});
    motor.SetPower(1900);
    ASSERT_TRUE(s.Start());
    s.Step(2);
    EXPECT_EQ(part.GetState(), CCirMotor::kStopped);
    ASSERT_FALSE(part.presentValues.empty());
    EXPECT_FLOAT_EQ(part.presentValues.back().first, 0.0f);
    EXPECT_FLOAT_EQ(part.presentValues.back().second, 0.0f);
}

// Regression: the level and temperature relays' labels read "0.00A" whatever their units did: the
// engine's timer pass never ran their rating check, which hands a part its current. A fed unit that
// has operated draws its power over the supply's voltage (10 W on 220 V), as a coil does while it is
// pulled in; one that has not operated draws nothing.
TEST(DeviceScenario, ARelayUnitHandsItsPartTheCurrentItDrawsWhileItHasOperated)
{
    struct Case {
        const char* unit;
        bool floatless;
        std::int32_t set;
        float amperes;
    };
    const Case cases[] = {
        {"temperature unit at or above its setting", false, 0, 10.0f / 220.0f},
        {"temperature unit below its setting", false, 50, 0.0f},
        {"level unit with no electrode reached", true, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        CDeviceScenario s;
        s.AddAcSource(220, {0, 0}, {0, 100});
        CFakeOwner& part = s.AddOwner(c.floatless ? 57 : 59);
        CCirDevice* unit = nullptr;
        if (c.floatless)
            unit = &s.Add(std::make_unique<CCirFloatlessRelayUnit>(), &part, kCatSpecialRelay, kTypeFloatlessRelay,
                          {{0, 0}, {0, 100}, {300, 0}, {300, 100}, {300, 200}});
        else
            unit = &s.Add(std::make_unique<CCirTemperatureRelayUnit>(), &part, kCatSpecialRelay, kTypeTemperatureRelay,
                          {{0, 0}, {0, 100}, {300, 0}, {300, 100}});
        unit->SetPower(10);
        unit->SetMaxCurrent(10);
        unit->SetMaxVoltage(250);
        unit->SetSetValue(c.set);
        ASSERT_TRUE(s.Start());
        s.Step(2);
        ASSERT_FALSE(part.presentValues.empty()) << "the part was never handed its current";
        EXPECT_FLOAT_EQ(part.presentValues.back().first, c.amperes);
    }
}

// Regression: the set-reset relay's label read "0.00A" while the relay was fed and set, as the level
// relay's did: the engine's timer pass never ran its input unit's rating check. Fed from a 220 V
// supply across its supply input and common, with its set input on its own supply output, the unit
// latches and draws its power over the voltage it is fed with.
TEST(DeviceScenario, ASetResetRelayHandsItsPartTheCurrentItDrawsWhileItIsFedAndSet)
{
    CDeviceScenario s;
    s.AddAcSource(220, {0, 0}, {0, 100});
    CFakeOwner& part = s.AddOwner(74);
    const CPoint output{300, 0};
    CCirSRRelayInput& input = s.Add(std::make_unique<CCirSRRelayInput>(), &part, kCatSpecialRelay, kTypeSrRelay,
                                    {{0, 0}, {600, 600}, output, {0, 100}, output, {700, 700}});
    input.SetPower(10);
    input.SetMaxCurrent(10);
    input.SetMaxVoltage(250);
    input.SetSetValue(1);
    ASSERT_TRUE(s.Start());
    s.Step(3);
    EXPECT_EQ(input.GetPowered(), 1);
    EXPECT_EQ(input.GetState(), 1) << "the relay did not latch";
    ASSERT_FALSE(part.presentValues.empty()) << "the part was never handed its current";
    EXPECT_GT(part.presentValues.back().first, 0.0f);
    EXPECT_FLOAT_EQ(part.presentValues.back().first, 10.0f / part.presentValues.back().second);
}

TEST(DeviceScenario, APressedButtonLightsItsLampOnTheNextStepAndReleasingDarkensIt)
{
    CDeviceScenario s;
    s.AddDcSource(24, {0, 0}, {0, 100});
    CFakeOwner& button = s.AddOwner(22);
    CCirPushContactA& contact =
        s.Add(std::make_unique<CCirPushContactA>(), &button, kCatSwitch, kTypePushSwitch, {{0, 0}, {200, 0}});
    // A momentary button: pressed state 2 closes the contact and plays the button sound.
    button.onMouse = [&](CFakeOwner& part, int mode) {
        part.SetState(mode == 0 ? 2 : 1);
        contact.SetPosition(mode == 0 ? 1 : 0);
        part.PlayEffect(2);
    };
    CFakeOwner& part = s.AddOwner(66);
    CCirLamp& lamp = AddLamp(s, part, {200, 0}, {0, 100});
    ASSERT_TRUE(s.Start());
    s.Step();
    EXPECT_EQ(lamp.GetPowered(), 0);
    button.Press();
    s.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
    button.Release();
    s.Step();
    EXPECT_EQ(lamp.GetPowered(), 0);
    EXPECT_EQ(button.states, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(button.effects, (std::vector<int>{2, 2}));
    ASSERT_EQ(part.energized.size(), 2u);
    EXPECT_EQ(part.energized[1].powered, 0);
}

TEST(DeviceScenario, AnOffDelayTimerHoldsForTenStepsPerSecondAndOneMore)
{
    struct Case {
        std::int32_t seconds;
        int heldSteps;
    };
    for (const Case c : {Case{0, 0}, Case{2, 21}}) {
        CDeviceScenario s;
        s.AddDcSource(24, {0, 0}, {0, 100});
        CFakeOwner& button = s.AddOwner(22);
        CCirPushContactA& push =
            s.Add(std::make_unique<CCirPushContactA>(), &button, kCatSwitch, kTypePushSwitch, {{0, 0}, {100, 0}});
        CFakeOwner& timer = s.AddOwner(54);
        CCirCoil& coil =
            s.Add(std::make_unique<CCirCoil>(), &timer, kCatTimer, kTypeOffDelayTimer, {{100, 0}, {0, 100}});
        coil.SetSetValue(c.seconds);
        ASSERT_TRUE(s.Start());
        push.SetPosition(1);
        s.Step(3);
        EXPECT_EQ(coil.GetPowered(), 1) << c.seconds;
        push.SetPosition(0);
        int held = 0;
        for (int i = 0; i < 40; ++i) {
            s.Step();
            if (coil.GetPowered() == 1)
                ++held;
        }
        EXPECT_EQ(held, c.heldSteps) << c.seconds;
        EXPECT_EQ(coil.GetAccumulator(), c.seconds) << "ready again";
    }
}
