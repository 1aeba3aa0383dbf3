// The rest of the wiring palette, dragged from the palette of the running program into its standard
// circuit, wired with the connect tool and run on the main frame's clock with the timing chart open:
// the lamps, the buzzer and the bell; the relays, contactors and power relays with their coils and
// contacts; the timers, the flicker relay and the counter; the level and temperature relays with
// their sensors, the set-reset relay and the three-wire sensors; the supplies not met elsewhere,
// the terminal blocks and the PLC unit.
//
// The ratings are the palette's unless a case says otherwise: 10 W on every coil and lamp, 380 V and
// 100 A allowed. A load draws its power over the voltage across it: the 10 W lamp on 220 V 10 / 220
// = 0.045 A ("0.05A"), on the DC supply set to 24 V 10 / 24 = 0.417 A ("0.42A"); the loads rated
// 44 W on 220 V draw 0.20 A.
//
// Steps: the engine steps every 100 ms; the chart samples the state after each step. A coil
// energised in a step moves its part's contacts at the end of that step (the part hears of its
// coil after the loads were computed), so a lamp behind a contact follows its coil one step later;
// a lamp behind a switch the learner worked between two steps follows at once.
#include "tests/app/EveryElementWiringFixture.h"

#include "wiring/objects/ui/CObjPropertyPage1.h"
#include "wiring/objects/ui/CObjPropertySheetDlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <string>
#include <vector>

namespace {

constexpr int kCtlPress = CPartKind::kMousePress;
constexpr int kCtlRelease = CPartKind::kMouseRelease;

// A lamp of the row along the foot of the page, numbered from the left.
CPoint CtlLampAt(int i)
{
    return CPoint(60 + 105 * i, 560);
}

// The on and off samples of a trace: `at` zeros or ones, then runs of the other value.
std::string CtlRuns(std::initializer_list<std::pair<char, int>> runs)
{
    std::string out;
    for (const auto& [c, n] : runs)
        out.append(static_cast<std::size_t>(n), c);
    return out;
}

} // namespace

// Every lamp, the buzzer and the bell of the palette behind a toggle switch on R-S of the 220 V
// supply, each rated 44 W: it is on while the switch is closed (from the step the switch was
// closed before) and reads 44 / 220 = 0.20 A and 220 V; off it reads nothing.
TEST_F(EveryElementWiring, EveryLampBuzzerAndBellIsOnAsItsSwitchSaysAndReadsItsPowerOverItsVoltage)
{
    for (const char* part :
         {"표시등(백색)", "표시등(적색)", "표시등(녹색)", "표시등(등색)", "표시등(황색)", "부저", "벨"}) {
        SCOPED_TRACE(part);
        ASSERT_TRUE(NewDrawing());
        CPartKind* src = Drop(kSingleSupply, CPoint(120, 150), "SRC", kSupply220);
        CPartKind* sw = Drop(kToggle, CPoint(450, 150), "S1");
        CPartKind* load = Drop(part, CPoint(700, 300), "L1", SRatings{44, 5, 250, -1});
        ASSERT_TRUE(src && sw && load);
        ConnectTool();
        Wire(src, 0, 0, sw, 0, 1);
        Wire(sw, 0, 0, load, 0, 0);
        Wire(load, 0, 1, src, 0, 1);
        StartRunWithChart();
        Tick(2);
        EXPECT_EQ(load->GetState(), 1);
        EXPECT_EQ(Label(load, false), "0.00A");
        Operate(sw, 1, kCtlPress);
        Operate(sw, 1, kCtlRelease);
        Tick(3);
        EXPECT_EQ(load->GetState(), 2) << "lit or sounding";
        EXPECT_EQ(Label(load, false), "0.20A");
        EXPECT_EQ(Label(load, true), "220V");
        Operate(sw, 1, kCtlPress);
        Operate(sw, 1, kCtlRelease);
        Tick(2);
        EXPECT_EQ(load->GetState(), 1);
        EXPECT_EQ(Label(load, false), "0.00A");
        EXPECT_EQ(Label(load, true), "0V");
        EXPECT_EQ(Trace("L1"), "0011100");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// The bell and the buzzer of the palette (10 W: 10 / 220 = 0.045 A on 220 V, shown "0.05A") behind a
// toggle switch on R-S of the 220 V supply, closed after two steps and left closed for five, rated
// in their sheet (최대허용전류, 최대허용전압) as each case says. A part trips when the current its
// label shows, in hundredths, is over its rated current or the voltage across it over its rated
// voltage: 0.05 A is over 0.04 A and not over 0.05 A, 220 V over 219 V and not over 220 V. A rating
// of 0 A and 0 V is no limit for a bell or buzzer. The first overload of a load is forgiven, so a
// part that trips does so in its second step, in which it still sounds: it shows itself damaged
// (state 0) from that step on, is silent from the next, and as a burnt part is open it reads no
// current from then on while its voltage label keeps the voltage across it.
TEST_F(EveryElementWiring, TheBellAndTheBuzzerTripJustAboveTheirRatingAndNotAtIt)
{
    struct Case {
        const char* part;
        double amperes; // negative keeps the palette's rating
        double volts;
        bool trips;
    };
    const Case cases[] = {
        {"벨", -1, -1, false},     {"벨", 0.05, 250, false}, {"벨", 0.04, 250, true}, {"벨", 5, 220, false},
        {"벨", 5, 219, true},      {"벨", 0, 0, false},      {"부저", -1, -1, false}, {"부저", 0.05, 250, false},
        {"부저", 0.04, 250, true}, {"부저", 5, 220, false},  {"부저", 5, 219, true},  {"부저", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " rated " +
                     (c.amperes < 0 ? std::string("as the palette has it")
                                    : std::to_string(c.amperes) + " A, " + std::to_string(c.volts) + " V"));
        ASSERT_TRUE(NewDrawing());
        CPartKind* src = Drop(kSingleSupply, CPoint(120, 150), "SRC", kSupply220);
        CPartKind* sw = Drop(kToggle, CPoint(450, 150), "S1");
        CPartKind* load = Drop(c.part, CPoint(700, 300), "B1");
        ASSERT_TRUE(src && sw && load);
        bool ratingOpen = false;
        ASSERT_TRUE(Sheet(load, [&](CObjPropertySheetDlg& sheet) {
            QLineEdit* current = sheet.Page1().Edit(CObjPropertyPage1::IDC_MAX_CURRENT);
            QLineEdit* voltage = sheet.Page1().Edit(CObjPropertyPage1::IDC_MAX_VOLTAGE);
            ratingOpen = current->isEnabled() && voltage->isEnabled();
            if (c.amperes >= 0) {
                current->setText(QString::number(c.amperes));
                voltage->setText(QString::number(c.volts));
            }
        }));
        view->GetCommand().GetSelection().clear();
        EXPECT_TRUE(ratingOpen) << "the sheet opens the rating";
        if (c.amperes >= 0) {
            EXPECT_NEAR(load->Info().GetMaxCurrent(), c.amperes, 1e-6);
            EXPECT_NEAR(load->Info().GetMaxVoltage(), c.volts, 1e-6);
        }
        ConnectTool();
        Wire(src, 0, 0, sw, 0, 1);
        Wire(sw, 0, 0, load, 0, 0);
        Wire(load, 0, 1, src, 0, 1);
        StartRunWithChart();
        Tick(2);
        Operate(sw, 1, kCtlPress);
        Operate(sw, 1, kCtlRelease);
        Tick(1);
        EXPECT_EQ(load->GetState(), 2) << "sounding in its first step";
        EXPECT_EQ(Label(load, false), "0.05A");
        EXPECT_EQ(Label(load, true), "220V");
        Tick(4);
        bool tripped = false;
        for (ICirDevice* d : load->Devices())
            tripped = tripped || d->GetCircuitObj().IsTripped() != 0;
        EXPECT_EQ(tripped, c.trips);
        EXPECT_EQ(load->GetState(), c.trips ? 0 : 2) << "damaged (0) or sounding (2)";
        EXPECT_EQ(Label(load, false), c.trips ? "0.00A" : "0.05A");
        EXPECT_EQ(Label(load, true), "220V");
        EXPECT_EQ(Trace("B1"), c.trips ? "0011000" : "0011111");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// Every contactor, power relay and plug-in relay of the palette with its coil (A1-A2) behind a
// toggle switch on the 220 V supply and a white lamp behind each of its contacts, each contact fed
// from R: a main pole or an a contact by its two ends, a change-over contact by its common and each
// of its two sides. The coil is switched on after two steps and off three steps later. The coil's
// trace follows the switch; each lamp behind an a contact (or the side a change-over closes when
// operated) lights one step later and goes out one step after the coil; each lamp behind a b contact
// (or the side closed at rest) does the opposite.
TEST_F(EveryElementWiring, EveryRelayAndContactorMovesEachContactWithItsCoil)
{
    struct Contact {
        int device, from, to;
        bool closedAtRest;
    };
    struct Case {
        const char* part;
        int coil;
        std::vector<Contact> contacts;
    };
    const Case cases[] = {
        {"전자접촉기(4a1b형)",
         3,
         {{0, 0, 3, false}, {0, 1, 4, false}, {0, 2, 5, false}, {1, 0, 1, false}, {2, 0, 1, true}}},
        {"전자접촉기(5a2b형)",
         5,
         {{0, 0, 1, false},
          {1, 0, 1, true},
          {2, 0, 3, false},
          {2, 1, 4, false},
          {2, 2, 5, false},
          {3, 0, 1, false},
          {4, 0, 1, true}}},
        {"파워계전기(4a1b형)",
         5,
         {{0, 0, 1, false}, {1, 0, 1, false}, {2, 0, 1, false}, {3, 0, 1, false}, {4, 0, 1, true}}},
        {"파워계전기(5a2b형)",
         7,
         {{0, 0, 1, false},
          {1, 0, 1, false},
          {2, 0, 1, false},
          {3, 0, 1, false},
          {4, 0, 1, false},
          {5, 0, 1, true},
          {6, 0, 1, true}}},
        // A change-over contact by its common (terminal 2) and the side each position joins.
        {"계전기(8핀)", 2, {{0, 2, 0, true}, {0, 2, 1, false}, {1, 2, 1, true}, {1, 2, 0, false}}},
        {"계전기(11핀)",
         3,
         {{0, 2, 0, true}, {0, 2, 1, false}, {1, 2, 0, true}, {1, 2, 1, false}, {2, 2, 0, true}, {2, 2, 1, false}}},
        {"계전기(14핀)",
         4,
         {{0, 2, 1, true},
          {0, 2, 0, false},
          {1, 2, 1, true},
          {1, 2, 0, false},
          {2, 2, 1, true},
          {2, 2, 0, false},
          {3, 2, 1, true},
          {3, 2, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        ASSERT_TRUE(NewDrawing());
        CPartKind* src = Drop(kSingleSupply, CPoint(60, 40), "SRC", kSupply220);
        CPartKind* sw = Drop(kToggle, CPoint(60, 250), "S1");
        CPartKind* relay = Drop(c.part, CPoint(450, 150), "K1");
        ASSERT_TRUE(src && sw && relay);
        std::vector<CPartKind*> lamps;
        for (std::size_t i = 0; i < c.contacts.size(); ++i) {
            lamps.push_back(Drop(kLamp, CtlLampAt(static_cast<int>(i)), "L" + std::to_string(i + 1)));
            ASSERT_TRUE(lamps.back());
        }
        ConnectTool();
        Wire(src, 0, 0, sw, 0, 1);
        Wire(sw, 0, 0, relay, c.coil, 0);
        Wire(relay, c.coil, 1, src, 0, 1);
        for (std::size_t i = 0; i < c.contacts.size(); ++i) {
            const Contact& k = c.contacts[i];
            Wire(src, 0, 0, relay, k.device, k.from);
            Wire(relay, k.device, k.to, lamps[i], 0, 0);
            Wire(lamps[i], 0, 1, src, 0, 1);
        }
        StartRunWithChart();
        Tick(2);
        Operate(sw, 1, kCtlPress);
        Operate(sw, 1, kCtlRelease);
        Tick(3);
        EXPECT_EQ(relay->GetState(), 2) << "pulled in";
        EXPECT_EQ(Label(relay, false), "0.05A") << "its coil's 10 W on 220 V";
        EXPECT_EQ(Label(relay, true), "220V");
        for (std::size_t i = 0; i < c.contacts.size(); ++i) {
            const Contact& k = c.contacts[i];
            EXPECT_EQ(lamps[i]->GetState(), k.closedAtRest ? 1 : 2)
                << "device " << k.device << " " << k.from << "-" << k.to;
            EXPECT_EQ(Label(lamps[i], false), k.closedAtRest ? "0.00A" : "0.05A");
        }
        Operate(sw, 1, kCtlPress);
        Operate(sw, 1, kCtlRelease);
        Tick(3);
        EXPECT_EQ(relay->GetState(), 1) << "dropped out";
        EXPECT_EQ(Trace("K1"), "00111000");
        for (std::size_t i = 0; i < c.contacts.size(); ++i) {
            const Contact& k = c.contacts[i];
            EXPECT_EQ(Trace("L" + std::to_string(i + 1)), k.closedAtRest ? "11100011" : "00011100")
                << "device " << k.device << " " << k.from << "-" << k.to;
        }
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// The two contactors with a thermal relay built on, which the palette does not offer but a parts
// list or an older drawing brings, in the circuit of the relays above: the coil behind a toggle
// switch, a lamp behind each a and b contact, behind each main pole through the heater, and behind
// the thermal relay's 95-96 (closed) and 97-98 (open) contacts, which the coil leaves alone. Every
// wire runs in a lane of its own: the contacts' upper ends are fed from above, the lamps reach the
// lower ends from below.
TEST_F(EveryElementWiring, EveryContactorWithAThermalRelayMovesItsContactsWithItsCoil)
{
    // An a contact follows the coil, a b contact stands closed at rest; the thermal relay's contacts
    // stay closed (95-96) or open (97-98) whatever the coil does.
    enum class Follows { coil, rest, closed, open };
    struct Contact {
        int feedDevice, feedTerminal, feedLane; // fed from R along the lane
        int outDevice, outTerminal, outLane;    // the lamp's wire comes along its lane
        Follows follows;
    };
    struct Case {
        int kind;
        int coil;
        std::vector<Contact> contacts;
    };
    const Case cases[] = {
        {46,
         3,
         {{1, 0, 70, 1, 1, 300, Follows::coil},
          {2, 0, 75, 2, 1, 290, Follows::rest},
          {5, 1, 340, 5, 0, 365, Follows::closed},
          {6, 1, 330, 6, 0, 370, Follows::open},
          {0, 0, 80, 4, 3, 420, Follows::coil},
          {0, 1, 90, 4, 4, 430, Follows::coil},
          {0, 2, 100, 4, 5, 440, Follows::coil}}},
        {47,
         5,
         {{0, 0, 65, 0, 1, 300, Follows::coil},
          {1, 0, 70, 1, 1, 290, Follows::rest},
          {3, 0, 75, 3, 1, 310, Follows::coil},
          {4, 0, 85, 4, 1, 295, Follows::rest},
          {2, 0, 80, 6, 3, 420, Follows::coil},
          {2, 1, 90, 6, 4, 430, Follows::coil},
          {2, 2, 100, 6, 5, 440, Follows::coil},
          {7, 1, 340, 7, 0, 365, Follows::closed},
          {8, 1, 330, 8, 0, 370, Follows::open}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        ASSERT_TRUE(NewDrawing());
        CPartKind* src = Drop(kSingleSupply, CPoint(100, 80), "SRC", kSupply220);
        CPartKind* sw = Drop(kToggle, CPoint(100, 250), "S1");
        CPartKind* mc = PlaceKind(c.kind, CPoint(450, 250), "MC");
        ASSERT_TRUE(src && sw && mc);
        std::vector<CPartKind*> lamps;
        for (std::size_t i = 0; i < c.contacts.size(); ++i) {
            lamps.push_back(Drop(kLamp, CtlLampAt(static_cast<int>(i)), "L" + std::to_string(i + 1)));
            ASSERT_TRUE(lamps.back());
        }
        ConnectTool();
        WireVia(src, 0, 0, sw, 0, 1, 200);
        WireVia(sw, 0, 0, mc, c.coil, 0, 60);
        WireVia(mc, c.coil, 1, src, 0, 1, 45);
        for (std::size_t i = 0; i < c.contacts.size(); ++i) {
            const Contact& k = c.contacts[i];
            WireVia(src, 0, 0, mc, k.feedDevice, k.feedTerminal, k.feedLane);
            WireVia(lamps[i], 0, 0, mc, k.outDevice, k.outTerminal, k.outLane);
            if (i == 0)
                WireVia(lamps[i], 0, 1, src, 0, 1, 720);
            else
                WireVia(lamps[i], 0, 1, lamps[i - 1], 0, 1, 720 + 10 * static_cast<int>(i));
        }
        StartRunWithChart();
        Tick(2);
        Operate(sw, 1, kCtlPress);
        Operate(sw, 1, kCtlRelease);
        Tick(3);
        EXPECT_EQ(mc->GetState(), 3) << "pulled in, its thermal relay normal";
        Operate(sw, 1, kCtlPress);
        Operate(sw, 1, kCtlRelease);
        Tick(3);
        EXPECT_EQ(mc->GetState(), 1) << "dropped out";
        EXPECT_EQ(Trace("MC"), "00111000");
        for (std::size_t i = 0; i < c.contacts.size(); ++i) {
            const Contact& k = c.contacts[i];
            const char* expected = k.follows == Follows::coil     ? "00011100"
                                   : k.follows == Follows::rest   ? "11100011"
                                   : k.follows == Follows::closed ? "11111111"
                                                                  : "00000000";
            EXPECT_EQ(Trace("L" + std::to_string(i + 1)), expected)
                << "device " << k.outDevice << " terminal " << k.outTerminal;
        }
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// The contactors and the 4a1b power relay have a test area on their face: held down with the mouse
// during a run it pulls the part in by hand, without its coil, and the lamp behind its a contact
// lights in the steps it is held; let go, the part drops out. The 5a2b power relay has none.
TEST_F(EveryElementWiring, EveryContactorsTestAreaPullsItInByHand)
{
    struct Case {
        const char* part;
        int contact; // an a contact, terminals 0 and 1
    };
    const Case cases[] = {{"전자접촉기(4a1b형)", 1}, {"전자접촉기(5a2b형)", 0}, {"파워계전기(4a1b형)", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        ASSERT_TRUE(NewDrawing());
        CPartKind* src = Drop(kSingleSupply, CPoint(60, 40), "SRC", kSupply220);
        CPartKind* mc = Drop(c.part, CPoint(450, 150), "MC");
        CPartKind* lamp = Drop(kLamp, CtlLampAt(0), "L1");
        ASSERT_TRUE(src && mc && lamp);
        ConnectTool();
        Wire(src, 0, 0, mc, c.contact, 0);
        Wire(mc, c.contact, 1, lamp, 0, 0);
        Wire(lamp, 0, 1, src, 0, 1);
        StartRunWithChart();
        Tick(2);
        Operate(mc, 1, kCtlPress);
        Tick(2);
        EXPECT_EQ(mc->GetState(), 2) << "pulled in by hand";
        Operate(mc, 1, kCtlRelease);
        Tick(2);
        EXPECT_EQ(mc->GetState(), 1) << "let go";
        EXPECT_EQ(Trace("L1"), "001100");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}

// The contactor in its self-holding circuit: R, the stop button's b contact, the start button's a
// contact and the coil to S, the contactor's own a contact (43-44) across the start button, a lamp
// across the coil. Pressed for a step the start button pulls the contactor in and it holds itself
// after the button is let go; the stop button drops it, and it stays out after that is let go.
TEST_F(EveryElementWiring, AContactorHoldsItselfInAfterItsStartButtonIsLetGoUntilItsStopButton)
{
    ASSERT_TRUE(NewDrawing());
    CPartKind* src = Drop(kSingleSupply, CPoint(60, 40), "SRC", kSupply220);
    CPartKind* stop = Drop("누름스위치", CPoint(60, 300), "PB0");
    CPartKind* start = Drop("누름스위치", CPoint(250, 300), "PB1");
    CPartKind* mc = Drop("전자접촉기(4a1b형)", CPoint(550, 150), "MC");
    CPartKind* lamp = Drop(kLamp, CtlLampAt(6), "L1");
    ASSERT_TRUE(src && stop && start && mc && lamp);
    ConnectTool();
    Wire(src, 0, 0, stop, 0, 0);
    Wire(stop, 0, 1, start, 1, 0);
    Wire(start, 1, 1, mc, 3, 0);
    Wire(mc, 3, 1, src, 0, 1);
    Wire(start, 1, 0, mc, 1, 0);
    Wire(mc, 1, 1, mc, 3, 0);
    Wire(mc, 3, 0, lamp, 0, 0);
    Wire(lamp, 0, 1, src, 0, 1);
    StartRunWithChart();
    Tick(2);
    Operate(start, 1, kCtlPress);
    Tick(1);
    Operate(start, 1, kCtlRelease);
    Tick(3);
    EXPECT_EQ(mc->GetState(), 2) << "holds itself";
    EXPECT_EQ(lamp->GetState(), 2);
    Operate(stop, 1, kCtlPress);
    Tick(1);
    Operate(stop, 1, kCtlRelease);
    Tick(3);
    EXPECT_EQ(mc->GetState(), 1) << "stays out";
    EXPECT_EQ(lamp->GetState(), 1);
    EXPECT_EQ(Trace("MC"), "0011110000");
    EXPECT_EQ(Trace("L1"), "0011110000");
    StopRun();
    EXPECT_EQ(Said(), "");
}

namespace {

class EveryElementWiringTimers : public EveryElementWiring {
protected:
    struct STimerBoard {
        CPartKind* sw = nullptr;
        CPartKind* timer = nullptr;
        CPartKind* rest = nullptr;
        CPartKind* timed = nullptr;
        CPartKind* instant = nullptr;
    };
    // A new drawing with the timer "T1" of the kind, set to the seconds, its coil on the toggle
    // switch "S1", a lamp behind each side of its timed contact ("LB" at rest, "LT" operated) and
    // one behind its instantaneous contact ("LI"), every common on R.
    STimerBoard TimerBoard(const char* kind, int seconds)
    {
        STimerBoard b;
        if (!NewDrawing())
            return b;
        CPartKind* src = Drop(kSingleSupply, CPoint(60, 40), "SRC", kSupply220);
        b.sw = Drop(kToggle, CPoint(60, 250), "S1");
        b.timer = Drop(kind, CPoint(450, 150), "T1", SRatings{-1, -1, -1, -1, static_cast<double>(seconds)});
        b.rest = Drop(kLamp, CtlLampAt(2), "LB");
        b.timed = Drop(kLamp, CtlLampAt(4), "LT");
        b.instant = Drop(kLamp, CtlLampAt(6), "LI");
        if (!src || !b.sw || !b.timer || !b.rest || !b.timed || !b.instant)
            return {};
        ConnectTool();
        Wire(src, 0, 0, b.sw, 0, 1);
        Wire(b.sw, 0, 0, b.timer, 2, 0);
        Wire(b.timer, 2, 1, src, 0, 1);
        Wire(src, 0, 0, b.timer, 0, 2);
        Wire(b.timer, 0, 0, b.rest, 0, 0);
        Wire(b.timer, 0, 1, b.timed, 0, 0);
        Wire(src, 0, 0, b.timer, 1, 0);
        Wire(b.timer, 1, 1, b.instant, 0, 0);
        for (CPartKind* lamp : {b.rest, b.timed, b.instant})
            Wire(lamp, 0, 1, src, 0, 1);
        return b;
    }
};

} // namespace

// The 8-pin timers on a toggle switch, each with a lamp behind both sides of its timed change-over
// contact (common on R) and one behind its instantaneous contact. The timer's trace is its timed
// output (the engine's powered flag), and its setting is whole seconds counted in 100 ms steps.
//
// On-delay, set to 3 s, switched on before step 3 and off before step 37: the coil counts from its
// first supplied step; the seconds count reaches 3 in the 31st supplied step and the output comes on
// in the 32nd, step 34, so the lamp on the operated side lights in step 35 and the rest side goes
// dark then. The instantaneous contact closes with the coil (its lamp from step 4). Switched off in
// step 37, everything drops at the end of that step.
TEST_F(EveryElementWiringTimers, AnOnDelayTimerSwitchesItsTimedContactAfterItsSetSeconds)
{
    const STimerBoard board = TimerBoard("온타이머(8핀)", 3);
    ASSERT_TRUE(board.timer && board.rest && board.timed && board.instant);
    CPartKind* sw = board.sw;
    CPartKind* timer = board.timer;
    CPartKind* timed = board.timed;
    StartRunWithChart();
    Tick(2);
    Operate(sw, 1, kCtlPress);
    Operate(sw, 1, kCtlRelease);
    Tick(31);
    EXPECT_EQ(timer->GetState(), 3) << "timing in step 33";
    EXPECT_EQ(Label(timer, false), "0.05A") << "its coil's 10 W on 220 V while it times";
    EXPECT_EQ(Label(timer, true), "220V");
    Tick(3);
    EXPECT_EQ(timer->GetState(), 4) << "switched in step 36";
    EXPECT_EQ(Label(timed, false), "0.05A");
    Operate(sw, 1, kCtlPress);
    Operate(sw, 1, kCtlRelease);
    Tick(3);
    EXPECT_EQ(timer->GetState(), 1);
    EXPECT_EQ(Trace("T1"), CtlRuns({{'0', 33}, {'1', 3}, {'0', 3}}));
    EXPECT_EQ(Trace("LT"), CtlRuns({{'0', 34}, {'1', 3}, {'0', 2}}));
    EXPECT_EQ(Trace("LB"), CtlRuns({{'1', 34}, {'0', 3}, {'1', 2}}));
    EXPECT_EQ(Trace("LI"), CtlRuns({{'0', 3}, {'1', 34}, {'0', 2}}));
    StopRun();
    EXPECT_EQ(Said(), "");
}

// Off-delay, set to 2 s, switched on before step 3 and off before step 7: the output comes on with
// the coil (step 3; its lamps follow in step 4) and stays on for ten steps a second and one more
// after the coil lost its supply, steps 7 to 27; it drops in step 28 and the lamps follow in step 29.
// The instantaneous contact follows the coil itself: it closes after step 3 and opens after step 7.
TEST_F(EveryElementWiringTimers, AnOffDelayTimerHoldsItsTimedContactForItsSetSecondsAfterItsCoil)
{
    const STimerBoard board = TimerBoard("오프타이머(8핀)", 2);
    ASSERT_TRUE(board.timer && board.rest && board.timed && board.instant);
    CPartKind* sw = board.sw;
    CPartKind* timer = board.timer;
    CPartKind* timed = board.timed;
    CPartKind* instant = board.instant;
    StartRunWithChart();
    Tick(2);
    Operate(sw, 1, kCtlPress);
    Operate(sw, 1, kCtlRelease);
    Tick(4);
    EXPECT_EQ(timer->GetState(), 4);
    Operate(sw, 1, kCtlPress);
    Operate(sw, 1, kCtlRelease);
    Tick(2);
    EXPECT_EQ(instant->GetState(), 1) << "the instantaneous contact opened with the coil";
    EXPECT_EQ(timed->GetState(), 2) << "the timed contact holds";
    Tick(22);
    EXPECT_EQ(timer->GetState(), 1);
    EXPECT_EQ(Trace("T1"), CtlRuns({{'0', 2}, {'1', 25}, {'0', 3}}));
    EXPECT_EQ(Trace("LT"), CtlRuns({{'0', 3}, {'1', 25}, {'0', 2}}));
    EXPECT_EQ(Trace("LB"), CtlRuns({{'1', 3}, {'0', 25}, {'1', 2}}));
    EXPECT_EQ(Trace("LI"), CtlRuns({{'0', 3}, {'1', 4}, {'0', 23}}));
    StopRun();
    EXPECT_EQ(Said(), "");
}

// The flicker relay, set to 1 s, supplied before step 3 and cut before step 43, a lamp on each side
// of its contact (common on R). Its output (the trace) alternates in phases of ten steps a second
// and two more, the first one step shorter: off in supplied steps 1 to 11 (steps 3 to 13), on 12 to
// 23, off 24 to 35, on from 36. The side that is open at rest closes in each on phase, as the
// schematic's flicker a contact does and as the chart draws it, and stays open in each off phase,
// one step after the output changed; cut off, the contact goes back to rest.
TEST_F(EveryElementWiring, AFlickerRelayClosesItsContactWhileItsChartTraceIsHigh)
{
    ASSERT_TRUE(NewDrawing());
    CPartKind* src = Drop(kSingleSupply, CPoint(60, 40), "SRC", kSupply220);
    CPartKind* sw = Drop(kToggle, CPoint(60, 250), "S1");
    CPartKind* relay = Drop("프리커(8핀)", CPoint(450, 150), "F1", SRatings{-1, -1, -1, -1, 1});
    CPartKind* open = Drop(kLamp, CtlLampAt(2), "LA");
    CPartKind* closed = Drop(kLamp, CtlLampAt(4), "LB");
    ASSERT_TRUE(src && sw && relay && open && closed);
    ConnectTool();
    Wire(src, 0, 0, sw, 0, 1);
    Wire(sw, 0, 0, relay, 1, 0);
    Wire(relay, 1, 1, src, 0, 1);
    Wire(src, 0, 0, relay, 0, 0);
    Wire(relay, 0, 1, open, 0, 0);
    Wire(relay, 0, 2, closed, 0, 0);
    Wire(open, 0, 1, src, 0, 1);
    Wire(closed, 0, 1, src, 0, 1);
    StartRunWithChart();
    Tick(2);
    Operate(sw, 1, kCtlPress);
    Operate(sw, 1, kCtlRelease);
    Tick(40);
    Operate(sw, 1, kCtlPress);
    Operate(sw, 1, kCtlRelease);
    Tick(2);
    EXPECT_EQ(relay->GetState(), 1);
    EXPECT_EQ(Trace("F1"), CtlRuns({{'0', 13}, {'1', 12}, {'0', 12}, {'1', 5}, {'0', 2}}));
    EXPECT_EQ(Trace("LA"), CtlRuns({{'0', 14}, {'1', 12}, {'0', 12}, {'1', 5}, {'0', 1}}));
    EXPECT_EQ(Trace("LB"), CtlRuns({{'1', 14}, {'0', 12}, {'1', 12}, {'0', 5}, {'1', 1}}));
    StopRun();
    EXPECT_EQ(Said(), "");
}

// The counter preset to 3 on R-S, its count input behind one push button and its reset input behind
// another, a lamp behind its output contact. Three pulses (a step pressed, a step let go, from step
// 3) count 1, 2, 3 in steps 3, 5 and 7: the output comes on in step 7 and the lamp in step 8. The
// reset button's circuit (step 11) clears the count: the output drops in that step, the lamp in the
// next. Three more pulses from step 14 reach the preset in step 18; the reset button on the
// counter's face (pressed before step 20) opens the output at once.
TEST_F(EveryElementWiring, ACounterClosesItsOutputOnItsPresetCountAndItsResetsClearIt)
{
    ASSERT_TRUE(NewDrawing());
    CPartKind* src = Drop(kSingleSupply, CPoint(60, 40), "SRC", kSupply220);
    CPartKind* count = Drop("누름스위치", CPoint(60, 300), "PB1");
    CPartKind* reset = Drop("누름스위치", CPoint(250, 300), "PB2");
    CPartKind* counter = Drop("카운터(8핀)", CPoint(550, 150), "C1", SRatings{-1, -1, -1, -1, 3});
    CPartKind* lamp = Drop(kLamp, CtlLampAt(6), "L1");
    ASSERT_TRUE(src && count && reset && counter && lamp);
    ConnectTool();
    Wire(src, 0, 0, counter, 1, 0);
    Wire(counter, 1, 1, src, 0, 1);
    Wire(src, 0, 0, count, 1, 0);
    Wire(count, 1, 1, counter, 1, 2);
    Wire(src, 0, 0, reset, 1, 0);
    Wire(reset, 1, 1, counter, 1, 3);
    Wire(counter, 1, 4, src, 0, 1);
    Wire(src, 0, 0, counter, 0, 0);
    Wire(counter, 0, 1, lamp, 0, 0);
    Wire(lamp, 0, 1, src, 0, 1);
    StartRunWithChart();
    auto pulses = [&] {
        for (int i = 0; i < 3; ++i) {
            Operate(count, 1, kCtlPress);
            Tick(1);
            Operate(count, 1, kCtlRelease);
            Tick(1);
        }
    };
    Tick(2);
    pulses();
    EXPECT_EQ(counter->GetState(), 3) << "preset reached";
    Tick(2);
    Operate(reset, 1, kCtlPress);
    Tick(1);
    Operate(reset, 1, kCtlRelease);
    Tick(2);
    EXPECT_EQ(counter->GetState(), 1) << "reset by its reset input";
    pulses();
    Operate(counter, 0, kCtlPress);
    EXPECT_EQ(counter->GetState(), 2);
    Tick(1);
    Operate(counter, 0, kCtlRelease);
    Tick(1);
    EXPECT_EQ(counter->GetState(), 1);
    EXPECT_EQ(Trace("C1"), CtlRuns({{'0', 6}, {'1', 4}, {'0', 7}, {'1', 2}, {'0', 2}}));
    EXPECT_EQ(Trace("L1"), CtlRuns({{'0', 7}, {'1', 4}, {'0', 7}, {'1', 1}, {'0', 2}}));
    StopRun();
    EXPECT_EQ(Said(), "");
}

// The two contactors with a thermal relay in the line of the 2,200 W three-phase motor on 380 V
// (5.79 A) behind the three-phase breaker, the coil across the breaker's first two poles through the
// thermal relay's 95-96 as the standard circuit has it (the part rated 440 V): closing the breaker
// pulls the contactor in and the motor runs through the main contact and the heater. With the
// thermal relay set just above the motor's current nothing trips; set just below it the heater
// trips: the part shows its thermal relay tripped, 95-96 opens, the coil drops and the motor stands.
TEST_F(EveryElementWiring, AContactorsBuiltOnThermalRelayTripsJustBelowItsMotorAndNotJustAbove)
{
    struct Case {
        int kind;
        int coil, main, heater, contact95;
        double setting;
        bool trips;
    };
    const Case cases[] = {
        {46, 3, 0, 4, 5, 5.82, false},
        {46, 3, 0, 4, 5, 5.76, true},
        {47, 5, 2, 6, 7, 5.82, false},
        {47, 5, 2, 6, 7, 5.76, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " set to " + std::to_string(c.setting));
        ASSERT_TRUE(NewDrawing());
        CPartKind* src = Drop(kThreeSupply, CPoint(150, 60), "SRC", kSupply380);
        CPartKind* brk = Drop(kBreaker3, CPoint(250, 250), "S1");
        CPartKind* mc = PlaceKind(c.kind, CPoint(600, 550), "MC");
        CPartKind* motor = Drop(kMotor3, CPoint(600, 900), "M1", kMotor2200);
        ASSERT_TRUE(src && brk && mc && motor);
        CObjInfo info = mc->Info();
        info.SetMaxCurrent(c.setting);
        info.SetMaxVoltage(440);
        mc->SetInfo(info);
        ConnectTool();
        for (int pole = 0; pole < 3; ++pole)
            WireVia(src, 0, pole, brk, pole, 0, 140 - 15 * pole);
        WireVia(mc, c.coil, 1, brk, 1, 1, 350);
        for (int pole = 0; pole < 3; ++pole) {
            WireVia(brk, pole, 1, mc, c.main, pole, 395 - 10 * pole);
            WireVia(mc, c.heater, 3 + pole, motor, 0, pole, 760 - 10 * pole);
        }
        // The coil's line through 95-96: from the breaker to 95 below the part, and from 96 round
        // the part's right side to the coil from above.
        WireVia(mc, c.contact95, 0, brk, 0, 1, 700);
        const CPoint at96 = TerminalOf(mc, c.contact95, 1), coil = TerminalOf(mc, c.coil, 0);
        WireThrough(mc, c.contact95, 1, mc, c.coil, 0,
                    {CPoint(at96.x, 715), CPoint(700, 715), CPoint(700, 380), CPoint(coil.x, 380)});
        StartRunWithChart();
        Tick(2);
        Operate(brk, 2, kCtlPress);
        Operate(brk, 2, kCtlRelease);
        Tick(9);
        const bool tripped = mc->GetState() == 2 || mc->GetState() == 4;
        EXPECT_EQ(tripped, c.trips) << "the part shows its thermal relay tripped; state " << mc->GetState();
        EXPECT_EQ(Runs(motor), !c.trips);
        EXPECT_EQ(mc->Devices()[static_cast<std::size_t>(c.contact95)]->GetCircuitObj().GetState(), c.trips ? 0 : 1)
            << "95-96 closed while normal, open once tripped";
        // Tripped in the motor's first step (4), 95-96 drops the coil in step 5 and the main contact
        // opens after it.
        EXPECT_EQ(Trace("M1"), c.trips ? "00011000000" : "00011111111");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}
