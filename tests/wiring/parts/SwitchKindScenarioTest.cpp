// Switch and sensor kinds wired on the devices' bench and run in the simulation engine, operated
// with the mouse between steps.
#include "SwitchKindTestSupport.h"

#include "model/CircuitCodes.h"
#include "wiring/devices/CCirRealLine.h"
#include "wiring/devices/LoadDevices.h"
#include "wiring/devices/MotorDevices.h"

#include <vector>

namespace {

// A 24 V supply at the far left, its + at (-400, 0) and - at (-400, 800).
const CPoint kScenarioPlus{-400, 0};
const CPoint kScenarioMinus{-400, 800};

class SwitchKindScenario : public switchtest::SwitchKindBench {
protected:
    SwitchKindScenario() { m_scenario.AddDcSource(24, kScenarioPlus, kScenarioMinus); }

    // A lamp owned by the bench, between a and b.
    CCirLamp& AddBenchLamp(CPoint a, CPoint b) { return partstest::AddBenchLamp(m_scenario, a, b, 5); }

    // The part's devices into the engine, its simulation begun, and the engine started.
    void Run(CPartKind& part)
    {
        partstest::AddPartToScenario(m_scenario, part);
        part.SetSimulating(1);
        ASSERT_TRUE(m_scenario.Start());
    }

    static CPoint At(CPartKind& part, int device, int terminal)
    {
        return partstest::PartTerminalAt(part, device, terminal);
    }

    // A part that lives as long as the fixture: the scenario's end stops the engine, which sets the
    // parts' saved states back, so they must outlive it.
    CPartKind* MakePart(int kind, int x = 0, int y = 0)
    {
        m_scenarioParts.push_back(SwitchKindBench::MakePart(kind, x, y));
        return m_scenarioParts.back().get();
    }

    std::vector<std::unique_ptr<CPartKind>> m_scenarioParts;
    CDeviceScenario m_scenario;
};

} // namespace

TEST_F(SwitchKindScenario, APushSwitchLightsALampWhileHeld)
{
    const auto push = MakePart(22);
    ASSERT_NE(push, nullptr);
    // + -> make contact (device 1) -> lamp -> -.
    CCirLamp& lamp = AddBenchLamp({600, 0}, {600, 800});
    m_scenario.AddWire(kScenarioPlus, At(*push, 1, 0));
    m_scenario.AddWire(At(*push, 1, 1), {600, 0});
    m_scenario.AddWire({600, 800}, kScenarioMinus);
    Run(*push);

    m_scenario.Step();
    EXPECT_EQ(lamp.GetPowered(), 0);
    Mouse(*push, 0, 0);
    m_scenario.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
    Mouse(*push, 0, 3);
    m_scenario.Step();
    EXPECT_EQ(lamp.GetPowered(), 0);
    EXPECT_TRUE(m_scenario.Faults().posted.empty());
}

TEST_F(SwitchKindScenario, AForwardReverseSwitchTurnsAMotorBothWays)
{
    const auto fr = MakePart(21);
    ASSERT_NE(fr, nullptr);
    // + on terminal 0, - on terminal 2; the motor's leads on terminals 1 and 3, which the two throws
    // give opposite poles.
    CFakeOwner& motorPart = m_scenario.AddOwner(61);
    CCirDCMotor& motor = m_scenario.Add(std::make_unique<CCirDCMotor>(), &motorPart, circuit::kCatMotor,
                                        circuit::kTypeDcMotor, {{600, 100}, {600, 200}, {600, 900}});
    motor.SetPower(24);
    motor.SetMaxCurrent(10);
    motor.SetMaxVoltage(250);
    m_scenario.AddWire(kScenarioPlus, At(*fr, 0, 0));
    m_scenario.AddWire(kScenarioMinus, At(*fr, 0, 2));
    m_scenario.AddWire(At(*fr, 0, 1), {600, 100});
    m_scenario.AddWire(At(*fr, 0, 3), {600, 200});
    Run(*fr);

    struct Throw {
        int hotspot;
        std::int32_t motorState;
    };
    // Right (id 2, hotspot 2): + reaches the motor's terminal 0: forward. Left (id 3, hotspot 0):
    // reverse. Centre (id 1, hotspot 1): stopped.
    for (const Throw t : {Throw{2, CCirMotor::kForward}, Throw{1, CCirMotor::kStopped}, Throw{0, CCirMotor::kReverse},
                          Throw{2, CCirMotor::kForward}}) {
        Click(*fr, t.hotspot);
        m_scenario.Step();
        EXPECT_EQ(motorPart.GetState(), t.motorState) << "hotspot " << t.hotspot;
    }
    EXPECT_TRUE(m_scenario.Faults().posted.empty());
}

TEST_F(SwitchKindScenario, MeasuringCamSwitchesConductAsTheirTablesSayInEveryPosition)
{
    struct CamWalk {
        int kind;
        int rows;
        // The rows that conduct after a click on hotspot 0 ("OFF"), 1, 2 and 3.
        std::vector<std::set<int>> lit;
    };
    const CamWalk walks[] = {
        {16, 6, {{3, 4, 5}, {2, 3, 4}, {1, 3, 5}, {0, 4, 5}}},
        {17, 4, {{}, {0, 3}, {2, 3}, {1, 2}}},
    };
    for (const CamWalk& w : walks) {
        SCOPED_TRACE(w.kind);
        CDeviceScenario scenario;
        scenario.AddDcSource(24, kScenarioPlus, kScenarioMinus);
        const auto cam = MakePart(w.kind);
        ASSERT_NE(cam, nullptr);
        // + on every left terminal; a lamp from each row's right terminal to -.
        std::vector<CCirLamp*> lamps;
        CPoint previous = kScenarioPlus;
        for (int row = 0; row < w.rows; ++row) {
            scenario.AddWire(previous, At(*cam, 0, row));
            previous = At(*cam, 0, row);
            const CPoint top{600 + 40 * row, 0}, bottom{600 + 40 * row, 800};
            CFakeOwner& owner = scenario.AddOwner(66);
            CCirLamp& lamp = scenario.Add(std::make_unique<CCirLamp>(), &owner, circuit::kCatLamp, circuit::kTypeLamp,
                                          {top, bottom});
            lamp.SetPower(5);
            lamp.SetMaxCurrent(10);
            lamp.SetMaxVoltage(250);
            lamps.push_back(&lamp);
            scenario.AddWire(At(*cam, 0, row + w.rows), top);
            scenario.AddWire(bottom, kScenarioMinus);
        }
        partstest::AddPartToScenario(scenario, *cam);
        cam->SetSimulating(1);
        ASSERT_TRUE(scenario.Start());
        for (int position = 0; position < 4; ++position) {
            Click(*cam, position);
            scenario.Step();
            std::set<int> lit;
            for (int row = 0; row < w.rows; ++row)
                if (lamps[static_cast<std::size_t>(row)]->GetPowered())
                    lit.insert(row);
            EXPECT_EQ(lit, w.lit[static_cast<std::size_t>(position)]) << "position " << position;
        }
        scenario.Stop();
        cam->SetSimulating(0);
        EXPECT_EQ(cam->GetState(), 1);
    }
}

TEST_F(SwitchKindScenario, AnEmergencySwitchLatchesUntilItIsTurnedOut)
{
    const auto stop = MakePart(20);
    ASSERT_NE(stop, nullptr);
    // + -> closed-at-rest contact (device 0) -> lamp -> -.
    CCirLamp& lamp = AddBenchLamp({600, 0}, {600, 800});
    m_scenario.AddWire(kScenarioPlus, At(*stop, 0, 0));
    m_scenario.AddWire(At(*stop, 0, 1), {600, 0});
    m_scenario.AddWire({600, 800}, kScenarioMinus);
    Run(*stop);

    m_scenario.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
    Click(*stop, 0);
    m_scenario.Step(3);
    EXPECT_EQ(lamp.GetPowered(), 0);
    EXPECT_EQ(stop->GetState(), 2);
    Click(*stop, 0); // turned out again
    m_scenario.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
}

TEST_F(SwitchKindScenario, AProximitySensorClosesItsOutputWhileItsTargetIsThere)
{
    const auto sensor = MakePart(31);
    ASSERT_NE(sensor, nullptr);
    // Supply + and - on the supply terminals; the output from the first supply terminal to a lamp.
    CCirLamp& lamp = AddBenchLamp({600, 0}, {600, 800});
    m_scenario.AddWire(kScenarioPlus, At(*sensor, 0, 0));
    m_scenario.AddWire(kScenarioMinus, At(*sensor, 0, 1));
    m_scenario.AddWire(At(*sensor, 1, 1), {600, 0});
    m_scenario.AddWire({600, 800}, kScenarioMinus);
    Run(*sensor);
    EXPECT_EQ(At(*sensor, 1, 0), At(*sensor, 0, 0));

    m_scenario.Step();
    EXPECT_EQ(lamp.GetPowered(), 0);
    Mouse(*sensor, 0, 0); // the target comes
    m_scenario.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
    EXPECT_EQ(sensor->GetState(), 2);
    Mouse(*sensor, switchtest::kOffHotspot, 3); // and goes
    m_scenario.Step();
    EXPECT_EQ(lamp.GetPowered(), 0);
    EXPECT_TRUE(m_scenario.Faults().posted.empty());
}

// The cover knife switch's own rules hold over the general word that overloaded fuses show their
// tripped picture: its blown-fuse states are never derived from current (they come only from a
// stored drawing), and a pole that the overload handling trips damages the whole part (state 0).
TEST_F(SwitchKindScenario, ACoverKnifeSwitchFuseDoesNotBlowFromCurrent)
{
    const auto knife = MakePart(29);
    ASSERT_NE(knife, nullptr);
    knife->SetState(2);
    // + -> pole 0 -> a lamp drawing far more than any fuse -> -.
    CCirLamp& lamp = AddBenchLamp({600, 0}, {600, 800});
    lamp.SetPower(2400);
    lamp.SetMaxCurrent(1000);
    m_scenario.AddWire(kScenarioPlus, At(*knife, 0, 0));
    m_scenario.AddWire(At(*knife, 0, 1), {600, 0});
    m_scenario.AddWire({600, 800}, kScenarioMinus);
    Run(*knife);
    m_scenario.Step(3);
    EXPECT_EQ(lamp.GetPowered(), 1);
    EXPECT_EQ(knife->GetState(), 2);
}

TEST_F(SwitchKindScenario, ATrippedKnifePoleDamagesTheWholeSwitch)
{
    const auto knife = MakePart(30);
    ASSERT_NE(knife, nullptr);
    knife->SetState(2);
    auto& pole = dynamic_cast<CCirDevice&>(knife->Devices()[1]->GetCircuitObj());
    pole.SetTripped(1);
    pole.CheckOverload(0, 0);
    EXPECT_EQ(knife->GetState(), 0);
    EXPECT_EQ(pole.IsDisabled(), 1);
    EXPECT_EQ(knife->GetImage().GetFileName(), "Cover_Knife_Switch_3Fuse_00.kgb");
    // The mouse does not lead out of the damaged state.
    Click(*knife, 0);
    Click(*knife, 1);
    EXPECT_EQ(knife->GetState(), 0);
}
