// The switch and sensor kinds under the mouse, as the wiring editor hands it to them through their
// hit test: sequences of presses (0), releases (3), toggles (5) and drags (6) over a hotspot (its
// place in the hotspot array), on the picture off every hotspot, or outside the picture; the state
// they end in and the sounds they played (1 toggle, 2 button, 4 limit switch, 6 short).
#include "SwitchKindTestSupport.h"

#include <optional>

using switchtest::kOffHotspot;
using switchtest::kOutside;

namespace {

struct SwitchMouseStep {
    int where;
    int mode;
};

struct SwitchMouseCase {
    const char* what;
    int kind;
    int start; // -1: as made
    std::vector<SwitchMouseStep> steps;
    int state;
    std::vector<int> sounds;
};

constexpr int kPress = 0, kRelease = 3, kToggle = 5, kDrag = 6;

// clang-format off
const SwitchMouseCase kSwitchMouseCases[] = {
    // Push switch: held while the button is down; any release the part sees springs it back.
    {"push: pressed", 22, -1, {{0, kPress}}, 2, {2}},
    {"push: released on the button", 22, -1, {{0, kPress}, {0, kRelease}}, 1, {2}},
    {"push: released on the picture off the button", 22, -1, {{0, kPress}, {kOffHotspot, kRelease}}, 1, {2}},
    {"push: released outside the picture stays pressed", 22, -1, {{0, kPress}, {kOutside, kRelease}}, 2, {2}},
    {"push: dragged stays pressed", 22, -1, {{0, kPress}, {0, kDrag}}, 2, {2}},
    {"push: pressed off the button", 22, -1, {{kOffHotspot, kPress}}, 1, {}},
    {"push: released on the button unpressed", 22, -1, {{0, kRelease}}, 1, {2}},
    {"push: toggled twice", 22, -1, {{0, kToggle}, {0, kToggle}}, 1, {2, 2}},
    {"push: damaged toggled", 22, 0, {{0, kToggle}}, 2, {2}},
    {"lamp push: released off the button", 23, -1, {{0, kPress}, {kOffHotspot, kRelease}}, 1, {2}},
    {"foot: pressed", 24, -1, {{0, kPress}}, 2, {2}},
    {"foot: released outside", 24, -1, {{0, kPress}, {kOutside, kRelease}}, 2, {2}},
    // Limit switch: the left area pushes the lever to state 3, the right one to 2.
    {"limit: left", 25, -1, {{0, kPress}}, 3, {4}},
    {"limit: right", 25, -1, {{1, kPress}}, 2, {4}},
    {"limit: released off the areas", 25, -1, {{0, kPress}, {kOffHotspot, kRelease}}, 1, {4}},
    {"limit: released outside", 25, -1, {{1, kPress}, {kOutside, kRelease}}, 2, {4}},
    {"limit: released on an area at rest", 25, -1, {{1, kRelease}}, 1, {4}},
    {"micro long: held and released", 26, -1, {{0, kPress}, {0, kRelease}}, 1, {4}},
    {"micro long: toggled", 26, -1, {{0, kToggle}}, 2, {4}},
    {"micro short: damaged toggled", 27, 0, {{0, kToggle}}, 1, {4}},
    {"micro short: pressed", 27, -1, {{0, kPress}}, 2, {4}},
    // Toggles and forward/reverse: a press sets the position, a release never changes it.
    {"toggle 2: clicked", 13, -1, {{0, kPress}, {0, kRelease}}, 2, {1}},
    {"toggle 2: clicked twice", 13, -1, {{0, kPress}, {0, kRelease}, {0, kPress}, {0, kRelease}}, 1, {1, 1}},
    {"toggle 2: damaged clicked", 13, 0, {{0, kPress}}, 1, {1}},
    {"toggle 3: left", 14, -1, {{1, kPress}, {1, kRelease}}, 2, {1}},
    {"toggle 3: right", 14, -1, {{2, kPress}}, 3, {1}},
    {"toggle 3: same position silent", 14, -1, {{1, kPress}, {1, kPress}}, 2, {1}},
    {"toggle 3: back to centre", 14, -1, {{2, kPress}, {0, kPress}}, 1, {1, 1}},
    {"forward/reverse: left", 21, -1, {{0, kPress}, {0, kRelease}}, 3, {2}},
    {"forward/reverse: right", 21, -1, {{2, kPress}}, 2, {2}},
    {"forward/reverse: centre again silent", 21, -1, {{1, kPress}}, 1, {}},
    {"forward/reverse: right then centre", 21, -1, {{2, kPress}, {1, kPress}}, 1, {2, 2}},
    // Selector, key, emergency: one click each way.
    {"selector: clicked", 18, -1, {{0, kPress}, {0, kRelease}}, 2, {2}},
    {"selector: clicked twice", 18, -1, {{0, kPress}, {0, kRelease}, {0, kPress}}, 1, {2, 2}},
    {"selector: below the knob", 18, -1, {{kOffHotspot, kPress}}, 1, {}},
    {"selector: damaged clicked", 18, 0, {{0, kPress}}, 1, {2}},
    {"key: clicked", 19, -1, {{0, kPress}}, 2, {2}},
    {"emergency: latched", 20, -1, {{0, kPress}, {0, kRelease}, {kOffHotspot, kRelease}}, 2, {2}},
    {"emergency: turned out", 20, -1, {{0, kPress}, {0, kRelease}, {0, kPress}, {0, kRelease}}, 1, {2, 2}},
    // Stay-put switch: 1 -> 3 -> 2 -> 4 -> 1.
    {"stay-put: pushed", 28, -1, {{0, kPress}}, 3, {2}},
    {"stay-put: latched", 28, -1, {{0, kPress}, {0, kRelease}}, 2, {2, 2}},
    {"stay-put: round", 28, -1, {{0, kPress}, {0, kRelease}, {0, kPress}, {0, kRelease}}, 1, {2, 2, 2, 2}},
    {"stay-put: released off the button", 28, -1, {{0, kPress}, {kOffHotspot, kRelease}}, 3, {2}},
    {"stay-put: pushed again mid-push", 28, -1, {{0, kPress}, {kOffHotspot, kRelease}, {0, kPress}}, 3, {2, 2}},
    // Pushing a damaged one enters the damaged state again, with its sound, then the button's.
    {"stay-put: damaged pushed", 28, 0, {{0, kPress}}, 0, {6, 2}},
    // Cam lever: turns while held, settles at the release anywhere on the picture.
    {"cam lever: turning on", 15, -1, {{1, kPress}}, 2, {2}},
    {"cam lever: turned on", 15, -1, {{1, kPress}, {1, kRelease}}, 3, {2, 2}},
    {"cam lever: settles off the areas", 15, -1, {{3, kPress}, {kOffHotspot, kRelease}}, 3, {2, 2}},
    {"cam lever: released outside", 15, -1, {{1, kPress}, {kOutside, kRelease}}, 2, {2}},
    {"cam lever: turned off", 15, 3, {{0, kPress}, {0, kRelease}}, 1, {2, 2}},
    {"cam lever: off again", 15, -1, {{2, kPress}, {2, kRelease}}, 1, {2, 2}},
    {"cam lever: released at rest", 15, -1, {{0, kRelease}}, 1, {}},
    // Measuring cams: straight to the clicked position, every press sounding.
    {"ammeter cam: S", 16, -1, {{2, kPress}, {2, kRelease}}, 3, {2}},
    {"ammeter cam: back to OFF", 16, -1, {{2, kPress}, {0, kPress}}, 1, {2, 2}},
    {"ammeter cam: same position", 16, -1, {{1, kPress}, {1, kPress}}, 2, {2, 2}},
    {"ammeter cam: damaged clicked", 16, 0, {{3, kPress}}, 4, {2}},
    {"voltmeter cam: T-R", 17, -1, {{3, kPress}}, 4, {2}},
    // Cover knife switches: the lower area closes, the handle opens; nothing else.
    {"knife 2: closed", 29, -1, {{1, kPress}, {1, kRelease}}, 2, {2}},
    {"knife 2: closed and opened", 29, -1, {{1, kPress}, {0, kPress}}, 1, {2, 2}},
    {"knife 2: handle of an open switch", 29, -1, {{0, kPress}}, 1, {}},
    {"knife 2: lower area of a closed switch", 29, 2, {{1, kPress}}, 2, {}},
    {"knife 2: damaged", 29, 0, {{1, kPress}, {0, kPress}}, 0, {}},
    {"knife 3: closed", 30, -1, {{1, kPress}}, 2, {2}},
    {"knife 3: all fuses blown", 30, 9, {{0, kPress}, {1, kPress}}, 9, {}},
    // Sensors: detecting while held over the sensing area.
    {"proximity: detecting", 31, -1, {{0, kPress}}, 2, {2}},
    {"proximity: released on the picture", 31, -1, {{0, kPress}, {kOffHotspot, kRelease}}, 1, {2}},
    {"proximity: released outside", 31, -1, {{0, kPress}, {kOutside, kRelease}}, 2, {2}},
    {"proximity: released over the area at rest", 31, -1, {{0, kRelease}}, 1, {2}},
    {"proximity: toggle ignored", 31, -1, {{0, kToggle}}, 1, {}},
    {"proximity: damaged pressed", 31, 0, {{0, kPress}, {0, kRelease}}, 1, {2}},
    {"photo: released on the picture keeps detecting", 32, -1, {{0, kPress}, {kOffHotspot, kRelease}}, 2, {2}},
    {"photo: released over the area", 32, -1, {{0, kPress}, {kOffHotspot, kRelease}, {0, kRelease}}, 1, {2, 2}},
};
// clang-format on

class SwitchKindMouse : public switchtest::SwitchKindBench {};

} // namespace

TEST_F(SwitchKindMouse, SequencesEndInTheirStateWithTheirSounds)
{
    for (const SwitchMouseCase& c : kSwitchMouseCases) {
        SCOPED_TRACE(c.what);
        const auto part = MakePart(c.kind, 100, 50);
        ASSERT_NE(part, nullptr);
        if (c.start >= 0)
            part->SetState(c.start);
        m_host.played.clear();
        for (const SwitchMouseStep& step : c.steps)
            Mouse(*part, step.where, step.mode);
        EXPECT_EQ(part->GetState(), c.state);
        EXPECT_EQ(m_host.played, c.sounds);
    }
}

namespace {

struct SwitchCursorCase {
    int kind;
    int state;
    int hotspot;
    int cursorType; // -1: the cursor is left as it is
};

// clang-format off
const SwitchCursorCase kSwitchCursorCases[] = {
    {13, 1, 0, 3}, {13, 2, 0, 1},
    {14, 1, 0, 7}, {14, 1, 1, 1}, {14, 1, 2, 3},
    {15, 1, 0, 0}, {15, 3, 1, 0}, {16, 1, 2, 0}, {17, 4, 3, 0},
    {18, 1, 0, 1}, {18, 2, 0, 3}, {19, 1, 0, 1}, {19, 2, 0, 3}, {20, 1, 0, 4}, {20, 2, 0, 3},
    {21, 1, 1, 7}, {21, 1, 0, 1}, {21, 1, 2, 3},
    {22, 1, 0, 4}, {22, 2, 0, 4}, {23, 1, 0, 4}, {24, 1, 0, 4},
    {25, 1, 0, 3}, {25, 1, 1, 1}, {26, 1, 0, 1}, {26, 2, 0, 3}, {27, 0, 0, 3},
    {28, 1, 0, 4}, {28, 2, 0, 4}, {28, 3, 0, 4},
    {29, 2, 0, 4}, {29, 1, 1, 2}, {29, 1, 0, -1}, {29, 2, 1, -1}, {30, 2, 0, 4}, {30, 1, 1, 2},
    {31, 1, 0, 4}, {31, 2, 0, 4}, {32, 1, 0, 4},
};
// clang-format on

} // namespace

TEST_F(SwitchKindMouse, MovingOverAHotspotSetsItsCursorAndChangesNothing)
{
    for (const SwitchCursorCase& c : kSwitchCursorCases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " state " << c.state << " hotspot " << c.hotspot);
        const auto part = MakePart(c.kind);
        ASSERT_NE(part, nullptr);
        part->SetState(c.state);
        m_host.played.clear();
        m_host.cursors.clear();
        const CPoint p = PointAt(*part, c.hotspot);
        EXPECT_EQ(part->OnMouse(1, p.x, p.y, &m_view, nullptr, 2), 1);
        if (c.cursorType < 0) {
            EXPECT_TRUE(m_host.cursors.empty());
        } else {
            ASSERT_EQ(m_host.cursors.size(), 1u);
            EXPECT_TRUE(m_host.cursors[0] == CursorOfType(c.cursorType));
        }
        EXPECT_EQ(part->GetState(), c.state);
        EXPECT_TRUE(m_host.played.empty());
    }
}

TEST_F(SwitchKindMouse, APointOffEveryHotspotOrAMissIsNotHandled)
{
    for (int kind = 13; kind <= 32; ++kind) {
        SCOPED_TRACE(kind);
        const auto part = MakePart(kind);
        ASSERT_NE(part, nullptr);
        const CPoint off = PointAt(*part, kOffHotspot);
        const CPoint on = PointAt(*part, 0);
        EXPECT_EQ(part->OnMouse(1, off.x, off.y, &m_view, nullptr, kPress), 0);
        EXPECT_EQ(part->OnMouse(0, on.x, on.y, &m_view, nullptr, kPress), 0);
        EXPECT_EQ(part->GetState(), 1);
        EXPECT_TRUE(m_host.played.empty());
    }
}
