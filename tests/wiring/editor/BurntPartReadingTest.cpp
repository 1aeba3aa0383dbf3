// A part burnt by a voltage above its rating ("최대허용전압") is open: its current label reads
// 0.00 A for the rest of the run, while its voltage label goes on reading the supply across it.
// Each kind that can burn, on the supply a lesson runs it on, switched on by a toggle switch.
#include "tests/wiring/editor/RealEditorSession.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/parts/CPartKind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using realeditorsession::CRealEditorSession;

// Palette kinds: 1 the DC supply, 2 the AC supply R-S, 10 the AC supply R-S-T, 13 the 2-step toggle
// switch (terminal 1 the common, joined to terminal 0 once it is flipped). The set-reset relay's
// input leads its set coil from terminal 2 to the common 3.
constexpr int kBurntToggleKind = 13;

struct SBurntCase {
    const char* what;
    int supply;
    int load;
    int device; // the load's device that burns
    int loadA;  // its terminal from the toggle switch
    int loadB;  // its terminal back to the supply's second terminal
    int volts;  // what the supply gives
    int rated;  // the rating typed into the load's element dialog, below the supply's voltage
    bool threePhase;
};

const SBurntCase kBurntCases[] = {
    {"표시등(백색) rated 110 V on 220 V", 2, 66, 0, 0, 1, 220, 110, false},
    {"표시등(적색)", 10, 67, 0, 0, 1, 380, 220, false},
    {"부저", 10, 71, 0, 0, 1, 380, 220, false},
    {"벨", 10, 72, 0, 0, 1, 380, 220, false},
    {"파워계전기(4a1b형) rated 220 V on 380 V", 10, 48, 5, 0, 1, 380, 220, false},
    {"전자접촉기(4a1b형) rated 220 V on 380 V", 10, 43, 3, 0, 1, 380, 220, false},
    {"전자접촉기(5a2b형)", 10, 44, 5, 0, 1, 380, 220, false},
    {"계전기(8핀)", 2, 50, 2, 0, 1, 220, 110, false},
    {"온도계전기(8핀): its unit's supply", 2, 59, 1, 0, 1, 220, 110, false},
    {"SR계전기(12핀): its set coil", 2, 74, 2, 2, 3, 220, 110, false},
    {"누름스위치(조광형): its lamp", 2, 23, 2, 0, 1, 220, 110, false},
    {"온타이머(8핀)", 10, 53, 2, 0, 1, 380, 220, false},
    {"프리커(8핀)", 10, 55, 1, 0, 1, 380, 220, false},
    {"카운터(8핀)", 10, 56, 1, 0, 1, 380, 220, false},
    {"DC 전동기 rated 12 V on 24 V", 1, 61, 0, 0, 1, 24, 12, false},
    {"AC 단상 전동기", 2, 62, 0, 0, 1, 220, 110, false},
    {"AC 3상 전동기", 10, 64, 0, 0, 0, 380, 220, true},
};

} // namespace

TEST(BurntPartReading, APartBurntByAVoltageAboveItsRatingReadsNoCurrentAndTheVoltageAcrossIt)
{
    for (const SBurntCase& c : kBurntCases) {
        SCOPED_TRACE(c.what);
        CRealEditorSession session;
        session.Drop(c.supply, CPoint(100, 150));
        const std::size_t loadPart = c.threePhase ? 1 : 2;
        if (!c.threePhase)
            session.Drop(kBurntToggleKind, CPoint(260, 160));
        session.Drop(c.load, CPoint(520, 330));
        ASSERT_EQ(session.Parts().size(), loadPart + 1);
        const auto at = [&](std::size_t part, std::size_t device, int terminal) {
            return session.TerminalIndex(part, device, terminal);
        };
        if (c.threePhase) {
            for (int t = 0; t < 3; ++t)
                session.DrawWire(at(0, 0, t), at(1, 0, t));
        } else {
            session.DrawWire(at(0, 0, 0), at(1, 0, 1));
            session.DrawWire(at(1, 0, 0), at(2, std::size_t(c.device), c.loadA));
            session.DrawWire(at(2, std::size_t(c.device), c.loadB), at(0, 0, 1));
        }
        session.SetRatedVoltage(int(loadPart), c.rated);
        session.Start();
        ASSERT_TRUE(session.Running());
        if (!c.threePhase)
            session.Click(1, 0, false);
        auto* load = dynamic_cast<CPartKind*>(session.Parts()[loadPart]);
        ASSERT_NE(load, nullptr);
        // Read in the step it burns and in every step after it.
        bool burnt = false;
        for (int step = 0; step < 8; ++step) {
            session.Step(1);
            ASSERT_TRUE(session.Running()) << (session.StopMessages().empty() ? "" : session.StopMessages().front());
            const auto* burning = dynamic_cast<const CCirDevice*>(load->Devices()[std::size_t(c.device)]);
            ASSERT_NE(burning, nullptr);
            if (!burning->IsDisabled())
                continue;
            burnt = true;
            if (load->Info().GetPresentCurrent() != 0.0 || load->Info().GetPresentVoltage() != c.volts) {
                ADD_FAILURE() << "burnt, in step " << step + 1 << " it reads " << load->Info().GetPresentCurrent()
                              << " A and " << load->Info().GetPresentVoltage() << " V";
                break;
            }
        }
        EXPECT_TRUE(burnt) << "the part did not burn";
        EXPECT_EQ(session.Failure(), "");
    }
}
