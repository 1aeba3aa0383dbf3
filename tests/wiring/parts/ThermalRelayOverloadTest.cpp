// The thermal overload relay in front of an AC motor, as a learner wires it: the supply's lines
// run through the heater's poles to the motor. An overloaded motor must trip the relay by its
// current alone, within the step that first sees the overload.
#include "PartKindTestSupport.h"

#include "wiring/devices/CCirDevice.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <vector>

using namespace partstest;

namespace {

struct SThermalOverloadCase {
    const char* name;
    int sourceKind;
    int motorKind;
    int lines;     // supply lines, line k through heater pole firstPole + k to motor terminal k
    int firstPole; // 0 for R, S, T; the heater's first pole is not always the one a learner uses
    double motorWatts;
    double relayAmps; // the relay's rating
    std::int32_t expectedState;
};

class ThermalRelayBench : public ::testing::Test {
protected:
    ThermalRelayBench() { m_context.SetHost(&m_host); }
    ~ThermalRelayBench() override
    {
        m_scenario.Stop();
        for (auto& p : m_parts)
            p->SetSimulating(0);
    }

    CPartKind& Place(int kind, int x, int y)
    {
        std::unique_ptr<CObj> obj = m_factory.CreateObjectByType(kind, 1, 1);
        m_parts.emplace_back(dynamic_cast<CPartKind*>(obj.release()));
        CPartKind& part = *m_parts.back();
        part.MoveTo(CRect(x, y, x + part.GetRow().width, y + part.GetRow().height), 0);
        return part;
    }
    void Wire(CPartKind& a, int deviceA, int terminalA, CPartKind& b, int deviceB, int terminalB)
    {
        m_scenario.AddWire(PartTerminalAt(a, deviceA, terminalA), PartTerminalAt(b, deviceB, terminalB));
    }
    void Start()
    {
        for (auto& p : m_parts) {
            p->SetSimulating(1);
            AddPartToScenario(m_scenario, *p);
        }
        ASSERT_TRUE(m_scenario.Start());
    }

    CWiringContext m_context;
    PartTestHost m_host;
    CPartFactory m_factory;
    // Declared before the scenario: its end stops the engine, which sets the parts' states back.
    std::vector<std::unique_ptr<CPartKind>> m_parts;
    CDeviceScenario m_scenario;
};

class ThermalRelayOverload : public ThermalRelayBench, public ::testing::WithParamInterface<SThermalOverloadCase> {};

// A three-phase 2200 W motor on 220 V (10 A a pole) fed through the relay rated as given, started
// and stepped twice.
class ThermalRelayOverloadReset : public ThermalRelayBench {
protected:
    void StartMotorThroughRelay(double relayAmps)
    {
        CPartKind& source = Place(10, 0, 0);
        source.Info().SetPresentVoltage(220);
        source.Info().SetMaxVoltage(220);
        m_pRelay = &Place(45, 0, 300);
        m_pRelay->Info().SetMaxCurrent(relayAmps);
        m_pRelay->Info().SetMaxVoltage(250);
        m_pMotor = &Place(64, 0, 600);
        m_pMotor->Info().SetPower(2200);
        m_pMotor->Info().SetMaxCurrent(100);
        m_pMotor->Info().SetMaxVoltage(250);
        for (int line = 0; line < 3; ++line) {
            Wire(source, 0, line, *m_pRelay, 0, line);
            Wire(*m_pRelay, 0, line + 3, *m_pMotor, 0, line);
        }
        Start();
        m_scenario.Step(2);
    }
    // A left click on the relay's button: down and up.
    void ClickRelayButton(int mode)
    {
        const CPoint button = m_pRelay->Hotspots().at(0).m_rect.Normalized().CenterPoint();
        m_pRelay->HitTest(button.x, button.y, nullptr, nullptr, mode);
    }
    void ClickRelayButton()
    {
        ClickRelayButton(0);
        ClickRelayButton(3);
    }
    bool Conducts95To96()
    {
        CCircuitObj& contact = m_pRelay->Devices().at(1)->GetCircuitObj();
        return contact.GetLinkedTerminal(contact.GetTerminal(0), 0) == 1;
    }

    CPartKind* m_pRelay = nullptr;
    CPartKind* m_pMotor = nullptr;
};

} // namespace

// The heater used to measure only its first pole: a motor fed through the other two read 0 A, so
// only the relay's button could trip it.
TEST_P(ThermalRelayOverload, TripsInTheFirstStepThatCarriesAnOverloadOnAnyPole)
{
    const SThermalOverloadCase& c = GetParam();
    CPartKind& source = Place(c.sourceKind, 0, 0);
    source.Info().SetPresentVoltage(220);
    source.Info().SetMaxVoltage(220);
    CPartKind& thr = Place(45, 0, 300);
    thr.Info().SetMaxCurrent(c.relayAmps);
    thr.Info().SetMaxVoltage(250);
    CPartKind& motor = Place(c.motorKind, 0, 600);
    motor.Info().SetPower(c.motorWatts);
    motor.Info().SetMaxCurrent(100);
    motor.Info().SetMaxVoltage(250);
    for (int line = 0; line < c.lines; ++line) {
        Wire(source, 0, line, thr, 0, c.firstPole + line);
        Wire(thr, 0, c.firstPole + line + 3, motor, 0, line);
    }
    Start();

    // Each step checks the ratings once the currents are known, so the first step trips the relay.
    m_scenario.Step(1);
    EXPECT_EQ(thr.GetState(), c.expectedState);
    m_scenario.Step(2);
    EXPECT_EQ(thr.GetState(), c.expectedState);
}

// 220 V over a 2200 W motor: 10 A in every measured pole; a 5 A relay trips, a 50 A relay does not.
INSTANTIATE_TEST_SUITE_P(Motors, ThermalRelayOverload,
                         ::testing::Values(SThermalOverloadCase{"ThreePhaseOverloaded", 10, 64, 3, 0, 2200, 5, 2},
                                           SThermalOverloadCase{"SinglePhaseOverloadedOnRS", 2, 62, 2, 0, 2200, 5, 2},
                                           SThermalOverloadCase{"SinglePhaseOverloadedOnST", 2, 62, 2, 1, 2200, 5, 2},
                                           SThermalOverloadCase{"ThreePhaseWithinRating", 10, 64, 3, 0, 2200, 50, 1},
                                           SThermalOverloadCase{"SinglePhaseWithinRatingOnST", 2, 62, 2, 1, 2200, 50,
                                                                1}),
                         [](const ::testing::TestParamInfo<SThermalOverloadCase>& info) { return info.param.name; });

// The teacher's sequence: run, overload, trip, fix the cause, reset, restart. After the reset
// click the relay is normal again: 95-96 conducts and the motor behind it runs in the same run.
TEST_F(ThermalRelayOverloadReset, AResetAfterTheCauseIsFixedLetsTheMotorRunAgain)
{
    StartMotorThroughRelay(5);
    ASSERT_EQ(m_pRelay->GetState(), 2);
    EXPECT_FALSE(Conducts95To96());

    // The cause fixed: a relay set for the motor's current.
    CCircuitObj& heater = m_pRelay->Devices().at(0)->GetCircuitObj();
    heater.SetMaxCurrent(50);
    ClickRelayButton();
    EXPECT_EQ(m_pRelay->GetState(), 1);
    EXPECT_EQ(heater.IsTripped(), 0);

    m_scenario.Step(3);
    EXPECT_EQ(m_pRelay->GetState(), 1);
    EXPECT_TRUE(Conducts95To96());
    EXPECT_NE(m_pMotor->GetState(), 1) << "the motor runs again";
}

// Reset while the overload is still there, the relay trips again at the next step.
TEST_F(ThermalRelayOverloadReset, AResetWhileStillOverloadedTripsAgain)
{
    StartMotorThroughRelay(5);
    ASSERT_EQ(m_pRelay->GetState(), 2);
    ClickRelayButton();
    ASSERT_EQ(m_pRelay->GetState(), 1);
    m_scenario.Step(2);
    EXPECT_EQ(m_pRelay->GetState(), 2);
    EXPECT_FALSE(Conducts95To96());
}

// Tripped by hand during a run (its test), the relay stays tripped until its reset.
TEST_F(ThermalRelayOverloadReset, ATripByHandHoldsUntilTheReset)
{
    StartMotorThroughRelay(50);
    ASSERT_EQ(m_pRelay->GetState(), 1);
    ASSERT_NE(m_pMotor->GetState(), 1);
    ClickRelayButton();
    m_scenario.Step(2);
    EXPECT_EQ(m_pRelay->GetState(), 2);
    EXPECT_EQ(m_pMotor->GetState(), 1) << "the motor stopped";
    ClickRelayButton();
    m_scenario.Step(2);
    EXPECT_EQ(m_pRelay->GetState(), 1);
    EXPECT_NE(m_pMotor->GetState(), 1) << "the motor runs again";
}

namespace {

struct STripPointCase {
    const char* name;
    int kind; // 45 thermal relay, 40 three glass fuses, 41 EOCR (12 pins)
    double voltage;
    double watts;
    double setting;
    bool trips;
};

void PrintTo(const STripPointCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProtectiveDeviceTripPoint : public ThermalRelayBench, public ::testing::WithParamInterface<STripPointCase> {};

} // namespace

// The trip point the teacher types into "최대허용전류(A)" counts to the hundredth: a thermal relay,
// three fuses or an EOCR set to 5.9 A carry a 2200 W motor on 380 V (5.79 A), and set to 3.75 A, as the
// relay's page advises for a 3.41 A motor (750 W on 220 V), carry that one; set to 5.5 A and 3.35 A
// they trip. The devices kept only 5 A and 3 A and tripped at once.
TEST_P(ProtectiveDeviceTripPoint, ARelayFuseOrEocrSetToHundredthsCarriesAMotorJustBelowThem)
{
    const STripPointCase& c = GetParam();
    CPartKind& source = Place(10, 0, 0);
    source.Info().SetPresentVoltage(c.voltage);
    source.Info().SetMaxVoltage(c.voltage);
    CPartKind& guard = Place(c.kind, 0, 300);
    guard.Info().SetMaxCurrent(c.setting);
    guard.Info().SetMaxVoltage(500);
    CPartKind& motor = Place(64, 0, 600);
    motor.Info().SetPower(c.watts);
    motor.Info().SetMaxCurrent(100);
    motor.Info().SetMaxVoltage(500);
    // The relay's and the EOCR's pole k runs from terminal k to k + 3; fuse k is device k, 0 to 1.
    const bool poles = c.kind != 40;
    for (int line = 0; line < 3; ++line) {
        Wire(source, 0, line, guard, poles ? 0 : line, poles ? line : 0);
        Wire(guard, poles ? 0 : line, poles ? line + 3 : 1, motor, 0, line);
    }
    if (c.kind == 41) {
        // The EOCR's own supply, from two of the lines.
        Wire(source, 0, 0, guard, 2, 0);
        Wire(source, 0, 1, guard, 2, 1);
    }
    Start();
    m_scenario.Step(3);
    // A supplied EOCR stands in state 2 and shows its trip as state 3.
    const bool tripped = c.kind == 41 ? guard.GetState() == 3 : guard.GetState() != 1;
    EXPECT_EQ(tripped, c.trips) << "part state " << guard.GetState();
    EXPECT_EQ(motor.GetState() != 1, !c.trips) << "the motor turns: part state " << motor.GetState();
}

INSTANTIATE_TEST_SUITE_P(Settings, ProtectiveDeviceTripPoint,
                         ::testing::Values(STripPointCase{"Relay5p9WithA5p79Motor", 45, 380, 2200, 5.9, false},
                                           STripPointCase{"Relay5p5WithA5p79Motor", 45, 380, 2200, 5.5, true},
                                           STripPointCase{"Relay3p75WithA3p41Motor", 45, 220, 750, 3.75, false},
                                           STripPointCase{"Relay3p35WithA3p41Motor", 45, 220, 750, 3.35, true},
                                           STripPointCase{"Fuses5p9WithA5p79Motor", 40, 380, 2200, 5.9, false},
                                           STripPointCase{"Fuses5p5WithA5p79Motor", 40, 380, 2200, 5.5, true},
                                           STripPointCase{"Eocr5p9WithA5p79Motor", 41, 380, 2200, 5.9, false},
                                           STripPointCase{"Eocr5p5WithA5p79Motor", 41, 380, 2200, 5.5, true}),
                         [](const ::testing::TestParamInfo<STripPointCase>& info) { return info.param.name; });

// A star-delta motor of 2200 W on 380 V joined in star has the line voltage over √3 across each
// winding and draws a third of its delta current (5.79 A): it and the thermal relay in its lines
// read 1.93 A, with the line's 380 V at its terminals. They read 5.79 A, as in delta, so a lesson
// could not show why the starter exists.
TEST_F(ThermalRelayBench, AStarDeltaMotorJoinedInStarDrawsAThirdOfItsDeltaCurrent)
{
    CPartKind& source = Place(10, 0, 0);
    source.Info().SetPresentVoltage(380);
    source.Info().SetMaxVoltage(380);
    CPartKind& relay = Place(45, 0, 300);
    relay.Info().SetMaxCurrent(8);
    relay.Info().SetMaxVoltage(500);
    CPartKind& motor = Place(65, 0, 600);
    motor.Info().SetPower(2200);
    motor.Info().SetMaxCurrent(10);
    motor.Info().SetMaxVoltage(500);
    for (int line = 0; line < 3; ++line) {
        Wire(source, 0, line, relay, 0, line);
        Wire(relay, 0, line + 3, motor, 0, line);
    }
    // X, Y and Z joined: the star point.
    Wire(motor, 0, 3, motor, 0, 4);
    Wire(motor, 0, 4, motor, 0, 5);
    Start();
    m_scenario.Step(3);
    ASSERT_NE(motor.GetState(), 1) << "the motor does not turn";
    EXPECT_EQ(relay.GetState(), 1) << "the relay tripped";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", motor.Info().GetPresentCurrent());
    EXPECT_STREQ(text, "1.93") << "the motor";
    std::snprintf(text, sizeof text, "%.2f", relay.Info().GetPresentCurrent());
    EXPECT_STREQ(text, "1.93") << "the thermal relay";
    EXPECT_EQ(motor.Info().GetPresentVoltage(), 380);
}
