// The timer, counter, level, temperature and set-reset relay kinds on their own: which terminals
// each state joins, which picture each state shows, the sensors' buttons at their limits, the
// buttons of damaged parts, and what the sensors and the set-reset relay keep across saving,
// loading and the start of a run.
#include "PartKindTestSupport.h"

#include "model/CSymbolStandard.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include "wiring/devices/CCirDevice.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/LevelTemperatureRelays.h"
#include "wiring/parts/PartKindTable.h"
#include "wiring/parts/SetResetRelay.h"
#include "wiring/parts/Timers.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QString>

#include <memory>
#include <string>

using namespace partstest;

namespace {

class TimedRelayKinds : public ::testing::Test {
protected:
    TimedRelayKinds() { m_context.SetHost(&m_host); }

    std::unique_ptr<CPartKind> MakeTimedKind(int kind)
    {
        std::unique_ptr<CObj> obj = CPartFactory().CreateObjectByType(kind, 1, 1);
        auto* part = dynamic_cast<CPartKind*>(obj.get());
        if (!part)
            return nullptr;
        obj.release();
        return std::unique_ptr<CPartKind>(part);
    }

    // A left click (mode 0) in the middle of the part's hotspot.
    static int ClickTimedHotspot(CPartKind& part, std::size_t hotspot, int mode = 0)
    {
        const CRect r = part.Hotspots().at(hotspot).m_rect.Normalized();
        return part.OnMouse(1, (r.left + r.right) / 2, (r.top + r.bottom) / 2, nullptr, nullptr, mode);
    }

    CWiringContext m_context;
    PartTestHost m_host;
};

// The answer of every terminal of a device: links[t] for terminal t.
std::vector<int> TimedRelayLinks(ICirDevice* device)
{
    CCircuitObj& d = device->GetCircuitObj();
    std::vector<int> links;
    for (int t = 0; t < d.GetTerminalCount(); ++t)
        links.push_back(d.GetLinkedTerminal(d.GetTerminal(t), 0));
    return links;
}

} // namespace

TEST_F(TimedRelayKinds, EachStateJoinsTheTerminalsOfItsContactPositions)
{
    struct Case {
        int kind;
        std::int32_t state;
        std::size_t device;
        std::vector<int> links;
    };
    const Case cases[] = {
        // On-delay: the timed contact switches only in state 4, the instantaneous one from state 2.
        {53, 1, 0, {2, -1, 0}},
        {53, 1, 1, {-1, -1}},
        {53, 3, 0, {2, -1, 0}},
        {53, 3, 1, {1, 0}},
        {53, 4, 0, {-1, 2, 1}},
        // Off-delay: state 3 leaves the instantaneous contact open.
        {54, 3, 1, {-1, -1}},
        {54, 4, 0, {-1, 2, 1}},
        {54, 4, 1, {1, 0}},
        // Flicker: the common 0 stays on 2 in the off phase (state 2) and goes to 1 in the on phase
        // (state 3), the phase its chart trace is high in.
        {55, 1, 0, {2, -1, 0}},
        {55, 2, 0, {2, -1, 0}},
        {55, 3, 0, {1, 0, -1}},
        // Counter: the output closes in state 3 only; the supply always conducts.
        {56, 2, 0, {-1, -1}},
        {56, 3, 0, {1, 0}},
        {56, 1, 1, {1, 0, 4, 4, 2}},
        // Floatless relay: common 2 on terminal 1 while off, on 0 while on.
        {57, 1, 0, {-1, 2, 1}},
        {57, 2, 0, {2, -1, 0}},
        // Temperature relay: state 4 links the common to 1; state 3 links nothing.
        {59, 1, 0, {2, -1, 0}},
        {59, 3, 0, {-1, -1, -1}},
        {59, 4, 0, {-1, 2, 1}},
        // Set-reset relay: both contacts follow the latch states 5 and 6.
        {74, 4, 0, {2, -1, 0}},
        {74, 5, 0, {-1, 2, 1}},
        {74, 6, 1, {-1, 2, 1}},
    };
    for (const Case& c : cases) {
        const auto part = MakeTimedKind(c.kind);
        ASSERT_NE(part, nullptr) << c.kind;
        ASSERT_EQ(part->SetState(c.state), 1);
        EXPECT_EQ(TimedRelayLinks(part->Devices().at(c.device)), c.links)
            << "kind " << c.kind << " state " << c.state << " device " << c.device;
    }
}

TEST_F(TimedRelayKinds, EachStateShowsItsPicture)
{
    struct Case {
        int kind;
        std::int32_t state;
        const char* picture;
    };
    const Case cases[] = {
        {53, 0, "On_Timer_8Pin_00.kgb"},
        {53, 4, "On_Timer_8Pin_04.kgb"},
        {54, 2, "Off_Timer_8Pin_02.kgb"},
        {55, 3, "Fricker_8Pin_03.kgb"},
        {56, 2, "Counter_8Pin_02.kgb"},
        {57, 2, "Floatless_Relay_8Pin_02.kgb"},
        // The sensor numbers its pictures the other way round.
        {58, 1, "Floatless_Sensor_03.kgb"},
        {58, 3, "Floatless_Sensor_01.kgb"},
        // The relay's states 2 to 4 show pictures 3, 4 and 2.
        {59, 2, "Temperature_Relay_8Pin_03.kgb"},
        {59, 3, "Temperature_Relay_8Pin_04.kgb"},
        {59, 4, "Temperature_Relay_8Pin_02.kgb"},
        {60, 2, "Temperature_Sensor_02.kgb"},
        {74, 6, "SR_Relay_12Pin_06.kgb"},
    };
    for (const Case& c : cases) {
        const auto part = MakeTimedKind(c.kind);
        ASSERT_NE(part, nullptr) << c.kind;
        part->SetState(c.state);
        EXPECT_EQ(part->GetImage().GetFileName(), c.picture) << "kind " << c.kind << " state " << c.state;
    }
}

TEST_F(TimedRelayKinds, FloatlessSensorStepsBetweenLowAndFullAndFeedsTheLevelsTerminal)
{
    CFloatlessSensor sensor(1, 1);
    // Hotspot 0 raises, 1 lowers; each press answers 1, a press at a limit changes nothing.
    struct Step {
        std::size_t button;
        std::int32_t state;
        std::int32_t fed;
    };
    const Step steps[] = {{1, 1, 2}, {0, 2, 1}, {0, 3, 0}, {0, 3, 0}, {1, 2, 1}, {1, 1, 2}, {1, 1, 2}};
    for (const Step& s : steps) {
        EXPECT_EQ(ClickTimedHotspot(sensor, s.button), 1);
        EXPECT_EQ(sensor.GetState(), s.state);
        EXPECT_EQ(sensor.Sensor().GetSetValue(), s.fed);
    }
    // The button sound only for the four presses that changed the level.
    EXPECT_EQ(m_host.played, (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(TimedRelayKinds, TemperatureSensorStopsAtZeroAndAtItsTop)
{
    CTemperatureSensor sensor(1, 1);
    for (int i = 0; i < 5; ++i)
        ClickTimedHotspot(sensor, 0);
    EXPECT_EQ(sensor.GetTemperature(), 5);
    EXPECT_EQ(sensor.GetState(), 2);
    EXPECT_EQ(m_host.played, std::vector<int>{2}) << "only the first click changes the state";
    for (int i = 0; i < 7; ++i)
        ClickTimedHotspot(sensor, 1);
    EXPECT_EQ(sensor.GetTemperature(), 0);
    EXPECT_EQ(sensor.GetState(), 1);
    sensor.SetTemperature(CTemperatureSensor::kMaxTemperature);
    ClickTimedHotspot(sensor, 0);
    EXPECT_EQ(sensor.GetTemperature(), CTemperatureSensor::kMaxTemperature);
    // The display window is no button.
    EXPECT_EQ(ClickTimedHotspot(sensor, 2), 0);
}

TEST_F(TimedRelayKinds, DamagedPartsIgnoreTheirButtons)
{
    for (const int kind : {56, 58, 60, 74}) {
        const auto part = MakeTimedKind(kind);
        ASSERT_NE(part, nullptr) << kind;
        part->SetState(0);
        m_host.played.clear();
        const std::int32_t setValue = part->Devices().back()->GetCircuitObj().GetSetValue();
        for (std::size_t h = 0; h < part->Hotspots().size() && h < 2; ++h) {
            ClickTimedHotspot(*part, h, 0);
            ClickTimedHotspot(*part, h, 3);
        }
        EXPECT_EQ(part->GetState(), 0) << kind;
        EXPECT_TRUE(m_host.played.empty()) << kind;
        EXPECT_EQ(part->Devices().back()->GetCircuitObj().GetSetValue(), setValue) << kind;
        EXPECT_EQ(part->Devices().back()->GetCircuitObj().GetAccumulator(), 0) << kind;
    }
}

TEST_F(TimedRelayKinds, TemperatureSensorKeepsItsTemperatureThroughSavingAndLoading)
{
    CTemperatureSensor saved(1, 1);
    for (int i = 0; i < 7; ++i)
        ClickTimedHotspot(saved, 0);
    const PartBytes bytes = StoreObject(saved);
    CTemperatureSensor loaded(0, 0);
    ASSERT_TRUE(LoadObject(loaded, bytes));
    EXPECT_EQ(loaded.GetTemperature(), 7);
    EXPECT_EQ(loaded.GetState(), 2);
}

TEST_F(TimedRelayKinds, TemperatureSensorFromAFileWithoutItsTemperatureReadsAsZero)
{
    // What files written before the temperature was kept hold: the state, and 0 in the reserved value.
    CTemperatureSensor old(1, 1);
    old.SetState(2);
    const PartBytes bytes = StoreObject(old);
    CTemperatureSensor loaded(0, 0);
    ASSERT_TRUE(LoadObject(loaded, bytes));
    EXPECT_EQ(loaded.GetState(), 2);
    EXPECT_EQ(loaded.GetTemperature(), 0);
}

TEST_F(TimedRelayKinds, SensorLevelAndRelayVoltageSurviveTheDeviceCollection)
{
    // The collection copies the setting (0) into every set value; the parts put their own back.
    CFloatlessSensor sensor(1, 1); // low: feeds terminal 2
    CSRRelay12Pin relay(1, 1);     // 24 V
    std::vector<CCircuitObj*> list;
    sensor.CollectDevices(list);
    relay.CollectDevices(list);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(sensor.Sensor().GetSetValue(), 2);
    EXPECT_EQ(relay.Input().GetSetValue(), 1);
    // An edit of the information record is the same copy.
    CObjInfo info;
    relay.GetInfo(info);
    relay.SetInfo(info);
    sensor.GetInfo(info);
    sensor.SetInfo(info);
    EXPECT_EQ(relay.Input().GetSetValue(), 1);
    EXPECT_EQ(sensor.Sensor().GetSetValue(), 2);
}

TEST_F(TimedRelayKinds, SetResetSelectorTogglesTheVoltageAndItsIdleState)
{
    CSRRelay12Pin relay(1, 1);
    EXPECT_TRUE(m_host.played.empty()) << "a new relay is silent";
    EXPECT_EQ(ClickTimedHotspot(relay, 0), 1);
    EXPECT_EQ(relay.GetState(), 2);
    EXPECT_FALSE(relay.Is24VSelected());
    ClickTimedHotspot(relay, 0);
    EXPECT_EQ(relay.GetState(), 1);
    EXPECT_TRUE(relay.Is24VSelected());
    // Entering every state sounds the contact.
    EXPECT_EQ(m_host.played, (std::vector<int>{8, 8}));
}

TEST_F(TimedRelayKinds, APartDamagedInARunStaysDamagedWhileItsDevicesReport)
{
    COnTimer8Pin timer(1, 1);
    timer.SetSimulating(1);
    // What the overload check does: the device disabled, the part damaged.
    timer.Coil().SetDisabled(1);
    timer.SetState(0);
    timer.OnDeviceEnergized(0, &timer.Coil());
    EXPECT_EQ(timer.GetState(), 0);
    timer.SetSimulating(0);
    EXPECT_EQ(timer.GetState(), 1);
}

// The fault: the set-reset relay's internal circuit showed no SET and RST captions at 200 %, so
// its two coils could not be told apart. Both captions are written, beside or in their coils, in
// both standards at every zoom the zoom box offers.
TEST_F(TimedRelayKinds, TheSetResetRelaysCoilsShowTheirCaptionsAtEveryZoom)
{
    EnsureQtApplication();
    const std::int32_t standard = ProgramSymbolStandard().GetSymbolStandard();
    for (const std::int32_t ks : {1, 0}) {
        ProgramSymbolStandard().SetSymbolStandard(ks);
        // The zoom box's 100 %, 200 % and 300 % and the scale of an unzoomed picture.
        for (const double zoom : {0.75, 1.0, 1.5, 2.25}) {
            SCOPED_TRACE(std::string(ks ? "KS" : "IEC") + " at " + std::to_string(zoom));
            CSRRelay12Pin relay(1, 1);
            CRecordingPaintDevice device(2000, 2000);
            {
                QPainter dc(&device);
                dc.scale(zoom, zoom);
                relay.DrawSimulation(1, dc, nullptr);
            }
            const QString text = device.AllText();
            EXPECT_TRUE(text.contains(QStringLiteral("SET"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("RST"))) << text.toStdString();
        }
    }
    ProgramSymbolStandard().SetSymbolStandard(standard);
}
