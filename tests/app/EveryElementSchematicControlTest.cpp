// Every load, relay, timer, counter, meter and drawn symbol of the schematic palette (KS, and IEC
// where a case runs both), dropped from the palette of the running program into its standard
// circuit, wired with the wire tool, run on the main frame's clock with the timing chart open, and
// read as a teacher reads it: whether a load is lit or sounding as its switch and contacts say, the
// current and the voltage on its label, and the traces of coil and load on the chart step by step.
//
// Expected values come from the ratings the palette's elements carry and the engine's rules. A
// load draws its power over the voltage across it: a 60 W lamp on 220 V 60 / 220 = 0.273 A, a 10 W
// bell, buzzer or relay coil 10 / 220 = 0.045 A. One step is 100 ms. A contact takes the state its
// coil published at the end of the step before, so the load behind it follows the coil one step
// later. An on-delay timer set to s seconds switches its output on in the (10 s + 2)-th step its
// coil is energised; an off-delay timer switches on with its coil and off in the (10 s + 2)-th step
// after the coil lost its supply; a flicker relay set to s seconds starts off, and each of its
// phases lasts 10 s + 2 steps, the first one step less.
#include "tests/app/EveryElementSchematicFixture.h"

// Every lamp, bell and buzzer of the palette, KS and IEC, behind the switch TS-a on AC220V: dark
// or silent until the switch is closed in the third step, lit or sounding for three steps, and dark
// again once it is opened; lit it draws its rating over 220 V.
TEST_F(EveryElementSchematicControl, EveryLampBellAndBuzzerIsOnAsItsSwitchSaysAndReadsItsCurrent)
{
    struct Case {
        int library;
        const char* element;
        double amperes;
    };
    const Case cases[] = {
        {kFuseLampLib, "RL", kLamp220}, {kFuseLampLib, "GL", kLamp220}, {kFuseLampLib, "YL", kLamp220},
        {kFuseLampLib, "WL", kLamp220}, {kFuseLampLib, "OL", kLamp220}, {kBellLib, "BZ", kBell220},
        {kBellLib, "BL", kBell220},
    };
    for (int s : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.element) + (s ? " (IEC)" : " (KS)"));
            standard = s;
            CElectricObj* sw = NewDrawingWithSwitch();
            CElectricObj* load = Place(c.library, c.element, 200, 90, "L1");
            ASSERT_TRUE(sw && load);
            Ladder({{2}});
            StartRunWithChart();
            auto expectLoad = [&](bool on, const char* when) {
                EXPECT_EQ(load->GetPowered(), on ? 1 : 0) << when;
                EXPECT_TRUE(ReadsAbout(load->ReadingCurrent(), on ? c.amperes : 0.0, "the current")) << when;
                EXPECT_TRUE(ReadsAbout(load->ReadingVoltage(), on ? 220.0 : 0.0, "the voltage")) << when;
            };
            Tick(2);
            expectLoad(false, "before the switch");
            Click(sw);
            Tick(3);
            expectLoad(true, "switched on");
            Click(sw);
            Tick(2);
            expectLoad(false, "switched off");
            EXPECT_EQ(Trace("L1"), "0011100");
            StopRun();
            EXPECT_EQ(Said(), "");
        }
}

// Every relay coil of the palette (MC, R, X), KS and IEC, behind the push button PB-a, held down in
// steps 3 to 5, with its contacts of the same name in four more branches, each before a lamp: the
// a contact (L1), the b contact (L2), and the change-over contact c fed on its a side (L3) and on
// its b side (L4). The coil draws 10 W over 220 V while the button is held; the lamps follow it one
// step later.
TEST_F(EveryElementSchematicControl, EveryRelaysContactsCloseAndOpenWithItsCoil)
{
    for (int s : {0, 1})
        for (const char* coilName : {"MC", "R", "X"}) {
            SCOPED_TRACE(std::string(coilName) + (s ? " (IEC)" : " (KS)"));
            standard = s;
            ASSERT_TRUE(NewDrawing());
            ASSERT_NE(Place(kPowerLib, "AC220V", 0, 0, "SRC"), nullptr);
            CElectricObj* pb = Place(kSwitchLib, "PB-a", 200, 0, "PB1");
            CElectricObj* coil = Place(kOutputCoilLib, coilName, 200, 90, "K1");
            ASSERT_TRUE(pb && coil);
            const char* contacts[] = {"a", "b", "c", "c"};
            std::vector<CElectricObj*> lamps;
            for (int i = 0; i < 4; ++i) {
                const int x = 400 + 200 * i;
                ASSERT_NE(Place(kContactLib, contacts[i], x, 0, "K1"), nullptr) << contacts[i];
                lamps.push_back(Place(kFuseLampLib, "RL", x, 90, "L" + std::to_string(i + 1)));
                ASSERT_NE(lamps.back(), nullptr);
            }
            Ladder({{2}, {2}, {2}, {2, 30}, {2, 60}});
            StartRunWithChart();
            Tick(2);
            Push(pb, true);
            Tick(1);
            EXPECT_TRUE(ReadsAbout(coil->ReadingCurrent(), kBell220, "the coil's current"));
            Tick(2);
            Push(pb, false);
            Tick(2);
            EXPECT_TRUE(ReadsAbout(coil->ReadingCurrent(), 0.0, "the coil's current")) << "let go";
            EXPECT_EQ(Trace("K1"), "0011100");
            const std::string follows = "0001110";
            const std::string opposes = "1110001";
            EXPECT_EQ(Trace("L1"), follows) << "behind the a contact";
            EXPECT_EQ(Trace("L2"), opposes) << "behind the b contact";
            EXPECT_EQ(Trace("L3"), follows) << "behind the change-over contact's a side";
            EXPECT_EQ(Trace("L4"), opposes) << "behind the change-over contact's b side";
            EXPECT_EQ(lamps[0]->GetPowered(), 0);
            EXPECT_EQ(lamps[1]->GetPowered(), 1);
            EXPECT_TRUE(ReadsAbout(lamps[1]->ReadingCurrent(), kLamp220, "L2's current"));
            StopRun();
            EXPECT_EQ(Said(), "");
        }
}

// The self-holding circuit: the stop button PB-b and the start button PB-a in series before the
// contactor MC, an a contact of MC across the start button, and a lamp behind another a contact.
// Start held in steps 3 and 4 pulls the coil in; its holding contact, closed from step 4, keeps it
// in after the button is let go; stop held in steps 8 and 9 drops it, and it stays out.
TEST_F(EveryElementSchematicControl, ASelfHoldingContactorHoldsAfterStartAndDropsOnStop)
{
    ASSERT_TRUE(NewDrawing());
    ASSERT_NE(Place(kPowerLib, "AC220V", 0, 0, "SRC"), nullptr);
    CElectricObj* stop = Place(kSwitchLib, "PB-b", 200, 0, "STOP");
    CElectricObj* start = Place(kSwitchLib, "PB-a", 200, 90, "START");
    ASSERT_NE(Place(kOutputCoilLib, "MC", 200, 180, "MC1"), nullptr);
    ASSERT_NE(Place(kContactLib, "a", 300, 90, "MC1"), nullptr);
    ASSERT_NE(Place(kContactLib, "a", 400, 0, "MC1"), nullptr);
    ASSERT_NE(Place(kFuseLampLib, "RL", 400, 90, "L1"), nullptr);
    ASSERT_TRUE(stop && start);
    Ladder({{3}, {2}});
    Wire(245, 90, 345, 90);
    Wire(245, 180, 345, 180);
    StartRunWithChart();
    Tick(2);
    Push(start, true);
    Tick(2);
    Push(start, false);
    Tick(3);
    Push(stop, true);
    Tick(2);
    Push(stop, false);
    Tick(2);
    EXPECT_EQ(Trace("MC1"), StepsOn(11, {{3, 7}}));
    EXPECT_EQ(Trace("L1"), StepsOn(11, {{4, 8}}));
    StopRun();
    EXPECT_EQ(Said(), "");
}

// Every timer of the palette, KS and IEC, its coil behind the switch TS-a closed from step 3, with
// lamps behind its timed a contact (L1), its timed b contact (L2) and an instantaneous relay a
// contact of its name (L3; L2 for the flicker relay, which has no b contact). At the palette's
// setting, and at others typed into its dialog:
// - On-delay T-ON, 3 s: the output comes on in the 32nd energised step, step 34, and stays on while
//   the coil is supplied; the switch opens in step 41 and the output goes with it. At 1 s it comes
//   on in the 12th energised step, 14; at 0 s in the first, 3.
// - Off-delay T-OFF, 3 s: the output comes on with the coil in step 3; the switch opens in step 11
//   and the output goes off in the 32nd step from there, step 42; at 1 s in the 12th, step 22.
// - Flicker FLK, 1 s: off for 11 steps (3 to 13), on for 12 (14 to 25), off for 12 (26 to 37), on
//   for 12 (38 to 49), ...; the switch opens in step 53. At 2 s: off for 21 steps (3 to 23), on for
//   22 (24 to 45), off from 46.
// The timer's box shows whole seconds: in step 22 the on-delay timer (energised for 20 steps,
// ticked 19 times) shows 1, the off-delay timer (11 steps after its coil dropped) 3 - 1 = 2, the
// flicker relay (9 steps into a phase) 0.
TEST_F(EveryElementSchematicControl, EveryTimersContactsSwitchAfterItsSetTime)
{
    struct Case {
        const char* coil;
        const char* setting; // typed into its dialog; "" keeps the palette's
        const char* timedA;
        const char* timedB; // "" where the library has none
        int openStep;       // the first step the coil is without supply
        int steps;
        std::vector<std::pair<int, int>> output;
        int shownInStep22; // -1: not looked at
    };
    const Case cases[] = {
        {"T-ON", "", "T-a", "T-b", 41, 44, {{34, 40}}, 1},
        {"T-ON", "1", "T-a", "T-b", 20, 22, {{14, 19}}, -1},
        {"T-ON", "0", "T-a", "T-b", 10, 12, {{3, 9}}, -1},
        {"T-OFF", "", "TOFF-a", "TOFF-b", 11, 45, {{3, 41}}, 2},
        {"T-OFF", "1", "TOFF-a", "TOFF-b", 11, 25, {{3, 21}}, -1},
        {"FLK", "", "FLK-a", "", 53, 54, {{14, 25}, {38, 49}}, 0},
        {"FLK", "2", "FLK-a", "", 53, 54, {{24, 45}}, -1},
    };
    for (int s : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.coil) + " set to " + (*c.setting ? c.setting : "the palette's") +
                         (s ? " (IEC)" : " (KS)"));
            standard = s;
            CElectricObj* sw = NewDrawingWithSwitch();
            ASSERT_NE(sw, nullptr);
            CElectricObj* coil = Place(kOutputCoilLib, c.coil, 200, 90, "T1");
            ASSERT_NE(coil, nullptr);
            if (*c.setting)
                Answer(coil, {{elementdlg::kIdSetValue, c.setting}});
            const bool hasB = *c.timedB != 0;
            const std::vector<const char*> contacts =
                hasB ? std::vector<const char*>{c.timedA, c.timedB, "a"} : std::vector<const char*>{c.timedA, "a"};
            for (std::size_t i = 0; i < contacts.size(); ++i) {
                const int x = 400 + 200 * static_cast<int>(i);
                ASSERT_NE(Place(kContactLib, contacts[i], x, 0, "T1"), nullptr) << contacts[i];
                ASSERT_NE(Place(kFuseLampLib, "RL", x, 90, "L" + std::to_string(i + 1)), nullptr);
            }
            Ladder(std::vector<Branch>(contacts.size() + 1, Branch{2}));
            StartRunWithChart();
            Tick(2);
            Click(sw);
            for (int step = 3; step <= c.steps; ++step) {
                if (step == c.openStep) {
                    // The coil draws its 5 W over 220 V while it is supplied, whatever its output
                    // does.
                    EXPECT_TRUE(ReadsAbout(coil->ReadingCurrent(), 5.0 / 220.0, "the coil's current")) << "supplied";
                    EXPECT_TRUE(ReadsAbout(coil->ReadingVoltage(), 220.0, "the coil's voltage")) << "supplied";
                    Click(sw);
                }
                Tick(1);
                if (step == 22 && c.shownInStep22 >= 0)
                    EXPECT_EQ(coil->GetAccumulator(), c.shownInStep22) << "the seconds in its box";
            }
            EXPECT_EQ(Trace("S1"), StepsOn(c.steps, {{3, c.openStep - 1}}));
            EXPECT_EQ(Trace("T1"), StepsOn(c.steps, c.output)) << "the timer's output";
            std::vector<std::pair<int, int>> later;
            for (const auto& [from, to] : c.output)
                later.emplace_back(from + 1, to + 1);
            EXPECT_EQ(Trace("L1"), StepsOn(c.steps, later)) << "behind the timed a contact";
            if (hasB) {
                std::string opposite = StepsOn(c.steps, later);
                for (char& ch : opposite)
                    ch = ch == '1' ? '0' : '1';
                EXPECT_EQ(Trace("L2"), opposite) << "behind the timed b contact";
            }
            EXPECT_TRUE(ReadsAbout(coil->ReadingCurrent(), 0.0, "the coil's current")) << "without supply";
            const std::string instant = hasB ? "L3" : "L2";
            EXPECT_EQ(Trace(instant), StepsOn(c.steps, {{4, c.openStep}})) << "behind the instantaneous a contact";
            StopRun();
            EXPECT_EQ(Said(), "");
        }
}

// The fault: a bell or buzzer named in its property dialog sounded but read 0.00 A on its label:
// the dialog stored its power as 0 W, as for an element without a rating. Named, the 10 W buzzer
// keeps its rating and reads 10 / 220 A while sounding.
TEST_F(EveryElementSchematicControl, ABuzzerNamedInItsDialogKeepsItsRatingAndReadsItsCurrent)
{
    CElectricObj* sw = NewDrawingWithSwitch();
    CElectricObj* buzzer = Place(kBellLib, "BZ", 200, 90, "BZ1");
    ASSERT_TRUE(sw && buzzer);
    EXPECT_EQ(buzzer->GetPower(), 10);
    Ladder({{2}});
    StartRunWithChart();
    Click(sw);
    Tick(1);
    EXPECT_EQ(buzzer->GetPowered(), 1);
    EXPECT_TRUE(ReadsAbout(buzzer->ReadingCurrent(), kBell220, "the buzzer's current"));
    StopRun();
    EXPECT_EQ(Said(), "");
}

// The bell and the buzzer of the palette, KS and IEC, behind TS-a on AC220V, with the rating their
// drawing brings (their dialog greys it). The 10 W part draws 10 / 220 = 0.045 A, 0.05 A in its
// label's hundredths: that is over 0.04 A and not over 0.05 A; 220 V is over 219 V and not over
// 220 V. A rating of 0 A and 0 V, which drawings named in the dialog of an earlier build hold, is no
// limit. Switched on in step 3, every part sounds in that step and reads its current and voltage;
// a part over its rating trips in the next (a load's first overload is forgiven): its trip flag is
// set and it is turned off (state 0), which the view shows as the red cross. One within its rating
// sounds on, untripped, and reads its current and voltage in every step.
TEST_F(EveryElementSchematicControl, ABellOrBuzzerTripsJustAboveTheRatingItsDrawingBringsAndNotAtIt)
{
    struct Case {
        std::int64_t hundredths;
        std::int32_t volts;
        bool trips;
    };
    const Case cases[] = {{5, 250, false}, {4, 250, true}, {500, 220, false}, {500, 219, true}, {0, 0, false}};
    for (int s : {0, 1})
        for (const char* element : {"BZ", "BL"})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(element) + (s ? " (IEC)" : " (KS)") + " rated " +
                             std::to_string(c.hundredths) + " hundredths of an ampere, " + std::to_string(c.volts) +
                             " V");
                standard = s;
                CElectricObj* sw = NewDrawingWithSwitch();
                CElectricObj* load = Place(kBellLib, element, 200, 90, "B1");
                ASSERT_TRUE(sw && load);
                load->SetMaxCurrentHundredths(c.hundredths);
                load->SetMaxVoltage(c.volts);
                Ladder({{2}});
                StartRunWithChart();
                Tick(2);
                Click(sw);
                Tick(1);
                EXPECT_EQ(load->GetPowered(), 1) << "sounding in its first step";
                EXPECT_TRUE(ReadsAbout(load->ReadingCurrent(), kBell220, "the current"));
                EXPECT_TRUE(ReadsAbout(load->ReadingVoltage(), 220.0, "the voltage"));
                Tick(4);
                EXPECT_EQ(load->IsTripped(), c.trips ? 1 : 0);
                if (c.trips) {
                    EXPECT_EQ(load->GetState(), 0) << "turned off";
                } else {
                    EXPECT_EQ(load->GetPowered(), 1);
                    EXPECT_TRUE(ReadsAbout(load->ReadingCurrent(), kBell220, "the current"));
                    EXPECT_TRUE(ReadsAbout(load->ReadingVoltage(), 220.0, "the voltage"));
                    EXPECT_EQ(Trace("B1"), "0011111");
                }
                StopRun();
                EXPECT_EQ(Said(), "");
            }
}

// The fault: an off-delay timer whose coil was never supplied closed its a contact and opened its b
// contact in the first step of every run (the lamp behind the a contact flashed, the one behind the
// b contact went dark for a step): the run started the timer as if it were running on.
TEST_F(EveryElementSchematicControl, AnOffDelayTimersContactsStayAtRestUntilItsCoilIsSupplied)
{
    ASSERT_TRUE(NewDrawing());
    ASSERT_NE(Place(kPowerLib, "AC220V", 0, 0, "SRC"), nullptr);
    ASSERT_NE(Place(kSwitchLib, "TS-a", 200, 0, "S1"), nullptr);
    ASSERT_NE(Place(kOutputCoilLib, "T-OFF", 200, 90, "T1"), nullptr);
    ASSERT_NE(Place(kContactLib, "TOFF-a", 400, 0, "T1"), nullptr);
    ASSERT_NE(Place(kFuseLampLib, "RL", 400, 90, "L1"), nullptr);
    ASSERT_NE(Place(kContactLib, "TOFF-b", 600, 0, "T1"), nullptr);
    ASSERT_NE(Place(kFuseLampLib, "RL", 600, 90, "L2"), nullptr);
    Ladder({{2}, {2}, {2}});
    StartRunWithChart();
    Tick(4);
    EXPECT_EQ(Trace("T1"), "0000");
    EXPECT_EQ(Trace("L1"), "0000");
    EXPECT_EQ(Trace("L2"), "1111");
    StopRun();
    EXPECT_EQ(Said(), "");
}

// The counter CNT, KS and IEC, its coil supplied through TS-a from step 2, its count input (left,
// upper) behind the push button P1 and its reset input (left, lower) behind R1, with lamps behind
// its a contact (L1) and b contact (L2). P1 is pressed in step 4, held in steps 7 and 8 (one
// count), pressed in step 11: at the palette's preset 3 the third count reaches it in step 11; at
// a preset of 2 typed into its dialog the second, in step 7. R1 pressed in step 15 resets it; P1
// in step 18 counts one again, short of either preset.
TEST_F(EveryElementSchematicControl, TheCounterReachesItsPresetByPulsesAndIsReset)
{
    struct Case {
        int standard;
        const char* preset; // "" keeps the palette's
        int reached;
    };
    const Case cases[] = {{0, "", 11}, {1, "", 11}, {0, "2", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.standard ? "IEC" : "KS") + " preset " + (*c.preset ? c.preset : "3"));
        standard = c.standard;
        ASSERT_TRUE(NewDrawing());
        ASSERT_NE(Place(kPowerLib, "AC220V", 0, 0, "SRC"), nullptr);
        CElectricObj* reset = Place(kSwitchLib, "PB-a", 200, 0, "R1");
        CElectricObj* count = Place(kSwitchLib, "PB-a", 300, 0, "P1");
        CElectricObj* sw = Place(kSwitchLib, "TS-a", 500, 0, "S1");
        CElectricObj* counter = Place(kOutputCoilLib, "CNT", 500, 90, "C1");
        ASSERT_TRUE(reset && count && sw && counter);
        if (*c.preset)
            Answer(counter, {{elementdlg::kIdSetValue, c.preset}});
        ASSERT_NE(Place(kContactLib, "CNT-a", 700, 0, "C1"), nullptr);
        ASSERT_NE(Place(kFuseLampLib, "RL", 700, 90, "L1"), nullptr);
        ASSERT_NE(Place(kContactLib, "CNT-b", 900, 0, "C1"), nullptr);
        ASSERT_NE(Place(kFuseLampLib, "RL", 900, 90, "L2"), nullptr);
        // The top rail over every branch's top, the return rail under the coil's and the lamps'.
        const int tops[] = {45, 245, 345, 545, 745, 945};
        for (std::size_t i = 0; i + 1 < std::size(tops); ++i)
            Wire(tops[i], 0, tops[i + 1], 0);
        Wire(45, 90, 45, 270);
        Wire(45, 270, 545, 270);
        for (int x : {545, 745, 945}) {
            Wire(x, 180, x, 270);
            if (x != 945)
                Wire(x, 270, x + 200, 270);
        }
        WirePath({{245, 90}, {245, 145}, {500, 145}});
        WirePath({{345, 90}, {345, 125}, {500, 125}});
        StartRunWithChart();
        auto pulse = [&](CElectricObj* button, int held) {
            Push(button, true);
            Tick(held);
            Push(button, false);
        };
        Tick(1);
        Click(sw);
        Tick(2);         // steps 2, 3
        pulse(count, 1); // 4
        Tick(2);         // 5, 6
        pulse(count, 2); // 7, 8
        Tick(2);         // 9, 10
        pulse(count, 1); // 11
        Tick(3);         // 12 to 14
        EXPECT_TRUE(ReadsAbout(counter->ReadingCurrent(), 5.0 / 220.0, "the counter's current"));
        pulse(reset, 1); // 15
        Tick(2);         // 16, 17
        pulse(count, 1); // 18
        Tick(1);         // 19
        EXPECT_EQ(Trace("C1"), StepsOn(19, {{c.reached, 14}})) << "the counter's output";
        EXPECT_EQ(Trace("L1"), StepsOn(19, {{c.reached + 1, 15}})) << "behind the a contact";
        EXPECT_EQ(Trace("L2"), StepsOn(19, {{1, c.reached}, {16, 19}})) << "behind the b contact";
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// The ammeter A in series with a 60 W lamp behind TS-a, and the voltmeter V across the rails, on
// AC220V: the ammeter reads the lamp's 60 / 220 A while it is lit and 0 A while it is dark; the
// voltmeter reads the line's 220 V throughout.
TEST_F(EveryElementSchematicControl, TheAmmeterReadsTheLoadsCurrentAndTheVoltmeterTheLineVoltage)
{
    for (int s : {0, 1}) {
        SCOPED_TRACE(s ? "IEC" : "KS");
        standard = s;
        CElectricObj* sw = NewDrawingWithSwitch();
        CElectricObj* ammeter = Place(kMeterLib, "A", 200, 90, "A1");
        CElectricObj* lamp = Place(kFuseLampLib, "RL", 200, 180, "L1");
        CElectricObj* voltmeter = Place(kMeterLib, "V", 400, 0, "V1");
        ASSERT_TRUE(sw && ammeter && lamp && voltmeter);
        Ladder({{3}, {1}});
        StartRunWithChart();
        Tick(2);
        EXPECT_TRUE(MetersAbout(ammeter->ReadingCurrent(), 0.0, "A")) << "dark";
        EXPECT_TRUE(ReadsAbout(voltmeter->ReadingVoltage(), 220.0, "V")) << "dark";
        Click(sw);
        Tick(2);
        EXPECT_EQ(lamp->GetPowered(), 1);
        EXPECT_TRUE(MetersAbout(ammeter->ReadingCurrent(), kLamp220, "A")) << "lit";
        EXPECT_TRUE(ReadsAbout(voltmeter->ReadingVoltage(), 220.0, "V")) << "lit";
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// The contactor's three-pole main contact MC-3P between the knife switch KS on 3P380V and the
// three-phase motor IM-3P; its coil MC of the same name on AC220V behind TS-a, closed in step 3.
// The motor starts a step after the coil, drawing 2,200 W over 380 V.
TEST_F(EveryElementSchematicControl, TheContactorsMainContactStartsTheMotorWithItsCoil)
{
    ASSERT_TRUE(NewDrawing());
    ASSERT_NE(Place(kPowerLib, "3P380V", 0, 0, "SRC"), nullptr);
    CElectricObj* knife = Place(kSwitchLib, "KS", 0, 90, "KS1");
    ASSERT_NE(Place(kContactLib, "MC-3P", 0, 180, "MC1"), nullptr);
    CElectricObj* motor = Place(kMotorLib, "IM-3P", 0, 270, "M1");
    ASSERT_NE(Place(kPowerLib, "AC220V", 200, 0, "SRC2"), nullptr);
    CElectricObj* sw = Place(kSwitchLib, "TS-a", 400, 0, "S1");
    ASSERT_NE(Place(kOutputCoilLib, "MC", 400, 90, "MC1"), nullptr);
    ASSERT_TRUE(knife && motor && sw);
    Wire(245, 0, 445, 0);
    Wire(245, 90, 245, 270);
    Wire(245, 270, 445, 270);
    Wire(445, 180, 445, 270);
    StartRunWithChart();
    Click(knife);
    Tick(2);
    Click(sw);
    Tick(3);
    EXPECT_EQ(Trace("MC1"), "00111");
    EXPECT_EQ(Trace("M1"), "00011");
    EXPECT_TRUE(ReadsAbout(motor->ReadingCurrent(), kMotor3P380, "the motor's current"));
    StopRun();
    EXPECT_EQ(Said(), "");
}

// The terminal blocks, the inductance symbols and the drawn shapes of the palette, KS and IEC. A
// block or coil with a through path down its middle (TB1, TB3, L, CT) stands in the lamp's line
// and passes its current; the others (TB2, TB-H, TR-1P, the drawn shapes) are dropped beside the
// circuit. The lamp behind TS-a lights as it would without them, and nothing is said.
TEST_F(EveryElementSchematicControl, TerminalBlocksInductancesAndDrawnShapesChangeNothing)
{
    struct Case {
        int library;
        const char* element;
        bool inLine;
    };
    const Case cases[] = {
        {kTerminalLib, "TB1", true},       {kTerminalLib, "TB3", true},       {kInductanceLib, "L", true},
        {kInductanceLib, "CT", true},      {kTerminalLib, "TB2", false},      {kTerminalLib, "TB-H", false},
        {kInductanceLib, "TR-1P", false},  {kDiagramLib, "Line", false},      {kDiagramLib, "Arrow", false},
        {kDiagramLib, "Rectangle", false}, {kDiagramLib, "RoundRect", false}, {kDiagramLib, "Ellipse", false},
        {kDiagramLib, "Panel", false},
    };
    for (int s : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.element) + (s ? " (IEC)" : " (KS)"));
            standard = s;
            CElectricObj* sw = NewDrawingWithSwitch();
            ASSERT_NE(sw, nullptr);
            // A drawn shape has no name and no cell of its own: it is only dropped.
            if (c.library == kDiagramLib)
                ASSERT_NE(Drop(c.library, c.element, 500, 90), nullptr);
            else
                ASSERT_NE(Place(c.library, c.element, c.inLine ? 200 : 500, 90, "X1"), nullptr);
            CElectricObj* lamp = Place(kFuseLampLib, "RL", 200, c.inLine ? 180 : 90, "L1");
            ASSERT_NE(lamp, nullptr);
            Ladder({{c.inLine ? 3 : 2}});
            StartRunWithChart();
            Tick(2);
            Click(sw);
            Tick(2);
            EXPECT_EQ(Trace("L1"), "0011");
            EXPECT_TRUE(ReadsAbout(lamp->ReadingCurrent(), kLamp220, "the lamp's current"));
            StopRun();
            EXPECT_EQ(Said(), "");
        }
}
