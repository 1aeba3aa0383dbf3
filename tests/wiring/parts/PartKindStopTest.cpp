// The stop of a run sets every part back to the state it had at the start. What the part feeds
// must then agree with what it shows, and the stop starts no sound: nothing would ever stop a
// looping one.
#include "PartKindTestSupport.h"

#include "tests/support/QtTestApp.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/LevelTemperatureRelays.h"
#include "wiring/parts/PartKindTable.h"
#include "wiring/parts/SetResetRelay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace partstest;

namespace {

class PartKindStop : public ::testing::Test {
protected:
    PartKindStop()
    {
        EnsureQtApplication();
        m_context.SetHost(&m_host);
    }

    static void ClickStopTestHotspot(CPartKind& part, std::size_t hotspot)
    {
        const CPoint p = part.Hotspots().at(hotspot).m_rect.Normalized().CenterPoint();
        part.HitTest(p.x, p.y, nullptr, nullptr, 0);
        part.HitTest(p.x, p.y, nullptr, nullptr, 3);
    }

    CWiringContext m_context;
    PartTestHost m_host;
};

} // namespace

// Set-reset relay at 24 V; start; its selector to 12 V; stop: it shows 24 V and must feed 24 V.
TEST_F(PartKindStop, TheSetResetRelayFeedsTheVoltageItShowsAfterAStop)
{
    CSRRelay12Pin relay(1, 1);
    relay.MoveTo(CRect(0, 0, relay.GetRow().width, relay.GetRow().height), 0);
    ASSERT_TRUE(relay.Is24VSelected());
    relay.SetSimulating(1);
    ClickStopTestHotspot(relay, 0);
    ASSERT_FALSE(relay.Is24VSelected());
    relay.SetSimulating(0);
    EXPECT_EQ(relay.GetState(), 1);
    EXPECT_TRUE(relay.Is24VSelected());
}

// Temperature sensor: start; raised to 30 degrees; stop: it shows its cold picture and must feed
// the temperature it had at the start.
TEST_F(PartKindStop, TheTemperatureSensorFeedsTheTemperatureItShowsAfterAStop)
{
    CTemperatureSensor sensor(1, 1);
    sensor.MoveTo(CRect(0, 0, sensor.GetRow().width, sensor.GetRow().height), 0);
    sensor.SetSimulating(1);
    for (int i = 0; i < 30; ++i)
        ClickStopTestHotspot(sensor, 0);
    ASSERT_EQ(sensor.GetTemperature(), 30);
    sensor.SetSimulating(0);
    EXPECT_EQ(sensor.GetState(), 1);
    EXPECT_EQ(sensor.GetTemperature(), 0);
    EXPECT_EQ(sensor.Sensor().GetAccumulator(), 0);
}

// Whatever state a part had at the start, its stop leaves nothing sounding.
TEST_F(PartKindStop, AStopLeavesNoPartSoundingInAnyStateOfAnyKind)
{
    CPartFactory factory;
    for (const SPartKindRow& row : AllPartKindRows()) {
        if (!CPartFactory::IsKnownObjectKind(row.kind))
            continue;
        for (const SPartStateRow& s : row.states) {
            SCOPED_TRACE(std::string(row.className) + " state " + std::to_string(s.state));
            const std::unique_ptr<CPartKind> part = MakeFactoryPart(factory, row.kind);
            ASSERT_NE(part, nullptr);
            part->SetState(s.state);
            part->SetSimulating(1);
            // The run drives it through its other states, as its devices and the learner may.
            for (const SPartStateRow& during : row.states)
                part->SetState(during.state);
            part->SetSimulating(0);
            EXPECT_EQ(part->GetState(), s.state);
            EXPECT_TRUE(m_host.playing.empty());
            m_host.playing.clear();
        }
    }
}
