#include "CircuitTestKit.h"

#include "model/CNode.h"
#include "model/CNodeMap.h"

#include <gtest/gtest.h>

using namespace circuit;
using kit::TestObj;

TEST(CNodeMap, TerminalsAtDifferentPointsGetDifferentJunctions)
{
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
    std::vector<CPoint> order;
    map.ForEachNode([&](CNode* node) { order.push_back(node->GetPosition()); });
    EXPECT_EQ(order, (std::vector<CPoint>{{-3, 99}, {5, 10}, {5, 40}, {10, 5}}));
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

TEST(CNodeMap, ASecondMapTakesTheTerminalsOver)
{
    // The junction-dot painter builds its own map from the same terminals.
    TestObj obj(kCatNew, 0, {{0, 0}});
    CNodeMap first;
    obj.RegisterTerminals(first);
    {
        CNodeMap painter;
        obj.RegisterTerminals(painter);
        EXPECT_EQ(obj.GetTerminal(0)->GetNode(), painter.FindNode(0, 0));
        painter.RemoveAll();
    }
    EXPECT_EQ(obj.GetTerminal(0)->GetNode(), nullptr);
    first.RemoveAll(); // must not touch the terminal through the junction the painter replaced
    EXPECT_TRUE(first.IsEmpty());
}
