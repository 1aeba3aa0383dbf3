// Presses on the operating spots of a running wiring drawing, as a learner makes them at the
// window: a press belongs to its run and ends with it, whoever stops the run, and a wire drawn over
// an operating spot does not take its clicks.
#include "tests/wiring/editor/RealEditorSession.h"

#include <gtest/gtest.h>

namespace {

using realeditorsession::CEditorWindow;
using realeditorsession::CRealEditorSession;

// Kind 1 is the DC supply (terminals 0 and 1 of the drawing when dropped first), kind 22 the push
// switch (a break contact, then the make contact), kind 46 the motor starter (contactor with its
// thermal relay: the plunger is its first operating spot, the main contact's first pole runs from
// its first terminal to its fourth).
constexpr int kPressDcSupplyKind = 1;
constexpr int kPressPushButtonKind = 22;
constexpr int kPressMotorStarterKind = 46;
constexpr int kPressLampKind = 67;

// The supply and a part whose operating spot shorts it: the wires run from the supply's two
// terminals to the two terminals the part joins when it is operated. Saved, so that any change
// after it marks the drawing modified.
void DrawShortedSupply(CRealEditorSession& session, int kind, int firstShorted, int secondShorted)
{
    session.Drop(kPressDcSupplyKind, CPoint(100, 300));
    session.Drop(kind, CPoint(300, 300));
    ASSERT_EQ(session.Parts().size(), 2u);
    session.DrawWire(0, 2 + firstShorted);
    session.DrawWire(1, 2 + secondShorted);
    session.Save();
    ASSERT_FALSE(session.Doc().IsModified());
}

struct SStoppedWhileHeld {
    const char* what;
    bool byKeyboard; // the stop from the keyboard, else the short circuit stops the run
    bool moveFirst;  // the mouse moves before the button is let go
};

// The fault: the short circuit stopped the run while the push button was held down; the command
// processor still took the button for held, so the next move dragged the button across the stopped
// drawing and the release dropped it there as an undo step. The stop from the keyboard (the menu opened by its keys)
// held the same way.
TEST(RealEditorRunPresses, AButtonHeldWhenTheRunStopsStaysWhereItIsOnTheStoppedDrawing)
{
    const SStoppedWhileHeld cases[] = {
        {"short circuit, then the mouse moved", false, true},
        {"short circuit, then the button let go", false, false},
        {"stop from the keyboard, then the mouse moved", true, true},
        {"stop from the keyboard, then the button let go", true, false},
    };
    for (const SStoppedWhileHeld& c : cases) {
        SCOPED_TRACE(c.what);
        CRealEditorSession session;
        DrawShortedSupply(session, kPressPushButtonKind, 2, 3);
        const std::vector<std::uint8_t> saved = session.Doc().StoreToBytes();
        const CRect button = session.Parts()[1]->GetObjRect();
        session.Start();
        session.Step(2);
        ASSERT_TRUE(session.Running());
        session.Press(1, 0, false);
        if (c.byKeyboard)
            session.Stop(true);
        else
            session.Step(3);
        ASSERT_FALSE(session.Running());
        EXPECT_EQ(session.StopMessages(),
                  c.byKeyboard ? std::vector<std::string>{} : std::vector<std::string>{"[경고] 합선입니다."});
        if (c.moveFirst)
            session.MoveHeld(CPoint(60, 45));
        session.Release();
        EXPECT_EQ(session.Parts()[1]->GetObjRect(), button);
        EXPECT_EQ(session.Parts()[1]->GetState(), 1);
        EXPECT_EQ(session.Doc().StoreToBytes(), saved);
        EXPECT_FALSE(session.Doc().IsModified());
        EXPECT_EQ(session.Failure(), "");
    }
}

// The fault: the motor starter's plunger was held when the short circuit stopped the run; letting
// go reached the starter on the stopped drawing, which took the release for a push of its plunger
// and pulled in, with no undo step and the drawing not marked modified, and the next run started
// with it pulled in.
TEST(RealEditorRunPresses, AMotorStarterHeldInWhenAShortStopsTheRunIsReleasedOnTheStoppedDrawing)
{
    CRealEditorSession session;
    DrawShortedSupply(session, kPressMotorStarterKind, 0, 3);
    const std::vector<std::uint8_t> saved = session.Doc().StoreToBytes();
    session.Start();
    session.Step(2);
    session.Press(1, 0, false);
    session.Step(3);
    ASSERT_FALSE(session.Running());
    ASSERT_EQ(session.StopMessages(), std::vector<std::string>{"[경고] 합선입니다."});
    session.Release();
    EXPECT_EQ(session.Parts()[1]->GetState(), 1);
    EXPECT_EQ(session.Doc().StoreToBytes(), saved);
    EXPECT_FALSE(session.Doc().IsModified());
    session.Start();
    EXPECT_EQ(session.Parts()[1]->GetState(), 1);
    session.Step(3);
    EXPECT_TRUE(session.Running());
    EXPECT_EQ(session.Failure(), "");
}

// The fault: a push button held down on the stopped drawing while the run was started from the
// keyboard went into the run pressed, and the run kept "pressed" as its state at the start: the
// release in the run let it spring back, but the stop brought it back pressed, and the drawing was
// saved so.
TEST(RealEditorRunPresses, AButtonHeldWhenTheRunIsStartedFromTheKeyboardIsAtRestWhenTheRunStops)
{
    CRealEditorSession session;
    session.Drop(kPressPushButtonKind, CPoint(300, 300));
    session.Save();
    const std::vector<std::uint8_t> saved = session.Doc().StoreToBytes();
    session.Press(0, 0, false);
    ASSERT_EQ(session.Parts()[0]->GetState(), 2);
    session.Start(true);
    ASSERT_TRUE(session.Running());
    EXPECT_EQ(session.Parts()[0]->GetState(), 1);
    session.Step(2);
    session.Release();
    session.Step(2);
    EXPECT_EQ(session.Parts()[0]->GetState(), 1);
    session.Stop();
    EXPECT_EQ(session.Parts()[0]->GetState(), 1);
    EXPECT_EQ(session.Doc().StoreToBytes(), saved);
    EXPECT_FALSE(session.Doc().IsModified());
    EXPECT_EQ(session.Failure(), "");
}

// The fault (a teacher's forward/reverse panel): the wire from a contactor's coil to a lamp ran
// straight across the heads of three push buttons; in the run a click in the middle of a head went
// to the wire, which lies above the parts, and the button did nothing.
TEST(RealEditorRunPresses, APushButtonWithAWireDrawnAcrossItsHeadIsPressedInTheRun)
{
    CRealEditorSession session;
    for (int x : {200, 300, 400})
        session.Drop(kPressPushButtonKind, CPoint(x, 300));
    session.Drop(kPressLampKind, CPoint(560, 300));
    ASSERT_EQ(session.Parts().size(), 4u);
    // The head's middle line, from left of the first button to right of the last.
    const CPoint head = CEditorWindow::Centre(session.Parts()[0]->Hotspots()[0].m_rect);
    CEditorWindow& window = session.Window();
    window.Run(CRealFrame::kCmdConnect);
    window.Down(CPoint(head.x - 60, head.y), 0);
    window.Up(CPoint(head.x - 60, head.y), 0);
    window.Move(CPoint(head.x + 280, head.y), 0);
    window.Down(CPoint(head.x + 280, head.y), 0);
    window.Up(CPoint(head.x + 280, head.y), 0);
    window.DoubleClick(CPoint(head.x + 280, head.y));
    window.Run(CRealFrame::kCmdSelect);
    session.Start();
    session.Step(1);
    for (int button = 0; button < 3; ++button) {
        SCOPED_TRACE(button);
        session.Press(button, 0, false);
        session.Step(1);
        EXPECT_EQ(session.Parts()[static_cast<std::size_t>(button)]->GetState(), 2);
        session.Release();
        session.Step(1);
        EXPECT_EQ(session.Parts()[static_cast<std::size_t>(button)]->GetState(), 1);
    }
    EXPECT_EQ(session.Failure(), "");
}

// Beside wires, what else a teacher draws over a panel's buttons: a line across a head, a
// rectangle framing the panel, a button's name moved onto its head. Each took the click in the run,
// and the button under it did nothing.
TEST(RealEditorRunPresses, APushButtonUnderALineAFrameOrALabelIsPressedInTheRun)
{
    for (int drawn = 0; drawn < 3; ++drawn) {
        SCOPED_TRACE(drawn == 0 ? "a line across the head" : drawn == 1 ? "a frame round the panel" : "its name on it");
        CRealEditorSession session;
        session.Drop(kPressPushButtonKind, CPoint(300, 300));
        CTerminalObj* button = session.Parts()[0];
        const CPoint head = CEditorWindow::Centre(button->Hotspots()[0].m_rect);
        CEditorWindow& window = session.Window();
        CPoint from(head.x - 100, head.y);
        CPoint to(head.x + 100, head.y);
        if (drawn == 1) {
            from = CPoint(head.x - 100, head.y - 90);
            to = CPoint(head.x + 100, head.y + 210);
        } else if (drawn == 2) {
            from = CEditorWindow::Centre(button->GetNameLabel()->GetObjRect());
            to = head;
        }
        if (drawn < 2)
            window.Run(drawn == 0 ? CRealFrame::kCmdLine : CRealFrame::kCmdRectangle);
        window.Down(from, 0);
        window.Move(to, CCommand_m::kFlagLButton);
        window.Up(to, 0);
        if (drawn < 2)
            ASSERT_EQ(session.Doc().GetTree().Roots().size(), 5u); // the part, its three labels, the shape
        else
            ASSERT_TRUE(button->GetNameLabel()->GetObjRect().Normalized().PtInRect(head));
        session.Start();
        session.Step(1);
        session.Press(0, 0, false);
        session.Step(1);
        EXPECT_EQ(session.Parts()[0]->GetState(), 2);
        session.Release();
        session.Step(1);
        EXPECT_EQ(session.Parts()[0]->GetState(), 1);
        EXPECT_EQ(session.Failure(), "");
    }
}

} // namespace
