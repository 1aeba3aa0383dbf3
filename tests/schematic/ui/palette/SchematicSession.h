#pragma once
// A learner at the schematic window, for the random operation sequences: the window under test, the
// palette beside it, and two more windows the rules compare it with. Every operation enters where the
// window enters (the palette drop, the view's mouse handlers and keys, its commands, the element
// dialog, the run's start, step and stop as the main frame calls them, the save and a new window on
// the saved bytes). A command is given only while the window enables it, as its menu and keys are.
//
// The windows:
//   - the main window, where the learner works and runs the drawing;
//   - the shadow: a window opened on the same empty drawing that receives every edit the main window
//     receives, in runs too, but never runs: it is the drawing as the same edits would leave it
//     without any run;
//   - the replay: at every start, a new window opened on the bytes the main window saves at that
//     moment, started with it, and given the same steps, presses, releases and dialogs. A fault that
//     stops the run (a short circuit, AC and DC mixed) stops both after the step, as the main frame
//     does; a button held then is let go over the stopped drawing, after a move or not.
//
// The rules, after every operation:
//   - save, reopen, save gives the same bytes, and the reopened drawing shows every element with the
//     same place, angle, name and name label's place, lock, second text, settings, state, powered
//     flag, readings, count and operated mark, and every wire with the same points (not the trip
//     cross, see below);
//   - one undo gives back exactly one step: the session keeps the drawing after every action that
//     changed it (each drop, wire, dialog, command and drag of a rail's building too), and every
//     undo gives back the one before, every redo the one after, element by element and as a file
//     image, in runs too (where the main window shows the step's places, names and settings); the
//     window has as many steps to undo as the drawing changed;
//   - undo all gives the drawing the history started from, redo all the drawing before the undos;
//   - while no run goes on the main window shows the shadow's drawing, element by element and byte
//     for byte: whatever a run changed is gone with its stop, whatever edits the learner made during
//     it (delete, rotate, nudge, lock, undo, redo, the element dialog) stay as they would without the
//     run. This holds the stop rule for every element, those a run's edits touched too;
//   - while a run goes on, after every step, press, release and dialog, every element the run took
//     at its start shows in the main window what its counterpart shows in the replay: state, powered
//     flag, present current and voltage, count, trip flag and operated mark, by number; an element an
//     edit brought into the run is no part of it and shows what it shows in the shadow, at rest,
//     without a trip cross.
//
// Relaxations, each with the reason no learner sees it:
//   - The trip flag is not compared between the main window and the shadow or a reopened file. A
//     tripped element keeps its red cross from the stop until the next start, so the learner sees
//     what tripped; the shadow never ran, and the file does not keep the cross (the next start or a
//     reopen clears it). The replay is compared with it, and an element an edit brought into a run
//     with the shadow: it takes no part in the run, and no cross an earlier run left on it shows.
//   - While a run goes on, a reopened file is compared byte for byte only, not element by element:
//     the program refuses to save during a run, so no learner opens a file of a running drawing
//     (whose wires, for one, keep no powered flag in the file).
//   - The replay has no history: the learner's edits during the run (undo, redo, delete, rotate,
//     nudge, drag, copy, lock) are not made there. They change no connection of the running engine,
//     which took its junctions at the start and keeps simulating an element taken out of the drawing
//     until the stop; what such an edit may change of the run is an element's settings (an undone or
//     redone setting), which the learner gives the replay's counterpart too, as its dialog would:
//     after an undo or redo they are copied. The element dialog of the run is the replay's own, on
//     the counterpart, wherever the dialog's name test answers there as in the main window; where an
//     edit took elements out or brought others in so that it answers otherwise, what the main
//     window's dialog wrote is copied instead.
//   - A name label's place is compared for circuit elements only, and an angle not for wires: a
//     wire or drawn shape shows no name label and a wire is drawn along its points, whatever its
//     angle; the file keeps neither.
//   - A drag starts only where the press takes the same element in the main window and the shadow: an
//     element is hit where its picture lies, and a run changes a switch's picture.
#include "FakePaletteHost.h"
#include "LearnerGestures.h"
#include "../ViewTestSupport.h"

#include "model/CNameMaps.h"
#include "model/CircuitCodes.h"
#include "model/CSimEngine.h"
#include "model/IFaultSink.h"
#include "platform/doc/CCmdUI.h"
#include "platform/doc/CommandIds.h"
#include "schematic/CCircuitItem.h"
#include "schematic/CPartRecord.h"
#include "schematic/commands/CUndoStack.h"
#include "schematic/ui/palette/CCircuitTab.h"
#include "schematic/ui/palette/CCircuitTree.h"
#include "schematic/ui/palette/CLibraryView.h"
#include "tests/support/RandomSequences.h"

#include <QApplication>
#include <QClipboard>
#include <QTreeWidgetItem>

#include <rapidcheck.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace schematic_random {

using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kHistoryLimit = 1000000;
constexpr int kNameEdit = 1012;
const char* const kTitle = "회로1";

// What every sequence shares: the application, the schematic host with its scripted prompt and the
// palette with both symbol standards (loading the libraries once).
struct CEnvironment {
    CEnvironment()
    {
        EnsureQtApplication();
        SetSchematicHost(&m_host);
        m_tab = std::make_unique<CCircuitTab>(ZARVO_BUILD_INSTALL_DIR, &m_palette);
        m_tab->resize(250, 700);
        m_tab->show();
        // The palette's picture is no part of the rules: it is not painted again whenever a dialog
        // closes over it.
        m_tab->setUpdatesEnabled(false);
    }
    ~CEnvironment()
    {
        m_tab.reset();
        SetSchematicHost(nullptr);
        CDrawTool::SetCurrentToolId(ToolId::select);
    }
    view_test::CPromptHost m_host;
    CFakePaletteHost m_palette;
    std::unique_ptr<CCircuitTab> m_tab;
};

// What the learner sees of an element, part by part.
enum Shown : unsigned {
    kPlaced = 1,    // place, angle, name and its label's place, lock, second text, settings; a wire's points
    kRunValues = 2, // state, powered flag, present current and voltage, colour
    kCount = 4,     // the count of a timer or counter (a sensor's temperature)
    kOperated = 8,  // the mark of a switch the learner operated in the run
    kTrip = 16,     // the trip cross
    kStored = kPlaced | kRunValues,
    kEverything = kStored | kCount | kOperated | kTrip,
};

inline std::string ElementLine(const CElectricObj* o, unsigned shown)
{
    std::ostringstream out;
    const auto* wire = dynamic_cast<const CWireObj*>(o);
    if (shown & kPlaced) {
        const CRect r = o->GetSymbolRect();
        const CRect l = o->GetLabelRect();
        out << o->GetCategory() << '/' << o->GetType() << " '" << o->GetName() << "' [" << r.left << ',' << r.top << ','
            << r.right << ',' << r.bottom << ']';
        // A wire is drawn along its points, whatever its angle (which the file does not keep).
        if (!wire)
            out << " angle" << o->GetAngle();
        // Only circuit elements show a name label; a wire's or a drawn shape's label place is
        // nothing the learner sees, and the file keeps none.
        if (o->GetCategory() < 256)
            out << " label[" << l.left << ',' << l.top << ',' << l.right << ',' << l.bottom << ']';
        out << " lock" << o->GetLock() << " '" << o->GetSecondText() << "' set" << o->GetSetValue() << " max"
            << o->GetMaxCurrent() << '/' << o->GetMaxVoltage() << '/' << o->GetPower();
        if (wire) {
            out << " points";
            for (const CPoint& p : wire->GetPoints())
                out << ' ' << p.x << ',' << p.y;
        }
    }
    if (shown & kRunValues) {
        out << " s" << o->GetState() << " p" << o->GetPowered() << " i" << o->GetPresentCurrent() << " v"
            << o->GetPresentVoltage();
        // A wire's colour is the phase it carried, shown only while it is powered in a run.
        if (!wire)
            out << " c" << o->GetColor();
    }
    if (shown & kCount)
        out << " a" << o->GetAccumulator();
    if (shown & kOperated)
        out << " op" << o->GetOperated();
    if (shown & kTrip)
        out << " t" << o->IsTripped();
    return out.str();
}

inline std::vector<std::string> ElementStates(CCircuitDoc& doc, unsigned shown)
{
    std::vector<std::string> lines;
    for (CElectricObj* o = doc.GetObjectTree().GetFirstRoot(); o; o = CCircuitObjectTree::GetNextRoot(o))
        lines.push_back(ElementLine(o, shown));
    return lines;
}

// The first difference of two drawings' element lines, or the empty text.
inline std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i)
        if (expected[i] != actual[i])
            return "element " + std::to_string(i) + ": expected " + expected[i] + ", found " + actual[i];
    if (expected.size() != actual.size())
        return std::to_string(expected.size()) + " elements expected, " + std::to_string(actual.size()) + " found";
    return {};
}

// A broken rule: the sequence fails with what the learner saw.
inline void Require(bool holds, const std::string& what)
{
    if (!holds)
        RC_FAIL(what);
}

// The faults a window's engine reports; the main frame stops the run on a short circuit or AC and
// DC mixed, after the step that found it.
class CFaultRecorder : public IFaultSink {
public:
    void PostFault(std::int32_t code) override { m_posted.push_back(code); }
    void SendFault(std::int32_t) override {}
    // Whether a fault that stops the run was posted since the last call.
    bool TakeStoppingFault()
    {
        const bool found = std::any_of(m_posted.begin(), m_posted.end(), [](std::int32_t code) {
            return code == kShortCircuitFault || code == kMixedSupplyFault;
        });
        m_posted.clear();
        return found;
    }
    static constexpr std::int32_t kShortCircuitFault = 1124;
    static constexpr std::int32_t kMixedSupplyFault = 1128;

private:
    std::vector<std::int32_t> m_posted;
};

// One schematic window: its document with its history, the view and the project entry that the
// palette's standard rule reads. The named states are emptied at its start and stop, as the main
// frame empties them.
class CEditor {
public:
    // painted: the window paints what it shows, as the learner's window does; the windows the rules
    // compare it with need not (no rule reads a picture, and a step must not need a paint).
    CEditor(CEnvironment& env, const Bytes& opened, bool painted = true) : m_env(env), m_bPainted(painted)
    {
        m_doc = OpenDocument(opened);
        MakeView();
    }
    ~CEditor()
    {
        if (m_bRunning)
            m_view->StopSimulation();
        if (m_env.m_palette.m_pView == m_view.get())
            m_env.m_palette = CFakePaletteHost();
        m_view.reset();
        m_doc.reset();
    }
    CEditor(const CEditor&) = delete;
    CEditor& operator=(const CEditor&) = delete;

    // A document opened on the bytes before any view is made, as a window opened on a file is.
    std::unique_ptr<CCircuitDoc> OpenDocument(const Bytes& bytes)
    {
        auto doc = std::make_unique<CCircuitDoc>(&m_undo);
        doc->SetTitle(kTitle);
        std::string error;
        if (!bytes.empty())
            Require(doc->LoadFromBytes(bytes, &error), "the saved drawing cannot be read: " + error);
        CCircuitDoc* raw = doc.get();
        m_undo.Register(raw->GetUndoOwner(), kHistoryLimit,
                        [raw](const void*, const CUndoNotification& n) { raw->UndoNotifyDocument(n); });
        raw->GetSimEngine().SetServices(CSimEngineServices{&m_names, nullptr, &m_faults, nullptr});
        return doc;
    }
    void MakeView()
    {
        m_view = std::make_unique<CCircuitView>();
        m_view->resize(900, 700);
        m_view->SetScreenDpi(96, 96);
        m_view->AttachDocument(m_doc.get());
        m_view->show();
        m_view->setUpdatesEnabled(m_bPainted);
        m_view->SetZoomScale(1.0f);
        m_view->ZoomBy(nullptr, 1.0f);
        m_view->ScrollToPosition(CPoint(0, 0));
        m_item.m_pDocument = m_doc.get();
        m_historyStart = m_doc->StoreToBytes();
        m_historyStartStates = ElementStates(*m_doc, kStored | kCount | kOperated);
    }
    // Save, then open the saved bytes as a new window on the file: the old window closes.
    void Reopen()
    {
        const Bytes bytes = m_doc->StoreToBytes();
        std::unique_ptr<CCircuitDoc> reopened = OpenDocument(bytes);
        if (m_env.m_palette.m_pView == m_view.get())
            m_env.m_palette = CFakePaletteHost();
        m_view.reset();
        m_doc = std::move(reopened);
        MakeView();
    }

    // The palette serves this window; it refuses drops while the program runs a simulation.
    void Activate(bool simulating)
    {
        m_env.m_palette.m_pDocument = m_doc.get();
        m_env.m_palette.m_pView = m_view.get();
        m_env.m_palette.m_pProject = &m_item;
        m_env.m_palette.m_bSimulating = simulating;
    }

    // The main frame's start and stop of this window's drawing.
    bool StartRun()
    {
        m_names.ClearNameMaps();
        m_faults.TakeStoppingFault();
        if (!m_view->StartSimulation()) {
            m_view->OnSelectTool();
            return false;
        }
        m_view->SetPushTool();
        m_view->ClearSelection();
        m_bRunning = true;
        return true;
    }
    // The learner lets go of a held press before the stop; a fault stops the run under the held
    // button instead, and the learner lets go over the stopped drawing (LetGoAfterStop).
    void StopRun(bool letGoFirst = true)
    {
        if (!m_bRunning)
            return;
        if (m_pressed && letGoFirst) {
            Release(*m_pressed);
            m_pressed.reset();
        }
        m_view->StopSimulation();
        m_names.ClearNameMaps();
        m_view->ClearSelection();
        m_view->OnSelectTool();
        m_bRunning = false;
    }
    // The button held through the stop let go, after a move of the mouse when asked.
    void LetGoAfterStop(std::optional<QPoint> movedTo)
    {
        if (m_pressed) {
            if (movedTo)
                MoveHeld(*movedTo);
            Release(movedTo.value_or(*m_pressed));
        }
        m_pressed.reset();
    }

    QWidget* Port() { return m_view->viewport(); }
    void Press(QPoint p, Qt::KeyboardModifiers m = {}) { view_test::ViewPress(Port(), p, m); }
    void Release(QPoint p, Qt::KeyboardModifiers m = {}) { view_test::ViewRelease(Port(), p, m); }
    void Click(QPoint p, Qt::KeyboardModifiers m = {}) { view_test::ViewClick(Port(), p, m); }
    void DoubleClick(QPoint p) { view_test::ViewDoubleClick(Port(), p); }
    // A move with the left button held, to this window (QTest's move goes wherever the pointer is,
    // which may be another window of the session).
    void MoveHeld(QPoint p, Qt::KeyboardModifiers m = {})
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(p), Port()->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                          m);
        QApplication::sendEvent(Port(), &event);
    }
    void Key(Qt::Key key) { QTest::keyClick(m_view.get(), key); }
    // A command as the menu and its keys give it: only while the window enables it.
    void Command(std::uint32_t id)
    {
        CCmdUI ui(id);
        if (m_view->OnUpdateCmdUI(id, ui) && !ui.IsEnabled())
            return;
        m_view->OnCmdMsg(id);
    }
    QPoint ToClient(CPoint page)
    {
        const CPoint c = m_view->DocToClient(page);
        return {c.x, c.y};
    }

    CElectricObjList Roots() const { return m_doc->GetObjectTree().GetRoots(); }
    const CUndoStack* History() const { return m_undo.FindStack(m_doc->GetUndoOwner()); }
    // Where the push tool operates the element (its push area, at its place).
    QPoint PushPoint(const CElectricObj* o)
    {
        CRect push = o->GetPushArea().Normalized();
        const CRect symbol = o->GetSymbolRect().Normalized();
        push.OffsetRect(symbol.left, symbol.top);
        return ToClient(push.CenterPoint());
    }
    // The element the push tool finds at the element's push point: itself unless another lies over it.
    CElectricObj* PushedAt(const CElectricObj* o)
    {
        CRect push = o->GetPushArea().Normalized();
        const CRect symbol = o->GetSymbolRect().Normalized();
        push.OffsetRect(symbol.left, symbol.top);
        const CPoint at = CPoint(CDrawTool::Snap(push.CenterPoint().x, m_doc->GetSnapStep().cx),
                                 CDrawTool::Snap(push.CenterPoint().y, m_doc->GetSnapStep().cy));
        return m_doc->HitTestPushArea(at);
    }

    CEnvironment& m_env;
    bool m_bPainted = true;
    CUndoManager m_undo;
    CNameMaps m_names;
    CFaultRecorder m_faults;
    std::unique_ptr<CCircuitDoc> m_doc;
    std::unique_ptr<CCircuitView> m_view;
    CCircuitItem m_item;
    Bytes m_historyStart;
    std::vector<std::string> m_historyStartStates;
    bool m_bRunning = false;
    std::optional<QPoint> m_pressed;
};

// What a run shows of an element, by number: compared between the main window and the replay. The
// turning direction (script variable 3) is what a motor's picture turns by.
inline std::string RunLine(const CElectricObj* o)
{
    std::ostringstream out;
    out << o->GetCategory() << '/' << o->GetType() << " s" << o->GetState() << " p" << o->GetPowered();
    out << " i" << o->GetPresentCurrent() << " v" << o->GetPresentVoltage() << " a" << o->GetAccumulator() << " t"
        << o->IsTripped() << " op" << o->GetOperated() << " turn" << o->GetScriptVariable(3);
    return out.str();
}

// A circuit the sequences build across a supply: rungs side by side, each a switch or contact in
// front of a load, every load returning on one rail. While it is whole (no other terminal meets its
// junctions, and none of its own moved), a lamp, coil or motor of it is powered exactly while the
// element in front of it is closed: a motor only when two different phases reach it, wherever it
// lies on the rail.
struct CRail {
    struct CRung {
        CElectricObj* m_pSeries = nullptr;
        CElectricObj* m_pLoad = nullptr;
    };
    std::vector<CElectricObj*> m_objects; // every element and wire of it
    std::vector<CRung> m_rungs;
    // The junctions it was drawn with: the terminals (object, number) that meet at each.
    std::vector<std::vector<std::pair<const CElectricObj*, int>>> m_junctions;
};

// The element dialog on the selected element, the name typed and confirmed (a name the dialog
// refuses is cancelled).
void AnswerNameDialog(CEditor& e, const std::string& name);

// The main window, the shadow and the run's replay, with the rules (see the top of this file).
class CSession {
public:
    explicit CSession(CEnvironment& env)
        : m_env(env), m_main(env, {}), m_shadow(env, m_main.m_doc->StoreToBytes(), false)
    {
        // Every sequence starts with an empty clipboard, so that it replays alone as it ran.
        QApplication::clipboard()->clear();
        StartHistory();
    }
    ~CSession()
    {
        m_replay.reset();
        m_env.m_host.m_bSimulating = false;
    }

    bool Running() const { return m_main.m_bRunning; }
    CEditor& Main() { return m_main; }

    // ---- Operations ----

    // An edit: one action of the learner's, made in the main window and in the shadow; a step of
    // the history when it changed the drawing.
    void Edit(const std::function<void(CEditor&)>& body)
    {
        for (CEditor* e : {&m_main, &m_shadow}) {
            e->Activate(Running());
            body(*e);
        }
        NoteStep();
        AfterOperation();
    }
    // Undo or redo, in runs too: one step of the history back or forward. During a run the replay's
    // elements take the settings an undone or redone step gave back (see the relaxations).
    void UndoOrRedo(bool redo);
    // After an action in the window e: a step of the history when it changed the drawing (the
    // shadow's, which no run changes).
    void NoteStepOf(CEditor& e)
    {
        if (&e == &m_shadow)
            NoteStep();
    }
    // The element dialog on the element of that index, the name typed and confirmed (a name the
    // dialog refuses is cancelled). Outside a run it is opened from the select tool; in a run from
    // the context menu, which leaves the push tool on.
    void NameInDialog(std::size_t target, const std::string& name)
    {
        CElectricObj* named = nullptr;
        for (CEditor* e : {&m_main, &m_shadow}) {
            e->Activate(Running());
            const CElectricObjList roots = e->Roots();
            if (roots.empty())
                break;
            CElectricObj* o = roots[target % roots.size()];
            if (e == &m_main)
                named = o;
            if (!Running())
                e->m_view->OnSelectTool();
            e->m_view->Select(nullptr, false);
            e->m_view->Select(o, false);
            AnswerNameDialog(*e, name);
        }
        NoteStep();
        if (Running()) {
            DialogInReplay(named, name);
            CompareRun("the element dialog");
        }
        AfterOperation();
    }
    void Start()
    {
        if (Running())
            return AfterOperation();
        m_main.Activate(false);
        const Bytes saved = m_main.m_doc->StoreToBytes();
        const bool started = m_main.StartRun();
        auto replay = std::make_unique<CEditor>(m_env, saved, false);
        const bool replayStarted = replay->StartRun();
        Require(started == replayStarted, started
                                              ? "the drawing starts, but opened afresh from its file it does not"
                                              : "the drawing does not start, but opened afresh from its file it does");
        if (started) {
            // The shadow's selection follows the main window's, so that commands act on the same elements.
            m_shadow.m_view->ClearSelection();
            m_env.m_host.m_bSimulating = true;
            m_replay = std::move(replay);
            m_runObjects = m_main.Roots();
            m_replayObjects = m_replay->Roots();
            Require(m_runObjects.size() == m_replayObjects.size(), "the file opened afresh holds other elements");
            FindWholeRails();
            CompareRun("the start");
        }
        AfterOperation();
    }
    void Steps(int count, bool moveAfterFault = false)
    {
        if (!Running())
            return AfterOperation();
        for (int i = 0; i < count; ++i) {
            m_main.m_view->StepSimulation();
            m_replay->m_view->StepSimulation();
            ++m_env.m_host.m_nTick;
            CompareRun("a step");
            CheckRails();
            const bool stopped = m_main.m_faults.TakeStoppingFault();
            Require(stopped == m_replay->m_faults.TakeStoppingFault(),
                    stopped ? "a step stops the run with a fault, but not opened afresh from its file"
                            : "a step opened afresh from its file stops the run with a fault, but not in the window");
            if (stopped) {
                // The main frame stops the run after the step; a button the learner holds is let go
                // over the stopped drawing, after a move of the mouse when asked.
                StopRun(false, moveAfterFault ? std::optional<QPoint>(QPoint(450, 350)) : std::nullopt);
                break;
            }
        }
        AfterOperation();
    }
    // A press on the push point of the pushable element of that index, held until Release; or a
    // whole click. Where another element lies over that point in either window (a nudge in the run
    // may have moved one there), the press is not made.
    enum class PushHow { press, release, click };
    void Push(std::size_t target, PushHow how)
    {
        if (!Running())
            return AfterOperation();
        if (how == PushHow::release) {
            LetGo();
            CompareRun("a release");
            return AfterOperation();
        }
        CElectricObjList pushables;
        for (CElectricObj* o : m_main.Roots())
            if (!o->GetPushArea().Normalized().IsRectEmpty())
                pushables.push_back(o);
        if (pushables.empty() || m_main.m_pressed)
            return AfterOperation();
        CElectricObj* pushed = pushables[target % pushables.size()];
        CElectricObj* twin = ReplayTwin(pushed);
        if (m_main.PushedAt(pushed) != pushed || (twin && m_replay->PushedAt(twin) != twin))
            return AfterOperation();
        m_main.m_pressed = m_main.PushPoint(pushed);
        m_main.Press(*m_main.m_pressed);
        if (twin) {
            m_replay->m_pressed = m_replay->PushPoint(twin);
            m_replay->Press(*m_replay->m_pressed);
        }
        CompareRun("a press");
        if (how == PushHow::click) {
            LetGo();
            CompareRun("a release");
        }
        AfterOperation();
    }
    void Stop()
    {
        if (!Running())
            return AfterOperation();
        StopRun(true, std::nullopt);
        AfterOperation();
    }
    void SaveAndReopen()
    {
        if (!Running()) {
            m_main.Reopen();
            m_shadow.Reopen();
            m_rails.clear();
            StartHistory();
        }
        AfterOperation();
    }
    // The element of that index dragged with the select tool by (dx, dy), a copy of it with Ctrl; in
    // a run the learner picks the select tool first, and the release gives the push tool back.
    void DragElement(std::size_t target, QPoint by, bool copy);
    // A rail built with the palette and the wire tool (see CRail), its supply centred on the window
    // point; recorded when everything of it was placed in the main window. `place` drops the named
    // palette element centred on the point and gives it the name (none when empty).
    struct CRungKinds {
        const char* m_series;
        std::string m_seriesName;
        const char* m_load;
        std::string m_loadName;
    };
    using Place = std::function<CElectricObj*(CEditor&, const char*, QPoint, const std::string&)>;
    void BuildRail(QPoint supply, const std::vector<CRungKinds>& rungs, const Place& place);

    // 파트리스트 생성 on the drawing as it is, over the list kept from the builds before (as the main
    // frame builds it: every name drawn listed, the rows of names no longer drawn dropped); the rule:
    // no two rows share a place of the list's grid (SchematicSessionPartsList.cpp).
    void BuildPartsList();

    // ---- Rules ----
    void AfterOperation();

private:
    // What the learner saw after a step of the history: the shadow's drawing (which no run changes)
    // element by element and as a file image, and what of it the main window shows in a run too.
    struct CDrawingStep {
        std::vector<std::string> m_lines;
        std::vector<std::string> m_placed;
        Bytes m_image;
    };
    CDrawingStep ShadowStep();
    void StartHistory();
    void NoteStep();
    void CheckStep(bool redo);
    void StopRun(bool letGoFirst, std::optional<QPoint> movedTo);
    CElectricObj* ReplayTwin(const CElectricObj* o) const;
    void SyncReplay(const CElectricObj* dialogTarget);
    void DialogInReplay(CElectricObj* named, const std::string& name);
    void LetGo();
    void CompareRun(const char* after);
    void CheckSavedAndReopened(CEditor& e);
    void CheckUndoAllRedoAll(CEditor& e);
    void FindWholeRails();
    void CheckRails();

    CEnvironment& m_env;
    CEditor m_main;
    CEditor m_shadow;
    std::unique_ptr<CEditor> m_replay;
    CElectricObjList m_runObjects;         // the main window's elements at the run's start
    CElectricObjList m_replayObjects;      // their counterparts in the replay, in the same order
    std::vector<CRail> m_rails;            // of the main window
    std::vector<std::size_t> m_wholeRails; // the rails whole at the run's start
    std::vector<CDrawingStep> m_steps;     // the history's drawings, the start first
    std::size_t m_nAt = 0;                 // the step the drawing shows
    CPartMap m_parts;                      // the parts list of the builds so far
};

// How often the parts list was built, and how often over rows kept from an earlier build with rows
// made new beside them: the state in which a new row could take a kept row's place.
struct SPartsListBuilds {
    std::uint64_t built = 0;
    std::uint64_t newBesideKept = 0;
};
SPartsListBuilds& PartsListBuilds();

} // namespace schematic_random
