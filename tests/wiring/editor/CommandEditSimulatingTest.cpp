// While the document simulates, no command changes the drawing, the selection, the clipboard or
// the snapshots, and none opens a dialog.
#include "tests/wiring/editor/CommandEditFixture.h"

#include <functional>

namespace {

using commandedittest::CommandEditFixture;

class CommandEditSimulating : public CommandEditFixture {
protected:
    // Gives every command something it could change, so that a command that does nothing does so
    // because of the document's state and not for want of input. Simulation is switched on last,
    // since the copy before it would otherwise be refused too.
    void SetUp() override
    {
        a = AddLamp(CRect(100, 100, 200, 200));
        b = AddLamp(CRect(300, 100, 400, 200));
        cmd.ResetUndo(&doc);
        cmd.GetSelection() = {a};
        cmd.OnCopy(&doc, &view);
        // The selection is now two lamps while the clipboard holds one. A copy or cut that got
        // through would therefore raise the clipboard's size from 1 to 2.
        cmd.GetSelection() = {a, b};
        // One blank row is enough for the parts list to have something to open.
        host.m_partList.resize(1);
        doc.SetSimulating(1);
    }
    CObj* a = nullptr;
    CObj* b = nullptr;
};

TEST_F(CommandEditSimulating, NoCommandEditsTheDrawing)
{
    // The lambdas bring commands with different arguments to one signature, so a single loop can
    // run them all. The line width command takes no document and leaves that parameter unnamed.
    const struct {
        const char* name;
        std::function<void(CCommand_m&, CRealDoc*, IRealEditView*)> run;
    } commands[] = {
        {"copy", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.OnCopy(d, v); }},
        {"cut", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.OnCut(d, v); }},
        {"paste", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.OnPaste(d, v); }},
        {"delete", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.OnDelete(d, v); }},
        {"select all", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.OnSelectAll(d, v); }},
        {"undo", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.OnUndo(d, v); }},
        {"redo", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.OnRedo(d, v); }},
        {"group", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.OnGroup(d, v); }},
        {"ungroup", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.OnUngroup(d, v); }},
        {"to front", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.BringToFrontSelection(d, v); }},
        {"to back", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.SendToBackSelection(d, v); }},
        {"forward", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.BringForwardSelection(d, v); }},
        {"backward", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.SendBackwardSelection(d, v); }},
        {"rotate", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.RotateSelection(90, d, v); }},
        {"move", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.MoveSelection(5, 0, d, v); }},
        {"lock", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.SetLock(1, d, v); }},
        {"properties", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.ShowProperties(d, v); }},
        {"parts list", [](CCommand_m& c, CRealDoc* d, IRealEditView* v) { c.OpenPartList(d, v); }},
        {"line width", [](CCommand_m& c, CRealDoc*, IRealEditView* v) { c.SetSelLineWidth(5, v); }},
    };
    // Taken once before the loop and compared after each command. Nothing is reset in between, so
    // a change made by one command also fails the checks of those after it; the first name
    // reported is the one to look at.
    const std::vector<CObj*> roots = Roots();
    for (const auto& command : commands) {
        command.run(cmd, &doc, &view);
        EXPECT_EQ(Roots(), roots) << command.name;
        EXPECT_EQ(a->GetObjRect(), CRect(100, 100, 200, 200)) << command.name;
        EXPECT_EQ(a->GetAngle(), 0) << command.name;
        EXPECT_EQ(a->IsLocked(), 0) << command.name;
        EXPECT_EQ(cmd.GetSelection(), (std::vector<CObj*>{a, b})) << command.name;
        EXPECT_EQ(cmd.GetClipboard().size(), 1u) << command.name;
        EXPECT_EQ(cmd.GetSnapshotIndex(), 1) << command.name;
    }
    // The commands refuse silently: no message is queued, no properties dialog is asked for, and
    // the parts list never starts its progress display.
    EXPECT_EQ(host.m_prompt.GetCount(), 0u);
    EXPECT_TRUE(host.m_propertyKinds.empty());
    EXPECT_EQ(host.m_nProgressMax + host.m_nProgressSteps + host.m_nProgressEnds, 0);
}

TEST_F(CommandEditSimulating, SelectModeCommandsWaitForSelectMode)
{
    // Simulation is turned off again so that the rectangle tool is the only thing left to hold the
    // commands back.
    doc.SetSimulating(0);
    doc.SetToolMode(CRealDoc::kToolRectangle);
    cmd.OnDelete(&doc, &view);
    cmd.OnPaste(&doc, &view);
    cmd.MoveSelection(5, 0, &doc, &view);
    cmd.OnSelectAll(&doc, &view);
    // A delete would have emptied this list and a paste would have added a third root. The move
    // would have shifted the left edge of a from 100 to 105.
    EXPECT_EQ(Roots(), (std::vector<CObj*>{a, b}));
    EXPECT_EQ(a->GetObjRect(), CRect(100, 100, 200, 200));
    EXPECT_EQ(cmd.GetSnapshotIndex(), 1);
}

} // namespace
