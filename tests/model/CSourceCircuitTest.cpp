/*
 * Checks how a circuit keeps its paths: one chain head per slot, with the path nodes found for it
 * hanging below as siblings. Slots outside 0 to 3 are ignored, and a node for a slot without a
 * head is refused with null. DropPathNodes clears what hangs below the heads, while DropAll
 * removes the heads too.
 */
#include "model/CSourceCircuit.h"

#include <gtest/gtest.h>

namespace {

// Path nodes only carry junctions and terminals around; fake addresses serve for the tests.
CNode* Node(int i)
{
    // Gives distinct, non-null pointers, such as 0x1020 for 2. They may be stored and compared,
    // but reading through one would touch memory that is not a junction.
    return reinterpret_cast<CNode*>(static_cast<std::uintptr_t>(0x1000 + 16 * i));
}

TEST(CSourceCircuit, HasAChainPerSlotGiven)
{
    CSourceCircuit circuit(24);
    circuit.AddChain(0, Node(0), nullptr);
    circuit.AddChain(2, Node(2), nullptr);
    circuit.AddChain(4, Node(4), nullptr); // a source has at most four chains
    circuit.AddChain(-1, Node(5), nullptr);
    EXPECT_EQ(circuit.GetChainCount(), 2);
    EXPECT_EQ(circuit.GetVoltage(), 24);
    EXPECT_TRUE(circuit.HasChain(0));
    EXPECT_FALSE(circuit.HasChain(1));
    EXPECT_TRUE(circuit.HasChain(2));
    EXPECT_FALSE(circuit.HasChain(4));
    EXPECT_EQ(circuit.GetChain(2)->GetNode(), Node(2));
    // AddChain takes no value, so a head starts out with 255.
    EXPECT_EQ(circuit.GetChain(2)->GetValue(), 255);
}

TEST(CSourceCircuit, PathNodesHangBelowTheirChainHeadInTheOrderFound)
{
    CSourceCircuit circuit(24);
    circuit.AddChain(1, Node(0), nullptr);
    for (int i = 1; i <= 3; ++i)
        ASSERT_NE(circuit.AddPathNode(1, Node(i), nullptr, 100 + i), nullptr);
    EXPECT_EQ(circuit.AddPathNode(0, Node(9), nullptr, 0), nullptr); // no such chain: nothing hangs anywhere

    const CPathNode* head = circuit.GetChain(1);
    const CPathNode* p = head->GetFirstChild();
    for (int i = 1; i <= 3; ++i, p = p->GetNextSibling()) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetNode(), Node(i));
        EXPECT_EQ(p->GetValue(), 100 + i);
        EXPECT_EQ(p->GetParent(), head);
        EXPECT_EQ(p->GetFirstChild(), nullptr);
    }
    // The sibling list must end after the third node, so the refused node 9 did not land in this
    // chain.
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(head->GetFirstChild()->GetNextSibling()->GetPrevSibling(), head->GetFirstChild());
}

TEST(CSourceCircuit, DroppingPathNodesKeepsTheHeadsAndReusesTheNodes)
{
    CSourceCircuit circuit(24);
    circuit.AddChain(0, Node(0), nullptr);
    CPathNode* first = circuit.AddPathNode(0, Node(1), nullptr, 255);
    circuit.AddPathNode(0, Node(2), nullptr, 255);
    circuit.DropPathNodes();
    ASSERT_TRUE(circuit.HasChain(0));
    EXPECT_EQ(circuit.GetChain(0)->GetFirstChild(), nullptr);
    // The circuit hands the same storage out again, so a pointer kept from before DropPathNodes
    // now shows the new node's data.
    CPathNode* again = circuit.AddPathNode(0, Node(3), nullptr, 7);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->GetNode(), Node(3));
    EXPECT_EQ(again->GetNextSibling(), nullptr);
    EXPECT_EQ(circuit.GetChain(0)->GetFirstChild(), again);

    circuit.DropAll();
    EXPECT_EQ(circuit.GetChainCount(), 0);
    EXPECT_FALSE(circuit.HasChain(0));
}

} // namespace
