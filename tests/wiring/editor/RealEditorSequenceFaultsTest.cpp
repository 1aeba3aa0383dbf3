// Faults the random sequences of RealEditorRandomSequenceTest found, each kept as the shortest
// sequence of window operations that showed it.
#include "tests/wiring/editor/RealEditorSession.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CRealLine.h"

#include <gtest/gtest.h>

namespace {

using realeditorsession::CRealEditorSession;

// Kind 1 is the DC source, kind 5 the single-phase three-wire AC source.
constexpr int kSequenceDcSourceKind = 1;
constexpr int kSequenceAcSourceKind = 5;

int CountWires(CRealDoc& doc)
{
    int wires = 0;
    for (CObj* root : doc.GetTree().Roots())
        wires += dynamic_cast<CListManager*>(root) ? 1 : 0;
    return wires;
}

// The fault: a dropped part makes its labels when it is first drawn, after the drop's undo step was
// taken. An action right after that changed nothing (an arrow key with nothing selected: the redo
// that had nothing to redo emptied the selection) found the drawing different from the step and
// took another step, so the next undo seemed to do nothing and the dropped part stayed.
TEST(RealEditorSequenceFaults, AnUndoAfterAnArrowKeyThatMovedNothingTakesTheDroppedPartAway)
{
    CRealEditorSession session;
    session.Drop(kSequenceDcSourceKind, CPoint(40, 40));
    session.Command(CRealFrame::kCmdRedo);
    const std::vector<std::uint8_t> dropped = session.Doc().StoreToBytes();
    session.Command(CRealFrame::kCmdArrowLeft);
    ASSERT_EQ(session.Doc().StoreToBytes(), dropped);
    session.Command(CRealFrame::kCmdUndo);
    EXPECT_TRUE(session.Parts().empty());
    EXPECT_EQ(session.Failure(), "");
}

// The fault: the undo step of a finished wire was taken while the connect tool's "On DrawingLine"
// marker was still in the drawing. Back in select mode the marker was gone, so the next action
// that changed nothing found the drawing different from the step and took another one, and the
// undo after it seemed to do nothing: the wire stayed.
TEST(RealEditorSequenceFaults, AnUndoAfterAWireAndAnArrowKeyThatMovedNothingTakesTheWireAway)
{
    CRealEditorSession session;
    session.Drop(kSequenceAcSourceKind, CPoint(40, 40));
    session.DrawWire(0, 1);
    ASSERT_EQ(CountWires(session.Doc()), 1);
    const std::vector<std::uint8_t> wired = session.Doc().StoreToBytes();
    session.Command(CRealFrame::kCmdArrowDown);
    ASSERT_EQ(session.Doc().StoreToBytes(), wired);
    session.Command(CRealFrame::kCmdUndo);
    EXPECT_EQ(CountWires(session.Doc()), 0);
    EXPECT_EQ(session.Parts().size(), 1u);
    EXPECT_EQ(session.Failure(), "");
}

// The fault: a turned label measures and places itself anew when it is next drawn, after the
// turn's undo step was taken. The next action that changed nothing (an arrow key with nothing
// selected) found the drawing different from the step and took another one, and the undo after it
// seemed to do nothing: the label stayed turned.
TEST(RealEditorSequenceFaults, AnUndoAfterAnArrowKeyThatMovedNothingTurnsATurnedLabelBack)
{
    CRealEditorSession session;
    session.Drop(kSequenceAcSourceKind, CPoint(300, 300));
    ASSERT_EQ(session.Parts().size(), 1u);
    CObjFont* label = session.Parts()[0]->GetNameLabel();
    ASSERT_NE(label, nullptr);
    const CPoint on = realeditorsession::CEditorWindow::Centre(label->GetObjRect());
    session.Window().Down(on, 0);
    session.Window().Up(on, 0);
    session.Command(CRealFrame::kCmdRotateLeft);
    ASSERT_EQ(session.Parts()[0]->GetNameLabel()->GetAngle(), 270);
    session.Command(CRealFrame::kCmdRedo);
    session.Command(CRealFrame::kCmdArrowLeft);
    session.Command(CRealFrame::kCmdUndo);
    ASSERT_EQ(session.Parts().size(), 1u);
    ASSERT_NE(session.Parts()[0]->GetNameLabel(), nullptr);
    EXPECT_EQ(session.Parts()[0]->GetNameLabel()->GetAngle(), 0);
    EXPECT_EQ(session.Failure(), "");
}

// The fault: during a run the release went to whatever lay under the mouse where it was let go. A
// push button or a contactor's test button pressed and let go off its spot never heard of the
// release and stayed pushed in: the contactor stayed pulled in with nothing holding it.
TEST(RealEditorSequenceFaults, AButtonPressedDuringARunAndLetGoOffItSpringsBack)
{
    // Kind 22 is the push switch, kind 43 the magnetic contactor (4a1b) with its test button.
    for (int kind : {22, 43}) {
        CRealEditorSession session;
        session.Drop(kind, CPoint(300, 300));
        session.Start();
        session.Step(2);
        ASSERT_EQ(session.Parts().size(), 1u) << kind;
        const std::int32_t idle = session.Parts()[0]->GetState();
        const std::vector<realeditorsession::SPartLook> before = realeditorsession::LooksOf(session.Doc());
        session.Drag(0, 0, CPoint(-60, -60));
        session.Step(2);
        EXPECT_EQ(session.Parts()[0]->GetState(), idle) << kind;
        EXPECT_EQ(realeditorsession::CompareLooks(before, realeditorsession::LooksOf(session.Doc())), "") << kind;
        EXPECT_EQ(session.Failure(), "") << kind;
    }
}

// The fault: a wire's leg lay over a toggle switch's lever, and a Ctrl+press there went to the leg
// (wires lie above parts), whose drag moved the wire's ends through the corners it shares with its
// outer legs. The wire's circuit ends stayed where the wire had been: it carried current from points
// it no longer showed, and the run differed from the same drawing saved and opened again.
TEST(RealEditorSequenceFaults, AfterAWireIsDraggedByALegItsCircuitEndsAreWhereItIsDrawn)
{
    // Kind 13 is the two-way toggle switch; the wire runs from its first terminal over its lever.
    CRealEditorSession session;
    session.Drop(13, CPoint(40, 40));
    session.DrawWireVia({0, 767, 5});
    session.PressDragRelease(0, 0, true, CPoint(-60, -60));
    ASSERT_EQ(CountWires(session.Doc()), 1);
    for (CObj* root : session.Doc().GetTree().Roots())
        if (auto* wire = dynamic_cast<CListManager*>(root)) {
            CCircuitObj* conductor = wire->GetConductor();
            ASSERT_NE(conductor, nullptr);
            EXPECT_EQ(conductor->GetTerminal(0)->GetPosition(), wire->GetHead()->GetStartPoint());
            EXPECT_EQ(conductor->GetTerminal(1)->GetPosition(), wire->GetLastLine()->GetEndPoint());
        }
    EXPECT_EQ(session.Failure(), "");
}

// The fault: with everything selected, a drag from a micro switch's lever that lay on a wire's end
// moved that end alone, and the wire, one leg long, stayed straight by moving its far end too; the
// circuit's far end stayed behind, and the run differed from the drawing saved and opened again.
TEST(RealEditorSequenceFaults, AWireMovedByItsEndInADragOfEverythingCarriesCurrentFromWhereItIsDrawn)
{
    // Kind 26 is the long micro switch.
    CRealEditorSession session;
    session.Drop(26, CPoint(120, 40));
    session.DrawWire(0, 1);
    session.PressDragRelease(0, 0, false, CPoint(-30, -25));
    session.Click(0, 0, true);
    session.PressDragRelease(0, 0, true, CPoint(-20, 0));
    session.Command(CRealFrame::kCmdRotateRight);
    session.PressDragRelease(0, 0, false, CPoint(-45, -10));
    session.Command(CRealFrame::kCmdSelectAll);
    session.PressDragRelease(0, 0, false, CPoint(-60, -60));
    ASSERT_EQ(CountWires(session.Doc()), 1);
    for (CObj* root : session.Doc().GetTree().Roots())
        if (auto* wire = dynamic_cast<CListManager*>(root)) {
            EXPECT_EQ(wire->GetConductor()->GetTerminal(0)->GetPosition(), wire->GetHead()->GetStartPoint());
            EXPECT_EQ(wire->GetConductor()->GetTerminal(1)->GetPosition(), wire->GetLastLine()->GetEndPoint());
        }
    EXPECT_EQ(session.Failure(), "");
}

// The fault: the "On Simulation" marker is a root object of the drawing, the last one, and a press
// during a run went to the topmost object under the mouse: a push button placed near the page's
// top-left, its head within the marker's text, could not be pressed for the whole run.
TEST(RealEditorSequenceFaults, AButtonUnderTheOnSimulationMarkerCanBePressed)
{
    // Kind 22 is the push switch; dropped there, its head lies within the marker's text.
    CRealEditorSession session;
    session.Drop(22, CPoint(80, 80));
    session.Start();
    const CObjFont* marker = session.Window().Frame().GetSimulationMarker();
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(session.Parts().size(), 1u);
    const CPoint head = realeditorsession::CEditorWindow::Centre(session.Parts()[0]->Hotspots().front().m_rect);
    ASSERT_TRUE(marker->GetObjRect().Normalized().PtInRect(head));
    session.Press(0, 0, false);
    EXPECT_EQ(session.Parts()[0]->GetState(), 2);
    // Held over a step, so that the release is not kept for the step after a quick click.
    session.Step(1);
    EXPECT_EQ(session.Parts()[0]->GetState(), 2);
    session.Release();
    EXPECT_EQ(session.Parts()[0]->GetState(), 1);
    EXPECT_EQ(session.Failure(), "");
}

} // namespace

namespace {

// The fault: a pasted part kept the record of its copy as it was when copied, what it shows
// included: after a choice of the View menu between the copy and the paste, the pasted lamp showed
// its internal circuit, or its name, current or voltage, the other way from the menu.
TEST(RealEditorSequenceFaults, APartPastedAfterAViewChoiceShowsWhatTheViewMenuSays)
{
    // Kind 68 is the green lamp, which has a reading.
    for (std::uint32_t command : {CRealFrame::kCmdInternalCircuit, CRealFrame::kCmdNameLabels,
                                  CRealFrame::kCmdCurrentLabels, CRealFrame::kCmdVoltageLabels}) {
        CRealEditorSession session;
        session.Drop(68, CPoint(200, 200));
        session.Copy();
        session.ToggleView(command);
        session.Paste();
        ASSERT_EQ(session.Parts().size(), 2u) << command;
        const CTerminalObj* original = session.Parts()[0];
        const CTerminalObj* pasted = session.Parts()[1];
        EXPECT_EQ(pasted->IsInternalCircuitHidden(), original->IsInternalCircuitHidden()) << command;
        for (auto label : {&CObj::GetNameLabel, &CObj::GetCurrentLabel, &CObj::GetVoltageLabel}) {
            ASSERT_NE((pasted->*label)(), nullptr) << command;
            EXPECT_EQ((pasted->*label)()->IsVisible(), (original->*label)()->IsVisible()) << command;
        }
        EXPECT_EQ(session.Failure(), "") << command;
    }
}

// The fault: a label selected and then hidden by the View menu stayed selected. An arrow key then
// moved the hidden label and took an undo step for a change nothing showed, so the undo after it
// seemed to do nothing: the dropped lamp stayed.
TEST(RealEditorSequenceFaults, AnUndoAfterAnArrowKeyOnALabelTheViewMenuHidTakesTheDroppedPartAway)
{
    CRealEditorSession session;
    session.Drop(68, CPoint(300, 300));
    session.ToggleView(CRealFrame::kCmdCurrentLabels);
    // A click on the lamp's current label selects it.
    session.DragLabel(0, 1, CPoint(0, 0));
    session.ToggleView(CRealFrame::kCmdCurrentLabels);
    session.Command(CRealFrame::kCmdArrowDown);
    session.Command(CRealFrame::kCmdUndo);
    EXPECT_TRUE(session.Parts().empty());
    EXPECT_EQ(session.Failure(), "");
}

// The fault: a device the overload check disabled in the run (kind 51's fourth device at 380 V)
// stayed disabled after the stop, and the file image of the stopped drawing held the flag: the
// drawing after the run was not the one before it, though the learner had changed nothing.
TEST(RealEditorSequenceFaults, AfterARunThatOverloadedAPartTheStoppedDrawingIsTheOneBeforeTheRun)
{
    CRealEditorSession session;
    session.Drop(51, CPoint(40, 40));
    session.Drop(kSequenceDcSourceKind, CPoint(40, 40));
    session.WireSupplyAcross(0, 3, 380);
    session.Save();
    const std::vector<std::uint8_t> before = session.Doc().StoreToBytes();
    const std::vector<realeditorsession::SPartLook> looks = realeditorsession::LooksOf(session.Doc());
    session.Start();
    session.Step(2);
    session.Stop();
    EXPECT_EQ(realeditorsession::CompareLooks(looks, realeditorsession::LooksOf(session.Doc())), "");
    EXPECT_EQ(session.Doc().StoreToBytes(), before);
    EXPECT_FALSE(session.Doc().IsModified());
    EXPECT_EQ(session.Failure(), "");
}

} // namespace

namespace {

// The fault: a label let go more than 1,000 units up and left of the page's corner stood where
// hidden labels are put away. The next layout took it for hidden and sent it back to its old
// place, while it counted as moved by the learner, so the layout never placed it again.
TEST(RealEditorSequenceFaults, ANameLabelDraggedFarUpAndLeftOfThePageStaysWhereItIsLetGo)
{
    // Kind 68 is the green lamp.
    CRealEditorSession session;
    session.Drop(68, CPoint(300, 300));
    ASSERT_EQ(session.Parts().size(), 1u);
    CObjFont* name = session.Parts()[0]->GetNameLabel();
    ASSERT_NE(name, nullptr);
    const CRect before = name->GetObjRect();
    ASSERT_GT(before.left, 0);
    ASSERT_GT(before.top, 0);
    // Pressed on the name at a point of the 5-unit grid and let go at (-1500, -1500): the label
    // moves by exactly the distance between the two.
    const CPoint from((before.left / 5 + 1) * 5, (before.top / 5 + 1) * 5);
    ASSERT_TRUE(before.PtInRect(from));
    const CPoint to(-1500, -1500);
    const CPoint by(to.x - from.x, to.y - from.y);
    session.Window().Down(from, 0);
    session.Window().Move(CPoint(from.x + by.x / 2, from.y + by.y / 2), CCommand_m::kFlagLButton);
    session.Window().Move(to, CCommand_m::kFlagLButton);
    session.Window().Up(to, 0);
    ASSERT_EQ(session.Parts().size(), 1u);
    name = session.Parts()[0]->GetNameLabel();
    ASSERT_NE(name, nullptr);
    CRect expected = before;
    expected.OffsetRect(by.x, by.y);
    EXPECT_EQ(name->GetObjRect(), expected);
    EXPECT_EQ(name->IsVisible(), 1);
    EXPECT_EQ(name->IsPlacedByLayout(), 0);
    // Saved and read back, it stands there still and shows.
    CRealDoc reopened;
    std::string error;
    ASSERT_TRUE(reopened.LoadFromBytes(session.Doc().StoreToBytes(), &error)) << error;
    reopened.LayOutLabels();
    const CObjFont* read = nullptr;
    for (CObj* root : reopened.GetTree().Roots())
        if (root && root->GetKind() == 68)
            read = root->GetNameLabel();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetObjRect(), expected);
    EXPECT_EQ(read->IsVisible(), 1);
    EXPECT_EQ(session.Failure(), "");
}

} // namespace
