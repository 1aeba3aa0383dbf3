// Copy, paste and cut within one view's processor.
#include "tests/wiring/editor/CommandEditFixture.h"

namespace {

using commandedittest::CommandEditFixture;
using CommandEditClipboard = CommandEditFixture;

// Copies once and pastes three times with no copy in between, so the offset has to build up from
// one paste to the next instead of being counted each time from the copied lamp.
TEST_F(CommandEditClipboard, EachPasteLandsFifteenFurtherThanTheLast)
{
    CObj* lamp = AddLamp(CRect(100, 100, 150, 160));
    cmd.GetSelection().assign(1, lamp);
    cmd.OnCopy(&doc, &view);
    for (int i = 0; i < 3; ++i)
        cmd.OnPaste(&doc, &view);

    const std::vector<CObj*> roots = Roots();
    ASSERT_EQ(roots.size(), 4u);
    // roots[0] is the original and roots[i] the i-th paste. The second one starts at 100 + 15 * 2
    // = 130, and both corners shift alike, so the lamp keeps its size of 50 by 60.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(roots[i]->GetObjRect(), CRect(100 + 15 * i, 100 + 15 * i, 150 + 15 * i, 160 + 15 * i)) << i;
        EXPECT_EQ(roots[i]->GetKind(), commandedittest::kGreenLampKind);
    }
    // The last paste is what is selected, and what the clipboard holds copies of.
    ASSERT_EQ(cmd.GetSelection().size(), 1u);
    EXPECT_EQ(cmd.GetSelection().front(), roots[3]);
    ASSERT_EQ(cmd.GetClipboard().size(), 1u);
    EXPECT_NE(cmd.GetClipboard().front(), roots[3]);
}

TEST_F(CommandEditClipboard, PasteOfAnEmptyClipboardSaysNothingIsSelectedAndAddsNothing)
{
    // The lamp is in the drawing but is neither selected nor copied, so a paste has nothing to
    // take from.
    AddLamp(CRect(100, 100, 150, 160));
    cmd.OnPaste(&doc, &view);
    EXPECT_EQ(CountMessages(CCommand_m::kNothingSelectedText), 1);
    EXPECT_EQ(Roots().size(), 1u);
}

TEST_F(CommandEditClipboard, CutTakesTheSelectionIntoTheClipboardAndOutOfTheDrawing)
{
    CObj* lamp = AddLamp(CRect(100, 100, 150, 160));
    CObj* other = AddLamp(CRect(300, 100, 350, 160));
    cmd.GetSelection().assign(1, lamp);
    cmd.OnCut(&doc, &view);
    EXPECT_EQ(Roots(), std::vector<CObj*>{other});
    EXPECT_TRUE(cmd.GetSelection().empty());
    ASSERT_EQ(cmd.GetClipboard().size(), 1u);

    // The paste still works from the cut lamp's old place, 100 + 15 = 115, and its root comes
    // after the one left in the drawing.
    cmd.OnPaste(&doc, &view);
    ASSERT_EQ(Roots().size(), 2u);
    EXPECT_EQ(Roots()[1]->GetObjRect(), CRect(115, 115, 165, 175));
}

TEST_F(CommandEditClipboard, CopyLeavesLockedObjectsOut)
{
    CObj* lamp = AddLamp(CRect(100, 100, 150, 160));
    CObj* locked = AddLamp(CRect(300, 100, 350, 160));
    locked->SetLocked(1);
    // The locked lamp is put into the selection directly, so it is the copy itself that has to
    // pass it over.
    cmd.GetSelection() = {lamp, locked};
    cmd.OnCopy(&doc, &view);
    EXPECT_EQ(cmd.GetClipboard().size(), 1u);
}

} // namespace
