/*
 * Exercises the map that gathers terminals lying on the same point into one junction. Objects
 * register their terminals, the map finds or makes the junction at each position, and with the
 * default binding the terminal then names that junction. The tests therefore look from both ends,
 * since a junction's port list and a terminal's node pointer have to agree after adding, moving,
 * arranging, removing and destroying. They also pin the iteration order and which marks the two
 * reset operations leave alone.
 */
#include "CircuitTestKit.h"

#include "model/CNode.h"
#include "model/CNodeMap.h"

#include <gtest/gtest.h>

using namespace circuit;
using kit::TestObj;

TEST(CNodeMap, TerminalsAtDifferentPointsGetDifferentJunctions)
{
    // Terminals 0 and 2 share (5, 40), so three terminals give two junctions, the shared one with
    // two ports.
    TestObj obj(kCatNew, 0, {{5, 40}, {10, 5}, {5, 40}});
    CNodeMap map;
    obj.RegisterTerminals(map);

    ASSERT_EQ(map.GetCount(), 2);
    EXPECT_NE(obj.GetTerminal(0)->GetNode(), obj.GetTerminal(1)->GetNode());
    EXPECT_EQ(obj.GetTerminal(0)->GetNode(), obj.GetTerminal(2)->GetNode());
    EXPECT_EQ(obj.GetTerminal(0)->GetNode()->GetPortCount(), 2);
    EXPECT_EQ(obj.GetTerminal(0)->GetNode()->GetPosition(), CPoint(5, 40));
}

TEST(CNodeMap, AddingATerminalTwiceKeepsItOnce)
{
    TestObj obj(kCatNew, 0, {{0, 0}});
    CNodeMap map;
    map.AddObjectAt(obj.GetTerminal(0));
    map.AddObjectAt(obj.GetTerminal(0));
    ASSERT_EQ(map.GetCount(), 1);
    EXPECT_EQ(obj.GetTerminal(0)->GetNode()->GetPortCount(), 1);
}

TEST(CNodeMap, IteratesInAscendingXThenY)
{
    TestObj obj(kCatNew, 0, {{10, 5}, {5, 40}, {5, 10}, {-3, 99}});
    CNodeMap map;
    obj.RegisterTerminals(map);
    auto order = [&] {
        std::vector<CPoint> points;
        map.ForEachNode([&](CNode* node) { points.push_back(node->GetPosition()); });
        return points;
    };
    // x decides first, so (-3, 99) comes before (5, 10) despite its larger y; y only orders the
    // two points with x = 5.
    EXPECT_EQ(order(), (std::vector<CPoint>{{-3, 99}, {5, 10}, {5, 40}, {10, 5}}));

    // Junctions made after an iteration are in the next one, in their place; emptied, none is left.
    TestObj more(kCatNew, 0, {{5, 20}, {5, 40}, {-4, 0}});
    // The map already has a junction at (5, 40), so these three terminals add only two: four
    // points become six.
    more.RegisterTerminals(map);
    EXPECT_EQ(order(), (std::vector<CPoint>{{-4, 0}, {-3, 99}, {5, 10}, {5, 20}, {5, 40}, {10, 5}}));
    map.RemoveAll();
    EXPECT_TRUE(order().empty());
    // RemoveAll unbinds the terminals but leaves them in their object, so the same object can be
    // registered again and gives its four points anew.
    obj.RegisterTerminals(map);
    EXPECT_EQ(order().size(), 4u);
}

TEST(CNodeMap, ResetMarksKeepsPhasesAndClearMarksForgetsThem)
{
    TestObj obj(kCatNew, 0, {{0, 0}});
    CNodeMap map;
    obj.RegisterTerminals(map);
    CNode* node = obj.GetTerminal(0)->GetNode();
    node->SetValue(2);
    node->SetVisited(1);
    node->SetStartFlag(1);
    node->SetLastPhase(2);
    node->SetClaimed(1);

    // Only the marks of a single search go here, visited and the start flag. The phase and the
    // claim are results that later searches may still read, so they have to survive.
    map.ResetMarks();
    EXPECT_EQ(node->IsVisited(), 0);
    EXPECT_EQ(node->GetStartFlag(), 0);
    EXPECT_EQ(node->GetValue(), 2);
    EXPECT_EQ(node->IsClaimed(), 1);

    map.ClearMarks();
    EXPECT_EQ(node->GetValue(), kNoPhase);
    EXPECT_EQ(node->GetLastPhase(), -1);
    EXPECT_EQ(node->IsClaimed(), 0);
}

TEST(CNodeMap, ArrangingInMapOrderKeepsEveryJunctionWithItsTerminals)
{
    // Made out of map order, one junction with more terminals than a junction holds in itself.
    std::vector<CPoint> points{{30, 0}, {10, 5}, {-7, 2}, {10, 5}};
    for (int i = 0; i < 6; ++i)
        points.push_back({20, 20});
    TestObj obj(kCatNew, 0, points);
    CNodeMap map;
    obj.RegisterTerminals(map);
    // Set before arranging, so that the check further down shows the entry port staying with its
    // junction.
    obj.GetTerminal(4)->GetNode()->SetEntryPort(obj.GetTerminal(5));

    map.ArrangeInMapOrder();
    std::vector<CPoint> order;
    map.ForEachNode([&](CNode* node) { order.push_back(node->GetPosition()); });
    EXPECT_EQ(order, (std::vector<CPoint>{{-7, 2}, {10, 5}, {20, 20}, {30, 0}}));
    for (int i = 0; i < obj.GetTerminalCount(); ++i) {
        CPort* port = obj.GetTerminal(i);
        // Both directions are checked: the terminal must name the junction found at its position,
        // and that junction must list the terminal. A map that renewed only one side would fail
        // here.
        CNode* node = map.FindNode(port->GetX(), port->GetY());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(port->GetNode(), node) << i;
        EXPECT_GE(node->FindPort(port), 0) << i;
    }
    CNode* crowded = map.FindNode(20, 20);
    EXPECT_EQ(crowded->GetPortCount(), 6);
    EXPECT_EQ(crowded->GetEntryPort(), obj.GetTerminal(5));
    EXPECT_EQ(map.FindNode(10, 5)->GetPortCount(), 2);

    // Still a map like any other: new terminals join, and emptying it unbinds them all.
    TestObj more(kCatNew, 0, {{20, 20}, {0, 0}});
    more.RegisterTerminals(map);
    // (20, 20) joins the crowded junction, 6 + 1 = 7 ports, while (0, 0) is a new point, 4 + 1 = 5
    // junctions.
    EXPECT_EQ(crowded->GetPortCount(), 7);
    EXPECT_EQ(map.GetCount(), 5);
    map.RemoveAll();
    EXPECT_EQ(obj.GetTerminal(6)->GetNode(), nullptr);
}

TEST(CNodeMap, RemoveAllLeavesNoTerminalPointingAtADeletedJunction)
{
    TestObj obj(kCatNew, 0, {{0, 0}, {5, 5}});
    CNodeMap map;
    obj.RegisterTerminals(map);
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(obj.GetTerminal(0)->GetNode(), nullptr);
    EXPECT_EQ(obj.GetTerminal(1)->GetNode(), nullptr);
}

TEST(CNodeMap, ACountingMapLeavesTheTerminalsWithTheEngineJunctions)
{
    // The junction-dot painter may run while the engine's map is in use.
    TestObj a(kCatNew, 0, {{0, 0}});
    TestObj b(kCatNew, 0, {{0, 0}});
    CNodeMap engine;
    a.RegisterTerminals(engine);
    b.RegisterTerminals(engine);
    CNode* junction = engine.FindNode(0, 0);
    {
        // With LeavePorts the map counts terminals in junctions of its own without changing the
        // node pointer in the terminal. The block ends before the last checks, so destroying this
        // map must not unbind them from the engine's junctions either.
        CNodeMap painter(CNodeMap::Binding::LeavePorts);
        a.RegisterTerminals(painter);
        b.RegisterTerminals(painter);
        EXPECT_EQ(painter.FindNode(0, 0)->GetPortCount(), 2);
    }
    EXPECT_EQ(a.GetTerminal(0)->GetNode(), junction);
    EXPECT_EQ(junction->GetPortCount(), 2);
}

TEST(CNodeMap, ASecondBindingMapTakesTheTerminalOutOfTheFirst)
{
    TestObj obj(kCatNew, 0, {{0, 0}});
    CNodeMap first;
    obj.RegisterTerminals(first);
    CNodeMap second;
    obj.RegisterTerminals(second);
    EXPECT_EQ(obj.GetTerminal(0)->GetNode(), second.FindNode(0, 0));
    // A terminal belongs to one binding junction at a time. The first map keeps its junction, but
    // with no ports left in it.
    EXPECT_EQ(first.FindNode(0, 0)->GetPortCount(), 0);
    second.RemoveAll();
    EXPECT_EQ(obj.GetTerminal(0)->GetNode(), nullptr);
}

TEST(CNodeMap, AMovedTerminalLeavesItsOldJunction)
{
    TestObj obj(kCatNew, 0, {{0, 0}});
    CNodeMap map;
    obj.RegisterTerminals(map);
    obj.GetTerminal(0)->SetPosition(5, 5);
    // Registering again binds the terminal at its new point. The junction at (0, 0) stays in the
    // map, empty.
    obj.RegisterTerminals(map);
    EXPECT_EQ(map.FindNode(0, 0)->GetPortCount(), 0);
    // FindPort gives an index, so 0 means the first place, not a failed search.
    EXPECT_EQ(map.FindNode(5, 5)->FindPort(obj.GetTerminal(0)), 0);
    EXPECT_EQ(obj.GetTerminal(0)->GetNode(), map.FindNode(5, 5));
}

TEST(CNodeMap, ObjectsAndMapMayGoInEitherOrder)
{
    // Objects first: each terminal leaves its junction as it dies.
    {
        CNodeMap map;
        // Held by pointer so that it can be destroyed while the map and the other object live on.
        auto obj = std::make_unique<TestObj>(kCatNew, 0, std::vector<CPoint>{{0, 0}, {5, 5}});
        TestObj keep(kCatNew, 0, {{0, 0}});
        obj->RegisterTerminals(map);
        keep.RegisterTerminals(map);
        CNode* shared = map.FindNode(0, 0);
        // The entry port belongs to the object about to die; unless the junction forgets it, the
        // pointer would dangle.
        shared->SetEntryPort(obj->GetTerminal(0));
        obj.reset();
        EXPECT_EQ(shared->GetPortCount(), 1);
        EXPECT_EQ(shared->GetPort(0), keep.GetTerminal(0));
        EXPECT_EQ(shared->GetEntryPort(), nullptr);
        map.RemoveAll();
        EXPECT_EQ(keep.GetTerminal(0)->GetNode(), nullptr);
    }
    // Map first: the terminals name no junction afterwards.
    TestObj obj(kCatNew, 0, {{0, 0}});
    {
        // The block destroys the map while the object lives on, so the map itself has to unbind
        // the terminals as it goes.
        CNodeMap map;
        obj.RegisterTerminals(map);
    }
    EXPECT_EQ(obj.GetTerminal(0)->GetNode(), nullptr);
}

TEST(CNodeMap, RemovingAnObjectsTerminalsTakesThemOutOfTheirJunctions)
{
    TestObj obj(kCatNew, 0, {{0, 0}});
    TestObj other(kCatNew, 0, {{0, 0}});
    CNodeMap map;
    obj.RegisterTerminals(map);
    other.RegisterTerminals(map);
    obj.RemoveAllTerminals();
    EXPECT_EQ(map.FindNode(0, 0)->GetPortCount(), 1);
}
