// A change-over switch passing a supply reads the voltage it passes on its voltage label, as a push
// switch's or a breaker's pole does: the toggle, forward/reverse, cam, foot and micro switches, each
// set by a click (or at rest) to join the supply's first terminal to a lamp.
#include "tests/wiring/editor/RealEditorSession.h"
#include "wiring/parts/CPartKind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using realeditorsession::CRealEditorSession;

// Palette kinds: 2 the AC supply R-S (220 V), 68 the green lamp.
constexpr int kChangeOverSupplyKind = 2;
constexpr int kChangeOverLampKind = 68;
constexpr int kChangeOverVolts = 220;

struct SChangeOverCase {
    const char* what;
    int kind;
    int spot; // the operating spot clicked to join the two terminals, -1 when they are joined at rest
    int in;   // the terminal wired to the supply
    int out;  // the terminal wired to the lamp
};

const SChangeOverCase kChangeOverCases[] = {
    {"토글스위치(2단)", 13, 0, 1, 0},   {"토글스위치(3단)", 14, 1, 1, 2},       {"정역스위치", 21, 2, 0, 1},
    {"캠스위치(레버형)", 15, -1, 0, 1}, {"캠스위치(전류측정용)", 16, -1, 3, 9}, {"캠스위치(전압측정용)", 17, 1, 0, 4},
    {"발판스위치", 24, -1, 0, 1},       {"마이크로스위치(장형)", 26, -1, 0, 2}, {"마이크로스위치(단형)", 27, -1, 0, 2},
};

} // namespace

TEST(ChangeOverSwitchReading, AChangeOverSwitchPassingASupplyReadsItsVoltage)
{
    for (const SChangeOverCase& c : kChangeOverCases) {
        SCOPED_TRACE(c.what);
        CRealEditorSession session;
        session.Drop(kChangeOverSupplyKind, CPoint(100, 150));
        session.Drop(c.kind, CPoint(300, 160));
        session.Drop(kChangeOverLampKind, CPoint(700, 400));
        const auto at = [&](std::size_t part, int terminal) { return session.TerminalIndex(part, 0, terminal); };
        session.DrawWire(at(0, 0), at(1, c.in));
        session.DrawWire(at(1, c.out), at(2, 0));
        session.DrawWire(at(2, 1), at(0, 1));
        session.Start();
        ASSERT_TRUE(session.Running());
        if (c.spot >= 0)
            session.Click(1, c.spot, false);
        session.Step(3);
        ASSERT_TRUE(session.Running()) << (session.StopMessages().empty() ? "" : session.StopMessages().front());
        ASSERT_EQ(session.Parts()[2]->GetState(), 2) << "the lamp is not lit: the switch does not pass";
        EXPECT_EQ(session.Parts()[1]->Info().GetPresentVoltage(), kChangeOverVolts);
        EXPECT_EQ(session.Failure(), "");
    }
}
