#include "ViewTestSupport.h"

#include "model/CircuitCodes.h"
#include "platform/doc/CommandIds.h"
#include "schematic/commands/CUndoCommand.h"

using namespace view_test;

namespace {

TEST(Snap, RoundsHalfAwayTowardZeroDivision)
{
    struct Case {
        int c, step, expected;
    };
    const Case cases[] = {
        {7, 5, 5},
        {8, 5, 10},
        {-3, 5, 0},
        {-8, 5, -5},
        {0, 5, 0},
        {12, 10, 10},
        {15, 10, 20},
        {-15, 10, -10},
        {-16, 10, -10},
        {7, 1, 7},
        // A step below 1 is no grid: the point stays.
        {7, 0, 7},
        {-8, -5, -8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDrawTool::Snap(c.c, c.step), c.expected) << c.c << " step " << c.step;
}

using SelectTool = CViewFixture;

TEST_F(SelectTool, DragMovesNothingUntilTheSnappedPointChanges)
{
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
    Press(QPoint(120, 120));
    Move(QPoint(122, 121)); // snaps to (120, 120): nothing to move
    EXPECT_EQ(box->GetSymbolRect(), CRect(100, 100, 190, 190));
    Move(QPoint(124, 120)); // snaps to (125, 120)
    EXPECT_EQ(box->GetSymbolRect(), CRect(105, 100, 195, 190));
    Release(QPoint(124, 120));
}

TEST_F(SelectTool, OneDragIsOneUndoStep)
{
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
    Drag(QPoint(120, 120), {QPoint(130, 120), QPoint(150, 140), QPoint(170, 160)});
    EXPECT_EQ(box->GetSymbolRect(), CRect(150, 140, 240, 230));
    ASSERT_TRUE(CanUndo(1));
    EXPECT_FALSE(CanUndo(2));
    Undo();
    EXPECT_EQ(box->GetSymbolRect(), CRect(100, 100, 190, 190));
}

TEST_F(SelectTool, DeleteDuringADragKeepsTheDragAsItsOwnUndoStep)
{
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
    Press(QPoint(120, 120));
    Move(QPoint(140, 120));
    Key(Qt::Key_Delete);
    Release(QPoint(140, 120));
    EXPECT_EQ(ObjectCount(), 0u);
    EXPECT_TRUE(CanUndo(2));
    EXPECT_FALSE(CanUndo(3));
    ASSERT_NE(m_undo.FindStack(m_doc->GetUndoOwner())->GetTopUndo(), nullptr);
    EXPECT_EQ(m_undo.FindStack(m_doc->GetUndoOwner())->GetTopUndo()->GetNameId(), 10006);
    Undo(); // the delete
    ASSERT_EQ(ObjectCount(), 1u);
    EXPECT_EQ(box->GetSymbolRect(), CRect(120, 100, 210, 190));
    Undo(); // the drag
    EXPECT_EQ(box->GetSymbolRect(), CRect(100, 100, 190, 190));
}

TEST_F(SelectTool, ShiftAddsAndAPlainClickReplaces)
{
    CElectricObj* a = AddBox(CRect(100, 100, 190, 190));
    CElectricObj* b = AddBox(CRect(300, 100, 390, 190));
    Click(QPoint(120, 120));
    Click(QPoint(320, 120), Qt::ShiftModifier);
    EXPECT_EQ(m_view->GetSelection(), (CElectricObjList{a, b}));
    Click(QPoint(320, 120));
    // b was selected already: the click keeps the selection as it is.
    EXPECT_EQ(m_view->GetSelection().size(), 2u);
    Click(QPoint(600, 600));
    EXPECT_TRUE(m_view->GetSelection().empty());
    Click(QPoint(320, 120));
    EXPECT_EQ(m_view->GetSelection(), (CElectricObjList{b}));
}

TEST_F(SelectTool, CtrlDragMovesCopiesAndLeavesTheOriginals)
{
    CElectricObj* a = AddBox(CRect(100, 100, 190, 190));
    Click(QPoint(120, 120));
    Drag(QPoint(120, 120), {QPoint(170, 120)}, Qt::ControlModifier);
    ASSERT_EQ(ObjectCount(), 2u);
    EXPECT_EQ(a->GetSymbolRect(), CRect(100, 100, 190, 190));
    ASSERT_EQ(m_view->GetSelection().size(), 1u);
    CElectricObj* copy = m_view->GetSelection().front();
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->GetSymbolRect(), CRect(150, 100, 240, 190));
    // The copy and its drag are one step: one undo takes the copy away, redo brings it back where
    // it was dropped.
    Undo();
    EXPECT_EQ(ObjectCount(), 1u);
    EXPECT_TRUE(m_view->GetSelection().empty());
    EXPECT_FALSE(CanUndo());
    m_undo.Redo(m_doc->GetUndoOwner(), 1);
    ASSERT_EQ(ObjectCount(), 2u);
    EXPECT_EQ(copy->GetSymbolRect(), CRect(150, 100, 240, 190));
}

TEST_F(SelectTool, RubberBandSelectsWhatItTouches)
{
    CElectricObj* a = AddBox(CRect(100, 100, 190, 190));
    AddBox(CRect(300, 300, 390, 390));
    CElectricObj* c = AddBox(CRect(100, 300, 190, 390));
    Drag(QPoint(50, 50), {QPoint(90, 200), QPoint(150, 310)});
    EXPECT_EQ(m_view->GetSelection(), (CElectricObjList{a, c}));
    EXPECT_TRUE(m_view->GetFocusRect().isNull());
}

TEST_F(SelectTool, LockedObjectsStayPut)
{
    CElectricObj* locked = AddBox(CRect(100, 100, 190, 190));
    locked->SetLock(1);
    Drag(QPoint(120, 120), {QPoint(160, 120)});
    EXPECT_EQ(locked->GetSymbolRect(), CRect(100, 100, 190, 190));
}

TEST_F(SelectTool, ClickWithoutMovementWhileSimulatingChoosesThePushTool)
{
    m_host.m_bSimulating = true;
    Click(QPoint(500, 500));
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::push);
}

// Regression: the placing and the drag that follows it were two undo steps, and the first undo made
// the symbol jump back to where it had entered the view.
TEST_F(SelectTool, ArmedElementIsPlacedCentredAndDraggedOnAsOneUndoStep)
{
    CElectricObj library;
    library.SetCategory(8);
    library.AddPrimitive(CElectricObj::listState0, std::make_unique<CDrawRect>(CRect(0, 0, 90, 90)));
    library.SetSymbolRect(CRect(0, 0, 90, 90));
    m_view->SetArmedElement(&library);
    MoveHeld(QPoint(203, 148)); // snaps to (205, 150)
    ASSERT_EQ(ObjectCount(), 1u);
    CElectricObj* placed = m_doc->GetObjectTree().GetFirstRoot();
    EXPECT_EQ(placed->GetSymbolRect(), CRect(160, 105, 250, 195));
    EXPECT_EQ(m_view->GetArmedElement(), nullptr);
    EXPECT_EQ(m_view->GetSelection(), (CElectricObjList{placed}));
    MoveHeld(QPoint(225, 150));
    Release(QPoint(225, 150));
    EXPECT_EQ(placed->GetSymbolRect(), CRect(180, 105, 270, 195));
    ASSERT_TRUE(CanUndo(1));
    EXPECT_FALSE(CanUndo(2));
    Undo(); // the placing with its drag
    EXPECT_EQ(ObjectCount(), 0u);
    m_undo.Redo(m_doc->GetUndoOwner(), 1);
    ASSERT_EQ(ObjectCount(), 1u);
    EXPECT_EQ(m_doc->GetObjectTree().GetFirstRoot()->GetSymbolRect(), CRect(180, 105, 270, 195));
    // A later drag of the placed element is a move of its own.
    m_view->Select(nullptr, false);
    Drag(QPoint(225, 150), {QPoint(245, 150)});
    EXPECT_TRUE(CanUndo(2));
}

using ShapeTool = CViewFixture;

TEST_F(ShapeTool, DragDrawsAShapeAndReturnsToSelect)
{
    CDrawTool::SetCurrentToolId(ToolId::rectangle);
    Drag(QPoint(100, 100), {QPoint(150, 120), QPoint(202, 148)});
    ASSERT_EQ(ObjectCount(), 1u);
    CElectricObj* shape = m_doc->GetObjectTree().GetFirstRoot();
    EXPECT_EQ(shape->GetCategory(), circuit::kCatShape);
    EXPECT_EQ(shape->GetSymbolRect(), CRect(100, 100, 200, 150));
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::select);
}

// The fault: drawn shapes went into the document outside the history, so Ctrl+Z after drawing a
// rectangle took back the edit before it instead.
TEST_F(ShapeTool, UndoTakesBackTheDrawnShapeNotTheEditBeforeIt)
{
    CElectricObj* box = AddBox(CRect(300, 300, 390, 390));
    m_doc->SetModifiedFlag(false);
    Drag(QPoint(320, 320), {QPoint(340, 320)}); // the earlier edit: a move
    ASSERT_EQ(box->GetSymbolRect(), CRect(320, 300, 410, 390));
    for (std::int32_t tool :
         {ToolId::line, ToolId::rectangle, ToolId::roundRectangle, ToolId::ellipse, ToolId::arrow}) {
        CDrawTool::SetCurrentToolId(tool);
        Drag(QPoint(100, 100), {QPoint(150, 120), QPoint(202, 148)});
        ASSERT_EQ(ObjectCount(), 2u) << tool;
        CElectricObj* shape = m_doc->GetObjectTree().GetRoots().back();
        Undo();
        EXPECT_EQ(ObjectCount(), 1u) << tool;
        EXPECT_EQ(box->GetSymbolRect(), CRect(320, 300, 410, 390)) << tool;
        EXPECT_TRUE(m_doc->IsModified()) << tool; // the move is still there
        m_undo.Redo(m_doc->GetUndoOwner(), 1);
        ASSERT_EQ(ObjectCount(), 2u) << tool;
        EXPECT_EQ(m_doc->GetObjectTree().GetRoots().back(), shape) << tool;
        EXPECT_EQ(shape->GetSymbolRect(), CRect(100, 100, 200, 150)) << tool;
        Undo();
    }
    Undo(); // the move
    EXPECT_EQ(box->GetSymbolRect(), CRect(300, 300, 390, 390));
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_FALSE(CanUndo());
}

TEST_F(ShapeTool, ClickLeavesNoUndoStepAndNoMark)
{
    CDrawTool::SetCurrentToolId(ToolId::rectangle);
    Click(QPoint(100, 100));
    EXPECT_EQ(ObjectCount(), 0u);
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(m_doc->IsModified());
}

// A handle dragged with the select tool resizes the shape; that is an edit of its own.
TEST_F(SelectTool, HandleDragResizesAShapeAsOneUndoStep)
{
    CDrawTool::SetCurrentToolId(ToolId::rectangle);
    Drag(QPoint(100, 100), {QPoint(200, 150)});
    CElectricObj* shape = m_doc->GetObjectTree().GetFirstRoot();
    ASSERT_EQ(shape->GetSymbolRect(), CRect(100, 100, 200, 150));
    ASSERT_EQ(m_view->GetSelection(), CElectricObjList{shape});
    Drag(QPoint(200, 150), {QPoint(230, 170), QPoint(260, 190)}); // the bottom-right handle
    EXPECT_EQ(shape->GetSymbolRect(), CRect(100, 100, 260, 190));
    ASSERT_TRUE(CanUndo(2));
    EXPECT_FALSE(CanUndo(3));
    Undo();
    EXPECT_EQ(shape->GetSymbolRect(), CRect(100, 100, 200, 150));
    EXPECT_EQ(shape->GetShape()->m_position, CRect(0, 0, 100, 50));
    m_undo.Redo(m_doc->GetUndoOwner(), 1);
    EXPECT_EQ(shape->GetSymbolRect(), CRect(100, 100, 260, 190));
    EXPECT_EQ(shape->GetShape()->m_position, CRect(0, 0, 160, 90));
}

TEST_F(ShapeTool, ClickLeavesNothingAndActsAsASelectClick)
{
    for (std::int32_t tool :
         {ToolId::line, ToolId::rectangle, ToolId::roundRectangle, ToolId::ellipse, ToolId::arrow}) {
        CElectricObj* box = AddBox(CRect(300, 300, 390, 390));
        CDrawTool::SetCurrentToolId(tool);
        Click(QPoint(320, 320));
        EXPECT_EQ(ObjectCount(), 1u) << "tool " << tool;
        EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::select) << "tool " << tool;
        EXPECT_EQ(m_view->GetSelection(), (CElectricObjList{box})) << "tool " << tool;
        m_view->Select(nullptr, false);
        m_doc->RemoveObject(box);
        delete box;
    }
}

using WireTool = CViewFixture;

TEST_F(WireTool, DoubledLastPointIsDroppedOnlyFromLongWires)
{
    struct Case {
        std::vector<QPoint> clicks; // the last one is the double click
        std::vector<CPoint> expected;
    };
    const Case cases[] = {
        // Three points with the last two equal stay three.
        {{QPoint(100, 100), QPoint(100, 100)}, {CPoint(100, 100), CPoint(100, 100), CPoint(100, 100)}},
        // Four points with the last two equal lose the last.
        {{QPoint(100, 100), QPoint(200, 200), QPoint(200, 200)},
         {CPoint(100, 100), CPoint(200, 100), CPoint(200, 200)}},
        {{QPoint(100, 100), QPoint(200, 200), QPoint(300, 300), QPoint(300, 300)},
         {CPoint(100, 100), CPoint(200, 100), CPoint(200, 200), CPoint(300, 300)}},
    };
    for (const Case& c : cases) {
        CDrawTool::SetCurrentToolId(ToolId::wire);
        for (std::size_t i = 0; i + 1 < c.clicks.size(); ++i)
            Click(c.clicks[i]);
        DoubleClick(c.clicks.back());
        ASSERT_EQ(ObjectCount(), 1u);
        auto* wire = dynamic_cast<CWireObj*>(m_doc->GetObjectTree().GetFirstRoot());
        ASSERT_NE(wire, nullptr);
        EXPECT_EQ(wire->GetPoints(), c.expected);
        EXPECT_EQ(m_view->GetDrawnWire(), nullptr);
        m_view->Select(nullptr, false);
        m_doc->RemoveObject(wire);
        delete wire;
    }
}

TEST_F(WireTool, EndsOnOtherWiresSplitThem)
{
    AddWire({CPoint(100, 100), CPoint(400, 100)});
    AddWire({CPoint(100, 300), CPoint(400, 300)});
    CDrawTool::SetCurrentToolId(ToolId::wire);
    Click(QPoint(250, 100));
    DoubleClick(QPoint(250, 300));
    // Two wires cut in two, and the new one between them.
    EXPECT_EQ(ObjectCount(), 5u);
    int endsAtCut = 0;
    for (CWireObj* wire : m_doc->GetWireList())
        for (CPoint end : {wire->GetPoints().front(), wire->GetPoints().back()})
            if (end == CPoint(250, 100) || end == CPoint(250, 300))
                ++endsAtCut;
    EXPECT_EQ(endsAtCut, 6); // each cut point ends three wires
}

// The fault: the new wire and the split of the wire it touched were separate undo steps, and the
// split changed the touched wire in place, so Ctrl+Z took half of it away and left the new wire,
// and no undo brought the half back. Now the split and the new wire are one step, and its undo
// gives the touched wire back whole.
TEST_F(WireTool, UndoingAWireThatStartsOrEndsOnAnotherWireGivesTheOtherWireBackWhole)
{
    struct Case {
        const char* what;
        QPoint from, to;
    };
    const Case cases[] = {
        {"started on the upright", QPoint(300, 200), QPoint(500, 200)},
        {"ended on the upright", QPoint(500, 200), QPoint(300, 200)},
    };
    const std::vector<CPoint> upright{CPoint(100, 100), CPoint(300, 100), CPoint(300, 300)};
    for (const Case& c : cases) {
        m_doc->DeleteContents();
        CDrawTool::SetCurrentToolId(ToolId::wire);
        Click(QPoint(100, 100));
        DoubleClick(QPoint(300, 300));
        ASSERT_EQ(ObjectCount(), 1u) << c.what;
        auto* first = dynamic_cast<CWireObj*>(m_doc->GetObjectTree().GetFirstRoot());
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->GetPoints(), upright) << c.what;
        const std::vector<std::uint8_t> before = m_doc->StoreToBytes();

        CDrawTool::SetCurrentToolId(ToolId::wire);
        Click(c.from);
        DoubleClick(c.to);
        ASSERT_EQ(ObjectCount(), 3u) << c.what; // the two halves of the L and the new wire
        const std::vector<std::uint8_t> after = m_doc->StoreToBytes();

        m_view->OnCmdMsg(ZarvoCmd::EditUndo);
        EXPECT_EQ(ObjectCount(), 1u) << c.what;
        EXPECT_EQ(m_doc->StoreToBytes(), before) << c.what;
        m_view->OnCmdMsg(ZarvoCmd::EditRedo);
        EXPECT_EQ(m_doc->StoreToBytes(), after) << c.what;
        m_view->OnCmdMsg(ZarvoCmd::EditUndo);
        m_view->OnCmdMsg(ZarvoCmd::EditUndo);
        EXPECT_EQ(ObjectCount(), 0u) << c.what;
        m_view->OnCmdMsg(ZarvoCmd::EditRedo);
        EXPECT_EQ(m_doc->StoreToBytes(), before) << c.what;
    }
}

// The fault: the undo of a wire's move moved the wire back through its grip of the moment, so a
// wire moved by an arrow key and then shift-clicked on its end had only that end moved back, and
// the undo bent the wire instead of giving it back.
TEST_F(WireTool, UndoingAMoveGivesTheWireBackWhateverPartOfItWasClickedSince)
{
    const std::vector<CPoint> drawn{CPoint(100, 100), CPoint(300, 100), CPoint(300, 300)};
    CWireObj* wire = AddWire(drawn);
    Click(QPoint(200, 100)); // the middle of its first segment: the whole wire
    Key(Qt::Key_Left);
    const std::vector<CPoint> moved = wire->GetPoints();
    ASSERT_NE(moved, drawn);
    Click(QPoint(moved.front().x, moved.front().y), Qt::ShiftModifier); // its end
    m_view->OnCmdMsg(ZarvoCmd::EditUndo);
    EXPECT_EQ(wire->GetPoints(), drawn);
    m_view->OnCmdMsg(ZarvoCmd::EditRedo);
    EXPECT_EQ(wire->GetPoints(), moved);
}

TEST_F(WireTool, EscapeEndsTheWireAndAOnePointWireLeaves)
{
    CDrawTool::SetCurrentToolId(ToolId::wire);
    Click(QPoint(100, 100));
    ASSERT_NE(m_view->GetDrawnWire(), nullptr);
    Key(Qt::Key_Escape);
    EXPECT_EQ(m_view->GetDrawnWire(), nullptr);
    EXPECT_EQ(ObjectCount(), 0u);
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::select);
}

// The fault: choosing the select tool left the half-drawn wire with the capture set, so a drop from
// the palette placed nothing until the next click.
TEST_F(WireTool, ChoosingAnotherToolEndsTheWireSoAPaletteDropPlaces)
{
    CDrawTool::SetCurrentToolId(ToolId::wire);
    Click(QPoint(100, 100));
    Click(QPoint(200, 100));
    ASSERT_NE(m_view->GetDrawnWire(), nullptr);
    m_view->OnCmdMsg(33020); // the select tool's command
    EXPECT_EQ(m_view->GetDrawnWire(), nullptr);
    EXPECT_FALSE(m_view->HasCapture());
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::select);
    ASSERT_EQ(ObjectCount(), 1u); // the two-point wire stays, finished

    CElectricObj library;
    library.SetCategory(8);
    library.AddPrimitive(CElectricObj::listState0, std::make_unique<CDrawRect>(CRect(0, 0, 40, 40)));
    library.SetSymbolRect(CRect(0, 0, 40, 40));
    m_view->SetArmedElement(&library);
    MoveHeld(QPoint(400, 300));
    EXPECT_EQ(ObjectCount(), 2u);
    Release(QPoint(400, 300));
}

// Regression: a wire of one point left the document but its insertion stayed in the history, an
// undo step that did nothing; the step before it must be the one undo takes back.
TEST_F(WireTool, OnePointWireLeavesNoUndoStep)
{
    CElectricObj* box = AddBox(CRect(300, 300, 390, 390));
    m_view->Select(box, false);
    Key(Qt::Key_Right);
    ASSERT_TRUE(CanUndo(1));
    for (bool byEscape : {true, false}) {
        CDrawTool::SetCurrentToolId(ToolId::wire);
        if (byEscape) {
            Click(QPoint(100, 100));
            ASSERT_NE(m_view->GetDrawnWire(), nullptr);
            Key(Qt::Key_Escape);
        } else {
            DoubleClick(QPoint(100, 100)); // its first press starts the wire, its second ends it
        }
        EXPECT_EQ(ObjectCount(), 1u) << byEscape;
        EXPECT_FALSE(CanUndo(2)) << byEscape;
        EXPECT_FALSE(m_undo.CanRedo(m_doc->GetUndoOwner(), 1)) << byEscape;
    }
    Undo();
    EXPECT_EQ(box->GetSymbolRect(), CRect(300, 300, 390, 390));
}

TEST_F(WireTool, ViewDropsItsWireWhenUndoRemovesIt)
{
    CDrawTool::SetCurrentToolId(ToolId::wire);
    Click(QPoint(100, 100));
    Click(QPoint(200, 200));
    ASSERT_NE(m_view->GetDrawnWire(), nullptr);
    Undo();
    EXPECT_EQ(ObjectCount(), 0u);
    EXPECT_EQ(m_view->GetDrawnWire(), nullptr);
    EXPECT_TRUE(m_view->GetSelection().empty());
    // The next press starts a new wire instead of reaching the one undone.
    Click(QPoint(300, 300));
    EXPECT_EQ(ObjectCount(), 1u);
    EXPECT_NE(m_view->GetDrawnWire(), nullptr);
}

TEST_F(WireTool, LoadingANewDrawingDropsTheWire)
{
    CDrawTool::SetCurrentToolId(ToolId::wire);
    Click(QPoint(100, 100));
    ASSERT_NE(m_view->GetDrawnWire(), nullptr);
    m_doc->DeleteContents();
    EXPECT_EQ(m_view->GetDrawnWire(), nullptr);
}

TEST_F(WireTool, ArrowKeysAndDeleteDoNothingWhileDrawing)
{
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
    m_view->Select(box, false);
    CDrawTool::SetCurrentToolId(ToolId::wire);
    Key(Qt::Key_Right);
    Key(Qt::Key_Delete);
    EXPECT_EQ(box->GetSymbolRect(), CRect(100, 100, 190, 190));
    EXPECT_EQ(ObjectCount(), 1u);
}

TEST_F(WireTool, SplitToolCutsTheWireUnderThePointAndReturnsToSelect)
{
    AddWire({CPoint(100, 100), CPoint(400, 100)});
    CDrawTool::SetCurrentToolId(ToolId::split);
    Click(QPoint(252, 101)); // snaps to (250, 100)
    ASSERT_EQ(ObjectCount(), 2u);
    int endsAtCut = 0;
    for (CWireObj* wire : m_doc->GetWireList())
        for (CPoint end : {wire->GetPoints().front(), wire->GetPoints().back()})
            endsAtCut += end == CPoint(250, 100) ? 1 : 0;
    EXPECT_EQ(endsAtCut, 2);
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::select);
    Undo();
    EXPECT_EQ(ObjectCount(), 1u);
    // The wire is whole again, not the half the cut left of it.
    auto* wire = dynamic_cast<CWireObj*>(m_doc->GetObjectTree().GetFirstRoot());
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->GetPoints(), (std::vector<CPoint>{CPoint(100, 100), CPoint(400, 100)}));
}

TEST_F(SelectTool, PressOnANameLabelMovesOnlyTheLabel)
{
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
    box->SetLabelRect(CRect(100, 200, 160, 215));
    Drag(QPoint(110, 205), {QPoint(130, 225)});
    EXPECT_EQ(box->GetSymbolRect(), CRect(100, 100, 190, 190));
    EXPECT_EQ(box->GetLabelRect(), CRect(120, 220, 180, 235));
}

using PushTool = CViewFixture;

TEST_F(PushTool, OperatesSwitchesAndBeeps)
{
    struct Case {
        const char* what;
        std::int32_t category, type, initial, state;
        std::int32_t whileHeld, afterRelease;
        std::size_t beeps;
    };
    const Case cases[] = {
        {"push switch, normally open", 1, 6, 0, 0, 1, 0, 2},
        {"push switch, normally closed", 1, 6, 1, 1, 0, 1, 2},
        {"toggle switch off", 2, 5, 0, 0, 1, 1, 2},
        {"toggle switch on", 2, 5, 0, 1, 0, 0, 2},
        {"level switch", 1, 36, 0, 0, 0, 0, 0},
        {"temperature switch", 1, 37, 0, 0, 0, 0, 0},
        {"lamp", 8, 30, 0, 0, 0, 0, 0},
    };
    CDrawTool::SetCurrentToolId(ToolId::push);
    for (const Case& c : cases) {
        CElectricObj* element = AddBox(CRect(100, 100, 190, 190), c.category);
        element->SetType(c.type);
        element->SetInitialState(c.initial);
        element->SetState(c.state);
        element->SetPushArea(CRect(0, 0, 90, 90));
        m_host.m_beeper.m_beeps.clear();
        Press(QPoint(140, 140));
        EXPECT_EQ(element->GetState(), c.whileHeld) << c.what;
        Release(QPoint(140, 140));
        EXPECT_EQ(element->GetState(), c.afterRelease) << c.what;
        EXPECT_EQ(m_host.m_beeper.m_beeps.size(), c.beeps) << c.what;
        for (auto beep : m_host.m_beeper.m_beeps)
            EXPECT_EQ(beep, std::make_pair(1200, 30)) << c.what;
        EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::push) << c.what;
        m_doc->RemoveObject(element);
        delete element;
    }
}

using ViewKeys = CViewFixture;

TEST_F(ViewKeys, ArrowsNudgeBySnapStepOneUndoStepEach)
{
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
    m_view->Select(box, false);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    EXPECT_EQ(box->GetSymbolRect(), CRect(105, 105, 195, 195));
    EXPECT_TRUE(CanUndo(2));
    Undo();
    EXPECT_EQ(box->GetSymbolRect(), CRect(105, 100, 195, 190));
}

TEST_F(ViewKeys, DeleteRemovesTheSelectionUndoably)
{
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
    AddBox(CRect(300, 100, 390, 190));
    m_view->Select(box, false);
    Key(Qt::Key_Delete);
    EXPECT_EQ(ObjectCount(), 1u);
    EXPECT_TRUE(m_view->GetSelection().empty());
    Undo();
    EXPECT_EQ(ObjectCount(), 2u);
}

TEST_F(ViewKeys, EscapeEmptiesTheSelection)
{
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
    m_view->Select(box, false);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(m_view->GetSelection().empty());
}

} // namespace

namespace {

TEST(ToolCursors, PushAndWirePicturesCarryTheirHotSpots)
{
    EnsureQtApplication();
    const QCursor push = ToolCursors::Push();
    const QCursor wire = ToolCursors::Wire();
    if (push.shape() != Qt::BitmapCursor || wire.shape() != Qt::BitmapCursor)
        GTEST_SKIP() << "the cursor pictures are not in the install folder";
    EXPECT_EQ(push.hotSpot(), QPoint(8, 1));
    EXPECT_EQ(wire.hotSpot(), QPoint(7, 7));
    EXPECT_EQ(push.pixmap().size(), QSize(32, 32));
}

} // namespace
