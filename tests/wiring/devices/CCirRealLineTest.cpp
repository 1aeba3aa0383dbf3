// The wire conductor between two junctions, driven directly.
#include "model/CNodeMap.h"
#include "model/CircuitCodes.h"
#include "platform/archive/CArchive.h"
#include "wiring/devices/CCirRealLine.h"
#include "wiring/devices/CRealLineConductors.h"
#include "wiring/devices/LoadDevices.h"
#include "wiring/objects/WireConductor.h"

#include <gtest/gtest.h>

using namespace circuit;

namespace {

// A wire from (0,0) to (100,0) with a lamp terminal at the far end; the wire the device library's
// conductor, or the object model's built-in one.
template <class Conductor> struct ConductorBench {
    ConductorBench()
    {
        wire.GetTerminal(0)->SetPosition(0, 0);
        wire.GetTerminal(1)->SetPosition(100, 0);
        lamp.SetCategory(kCatLamp);
        lamp.GetTerminal(0)->SetPosition(100, 0);
        lamp.GetTerminal(1)->SetPosition(200, 0);
        wire.RegisterTerminals(map);
        lamp.RegisterTerminals(map);
        wire.ResolveTerminalLinks();
    }
    CNode* Far() { return map.FindNode(100, 0); }
    CNodeMap map;
    Conductor wire;
    CCirLamp lamp;
};
using WireBench = ConductorBench<CCirRealLine>;

} // namespace

TEST(CCirRealLine, StartsAsAConductingWireConductor)
{
    CCirRealLine wire;
    EXPECT_EQ(wire.GetCategory(), kCatWireConductor);
    EXPECT_EQ(wire.GetState(), 1);
    EXPECT_EQ(wire.GetName(), "real line");
    EXPECT_EQ(wire.GetLineColor(), 0u);
    EXPECT_EQ(wire.GetOwner(), nullptr);
    wire.SetDisabled(1);
    EXPECT_EQ(wire.GetLinkedTerminal(wire.GetTerminal(0), 0), 1); // never disabled
    EXPECT_EQ(wire.CheckOverload(0, 0), 0);
}

TEST(CCirRealLine, SpreadingColoursByPhaseAndOffersTheFarJunctionOnce)
{
    struct Case {
        std::int32_t phase;
        std::uint32_t colour;
    };
    for (const Case c : {Case{0, 0x0000FF}, Case{1, 0x762D0D}, Case{2, 0xFF0000}, Case{3, 0x00B400}, Case{7, 0}}) {
        WireBench b;
        b.wire.OnTerminalSignal(b.wire.GetTerminal(0), 24, 0, c.phase);
        EXPECT_EQ(b.wire.GetLineColor(), c.colour) << c.phase;
        EXPECT_EQ(b.wire.GetPowered(), 1);
        EXPECT_EQ(b.wire.GetInPath(), 1);
        EXPECT_EQ(b.Far()->IsVisited(), 1);
        EXPECT_EQ(b.Far()->GetValue(), c.phase); // the lamp absorbed it
        // Reached again from the other end in the same pass: nothing is offered, still powered.
        b.Far()->SetValue(kNoPhase);
        b.wire.SetPowered(0);
        EXPECT_EQ(b.wire.PassSignal(b.wire.GetTerminal(0), 24, 0, c.phase), 0);
        EXPECT_EQ(b.Far()->GetValue(), kNoPhase);
        EXPECT_EQ(b.wire.GetPowered(), 1);
    }
}

TEST(CCirRealLine, TracingColoursPhaseSDifferentlyFromSpreading)
{
    WireBench b;
    b.wire.PassSignal(b.wire.GetTerminal(0), 220, 0, 1);
    EXPECT_EQ(b.wire.GetLineColor(), 0x762D0Du);
    b.map.ResetMarks();
    b.Far()->SetValue(0); // the far junction holds another phase: the path closes there
    const CTraceResult found = b.wire.TraceFromTerminal(b.wire.GetTerminal(0), 1, kAnyPhase, 0);
    EXPECT_TRUE(found.IsFound());
    EXPECT_EQ(b.wire.GetLineColor(), 0x764B23u);
}

TEST(CCirRealLine, TracingIntoAReachedJunctionFindsNothingAndChangesNothing)
{
    WireBench b;
    b.Far()->SetVisited(1);
    b.Far()->SetValue(0);
    EXPECT_FALSE(b.wire.TraceFromTerminal(b.wire.GetTerminal(0), 1, kAnyPhase, 0).IsFound());
    EXPECT_EQ(b.wire.GetPowered(), 0);
    EXPECT_EQ(b.wire.GetLineColor(), 0u);
}

TEST(CRealLineConductors, GiveWiresTheConductorDeviceWithTheStandInsRecord)
{
    CRealLineConductors factory;
    std::unique_ptr<CCircuitObj> made = factory.CreateConductor();
    auto* line = dynamic_cast<CCirRealLine*>(made.get());
    ASSERT_NE(line, nullptr);
    factory.SetConductorColor(*line, 0x00B400);
    EXPECT_EQ(factory.GetConductorColor(*line), 0x00B400u);

    // The same record as the object model's built-in conductor, so wires read either.
    CWireConductor standIn;
    standIn.SetName("real line");
    CArchive a, b;
    line->Serialize(a);
    standIn.Serialize(b);
    EXPECT_EQ(a.TakeBuffer(), b.TakeBuffer());
}

// Wires of a drawing carry the built-in conductor where no other is installed: a search crosses it
// as it crosses the device library's, so what only a search reaches (a level sensor's electrode,
// two loads in series) is reached through a wire too.
TEST(CWireConductor, ASearchCrossesItToTheFarJunctionAsThroughARealLine)
{
    ConductorBench<CWireConductor> b;
    b.Far()->SetValue(0); // the far junction holds another phase: the path closes there
    EXPECT_TRUE(b.wire.TraceFromTerminal(b.wire.GetTerminal(0), 1, kAnyPhase, 0).IsFound());
    EXPECT_EQ(b.wire.GetPowered(), 1);

    ConductorBench<CWireConductor> reached;
    reached.Far()->SetVisited(1);
    reached.Far()->SetValue(0);
    EXPECT_FALSE(reached.wire.TraceFromTerminal(reached.wire.GetTerminal(0), 1, kAnyPhase, 0).IsFound());
    EXPECT_EQ(reached.wire.GetPowered(), 0);
}
