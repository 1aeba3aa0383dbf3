// Every motor, protective device and hand switch of the wiring palette, dragged from the palette of
// the running program into its standard circuit, wired with the connect tool from terminal to
// terminal, run on the main frame's clock with the timing chart open, and read as a teacher reads
// it: whether the load runs or stands as the contacts say, the traces of the switch and the load on
// the chart, the current and voltage labels ("보기 > 객체전류", "보기 > 객체전압"), and for a
// protective device the trip at a setting just below the load's current and none just above.
//
// The ratings are the teacher's, entered in each part's properties as the exercises have them: the
// supply's voltage, a motor's power (750 W single-phase and DC, 2,200 W three-phase) and rated
// voltage, a protective device's trip setting (최대허용전류). Expected values follow the engine's
// documented rule that a load draws its power over the voltage across it: 750 / 220 = 3.409 A
// ("3.41A"), 750 / 200 = 3.75 A on the DC supply set to 200 V, 2200 / 380 = 5.789 A ("5.79A"), the
// palette's 10 W lamp on 220 V 10 / 220 = 0.045 A ("0.05A"). The star-delta motor in star has the
// line voltage over root three on each winding and draws a third of its delta current: 1.93 A. A
// meter (a fuse, a heater, an EOCR) reads hundredths within one hundredth of the load's current; the
// trip settings lie two or three hundredths either side of it, beyond any rounding of that reading.
#include "tests/app/EveryElementWiringFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Every hand switch of the palette in its standard circuit: one contact of the switch between R of
// the single-phase 220 V supply and a white lamp (the palette's 10 W) returning to S; a change-over
// contact by its common and the side the operation closes; a knife switch or a breaker by its first
// pole. After two steps the learner operates it by its own spot (a momentary switch is held for
// three steps and let go, a latching one is switched, and switched back three steps later). The
// switch's trace is on while it stands operated or on; the lamp lights where the contact closes the
// circuit (an a contact while operated, a b contact at rest) and reads 0.05 A and 220 V while lit.
// The proximity and photo switches of the palette's switch group are detectors, not hand switches.
TEST_F(EveryElementWiring, EveryHandSwitchLightsItsLampAsItsContactsSay)
{
    constexpr int kPress = CPartKind::kMousePress;
    constexpr int kRelease = CPartKind::kMouseRelease;
    struct Op {
        int spot;
        int mode;
    };
    struct Case {
        const char* part;
        int device, from, to; // the contact wired into the lamp's circuit
        bool closedAtRest;
        std::vector<Op> on, off;
    };
    const Case cases[] = {
        {"토글스위치(2단)", 0, 1, 0, false, {{1, kPress}, {1, kRelease}}, {{1, kPress}, {1, kRelease}}},
        {"토글스위치(2단)", 0, 1, 2, true, {{1, kPress}, {1, kRelease}}, {{1, kPress}, {1, kRelease}}},
        {"토글스위치(3단)", 0, 1, 2, false, {{2, kPress}}, {{1, kPress}}},
        {"캠스위치(레버형)", 0, 2, 3, false, {{2, kPress}, {2, kRelease}}, {{4, kPress}, {4, kRelease}}},
        {"캠스위치(레버형)", 0, 0, 1, true, {{2, kPress}, {2, kRelease}}, {{4, kPress}, {4, kRelease}}},
        // The measuring selectors by a row their first measuring position closes: R joins 2-8 of
        // the ammeter selector, R-S joins 0-4 of the voltmeter selector.
        {"캠스위치(전류측정용)", 0, 2, 8, false, {{2, kPress}}, {{1, kPress}}},
        {"캠스위치(전압측정용)", 0, 0, 4, false, {{2, kPress}}, {{1, kPress}}},
        {"셀렉터스위치", 1, 0, 1, false, {{1, kPress}}, {{1, kPress}}},
        {"셀렉터스위치", 0, 0, 1, true, {{1, kPress}}, {{1, kPress}}},
        {"키스위치", 1, 0, 1, false, {{1, kPress}}, {{1, kPress}}},
        {"비상스위치", 0, 0, 1, true, {{1, kPress}}, {{1, kPress}}},
        {"정역스위치", 0, 0, 1, false, {{2, kPress}}, {{1, kPress}}},
        {"누름스위치", 1, 0, 1, false, {{1, kPress}}, {{1, kRelease}}},
        {"누름스위치", 0, 0, 1, true, {{1, kPress}}, {{1, kRelease}}},
        {"누름스위치(조광형)", 1, 0, 1, false, {{1, kPress}}, {{1, kRelease}}},
        {"발판스위치", 0, 0, 2, false, {{1, kPress}}, {{1, kRelease}}},
        {"발판스위치", 0, 0, 1, true, {{1, kPress}}, {{1, kRelease}}},
        {"리밋스위치(레버형)", 1, 0, 1, false, {{2, kPress}}, {{2, kRelease}}},
        {"리밋스위치(레버형)", 0, 0, 1, true, {{3, kPress}}, {{3, kRelease}}},
        {"마이크로스위치(장형)", 0, 0, 1, false, {{1, kPress}}, {{1, kRelease}}},
        {"마이크로스위치(단형)", 0, 0, 2, true, {{1, kPress}}, {{1, kRelease}}},
        {"조작잔류스위치", 1, 0, 1, false, {{1, kPress}, {1, kRelease}}, {{1, kPress}, {1, kRelease}}},
        {"조작잔류스위치", 0, 0, 1, true, {{1, kPress}, {1, kRelease}}, {{1, kPress}, {1, kRelease}}},
        {"커버나이프 스위치(단상 2선식)", 0, 0, 1, false, {{1, kPress}}, {{2, kPress}}},
        {"커버나이프 스위치(3상 3선식)", 0, 0, 1, false, {{1, kPress}}, {{2, kPress}}},
        {"배선용차단기(단상 2선식)", 0, 0, 1, false, {{2, kPress}}, {{2, kPress}}},
        {"배선용차단기(3상 3선식)", 0, 0, 1, false, {{2, kPress}}, {{2, kPress}}},
        {"누전차단기(단상 2선식)", 0, 0, 1, false, {{2, kPress}}, {{2, kPress}}},
        {"누전차단기(3상 3선식)", 0, 0, 1, false, {{2, kPress}}, {{2, kPress}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + (c.closedAtRest ? ", its b contact" : ", its a contact"));
        // Plain pointers, not a structured binding: the lambdas below capture them.
        const std::pair<CPartKind*, CPartKind*> parts = RunSwitchBeforeLamp(c.part, c.device, c.from, c.to);
        CPartKind* sw = parts.first;
        CPartKind* lamp = parts.second;
        ASSERT_TRUE(sw && lamp);
        auto expectLamp = [&](bool lit, const char* when) {
            EXPECT_EQ(lamp->GetState(), lit ? 2 : 1) << when;
            EXPECT_EQ(Label(lamp, false), lit ? "0.05A" : "0.00A") << when;
            EXPECT_EQ(Label(lamp, true), lit ? "220V" : "0V") << when;
        };
        Tick(2);
        expectLamp(c.closedAtRest, "at rest");
        for (const Op& op : c.on)
            Operate(sw, op.spot, op.mode);
        Tick(3);
        expectLamp(!c.closedAtRest, "operated");
        for (const Op& op : c.off)
            Operate(sw, op.spot, op.mode);
        Tick(2);
        expectLamp(c.closedAtRest, "back at rest");
        EXPECT_EQ(Trace("S1"), "0011100");
        EXPECT_EQ(Trace("L1"), c.closedAtRest ? "1100011" : "0011100");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// Every motor of the palette behind a switch on its supply, rated as the exercises rate them: the DC
// motor (750 W) with + on its terminal 0 on the DC supply set to 200 V, the single-phase motors
// (750 W) by their main winding on 220 V behind a toggle switch, the three-phase motors (2,200 W)
// behind the three-phase breaker on 380 V, the star-delta motor with its winding ends joined in
// star and, in a second drawing, in delta. Each stands until the switch is closed, then runs
// forward and reads its current and the supply's voltage.
TEST_F(EveryElementWiring, EveryMotorRunsOnceItsSwitchIsClosedAndReadsItsCurrent)
{
    enum class Ends { none, star, delta };
    struct Case {
        const char* part;
        int supply; // 0 DC, 1 single-phase, 3 three-phase
        Ends ends;
        double amperes;
        const char* volts;
    };
    const Case cases[] = {
        {"DC 전동기", 0, Ends::none, 750.0 / 200.0, "200V"},
        {kMotor1, 1, Ends::none, kWiredMotor1P220, "220V"},
        {"AC 단상 전동기(콘덴서)", 1, Ends::none, kWiredMotor1P220, "220V"},
        {kMotor3, 3, Ends::none, kWiredMotor3P380, "380V"},
        {"AC 3상 전동기(스타델타)", 3, Ends::star, kWiredMotor3P380 / 3.0, "380V"},
        {"AC 3상 전동기(스타델타)", 3, Ends::delta, kWiredMotor3P380, "380V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + (c.ends == Ends::star    ? " in star"
                                            : c.ends == Ends::delta ? " in delta"
                                                                    : ""));
        ASSERT_TRUE(NewDrawing());
        CPartKind* src = nullptr;
        CPartKind* sw = nullptr;
        CPartKind* motor = nullptr;
        if (c.supply == 3) {
            src = Drop(kThreeSupply, CPoint(120, 120), "SRC", kSupply380);
            sw = Drop(kBreaker3, CPoint(150, 300), "S1");
            motor = Drop(c.part, CPoint(100, 650), "M1", kMotor2200);
            ASSERT_TRUE(src && sw && motor);
            ConnectTool();
            for (int pole = 0; pole < 3; ++pole) {
                Wire(src, 0, pole, sw, pole, 0);
                Wire(sw, pole, 1, motor, 0, pole);
            }
            if (c.ends == Ends::star) {
                Wire(motor, 0, 3, motor, 0, 4);
                Wire(motor, 0, 4, motor, 0, 5);
            } else if (c.ends == Ends::delta) {
                // U1-W2, V1-U2, W1-V2, each led round the terminals between.
                Wire(motor, 0, 0, motor, 0, 5, -60);
                Wire(motor, 0, 1, motor, 0, 3, -40);
                Wire(motor, 0, 2, motor, 0, 4, -20);
            }
        } else {
            const SRatings supply{-1, -1, -1, c.supply == 0 ? 200.0 : 220.0};
            src = Drop(c.supply == 0 ? "DC 전원" : kSingleSupply, CPoint(120, 150), "SRC", supply);
            sw = Drop(kToggle, CPoint(450, 150), "S1");
            motor = Drop(c.part, CPoint(300, 500), "M1", kMotor750);
            ASSERT_TRUE(src && sw && motor);
            ConnectTool();
            Wire(src, 0, 0, sw, 0, 1);
            Wire(sw, 0, 0, motor, 0, 0);
            Wire(motor, 0, 1, src, 0, 1);
        }
        StartRunWithChart();
        Tick(2);
        EXPECT_FALSE(Runs(motor)) << "before the switch";
        EXPECT_EQ(Label(motor, false), "0.00A");
        Operate(sw, c.supply == 3 ? 2 : 1, CPartKind::kMousePress);
        Operate(sw, c.supply == 3 ? 2 : 1, CPartKind::kMouseRelease);
        Tick(3);
        EXPECT_EQ(motor->GetState(), 3) << "runs forward once the switch is closed";
        EXPECT_EQ(Label(motor, false), AmpereText(c.amperes))
            << (c.ends == Ends::star ? "in star a third of the delta current" : "its power over the voltage");
        EXPECT_EQ(Label(motor, true), c.volts);
        EXPECT_EQ(Trace("M1"), "00111");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// Every protective device of the palette in the line of the motor it protects, the motor switched
// on after two steps and run for eight more: the cartridge and glass fuses before the 750 W
// single-phase motor on 220 V (3.41 A; the two-fuse holder one fuse in each line), the three-fuse
// holder, the thermal relay's heater and the EOCRs' current paths (their supply input on R and S)
// before the 2,200 W three-phase motor on 380 V (5.79 A), each behind the three-phase breaker. At
// the palette's setting and set just above the motor's current nothing trips and the device
// meters the motor's current; set just below it trips: a fuse blows, the heater and the EOCR open
// and report the trip on the chart, and the motor stands.
TEST_F(EveryElementWiring, EveryProtectiveDeviceTripsJustBelowItsLoadAndNotJustAbove)
{
    enum class Kind { fuse, fuse2, fuse3, heater, eocr };
    struct Case {
        const char* part;
        Kind kind;
        double setting; // 최대허용전류; negative keeps the palette's
        bool trips;
        std::int32_t trippedState; // the part's state once tripped; -1 for none
    };
    const Case cases[] = {
        {"휴즈(통형)", Kind::fuse, -1, false, 2},
        {"휴즈(통형)", Kind::fuse, 3.43, false, 2},
        {"휴즈(통형)", Kind::fuse, 3.39, true, 2},
        {"휴즈(유리형1개))", Kind::fuse, -1, false, 2},
        {"휴즈(유리형1개))", Kind::fuse, 3.43, false, 2},
        {"휴즈(유리형1개))", Kind::fuse, 3.39, true, 2},
        {"휴즈(유리형2개)", Kind::fuse2, -1, false, 4},
        {"휴즈(유리형2개)", Kind::fuse2, 3.43, false, 4},
        {"휴즈(유리형2개)", Kind::fuse2, 3.39, true, 4},
        {"휴즈(유리형3개)", Kind::fuse3, -1, false, 8},
        {"휴즈(유리형3개)", Kind::fuse3, 5.82, false, 8},
        {"휴즈(유리형3개)", Kind::fuse3, 5.76, true, 8},
        {"열동과전류계전기", Kind::heater, -1, false, 2},
        {"열동과전류계전기", Kind::heater, 5.82, false, 2},
        {"열동과전류계전기", Kind::heater, 5.76, true, 2},
        {"EOCR(12핀)", Kind::eocr, -1, false, 3},
        {"EOCR(12핀)", Kind::eocr, 5.82, false, 3},
        {"EOCR(12핀)", Kind::eocr, 5.76, true, 3},
        // The 14-pin EOCR has no tripped picture: its current path opens and keeps the trip.
        {"EOCR(14핀)", Kind::eocr, -1, false, -1},
        {"EOCR(14핀)", Kind::eocr, 5.82, false, -1},
        {"EOCR(14핀)", Kind::eocr, 5.76, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " set to " +
                     (c.setting < 0 ? std::string("the palette's") : std::to_string(c.setting)));
        ASSERT_TRUE(NewDrawing());
        const bool single = c.kind == Kind::fuse || c.kind == Kind::fuse2;
        SRatings guardRatings{-1, c.setting, 440, -1};
        CPartKind* src = nullptr;
        CPartKind* sw = nullptr;
        CPartKind* guard = nullptr;
        CPartKind* motor = nullptr;
        if (single) {
            src = Drop(kSingleSupply, CPoint(120, 150), "SRC", kSupply220);
            sw = Drop(kToggle, CPoint(450, 150), "S1");
            guard = Drop(c.part, CPoint(700, 150), "G1", guardRatings);
            motor = Drop(kMotor1, CPoint(300, 550), "M1", kMotor750);
            ASSERT_TRUE(src && sw && guard && motor);
            ConnectTool();
            Wire(src, 0, 0, sw, 0, 1);
            Wire(sw, 0, 0, guard, 0, 0);
            Wire(guard, 0, 1, motor, 0, 0);
            if (c.kind == Kind::fuse2) {
                Wire(motor, 0, 1, guard, 1, 1);
                Wire(guard, 1, 0, src, 0, 1);
            } else {
                Wire(motor, 0, 1, src, 0, 1);
            }
        } else {
            src = Drop(kThreeSupply, CPoint(120, 100), "SRC", kSupply380);
            sw = Drop(kBreaker3, CPoint(150, 250), "S1");
            guard = Drop(c.part, CPoint(150, 560), "G1", guardRatings);
            motor = Drop(kMotor3, CPoint(600, 700), "M1", kMotor2200);
            ASSERT_TRUE(src && sw && guard && motor);
            ConnectTool();
            for (int pole = 0; pole < 3; ++pole) {
                Wire(src, 0, pole, sw, pole, 0);
                if (c.kind == Kind::fuse3) {
                    Wire(sw, pole, 1, guard, pole, 0);
                    Wire(guard, pole, 1, motor, 0, pole);
                } else {
                    Wire(sw, pole, 1, guard, 0, pole);
                    Wire(guard, 0, pole + 3, motor, 0, pole);
                }
            }
            if (c.kind == Kind::eocr) {
                // The supply input on R and S ahead of the breaker, so the relay is ready first.
                Wire(src, 0, 0, guard, 2, 0);
                Wire(src, 0, 1, guard, 2, 1);
            }
        }
        const double amperes = single ? kWiredMotor1P220 : kWiredMotor3P380;
        StartRunWithChart();
        Tick(2);
        Operate(sw, single ? 1 : 2, CPartKind::kMousePress);
        Operate(sw, single ? 1 : 2, CPartKind::kMouseRelease);
        Tick(1);
        // Every device's label reads what it meters, the EOCR's the current path it compares with its
        // setting, not its own small supply input.
        const double metered = Amperes(guard);
        EXPECT_TRUE(std::fabs(metered - amperes) < 0.01)
            << "in the first step it carries the motor's " << amperes << " A; its label reads " << metered;
        Tick(7);
        const bool tripped = c.kind == Kind::eocr ? guard->Devices()[0]->GetCircuitObj().GetAccumulator() == 1
                                                  : guard->GetState() == c.trippedState;
        if (c.trippedState >= 0)
            EXPECT_EQ(guard->GetState() == c.trippedState, c.trips) << "the part shows its trip";
        if (c.trips) {
            EXPECT_TRUE(tripped) << "tripped";
            EXPECT_FALSE(Runs(motor)) << "the motor stands once its protection tripped";
            EXPECT_EQ(Trace("M1"), "0010000000");
        } else {
            EXPECT_FALSE(tripped) << "tripped at a setting of " << (c.setting < 0 ? 100.0 : c.setting)
                                  << " A above the motor's " << amperes
                                  << " A: is the trip point kept only in whole amperes?";
            EXPECT_TRUE(Runs(motor));
            EXPECT_EQ(Trace("M1"), "0011111111");
            EXPECT_EQ(Label(motor, false), AmpereText(amperes));
        }
        if (c.kind == Kind::heater || c.kind == Kind::eocr)
            EXPECT_EQ(Trace("G1").back(), c.trips ? '1' : '0') << "the relay's trip on the chart";
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// A quick click, pressed and let go with the mouse between two steps of the clock (a click or a
// touchpad tap takes 0 to 80 ms, a step 100 ms), on the spot of every momentary switch of the
// palette, wired as above. The run sees the switch operated in the step after the click, once: the
// lamp behind an a contact is lit in that step alone, behind a b contact it is dark in that step
// alone.
TEST_F(EveryElementWiring, AClickQuickerThanAStepOperatesEveryMomentarySwitchForOneStep)
{
    struct Case {
        const char* part;
        int device, from, to; // the contact wired into the lamp's circuit
        bool closedAtRest;
        int spot;
    };
    const Case cases[] = {
        {"누름스위치", 1, 0, 1, false, 1},          {"누름스위치", 0, 0, 1, true, 1},
        {"누름스위치(조광형)", 1, 0, 1, false, 1},  {"발판스위치", 0, 0, 2, false, 1},
        {"발판스위치", 0, 0, 1, true, 1},           {"리밋스위치(레버형)", 1, 0, 1, false, 2},
        {"리밋스위치(레버형)", 0, 0, 1, true, 3},   {"마이크로스위치(장형)", 0, 0, 1, false, 1},
        {"마이크로스위치(단형)", 0, 0, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + (c.closedAtRest ? ", its b contact" : ", its a contact"));
        // Plain pointers, not a structured binding: the lambdas below capture them.
        const std::pair<CPartKind*, CPartKind*> parts = RunSwitchBeforeLamp(c.part, c.device, c.from, c.to);
        CPartKind* sw = parts.first;
        CPartKind* lamp = parts.second;
        ASSERT_TRUE(sw && lamp);
        // Where the learner clicks: the point of the spot nearest its middle that no other spot of
        // the part covers.
        std::optional<QPoint> at;
        for (const CHotspot& h : sw->Hotspots()) {
            if (h.m_nId != c.spot || at)
                continue;
            const CRect r = h.m_rect.Normalized();
            const CPoint middle = r.CenterPoint();
            std::optional<CPoint> best;
            for (int y = r.top + 1; y < r.bottom; ++y)
                for (int x = r.left + 1; x < r.right; ++x)
                    if (const CHotspot* first = sw->HotspotAt(x, y); first && first->m_nId == c.spot) {
                        const auto away = [&](CPoint p) { return std::abs(p.x - middle.x) + std::abs(p.y - middle.y); };
                        if (!best || away(CPoint(x, y)) < away(*best))
                            best = CPoint(x, y);
                    }
            if (best)
                at = ClientOf(*best);
        }
        ASSERT_TRUE(at.has_value());
        const std::int32_t rest = sw->GetState();
        Tick(2);
        Mouse(QEvent::MouseButtonPress, *at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, *at, Qt::NoButton);
        EXPECT_NE(sw->GetState(), rest) << "shown pressed";
        Tick(1);
        EXPECT_NE(sw->GetState(), rest) << "held for the step after the click";
        Tick(1);
        EXPECT_EQ(sw->GetState(), rest) << "let go before the step after that";
        Tick(1);
        EXPECT_EQ(Trace("L1"), c.closedAtRest ? "11011" : "00100");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}
