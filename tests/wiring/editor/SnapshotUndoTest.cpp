// Snapshot undo: a baseline at open and new, undo to the drawing before the last edit, redo
// forward, at most twenty snapshots.
#include "tests/wiring/editor/CommandEditFixture.h"

namespace {

using commandedittest::CommandEditFixture;
using SnapshotUndo = CommandEditFixture;

TEST_F(SnapshotUndo, UndoAfterARotationBringsBackTheUnturnedPart)
{
    AddLamp(CRect(100, 100, 200, 160));
    // AddLamp records no snapshot of its own, so this baseline, taken once the lamp is in place,
    // is the state the undo returns to.
    cmd.ResetUndo(&doc);
    cmd.GetSelection() = Roots();
    cmd.RotateSelection(90, &doc, &view);
    ASSERT_EQ(Roots()[0]->GetAngle(), 90);

    cmd.OnUndo(&doc, &view);
    ASSERT_EQ(Roots().size(), 1u);
    EXPECT_EQ(Roots()[0]->GetAngle(), 0);
    EXPECT_EQ(Roots()[0]->GetObjRect(), CRect(100, 100, 200, 160));

    cmd.OnRedo(&doc, &view);
    ASSERT_EQ(Roots().size(), 1u);
    EXPECT_EQ(Roots()[0]->GetAngle(), 90);
}

TEST_F(SnapshotUndo, UndoOfAnEditAfterARotationKeepsTheTurn)
{
    AddLamp(CRect(100, 100, 200, 160));
    AddLamp(CRect(300, 100, 400, 160));
    cmd.ResetUndo(&doc);
    cmd.GetSelection() = {Roots()[0]};
    cmd.RotateSelection(-90, &doc, &view);
    // The angle is read back rather than written as -90, so the test holds whichever way a turn to
    // the left is stored.
    const int turned = Roots()[0]->GetAngle();
    ASSERT_NE(turned, 0);
    cmd.GetSelection() = {Roots()[1]};
    cmd.OnDelete(&doc, &view);
    ASSERT_EQ(Roots().size(), 1u);

    cmd.OnUndo(&doc, &view);
    ASSERT_EQ(Roots().size(), 2u);
    // The snapshots are baseline, turned and deleted. One undo must land on the middle one; angle
    // 0 here would mean it had gone back to the baseline.
    EXPECT_EQ(Roots()[0]->GetAngle(), turned);
}

TEST_F(SnapshotUndo, FirstEditOfAnOpenedDrawingCanBeUndone)
{
    AddLamp(CRect(100, 100, 200, 160));
    cmd.ResetUndo(&doc); // the drawing was just opened
    cmd.GetSelection() = Roots();
    cmd.OnDelete(&doc, &view);
    ASSERT_TRUE(Roots().empty());

    cmd.OnUndo(&doc, &view);
    ASSERT_EQ(Roots().size(), 1u);
    EXPECT_EQ(Roots()[0]->GetObjRect(), CRect(100, 100, 200, 160));
    // The baseline counts as a step to go back to, so the very first undo must not be refused.
    EXPECT_EQ(CountMessages(CCommand_m::kNoMoreUndoText), 0);
}

TEST_F(SnapshotUndo, FirstEditOfANewDrawingUndoesToTheEmptySheet)
{
    cmd.ResetUndo(&doc);
    AddLamp(CRect(100, 100, 200, 160));
    cmd.GetSelection() = Roots();
    cmd.OnCopy(&doc, &view);
    cmd.OnPaste(&doc, &view);
    ASSERT_EQ(Roots().size(), 2u);
    // The paste makes the first snapshot after the baseline, and the baseline was taken before
    // AddLamp. One undo therefore removes both lamps, the pasted one and the one it was copied
    // from.
    cmd.OnUndo(&doc, &view);
    EXPECT_TRUE(Roots().empty());
}

TEST_F(SnapshotUndo, UndoAfterDeletingEverythingBringsItBackAndRedoEmptiesAgain)
{
    AddLamp(CRect(100, 100, 200, 160));
    AddLamp(CRect(300, 100, 400, 160));
    cmd.ResetUndo(&doc);
    cmd.OnSelectAll(&doc, &view);
    cmd.OnDelete(&doc, &view);
    ASSERT_TRUE(Roots().empty());

    cmd.OnUndo(&doc, &view);
    ASSERT_EQ(Roots().size(), 2u);
    EXPECT_EQ(Roots()[1]->GetObjRect(), CRect(300, 100, 400, 160));
    cmd.OnRedo(&doc, &view);
    EXPECT_TRUE(Roots().empty());
    // An empty drawing is a valid snapshot: redo has to restore it without reporting that there is
    // nothing to restore.
    EXPECT_EQ(CountMessages(CCommand_m::kNothingToRestoreText), 0);
}

TEST_F(SnapshotUndo, TwentyFirstSnapshotDropsTheOldest)
{
    AddLamp(CRect(100, 100, 200, 160));
    cmd.ResetUndo(&doc); // state 0: one lamp
    cmd.GetSelection() = Roots();
    cmd.OnCopy(&doc, &view);
    // One copy serves all twenty pastes, each adding one lamp. With the baseline that makes 21
    // snapshots for 20 slots, so state 0 falls out.
    for (int i = 1; i <= 20; ++i)
        cmd.OnPaste(&doc, &view); // state i: i + 1 lamps
    EXPECT_EQ(cmd.GetSnapshotIndex(), CCommand_m::kSnapshotSlots);
    ASSERT_EQ(Roots().size(), 21u);

    // From state 20, nineteen undos reach state 1, which has two lamps. The twentieth is refused
    // with a message and leaves the drawing as it is.
    for (int i = 0; i < 19; ++i)
        cmd.OnUndo(&doc, &view);
    EXPECT_EQ(Roots().size(), 2u); // state 1, the oldest kept
    EXPECT_EQ(CountMessages(CCommand_m::kNoMoreUndoText), 0);
    cmd.OnUndo(&doc, &view);
    EXPECT_EQ(CountMessages(CCommand_m::kNoMoreUndoText), 1);
    EXPECT_EQ(Roots().size(), 2u);
}

TEST_F(SnapshotUndo, UndoAndRedoEmptyTheSelectionAndTheClipboard)
{
    AddLamp(CRect(100, 100, 200, 160));
    cmd.ResetUndo(&doc);
    cmd.GetSelection() = Roots();
    cmd.OnCopy(&doc, &view);
    cmd.OnPaste(&doc, &view);
    ASSERT_FALSE(cmd.GetClipboard().empty());

    cmd.OnUndo(&doc, &view);
    EXPECT_TRUE(cmd.GetSelection().empty());
    EXPECT_TRUE(cmd.GetClipboard().empty());
    // With the clipboard emptied by the undo, the paste only gives its message and adds no lamp.
    cmd.OnPaste(&doc, &view);
    EXPECT_EQ(CountMessages(CCommand_m::kNothingSelectedText), 1);
    EXPECT_EQ(Roots().size(), 1u);

    // Selection and clipboard are filled again so that the redo has something to clear. Selecting
    // and copying are not edits: the redo step survives them and brings back the second lamp.
    cmd.GetSelection() = Roots();
    cmd.OnCopy(&doc, &view);
    cmd.OnRedo(&doc, &view);
    EXPECT_EQ(Roots().size(), 2u);
    EXPECT_TRUE(cmd.GetSelection().empty());
    EXPECT_TRUE(cmd.GetClipboard().empty());
}

TEST_F(SnapshotUndo, NewEditDropsTheRedoTail)
{
    AddLamp(CRect(100, 100, 200, 160));
    AddLamp(CRect(300, 100, 400, 160));
    cmd.ResetUndo(&doc);
    cmd.GetSelection() = {Roots()[0]};
    cmd.OnDelete(&doc, &view);
    cmd.OnUndo(&doc, &view);
    EXPECT_EQ(cmd.GetRedoCount(), 1);
    // This time the other lamp is deleted, so the end state tells the two branches apart: the lamp
    // at 100 remains after the new edit, while the dropped redo step would have left the one at
    // 300.
    cmd.GetSelection() = {Roots()[1]};
    cmd.OnDelete(&doc, &view);
    EXPECT_EQ(cmd.GetRedoCount(), 0);
    cmd.OnRedo(&doc, &view);
    EXPECT_EQ(CountMessages(CCommand_m::kNoMoreRedoText), 1);
    ASSERT_EQ(Roots().size(), 1u);
    EXPECT_EQ(Roots()[0]->GetObjRect(), CRect(100, 100, 200, 160));
}

TEST_F(SnapshotUndo, NothingToUndoOrRedoSaysSo)
{
    // The baseline alone gives neither an earlier nor a later snapshot, so each command reports
    // once.
    cmd.ResetUndo(&doc);
    cmd.OnUndo(&doc, &view);
    cmd.OnRedo(&doc, &view);
    EXPECT_EQ(CountMessages(CCommand_m::kNoMoreUndoText), 1);
    EXPECT_EQ(CountMessages(CCommand_m::kNoMoreRedoText), 1);
}

TEST_F(SnapshotUndo, NoSnapshotIsTakenWhileSimulating)
{
    AddLamp(CRect(100, 100, 200, 160));
    cmd.ResetUndo(&doc);
    doc.SetSimulating(1);
    EXPECT_EQ(cmd.PushUndoSnapshot(&doc), 0);
    cmd.PushAfterEdit(&doc);
    // The index counts the baseline, so 1 means that neither call added a snapshot during the
    // simulation.
    EXPECT_EQ(cmd.GetSnapshotIndex(), 1);
}

} // namespace

namespace {

// Opening another drawing in the view replaces every object: the selection of the old one would
// point at freed objects, so the view's baseline after an open starts with nothing selected.
TEST_F(SnapshotUndo, OpeningADrawingForgetsTheOldSelection)
{
    AddLamp(CRect(100, 100, 200, 160));
    const std::vector<std::uint8_t> saved = doc.StoreToBytes();
    cmd.ResetUndo(&doc);
    // The selection now holds pointers to the objects that the load below replaces; ResetUndo must
    // clear it before any command uses it.
    cmd.GetSelection() = Roots();
    ASSERT_TRUE(doc.LoadFromBytes(saved));

    cmd.ResetUndo(&doc);
    EXPECT_TRUE(cmd.GetSelection().empty());
    cmd.MoveSelection(5, 0, &doc, &view); // nothing selected: nothing moves, nothing freed is read
    ASSERT_EQ(Roots().size(), 1u);
    EXPECT_EQ(Roots()[0]->GetObjRect(), CRect(100, 100, 200, 160));
}

} // namespace
