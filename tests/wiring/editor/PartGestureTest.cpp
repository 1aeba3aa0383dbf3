// What a press on a part in the wiring view leaves behind once the drawing is edited, undone and
// redone: a part dropped from the palette is no longer being placed, a contactor dragged by its test
// button does not come back pulled in, and operating a switch on a stopped drawing is an edit of its
// own, one undo step that marks the drawing modified.
#include "tests/wiring/editor/MouseToolTestSupport.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/editor/CRealShareSlots.h"
#include "wiring/objects/CTerminalObj.h"

#include <string>
#include <vector>

namespace {

// Kind 22 is the push switch, 43 the magnetic contactor (4a1b), 33 the single-phase circuit breaker,
// 18 the selector switch, 29 the cover knife switch with two fuses, 68 a green lamp.
constexpr int kGesturePushSwitch = 22;
constexpr int kGestureContactor = 43;
constexpr int kGestureLamp = 68;

class PartGesture : public mousetooltest::MouseToolFixture {
protected:
    void SetUp() override
    {
        MouseToolFixture::SetUp();
        m_cmd.SetHost(&m_editorHost);
        CRealShareSlots::Set(CRealShareSlots::kDropSlot, "");
    }
    void TearDown() override { CRealShareSlots::Set(CRealShareSlots::kDropSlot, ""); }

    CTerminalObj* AddPart(int kind, CPoint topLeft)
    {
        std::unique_ptr<CObj> part = m_doc.GetFactory().CreateObjectByType(kind, 1, 1);
        part->MoveTo(CRect(topLeft, part->GetObjRect().Normalized().Size()), 0);
        return dynamic_cast<CTerminalObj*>(m_doc.AddRootObject(std::move(part)));
    }
    // A part dropped from the palette with the mouse and let go, as the view hands the events on.
    CTerminalObj* DropPart(int kind, CPoint at)
    {
        CRealShareSlots::Set(CRealShareSlots::kDropSlot, "true " + std::to_string(kind));
        Move(at, 0);
        Move({at.x + 20, at.y + 20}, CCommand_m::kFlagLButton);
        Up({at.x + 20, at.y + 20});
        // The newest part: its labels, laid out at the drop's undo step, come after it.
        const std::vector<CObj*> roots = m_doc.GetTree().Roots();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it)
            if (auto* part = dynamic_cast<CTerminalObj*>(*it); part && part->GetKind() == kind)
                return part;
        return nullptr;
    }
    CTerminalObj* FirstOfKind(int kind)
    {
        for (CObj* r : m_doc.GetTree().Roots())
            if (r && r->GetKind() == kind)
                return dynamic_cast<CTerminalObj*>(r);
        return nullptr;
    }
    static CPoint CentreOf(const CHotspot& hotspot)
    {
        const CRect r = hotspot.m_rect.Normalized();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Undo() { m_cmd.OnUndo(&m_doc, &m_view); }
    void Redo() { m_cmd.OnRedo(&m_doc, &m_view); }

    realedittest::CFakeRealEditorHost m_editorHost;
};

} // namespace

TEST_F(PartGesture, APushSwitchDroppedUndoneAndRedoneIsNotBeingPlacedAndPushesAtTheFirstPress)
{
    AddPart(kGestureLamp, {600, 500});
    m_cmd.PushAfterEdit(&m_doc);
    DropPart(kGesturePushSwitch, {300, 200});
    Undo();
    ASSERT_EQ(FirstOfKind(kGesturePushSwitch), nullptr);
    Redo();
    CTerminalObj* button = FirstOfKind(kGesturePushSwitch);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->IsPlacing(), 0);
    // The saved drawing holds no part being placed either.
    CRealDoc reopened;
    ASSERT_TRUE(reopened.LoadFromBytes(m_doc.StoreToBytes()));
    for (CObj* r : reopened.GetTree().Roots())
        EXPECT_EQ(r->IsPlacing(), 0) << r->GetKind();
    // The first press on its button pushes it.
    ASSERT_FALSE(button->Hotspots().empty());
    Down(CentreOf(button->Hotspots().front()));
    EXPECT_EQ(button->GetState(), 2);
}

TEST_F(PartGesture, AContactorDraggedByItsMiddleAndUndoneDoesNotComeBackWithItsTestButtonHeld)
{
    CTerminalObj* mc = AddPart(kGestureContactor, {100, 100});
    m_cmd.PushAfterEdit(&m_doc);
    ASSERT_FALSE(mc->Hotspots().empty());
    const CPoint grip = CentreOf(mc->Hotspots().front());
    Down(grip);
    Move({grip.x + 40, grip.y + 40});
    Move({grip.x + 80, grip.y + 60});
    Up({grip.x + 80, grip.y + 60});
    EXPECT_EQ(mc->GetState(), 1);
    Undo();
    Redo();
    mc = FirstOfKind(kGestureContactor);
    ASSERT_NE(mc, nullptr);
    EXPECT_EQ(mc->GetObjRect().Normalized().left, 180);
    EXPECT_EQ(mc->GetState(), 1);
    // No main pole is left closed.
    auto* main = dynamic_cast<CCirDevice*>(mc->Devices().front());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetPosition(), 0);
}

TEST_F(PartGesture, ALockedContactorPressedByItsTestButtonAndDraggedOffSpringsBack)
{
    CTerminalObj* mc = AddPart(kGestureContactor, {100, 100});
    mc->SetLocked(1);
    m_doc.SetModifiedFlag(false);
    const CPoint grip = CentreOf(mc->Hotspots().front());
    Down(grip);
    Move({grip.x + 200, grip.y + 200});
    Up({grip.x + 200, grip.y + 200});
    EXPECT_EQ(mc->GetState(), 1);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(PartGesture, OperatingASwitchOnAStoppedDrawingIsOneUndoStepAndMarksTheDrawingModified)
{
    struct Case {
        int kind;
        const char* what;
    };
    for (const Case& c : {Case{33, "circuit breaker"}, Case{18, "selector switch"}, Case{29, "knife switch"}}) {
        SCOPED_TRACE(c.what);
        m_doc.GetTree().RemoveAll();
        DropPart(c.kind, {300, 250});
        CTerminalObj* part = FirstOfKind(c.kind);
        ASSERT_NE(part, nullptr);
        m_doc.SetModifiedFlag(false); // as after a save
        const std::int32_t before = part->GetState();
        // The first spot whose click changes the part; the clicks before it change nothing.
        std::int32_t after = before;
        for (std::size_t i = 0; i < part->Hotspots().size() && after == before; ++i) {
            Click(CentreOf(part->Hotspots()[i]));
            after = part->GetState();
            if (after == before) {
                EXPECT_FALSE(m_doc.IsModified()) << "spot " << i;
            }
        }
        ASSERT_NE(after, before);
        EXPECT_TRUE(m_doc.IsModified());
        // One undo takes the operation back and leaves the part where the drop put it.
        Undo();
        part = FirstOfKind(c.kind);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->GetState(), before);
        Redo();
        part = FirstOfKind(c.kind);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->GetState(), after);
    }
}

TEST_F(PartGesture, PushingAndLettingGoOfAButtonOnAStoppedDrawingIsNoEdit)
{
    CTerminalObj* button = AddPart(kGesturePushSwitch, {100, 100});
    m_cmd.PushAfterEdit(&m_doc);
    m_doc.SetModifiedFlag(false);
    Click(CentreOf(button->Hotspots().front()));
    EXPECT_EQ(button->GetState(), 1);
    EXPECT_FALSE(m_doc.IsModified());
    // The one step is still the one from before the click: undo has nothing before it.
    Undo();
    EXPECT_EQ(m_editorHost.m_prompt.GetMessageTexts(), std::vector<std::string>{"더이상 실행취소를 할 수 없습니다."});
}

TEST_F(PartGesture, ADrawingSavedWithAPartBeingPlacedOpensWithThePartPlaced)
{
    CTerminalObj* button = AddPart(kGesturePushSwitch, {100, 100});
    button->SetPlacing(1); // as earlier versions saved a part dropped, undone and redone
    CRealDoc reopened;
    ASSERT_TRUE(reopened.LoadFromBytes(m_doc.StoreToBytes()));
    realedittest::CFakeRealEditView view{&reopened};
    CCommand_m cmd;
    auto* part = dynamic_cast<CTerminalObj*>(reopened.GetTree().GetLastObject());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->IsPlacing(), 0);
    cmd.OnLButtonDown(CCommand_m::kFlagLButton, CentreOf(part->Hotspots().front()), &reopened, &view);
    EXPECT_EQ(part->GetState(), 2);
}

TEST_F(PartGesture, ADropAfterAClickOnAContactorDoesNotTouchTheContactor)
{
    CTerminalObj* mc = AddPart(kGestureContactor, {100, 100});
    // A click on its test button, then a lamp dragged in from the palette far from it.
    Click(CentreOf(mc->Hotspots().front()));
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, "true " + std::to_string(kGestureLamp));
    ASSERT_EQ(mc->GetState(), 1);
    Move({600, 500}, 0);
    mc->SetState(2); // pulled in, as a run would leave it shown; a stray release would drop it out
    Move({640, 540}, CCommand_m::kFlagLButton);
    Up({640, 540});
    EXPECT_EQ(mc->GetState(), 2);
}

// The fault: on a stopped drawing the release went to whatever lay under the mouse where the button
// was let go, not to the part pressed. A contactor Ctrl+pressed by its test button (the press took
// it out of the selection, so the move dragged a band instead of the part) or a part let go over
// another one never heard of the release: it stayed pulled in, main poles closed, and that state
// was an undo step, saved, and where the next run started.
TEST_F(PartGesture, AButtonPressedAndLetGoElsewhereOnAStoppedDrawingSpringsBack)
{
    // Kind 26 is the long micro switch.
    struct Case {
        int kind;
        bool ctrl;
        const char* what;
    };
    for (const Case& c : {Case{kGestureContactor, true, "contactor's test button, Ctrl, dragged off"},
                          Case{kGesturePushSwitch, true, "push button's head, Ctrl, dragged off"},
                          Case{26, true, "micro switch's lever, Ctrl, dragged off"},
                          Case{kGestureContactor, false, "contactor's test button let go over a lamp"},
                          Case{kGesturePushSwitch, false, "push button's head let go over a lamp"}}) {
        SCOPED_TRACE(c.what);
        m_cmd.GetSelection().clear();
        m_doc.GetTree().RemoveAll();
        CTerminalObj* lamp = AddPart(kGestureLamp, {600, 500});
        // Dropped from the palette, the part is selected.
        CTerminalObj* part = DropPart(c.kind, {200, 200});
        ASSERT_NE(part, nullptr);
        ASSERT_EQ(part->GetState(), 1);
        m_doc.SetModifiedFlag(false); // as after a save
        const CPoint spot = CentreOf(part->Hotspots().front());
        const unsigned ctrl = c.ctrl ? CCommand_m::kFlagControl : 0u;
        Down(spot, CCommand_m::kFlagLButton | ctrl);
        ASSERT_EQ(part->GetState(), 2);
        const CRect l = lamp->GetObjRect().Normalized();
        const CPoint over = c.ctrl ? CPoint(spot.x - 60, spot.y - 60) : CPoint((l.left + l.right) / 2, l.top + 10);
        if (c.ctrl)
            Move(over, CCommand_m::kFlagLButton | ctrl);
        Up(over, ctrl);
        EXPECT_EQ(part->GetState(), 1);
        EXPECT_EQ(lamp->GetState(), 1);
        EXPECT_FALSE(m_doc.IsModified());
    }
}

// The fault: the release reached the parts in every tool mode though no press went to them, and a
// motor starter toggles on a release: a wire whose end or corner was clicked on its plunger pulled
// it in, one clicked on its thermal button tripped it, inside the wire's undo step.
TEST_F(PartGesture, DrawingAWireThroughAMotorStartersPlungerOrButtonOperatesNothing)
{
    // Kinds 46 and 47 are the contactors with a thermal relay built on; their first spot is the
    // plunger, the second the thermal relay's button.
    for (int kind : {46, 47})
        for (std::size_t spotIndex : {0u, 1u})
            for (bool corner : {false, true}) {
                SCOPED_TRACE(std::to_string(kind) + " spot " + std::to_string(spotIndex) +
                             (corner ? " as a corner" : " as an end"));
                m_cmd.GetSelection().clear();
                m_doc.GetTree().RemoveAll();
                CTerminalObj* starter = AddPart(kind, {300, 200});
                ASSERT_GT(starter->Hotspots().size(), spotIndex);
                const CPoint spot = CentreOf(starter->Hotspots()[spotIndex]);
                const std::vector<CPoint> clicks =
                    corner ? std::vector<CPoint>{{100, 50}, spot, {100, 600}} : std::vector<CPoint>{spot, {100, 50}};
                m_doc.SetToolMode(CRealDoc::kToolConnect);
                for (std::size_t i = 0; i < clicks.size(); ++i) {
                    if (i > 0)
                        Move(clicks[i], 0);
                    Click(clicks[i]);
                }
                m_cmd.OnLButtonDblClk(CCommand_m::kFlagLButton, clicks.back(), &m_doc, &m_view);
                m_doc.SetToolMode(CRealDoc::kToolSelect);
                // The starter and the wire; the starter's labels are no parts of the gesture.
                EXPECT_EQ(realedittest::WithoutPartLabels(m_doc.GetTree().Roots()).size(), 2u);
                EXPECT_EQ(starter->GetState(), 1);
            }
}
