// Paste, undo and redo rebuild parts through the object tree's copy. A copy must conduct exactly as
// the state it shows: a breaker copied while on is on, a selector copied while turned is turned.
#include "PartKindTestSupport.h"

#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace partstest;

namespace {

class PartKindCopy : public ::testing::Test {
protected:
    PartKindCopy()
    {
        m_context.SetHost(&m_host);
        m_tree.SetFactory(&m_factory);
    }

    std::unique_ptr<CPartKind> MakeInState(const SPartKindRow& row, std::int32_t state)
    {
        std::unique_ptr<CPartKind> part = MakeFactoryPartAt(m_factory, row.kind, 100, 100);
        if (part)
            part->SetState(state);
        return part;
    }

    // The copy the tree makes for the clipboard and the undo snapshots.
    std::unique_ptr<CPartKind> CopyOf(CPartKind& part)
    {
        return std::unique_ptr<CPartKind>(dynamic_cast<CPartKind*>(m_tree.CloneChain(&part, 0)));
    }

    CWiringContext m_context;
    PartTestHost m_host;
    CPartFactory m_factory;
    CTreeManager m_tree;
};

} // namespace

TEST_F(PartKindCopy, ACopyConductsAsItsOriginalInEveryStateOfEveryKind)
{
    int checked = 0;
    for (const SPartKindRow& row : AllPartKindRows()) {
        if (!CPartFactory::IsKnownObjectKind(row.kind))
            continue;
        for (const SPartStateRow& s : row.states) {
            SCOPED_TRACE(std::string(row.className) + " state " + std::to_string(s.state));
            const std::unique_ptr<CPartKind> original = MakeInState(row, s.state);
            ASSERT_NE(original, nullptr);
            const std::unique_ptr<CPartKind> copy = CopyOf(*original);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->GetState(), s.state);
            EXPECT_EQ(copy->GetImage().GetFileName(), original->GetImage().GetFileName());
            EXPECT_EQ(PartConductingPaths(*copy), PartConductingPaths(*original));
            ++checked;
        }
    }
    EXPECT_GT(checked, 79);
}

// The learner's steps: outside a run, switch the breaker on, make any edit, undo, start. The copy
// the undo brings back is drawn on and must feed the circuit.
TEST_F(PartKindCopy, ABreakerSwitchedOnBeforeAnEditIsStillClosedAfterTheUndo)
{
    const SPartKindRow* row = FindPartKindRow(34);
    ASSERT_NE(row, nullptr);
    const std::unique_ptr<CPartKind> breaker = MakeInState(*row, 2);
    const std::unique_ptr<CPartKind> restored = CopyOf(*breaker);
    ASSERT_NE(restored, nullptr);
    for (int pole = 0; pole < 3; ++pole) {
        CCircuitObj& device = restored->Devices().at(static_cast<std::size_t>(pole))->GetCircuitObj();
        EXPECT_EQ(device.GetLinkedTerminal(device.GetTerminal(0), 0), 1) << pole;
    }
}
