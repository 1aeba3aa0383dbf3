// Grouping and ungrouping the selection.
#include "tests/wiring/editor/CommandEditFixture.h"

namespace {

using commandedittest::CommandEditFixture;
using CommandEditGroup = CommandEditFixture;

TEST_F(CommandEditGroup, GroupTakesTheBoundsOfItsMembers)
{
    CObj* a = AddLamp(CRect(100, 100, 200, 200));
    CObj* b = AddLamp(CRect(300, 50, 400, 150));
    cmd.GetSelection() = {a, b};
    cmd.OnGroup(&doc, &view);

    const std::vector<CObj*> roots = Roots();
    ASSERT_EQ(roots.size(), 1u);
    CObj* group = roots.front();
    EXPECT_EQ(group->IsGroup(), 1);
    // Each side comes from whichever member reaches furthest: left 100 and bottom 200 from a, top
    // 50 and right 400 from b.
    EXPECT_EQ(group->GetObjRect(), CRect(100, 50, 400, 200));
    // Members hang on the group as a chain: the group points at the first, each member at the next
    // in selection order, and the last at null.
    EXPECT_EQ(group->GetFirstChild(), a);
    EXPECT_EQ(a->GetNextSibling(), b);
    EXPECT_EQ(b->GetNextSibling(), nullptr);
    EXPECT_EQ(cmd.GetSelection(), std::vector<CObj*>{group});
}

TEST_F(CommandEditGroup, GroupingOneObjectAsksForMore)
{
    CObj* a = AddLamp(CRect(100, 100, 200, 200));
    cmd.GetSelection() = {a};
    cmd.OnGroup(&doc, &view);
    EXPECT_EQ(CountMessages(CCommand_m::kGroupNeedsTwoText), 1);
    EXPECT_EQ(Roots(), std::vector<CObj*>{a});
    // The refused grouping must not leave a half-built chain on the object, which stays a plain
    // root.
    EXPECT_EQ(a->GetNextSibling(), nullptr);
}

TEST_F(CommandEditGroup, UngroupingThreePartsLeavesThreeUnlinkedRoots)
{
    CObj* a = AddLamp(CRect(100, 100, 200, 200));
    CObj* b = AddLamp(CRect(300, 100, 400, 200));
    CObj* c = AddLamp(CRect(500, 100, 600, 200));
    cmd.GetSelection() = {a, b, c};
    // GroupSelection hands back the new group, so the test can select it by itself for the
    // ungrouping.
    CObj* group = cmd.GroupSelection(&doc);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(Roots().size(), 1u);

    cmd.GetSelection() = {group};
    cmd.OnUngroup(&doc, &view);
    EXPECT_EQ(Roots(), (std::vector<CObj*>{a, b, c}));
    for (CObj* r : Roots()) {
        // The links a to b to c belonged to the group's chain. One left behind would still tie a
        // root to its former neighbour.
        EXPECT_EQ(r->GetNextSibling(), nullptr);
        EXPECT_EQ(r->IsGroup(), 0);
    }
    EXPECT_TRUE(cmd.GetSelection().empty());
}

TEST_F(CommandEditGroup, GroupingAGroupKeepsTheGroupsFlat)
{
    CObj* a = AddLamp(CRect(100, 100, 200, 200));
    CObj* b = AddLamp(CRect(300, 100, 400, 200));
    CObj* c = AddLamp(CRect(500, 100, 600, 200));
    cmd.GetSelection() = {a, b};
    CObj* inner = cmd.GroupSelection(&doc);
    cmd.GetSelection() = {inner, c};
    CObj* outer = cmd.GroupSelection(&doc);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(Roots(), std::vector<CObj*>{outer});
    // The inner group is dissolved into the outer one: the first child is the lamp a and not the
    // inner group, and c is chained on behind b, giving a, b, c on one level.
    EXPECT_EQ(outer->GetFirstChild(), a);
    EXPECT_EQ(a->GetNextSibling(), b);
    EXPECT_EQ(b->GetNextSibling(), c);
    EXPECT_EQ(outer->GetObjRect(), CRect(100, 100, 600, 200));
}

} // namespace
