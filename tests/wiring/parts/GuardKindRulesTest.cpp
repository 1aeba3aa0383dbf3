// The decisions of breakers, fuses, overcurrent and thermal relays and the contactors with a
// thermal relay, made from their devices' reports, each from the kinds' own rules.
#include "PartKindTestSupport.h"

#include "model/CircuitCodes.h"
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

class GuardKindRules : public ::testing::Test {
protected:
    GuardKindRules() { m_context.SetHost(&m_host); }

    CPartKind& Make(int kind)
    {
        std::unique_ptr<CTerminalObj> obj = CreateContactorAndGuardKind(kind, 1, 1);
        m_parts.emplace_back(dynamic_cast<CPartKind*>(obj.release()));
        return *m_parts.back();
    }
    static CCirDevice& Dev(CPartKind& part, int device)
    {
        return dynamic_cast<CCirDevice&>(part.Devices().at(static_cast<std::size_t>(device))->GetCircuitObj());
    }

    CWiringContext m_context;
    PartTestHost m_host;
    std::vector<std::unique_ptr<CPartKind>> m_parts;
};

} // namespace

TEST_F(GuardKindRules, AThermalContactorsCoilMovesTheContactorAndKeepsTheThermalRelayAsItIs)
{
    // The coil's report used to send a powered contactor to 4 (pulled in and tripped) whatever its
    // state, so 95-96 opened under its own coil; it now sets only the pulled-in half of the state.
    struct CoilCase {
        int kind;
        std::int32_t from;
        std::int32_t powered;
        std::int32_t to;
    };
    const CoilCase cases[] = {{46, 1, 1, 3}, {46, 2, 1, 4}, {46, 3, 0, 1}, {46, 4, 0, 2}, {46, 3, 1, 3},
                              {47, 1, 1, 3}, {47, 2, 1, 4}, {47, 4, 0, 2}, {47, 3, 0, 1}};
    for (const CoilCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " from " + std::to_string(c.from));
        CPartKind& part = Make(c.kind);
        const int coil = c.kind == 46 ? 3 : 5;
        part.SetState(c.from);
        m_host.played.clear();
        part.OnDeviceEnergized(c.powered, part.Devices()[coil]);
        EXPECT_EQ(part.GetState(), c.to);
        EXPECT_EQ(m_host.played, std::vector<int>({8, 8}));
        // Other devices' reports change nothing.
        part.OnDeviceEnergized(1 - c.powered, part.Devices()[coil + 1]);
        EXPECT_EQ(part.GetState(), c.to);
    }
}

TEST_F(GuardKindRules, AContactorWithThermalRelayShowsItsHeatersTrip)
{
    // An overload trips the built-on thermal relay as it trips the relay on its own (they tripped
    // only by their button, so a motor ran on through a relay set below its current): pulled in
    // and tripped, 95-96 open and 97-98 closed; the heater itself goes on conducting.
    for (int kind : {46, 47}) {
        CPartKind& part = Make(kind);
        part.SetState(3);
        const int heater = kind == 46 ? 4 : 6;
        CCirDevice& h = Dev(part, heater);
        h.SetPowered(1);
        h.SetMaxCurrent(1);
        h.SetPresentCurrent(500);
        h.CheckOverload(0, 0);
        EXPECT_EQ(h.IsTripped(), 1) << kind;
        EXPECT_EQ(h.GetPosition(), 1) << kind;
        EXPECT_EQ(part.GetState(), 4) << kind;
        EXPECT_EQ(Dev(part, heater + 1).GetPosition(), 0) << kind << ": 95-96";
        EXPECT_EQ(Dev(part, heater + 2).GetPosition(), 1) << kind << ": 97-98";
    }
}

TEST_F(GuardKindRules, AThermalContactorNamesItsThermalRelayDevicesAfterItselfWithTHR)
{
    CPartKind& part = Make(46);
    part.SetDisplayName("MC1");
    const char* names[] = {"MC1", "MC1", "MC1", "MC1", "MC1THR", "MC1THR", "MC1THR"};
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(Dev(part, d).GetName(), names[d]) << d;
}

TEST_F(GuardKindRules, AThermalContactorsThermalDevicesKeepTheirNamesThroughTheSimulationStart)
{
    // The start hands the part's ratings and plain name to every device; the thermal relay's
    // devices used to lose their own name there, and with it the name a run knows them by.
    CPartKind& part = Make(47);
    CObjInfo info;
    part.GetInfo(info);
    info.SetName("K2");
    part.SetInfo(info);
    EXPECT_EQ(Dev(part, 6).GetName(), "K2THR");
    std::vector<CCircuitObj*> collected;
    part.CollectDevices(collected);
    EXPECT_EQ(collected.size(), 9u);
    EXPECT_EQ(Dev(part, 5).GetName(), "K2");
    for (int d : {6, 7, 8})
        EXPECT_EQ(Dev(part, d).GetName(), "K2THR") << d;
}

TEST_F(GuardKindRules, AThermalRelayFollowsItsHeatersTripFlagEvenAfterAHandReset)
{
    CPartKind& part = Make(45);
    CCirDevice& heater = Dev(part, 0);
    EXPECT_EQ(part.UpdateFromDevices(part.Devices()[1]), 0); // only the heater decides
    heater.SetTripped(1);
    EXPECT_EQ(part.UpdateFromDevices(part.Devices()[0]), 1);
    EXPECT_EQ(part.GetState(), 2);
    part.SetState(1); // the reset button
    EXPECT_EQ(part.UpdateFromDevices(part.Devices()[0]), 1);
    EXPECT_EQ(part.GetState(), 2);
}

TEST_F(GuardKindRules, FuseHoldersShowWhichFusesHaveBlown)
{
    struct FuseCase {
        int kind;
        std::vector<std::int32_t> trips;
        std::int32_t state;
        int picture;
    };
    const FuseCase cases[] = {
        {37, {0}, 1, 1},       {37, {1}, 2, 2},       {38, {1}, 2, 2},       {39, {0, 0}, 1, 1},
        {39, {1, 0}, 2, 2},    {39, {0, 1}, 3, 3},    {39, {1, 1}, 4, 4},    {40, {0, 0, 0}, 1, 1},
        {40, {1, 0, 0}, 2, 6}, {40, {0, 1, 0}, 3, 7}, {40, {0, 0, 1}, 4, 5}, {40, {1, 1, 0}, 5, 4},
        {40, {0, 1, 1}, 6, 2}, {40, {1, 0, 1}, 7, 3}, {40, {1, 1, 1}, 8, 8}, {40, {2, 0, 0}, 1, 1},
    };
    for (const FuseCase& c : cases) {
        SCOPED_TRACE(c.kind);
        CPartKind& part = Make(c.kind);
        part.SetState(0); // a damaged part too takes the state of its trip flags
        for (std::size_t i = 0; i < c.trips.size(); ++i)
            Dev(part, static_cast<int>(i)).SetTripped(c.trips[i]);
        EXPECT_EQ(part.UpdateFromDevices(part.Devices().back()), 1);
        EXPECT_EQ(part.GetState(), c.state);
        EXPECT_EQ(part.GetImage().GetFileName(), PartPictureName(part.GetRow().stem, c.picture));
    }
    // A single fuse is told only about its own fuse.
    CPartKind& single = Make(38);
    CPartKind& other = Make(38);
    Dev(other, 0).SetTripped(1);
    EXPECT_EQ(single.UpdateFromDevices(other.Devices()[0]), 0);
    EXPECT_EQ(single.GetState(), 1);
}

TEST_F(GuardKindRules, ABreakerWithATrippedPoleIsOff)
{
    // Never reached in a run (the poles are not overload-checked); the rule is the part's.
    CPartKind& part = Make(34);
    part.SetState(2);
    EXPECT_EQ(part.UpdateFromDevices(nullptr), 1);
    EXPECT_EQ(part.GetState(), 2);
    Dev(part, 2).SetTripped(1);
    EXPECT_EQ(part.UpdateFromDevices(nullptr), 1);
    EXPECT_EQ(part.GetState(), 1);
}

TEST_F(GuardKindRules, AnOvercurrentPathTripsWhenItsCurrentInHundredthsExceedsItsRating)
{
    // The trip condition: present current x 0.01 greater than the maximum current while powered,
    // as the thermal relays' rule; the 12-pin relay then shows its tripped state at the next report.
    struct EocrCase {
        std::int32_t current;
        std::int32_t powered;
        std::int32_t tripped;
        std::int32_t state;
    };
    const EocrCase cases[] = {{200, 1, 0, 2}, {201, 1, 1, 3}, {900, 0, 0, 2}};
    for (const EocrCase& c : cases) {
        SCOPED_TRACE(c.current);
        CPartKind& part = Make(41);
        CCirDevice& path = Dev(part, 0);
        CCirDevice& supply = Dev(part, 2);
        supply.SetInPath(1);
        supply.SetPowered(1);
        part.OnDeviceEnergized(1, part.Devices()[2]);
        ASSERT_EQ(part.GetState(), 2);
        path.SetMaxCurrent(2);
        path.SetPresentCurrent(c.current);
        path.SetPowered(c.powered);
        EXPECT_EQ(path.CheckOverload(0, 0), 0);
        EXPECT_EQ(path.GetAccumulator(), c.tripped);
        part.OnDeviceEnergized(0, part.Devices()[0]);
        EXPECT_EQ(part.GetState(), c.state);
        EXPECT_EQ(path.GetPosition(), c.state == 2 ? 1 : 0);
        EXPECT_EQ(Dev(part, 1).GetPosition(), c.state == 2 ? 2 : 3);
    }
}

TEST_F(GuardKindRules, OvercurrentRelaysFollowTheirSupplyInput)
{
    struct SupplyCase {
        int kind;
        std::int32_t inPath;
        std::int32_t powered;
        std::int32_t state;
        std::vector<int> sounds;
    };
    // From state 2: the 12-pin relay needs both flags for 2, the 14-pin relay both clear for 1.
    const SupplyCase cases[] = {{41, 1, 1, 2, {8}}, {41, 0, 1, 1, {8}}, {41, 0, 0, 1, {8}},
                                {42, 1, 1, 2, {8}}, {42, 1, 0, 2, {}},  {42, 0, 0, 1, {8}}};
    for (const SupplyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.inPath) + std::to_string(c.powered));
        CPartKind& part = Make(c.kind);
        part.SetState(2);
        Dev(part, 2).SetInPath(c.inPath);
        Dev(part, 2).SetPowered(c.powered);
        m_host.played.clear();
        part.OnDeviceEnergized(c.powered, part.Devices()[2]);
        EXPECT_EQ(part.GetState(), c.state);
        EXPECT_EQ(m_host.played, c.sounds);
        m_host.played.clear();
        part.OnDeviceEnergized(c.powered, part.Devices()[1]); // the output pair's reports are ignored
        EXPECT_TRUE(m_host.played.empty());
    }
}
