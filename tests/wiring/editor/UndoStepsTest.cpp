// Every edit is one undo step, taken when the edit is complete: a finished wire is kept pinned on
// its terminals, arrow moves, locks, property and format changes and a parts list can be undone and
// redone, a part's label comes back where the learner put it, and an action that changed nothing
// (a right-click) neither leaves a step nor marks the drawing modified.
#include "platform/text/CodePage.h"
#include "tests/wiring/editor/MouseToolTestSupport.h"
#include "model/CCircuitObj.h"
#include "wiring/objects/WiringServices.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CTerminalObj.h"

#include <functional>

namespace {

// Kind 68 is a green lamp.
constexpr int kUndoStepsLampKind = 68;

class UndoSteps : public mousetooltest::MouseToolFixture {
protected:
    void SetUp() override
    {
        MouseToolFixture::SetUp();
        m_cmd.SetHost(&m_editorHost);
    }
    CTerminalObj* AddLamp(const CRect& rect)
    {
        CObjInfo info;
        m_doc.GetDefaultInfo(info);
        std::unique_ptr<CObj> lamp = m_doc.GetFactory().CreateObjectByType(kUndoStepsLampKind, 1, 1);
        lamp->MoveTo(CRect(rect.TopLeft(), lamp->GetObjRect().Size()), 0);
        return dynamic_cast<CTerminalObj*>(m_doc.AddRootObject(std::move(lamp)));
    }
    // Lays the labels out, as the view's paint does first: a part makes its labels.
    void LayOut() { m_doc.LayOutLabels(); }
    std::vector<CObj*> Roots()
    {
        std::vector<CObj*> roots;
        for (CObj* r : m_doc.GetTree().Roots())
            if (r)
                roots.push_back(r);
        return roots;
    }
    CObj* FirstOfKind(int kind)
    {
        for (CObj* r : Roots())
            if (r->GetKind() == kind)
                return r;
        return nullptr;
    }
    std::vector<CListManager*> Wires()
    {
        std::vector<CListManager*> wires;
        for (CObj* r : Roots())
            if (auto* w = dynamic_cast<CListManager*>(r))
                wires.push_back(w);
        return wires;
    }
    void DrawWire(CPoint from, CPoint to)
    {
        Click(from);
        Move(to, 0);
        Click(to);
        m_cmd.OnLButtonDblClk(CCommand_m::kFlagLButton, to, &m_doc, &m_view);
    }

    realedittest::CFakeRealEditorHost m_editorHost;
};

// The fault: finishing a wire took its snapshot before the ends were pinned onto the terminals
// under them, so an undo back to it brought the wire back off its terminal, carrying nothing.
TEST_F(UndoSteps, UndoBackToAFinishedWireKeepsItsEndOnTheTerminal)
{
    CTerminalObj* lamp = AddLamp(CRect(100, 100, 0, 0));
    ASSERT_NE(lamp, nullptr);
    ASSERT_FALSE(lamp->Devices().empty());
    const CPoint terminal = lamp->Devices().front()->GetCircuitObj().GetTerminal(0)->GetPosition();
    m_cmd.ResetUndo(&m_doc);
    m_doc.SetToolMode(CRealDoc::kToolConnect);
    // One grid step right of and below the terminal: inside its catch area.
    const CPoint click(terminal.x + 5, terminal.y + 5);
    DrawWire(click, CPoint(click.x + 200, click.y + 100));
    ASSERT_EQ(Wires().size(), 1u);
    ASSERT_EQ(Wires()[0]->GetHead()->GetStartPoint(), terminal);
    DrawWire(CPoint(500, 500), CPoint(600, 550));
    ASSERT_EQ(Wires().size(), 2u);

    m_doc.SetToolMode(CRealDoc::kToolSelect);
    m_cmd.OnUndo(&m_doc, &m_view);
    ASSERT_EQ(Wires().size(), 1u);
    EXPECT_EQ(Wires()[0]->GetHead()->GetStartPoint(), terminal);
    m_cmd.OnRedo(&m_doc, &m_view);
    ASSERT_EQ(Wires().size(), 2u);
    EXPECT_EQ(Wires()[0]->GetHead()->GetStartPoint(), terminal);
}

// The fault: these edits took no snapshot. An undo stepped back over them to the edit before, and
// the redo after it restored the snapshot before them: they were gone for good.
TEST_F(UndoSteps, EveryEditIsOneStepAndRedoBringsBackExactlyWhatUndoTook)
{
    struct Case {
        const char* what;
        std::function<void(CObj*)> edit;
    };
    const Case cases[] = {
        {"arrow-key move", [this](CObj*) { m_cmd.MoveSelection(5, 0, &m_doc, &m_view); }},
        {"lock", [this](CObj*) { m_cmd.SetLock(1, &m_doc, &m_view); }},
        {"properties",
         [this](CObj* lamp) {
             lamp->GetInfo(m_editorHost.m_properties);
             m_editorHost.m_properties.SetName("PL-9");
             m_editorHost.m_properties.SetMaxVoltage(110.0f);
             m_cmd.ShowProperties(&m_doc, &m_view);
         }},
        {"text format",
         [this](CObj*) {
             m_cmd.GetSelection() = {Roots().back()}; // the note
             m_cmd.SetSelTextColor(0x0000FF, &m_view);
         }},
        {"parts list",
         [this](CObj*) {
             SRealPartListEntry entry;
             entry.displayName = Utf8ToCp949("표시등(적색)"); // the workbook's code page
             entry.name = "PL2";
             entry.x = 500;
             entry.y = 400;
             m_editorHost.m_partList = {entry};
             m_cmd.OpenPartList(&m_doc, &m_view);
         }},
    };
    for (const Case& c : cases) {
        m_doc.GetTree().RemoveAll();
        CTerminalObj* lamp = AddLamp(CRect(100, 100, 0, 0));
        auto note = std::make_unique<CObjFont>(CObjFont::kFreeText, 0, std::string("note"));
        note->MoveTo(CRect(300, 300, 340, 320), 0);
        m_doc.AddRootObject(std::move(note));
        m_cmd.ResetUndo(&m_doc);
        // An edit with a snapshot first, so that an undo has a step before the edit to go back to.
        m_cmd.GetSelection() = {lamp};
        m_cmd.RotateSelection(90, &m_doc, &m_view);
        const std::vector<std::uint8_t> beforeEdit = m_doc.StoreToBytes();
        m_cmd.GetSelection() = {Roots().front()};
        c.edit(Roots().front());
        const std::vector<std::uint8_t> afterEdit = m_doc.StoreToBytes();
        ASSERT_NE(afterEdit, beforeEdit) << c.what;

        m_cmd.OnUndo(&m_doc, &m_view);
        EXPECT_EQ(m_doc.StoreToBytes(), beforeEdit) << c.what;
        m_cmd.OnRedo(&m_doc, &m_view);
        EXPECT_EQ(m_doc.StoreToBytes(), afterEdit) << c.what;
    }
    EXPECT_EQ(m_editorHost.m_prompt.GetCount(), 0u);
}

// The fault: snapshots left the parts' labels out, so after an undo a label the learner had moved
// was back at its default place.
TEST_F(UndoSteps, AMovedLabelComesBackWhereTheLearnerPutIt)
{
    AddLamp(CRect(100, 100, 0, 0));
    LayOut();
    m_cmd.ResetUndo(&m_doc);
    CObjFont* label = FirstOfKind(kKindText) ? dynamic_cast<CObjFont*>(FirstOfKind(kKindText)) : nullptr;
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->GetOwnerSerial(), 0.0);
    const CRect labelAt = label->GetObjRect();
    m_cmd.GetSelection() = {label};
    m_cmd.MoveSelection(0, -40, &m_doc, &m_view);
    const CRect movedTo = label->GetObjRect();
    ASSERT_NE(movedTo, labelAt);
    // The next edit: the lamp turns.
    m_cmd.GetSelection() = {FirstOfKind(kUndoStepsLampKind)};
    m_cmd.RotateSelection(90, &m_doc, &m_view);

    m_cmd.OnUndo(&m_doc, &m_view);
    LayOut();
    CObj* lamp = FirstOfKind(kUndoStepsLampKind);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetAngle(), 0);
    ASSERT_NE(lamp->GetNameLabel(), nullptr);
    EXPECT_EQ(lamp->GetNameLabel()->GetObjRect(), movedTo);
    int labels = 0;
    for (CObj* r : Roots())
        labels += dynamic_cast<CObjFont*>(r) && static_cast<CObjFont*>(r)->GetOwnerSerial() != 0.0 ? 1 : 0;
    EXPECT_EQ(labels, 3); // name, current and voltage, once each

    m_cmd.OnUndo(&m_doc, &m_view);
    LayOut();
    lamp = FirstOfKind(kUndoStepsLampKind);
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(lamp->GetNameLabel(), nullptr);
    EXPECT_EQ(lamp->GetNameLabel()->GetObjRect(), labelAt);
}

// The fault: every right-click took a snapshot and marked the drawing modified, so closing an
// unchanged drawing asked to save it.
TEST_F(UndoSteps, ARightClickLeavesAnUnchangedDrawingUnmodifiedAndTakesNoStep)
{
    AddLamp(CRect(100, 100, 0, 0));
    LayOut();
    m_doc.SetModifiedFlag(false);
    m_cmd.ResetUndo(&m_doc);
    for (CPoint at : {CPoint(120, 120), CPoint(700, 500)})
        m_cmd.OnRButtonDown(0, at, &m_doc, &m_view);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_cmd.GetSnapshotIndex(), 1);
    EXPECT_EQ(m_editorHost.m_menus.size(), 2u);
}

} // namespace
