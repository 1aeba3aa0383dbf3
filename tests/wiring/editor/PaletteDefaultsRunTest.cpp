// What the palette gives is what a lesson runs on: a supply dropped from the palette comes at its
// nominal voltage and every load dropped beside it runs on that supply as it stands, with no rating
// typed, reading the supply's voltage; a supply's voltage stored in a drawing stays as it was.
#include "tests/wiring/editor/RealEditorSession.h"
#include "wiring/parts/CPartKind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using realeditorsession::CRealEditorSession;

// Kinds of the palette: 1 the DC supply, 2 to 12 the AC supplies, 13 the 2-step toggle switch
// (terminal 1 the common, joined to terminal 0 once it is flipped), 37 to 40 the fuses.
constexpr int kDefaultsToggleKind = 13;
constexpr int kDefaultsGreenLampKind = 68;

// The voltages the lessons' pages name.
constexpr int kDcVolts = 24;
constexpr int kSinglePhaseVolts = 220;
constexpr int kThreePhaseVolts = 380;

// One drawing: the supply, then the series part (the toggle switch, flipped on in the run, or a fuse)
// between the supply's first terminal and the load, and the load back to the supply's second terminal.
// A three-phase motor takes the supply's three terminals on its first three; a star-delta motor has
// its far ends joined into a star.
struct SDefaultsRun {
    const char* what;
    int supply;
    int supplyA;
    int supplyB;
    int series; // 0: none (the motors on three phases)
    int load;
    int device;  // the load's device
    int loadA;   // its terminal from the series part
    int loadB;   // its terminal back to the supply
    int volts;   // what the supply gives and the load reads
    int shownOn; // the state of a load that shows it runs, -1 when the device's flag tells
    bool threePhase;
};

const SDefaultsRun kDefaultsRuns[] = {
    // Every supply, with a lamp across two of its lines.
    {"DC 전원", 1, 0, 1, kDefaultsToggleKind, kDefaultsGreenLampKind, 0, 0, 1, kDcVolts, 2, false},
    {"AC 전원RS", 2, 0, 1, kDefaultsToggleKind, kDefaultsGreenLampKind, 0, 0, 1, kSinglePhaseVolts, 2, false},
    {"AC 전원RT", 3, 0, 1, kDefaultsToggleKind, kDefaultsGreenLampKind, 0, 0, 1, kSinglePhaseVolts, 2, false},
    {"AC 전원ST", 4, 0, 1, kDefaultsToggleKind, kDefaultsGreenLampKind, 0, 0, 1, kSinglePhaseVolts, 2, false},
    {"AC 전원RES", 5, 0, 2, kDefaultsToggleKind, kDefaultsGreenLampKind, 0, 0, 1, kSinglePhaseVolts, 2, false},
    {"AC 전원RET", 6, 0, 2, kDefaultsToggleKind, kDefaultsGreenLampKind, 0, 0, 1, kSinglePhaseVolts, 2, false},
    {"AC 전원RSE", 7, 0, 1, kDefaultsToggleKind, kDefaultsGreenLampKind, 0, 0, 1, kSinglePhaseVolts, 2, false},
    {"AC 전원SET", 8, 0, 2, kDefaultsToggleKind, kDefaultsGreenLampKind, 0, 0, 1, kSinglePhaseVolts, 2, false},
    {"AC 전원STE", 9, 0, 1, kDefaultsToggleKind, kDefaultsGreenLampKind, 0, 0, 1, kSinglePhaseVolts, 2, false},
    {"AC 전원RST", 10, 0, 1, kDefaultsToggleKind, kDefaultsGreenLampKind, 0, 0, 1, kThreePhaseVolts, 2, false},
    {"AC 전원ERST", 11, 1, 2, kDefaultsToggleKind, kDefaultsGreenLampKind, 0, 0, 1, kThreePhaseVolts, 2, false},
    {"AC 전원RSTE", 12, 0, 1, kDefaultsToggleKind, kDefaultsGreenLampKind, 0, 0, 1, kThreePhaseVolts, 2, false},
    // Every lamp, the buzzer and the bell, on the single-phase supply and between two lines of the
    // three-phase one, where the control circuits of the motor lessons run.
    {"표시등(백색)", 2, 0, 1, kDefaultsToggleKind, 66, 0, 0, 1, kSinglePhaseVolts, 2, false},
    {"표시등(적색)", 10, 0, 1, kDefaultsToggleKind, 67, 0, 0, 1, kThreePhaseVolts, 2, false},
    {"표시등(등색)", 2, 0, 1, kDefaultsToggleKind, 69, 0, 0, 1, kSinglePhaseVolts, 2, false},
    {"표시등(황색)", 10, 0, 1, kDefaultsToggleKind, 70, 0, 0, 1, kThreePhaseVolts, 2, false},
    {"부저", 10, 0, 1, kDefaultsToggleKind, 71, 0, 0, 1, kThreePhaseVolts, 2, false},
    {"벨", 10, 0, 1, kDefaultsToggleKind, 72, 0, 0, 1, kThreePhaseVolts, 2, false},
    {"누름스위치(조광형)의 램프", 10, 0, 1, kDefaultsToggleKind, 23, 2, 0, 1, kThreePhaseVolts, -1, false},
    // The coils of contactors, power relays, relays, timers, the counter, the temperature and
    // set-reset relays, the EOCRs and the sensors, mostly on three-phase lines as in the motor
    // lessons. (The level relay draws only with its sensor's electrodes at the lowest level; its
    // rating comes from the same rule as the temperature relay's.)
    {"전자접촉기(4a1b형)", 10, 0, 1, kDefaultsToggleKind, 43, 3, 0, 1, kThreePhaseVolts, -1, false},
    {"전자접촉기(5a2b형)", 10, 0, 1, kDefaultsToggleKind, 44, 5, 0, 1, kThreePhaseVolts, -1, false},
    {"파워계전기(4a1b형)", 10, 0, 1, kDefaultsToggleKind, 48, 5, 0, 1, kThreePhaseVolts, -1, false},
    {"파워계전기(5a2b형)", 10, 0, 1, kDefaultsToggleKind, 49, 7, 0, 1, kThreePhaseVolts, -1, false},
    {"계전기(8핀)", 2, 0, 1, kDefaultsToggleKind, 50, 2, 0, 1, kSinglePhaseVolts, -1, false},
    {"계전기(11핀)", 10, 0, 1, kDefaultsToggleKind, 51, 3, 0, 1, kThreePhaseVolts, -1, false},
    {"계전기(14핀)", 10, 0, 1, kDefaultsToggleKind, 52, 4, 0, 1, kThreePhaseVolts, -1, false},
    {"온타이머(8핀)", 10, 0, 1, kDefaultsToggleKind, 53, 2, 0, 1, kThreePhaseVolts, -1, false},
    {"오프타이머(8핀)", 10, 0, 1, kDefaultsToggleKind, 54, 2, 0, 1, kThreePhaseVolts, -1, false},
    {"프리커(8핀)", 10, 0, 1, kDefaultsToggleKind, 55, 1, 0, 1, kThreePhaseVolts, -1, false},
    {"카운터(8핀)", 10, 0, 1, kDefaultsToggleKind, 56, 1, 0, 1, kThreePhaseVolts, -1, false},
    {"온도계전기(8핀)", 10, 0, 1, kDefaultsToggleKind, 59, 1, 0, 1, kThreePhaseVolts, -1, false},
    {"SR계전기(12핀)", 1, 0, 1, kDefaultsToggleKind, 74, 2, 0, 3, kDcVolts, -1, false},
    {"EOCR(12핀)", 10, 0, 1, kDefaultsToggleKind, 41, 2, 0, 1, kThreePhaseVolts, -1, false},
    {"EOCR(14핀)", 10, 0, 1, kDefaultsToggleKind, 42, 2, 0, 1, kThreePhaseVolts, -1, false},
    {"근접스위치", 1, 0, 1, kDefaultsToggleKind, 31, 0, 0, 1, kDcVolts, -1, false},
    {"광전자스위치", 2, 0, 1, kDefaultsToggleKind, 32, 0, 0, 1, kSinglePhaseVolts, -1, false},
    // The fuses in a three-phase line before a lamp.
    {"휴즈(통형)", 10, 0, 1, 37, kDefaultsGreenLampKind, 0, 0, 1, kThreePhaseVolts, 2, false},
    {"휴즈(유리형1개)", 10, 0, 1, 38, kDefaultsGreenLampKind, 0, 0, 1, kThreePhaseVolts, 2, false},
    {"휴즈(유리형2개)", 10, 0, 1, 39, kDefaultsGreenLampKind, 0, 0, 1, kThreePhaseVolts, 2, false},
    {"휴즈(유리형3개)", 10, 0, 1, 40, kDefaultsGreenLampKind, 0, 0, 1, kThreePhaseVolts, 2, false},
    // Every motor on the supply it is drawn for, turning forward.
    {"DC 전동기", 1, 0, 1, kDefaultsToggleKind, 61, 0, 0, 1, kDcVolts, 3, false},
    {"AC 단상 전동기", 2, 0, 1, kDefaultsToggleKind, 62, 0, 0, 1, kSinglePhaseVolts, 3, false},
    {"AC 단상 전동기(콘덴서)", 2, 0, 1, kDefaultsToggleKind, 63, 0, 0, 1, kSinglePhaseVolts, 3, false},
    {"AC 3상 전동기", 10, 0, 0, 0, 64, 0, 0, 0, kThreePhaseVolts, 3, true},
    {"AC 3상 전동기(스타델타)", 10, 0, 0, 0, 65, 0, 0, 0, kThreePhaseVolts, 3, true},
};

} // namespace

TEST(PaletteDefaults, EverySupplyAndLoadPlacedAsThePaletteGivesItRunsAtAVoltageALessonUses)
{
    for (const SDefaultsRun& c : kDefaultsRuns) {
        SCOPED_TRACE(c.what);
        CRealEditorSession session;
        session.Drop(c.supply, CPoint(100, 150));
        const std::size_t loadPart = c.series ? 2 : 1;
        if (c.series)
            session.Drop(c.series, CPoint(260, 160));
        session.Drop(c.load, CPoint(520, 330));
        ASSERT_EQ(session.Parts().size(), loadPart + 1);
        const auto at = [&](std::size_t part, std::size_t device, int terminal) {
            return session.TerminalIndex(part, device, terminal);
        };
        if (c.threePhase) {
            for (int t = 0; t < 3; ++t)
                session.DrawWire(at(0, 0, t), at(1, 0, t));
            if (c.load == 65) {
                session.DrawWire(at(1, 0, 3), at(1, 0, 4));
                session.DrawWire(at(1, 0, 4), at(1, 0, 5));
            }
        } else {
            const bool toggle = c.series == kDefaultsToggleKind;
            session.DrawWire(at(0, 0, c.supplyA), at(1, 0, toggle ? 1 : 0));
            session.DrawWire(at(1, 0, toggle ? 0 : 1), at(2, std::size_t(c.device), c.loadA));
            session.DrawWire(at(2, std::size_t(c.device), c.loadB), at(0, 0, c.supplyB));
        }
        session.Start();
        ASSERT_TRUE(session.Running());
        if (c.series == kDefaultsToggleKind)
            session.Click(1, 0, false);
        session.Step(6);
        ASSERT_TRUE(session.Running()) << (session.StopMessages().empty() ? "" : session.StopMessages().front());

        CTerminalObj* supply = session.Parts()[0];
        EXPECT_EQ(supply->Info().GetPresentVoltage(), c.volts);
        auto* load = dynamic_cast<CPartKind*>(session.Parts()[loadPart]);
        ASSERT_NE(load, nullptr);
        const CCircuitObj& device = load->Devices()[std::size_t(c.device)]->GetCircuitObj();
        // Running, not burnt by an overload: no red cross.
        EXPECT_NE(load->GetState(), 0);
        if (c.shownOn >= 0)
            EXPECT_EQ(load->GetState(), c.shownOn);
        else
            EXPECT_TRUE(device.IsDrawing());
        EXPECT_EQ(device.ReadingVoltage(), c.volts);
        // What its voltage label shows, where the label reads this device.
        if (load->ShowsReadingOf(device))
            EXPECT_EQ(load->Info().GetPresentVoltage(), c.volts);
        EXPECT_EQ(session.Failure(), "");
    }
}

TEST(PaletteDefaults, ASupplysVoltageStoredInTheDrawingIsKeptWhenItIsOpenedAgain)
{
    for (int volts : {0, 110, 440}) {
        SCOPED_TRACE(volts);
        CRealEditorSession session;
        session.Drop(2, CPoint(100, 150));
        session.Drop(kDefaultsGreenLampKind, CPoint(400, 150));
        session.SetSupplyVoltage(0, volts);
        ASSERT_EQ(session.Parts()[0]->Info().GetPresentVoltage(), volts);
        session.SaveAndReopen();
        EXPECT_EQ(session.Parts()[0]->Info().GetPresentVoltage(), volts);
        // A lamp dropped into the reopened drawing takes the palette's ratings, the supply keeps
        // what was stored.
        session.Drop(kDefaultsGreenLampKind, CPoint(600, 150));
        EXPECT_EQ(session.Parts()[0]->Info().GetPresentVoltage(), volts);
        EXPECT_EQ(session.Failure(), "");
    }
}
