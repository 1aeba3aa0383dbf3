// Random sequences of what a learner does at the wiring window (drops from the palette, wires,
// selections, arrow moves, drags by the body and by operating spots, rotations, delete, copy, cut,
// paste, undo, redo, runs with steps, presses, releases, clicks and Ctrl+clicks on every operating
// spot, saving and reopening, the View menu's label and internal-circuit choices, label drags, undo
// of everything and redo of everything; presses dragged and let go elsewhere, wires through
// terminals and operating spots, supply voltages typed into the element dialog, the wire check,
// save and save as; a supply wired across a part, buttons held while the run steps on, the mouse
// moved with a button held, the start and stop from the keyboard with a button held, and the stop the main window
// makes for a short circuit; the parts list built from the drawing and, after later edits, opened
// into the window and into a new one), each checked after every operation against the editor's
// rules (see RealEditorSession.h and RealEditorPartsListRules.h). rapidcheck generates the sequences from a fixed seed
// and shrinks a failing one to the shortest sequence that still fails; RealEditorSequenceFaultsTest keeps each fault it
// found as that sequence. The normal run tries 3000 sequences of up to 100 operations;
// ZARVO_RANDOM_SEQUENCES runs more (20000 try about half a million operations) and ZARVO_RANDOM_SEED
// other ones (tests/support/RandomSequences.h).
#include "tests/support/RandomSequences.h"
#include "tests/wiring/editor/RealEditorSession.h"

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

using realeditorsession::CRealEditorSession;

// Everything the rules need lives in the session, so the model holds nothing; every operation is
// valid in every state (targets are indices modulo what exists, and what the window would not offer
// at the moment does nothing).
struct SEditorModel {};
using EditorOperation = rc::state::Command<SEditorModel, CRealEditorSession>;

// The operation was carried out and the rules held after it.
void ExpectRulesHold(const CRealEditorSession& session)
{
    ++zarvo::test::OperationsRun();
    RC_ASSERT(session.Failure() == std::string());
}

// Client points where parts are dropped and by how much things are dragged.
rc::Gen<CPoint> DropPoint()
{
    return rc::gen::apply([](int x, int y) { return CPoint(x * 40, y * 40); }, rc::gen::inRange(1, 20),
                          rc::gen::inRange(1, 15));
}
rc::Gen<CPoint> DragDistance()
{
    return rc::gen::apply([](int x, int y) { return CPoint(x * 5, y * 5); }, rc::gen::inRange(-12, 13),
                          rc::gen::inRange(-12, 13));
}

struct DropPart : EditorOperation {
    int kind = *rc::gen::inRange(1, 80);
    CPoint at = *DropPoint();
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Drop(kind, at);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "drop kind " << kind << " at " << at.x << "," << at.y; }
};

struct DrawWire : EditorOperation {
    int from = *rc::gen::inRange(0, 1000);
    int to = *rc::gen::inRange(0, 1000);
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.DrawWire(from, to);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "wire from terminal " << from << " to " << to; }
};

struct WireSupplyAcross : EditorOperation {
    int part = *rc::gen::inRange(0, 1000);
    int device = *rc::gen::inRange(0, 12);
    int volts = *rc::gen::element(24, 220, 380);
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.WireSupplyAcross(part, device, volts);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override
    {
        os << "supply at " << volts << " V wired across device " << device << " of part " << part;
    }
};

struct SelectPart : EditorOperation {
    int part = *rc::gen::inRange(0, 1000);
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.SelectPart(part);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "select part " << part; }
};

// Select all, the arrow keys, rotations and delete.
struct FrameCommand : EditorOperation {
    std::uint32_t command = *rc::gen::element<std::uint32_t>(
        CRealFrame::kCmdSelectAll, CRealFrame::kCmdArrowLeft, CRealFrame::kCmdArrowRight, CRealFrame::kCmdArrowUp,
        CRealFrame::kCmdArrowDown, CRealFrame::kCmdRotateLeft, CRealFrame::kCmdRotateRight, CRealFrame::kCmdDelete);
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Command(command);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override
    {
        switch (command) {
        case CRealFrame::kCmdSelectAll: os << "select all"; break;
        case CRealFrame::kCmdArrowLeft: os << "arrow left"; break;
        case CRealFrame::kCmdArrowRight: os << "arrow right"; break;
        case CRealFrame::kCmdArrowUp: os << "arrow up"; break;
        case CRealFrame::kCmdArrowDown: os << "arrow down"; break;
        case CRealFrame::kCmdRotateLeft: os << "rotate left"; break;
        case CRealFrame::kCmdRotateRight: os << "rotate right"; break;
        default: os << "delete"; break;
        }
    }
};

struct Undo : EditorOperation {
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Command(CRealFrame::kCmdUndo);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "undo"; }
};

struct Redo : EditorOperation {
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Command(CRealFrame::kCmdRedo);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "redo"; }
};

struct Copy : EditorOperation {
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Copy();
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "copy"; }
};

struct Cut : EditorOperation {
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Cut();
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "cut"; }
};

struct Paste : EditorOperation {
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Paste();
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "paste"; }
};

// A drag by the body (spot -1) or by an operating spot.
struct Drag : EditorOperation {
    int part = *rc::gen::inRange(0, 1000);
    int spot = *rc::gen::inRange(-1, 8);
    CPoint by = *DragDistance();
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Drag(part, spot, by);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override
    {
        os << "drag part " << part << (spot < 0 ? " by its body" : " by spot " + std::to_string(spot)) << " by " << by.x
           << "," << by.y;
    }
};

struct Press : EditorOperation {
    int part = *rc::gen::inRange(0, 1000);
    int spot = *rc::gen::inRange(0, 8);
    bool ctrl = *rc::gen::element(false, false, true);
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Press(part, spot, ctrl);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override
    {
        os << (ctrl ? "ctrl+press" : "press") << " part " << part << " spot " << spot;
    }
};

// A button pressed and held while time passes: a learner holding a start button for a moment,
// which may short the supply and have the run stopped under the held button.
struct HoldWhileStepping : EditorOperation {
    int part = *rc::gen::inRange(0, 1000);
    int spot = *rc::gen::inRange(0, 8);
    int count = *rc::gen::inRange(1, 10);
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Press(part, spot, false);
        s.Step(count);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override
    {
        os << "press part " << part << " spot " << spot << " and hold it for " << count << " steps";
    }
};

struct Release : EditorOperation {
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Release();
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "release"; }
};

struct Click : EditorOperation {
    int part = *rc::gen::inRange(0, 1000);
    int spot = *rc::gen::inRange(0, 8);
    bool ctrl = *rc::gen::element(false, false, true);
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Click(part, spot, ctrl);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override
    {
        os << (ctrl ? "ctrl+click" : "click") << " part " << part << " spot " << spot;
    }
};

// The start command, from the toolbar (the mouse let go first) or from the keyboard (a button may
// still be held).
struct Start : EditorOperation {
    bool byKeyboard = *rc::gen::arbitrary<bool>();
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Start(byKeyboard);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << (byKeyboard ? "start from the keyboard" : "start"); }
};

struct Step : EditorOperation {
    int count = *rc::gen::inRange(1, 30);
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Step(count);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "step " << count; }
};

// The stop command, from the toolbar (the mouse let go first) or from the keyboard (a button may
// still be held).
struct Stop : EditorOperation {
    bool byKeyboard = *rc::gen::arbitrary<bool>();
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Stop(byKeyboard);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << (byKeyboard ? "stop from the keyboard" : "stop"); }
};

// The mouse moved with the button held since a press.
struct MoveHeld : EditorOperation {
    CPoint by = *DragDistance();
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.MoveHeld(by);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "move the held mouse by " << by.x << "," << by.y; }
};

struct SaveAndReopen : EditorOperation {
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.SaveAndReopen();
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "save and reopen"; }
};

// ---- Labels ----

// The View menu's choices, stopped and running.
struct ToggleView : EditorOperation {
    std::uint32_t command =
        *rc::gen::element<std::uint32_t>(CRealFrame::kCmdNameLabels, CRealFrame::kCmdCurrentLabels,
                                         CRealFrame::kCmdVoltageLabels, CRealFrame::kCmdInternalCircuit);
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.ToggleView(command);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override
    {
        switch (command) {
        case CRealFrame::kCmdNameLabels: os << "view names"; break;
        case CRealFrame::kCmdCurrentLabels: os << "view currents"; break;
        case CRealFrame::kCmdVoltageLabels: os << "view voltages"; break;
        default: os << "view internal circuits"; break;
        }
    }
};

// A drag of a part's name, current or voltage label.
struct DragLabel : EditorOperation {
    int part = *rc::gen::inRange(0, 1000);
    int label = *rc::gen::inRange(0, 3);
    CPoint by = *DragDistance();
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.DragLabel(part, label, by);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override
    {
        os << "drag the "
           << (label == 0   ? "name"
               : label == 1 ? "current"
                            : "voltage")
           << " label of part " << part << " by " << by.x << "," << by.y;
    }
};

struct UndoAllRedoAll : EditorOperation {
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.UndoAllRedoAll();
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "undo all, redo all"; }
};

// A press on an operating spot, with Ctrl or not, dragged and let go elsewhere.
struct PressDragRelease : EditorOperation {
    int part = *rc::gen::inRange(0, 1000);
    int spot = *rc::gen::inRange(0, 8);
    bool ctrl = *rc::gen::element(false, true);
    CPoint by = *DragDistance();
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.PressDragRelease(part, spot, ctrl, by);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override
    {
        os << (ctrl ? "ctrl+press" : "press") << " part " << part << " spot " << spot << ", drag by " << by.x << ","
           << by.y << " and let go";
    }
};

// A wire whose ends and corners are clicked on terminals or operating spots.
struct DrawWireVia : EditorOperation {
    std::vector<int> via =
        *rc::gen::container<std::vector<int>>(*rc::gen::inRange<std::size_t>(2, 5), rc::gen::inRange(0, 1000));
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.DrawWireVia(via);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override
    {
        os << "wire through points";
        for (int v : via)
            os << " " << v;
    }
};

// The element dialog confirmed with a supply voltage, so that runs carry real currents.
struct SetSupplyVoltage : EditorOperation {
    int part = *rc::gen::inRange(0, 1000);
    int volts = *rc::gen::element(24, 220, 380);
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.SetSupplyVoltage(part, volts);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "element dialog of part " << part << ": " << volts << " V"; }
};

// A load dropped from the palette (a lamp, the buzzer, the bell, a relay, a timer, a motor), a device
// of one of the parts wired across the supply (one dropped first in a drawing without any), a
// rating below the supply's voltage typed into that part's element dialog ("최대허용전압"), then
// the run started, stepped and stopped: a lamp, coil or motor across the supply burns. Each of these
// runs the window's rules as a whole operation does, so the operation acts one time in sixteen (drawn
// at full size, which the sequence's size would otherwise shrink) and else does nothing, to keep the
// test's run time about what it was.
struct RateBelowSupplyAndRun : EditorOperation {
    bool acts = *rc::gen::resize(100, rc::gen::inRange(0, 16)) == 0;
    int load = *rc::gen::element(50, 53, 55, 61, 62, 64, 66, 67, 71, 72);
    CPoint at = *DropPoint();
    int part = *rc::gen::inRange(0, 1000);
    int device = *rc::gen::inRange(0, 12);
    int volts = *rc::gen::element(220, 380);
    int rated = *rc::gen::element(12, 110, 200);
    int steps = *rc::gen::inRange(2, 4);
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        if (!acts)
            return ExpectRulesHold(s);
        ++realeditorsession::ReadingRuleReach().ratingsTyped;
        const std::vector<CTerminalObj*> parts = s.Parts();
        if (std::none_of(parts.begin(), parts.end(), [](CTerminalObj* p) {
                return !p->Devices().empty() &&
                       p->Devices().front()->GetCircuitObj().GetCategory() == circuit::kCatSource;
            })) {
            s.Drop(10, CPoint(at.x, at.y + 40));
            ExpectRulesHold(s);
        }
        s.Drop(load, at);
        ExpectRulesHold(s);
        s.WireSupplyAcross(part, device, volts);
        ExpectRulesHold(s);
        s.SetRatedVoltage(part, rated);
        ExpectRulesHold(s);
        s.Start();
        ExpectRulesHold(s);
        s.Step(steps);
        ExpectRulesHold(s);
        s.Stop();
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override
    {
        if (!acts) {
            os << "no rating typed";
            return;
        }
        os << "drop kind " << load << " at " << at.x << "," << at.y << ", device " << device << " of part " << part
           << " across " << volts << " V, rated " << rated << " V, then start, " << steps << " steps and stop";
    }
};

struct WireCheck : EditorOperation {
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.WireCheck();
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "wire check"; }
};

struct Save : EditorOperation {
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.Save();
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "save"; }
};

// 파트리스트 생성 on the drawing as it is; the list is kept while the drawing is edited.
struct BuildPartsList : EditorOperation {
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.BuildPartsList();
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "build the parts list"; }
};

// 파트리스트 열기 of the list last built with rows a revision added, into a new window or into this
// one.
struct OpenPartsList : EditorOperation {
    bool intoNewWindow = *rc::gen::arbitrary<bool>();
    int added = *rc::gen::inRange(0, 4);
    int kind = *rc::gen::inRange(1, 80);
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.OpenPartsList(intoNewWindow, added, kind);
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override
    {
        os << "open the parts list with " << added << " rows of kind " << kind << " added "
           << (intoNewWindow ? "in a new window" : "into this window");
    }
};

struct SaveAs : EditorOperation {
    void run(const SEditorModel&, CRealEditorSession& s) const override
    {
        s.SaveAs();
        ExpectRulesHold(s);
    }
    void show(std::ostream& os) const override { os << "save as"; }
};

} // namespace

TEST(RealEditorRandomSequence, EveryRuleHoldsAfterEveryOperationOfTheWindow)
{
    zarvo::test::CheckRandomSequences(
        [] {
            CRealEditorSession session;
            // Drops, presses, clicks and steps come more often than the rest: a drawing needs parts,
            // and a run needs its parts operated and time to pass.
            rc::state::check(SEditorModel{}, session,
                             rc::state::gen::execOneOfWithArgs<
                                 DropPart, DropPart, DropPart, DrawWire, WireSupplyAcross, WireSupplyAcross, SelectPart,
                                 FrameCommand, Undo, Redo, Copy, Cut, Paste, Drag, Press, Press, HoldWhileStepping,
                                 HoldWhileStepping, MoveHeld, Release, Click, Click, Click, Start, Start, Step, Step,
                                 Stop, Stop, SaveAndReopen, ToggleView, ToggleView, DragLabel, UndoAllRedoAll,
                                 PressDragRelease, PressDragRelease, DrawWireVia, SetSupplyVoltage,
                                 RateBelowSupplyAndRun, WireCheck, Save, SaveAs, BuildPartsList, OpenPartsList>());
        },
        3000, 100);
    const realeditorsession::SPartsListReach& reach = realeditorsession::PartsListReach();
    std::printf(
        "parts list: built %llu times, opened %llu times into the window (%llu with rows of names it held, "
        "%llu beside its parts; %llu rows left as they were) and %llu times in a new window; %llu rows "
        "placed and checked\n",
        static_cast<unsigned long long>(reach.built), static_cast<unsigned long long>(reach.openedHere),
        static_cast<unsigned long long>(reach.openedWithNamesakes),
        static_cast<unsigned long long>(reach.openedBesideParts), static_cast<unsigned long long>(reach.rowsKept),
        static_cast<unsigned long long>(reach.openedInNewWindow), static_cast<unsigned long long>(reach.rowsPlaced));
    const realeditorsession::SReadingRuleReach& readings = realeditorsession::ReadingRuleReach();
    std::printf("readings rule: %llu ratings below the supply typed and run, checked on %llu burnt parts and "
                "%llu parts carrying no current\n",
                static_cast<unsigned long long>(readings.ratingsTyped),
                static_cast<unsigned long long>(readings.checkedOnBurnt),
                static_cast<unsigned long long>(readings.checkedOnNoCurrent));
}
