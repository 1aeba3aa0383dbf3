// A coil, lamp or sensor supply burnt by an overload keeps its part's damaged picture for the rest
// of the run, and the buttons of a burnt part do nothing: the learner must see what burnt.
#include "PartKindTestSupport.h"

#include "model/CircuitCodes.h"
#include "tests/support/QtTestApp.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace partstest;

namespace {

// The AC 220 V bench supply.
const CPoint kBurnR(0, 0);
const CPoint kBurnS(0, 2000);

// The device a 220 V supply burns in a part rated 24 V: its coil, timer coil or lamp (a sensor's
// supply has a coil's category).
int BurnableDeviceOf(const SPartKindRow& row)
{
    for (std::size_t d = 0; d < row.devices.size(); ++d) {
        const std::int32_t c = row.devices[d].category;
        if (c == circuit::kCatCoil || c == circuit::kCatTimer || c == circuit::kCatLamp)
            return static_cast<int>(d);
    }
    return -1;
}

class PartKindDamage : public ::testing::Test {
protected:
    PartKindDamage()
    {
        EnsureQtApplication();
        m_context.SetHost(&m_host);
        m_scenario.AddAcSource(220, kBurnR, kBurnS);
    }
    ~PartKindDamage() override
    {
        m_scenario.Stop();
        if (m_pPart)
            m_pPart->SetSimulating(0);
    }

    // The part rated 24 V with the device across the 220 V supply, started.
    CPartKind& StartBurning(int kind, int device)
    {
        m_pPart = MakeFactoryPartAt(m_factory, kind, 500, 500);
        CPartKind& part = *m_pPart;
        part.Info().SetMaxVoltage(24);
        part.Info().SetMaxCurrent(10);
        part.Info().SetPower(10);
        m_scenario.AddWire(kBurnR, PartTerminalAt(part, device, 0));
        m_scenario.AddWire(kBurnS, PartTerminalAt(part, device, 1));
        part.SetSimulating(1);
        AddPartToScenario(m_scenario, part);
        EXPECT_TRUE(m_scenario.Start());
        return part;
    }

    // Steps until the part burns; false when it does not within a few steps.
    bool StepUntilBurnt(CPartKind& part)
    {
        for (int step = 0; step < 5; ++step) {
            m_scenario.Step(1);
            if (part.GetState() == 0)
                return true;
        }
        return false;
    }

    CWiringContext m_context;
    PartTestHost m_host;
    CPartFactory m_factory;
    CPlainRealView m_view;
    std::unique_ptr<CPartKind> m_pPart;
    CDeviceScenario m_scenario;
};

struct SBurnCase {
    int kind;
};

class PartKindBurnt : public PartKindDamage, public ::testing::WithParamInterface<SBurnCase> {};

} // namespace

TEST_P(PartKindBurnt, KeepsItsDamagedPictureForTheRestOfTheRun)
{
    const SPartKindRow* row = FindPartKindRow(GetParam().kind);
    ASSERT_NE(row, nullptr);
    const int device = BurnableDeviceOf(*row);
    ASSERT_GE(device, 0);
    CPartKind& part = StartBurning(row->kind, device);
    ASSERT_TRUE(StepUntilBurnt(part));
    const std::string damaged = part.GetImage().GetFileName();
    const std::set<std::string> conducting = PartConductingPaths(part);
    m_scenario.Step(3);
    EXPECT_EQ(part.GetState(), 0);
    EXPECT_EQ(part.GetImage().GetFileName(), damaged);
    EXPECT_EQ(PartConductingPaths(part), conducting);
}

// The lamps (the engine checks no rating of a buzzer or bell); contactors, power relays and plug-in relays; the timers,
// counter and relay units that kept their damage before; the proximity and photo sensors.
INSTANTIATE_TEST_SUITE_P(Kinds, PartKindBurnt,
                         ::testing::Values(SBurnCase{66}, SBurnCase{67}, SBurnCase{68}, SBurnCase{69}, SBurnCase{70},
                                           SBurnCase{43}, SBurnCase{44}, SBurnCase{48}, SBurnCase{49}, SBurnCase{50},
                                           SBurnCase{51}, SBurnCase{52}, SBurnCase{53}, SBurnCase{54}, SBurnCase{31},
                                           SBurnCase{32}),
                         [](const ::testing::TestParamInfo<SBurnCase>& info) {
                             return "Kind" + std::to_string(info.param.kind);
                         });

// A sensor whose supply burnt detects nothing more when the learner holds its sensing area.
namespace {
class PartKindBurntSensor : public PartKindBurnt {};
} // namespace

TEST_P(PartKindBurntSensor, IgnoresItsSensingArea)
{
    const SPartKindRow* row = FindPartKindRow(GetParam().kind);
    ASSERT_NE(row, nullptr);
    CPartKind& sensor = StartBurning(row->kind, BurnableDeviceOf(*row));
    ASSERT_TRUE(StepUntilBurnt(sensor));
    const CPoint p = sensor.Hotspots().at(0).m_rect.Normalized().CenterPoint();
    sensor.HitTest(p.x, p.y, nullptr, &m_view, 0);
    EXPECT_EQ(sensor.GetState(), 0);
    EXPECT_TRUE(PartConductingPaths(sensor).empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PartKindBurntSensor, ::testing::Values(SBurnCase{31}, SBurnCase{32}),
                         [](const ::testing::TestParamInfo<SBurnCase>& info) {
                             return "Kind" + std::to_string(info.param.kind);
                         });
