// The sensors, the level, temperature and SR relays, the sources and meters of the schematic
// palette the other files leave out, and the standard motor circuit with its thermal relay,
// dropped from the palette of the running program, wired with the wire tool and run on the main
// frame's clock with the timing chart open, read as a teacher reads them: the traces of relay and
// load on the chart step by step, the currents and voltages on their labels.
//
// Expected values come from the ratings the palette's elements carry and the engine's rules: a load
// draws its power over the voltage across it, one step is 100 ms, and a contact takes the state
// its coil published at the end of the step before, so the load behind it follows a step later.
#include "tests/app/EveryElementSchematicFixture.h"

// The proximity sensor PRS and the photo sensor PHS, KS and IEC, across the rails of AC220V, with
// lamps behind the sensor's a contact PRS-a (L1) and b contact PRS-b (L2). The learner sets it ON
// in its input dialog before step 3 and OFF before step 6: it detects, drawing its 3 W over 220 V,
// in steps 3 to 5, and its contacts follow a step later.
TEST_F(EveryElementSchematicControl, EverySensorSwitchesItsContactsWhileItDetects)
{
    for (int s : {0, 1})
        for (const char* sensorName : {"PRS", "PHS"}) {
            SCOPED_TRACE(std::string(sensorName) + (s ? " (IEC)" : " (KS)"));
            standard = s;
            ASSERT_TRUE(NewDrawing());
            ASSERT_NE(Place(kPowerLib, "AC220V", 0, 0, "SRC"), nullptr);
            CElectricObj* sensor = Place(kControlLib, sensorName, 200, 0, "PX1");
            ASSERT_NE(sensor, nullptr);
            ASSERT_NE(Place(kControlLib, "PRS-a", 400, 0, "PX1"), nullptr);
            ASSERT_NE(Place(kFuseLampLib, "RL", 400, 90, "L1"), nullptr);
            ASSERT_NE(Place(kControlLib, "PRS-b", 600, 0, "PX1"), nullptr);
            ASSERT_NE(Place(kFuseLampLib, "RL", 600, 90, "L2"), nullptr);
            Ladder({{1}, {2}, {2}});
            StartRunWithChart();
            Tick(2);
            InputSetting(sensor, Checks(elementdlg::kIdSensorOn));
            Tick(3);
            EXPECT_TRUE(ReadsAbout(sensor->ReadingCurrent(), 3.0 / 220.0, "the sensor's current"));
            InputSetting(sensor, Checks(elementdlg::kIdSensorOff));
            Tick(2);
            EXPECT_TRUE(ReadsAbout(sensor->ReadingCurrent(), 0.0, "the sensor's current")) << "OFF";
            EXPECT_EQ(Trace("PX1"), "0011100");
            EXPECT_EQ(Trace("L1"), "0001110") << "behind the a contact";
            EXPECT_EQ(Trace("L2"), "1110001") << "behind the b contact";
            StopRun();
            EXPECT_EQ(Said(), "");
        }
}

// The floatless level relay FLS on AC220V with the level switch LEVEL's three electrode leads
// wired to its inputs E1, E2 and E3, and a lamp behind an a contact of the relay. The water stands
// at E1 (the palette's setting) for steps 1 to 3: the relay operates. Lowered to E2 (steps 4 to 6)
// it holds; at E3 (7 to 9) it lets go; back at E2 (10 to 12) it stays out; at E1 (13 to 15) it
// operates again. Operated it draws 3 W over 220 V.
// The temperature relay TR (set to 60 'C on the palette) with the sensor TEMP wired to its inputs:
// at 0 'C in steps 1 to 3 it stays out, at 60 'C in steps 4 to 6 it operates, at 40 'C in 7 to 9
// it lets go.
TEST_F(EveryElementSchematicControl, TheLevelAndTemperatureRelaysOperateAsTheirSensorsSay)
{
    struct Case {
        const char* relay;
        const char* sensor;
        std::vector<std::pair<int, int>> leads;                      // sensor terminal x -> relay input y
        std::vector<std::function<void(CElementDlgBase&)>> settings; // before steps 4, 7, 10, 13
        std::vector<std::pair<int, int>> operated;
    };
    auto degrees = [](int celsius) {
        return [celsius](CElementDlgBase& dlg) {
            if (auto* slider = qobject_cast<QSlider*>(dlg.GetDlgItem(elementdlg::kIdSlider)))
                slider->setValue((celsius + 100) / 20);
        };
    };
    const Case cases[] = {
        {"FLS",
         "LEVEL",
         {{230, 30}, {245, 45}, {260, 60}},
         {Checks(elementdlg::kIdLevelE1 + 1), Checks(elementdlg::kIdLevelE1 + 2), Checks(elementdlg::kIdLevelE1 + 1),
          Checks(elementdlg::kIdLevelE1)},
         {{1, 6}, {13, 15}}},
        {"TR", "TEMP", {{235, 35}, {255, 55}}, {degrees(60), degrees(40)}, {{4, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relay);
        ASSERT_TRUE(NewDrawing());
        ASSERT_NE(Place(kPowerLib, "AC220V", 0, 0, "SRC"), nullptr);
        CElectricObj* relay = Place(kControlLib, c.relay, 400, 0, "RY1");
        CElectricObj* sensor = Place(kControlLib, c.sensor, 200, 90, "SN1");
        ASSERT_TRUE(relay && sensor);
        ASSERT_NE(Place(kContactLib, "a", 600, 0, "RY1"), nullptr);
        ASSERT_NE(Place(kFuseLampLib, "RL", 600, 90, "L1"), nullptr);
        Wire(45, 0, 445, 0);
        Wire(445, 0, 645, 0);
        Wire(45, 90, 45, 270);
        Wire(45, 270, 445, 270);
        Wire(445, 90, 445, 270);
        Wire(445, 270, 645, 270);
        Wire(645, 180, 645, 270);
        for (const auto& [x, y] : c.leads)
            WirePath({{x, 90}, {x, y}, {400, y}});
        StartRunWithChart();
        Tick(3);
        for (const auto& setting : c.settings) {
            InputSetting(sensor, setting);
            Tick(3);
        }
        const int steps = 3 + 3 * static_cast<int>(c.settings.size());
        std::vector<std::pair<int, int>> later;
        for (const auto& [from, to] : c.operated)
            later.emplace_back(from + 1, to + 1);
        EXPECT_EQ(Trace("RY1"), StepsOn(steps, c.operated)) << "the relay";
        const bool operatedAtEnd = c.operated.back().second == steps;
        EXPECT_TRUE(ReadsAbout(relay->ReadingCurrent(), operatedAtEnd ? 3.0 / 220.0 : 0.0, "the relay's current"));
        EXPECT_EQ(Trace("L1"), StepsOn(steps, later)) << "behind its a contact";
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// The sources the other cases leave out, each with a load on it: DC12V and AC110V with a 60 W lamp
// behind TS-a (60 / 12 = 5 A, at the lamp's 5 A rating and not over it; 60 / 110 = 0.545 A), the
// single-phase three-wire 1P3W220V across its outer lines (60 / 220 A), and the three-phase
// four-wire 3P4W380V with the knife switch and the 2,200 W motor (2200 / 380 A; its neutral stays
// free).
TEST_F(EveryElementSchematicControl, EverySourceFeedsItsLoadAtItsVoltage)
{
    struct Case {
        const char* source;
        double volts;
        double amperes;
        bool threePhase;
    };
    const Case cases[] = {
        {"DC12V", 12.0, 5.0, false},
        {"AC110V", 110.0, 60.0 / 110.0, false},
        {"1P3W220V", 220.0, kLamp220, false},
        {"3P4W380V", 380.0, kMotor3P380, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ASSERT_TRUE(NewDrawing());
        ASSERT_NE(Place(kPowerLib, c.source, 0, 0, "SRC"), nullptr);
        CElectricObj* sw = nullptr;
        CElectricObj* load = nullptr;
        if (c.threePhase) {
            sw = Place(kSwitchLib, "KS", 0, 90, "S1");
            load = Place(kMotorLib, "IM-3P", 0, 180, "L1");
        } else {
            sw = Place(kSwitchLib, "TS-a", 200, 0, "S1");
            load = Place(kFuseLampLib, "RL", 200, 90, "L1");
            Ladder({{2}});
        }
        ASSERT_TRUE(sw && load);
        StartRunWithChart();
        Tick(2);
        Click(sw);
        Tick(3);
        EXPECT_EQ(load->IsTripped(), 0);
        EXPECT_TRUE(ReadsAbout(load->ReadingCurrent(), c.amperes, "the load's current"));
        EXPECT_TRUE(ReadsAbout(load->ReadingVoltage(), c.volts, "the load's voltage"));
        EXPECT_EQ(Trace("L1"), "00111");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// The thermal relay's contacts: THR in the line of the 2,200 W motor behind the knife switch on
// 3P380V, set to 5.76 A under the motor's 5.79 A, trips in the motor's first step (3); its b
// contact THR-b (L1) opens and its a contact THR-a (L2), on AC220V beside it, closes a step later.
TEST_F(EveryElementSchematicControl, TheThermalRelaysContactsChangeOverWhenItTrips)
{
    ASSERT_TRUE(NewDrawing());
    ASSERT_NE(Place(kPowerLib, "3P380V", 0, 0, "SRC"), nullptr);
    CElectricObj* knife = Place(kSwitchLib, "KS", 0, 90, "KS1");
    CElectricObj* thermal = Place(kOutputCoilLib, "THR", 0, 180, "G1");
    ASSERT_NE(Place(kMotorLib, "IM-3P", 0, 270, "M1"), nullptr);
    ASSERT_NE(Place(kPowerLib, "AC220V", 200, 0, "SRC2"), nullptr);
    ASSERT_NE(Place(kContactLib, "THR-b", 400, 0, "G1"), nullptr);
    ASSERT_NE(Place(kFuseLampLib, "RL", 400, 90, "L1"), nullptr);
    ASSERT_NE(Place(kContactLib, "THR-a", 600, 0, "G1"), nullptr);
    ASSERT_NE(Place(kFuseLampLib, "RL", 600, 90, "L2"), nullptr);
    ASSERT_TRUE(knife && thermal);
    Answer(thermal, {{elementdlg::kIdMaxCurrent, "5.76"}});
    Wire(245, 0, 445, 0);
    Wire(445, 0, 645, 0);
    Wire(245, 90, 245, 270);
    Wire(245, 270, 445, 270);
    Wire(445, 180, 445, 270);
    Wire(445, 270, 645, 270);
    Wire(645, 180, 645, 270);
    StartRunWithChart();
    Tick(2);
    Click(knife);
    Tick(4);
    EXPECT_EQ(thermal->IsTripped(), 1);
    EXPECT_EQ(Trace("G1"), "001111");
    EXPECT_EQ(Trace("L1"), "111000") << "behind the b contact";
    EXPECT_EQ(Trace("L2"), "000111") << "behind the a contact";
    StopRun();
    EXPECT_EQ(Said(), "");
}

// The SR relay (its outputs a 24 V source on the palette's setting) with its supply input on
// AC220V, its set and reset inputs behind the push buttons SET and RST and its common return on the
// return rail, and a 60 W lamp across its two outputs: the lamp is lit on 24 V from the first step,
// drawing 60 / 24 = 2.5 A. SET pressed in step 3 sets the relay, RST in step 6 resets it, and the
// chart draws the relay high while it is set.
TEST_F(EveryElementSchematicControl, TheSrRelayFeedsItsOutputsAndIsSetAndReset)
{
    ASSERT_TRUE(NewDrawing());
    ASSERT_NE(Place(kPowerLib, "AC220V", 0, 0, "SRC"), nullptr);
    CElectricObj* relay = Place(kControlLib, "SR", 400, 90, "SR1");
    CElectricObj* set = Place(kSwitchLib, "PB-a", 600, 0, "SET");
    CElectricObj* reset = Place(kSwitchLib, "PB-a", 800, 0, "RST");
    CElectricObj* lamp = Place(kFuseLampLib, "RL", 390, 270, "L1");
    ASSERT_TRUE(relay && set && reset && lamp);
    Wire(45, 0, 425, 0);
    Wire(425, 0, 425, 90);
    Wire(425, 0, 645, 0);
    Wire(645, 0, 845, 0);
    Wire(645, 90, 465, 90);
    WirePath({{845, 90}, {845, 70}, {445, 70}, {445, 90}});
    Wire(45, 90, 45, 450);
    WirePath({{400, 135}, {380, 135}, {380, 450}});
    Wire(45, 450, 380, 450);
    Wire(435, 180, 435, 270);
    WirePath({{435, 360}, {435, 380}, {520, 380}, {520, 200}, {455, 200}, {455, 180}});
    StartRunWithChart();
    Tick(2);
    EXPECT_EQ(relay->GetState(), 0) << "at rest";
    Push(set, true);
    Tick(1);
    Push(set, false);
    Tick(2);
    EXPECT_EQ(relay->GetState(), 1) << "set";
    Push(reset, true);
    Tick(1);
    Push(reset, false);
    Tick(1);
    EXPECT_EQ(relay->GetState(), 0) << "reset";
    EXPECT_EQ(Trace("SR1"), "0011100") << "on the chart latched from the set step to the reset step";
    EXPECT_EQ(Trace("L1"), "1111111");
    EXPECT_TRUE(ReadsAbout(lamp->ReadingCurrent(), 60.0 / 24.0, "the lamp's current"));
    EXPECT_TRUE(ReadsAbout(lamp->ReadingVoltage(), 24.0, "the lamp's voltage"));
    StopRun();
    EXPECT_EQ(Said(), "");
}

// The PLC symbol needs the PLC simulator beside the program, which a training room without one does
// not have: the run does not start, and the program says why rather than running the drawing with
// a dead PLC.
TEST_F(EveryElementSchematicControl, APlcWithoutItsSimulatorRefusesTheRunAndSaysWhy)
{
    ASSERT_TRUE(NewDrawing());
    ASSERT_NE(Place(kPowerLib, "AC220V", 0, 0, "SRC"), nullptr);
    ASSERT_NE(Place(kPlcLib, "PLC", 400, 0, "PLC1"), nullptr);
    frame->ExecuteCommand(ZarvoCmd::SimulationStart);
    EXPECT_FALSE(frame->IsSimulating());
    EXPECT_NE(Said().find("PLC 타입의 설정이 잘못 되었습니다."), std::string::npos);
}

// The standard motor circuit: the 2,200 W motor on 3P380V behind the knife switch, the main contact
// MC-3P of MC1 and the thermal relay G1 (set to 5.76 A under the motor's 5.79 A); the control
// circuit on AC220V through G1's b contact, the stop button, the start button with MC1's holding
// contact across it, to the coil MC1. Start held in steps 3 and 4 pulls MC1 in; the motor starts a
// step later (4) and trips G1 in that step; G1's b contact opens in step 5 and drops MC1, and the
// motor stops in step 6. G1 stays tripped: start pressed again in steps 8 and 9 does nothing.
TEST_F(EveryElementSchematicControl, AMotorTrippedByItsThermalRelayStopsAndStaysStopped)
{
    ASSERT_TRUE(NewDrawing());
    ASSERT_NE(Place(kPowerLib, "3P380V", 0, 0, "SRC"), nullptr);
    CElectricObj* knife = Place(kSwitchLib, "KS", 0, 90, "KS1");
    ASSERT_NE(Place(kContactLib, "MC-3P", 0, 180, "MC1"), nullptr);
    CElectricObj* thermal = Place(kOutputCoilLib, "THR", 0, 270, "G1");
    CElectricObj* motor = Place(kMotorLib, "IM-3P", 0, 360, "M1");
    ASSERT_NE(Place(kPowerLib, "AC220V", 200, 0, "SRC2"), nullptr);
    ASSERT_NE(Place(kContactLib, "THR-b", 400, 0, "G1"), nullptr);
    ASSERT_NE(Place(kSwitchLib, "PB-b", 400, 90, "STOP"), nullptr);
    CElectricObj* start = Place(kSwitchLib, "PB-a", 400, 180, "START");
    ASSERT_NE(Place(kOutputCoilLib, "MC", 400, 270, "MC1"), nullptr);
    ASSERT_NE(Place(kContactLib, "a", 500, 180, "MC1"), nullptr);
    ASSERT_TRUE(knife && thermal && motor && start);
    Answer(thermal, {{elementdlg::kIdMaxCurrent, "5.76"}});
    Wire(245, 0, 445, 0);
    Wire(245, 90, 245, 450);
    Wire(245, 450, 445, 450);
    Wire(445, 360, 445, 450);
    Wire(445, 180, 545, 180);
    Wire(445, 270, 545, 270);
    StartRunWithChart();
    Click(knife);
    Tick(2);
    Push(start, true);
    Tick(2);
    Push(start, false);
    Tick(3);
    Push(start, true);
    Tick(2);
    Push(start, false);
    Tick(2);
    EXPECT_EQ(thermal->IsTripped(), 1);
    EXPECT_EQ(Trace("MC1"), StepsOn(11, {{3, 4}}));
    EXPECT_EQ(Trace("M1"), StepsOn(11, {{4, 5}}));
    EXPECT_EQ(Trace("G1"), StepsOn(11, {{4, 11}}));
    EXPECT_EQ(motor->GetPowered(), 0);
    StopRun();
    EXPECT_EQ(Said(), "");
}

// The fault: a voltmeter across an open switch before a lamp read 0 V: the supply's spread stops at
// the lamp, so the switch's far side had no phase of its own. The voltmeter V where a teacher puts
// it to find a fault, with the switch TS-a before a 60 W lamp
// on AC220V: across the switch it reads the line's 220 V while the switch is open (the lamp ties
// the switch's far side to the other line) and 0 V once it is closed; across the lamp, 0 V while
// the switch is open and 220 V once it is closed, also while a second lamp beside it is lit; with
// one lead left free it reads nothing.
TEST_F(EveryElementSchematicControl, AVoltmeterAcrossAnOpenSwitchReadsTheLineVoltage)
{
    enum class Across { theSwitch, theLamp, theLampBesideAnother, oneLeadFree };
    struct Case {
        Across across;
        double open;
        double closed;
    };
    const Case cases[] = {
        {Across::theSwitch, 220.0, 0.0},
        {Across::theLamp, 0.0, 220.0},
        {Across::theLampBesideAnother, 0.0, 220.0},
        {Across::oneLeadFree, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.across));
        CElectricObj* sw = NewDrawingWithSwitch();
        ASSERT_NE(Place(kFuseLampLib, "RL", 200, 90, "L1"), nullptr);
        const int top = c.across == Across::theSwitch || c.across == Across::oneLeadFree ? 0 : 90;
        CElectricObj* voltmeter = Place(kMeterLib, "V", 300, top, "V1");
        ASSERT_TRUE(sw && voltmeter);
        CElectricObj* other = nullptr;
        if (c.across == Across::theLampBesideAnother) {
            other = Place(kSwitchLib, "TS-a", 400, 0, "S2");
            ASSERT_NE(other, nullptr);
            ASSERT_NE(Place(kFuseLampLib, "RL", 400, 90, "L2"), nullptr);
            Ladder({{2}, {2}});
        } else {
            Ladder({{2}});
        }
        Wire(245, top, 345, top);
        if (c.across != Across::oneLeadFree)
            Wire(245, top + 90, 345, top + 90);
        StartRunWithChart();
        if (other)
            Click(other);
        Tick(2);
        EXPECT_TRUE(ReadsAbout(voltmeter->ReadingVoltage(), c.open, "V")) << "open";
        Click(sw);
        Tick(2);
        EXPECT_TRUE(ReadsAbout(voltmeter->ReadingVoltage(), c.closed, "V")) << "closed";
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// The meters on three-phase: the ammeter A in the middle line between the knife switch on 3P380V
// and the 2,200 W motor reads the motor's line current 2200 / 380 A once the switch is closed, and
// the voltmeter V across the two outer lines behind the switch reads 380 V once it is closed.
TEST_F(EveryElementSchematicControl, TheMetersReadAThreePhaseMotorsLineCurrentAndLineVoltage)
{
    ASSERT_TRUE(NewDrawing());
    ASSERT_NE(Place(kPowerLib, "3P380V", 0, 0, "SRC"), nullptr);
    CElectricObj* knife = Place(kSwitchLib, "KS", 0, 90, "KS1");
    CElectricObj* ammeter = Place(kMeterLib, "A", 0, 180, "A1");
    CElectricObj* motor = Place(kMotorLib, "IM-3P", 0, 270, "M1");
    CElectricObj* voltmeter = Place(kMeterLib, "V", 200, 90, "V1");
    ASSERT_TRUE(knife && ammeter && motor && voltmeter);
    Wire(25, 180, 25, 270);
    Wire(65, 180, 65, 270);
    WirePath({{25, 180}, {25, 160}, {245, 160}, {245, 180}});
    WirePath({{65, 180}, {65, 200}, {300, 200}, {300, 80}, {245, 80}, {245, 90}});
    StartRunWithChart();
    Tick(2);
    EXPECT_TRUE(MetersAbout(ammeter->ReadingCurrent(), 0.0, "A")) << "open";
    EXPECT_TRUE(ReadsAbout(voltmeter->ReadingVoltage(), 0.0, "V")) << "open";
    Click(knife);
    Tick(2);
    EXPECT_EQ(motor->GetPowered(), 1);
    EXPECT_TRUE(MetersAbout(ammeter->ReadingCurrent(), kMotor3P380, "A")) << "closed";
    EXPECT_TRUE(ReadsAbout(voltmeter->ReadingVoltage(), 380.0, "V")) << "closed";
    StopRun();
    EXPECT_EQ(Said(), "");
}

// The ammeter A in the supply's return line of two 60 W lamp branches on AC220V, each behind its
// own switch: it reads one lamp's 60 / 220 A with S1 closed and both lamps' 120 / 220 A once S2 is
// closed too.
TEST_F(EveryElementSchematicControl, TheAmmeterInTheSupplyLineReadsTheSumOfItsBranches)
{
    ASSERT_TRUE(NewDrawing());
    ASSERT_NE(Place(kPowerLib, "AC220V", 0, 0, "SRC"), nullptr);
    CElectricObj* ammeter = Place(kMeterLib, "A", 0, 90, "A1");
    CElectricObj* s1 = Place(kSwitchLib, "TS-a", 200, 0, "S1");
    CElectricObj* s2 = Place(kSwitchLib, "TS-a", 400, 0, "S2");
    ASSERT_NE(Place(kFuseLampLib, "RL", 200, 90, "L1"), nullptr);
    ASSERT_NE(Place(kFuseLampLib, "RL", 400, 90, "L2"), nullptr);
    ASSERT_TRUE(ammeter && s1 && s2);
    Wire(45, 0, 245, 0);
    Wire(245, 0, 445, 0);
    Wire(45, 180, 45, 270);
    Wire(45, 270, 245, 270);
    Wire(245, 180, 245, 270);
    Wire(245, 270, 445, 270);
    Wire(445, 180, 445, 270);
    StartRunWithChart();
    Tick(1);
    EXPECT_TRUE(MetersAbout(ammeter->ReadingCurrent(), 0.0, "A")) << "both open";
    Click(s1);
    Tick(2);
    EXPECT_TRUE(MetersAbout(ammeter->ReadingCurrent(), kLamp220, "A")) << "S1 closed";
    Click(s2);
    Tick(2);
    EXPECT_TRUE(MetersAbout(ammeter->ReadingCurrent(), 2 * kLamp220, "A")) << "both closed";
    EXPECT_EQ(Trace("L1"), "01111");
    EXPECT_EQ(Trace("L2"), "00011");
    StopRun();
    EXPECT_EQ(Said(), "");
}

// A timer whose coil is supplied again before its time is up starts its time afresh: the on-delay
// timer T-ON (3 s) supplied in steps 3 to 22 (20 steps, short of its 32) and again from step 25
// comes on in the 32nd step from there, 56; the off-delay timer T-OFF (3 s) dropped in step 11,
// supplied again in steps 21 to 25 and dropped in step 26 stays on and goes off in the 32nd step
// after the last drop, 57.
TEST_F(EveryElementSchematicControl, ATimerSuppliedAgainBeforeItsTimeStartsItsTimeAfresh)
{
    struct Case {
        const char* coil;
        std::vector<std::pair<int, int>> supplied;
        int steps;
        std::vector<std::pair<int, int>> output;
    };
    const Case cases[] = {
        {"T-ON", {{3, 22}, {25, 58}}, 58, {{56, 58}}},
        {"T-OFF", {{3, 10}, {21, 25}}, 58, {{3, 56}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coil);
        CElectricObj* sw = NewDrawingWithSwitch();
        ASSERT_NE(sw, nullptr);
        ASSERT_NE(Place(kOutputCoilLib, c.coil, 200, 90, "T1"), nullptr);
        Ladder({{2}});
        StartRunWithChart();
        for (int step = 1; step <= c.steps; ++step) {
            for (const auto& [from, to] : c.supplied)
                if (step == from || step == to + 1)
                    Click(sw);
            Tick(1);
        }
        EXPECT_EQ(Trace("S1"), StepsOn(c.steps, c.supplied));
        EXPECT_EQ(Trace("T1"), StepsOn(c.steps, c.output));
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}
