// The wiring palette's relays that answer a sensor or their own inputs, the three-wire sensors, and
// the parts that only carry the circuit, each dropped from the palette of the running program into
// its standard circuit, wired with the connect tool and run on the main frame's clock with the
// timing chart open: the floatless level relay with its electrodes, the temperature relay with its
// sensor, the set-reset relay, the proximity and photo switches, the supplies not met elsewhere,
// the terminal blocks and the PLC unit.
//
// The palette gives every coil and lamp 10 W: on 220 V a lamp draws 10 / 220 = 0.045 A ("0.05A"), on
// the DC supply set to 24 V 10 / 24 = 0.417 A ("0.42A"). A relay unit that the engine powers in a
// step moves its contact at the end of that step, so a lamp behind the contact follows a step later;
// a lamp behind a sensor the learner worked between two steps follows at once.
#include "tests/app/EveryElementWiringFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kSnsPress = CPartKind::kMousePress;
constexpr int kSnsRelease = CPartKind::kMouseRelease;

} // namespace

// The floatless relay on R-S, its electrodes E1, E2 and E3 on the sensor's three rods, a lamp on
// each side of its output contact (common on R). The sensor starts at its low level; its upper
// button raises the water a level, its lower button lowers it. Only the full level reaches E1 and
// operates the relay; the middle level reaches E2, which holds an operated relay but does not
// operate it. Raised to full before step 5 the relay operates in step 5 and its lamp lights in step
// 6; lowered to the middle before step 7 it holds; lowered below E2 before step 9 it lets go.
TEST_F(EveryElementWiring, AFloatlessRelayOperatesWhenTheWaterReachesItsTopElectrode)
{
    ASSERT_TRUE(NewDrawing());
    // Centres: the relay's terminals stand in a row at its top and one at its foot, the sensor's rods
    // below and right of it, the lamps along the foot of the page; every wire runs in a lane of its
    // own, clear of the terminals.
    CPartKind* src = Drop(kSingleSupply, CPoint(100, 80), "SRC", kSupply220);
    CPartKind* relay = Drop("플로트리스 계전기(액면제어용)", CPoint(500, 350), "FLR");
    CPartKind* sensor = Drop("플로트리스 센서", CPoint(850, 750), "FS");
    CPartKind* full = Drop(kLamp, CPoint(250, 850), "LF");
    CPartKind* empty = Drop(kLamp, CPoint(650, 850), "LE");
    ASSERT_TRUE(src && relay && sensor && full && empty);
    ConnectTool();
    WireVia(src, 0, 0, relay, 1, 0, 230);
    WireVia(relay, 1, 1, src, 0, 1, 215);
    WireVia(src, 0, 0, relay, 0, 2, 245);
    WireVia(relay, 0, 0, full, 0, 0, 200);
    WireVia(relay, 0, 1, empty, 0, 0, 470);
    WireVia(full, 0, 1, src, 0, 1, 980);
    WireVia(empty, 0, 1, full, 0, 1, 995);
    // The rod nearest the relay's electrodes takes the lane nearest the relay.
    for (int e = 0; e < 3; ++e)
        WireVia(sensor, 0, e, relay, 1, 2 + e, 600 - 15 * e);
    StartRunWithChart();
    Tick(2);
    EXPECT_EQ(relay->GetState(), 1) << "the water is low";
    Operate(sensor, 0, kSnsPress);
    Tick(2);
    EXPECT_EQ(relay->GetState(), 1) << "the water at E2 only";
    Operate(sensor, 0, kSnsPress);
    Tick(2);
    EXPECT_EQ(relay->GetState(), 2) << "the water at E1";
    EXPECT_EQ(Label(full, false), "0.05A");
    Operate(sensor, 1, kSnsPress);
    Tick(2);
    EXPECT_EQ(relay->GetState(), 2) << "held while the water stands at E2";
    Operate(sensor, 1, kSnsPress);
    Tick(2);
    EXPECT_EQ(relay->GetState(), 1) << "the water below E2";
    EXPECT_EQ(Trace("FLR"), "0000111100");
    EXPECT_EQ(Trace("LF"), "0000011110");
    EXPECT_EQ(Trace("LE"), "1111100001");
    StopRun();
    EXPECT_EQ(Said(), "");
}

// The temperature relay set to 3 degrees on R-S, its sensor on its inputs, a lamp on each side of its
// output contact (common on R). Two clicks on the sensor's raise button (2 degrees) leave it off; the
// third (before step 5) reaches the setting: the relay operates in step 5 and its lamp lights in
// step 6. One click on the lower button (before step 7) lets it go.
TEST_F(EveryElementWiring, ATemperatureRelayOperatesWhenItsSensorReachesItsSetting)
{
    ASSERT_TRUE(NewDrawing());
    CPartKind* src = Drop(kSingleSupply, CPoint(100, 80), "SRC", kSupply220);
    CPartKind* relay = Drop("온도계전기(8핀)", CPoint(500, 350), "TR", SRatings{-1, -1, -1, -1, 3});
    CPartKind* sensor = Drop("온도센서", CPoint(850, 700), "TS");
    CPartKind* hot = Drop(kLamp, CPoint(250, 800), "LH");
    CPartKind* cold = Drop(kLamp, CPoint(700, 800), "LC");
    ASSERT_TRUE(src && relay && sensor && hot && cold);
    ConnectTool();
    WireVia(src, 0, 0, relay, 0, 2, 240);
    WireVia(relay, 0, 1, hot, 0, 0, 225);
    WireVia(relay, 0, 0, cold, 0, 0, 210);
    WireVia(src, 0, 0, relay, 1, 0, 450);
    WireVia(relay, 1, 1, src, 0, 1, 465);
    WireVia(hot, 0, 1, relay, 1, 1, 920);
    WireVia(cold, 0, 1, hot, 0, 1, 935);
    WireVia(sensor, 0, 0, relay, 1, 2, 530);
    WireVia(sensor, 0, 1, relay, 1, 3, 545);
    StartRunWithChart();
    Tick(2);
    Operate(sensor, 0, kSnsPress);
    Operate(sensor, 0, kSnsPress);
    Tick(2);
    EXPECT_EQ(relay->GetState(), 1) << "2 degrees";
    Operate(sensor, 0, kSnsPress);
    Tick(2);
    EXPECT_EQ(relay->GetState(), 4) << "3 degrees";
    EXPECT_EQ(Label(hot, false), "0.05A");
    Operate(sensor, 1, kSnsPress);
    Tick(2);
    EXPECT_EQ(relay->GetState(), 1);
    EXPECT_EQ(Trace("TR"), "00001100");
    EXPECT_EQ(Trace("LH"), "00000110");
    EXPECT_EQ(Trace("LC"), "11111001");
    StopRun();
    EXPECT_EQ(Said(), "");
}

// The set-reset relay on the DC supply set to 24 V (its supply input on +, its common on -), its own
// supply output (+) through a set switch to its set input and through a reset switch to its reset
// input, lamps behind its contacts A and B fed from +. The set switch, closed for step 3 only,
// latches it: both contacts change over at the end of that step and their lamps light from step 4
// and stay lit after the switch is opened again; the reset switch, closed for step 7, releases it.
TEST_F(EveryElementWiring, ASetResetRelayLatchesOnItsSetSwitchAndReleasesOnItsResetSwitch)
{
    ASSERT_TRUE(NewDrawing());
    // The switches above the relay's upper row of terminals, the lamps along the foot of the page.
    CPartKind* src = Drop("DC 전원", CPoint(100, 80), "SRC", SRatings{-1, -1, -1, 24});
    CPartKind* set = Drop(kToggle, CPoint(300, 80), "S1");
    CPartKind* reset = Drop(kToggle, CPoint(750, 80), "S2");
    CPartKind* relay = Drop("SR계전기(12핀)", CPoint(550, 400), "SR");
    CPartKind* setA = Drop(kLamp, CPoint(350, 850), "LA1");
    CPartKind* restA = Drop(kLamp, CPoint(500, 850), "LA0");
    CPartKind* setB = Drop(kLamp, CPoint(850, 850), "LB1");
    ASSERT_TRUE(src && set && reset && relay && setA && restA && setB);
    ConnectTool();
    WireVia(src, 0, 0, relay, 2, 0, 240);
    WireVia(relay, 2, 3, src, 0, 1, 255);
    // The relay's own supply output (+ on terminal 4, - on 5) feeds both switches.
    WireVia(relay, 2, 4, set, 0, 1, 160);
    WireVia(set, 0, 1, reset, 0, 1, 175);
    WireVia(set, 0, 0, relay, 2, 2, 185);
    WireVia(reset, 0, 0, relay, 2, 1, 560);
    WireVia(src, 0, 0, relay, 0, 2, 580);
    WireVia(relay, 0, 1, setA, 0, 0, 600);
    WireVia(relay, 0, 0, restA, 0, 0, 615);
    WireVia(src, 0, 0, relay, 1, 2, 630);
    WireVia(relay, 1, 1, setB, 0, 0, 270);
    WireVia(setA, 0, 1, src, 0, 1, 980);
    WireVia(restA, 0, 1, setA, 0, 1, 995);
    WireVia(setB, 0, 1, restA, 0, 1, 1010);
    StartRunWithChart();
    auto flip = [&](CPartKind* sw) {
        Operate(sw, 1, kSnsPress);
        Operate(sw, 1, kSnsRelease);
    };
    Tick(2);
    flip(set);
    Tick(1);
    flip(set);
    Tick(3);
    EXPECT_EQ(setA->GetState(), 2) << "latched";
    EXPECT_EQ(Label(setA, false), "0.42A");
    EXPECT_EQ(Label(setA, true), "24V");
    flip(reset);
    Tick(1);
    flip(reset);
    Tick(2);
    EXPECT_EQ(setA->GetState(), 1) << "released";
    EXPECT_EQ(Trace("SR"), "001111000") << "latched from the set step to the reset step";
    EXPECT_EQ(Trace("LA1"), "000111100");
    EXPECT_EQ(Trace("LB1"), "000111100");
    EXPECT_EQ(Trace("LA0"), "111000011");
    StopRun();
    EXPECT_EQ(Said(), "");
}

// The proximity and the photo switch on R-S (terminals 0 and 1), a lamp from their output (terminal
// 2) to S. Held on its sensing area from before step 3 to after step 5, each detects: its output
// closes and the lamp lights in those steps; its trace shows the detection as a worked switch's.
TEST_F(EveryElementWiring, EverySensorSwitchLightsItsLampWhileItDetects)
{
    for (const char* part : {"근접스위치", "광전자스위치"}) {
        SCOPED_TRACE(part);
        ASSERT_TRUE(NewDrawing());
        CPartKind* src = Drop(kSingleSupply, CPoint(60, 40), "SRC", kSupply220);
        CPartKind* sensor = Drop(part, CPoint(300, 200), "PX");
        CPartKind* lamp = Drop(kLamp, CPoint(700, 200), "L1");
        ASSERT_TRUE(src && sensor && lamp);
        ConnectTool();
        Wire(src, 0, 0, sensor, 0, 0);
        Wire(sensor, 0, 1, src, 0, 1);
        Wire(sensor, 1, 1, lamp, 0, 0);
        Wire(lamp, 0, 1, src, 0, 1);
        StartRunWithChart();
        Tick(2);
        EXPECT_EQ(lamp->GetState(), 1) << "waiting";
        Operate(sensor, -1, kSnsPress);
        Tick(3);
        EXPECT_EQ(lamp->GetState(), 2) << "detecting";
        EXPECT_EQ(Label(lamp, false), "0.05A");
        Operate(sensor, -1, kSnsRelease);
        Tick(2);
        EXPECT_EQ(lamp->GetState(), 1);
        EXPECT_EQ(Trace("L1"), "0011100");
        EXPECT_EQ(Trace("PX"), "0011100");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// Every supply of the palette not met elsewhere, set to 220 V, with a lamp across two of its live
// lines: it lights from the first step and reads the supply's 220 V and 0.05 A.
TEST_F(EveryElementWiring, EverySupplyLightsALampAcrossTwoOfItsLines)
{
    struct Case {
        const char* part;
        int a, b;
    };
    const Case cases[] = {
        {"AC 전원RT(단상 2선식)", 0, 1},  {"AC 전원ST(단상 2선식)", 0, 1},  {"AC 전원RES(단상 3선식)", 0, 2},
        {"AC 전원RET(단상 3선식)", 0, 2}, {"AC 전원SET(단상 3선식)", 0, 2}, {"AC 전원RSE(단상 3선식)", 0, 1},
        {"AC 전원STE(단상 3선식)", 0, 1}, {"AC 전원ERST(3상 4선식)", 1, 2}, {"AC 전원RSTE(3상 4선식)", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        ASSERT_TRUE(NewDrawing());
        CPartKind* src = Drop(c.part, CPoint(120, 150), "SRC", kSupply220);
        CPartKind* lamp = Drop(kLamp, CPoint(600, 150), "L1");
        ASSERT_TRUE(src && lamp);
        ConnectTool();
        Wire(src, 0, c.a, lamp, 0, 0);
        Wire(lamp, 0, 1, src, 0, c.b);
        StartRunWithChart();
        Tick(2);
        EXPECT_EQ(lamp->GetState(), 2);
        EXPECT_EQ(Label(lamp, false), "0.05A");
        EXPECT_EQ(Label(lamp, true), "220V");
        EXPECT_EQ(Trace("L1"), "11");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// Every terminal block of the palette carries R to a lamp through its first pole and the lamp back
// to S through its last: the lamp lights from the first step and reads 0.05 A and 220 V.
TEST_F(EveryElementWiring, EveryTerminalBlockCarriesTheCircuitThroughItsPoles)
{
    struct Case {
        const char* part;
        int poles;
    };
    const Case cases[] = {
        {"고정단자대(3P)", 3},   {"고정단자대(5P)", 5},   {"고정단자대(10P)", 10},
        {"고정단자대(15P)", 15}, {"고정단자대(20P)", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        ASSERT_TRUE(NewDrawing());
        CPartKind* src = Drop(kSingleSupply, CPoint(100, 80), "SRC", kSupply220);
        CPartKind* block = Drop(c.part, CPoint(450, 300), "TB");
        CPartKind* lamp = Drop(kLamp, CPoint(300, 600), "L1");
        ASSERT_TRUE(src && block && lamp);
        ConnectTool();
        WireVia(src, 0, 0, block, 0, 0, 230);
        WireVia(block, 0, 1, lamp, 0, 0, 400);
        WireVia(lamp, 0, 1, block, c.poles - 1, 1, 720);
        WireVia(block, c.poles - 1, 0, src, 0, 1, 215);
        StartRunWithChart();
        Tick(2);
        EXPECT_EQ(lamp->GetState(), 2);
        EXPECT_EQ(Label(lamp, false), "0.05A");
        EXPECT_EQ(Label(lamp, true), "220V");
        EXPECT_EQ(Trace("L1"), "11");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// A drawing that holds the PLC unit runs only with the PLC simulator set up for it: here, where it is
// not, the start is refused with the program's messages, and nothing runs.
TEST_F(EveryElementWiring, ADrawingWithAPlcUnitStartsOnlyWithThePlcSimulatorSetUp)
{
    ASSERT_TRUE(NewDrawing());
    CPartKind* src = Drop(kSingleSupply, CPoint(100, 80), "SRC", kSupply220);
    CPartKind* lamp = Drop(kLamp, CPoint(550, 150), "L1");
    CPartKind* plc = Drop("PLC(ZP4)", CPoint(400, 500), "PLC");
    ASSERT_TRUE(src && lamp && plc);
    ConnectTool();
    Wire(src, 0, 0, lamp, 0, 0);
    Wire(lamp, 0, 1, src, 0, 1);
    ASSERT_TRUE(PickMenuEntry(CRealFrame::kCmdSelect));
    frame->ExecuteCommand(ZarvoCmd::SimulationStart);
    EXPECT_FALSE(frame->IsSimulating());
    EXPECT_EQ(lamp->GetState(), 1);
    EXPECT_NE(Said().find("PLC 타입의 설정이 잘못 되었습니다."), std::string::npos);
}
