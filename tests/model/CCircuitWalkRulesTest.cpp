// The walks carry out the base rules of an object themselves when its class keeps them, and must ask
// every object that replaces one of them through its own operation.
#include "EngineTestSupport.h"

#include "model/CWireObj.h"
#include "model/CircuitCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace circuit;
using namespace enginetest;

namespace {

// A lamp whose search, signal or pass rule is its own: it counts the calls and otherwise does what
// the base does, so only the count tells whether the engine asked it.
template <int kOwnRule> class CountingLamp : public kit::TestObj {
public:
    CountingLamp(CPoint a, CPoint b) : kit::TestObj(kCatLamp, 0, {a, b})
    {
        Link(0, 1);
        SetPower(60);
        SetMaxCurrent(1);
        SetMaxVoltage(250);
    }
    bool KeepsBaseRules() const override { return false; }
    int OnTerminalSignal(CPort* t, std::int32_t value, std::int32_t source, std::int32_t phase) override
    {
        if (kOwnRule == 0)
            ++calls;
        return kit::TestObj::OnTerminalSignal(t, value, source, phase);
    }
    int PassSignal(CPort* t, std::int32_t value, std::int32_t source, std::int32_t phase) override
    {
        if (kOwnRule == 1)
            ++calls;
        return kit::TestObj::PassSignal(t, value, source, phase);
    }
    CTraceResult TraceFromTerminal(CPort* t, std::int32_t phase, std::int32_t other, std::int32_t source) override
    {
        if (kOwnRule == 2)
            ++calls;
        return kit::TestObj::TraceFromTerminal(t, phase, other, source);
    }
    int calls = 0;
};

// Only its links and rating check are its own, as with most devices.
class PlainObj : public kit::TestObj {
public:
    PlainObj() : kit::TestObj(kCatSwitch, 0, {}) {}
};

TEST(CircuitWalkRules, TheConductorsThatReplaceTheRulesSayWhileElementsKeepThem)
{
    EXPECT_TRUE(CCircuitObj().KeepsBaseRules());
    EXPECT_TRUE(PlainObj().KeepsBaseRules());
    EXPECT_FALSE(CWireObj().KeepsBaseRules());
}

TEST(CircuitWalkRules, OnlyTheFastWayOfARunningEngineUsesTheBaseRulesDirectly)
{
    CNameMaps names;
    HostRecorder host;
    kit::FaultRecorder faults;
    for (bool whole : {false, true}) {
        Doc doc{names, host, faults};
        doc.engine.SetWholeMapMarks(whole);
        doc.DcSource();
        kit::TestObj& lamp = doc.Lamp(kL, kN);
        EXPECT_FALSE(lamp.UsesBaseRules());
        ASSERT_EQ(doc.Start(), 1);
        EXPECT_EQ(lamp.UsesBaseRules(), !whole) << "whole map " << whole;
        doc.engine.Stop();
        EXPECT_FALSE(lamp.UsesBaseRules());
    }
}

// A switch ahead of each lamp, so the lamp is reached by a spread handed on from the switch and
// searched from the junction between them.
template <class Lamp> void ExpectAskedThroughItsOwnRule(int expectedAtLeast)
{
    CNameMaps names;
    HostRecorder host;
    kit::FaultRecorder faults;
    Doc doc{names, host, faults};
    doc.DcSource();
    doc.Switch(kL, At(100, 0), 1);
    Lamp& lamp = doc.Add(std::make_unique<Lamp>(At(100, 0), kN));
    ASSERT_EQ(doc.Start(), 1);
    doc.engine.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
    EXPECT_GE(lamp.calls, expectedAtLeast);
}

TEST(CircuitWalkRules, AnObjectWithARuleOfItsOwnIsAskedThroughIt)
{
    ExpectAskedThroughItsOwnRule<CountingLamp<0>>(1); // the spread reaches it
    ExpectAskedThroughItsOwnRule<CountingLamp<2>>(1); // a search passes through it
}

TEST(CircuitWalkRules, AnObjectWithItsOwnPassRuleIsAskedThroughIt)
{
    // A conductor passes the signal on; one with a pass rule of its own must get the call.
    CNameMaps names;
    HostRecorder host;
    kit::FaultRecorder faults;
    Doc doc{names, host, faults};
    doc.DcSource();
    auto conductor = std::make_unique<CountingLamp<1>>(kL, At(100, 0));
    conductor->SetCategory(kCatSwitch);
    conductor->SetState(1);
    auto& passing = doc.Add(std::move(conductor));
    kit::TestObj& lamp = doc.Lamp(At(100, 0), kN);
    ASSERT_EQ(doc.Start(), 1);
    doc.engine.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
    EXPECT_GE(passing.calls, 1);
}

} // namespace
