// The levers, test areas, plungers and buttons of breakers, contactors, power relays and thermal
// relays: what a press, a release, a toggle and a mouse move do on each, outside a simulation and
// while an energised coil holds the part.
#include "PartKindTestSupport.h"

#include "tests/support/QtTestApp.h"

#include "wiring/devices/CCirDevice.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindFamilies.h"
#include "wiring/parts/PartKindTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace partstest;

namespace {

constexpr int kGuardPress = 0;
constexpr int kGuardRightPress = 1;
constexpr int kGuardMove = 2;
constexpr int kGuardRelease = 3;
constexpr int kGuardToggle = 5;
// Where the mouse is: on the first or the second hotspot, or on the part away from them.
constexpr int kGuardOffSpots = -1;

struct GuardMouseCase {
    int kind;
    std::int32_t start;
    // Simulating with the coil powered.
    bool held;
    int spot;
    int mode;
    int answer;
    std::int32_t state;
    std::vector<int> sounds;
};

// The coil's place in the device array of the kinds that have one.
int GuardCoilIndex(int kind)
{
    switch (kind) {
    case 43: return 3;
    case 44: return 5;
    case 46: return 3;
    case 47: return 5;
    case 48: return 5;
    default: return -1;
    }
}

const GuardMouseCase kGuardMouseCases[] = {
    // Breakers: the lever switches on and off, a damaged breaker goes off; only the press acts.
    {33, 1, false, 0, kGuardPress, 1, 2, {2}},
    {33, 2, false, 0, kGuardPress, 1, 1, {2}},
    {33, 0, false, 0, kGuardPress, 1, 1, {2}},
    {33, 2, false, 0, kGuardRelease, 1, 2, {}},
    {33, 1, false, 0, kGuardMove, 1, 1, {}},
    {33, 1, false, kGuardOffSpots, kGuardPress, 0, 1, {}},
    {34, 1, false, 0, kGuardPress, 1, 2, {2}},
    {35, 1, false, 0, kGuardPress, 1, 2, {2}},
    {36, 2, false, 0, kGuardPress, 1, 1, {2}},
    // Contactors: pressed in while held down; the contact sound of the state, then the button's.
    {43, 1, false, 0, kGuardPress, 1, 2, {8, 2}},
    {43, 2, false, 0, kGuardRelease, 1, 1, {8, 2}},
    {43, 2, true, 0, kGuardRelease, 1, 2, {}},
    {43, 1, false, 0, kGuardToggle, 1, 2, {8, 2}},
    {43, 2, false, 0, kGuardToggle, 1, 1, {8, 2}},
    {43, 1, false, 0, kGuardMove, 1, 1, {}},
    {43, 1, false, 0, kGuardRightPress, 1, 1, {}},
    {43, 1, false, kGuardOffSpots, kGuardPress, 0, 1, {}},
    {44, 1, false, 0, kGuardPress, 1, 2, {8, 2}},
    {44, 2, false, 0, kGuardRelease, 1, 1, {8, 2}},
    {44, 2, true, 0, kGuardRelease, 1, 2, {}},
    // The 4a1b power relay changes state silently; only the button sounds.
    {48, 1, false, 0, kGuardPress, 1, 2, {2}},
    {48, 2, false, 0, kGuardRelease, 1, 1, {2}},
    {48, 2, true, 0, kGuardRelease, 1, 2, {}},
    {48, 1, false, kGuardOffSpots, kGuardPress, 0, 1, {}},
    // Thermal relay: the button trips and resets on the press alone.
    {45, 1, false, 0, kGuardPress, 1, 2, {2}},
    {45, 2, false, 0, kGuardPress, 1, 1, {2}},
    {45, 2, false, 0, kGuardRelease, 1, 2, {}},
    {45, 1, false, 0, kGuardMove, 1, 1, {}},
    {45, 1, false, kGuardOffSpots, kGuardPress, 0, 1, {}},
    // Contactors with a thermal relay: the plunger (first hotspot) pulls in while pressed, the
    // button (second) trips while pressed; the other half of the state stays.
    {46, 1, false, 0, kGuardPress, 1, 3, {8, 2}},
    {46, 2, false, 0, kGuardPress, 1, 4, {8, 2}},
    {46, 3, false, 0, kGuardRelease, 1, 1, {8, 2}},
    {46, 4, false, 0, kGuardRelease, 1, 2, {8, 2}},
    {46, 1, false, 1, kGuardPress, 1, 2, {8, 2}},
    {46, 3, false, 1, kGuardPress, 1, 4, {8, 2}},
    {46, 4, false, 1, kGuardRelease, 1, 3, {8, 2}},
    {46, 2, false, 1, kGuardRelease, 1, 1, {8, 2}},
    {46, 1, false, 0, kGuardToggle, 1, 3, {8, 2}},
    {46, 4, false, 1, kGuardToggle, 1, 3, {8, 2}},
    {46, 0, false, 0, kGuardPress, 1, 0, {6, 2}},
    {46, 1, false, 1, kGuardMove, 1, 1, {}},
    {46, 1, false, kGuardOffSpots, kGuardPress, 0, 1, {}},
    // While the coil holds, letting go of the plunger leaves the contactor pulled in (the toggle of
    // the release would otherwise drop it with its coil energised); the button acts as ever.
    {46, 3, true, 0, kGuardRelease, 1, 3, {}},
    {46, 4, true, 1, kGuardRelease, 1, 3, {8, 2}},
    {47, 1, false, 0, kGuardPress, 1, 3, {8, 2}},
    {47, 3, false, 1, kGuardPress, 1, 4, {8, 2}},
    {47, 4, false, 0, kGuardRelease, 1, 2, {8, 2}},
    {47, 4, true, 0, kGuardRelease, 1, 4, {}},
};

} // namespace

TEST(GuardKindMouse, HotspotsActByModeOutsideASimulationAndWhileTheCoilHolds)
{
    EnsureQtApplication(); // the hotspot cursors are pictures
    for (const GuardMouseCase& c : kGuardMouseCases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " from " + std::to_string(c.start) + " spot " +
                     std::to_string(c.spot) + " mode " + std::to_string(c.mode) + (c.held ? " held" : ""));
        CWiringContext context;
        PartTestHost host;
        context.SetHost(&host);
        std::unique_ptr<CTerminalObj> obj = CreateContactorAndGuardKind(c.kind, 1, 1);
        auto* part = dynamic_cast<CPartKind*>(obj.get());
        ASSERT_NE(part, nullptr);
        part->MoveTo(CRect(100, 50, 100 + part->GetRow().width, 50 + part->GetRow().height), 0);
        part->SetState(c.start);
        if (c.held) {
            part->SetSimulating(1);
            part->Devices().at(static_cast<std::size_t>(GuardCoilIndex(c.kind)))->GetCircuitObj().SetPowered(1);
        }
        host.played.clear();
        CPoint at(101, 51);
        if (c.spot != kGuardOffSpots) {
            const CRect spot = part->Hotspots().at(static_cast<std::size_t>(c.spot)).m_rect.Normalized();
            at = CPoint((spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2);
        }
        EXPECT_EQ(part->OnMouse(1, at.x, at.y, nullptr, nullptr, c.mode), c.answer);
        EXPECT_EQ(part->GetState(), c.state);
        EXPECT_EQ(host.played, c.sounds);
        EXPECT_EQ(part->OnMouse(0, at.x, at.y, nullptr, nullptr, c.mode), 0); // no hit, no action
        EXPECT_EQ(part->GetState(), c.state);
    }
}
