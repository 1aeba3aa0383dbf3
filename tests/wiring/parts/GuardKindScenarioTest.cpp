// Contactors, relays and protection as parts in the simulation engine, wired to the bench's own
// sources, lamps and contacts: coils that pull in, contacts that switch, protection that trips.
#include "PartKindTestSupport.h"

#include "model/CircuitCodes.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/devices/CCirRealLine.h"
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/devices/LoadDevices.h"
#include "wiring/devices/MotorDevices.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindFamilies.h"
#include "wiring/parts/PartKindTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace partstest;

namespace {

// The bench's DC supply: + at kGuardPlus, - at kGuardMinus.
const CPoint kGuardPlus(0, 0);
const CPoint kGuardMinus(0, 1000);

class GuardKindScenario : public ::testing::Test {
protected:
    GuardKindScenario()
    {
        m_context.SetHost(&m_host);
        m_scenario.AddDcSource(24, kGuardPlus, kGuardMinus);
    }
    ~GuardKindScenario() override { Stop(); }

    // A part of the kind with its top-left corner at (x, y), rated for 250 V and the current given.
    CPartKind& Place(int kind, int x, int y, double maxAmperes = 50)
    {
        std::unique_ptr<CTerminalObj> obj = CreateContactorAndGuardKind(kind, 1, 1);
        m_parts.emplace_back(dynamic_cast<CPartKind*>(obj.release()));
        CPartKind& part = *m_parts.back();
        part.MoveTo(CRect(x, y, x + part.GetRow().width, y + part.GetRow().height), 0);
        part.Info().SetMaxCurrent(maxAmperes);
        part.Info().SetMaxVoltage(250);
        return part;
    }
    // A 60 W lamp of the bench (2.5 A at 24 V) between the two points.
    CCirLamp& Lamp(CPoint a, CPoint b) { return partstest::AddBenchLamp(m_scenario, a, b, 60); }
    // A 200 W DC motor of the bench (8.3 A at 24 V), + at a and - at b. Protection in front of a
    // motor is powered by the motor's load path.
    CCirDCMotor& Motor(CPoint a, CPoint b)
    {
        CFakeOwner& owner = m_scenario.AddOwner(61);
        CCirDCMotor& motor = m_scenario.Add(std::make_unique<CCirDCMotor>(), &owner, circuit::kCatMotor,
                                            circuit::kTypeDcMotor, {a, b, {a.x + 50, a.y}});
        motor.SetPower(200);
        motor.SetMaxCurrent(50);
        motor.SetMaxVoltage(250);
        return motor;
    }
    // A hand contact of the bench (a start button) between the two points, open.
    CCirContact& HandContact(CPoint a, CPoint b)
    {
        CFakeOwner& owner = m_scenario.AddOwner(17);
        CCirContact& contact =
            m_scenario.Add(std::make_unique<CCirContact>(), &owner, circuit::kCatContact, circuit::kTypeMc, {a, b});
        contact.SetPosition(0);
        return contact;
    }
    static CPoint At(CPartKind& part, int device, int terminal) { return PartTerminalAt(part, device, terminal); }
    void Wire(CPoint a, CPoint b) { m_scenario.AddWire(a, b); }
    static CCircuitObj& Device(CPartKind& part, int device)
    {
        return part.Devices().at(static_cast<std::size_t>(device))->GetCircuitObj();
    }
    // A coil of 2 W, as a relay coil takes.
    static void RateCoil(CPartKind& part, int device) { Device(part, device).SetPower(2); }

    void Start()
    {
        for (auto& p : m_parts) {
            p->SetSimulating(1);
            // The ratings reach the devices as the simulation start hands them over.
            std::vector<CCircuitObj*> collected;
            p->CollectDevices(collected);
            AddPartToScenario(m_scenario, *p);
        }
        for (auto& [part, device] : m_coils)
            RateCoil(*part, device);
        ASSERT_TRUE(m_scenario.Start());
        m_bStarted = true;
    }
    void Stop()
    {
        if (!m_bStarted)
            return;
        m_scenario.Stop();
        for (auto& p : m_parts)
            p->SetSimulating(0);
        m_bStarted = false;
    }
    // The coil's ratings are the part's; its 2 W is set after the part hands them over.
    void CoilAt(CPartKind& part, int device) { m_coils.emplace_back(&part, device); }
    // An overcurrent relay of the kind, set to 1 A, supplied on its device 2 and feeding the motor
    // (8.3 A) through its device 0, after ten steps of the run.
    struct SOverloadedRelay {
        CPartKind& relay;
        CCirDCMotor& motor;
    };
    SOverloadedRelay RunOverloadedRelay(int kind)
    {
        CPartKind& relay = Place(kind, 200, 0, 1);
        CCirDCMotor& motor = Motor({600, 500}, {600, 900});
        Wire(kGuardPlus, At(relay, 2, 0));
        Wire(At(relay, 2, 1), kGuardMinus);
        Wire(kGuardPlus, At(relay, 0, 0));
        Wire(At(relay, 0, 3), {600, 500});
        Wire({600, 900}, kGuardMinus);
        Start();
        m_scenario.Step(10);
        return {relay, motor};
    }

    CWiringContext m_context;
    PartTestHost m_host;
    CDeviceScenario m_scenario;
    std::vector<std::unique_ptr<CPartKind>> m_parts;
    std::vector<std::pair<CPartKind*, int>> m_coils;
    bool m_bStarted = false;
};

} // namespace

TEST_F(GuardKindScenario, ACoilOnAnEightPinRelayPullsInAndItsChangeOverContactLightsALamp)
{
    CPartKind& relay = Place(50, 200, 0);
    // Coil on pins 7 and 2 across the supply; the lamp on c1's operated side (terminal 1).
    Wire(kGuardPlus, At(relay, 2, 0));
    Wire(At(relay, 2, 1), kGuardMinus);
    Wire(kGuardPlus, At(relay, 0, 2));
    CCirLamp& lamp = Lamp({600, 100}, {600, 900});
    Wire(At(relay, 0, 1), {600, 100});
    Wire({600, 900}, kGuardMinus);
    CoilAt(relay, 2);
    Start();
    m_scenario.Step(3);
    EXPECT_EQ(relay.GetState(), 2);
    EXPECT_EQ(relay.GetImage().GetFileName(), "Relay_8Pin_02.kgb");
    EXPECT_EQ(lamp.GetPowered(), 1);

    Stop();
    EXPECT_EQ(relay.GetState(), 1);
}

TEST_F(GuardKindScenario, AContactorPressedByHandClosesItsMainAndNormallyOpenContacts)
{
    CPartKind& mc = Place(43, 200, 0);
    CCirLamp& mainLamp = Lamp({600, 100}, {600, 900});
    CCirLamp& auxLamp = Lamp({700, 100}, {700, 900});
    Wire(kGuardPlus, At(mc, 0, 0)); // pole 1, line side
    Wire(At(mc, 0, 3), {600, 100});
    Wire(kGuardPlus, At(mc, 1, 0)); // 43-44
    Wire(At(mc, 1, 1), {700, 100});
    Wire({600, 900}, kGuardMinus);
    Wire({700, 900}, kGuardMinus);
    Start();
    m_scenario.Step(2);
    EXPECT_EQ(mainLamp.GetPowered(), 0);
    EXPECT_EQ(auxLamp.GetPowered(), 0);

    const CRect spot = mc.Hotspots().front().m_rect.Normalized();
    const CPoint centre((spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2);
    ASSERT_EQ(mc.OnMouse(1, centre.x, centre.y, nullptr, nullptr, 0), 1);
    m_scenario.Step(2);
    EXPECT_EQ(mc.GetState(), 2);
    EXPECT_EQ(mainLamp.GetPowered(), 1);
    EXPECT_EQ(auxLamp.GetPowered(), 1);

    // Nothing holds it: the coil is not supplied.
    ASSERT_EQ(mc.OnMouse(1, centre.x, centre.y, nullptr, nullptr, 3), 1);
    m_scenario.Step(2);
    EXPECT_EQ(mc.GetState(), 1);
    EXPECT_EQ(mainLamp.GetPowered(), 0);
    EXPECT_EQ(auxLamp.GetPowered(), 0);
}

TEST_F(GuardKindScenario, AnOverloadedFuseBlowsAndItsLampGoesOut)
{
    CPartKind& fuse = Place(38, 200, 0, 1); // 1 A against the lamp's 2.5 A
    CCirLamp& lamp = Lamp({600, 100}, {600, 900});
    Wire(kGuardPlus, At(fuse, 0, 0));
    Wire(At(fuse, 0, 1), {600, 100});
    Wire({600, 900}, kGuardMinus);
    Start();
    m_scenario.Step(4);
    EXPECT_EQ(fuse.GetState(), 2);
    EXPECT_EQ(fuse.GetImage().GetFileName(), "Fuse_Single_02.kgb");
    EXPECT_EQ(lamp.GetPowered(), 0);
    EXPECT_TRUE(m_host.played.empty()); // fuses make no sound

    Stop();
    EXPECT_EQ(fuse.GetState(), 1);
    EXPECT_EQ(fuse.GetImage().GetFileName(), "Fuse_Single_01.kgb");
}

TEST_F(GuardKindScenario, AThermalRelayTripsOnAnOverloadAndIts9596ContactDropsTheCoil)
{
    // The contactor feeds the load through the thermal relay's heater; its coil is supplied
    // through the thermal relay's 95-96.
    CPartKind& mc = Place(43, 200, 0);
    CPartKind& thr = Place(45, 200, 300, 1); // 1 A against the motor's 8.3 A
    CCirDCMotor& motor = Motor({600, 500}, {600, 900});
    Wire(kGuardPlus, At(thr, 1, 0));
    Wire(At(thr, 1, 1), At(mc, 3, 0));
    Wire(At(mc, 3, 1), kGuardMinus);
    Wire(kGuardPlus, At(mc, 0, 0));
    Wire(At(mc, 0, 3), At(thr, 0, 0));
    Wire(At(thr, 0, 3), {600, 500});
    Wire({600, 900}, kGuardMinus);
    CoilAt(mc, 3);
    Start();
    m_scenario.Step(10);
    EXPECT_EQ(thr.GetState(), 2);
    EXPECT_EQ(thr.GetImage().GetFileName(), "Thermal_Relay_02.kgb");
    EXPECT_EQ(Device(mc, 3).GetPowered(), 0);
    EXPECT_EQ(mc.GetState(), 1);
    EXPECT_EQ(motor.GetPowered(), 0);
}

TEST_F(GuardKindScenario, ASelfHoldingCircuitThroughTheContactorsOwn9596StaysPulledIn)
{
    // Start button in parallel with 43-44; the coil returns through the part's own 95-96. The
    // coil's report used to send the contactor to "pulled in and tripped", which opened 95-96,
    // dropped the coil and pulled in again at every step; it now keeps the thermal relay as it is.
    CPartKind& mc = Place(46, 200, 0);
    CCirContact& start = HandContact(kGuardPlus, At(mc, 3, 0));
    Wire(kGuardPlus, At(mc, 1, 0));
    Wire(At(mc, 1, 1), At(mc, 3, 0));
    Wire(At(mc, 3, 1), At(mc, 5, 0));
    Wire(At(mc, 5, 1), kGuardMinus);
    CoilAt(mc, 3);
    Start();
    m_scenario.Step(2);
    EXPECT_EQ(mc.GetState(), 1);

    start.SetPosition(1);
    m_scenario.Step(3);
    EXPECT_EQ(mc.GetState(), 3);
    start.SetPosition(0);
    for (int step = 0; step < 4; ++step) {
        m_scenario.Step();
        EXPECT_EQ(mc.GetState(), 3) << step;
        EXPECT_EQ(Device(mc, 3).GetPowered(), 1) << step;
    }
    EXPECT_EQ(mc.GetImage().GetFileName(), "MC4a1b_Intergrating_Thermal_Relay_03.kgb");
}

TEST_F(GuardKindScenario, AnOvercurrentRelayTripsOnOverloadAndChangesItsOutputOver)
{
    auto [eocr, motor] = RunOverloadedRelay(41);
    EXPECT_EQ(eocr.GetState(), 3);
    EXPECT_EQ(eocr.GetImage().GetFileName(), "EOCR_12Pin_03.kgb");
    EXPECT_EQ(Device(eocr, 0).GetAccumulator(), 1);
    EXPECT_EQ(dynamic_cast<CCirDevice&>(Device(eocr, 1)).GetPosition(), 3);
    EXPECT_EQ(motor.GetPowered(), 0);
}

// The 14-pin relay has no tripped picture of its own; a trip still opens its 95-96 and closes
// 97-98, and it shows its supplied picture while it is supplied.
TEST_F(GuardKindScenario, AFourteenPinOvercurrentRelayTripsOnOverloadAndChangesItsOutputOver)
{
    auto [eocr, motor] = RunOverloadedRelay(42);
    EXPECT_EQ(eocr.GetState(), 3);
    EXPECT_EQ(eocr.GetImage().GetFileName(), "EOCR_14Pin_02.kgb");
    EXPECT_EQ(dynamic_cast<CCirDevice&>(Device(eocr, 1)).GetPosition(), 3);
    EXPECT_EQ(motor.GetPowered(), 0);
}

TEST_F(GuardKindScenario, ABreakerCarriesAnOverloadWithoutTripping)
{
    // The overview has overloaded breakers trip; their poles are of the category the simulation
    // never checks for overload, so a breaker changes only by its lever.
    CPartKind& mccb = Place(33, 200, 0, 1);
    mccb.SetState(2);
    CCirLamp& lamp = Lamp({600, 100}, {600, 900});
    Wire(kGuardPlus, At(mccb, 0, 0));
    Wire(At(mccb, 0, 1), {600, 100});
    Wire({600, 900}, kGuardMinus);
    Start();
    m_scenario.Step(6);
    EXPECT_EQ(mccb.GetState(), 2);
    EXPECT_EQ(lamp.GetPowered(), 1);
}

TEST_F(GuardKindScenario, AnOverloadedContactorWithThermalRelayTripsAndRunsOnWithoutItsContactInTheCoilsLine)
{
    // The overload trips the built-on thermal relay (state 4: pulled in and tripped); its heater
    // goes on conducting, so with the coil fed directly, not through 95-96, the motor runs on.
    CPartKind& mc = Place(46, 200, 0, 1);
    CCirDCMotor& motor = Motor({600, 500}, {600, 900});
    Wire(kGuardPlus, At(mc, 3, 0));
    Wire(At(mc, 3, 1), kGuardMinus);
    Wire(kGuardPlus, At(mc, 0, 0));
    Wire(At(mc, 4, 3), {600, 500});
    Wire({600, 900}, kGuardMinus);
    CoilAt(mc, 3);
    Start();
    m_scenario.Step(10);
    EXPECT_EQ(mc.GetState(), 4);
    EXPECT_EQ(Device(mc, 4).IsTripped(), 1);
    EXPECT_EQ(motor.GetPowered(), 1);
}
