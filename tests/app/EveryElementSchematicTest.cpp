// Every motor, protective device and hand switch of the schematic palette (KS), dropped from the
// palette of the running program into its standard circuit, wired with the wire tool, run on the
// main frame's clock with the timing chart open, and read as a teacher reads it: whether the load
// runs or stands as its contacts say, its trace and the switch's on the chart, the current and the
// voltage on its label, and for a protective device the trip at a rating just below the load's
// current and none just above.
//
// Expected values come from the ratings the palette's elements carry and the engine's documented
// rule that a load draws its power over the voltage across it: a 750 W motor on 220 V draws
// 750 / 220 = 3.409 A (read 3.41), the 2,200 W three-phase motor on 380 V 2200 / 380 = 5.789 A
// (read 5.79), a 60 W lamp on 220 V 60 / 220 = 0.273 A (read 0.27). A meter (fuse, thermal relay,
// EOCR) shows hundredths: its reading lies within one hundredth of the load's current. The trip
// settings sit two or three hundredths either side of that, beyond any rounding of the reading.
#include "tests/app/EveryElementSchematicFixture.h"

#include "schematic/ElementHelpTopics.h"

#include <fstream>
#include <sstream>

namespace {

// A text file of the source tree, whole; empty when it cannot be read.
std::string ReadSourceText(const char* relative)
{
    std::ifstream in(std::string(ZARVO_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of one page of the element help book's source, from its "[key]" line to the next page.
std::string HelpPageBlock(const std::string& pages, const std::string& key)
{
    const std::size_t from = pages.find("\n[" + key + "]\n");
    if (from == std::string::npos)
        return {};
    const std::size_t to = pages.find("\n[", from + 1);
    return pages.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

} // namespace

// Every hand switch of the palette in its standard circuit: a single-phase switch in series with a
// 60 W lamp RL on AC220V (a change-over switch feeds the lamp from its a side or from its b side), a
// three-pole switch or breaker between 3P380V and the three-phase motor IM-3P. The learner operates
// it after two steps: a push button or a breaker's lever (category 1) is held for three steps and
// let go, a latching switch (category 2) is clicked, and clicked again three steps later. The
// switch's trace is on while it stands operated; the load runs where its contacts close the circuit
// (an a contact while operated, a b contact at rest).
TEST_F(EveryElementSchematic, EveryHandSwitchRunsItsLoadAsItsContactsSay)
{
    struct Case {
        const char* element;
        bool momentary; // category 1: back at rest when let go
        bool closedAtRest;
        bool threePhase;
        int top; // where the lamp's branch meets the switch on the top rail
    };
    const Case cases[] = {
        {"PB-a", true, false, false, 45}, {"PB-b", true, true, false, 45},   {"TS-a", false, false, false, 45},
        {"TS-b", false, true, false, 45}, {"TS-c", false, false, false, 30}, {"TS-c", false, true, false, 60},
        {"LS-a", true, false, false, 45}, {"LS-b", true, true, false, 45},   {"RS-a", false, false, false, 45},
        {"RS-b", false, true, false, 45}, {"RS-c", false, false, false, 30}, {"RS-c", false, true, false, 60},
        {"KS", false, false, true, 45},   {"MCCB", true, true, true, 45},    {"ELCB", true, true, true, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + (c.top == 30 ? " (a side)" : c.top == 60 ? " (b side)" : ""));
        const std::pair<CElectricObj*, CElectricObj*> parts = DrawSwitchBeforeLoad(c.element, c.threePhase, c.top);
        CElectricObj* sw = parts.first;
        CElectricObj* load = parts.second;
        ASSERT_NE(sw, nullptr);
        ASSERT_NE(load, nullptr);
        const double amperes = c.threePhase ? kMotor3P380 : kLamp220;
        const double volts = c.threePhase ? 380.0 : 220.0;

        StartRunWithChart();
        auto expectLoad = [&](bool on, const char* when) {
            EXPECT_EQ(load->GetPowered(), on ? 1 : 0) << when;
            EXPECT_TRUE(ReadsAbout(load->ReadingCurrent(), on ? amperes : 0.0, "the load's current")) << when;
            EXPECT_TRUE(ReadsAbout(load->ReadingVoltage(), on ? volts : 0.0, "the load's voltage")) << when;
        };
        Tick(2);
        expectLoad(c.closedAtRest, "at rest");
        Push(sw, true);
        if (!c.momentary)
            Push(sw, false);
        Tick(3);
        expectLoad(!c.closedAtRest, "operated");
        Push(sw, c.momentary ? false : true);
        if (!c.momentary)
            Push(sw, false);
        Tick(2);
        expectLoad(c.closedAtRest, "back at rest");
        EXPECT_EQ(Trace("S1"), "0011100");
        const std::string lit = c.closedAtRest ? "1100011" : "0011100";
        EXPECT_EQ(Trace(c.threePhase ? "M1" : "L1"), lit);
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// Every motor of the palette behind a switch on its supply: the DC motor on DC24V set to 200 V (a
// 750 W motor on 24 V would draw 31 A over its 20 A rating), the single-phase motor on AC220V, the
// three-phase motors behind the knife switch KS on 3P380V, the star-delta motor with its winding
// ends joined in star. Each stands until the switch is closed and then runs, drawing its power over
// its voltage; the star-delta motor in star draws a third of the current the same motor draws in
// delta, each winding having the line voltage over root three.
TEST_F(EveryElementSchematic, EveryMotorRunsOnceItsSwitchIsClosedAndReadsItsCurrent)
{
    struct Case {
        const char* element;
        int source; // 0 DC, 1 single-phase, 3 three-phase
        double amperes;
        double volts;
    };
    const Case cases[] = {
        {"DCM", 0, 750.0 / 200.0, 200.0},   {"IM-1P", 1, kMotor1P220, 220.0},          {"IM-3P", 3, kMotor3P380, 380.0},
        {"IM-3P-R", 3, kMotor3P380, 380.0}, {"IM-YD", 3, 5500.0 / 380.0 / 3.0, 380.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(NewDrawing());
        CElectricObj* sw = nullptr;
        CElectricObj* motor = nullptr;
        if (c.source == 3) {
            ASSERT_NE(Place(kPowerLib, "3P380V", 0, 0, "SRC"), nullptr);
            sw = Place(kSwitchLib, "KS", 0, 90, "S1");
            motor = Place(kMotorLib, c.element, 0, 180, "M1");
            if (std::string(c.element) == "IM-YD") {
                // U2, V2 and W2 joined: the star point.
                Wire(25, 270, 45, 270);
                Wire(45, 270, 65, 270);
            }
        } else {
            CElectricObj* source = Place(kPowerLib, c.source == 0 ? "DC24V" : "AC220V", 0, 0, "SRC");
            ASSERT_NE(source, nullptr);
            if (c.source == 0)
                Answer(source, {{elementdlg::kIdPresentVoltage, "200"}});
            sw = Place(kSwitchLib, "TS-a", 200, 0, "S1");
            motor = Place(kMotorLib, c.element, 200, 90, "M1");
            Ladder({{2}});
        }
        ASSERT_NE(sw, nullptr);
        ASSERT_NE(motor, nullptr);
        StartRunWithChart();
        Tick(2);
        EXPECT_EQ(motor->GetPowered(), 0) << "before the switch";
        EXPECT_TRUE(ReadsAbout(motor->ReadingCurrent(), 0.0, "the motor's current"));
        Push(sw, true);
        Push(sw, false);
        Tick(3);
        EXPECT_EQ(motor->GetPowered(), 1) << "once the switch is closed";
        EXPECT_TRUE(ReadsAbout(motor->ReadingCurrent(), c.amperes, "the motor's current"));
        EXPECT_TRUE(ReadsAbout(motor->ReadingVoltage(), c.volts, "the motor's voltage"));
        EXPECT_EQ(motor->IsTripped(), 0);
        EXPECT_EQ(Trace("M1"), "00111");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// Every protective device of the palette in the line of the motor it protects, switched on after
// two steps and run for eight more: the fuses F and F-10A and the EOCR's current path EOCR-a
// (which closes while its EOCR unit of the same name is supplied) before the single-phase motor on
// AC220V, the three-pole fuse F3 and the thermal relay THR between the knife switch and the
// three-phase motor on 3P380V. At the palette's rating and set just above the motor's current
// nothing trips and the device meters the motor's current; set just below it trips: a fuse blows
// and the motor stands, the thermal relay and the EOCR report the trip on the chart.
TEST_F(EveryElementSchematic, EveryProtectiveDeviceTripsJustBelowItsLoadAndNotJustAbove)
{
    enum class Kind { fuse, thermal, eocr };
    struct Case {
        const char* element;
        Kind kind;
        bool threePhase;
        const char* setting; // typed into 최대허용전류; "" keeps the palette's rating
        bool trips;
    };
    const Case cases[] = {
        {"F", Kind::fuse, false, "", false},         {"F", Kind::fuse, false, "3.43", false},
        {"F", Kind::fuse, false, "3.39", true},      {"F-10A", Kind::fuse, false, "", false},
        {"F-10A", Kind::fuse, false, "3.43", false}, {"F-10A", Kind::fuse, false, "3.39", true},
        {"F3", Kind::fuse, true, "", false},         {"F3", Kind::fuse, true, "5.82", false},
        {"F3", Kind::fuse, true, "5.76", true},      {"THR", Kind::thermal, true, "", false},
        {"THR", Kind::thermal, true, "5.82", false}, {"THR", Kind::thermal, true, "5.76", true},
        {"EOCR-a", Kind::eocr, false, "", false},    {"EOCR-a", Kind::eocr, false, "3.43", false},
        {"EOCR-a", Kind::eocr, false, "3.39", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " set to " + (*c.setting ? c.setting : "the palette's rating"));
        ASSERT_TRUE(NewDrawing());
        CElectricObj* sw = nullptr;
        CElectricObj* guard = nullptr;
        CElectricObj* motor = nullptr;
        const int library = c.kind == Kind::fuse      ? kFuseLampLib
                            : c.kind == Kind::thermal ? kOutputCoilLib
                                                      : kContactLib;
        const std::string name = c.kind == Kind::eocr ? "EOCR1" : "G1";
        if (c.threePhase) {
            ASSERT_NE(Place(kPowerLib, "3P380V", 0, 0, "SRC"), nullptr);
            sw = Place(kSwitchLib, "KS", 0, 90, "S1");
            guard = Place(library, c.element, 0, 180, name);
            motor = Place(kMotorLib, "IM-3P", 0, 270, "M1");
        } else {
            ASSERT_NE(Place(kPowerLib, "AC220V", 0, 0, "SRC"), nullptr);
            sw = Place(kSwitchLib, "TS-a", 200, 0, "S1");
            guard = Place(library, c.element, 200, 90, name);
            motor = Place(kMotorLib, "IM-1P", 200, 180, "M1");
            if (c.kind == Kind::eocr) {
                // The EOCR unit, supplied from the rails beside the motor's branch.
                ASSERT_NE(Place(kOutputCoilLib, "EOCR", 400, 0, name), nullptr);
                Ladder({{3}, {1}});
            } else {
                Ladder({{3}});
            }
        }
        ASSERT_NE(sw, nullptr);
        ASSERT_NE(guard, nullptr);
        ASSERT_NE(motor, nullptr);
        if (*c.setting) {
            Answer(guard, {{elementdlg::kIdMaxCurrent, c.setting}});
            const std::string said = Said();
            if (!said.empty()) {
                ADD_FAILURE() << "the dialog refused " << c.setting << " A (" << said
                              << "): a trip point to the hundredth of an ampere cannot be set";
                continue;
            }
        }
        const double amperes = c.threePhase ? kMotor3P380 : kMotor1P220;

        StartRunWithChart();
        Tick(2);
        Push(sw, true);
        Push(sw, false);
        Tick(8);
        EXPECT_EQ(guard->IsTripped(), c.trips ? 1 : 0) << "tripped";
        const bool motorRuns = !(c.trips && c.kind == Kind::fuse);
        EXPECT_EQ(motor->GetPowered(), motorRuns ? 1 : 0) << "the motor runs";
        EXPECT_TRUE(ReadsAbout(motor->ReadingCurrent(), motorRuns ? amperes : 0.0, "the motor's current"));
        if (!c.trips)
            EXPECT_TRUE(MetersAbout(guard->ReadingCurrent(), amperes, c.element));
        // A relay's trip shows on the chart from the step it tripped in (the motor's first); a fuse
        // carries the motor's current from that step and, blown, stops it in the next.
        if (c.kind == Kind::fuse)
            EXPECT_EQ(Trace(name).substr(0, 3), "001") << "the fuse on the chart";
        else
            EXPECT_EQ(Trace(name), c.trips ? "0011111111" : "0000000000") << "the relay's trip on the chart";
        EXPECT_EQ(Trace("M1"), motorRuns ? "0011111111" : "0010000000");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// The fault: the three-pole fuse F3 in the line of a three-phase motor read 0 A and never blew,
// whatever it was set to: it was measured between its terminals 0 and 1, two line ends of different
// poles. It meters the motor's current like the thermal relay, pole by pole, and blows when set
// below it (here to 5 A under the 2,200 W motor's 5.79 A on 380 V).
TEST_F(EveryElementSchematic, AThreePoleFuseMetersItsMotorsCurrentAndBlowsWhenSetBelowIt)
{
    for (const char* setting : {"", "5"}) {
        SCOPED_TRACE(*setting ? "set to 5 A" : "at the palette's 10 A");
        ASSERT_TRUE(NewDrawing());
        ASSERT_NE(Place(kPowerLib, "3P380V", 0, 0, "SRC"), nullptr);
        CElectricObj* sw = Place(kSwitchLib, "KS", 0, 90, "S1");
        CElectricObj* fuse = Place(kFuseLampLib, "F3", 0, 180, "F1");
        CElectricObj* motor = Place(kMotorLib, "IM-3P", 0, 270, "M1");
        ASSERT_TRUE(sw && fuse && motor);
        if (*setting)
            Answer(fuse, {{elementdlg::kIdMaxCurrent, setting}});
        StartRunWithChart();
        Tick(2);
        Push(sw, true);
        Push(sw, false);
        Tick(1);
        EXPECT_TRUE(MetersAbout(fuse->ReadingCurrent(), kMotor3P380, "F3")) << "in the first step it carries";
        Tick(4);
        const bool blows = *setting != 0;
        EXPECT_EQ(fuse->IsTripped(), blows ? 1 : 0);
        EXPECT_EQ(motor->GetPowered(), blows ? 0 : 1);
        EXPECT_EQ(Trace("M1"), blows ? "0010000" : "0011111");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// The fault: the EOCR's current path EOCR-a, in the line of a motor and closed by its supplied EOCR
// unit of the same name, read 0 A and never tripped, whatever it was set to: it was measured up to a
// fourth terminal, which only the three-pole thermal relay has. It meters the motor's current and
// trips when set below it (here to 3 A under the 750 W motor's 3.41 A on 220 V), not at 4 A.
TEST_F(EveryElementSchematic, TheEocrsCurrentPathMetersItsMotorsCurrentAndTripsWhenSetBelowIt)
{
    for (const char* setting : {"", "4", "3"}) {
        SCOPED_TRACE(*setting ? std::string("set to ") + setting + " A" : "at the palette's 100 A");
        CElectricObj* sw = NewDrawingWithSwitch();
        CElectricObj* path = Place(kContactLib, "EOCR-a", 200, 90, "EOCR1");
        CElectricObj* motor = Place(kMotorLib, "IM-1P", 200, 180, "M1");
        ASSERT_NE(Place(kOutputCoilLib, "EOCR", 400, 0, "EOCR1"), nullptr);
        ASSERT_TRUE(sw && path && motor);
        Ladder({{3}, {1}});
        if (*setting)
            Answer(path, {{elementdlg::kIdMaxCurrent, setting}});
        StartRunWithChart();
        Tick(2);
        Push(sw, true);
        Push(sw, false);
        Tick(1);
        EXPECT_TRUE(MetersAbout(path->ReadingCurrent(), kMotor1P220, "EOCR-a")) << "in the first step it carries";
        Tick(4);
        const bool trips = std::string(setting) == "3";
        EXPECT_EQ(path->IsTripped(), trips ? 1 : 0);
        // The trip is the relay's report, as a thermal relay's is: the chart shows it from the step
        // the current path tripped in; the path itself stays closed while its unit is supplied, and
        // a control circuit through the EOCR's contacts would stop the motor.
        EXPECT_EQ(Trace("EOCR1"), trips ? "0011111" : "0000000");
        EXPECT_EQ(Trace("M1"), "0011111");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// A quick click with the push tool, pressed and let go between two steps of the clock (a mouse
// click or a touchpad tap takes 0 to 80 ms, a step 100 ms), on every momentary switch of the
// palette, KS and IEC, in the standard circuits above. The run sees the button pressed in the step
// after the click, once: the load behind an a contact runs in that step alone, behind a b contact
// it stands in that step alone.
TEST_F(EveryElementSchematic, AClickQuickerThanAStepOperatesEveryMomentarySwitchForOneStep)
{
    struct Case {
        const char* element;
        bool closedAtRest;
        bool threePhase;
    };
    const Case cases[] = {
        {"PB-a", false, false}, {"PB-b", true, false}, {"LS-a", false, false},
        {"LS-b", true, false},  {"MCCB", true, true},  {"ELCB", true, true},
    };
    for (int s : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.element) + (s ? " (IEC)" : " (KS)"));
            standard = s;
            const std::pair<CElectricObj*, CElectricObj*> parts = DrawSwitchBeforeLoad(c.element, c.threePhase);
            CElectricObj* sw = parts.first;
            CElectricObj* load = parts.second;
            ASSERT_TRUE(sw && load);
            StartRunWithChart();
            Tick(2);
            Push(sw, true);
            Push(sw, false);
            EXPECT_NE(sw->GetState(), sw->GetInitialState()) << "shown pressed";
            Tick(1);
            EXPECT_NE(sw->GetState(), sw->GetInitialState()) << "held for the step after the click";
            Tick(1);
            EXPECT_EQ(sw->GetState(), sw->GetInitialState()) << "let go before the step after that";
            Tick(1);
            EXPECT_EQ(Trace(c.threePhase ? "M1" : "L1"), c.closedAtRest ? "11011" : "00100");
            StopRun();
            EXPECT_EQ(Said(), "");
        }
}

// Every switch of the palette's switch library, KS and IEC, pressed with the push tool, held over a
// step and let go, against what its page in the element help book says it does: a push button and
// a limit switch change only while they are pressed ("누르는 동안"), a toggle switch, a residual
// switch and the knife switch stay where a click leaves them. Each row names the page the element's
// description window shows and the sentence of that page that says so.
TEST_F(EveryElementSchematic, EverySwitchStaysOperatedAfterItsReleaseOnlyWhereItsPageSaysSo)
{
    struct Case {
        const char* element;
        const char* page;
        const char* says;
        bool staysAfterRelease;
    };
    const Case cases[] = {
        {"TS-a", "zv_toggle_switch_a", "손을 떼어도 유지됩니다.", true},
        {"TS-b", "zv_toggle_switch_b", "상태는 다음 클릭까지 유지됩니다.", true},
        {"TS-c", "zv_toggle_switch_c", "클릭할 때마다 공통 단자가 b쪽과 a쪽 사이를 오갑니다.", true},
        {"PB-a", "zv_push_switch_a", "누르고 있는 동안 접점이 닫히고, 마우스 버튼을 놓으면 열립니다.", false},
        {"PB-b", "zv_push_switch_b", "누르고 있는 동안 접점이 열려 회로가 끊어지고, 놓으면 다시 닫힙니다.", false},
        {"LS-a", "zv_micro_switch_a", "누르는 동안 접점이 닫힙니다.", false},
        {"LS-b", "zv_micro_switch_b", "누름 도구로 누르는 동안 접점이 열립니다.", false},
        {"RS-a", "zv_residual_switch_a", "클릭하면 닫힌 상태로 남고, 다시 클릭해야 열립니다.", true},
        {"RS-b", "zv_residual_switch_b", "클릭하면 열린 상태로 남아 회로가 끊어지고, 다시 클릭해야 복귀합니다.", true},
        {"RS-c", "zv_residual_switch_c", "클릭할 때마다 전환되어 그 상태로 남습니다.", true},
        {"KS", "zv_caver_knife_switch", "누름 도구로 클릭하면 투입(닫힘)과 개방(열림)이 바뀝니다.", true},
    };
    const std::string pages = ReadSourceText("content/help/book/topics.txt");
    ASSERT_FALSE(pages.empty());
    for (int s : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.element) + (s ? " (IEC)" : " (KS)"));
            EXPECT_NE(HelpPageBlock(pages, c.page).find(c.says), std::string::npos) << c.page;
            standard = s;
            ASSERT_TRUE(NewDrawing());
            CElectricObj* sw = Place(kSwitchLib, c.element, 0, 0, "S1");
            ASSERT_NE(sw, nullptr);
            const std::int32_t rest = sw->GetState();
            EXPECT_EQ(std::string(helptopic::KeyOfCode(
                          helptopic::DescriptionCode(sw->GetType(), sw->GetCategory(), rest, sw->GetTerminalCount()))),
                      c.page);
            StartRunWithChart();
            Tick(1);
            Push(sw, true);
            Tick(1);
            EXPECT_NE(sw->GetState(), rest) << "pressed";
            Tick(1);
            EXPECT_NE(sw->GetState(), rest) << "held";
            Push(sw, false);
            Tick(1);
            EXPECT_EQ(sw->GetState() != rest, c.staysAfterRelease) << "released";
            StopRun();
            EXPECT_EQ(sw->GetState(), rest) << "after the stop";
        }
}
