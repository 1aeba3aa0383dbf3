/*
 * Runs the editing commands against a document with a windowless view and checks the drawing, the
 * selection and the modified mark after undo and redo. A test makes a command, hands it to the
 * view's Run, which executes it, and then steps through the history with Undo and Redo. For moves
 * and turns the test changes the objects itself, as the caller does in use, so the order of
 * command and change matters. Tracked elements note their address in m_deleted when destroyed,
 * which shows who owns an object at each stage.
 */
#include "tests/schematic/SchematicTestSupport.h"

#include "model/CSimEngine.h"
#include "schematic/commands/CAddObjectsCommand.h"
#include "schematic/commands/CDeleteCommand.h"
#include "schematic/commands/CInsertElementCommand.h"
#include "schematic/commands/CMoveCommand.h"
#include "schematic/commands/CPasteCommand.h"
#include "schematic/commands/CRotateCommand.h"
#include "schematic/commands/CUndoManager.h"
#include "platform/doc/CScriptedPrompt.h"

#include <gtest/gtest.h>
#include <cctype>
#include <algorithm>

using namespace schematic_test;

namespace {

using EditCommands = CDocumentFixture;

} // namespace

TEST_F(EditCommands, MoveUndoRedoSwapsSymbolAndLabelRectangles)
{
    std::vector<CTrackedObj*> objs = AddElements(3);
    const CElectricObjList list(objs.begin(), objs.end());
    std::vector<CRect> before, labelsBefore;
    for (CTrackedObj* obj : objs) {
        before.push_back(obj->GetSymbolRect());
        labelsBefore.push_back(obj->GetLabelRect());
    }
    // Must be made before the objects move, since it is the only one to see the old rectangles; it
    // is executed only after the drag.
    auto move = std::make_unique<CMoveCommand>(m_view.get(), 10002, list);
    // The drag moves the objects itself, after making the command.
    for (CTrackedObj* obj : objs) {
        CRect r = obj->GetSymbolRect();
        r.OffsetRect(15, 25);
        obj->MoveTo(r, m_view.get());
        CRect l = obj->GetLabelRect();
        l.OffsetRect(15, 25);
        obj->MoveLabelTo(l, m_view.get());
    }
    m_view->Run(std::move(move));
    // The second round shows that undo and redo keep both positions: a swap that lost one side
    // would pass the first round and fail here.
    for (int round = 0; round < 2; ++round) {
        Undo();
        for (std::size_t i = 0; i < objs.size(); ++i) {
            EXPECT_EQ(objs[i]->GetSymbolRect(), before[i]);
            EXPECT_EQ(objs[i]->GetLabelRect(), labelsBefore[i]);
        }
        Redo();
        for (std::size_t i = 0; i < objs.size(); ++i) {
            // For the second element, (100, 0, 190, 90) becomes (115, 25, 205, 115).
            CRect moved = before[i];
            moved.OffsetRect(15, 25);
            EXPECT_EQ(objs[i]->GetSymbolRect(), moved);
        }
    }
}

TEST_F(EditCommands, DeleteAndUndoPutObjectsBackInTheirPlaces)
{
    struct Case {
        const char* what;
        std::vector<int> deleted; // indices into four roots, in selection order
    };
    // Covers neighbours in both selection orders, both ends of the root list, and a deletion that
    // leaves no root to put the others back next to.
    const Case cases[] = {
        {"second and third", {1, 2}}, {"third and second", {2, 1}}, {"first", {0}}, {"last", {3}},
        {"first and last", {0, 3}},   {"all", {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        // Called by hand to give each case a new document and view. The matching TearDown leaves
        // both pointers null, so the framework's own TearDown at the end has nothing left to free.
        SetUp();
        std::vector<CTrackedObj*> objs = AddElements(4);
        const CElectricObjList original = Roots();
        CElectricObjList selection;
        for (int i : c.deleted)
            selection.push_back(objs[i]);
        m_view->m_selection = selection;
        m_view->Run(std::make_unique<CDeleteCommand>(m_view.get(), 10006, selection));
        EXPECT_EQ(Roots().size(), 4 - c.deleted.size()) << c.what;
        EXPECT_TRUE(m_view->m_selection.empty()) << c.what;
        Undo();
        EXPECT_EQ(Roots(), original) << c.what;
        // Checked apart from the order, because cases such as "last" and "all" take away the tail
        // of the list and undo has to restore it.
        EXPECT_EQ(m_doc->GetObjectTree().GetLastRoot(), original.back()) << c.what;
        Redo();
        EXPECT_EQ(Roots().size(), 4 - c.deleted.size()) << c.what;
        // Undoing a second time shows that the redo recorded the places correctly again.
        Undo();
        EXPECT_EQ(Roots(), original) << c.what;
        TearDown();
    }
}

TEST_F(EditCommands, DeletedObjectsAreFreedWhenTheirCommandLeavesTheHistory)
{
    std::vector<CTrackedObj*> objs = AddElements(2);
    m_view->Run(std::make_unique<CDeleteCommand>(m_view.get(), 10006, CElectricObjList{objs[0]}));
    // The command holds the deleted element so that undo can bring it back. Deleted only looks the
    // address up in a set, so it may be asked about an element that is already gone.
    EXPECT_FALSE(Deleted(objs[0]));
    // 25 more commands push the deletion out of the history of 25.
    for (int i = 0; i < 25; ++i)
        m_view->Run(std::make_unique<CMoveCommand>(m_view.get(), 10002, CElectricObjList{objs[1]}));
    EXPECT_TRUE(Deleted(objs[0]));
    // The moves name this element but do not own it; it still belongs to the drawing.
    EXPECT_FALSE(Deleted(objs[1]));
}

TEST_F(EditCommands, UndoneInsertionIsFreedByTheNextCommand)
{
    auto* obj = new CTrackedObj(&m_deleted, CRect(0, 0, 90, 90));
    m_view->Run(std::make_unique<CInsertElementCommand>(m_view.get(), 10001, std::unique_ptr<CElectricObj>(obj)));
    EXPECT_EQ(Roots(), (CElectricObjList{obj}));
    m_view->m_selection = {obj};
    Undo();
    EXPECT_TRUE(Roots().empty());
    EXPECT_TRUE(m_view->m_selection.empty());
    // Out of the drawing but not freed: the undone command keeps the object for a redo, which
    // hands the same pointer back to the drawing.
    EXPECT_FALSE(Deleted(obj));
    Redo();
    EXPECT_EQ(Roots(), (CElectricObjList{obj}));
    // Leaves the insertion undone, so the next command discards it from the history together with
    // the object it owns.
    Undo();
    std::vector<CTrackedObj*> other = AddElements(1);
    m_view->Run(std::make_unique<CMoveCommand>(m_view.get(), 10002, CElectricObjList{other[0]}));
    EXPECT_TRUE(Deleted(obj));
}

TEST_F(EditCommands, PasteShiftsTheCopiesTenUnitsRightAndDown)
{
    std::vector<CTrackedObj*> objs = AddElements(2);
    const std::vector<std::uint8_t> payload = m_doc->MakeClipboardPayload({objs[0], objs[1]});
    m_view->m_selection = {objs[0]};
    auto* paste = m_view->Run(std::make_unique<CPasteCommand>(m_view.get(), 10004, payload));
    const CElectricObjList roots = Roots();
    ASSERT_EQ(roots.size(), 4u);
    // The originals are (0, 0, 90, 90) and (100, 0, 190, 90); the copies follow them in the root
    // list, in the same order.
    EXPECT_EQ(roots[2]->GetSymbolRect(), CRect(10, 10, 100, 100));
    EXPECT_EQ(roots[3]->GetSymbolRect(), CRect(110, 10, 200, 100));
    EXPECT_EQ(m_view->m_pasted, (CElectricObjList{roots[2], roots[3]}));
    EXPECT_EQ(m_view->m_selection, (CElectricObjList{objs[0]})); // pasted objects are not selected
    EXPECT_EQ(paste->GetObjects().size(), 2u);

    // Selects one copy beside an original, so undo has to drop exactly the copy from the selection
    // and leave the original selected.
    m_view->m_selection.push_back(roots[3]);
    Undo();
    EXPECT_EQ(Roots().size(), 2u);
    EXPECT_EQ(m_view->m_selection, (CElectricObjList{objs[0]}));
    EXPECT_TRUE(m_view->m_pasted.empty());
    Redo();
    EXPECT_EQ(Roots().size(), 4u);
}

TEST_F(EditCommands, PasteOfNothingOrOfDamagedDataAddsNothing)
{
    AddElements(1);
    // No clipboard data at all gives an empty command, whereas the damaged data below must also
    // give an error.
    auto* none = m_view->Run(std::make_unique<CPasteCommand>(m_view.get(), 10004, std::nullopt));
    EXPECT_TRUE(none->GetObjects().empty());
    auto* broken =
        m_view->Run(std::make_unique<CPasteCommand>(m_view.get(), 10004, std::vector<std::uint8_t>{1, 0, 0, 0, 0}));
    EXPECT_TRUE(broken->GetObjects().empty());
    EXPECT_FALSE(broken->GetError().empty());
    EXPECT_EQ(Roots().size(), 1u);
}

TEST_F(EditCommands, DamagedPasteSaysSoAndLeavesNoPasteToUndo)
{
    CScriptedPrompt prompt;
    m_doc->SetPrompt(&prompt);
    AddElements(1);
    // Adding the elements changed the document outside any command; the mark is cleared so that
    // only the failed paste could set it again.
    m_doc->SetModifiedFlag(false);
    auto* broken =
        m_view->Run(std::make_unique<CPasteCommand>(m_view.get(), 10004, std::vector<std::uint8_t>{1, 0, 0, 0, 0}));
    EXPECT_FALSE(broken->GetError().empty());
    EXPECT_EQ(prompt.GetMessageTexts().size(), 1u);
    // A paste that added nothing must not take a step in the history, or the user's next undo
    // would seem to do nothing.
    EXPECT_FALSE(m_undo.CanUndo(m_doc->GetUndoOwner(), 1));
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(Roots().size(), 1u);
    // The prompt is a local that ends with this test, while the document lives until TearDown, so
    // the document must let go of the pointer here.
    m_doc->SetPrompt(nullptr);
}

// The fault: the clipboard reader's own English reason stood in the Korean message.
TEST_F(EditCommands, DamagedPasteSaysSoWithoutAnEnglishReason)
{
    CScriptedPrompt prompt;
    m_doc->SetPrompt(&prompt);
    m_view->Run(std::make_unique<CPasteCommand>(m_view.get(), 10004, std::vector<std::uint8_t>{1, 0, 0, 0, 0}));
    ASSERT_EQ(prompt.GetMessageTexts().size(), 1u);
    const std::string message = prompt.GetMessageTexts()[0];
    // Bytes of Korean text can be negative as plain char, which std::isalpha does not accept,
    // hence the cast to unsigned char.
    EXPECT_FALSE(std::any_of(message.begin(), message.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c));
    })) << message;
    m_doc->SetPrompt(nullptr);
}

TEST_F(EditCommands, CloneCommandTakesTheClonesOutOnUndo)
{
    std::vector<CTrackedObj*> objs = AddElements(1);
    // The clone goes into the drawing and the selection before the command exists. The command is
    // given no list of objects, yet its undo must remove the clone and leave the original.
    CElectricObj* clone = m_doc->AddObject(objs[0]->Clone(m_doc.get()));
    m_view->m_selection = {clone};
    m_view->Run(std::make_unique<CAddObjectsCommand>(m_view.get(), 10007));
    Undo();
    EXPECT_EQ(Roots(), (CElectricObjList{objs[0]}));
    EXPECT_TRUE(m_view->m_selection.empty());
    Redo();
    EXPECT_EQ(Roots(), (CElectricObjList{objs[0], clone}));
}

TEST_F(EditCommands, RotateTurnsBackExactlyTheElementsItTurned)
{
    std::vector<CTrackedObj*> objs = AddElements(3);
    objs[1]->SetLock(1);
    const CElectricObjList list(objs.begin(), objs.end());
    // Executed before the turn, while all angles are still 0 and the second element is the only
    // locked one.
    m_view->Run(std::make_unique<CRotateCommand>(m_view.get(), 10008, CRotateCommand::clockwise, list));
    for (CTrackedObj* obj : objs) // the caller turns the unlocked ones
        if (obj->GetLock() != 1)
            obj->Rotate(0);
    EXPECT_EQ(objs[0]->GetAngle(), 90);
    EXPECT_EQ(objs[1]->GetAngle(), 0);
    EXPECT_EQ(objs[2]->GetAngle(), 90);
    // A lock changed after the turn does not change what undo turns back.
    objs[2]->SetLock(1);
    objs[1]->SetLock(0);
    // An undo that went by the present locks would leave objs[2] at 90 and turn objs[1] to -90.
    Undo();
    EXPECT_EQ(objs[0]->GetAngle(), 0);
    EXPECT_EQ(objs[1]->GetAngle(), 0);
    EXPECT_EQ(objs[2]->GetAngle(), 0);
    Redo();
    EXPECT_EQ(objs[0]->GetAngle(), 90);
    EXPECT_EQ(objs[1]->GetAngle(), 0);
    EXPECT_EQ(objs[2]->GetAngle(), 90);
    // At least one repaint each for the undo and the redo; more are allowed, so the count is a
    // lower bound.
    EXPECT_GE(m_view->m_nInvalidated, 2);
}

TEST_F(EditCommands, CounterClockwiseTurnIsUndoneClockwise)
{
    std::vector<CTrackedObj*> objs = AddElements(1);
    m_view->Run(std::make_unique<CRotateCommand>(m_view.get(), 10008, CRotateCommand::counterClockwise,
                                                 CElectricObjList{objs[0]}));
    objs[0]->Rotate(1);
    // Rotate(1) takes 90 off the angle where Rotate(0) adds 90, so undoing this turn has to add.
    EXPECT_EQ(objs[0]->GetAngle(), -90);
    Undo();
    EXPECT_EQ(objs[0]->GetAngle(), 0);
    Redo();
    EXPECT_EQ(objs[0]->GetAngle(), -90);
}

// A turn past a whole circle wraps the stored angle (-270 counter-clockwise gives 0): undo gives the
// element back the angle it had, as the file stored it, not an angle of the same picture (90 for
// -270, 180 for -180), which a save would write differently.
TEST_F(EditCommands, UndoingATurnPastAWholeCircleGivesBackTheStoredAngle)
{
    // direction tells the command which way the turn goes and rotateArgument makes the element
    // turn that way; the two must agree in each row.
    const struct {
        std::uint8_t direction;
        int rotateArgument;
        std::int32_t from;
    } cases[] = {{CRotateCommand::counterClockwise, 1, -270},
                 {CRotateCommand::counterClockwise, 1, -180},
                 {CRotateCommand::clockwise, 0, 270}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // Each round adds another element to the same document and works on that one only.
        std::vector<CTrackedObj*> objs = AddElements(1);
        objs[0]->SetAngle(c.from);
        m_view->Run(std::make_unique<CRotateCommand>(m_view.get(), 10008, c.direction, CElectricObjList{objs[0]}));
        objs[0]->Rotate(c.rotateArgument);
        // Read back rather than written into the table, so the test asks of redo only that it
        // gives the same result as the turn itself.
        const std::int32_t turned = objs[0]->GetAngle();
        Undo();
        EXPECT_EQ(objs[0]->GetAngle(), c.from);
        Redo();
        EXPECT_EQ(objs[0]->GetAngle(), turned);
        Undo();
        EXPECT_EQ(objs[0]->GetAngle(), c.from);
    }
}

TEST_F(EditCommands, DeleteCommandThatNeverRanFreesNothing)
{
    std::vector<CTrackedObj*> objs = AddElements(2);
    // Destroyed without Execute, so it never took the object over from the drawing; freeing it
    // here would leave the root list with a dangling pointer.
    delete new CDeleteCommand(m_view.get(), 10006, {objs[0]});
    EXPECT_FALSE(Deleted(objs[0]));
    EXPECT_EQ(Roots().size(), 2u);
}

TEST_F(EditCommands, DeleteIgnoresObjectsThatAreNotRootsAndRepeats)
{
    std::vector<CTrackedObj*> objs = AddElements(2);
    // It lives on the stack, so a command that took it over would later delete memory it must not.
    // The null set keeps its own destructor from recording anything.
    CTrackedObj stranger(nullptr, CRect(0, 0, 1, 1));
    m_view->Run(std::make_unique<CDeleteCommand>(m_view.get(), 10006, CElectricObjList{objs[0], objs[0], &stranger}));
    EXPECT_EQ(Roots(), (CElectricObjList{objs[1]}));
    // The element named twice must come back once, and in its old first place.
    Undo();
    EXPECT_EQ(Roots(), (CElectricObjList{objs[0], objs[1]}));
}

TEST_F(EditCommands, UndoAndRedoGiveTheViewTheFocus)
{
    std::vector<CTrackedObj*> objs = AddElements(1);
    m_view->Run(std::make_unique<CMoveCommand>(m_view.get(), 10002, CElectricObjList{objs[0]}));
    Undo();
    Redo();
    // One for the undo and one for the redo; running the command itself must not move the focus.
    EXPECT_EQ(m_view->m_nFocus, 2);
}

TEST_F(EditCommands, UndoingADragBackToTheSaveClearsTheMark)
{
    std::vector<CTrackedObj*> objs = AddElements(1);
    // Stands for a save: the document counts as unmodified from this point in the history.
    m_doc->SetModifiedFlag(false);
    // Made while the document is still unmodified, before the object moves, so that undoing it can
    // lead back to the saved state.
    auto move = std::make_unique<CMoveCommand>(m_view.get(), 10002, CElectricObjList{objs[0]});
    objs[0]->MoveTo(CRect(50, 50, 140, 140), m_view.get());
    m_view->Run(std::move(move));
    EXPECT_TRUE(m_doc->IsModified());
    Undo();
    EXPECT_FALSE(m_doc->IsModified());
    // A change after the drag, outside any command, stays marked.
    objs[0]->MoveTo(CRect(0, 300, 90, 390), m_view.get());
    // Redo and undo return to the same place in the history as the save, but the move made outside
    // it is still unsaved, so the place alone must not clear the mark.
    Redo();
    Undo();
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(EditCommands, ObjectsDeletedWhileSimulatingAreFreedOnlyAfterTheStop)
{
    std::vector<CTrackedObj*> objs = AddElements(2);
    // The engine works from its own list of elements, which has to be built before the start for
    // the deleted element to be in it.
    m_doc->RebuildEngineList();
    ASSERT_EQ(m_doc->GetSimEngine().Start(nullptr), 1);
    // Deleting stays possible while simulating; the engine still steps the deleted element.
    m_view->Run(std::make_unique<CDeleteCommand>(m_view.get(), 10006, CElectricObjList{objs[0]}));
    // Pushes the deletion out of the history, which would normally free the element; the running
    // engine must hold that back.
    for (int i = 0; i < 25; ++i)
        m_view->Run(std::make_unique<CMoveCommand>(m_view.get(), 10002, CElectricObjList{objs[1]}));
    EXPECT_FALSE(Deleted(objs[0]));
    m_doc->GetSimEngine().Stop();
    // The element has to be gone once the engine has stopped and its list has been built again
    // without it.
    m_doc->RebuildEngineList();
    EXPECT_TRUE(Deleted(objs[0]));
}

TEST_F(EditCommands, UndoAfterTheCommandsViewClosedUsesAnotherView)
{
    std::vector<CTrackedObj*> objs = AddElements(3);
    {
        // Closes at the end of this block, while the two commands made with it stay in the
        // document's history.
        CTestView second(m_doc.get());
        second.Run(std::make_unique<CDeleteCommand>(&second, 10006, CElectricObjList{objs[1]}));
        second.Run(std::make_unique<CMoveCommand>(&second, 10002, CElectricObjList{objs[0]}));
    }
    Undo(2);
    EXPECT_EQ(Roots(), (CElectricObjList{objs[0], objs[1], objs[2]}));
    // One for each of the two commands undone.
    EXPECT_EQ(m_view->m_nFocus, 2); // the view still open took over
    m_view.reset();
    Redo(2); // no view at all: the document changes all the same
    // The redo deletes the middle element again, which shows that the change to the document does
    // not depend on a view.
    EXPECT_EQ(Roots(), (CElectricObjList{objs[0], objs[2]}));
}
