// Circuits of elements cloned from the shipped symbol libraries, run in the engine in both standards:
// push buttons spring back, a self-holding relay holds, a thermal relay trips, the timers run their
// shipped times, a counter closes at its preset, and a short circuit and a motor of the wrong kind
// are reported.
// What each library holds is checked by LibraryContentTest.cpp.
#include "LibraryCircuit.h"

#include "model/CElementLibrary.h"
#include "model/CircuitCodes.h"

#include "tests/model/LibraryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace circuit;
using namespace libtest;

class LibraryCircuitTest : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(BothStandards, LibraryCircuitTest, ::testing::Values("KS", "IEC"));

// The push tool puts a category 1 switch back to its rest position when the mouse button is
// released and leaves a category 2 switch where the click put it: push buttons must spring back
// (a self-holding circuit is pointless with a start button that stays closed), toggle switches latch.
TEST_P(LibraryCircuitTest, PushButtonsSpringBackAndToggleSwitchesLatch)
{
    LibraryCircuit c(GetParam());
    struct Case {
        const char* element;
        std::int32_t category;
        std::int32_t state;
    };
    const Case cases[] = {{"PB-a", kCatSwitch, 0}, {"PB-b", kCatSwitch, 1}, {"TS-a", kCatSchematicSwitch, 0}};
    int x = 0;
    for (const Case& k : cases) {
        const CElectricObj& e = c.Place("SWITCH", k.element, x, 0);
        x += 100;
        EXPECT_EQ(e.GetCategory(), k.category) << k.element;
        EXPECT_EQ(e.GetState(), k.state) << k.element;
    }
}

// Stop (NC) and start (NO) push buttons in series with contactor MC, a contact of MC across the
// start button, and a lamp behind another contact of MC.
TEST_P(LibraryCircuitTest, SelfHoldingRelayKeepsTheLampOnUntilStop)
{
    LibraryCircuit c(GetParam());
    c.Place("POWER", "AC220V", 0, 0);
    CElectricObj& stop = c.Place("SWITCH", "PB-b", 100, 0);
    CElectricObj& start = c.Place("SWITCH", "PB-a", 100, 90);
    CElectricObj& coil = c.Place("OUTPUTCOIL", "MC", 100, 180, "MC");
    c.Place("SWITCHCOIL", "a", 200, 90, "MC");
    c.Place("SWITCHCOIL", "a", 300, 0, "MC");
    CElectricObj& lamp = c.Place("FUSE&LAMP", "RL", 300, 90);
    c.Wire({45, 0}, {145, 0});
    c.Wire({145, 0}, {345, 0});
    c.Wire({145, 90}, {245, 90});
    c.Wire({145, 180}, {245, 180});
    c.Wire({45, 90}, {45, 360});
    c.Wire({45, 360}, {145, 360});
    c.Wire({145, 360}, {345, 360});
    c.Wire({145, 270}, {145, 360});
    c.Wire({345, 180}, {345, 360});
    ASSERT_EQ(c.Start(), 1);

    c.Step(3);
    EXPECT_EQ(coil.GetPowered(), 0);
    EXPECT_EQ(lamp.GetPowered(), 0);

    LibraryCircuit::Operate(start, 1);
    c.Step(3);
    EXPECT_EQ(coil.GetPowered(), 1);
    EXPECT_EQ(lamp.GetPowered(), 1);

    LibraryCircuit::Operate(start, 0); // released: the contact across it holds the coil
    c.Step(3);
    EXPECT_EQ(coil.GetPowered(), 1);
    EXPECT_EQ(lamp.GetPowered(), 1);

    LibraryCircuit::Operate(stop, 0);
    c.Step(3);
    EXPECT_EQ(coil.GetPowered(), 0);
    EXPECT_EQ(lamp.GetPowered(), 0);

    LibraryCircuit::Operate(stop, 1); // released again: nothing restarts by itself
    c.Step(3);
    EXPECT_EQ(coil.GetPowered(), 0);
    EXPECT_EQ(lamp.GetPowered(), 0);
    EXPECT_TRUE(c.faults.posted.empty());
}

// A motor fed through a main contact of MC and the first pole of overload relay THR; the normally
// closed contact of THR is in the coil circuit of MC. A rating below the motor's current trips it.
TEST_P(LibraryCircuitTest, ThermalRelayTripsOnOverloadAndStopsTheMotor)
{
    struct Case {
        std::int32_t thermalRating; // A
        bool trips;
    };
    // The motor draws 750 W / 220 V = 3.4 A.
    for (const Case k : {Case{10, false}, Case{2, true}}) {
        LibraryCircuit c(GetParam());
        c.Place("POWER", "AC220V", 0, 0);
        CElectricObj& main = c.Place("SWITCHCOIL", "MC-3P", 100, 0, "MC");
        CElectricObj& thr = c.Place("OUTPUTCOIL", "THR", 100, 90, "THR");
        CElectricObj& motor = c.Place("MOTOR", "IM-1P", 80, 180);
        c.Place("SWITCHCOIL", "THR-b", 300, 0, "THR");
        CElectricObj& on = c.Place("SWITCH", "TS-a", 300, 90);
        CElectricObj& coil = c.Place("OUTPUTCOIL", "MC", 300, 180, "MC");
        c.Wire({45, 0}, {125, 0});
        c.Wire({125, 0}, {345, 0});
        c.Wire({45, 90}, {45, 360});
        c.Wire({45, 360}, {125, 360});
        c.Wire({125, 360}, {345, 360});
        c.Wire({125, 270}, {125, 360});
        c.Wire({345, 270}, {345, 360});
        thr.SetMaxCurrent(k.thermalRating);
        ASSERT_EQ(motor.GetPower(), 750);
        ASSERT_EQ(c.Start(), 1);

        LibraryCircuit::Operate(on, 1);
        c.Step(2);
        EXPECT_EQ(coil.GetPowered(), 1) << k.thermalRating;
        c.Step(8);
        EXPECT_EQ(thr.IsTripped(), k.trips ? 1 : 0) << k.thermalRating;
        EXPECT_EQ(coil.GetPowered(), k.trips ? 0 : 1) << k.thermalRating;
        EXPECT_EQ(main.GetState(), k.trips ? 0 : 1) << k.thermalRating;
        // The motor picture turns while both supply phases reach the motor (script variable 3).
        EXPECT_EQ(motor.GetScriptVariable(3) != -1, !k.trips) << k.thermalRating;
        EXPECT_EQ(c.faults.CountPosted(kFaultShortCircuit), 0);
    }
}

// One rung shared by the timer tests: a toggle switch feeds timer coil T, and a timed contact of T
// feeds a lamp, both from one 220 V source.
struct TimerRung {
    CElectricObj& sw;
    CElectricObj& timer;
    CElectricObj& lamp;
};

TimerRung PlaceTimerRung(LibraryCircuit& c, const char* coil, const char* contact, const char* lamp)
{
    c.Place("POWER", "AC220V", 0, 0);
    CElectricObj& sw = c.Place("SWITCH", "TS-a", 100, 0);
    CElectricObj& timer = c.Place("OUTPUTCOIL", coil, 100, 90, "T");
    c.Place("SWITCHCOIL", contact, 200, 0, "T");
    CElectricObj& lit = c.Place("FUSE&LAMP", lamp, 200, 90);
    c.Wire({45, 0}, {145, 0});
    c.Wire({145, 0}, {245, 0});
    c.Wire({45, 90}, {45, 270});
    c.Wire({45, 270}, {145, 270});
    c.Wire({145, 270}, {245, 270});
    c.Wire({145, 180}, {145, 270});
    c.Wire({245, 180}, {245, 270});
    return {sw, timer, lit};
}

// A switch energises on-delay timer T (3 s as shipped); a timed contact of T lights the lamp. The
// engine steps every 100 ms, so the lamp comes on after about 30 steps.
TEST_P(LibraryCircuitTest, OnDelayTimerLightsTheLampAfterItsSetTime)
{
    LibraryCircuit c(GetParam());
    auto [sw, timer, lamp] = PlaceTimerRung(c, "T-ON", "T-a", "GL");
    ASSERT_EQ(timer.GetSetValue(), 3);
    ASSERT_EQ(c.Start(), 1);

    LibraryCircuit::Operate(sw, 1);
    c.Step(20); // 2 s
    EXPECT_EQ(lamp.GetPowered(), 0);
    c.Step(20); // 4 s
    EXPECT_EQ(timer.GetState(), 1);
    EXPECT_EQ(lamp.GetPowered(), 1);

    LibraryCircuit::Operate(sw, 0);
    c.Step(2);
    EXPECT_EQ(lamp.GetPowered(), 0);
}

// Off-delay timer T (3 s as shipped): its timed contact closes with the coil and opens about 30
// steps after the coil lost its supply.
TEST_P(LibraryCircuitTest, OffDelayTimerKeepsTheLampOnForItsSetTime)
{
    LibraryCircuit c(GetParam());
    auto [sw, timer, lamp] = PlaceTimerRung(c, "T-OFF", "TOFF-a", "YL");
    ASSERT_EQ(timer.GetSetValue(), 3);
    ASSERT_EQ(c.Start(), 1);

    LibraryCircuit::Operate(sw, 1);
    c.Step(3);
    EXPECT_EQ(lamp.GetPowered(), 1);
    LibraryCircuit::Operate(sw, 0);
    c.Step(10); // 1 s after the switch opened
    EXPECT_EQ(lamp.GetPowered(), 1);
    c.Step(40); // 5 s
    EXPECT_EQ(lamp.GetPowered(), 0);
}

// Counter CNT (preset 3 as shipped): one push button counts, another resets; the counter's
// contact lights a lamp once three presses were counted.
TEST_P(LibraryCircuitTest, CounterClosesItsContactAtThePresetAndResets)
{
    LibraryCircuit c(GetParam());
    c.Place("POWER", "AC220V", -100, 0);
    CElectricObj& reset = c.Place("SWITCH", "PB-a", 0, 0);
    CElectricObj& count = c.Place("SWITCH", "PB-a", 100, 0);
    CElectricObj& counter = c.Place("OUTPUTCOIL", "CNT", 200, 90, "C1");
    c.Place("SWITCHCOIL", "CNT-a", 300, 0, "C1");
    CElectricObj& lamp = c.Place("FUSE&LAMP", "RL", 300, 90);
    c.Wire({-55, 0}, {45, 0});
    c.Wire({45, 0}, {145, 0});
    c.Wire({145, 0}, {245, 0});
    c.Wire({245, 0}, {345, 0});
    c.Wire({245, 0}, {245, 90});
    c.Wire({145, 90}, {145, 125});
    c.Wire({145, 125}, {200, 125});
    c.Wire({45, 90}, {45, 145});
    c.Wire({45, 145}, {200, 145});
    c.Wire({-55, 90}, {-55, 360});
    c.Wire({-55, 360}, {245, 360});
    c.Wire({245, 360}, {345, 360});
    c.Wire({245, 180}, {245, 360});
    c.Wire({345, 180}, {345, 360});
    ASSERT_EQ(counter.GetSetValue(), 3);
    ASSERT_EQ(c.Start(), 1);
    c.Step(2);

    for (int press = 1; press <= 3; ++press) {
        EXPECT_EQ(lamp.GetPowered(), 0) << press;
        LibraryCircuit::Operate(count, 1);
        c.Step(2);
        LibraryCircuit::Operate(count, 0);
        c.Step(2);
        EXPECT_EQ(counter.GetAccumulator(), press);
    }
    EXPECT_EQ(counter.GetState(), 1);
    EXPECT_EQ(lamp.GetPowered(), 1);

    LibraryCircuit::Operate(reset, 1);
    c.Step(2);
    LibraryCircuit::Operate(reset, 0);
    c.Step(2);
    EXPECT_EQ(counter.GetAccumulator(), 0);
    EXPECT_EQ(lamp.GetPowered(), 0);
}

// A closed switch straight across the source is a short circuit; with a lamp in series it is not.
TEST_P(LibraryCircuitTest, ShortCircuitAcrossTheSourceIsReported)
{
    for (const bool withLamp : {false, true}) {
        LibraryCircuit c(GetParam());
        c.Place("POWER", "AC220V", 0, 0);
        CElectricObj& sw = c.Place("SWITCH", "TS-a", 100, 0);
        c.Wire({45, 0}, {145, 0});
        c.Wire({45, 90}, {45, 270});
        c.Wire({45, 270}, {145, 270});
        if (withLamp)
            c.Place("FUSE&LAMP", "RL", 100, 90);
        else
            c.Wire({145, 90}, {145, 180});
        c.Wire({145, 180}, {145, 270});
        ASSERT_EQ(c.Start(), 1);
        c.Step(2);
        EXPECT_EQ(c.faults.CountPosted(kFaultShortCircuit), 0) << withLamp;
        LibraryCircuit::Operate(sw, 1);
        c.Step(2);
        EXPECT_EQ(c.faults.CountPosted(kFaultShortCircuit) > 0, !withLamp) << withLamp;
    }
}

// A motor of the wrong kind for its source stops the simulation with the mixed-supply fault.
TEST_P(LibraryCircuitTest, MotorOfTheWrongKindForItsSourceIsReported)
{
    struct Case {
        const char* source;
        const char* motor;
        bool mixed;
    };
    for (const Case k : {Case{"AC220V", "DCM", true}, Case{"DC24V", "IM-1P", true}, Case{"AC220V", "IM-1P", false},
                         Case{"DC24V", "DCM", false}}) {
        LibraryCircuit c(GetParam());
        c.Place("POWER", k.source, 0, 0);
        c.Place("MOTOR", k.motor, 100, 90);
        c.Wire({45, 0}, {145, 0});
        c.Wire({145, 0}, {145, 90});
        c.Wire({45, 90}, {45, 270});
        c.Wire({45, 270}, {145, 270});
        c.Wire({145, 180}, {145, 270});
        ASSERT_EQ(c.Start(), 1);
        c.Step(2);
        EXPECT_EQ(c.faults.CountPosted(kFaultAcDcMixed) > 0, k.mixed) << k.source << " " << k.motor;
        EXPECT_EQ(c.faults.CountPosted(kFaultShortCircuit), 0) << k.source << " " << k.motor;
    }
}
