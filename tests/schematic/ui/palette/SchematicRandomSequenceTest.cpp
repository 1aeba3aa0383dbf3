// Random operation sequences on the schematic editor, entered where its window enters: elements
// dragged from every row of the KS and IEC palettes, wires drawn with the wire tool between
// terminals and onto other wires, clicks, select all, arrow keys, rotation, delete, the clipboard,
// names given in the element's dialog, undo and redo, runs with pushes and steps, and saving and
// reopening. After every operation the rules that need no expected values are checked:
//   - save, reopen and save give the same bytes;
//   - undo all gives the drawing the history started from, redo all the drawing before the undos;
//   - the stop gives every element its state of the start, and the drawing its image of the start
//     (unless the run was edited: delete, rotate, nudge, undo and redo stay available while running);
//   - the same run on a freshly opened copy of the starting drawing, operation by operation, gives
//     every element the same state and the drawing the same bytes.
// The history's limit is lifted for the run, so that "undo all" reaches the start of a sequence.
#include "../ViewTestSupport.h"
#include "FakePaletteHost.h"

#include "model/CNameMaps.h"
#include "model/CSimEngine.h"
#include "model/ui/dialogs/CElementDlgBase.h"
#include "platform/doc/CommandIds.h"
#include "schematic/CCircuitItem.h"
#include "schematic/commands/CUndoStack.h"
#include "schematic/ui/palette/CCircuitTab.h"
#include "schematic/ui/palette/CCircuitTree.h"
#include "schematic/ui/palette/CLibraryView.h"
#include "schematic/ui/palette/IPaletteHost.h"
#include "tests/support/RandomSequences.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidgetItem>

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace schematic_random {

using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kHistoryLimit = 1000000;
constexpr std::uint32_t kRotateCw = 33012;
constexpr std::uint32_t kRotateCcw = 33013;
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

// Everything a user could see of one element: its place, name and state. The trip flag may be left
// out: a tripped element keeps its red cross from the stop until the next start, so the learner
// sees what tripped.
std::string ElementStates(CCircuitDoc& doc, bool withTrip = true)
{
    std::ostringstream out;
    for (CElectricObj* o = doc.GetObjectTree().GetFirstRoot(); o; o = CCircuitObjectTree::GetNextRoot(o)) {
        const CRect r = o->GetSymbolRect();
        out << o->GetCategory() << '/' << o->GetType() << " '" << o->GetName() << "' [" << r.left << ',' << r.top << ','
            << r.right << ',' << r.bottom << "] s" << o->GetState() << " p" << o->GetPowered() << " i"
            << o->GetPresentCurrent() << " v" << o->GetPresentVoltage() << " t" << (withTrip ? o->IsTripped() : 0)
            << " a" << o->GetAccumulator() << " set" << o->GetSetValue() << " op" << o->GetOperated();
        // A wire's colour is the phase it carried, shown only while it is powered in a run.
        if (!dynamic_cast<CWireObj*>(o))
            out << " c" << o->GetColor();
        out << '\n';
    }
    return out.str();
}

// One schematic window: its document with its history, the view and the project entry that the
// palette's standard rule reads.
class CEditor {
public:
    CEditor(CEnvironment& env, const Bytes& opened) : m_env(env)
    {
        m_doc = OpenDocument(opened);
        MakeView();
    }
    ~CEditor()
    {
        if (m_env.m_palette.m_pView == m_view.get())
            m_env.m_palette = CFakePaletteHost();
        m_view.reset();
        m_doc.reset();
    }

    // A document opened on the bytes before any view is made, as a window opened on a file is.
    std::unique_ptr<CCircuitDoc> OpenDocument(const Bytes& bytes)
    {
        auto doc = std::make_unique<CCircuitDoc>(&m_undo);
        doc->SetTitle(kTitle);
        std::string error;
        if (!bytes.empty())
            RC_ASSERT(doc->LoadFromBytes(bytes, &error));
        CCircuitDoc* raw = doc.get();
        m_undo.Register(raw->GetUndoOwner(), kHistoryLimit,
                        [raw](const void*, const CUndoNotification& n) { raw->UndoNotifyDocument(n); });
        raw->GetSimEngine().SetServices(CSimEngineServices{&m_names, nullptr, nullptr, nullptr});
        return doc;
    }
    void MakeView()
    {
        m_view = std::make_unique<CCircuitView>();
        m_view->resize(900, 700);
        m_view->SetScreenDpi(96, 96);
        m_view->AttachDocument(m_doc.get());
        m_view->show();
        m_view->SetZoomScale(1.0f);
        m_view->ZoomBy(nullptr, 1.0f);
        m_view->ScrollToPosition(CPoint(0, 0));
        m_item.m_pDocument = m_doc.get();
        m_historyStart = m_doc->StoreToBytes();
        m_historyStartStates = ElementStates(*m_doc, false);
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

    // The palette serves this window.
    void Activate()
    {
        m_env.m_palette.m_pDocument = m_doc.get();
        m_env.m_palette.m_pView = m_view.get();
        m_env.m_palette.m_pProject = &m_item;
        m_env.m_palette.m_bSimulating = m_bRunning;
    }

    QWidget* Port() { return m_view->viewport(); }
    void Press(QPoint p, Qt::KeyboardModifiers m = {}) { view_test::ViewPress(Port(), p, m); }
    void Release(QPoint p, Qt::KeyboardModifiers m = {}) { view_test::ViewRelease(Port(), p, m); }
    void Click(QPoint p, Qt::KeyboardModifiers m = {}) { view_test::ViewClick(Port(), p, m); }
    void DoubleClick(QPoint p) { view_test::ViewDoubleClick(Port(), p); }
    void Key(Qt::Key key) { QTest::keyClick(m_view.get(), key); }
    void Command(std::uint32_t id) { m_view->OnCmdMsg(id); }
    QPoint ToClient(CPoint page)
    {
        const CPoint c = m_view->DocToClient(page);
        return {c.x, c.y};
    }

    CElectricObjList Roots() const { return m_doc->GetObjectTree().GetRoots(); }
    // The points a wire may start or end at: the elements' terminals, the wires' vertices and the
    // middles of the wires' segments (where a wire drawn there splits the one it meets).
    std::vector<CPoint> WirePoints()
    {
        std::vector<CPoint> points;
        const CSize snap = m_doc->GetSnapStep();
        for (CElectricObj* o : Roots()) {
            if (auto* wire = dynamic_cast<CWireObj*>(o)) {
                const std::vector<CPoint>& v = wire->GetPoints();
                if (v.empty())
                    continue;
                // Every vertex: the ends, and the corners (where a wire drawn there splits the one
                // it meets at its corner).
                points.insert(points.end(), v.begin(), v.end());
                for (std::size_t i = 0; i + 1 < v.size(); ++i) {
                    CPoint middle((v[i].x + v[i + 1].x) / 2, (v[i].y + v[i + 1].y) / 2);
                    middle = CPoint(CDrawTool::Snap(middle.x, snap.cx), CDrawTool::Snap(middle.y, snap.cy));
                    if (CWireObj::PointOnSegment(middle.x, middle.y, v[i].x, v[i].y, v[i + 1].x, v[i + 1].y))
                        points.push_back(middle);
                }
                continue;
            }
            for (int t = 0; t < o->GetTerminalCount(); ++t)
                points.push_back(o->GetTerminal(t)->GetPosition());
        }
        return points;
    }
    // The elements with an area the push tool operates.
    CElectricObjList Pushables() const
    {
        CElectricObjList found;
        for (CElectricObj* o : Roots())
            if (!o->GetPushArea().Normalized().IsRectEmpty())
                found.push_back(o);
        return found;
    }
    QPoint PushPoint(CElectricObj* o)
    {
        CRect push = o->GetPushArea().Normalized();
        const CRect symbol = o->GetSymbolRect().Normalized();
        push.OffsetRect(symbol.left, symbol.top);
        return ToClient(push.CenterPoint());
    }

    CEnvironment& m_env;
    CUndoManager m_undo;
    CNameMaps m_names;
    std::unique_ptr<CCircuitDoc> m_doc;
    std::unique_ptr<CCircuitView> m_view;
    CCircuitItem m_item;
    Bytes m_historyStart;
    std::string m_historyStartStates;
    bool m_bRunning = false;
    Bytes m_startImage;
    std::string m_startStates;
    std::optional<QPoint> m_pressed;
    // An edit made while running (delete, undo, a nudge...) changes what the stop gives back.
    bool m_bEditedInRun = false;
};

// The window under test and its twin, opened on the same starting bytes: every operation runs on
// both, and both must agree after it.
struct CPair {
    explicit CPair(CEnvironment& env) : m_main(env, {}), m_twin(env, m_main.m_doc->StoreToBytes()) {}
    CEditor m_main;
    CEditor m_twin;
};

struct CModel {};
using Op = rc::state::Command<CModel, CPair>;

// ---- The rules ----

void CheckSaveReopenSave(CEditor& e)
{
    const Bytes saved = e.m_doc->StoreToBytes();
    CUndoManager history;
    CCircuitDoc reopened(&history);
    std::string error;
    RC_ASSERT(reopened.LoadFromBytes(saved, &error));
    RC_ASSERT(reopened.StoreToBytes() == saved);
}

// The drawing's image without its symbol standard: the first element dropped decides the standard,
// and undo leaves it decided (an emptied drawing still takes either standard).
Bytes WithoutStandard(const Bytes& bytes)
{
    CUndoManager history;
    CCircuitDoc scratch(&history);
    RC_ASSERT(scratch.LoadFromBytes(bytes));
    scratch.SetSymbolStandard(3);
    return scratch.StoreToBytes();
}

void CheckUndoAllRedoAll(CEditor& e)
{
    if (e.m_bRunning || e.m_view->GetDrawnWire())
        return;
    const Bytes now = e.m_doc->StoreToBytes();
    const std::string nowStates = ElementStates(*e.m_doc, false);
    const CUndoStack* stack = e.m_undo.FindStack(e.m_doc->GetUndoOwner());
    RC_ASSERT(stack != nullptr);
    const std::size_t done = stack->GetUndoCount();
    for (std::size_t i = 0; i < done; ++i)
        e.Command(ZarvoCmd::EditUndo);
    RC_ASSERT(stack->GetUndoCount() == 0u);
    RC_ASSERT(ElementStates(*e.m_doc, false) == e.m_historyStartStates);
    RC_ASSERT(WithoutStandard(e.m_doc->StoreToBytes()) == WithoutStandard(e.m_historyStart));
    for (std::size_t i = 0; i < done; ++i)
        e.Command(ZarvoCmd::EditRedo);
    RC_ASSERT(stack->GetUndoCount() == done);
    RC_ASSERT(ElementStates(*e.m_doc, false) == nowStates);
    RC_ASSERT(e.m_doc->StoreToBytes() == now);
}

void CheckRules(CPair& pair)
{
    ++zarvo::test::OperationsRun();
    for (CEditor* e : {&pair.m_main, &pair.m_twin}) {
        CheckSaveReopenSave(*e);
        CheckUndoAllRedoAll(*e);
    }
    RC_ASSERT(pair.m_main.m_bRunning == pair.m_twin.m_bRunning);
    RC_ASSERT(ElementStates(*pair.m_main.m_doc) == ElementStates(*pair.m_twin.m_doc));
    RC_ASSERT(pair.m_main.m_doc->StoreToBytes() == pair.m_twin.m_doc->StoreToBytes());
}

// Runs the operation on both windows, then checks the rules.
template <class Body> void OnBoth(CPair& pair, const Body& body)
{
    for (CEditor* e : {&pair.m_main, &pair.m_twin}) {
        e->Activate();
        body(*e);
    }
    CheckRules(pair);
}

// ---- The operations ----

struct DropFromPalette : Op {
    int standard = *rc::gen::inRange(0, 2);
    int library = *rc::gen::inRange(0, 13);
    int row = *rc::gen::inRange(0, 64);
    int column = *rc::gen::inRange(0, 8);
    int line = *rc::gen::inRange(0, 6);

    void run(const CModel&, CPair& pair) const override
    {
        OnBoth(pair, [this](CEditor& e) {
            if (e.m_bRunning)
                return;
            CCircuitTab& tab = *e.m_env.m_tab;
            tab.setCurrentIndex(standard);
            CCircuitTree* tree = tab.GetTree(standard);
            if (library >= tree->GetLibraryCount())
                return;
            QTreeWidgetItem* libraryItem = tree->GetLibraryItem(library);
            if (libraryItem->childCount() == 0)
                return;
            tree->ClickItem(libraryItem->child(row % libraryItem->childCount()));
            const int n = tree->GetCurrentLibrary()->GetSelectedIndex();
            CLibraryView* libraryView = tab.GetView(standard);
            const CRect r = tree->GetCurrentLibrary()->GetAt(n)->GetSymbolRect();
            CPoint centre(r.left + r.Width() / 2 + 60, r.top + r.Height() / 2 + n * 90);
            libraryView->DocToDevice(&centre, 1);
            QWidget* palette = libraryView->viewport();
            QTest::mousePress(palette, Qt::LeftButton, {}, QPoint(centre.x, centre.y));
            const QPointF global = e.Port()->mapToGlobal(QPointF(100 * column + 95, 100 * line + 95));
            QMouseEvent move(QEvent::MouseMove, palette->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(palette, &move);
            QMouseEvent release(QEvent::MouseButtonRelease, palette->mapFromGlobal(global), global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(palette, &release);
        });
    }
    void show(std::ostream& os) const override
    {
        os << "DropFromPalette(" << (standard == 0 ? "KS" : "IEC") << ", library " << library << ", row " << row
           << ", at " << column << "/" << line << ")";
    }
};

struct DrawWire : Op {
    int from = *rc::gen::inRange(0, 1000);
    int to = *rc::gen::inRange(0, 1000);

    void run(const CModel&, CPair& pair) const override
    {
        OnBoth(pair, [this](CEditor& e) {
            if (e.m_bRunning)
                return;
            const std::vector<CPoint> points = e.WirePoints();
            if (points.empty())
                return;
            const CPoint a = points[from % points.size()];
            const CPoint b = points[to % points.size()];
            e.m_view->SetTool(ToolId::wire);
            e.Click(e.ToClient(a));
            e.DoubleClick(e.ToClient(b));
            e.m_view->OnSelectTool();
        });
    }
    void show(std::ostream& os) const override { os << "DrawWire(" << from << ", " << to << ")"; }
};

struct ClickOn : Op {
    int target = *rc::gen::inRange(0, 1000);
    bool shift = *rc::gen::inRange(0, 4) == 0;

    void run(const CModel&, CPair& pair) const override
    {
        OnBoth(pair, [this](CEditor& e) {
            if (e.m_bRunning)
                return;
            const CElectricObjList roots = e.Roots();
            e.m_view->OnSelectTool();
            QPoint at(880, 680); // the empty corner of the page
            if (target % (roots.size() + 1) < roots.size()) {
                CElectricObj* o = roots[target % (roots.size() + 1)];
                const CRect r = o->GetSymbolRect().Normalized();
                if (auto* wire = dynamic_cast<CWireObj*>(o); wire && !wire->GetPoints().empty())
                    at = e.ToClient(wire->GetPoints().front());
                else
                    at = e.ToClient(r.CenterPoint());
            }
            e.Click(at, shift ? Qt::ShiftModifier : Qt::NoModifier);
        });
    }
    void show(std::ostream& os) const override { os << "ClickOn(" << target << (shift ? ", shift)" : ")"); }
};

// Keys and commands of the window that need no target: select all, the arrows, rotation, delete,
// the clipboard, undo and redo.
struct WindowCommand : Op {
    int which = *rc::gen::inRange(0, 11);

    static const char* Name(int which)
    {
        static const char* const names[] = {"SelectAll", "Left",   "Right", "Up",  "Down", "RotateCw",
                                            "RotateCcw", "Delete", "Copy",  "Cut", "Paste"};
        return names[which];
    }
    void run(const CModel&, CPair& pair) const override
    {
        OnBoth(pair, [this](CEditor& e) {
            // The window keeps these while a run goes on (the view itself refuses the clipboard).
            e.m_bEditedInRun = e.m_bEditedInRun || e.m_bRunning;
            switch (which) {
            case 0: e.Command(ZarvoCmd::EditSelectAll); break;
            case 1: e.Key(Qt::Key_Left); break;
            case 2: e.Key(Qt::Key_Right); break;
            case 3: e.Key(Qt::Key_Up); break;
            case 4: e.Key(Qt::Key_Down); break;
            case 5: e.Command(kRotateCw); break;
            case 6: e.Command(kRotateCcw); break;
            case 7: e.Key(Qt::Key_Delete); break;
            case 8: e.Command(ZarvoCmd::EditCopy); break;
            case 9: e.Command(ZarvoCmd::EditCut); break;
            default: e.Command(ZarvoCmd::EditPaste); break;
            }
        });
    }
    void show(std::ostream& os) const override { os << Name(which); }
};

struct UndoRedo : Op {
    bool redo = *rc::gen::arbitrary<bool>();
    int times = *rc::gen::inRange(1, 4);

    void run(const CModel&, CPair& pair) const override
    {
        OnBoth(pair, [this](CEditor& e) {
            e.m_bEditedInRun = e.m_bEditedInRun || e.m_bRunning;
            for (int i = 0; i < times; ++i)
                e.Command(redo ? ZarvoCmd::EditRedo : ZarvoCmd::EditUndo);
        });
    }
    void show(std::ostream& os) const override { os << (redo ? "Redo x" : "Undo x") << times; }
};

// The element's name typed into its setting dialog and confirmed; a name the dialog refuses is
// cancelled.
struct NameInDialog : Op {
    int target = *rc::gen::inRange(0, 1000);
    int name = *rc::gen::inRange(0, 4);

    void run(const CModel&, CPair& pair) const override
    {
        static const char* const names[] = {"MC", "T1", "X", "PB1"};
        OnBoth(pair, [this](CEditor& e) {
            if (e.m_bRunning)
                return;
            const CElectricObjList roots = e.Roots();
            if (roots.empty())
                return;
            CElectricObj* o = roots[target % roots.size()];
            e.m_view->OnSelectTool();
            e.m_view->Select(nullptr, false);
            e.m_view->Select(o, false);
            QTimer answer;
            answer.setSingleShot(true);
            QObject::connect(&answer, &QTimer::timeout, [this] {
                auto* dlg = qobject_cast<CElementDlgBase*>(QApplication::activeModalWidget());
                if (!dlg)
                    return;
                if (auto* edit = qobject_cast<QLineEdit*>(dlg->GetDlgItem(kNameEdit)))
                    edit->setText(QString::fromUtf8(names[name]));
                if (auto* ok = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(CElementDlgBase::IDOK)))
                    ok->click();
                if (dlg->isVisible())
                    dlg->reject();
            });
            answer.start(0);
            e.Command(ZarvoCmd::ObjectProperties);
            answer.stop();
        });
    }
    void show(std::ostream& os) const override { os << "NameInDialog(" << target << ", " << name << ")"; }
};

// The main frame's start: the run takes the push tool with nothing selected.
struct Start : Op {
    void run(const CModel&, CPair& pair) const override
    {
        OnBoth(pair, [](CEditor& e) {
            if (e.m_bRunning)
                return;
            e.m_startImage = e.m_doc->StoreToBytes();
            e.m_startStates = ElementStates(*e.m_doc, false);
            e.m_bEditedInRun = false;
            if (!e.m_view->StartSimulation()) {
                e.m_view->OnSelectTool();
                return;
            }
            e.m_view->SetPushTool();
            e.m_view->ClearSelection();
            e.m_bRunning = true;
            e.m_env.m_host.m_bSimulating = true;
        });
    }
    void show(std::ostream& os) const override { os << "Start"; }
};

struct Steps : Op {
    int count = *rc::gen::inRange(1, 6);
    void run(const CModel&, CPair& pair) const override
    {
        OnBoth(pair, [this](CEditor& e) {
            if (!e.m_bRunning)
                return;
            for (int i = 0; i < count; ++i) {
                e.m_view->StepSimulation();
                ++e.m_env.m_host.m_nTick;
            }
        });
    }
    void show(std::ostream& os) const override { os << "Steps(" << count << ")"; }
};

// A press on an element's push area, held until Release; or a whole click.
struct PushArea : Op {
    int target = *rc::gen::inRange(0, 1000);
    int how = *rc::gen::inRange(0, 3); // 0 press, 1 release, 2 click

    void run(const CModel&, CPair& pair) const override
    {
        OnBoth(pair, [this](CEditor& e) {
            if (!e.m_bRunning)
                return;
            if (how == 1) {
                if (e.m_pressed)
                    e.Release(*e.m_pressed);
                e.m_pressed.reset();
                return;
            }
            const CElectricObjList pushables = e.Pushables();
            if (pushables.empty() || e.m_pressed)
                return;
            const QPoint at = e.PushPoint(pushables[target % pushables.size()]);
            e.Press(at);
            if (how == 2)
                e.Release(at);
            else
                e.m_pressed = at;
        });
    }
    void show(std::ostream& os) const override
    {
        os << (how == 0 ? "PushPress(" : how == 1 ? "PushRelease(" : "PushClick(") << target << ")";
    }
};

// The main frame's stop; the drawing must be back at its start.
struct Stop : Op {
    void run(const CModel&, CPair& pair) const override
    {
        for (CEditor* e : {&pair.m_main, &pair.m_twin}) {
            if (!e->m_bRunning)
                continue;
            if (e->m_pressed)
                e->Release(*e->m_pressed);
            e->m_pressed.reset();
            e->m_view->StopSimulation();
            e->m_view->ClearSelection();
            e->m_view->OnSelectTool();
            e->m_bRunning = false;
            e->m_env.m_host.m_bSimulating = false;
            if (e->m_bEditedInRun)
                continue;
            RC_ASSERT(ElementStates(*e->m_doc, false) == e->m_startStates);
            RC_ASSERT(e->m_doc->StoreToBytes() == e->m_startImage);
        }
        CheckRules(pair);
    }
    void show(std::ostream& os) const override { os << "Stop"; }
};

struct SaveAndReopen : Op {
    void run(const CModel&, CPair& pair) const override
    {
        OnBoth(pair, [](CEditor& e) {
            if (!e.m_bRunning)
                e.Reopen();
        });
    }
    void show(std::ostream& os) const override { os << "SaveAndReopen"; }
};

} // namespace schematic_random

TEST(SchematicEditor, RandomOperationSequencesKeepEveryRule)
{
    using namespace schematic_random;
    CEnvironment env;
    zarvo::test::CheckRandomSequences(
        [&env] {
            CPair pair(env);
            rc::state::check(CModel{}, pair,
                             rc::state::gen::execOneOfWithArgs<DropFromPalette, DropFromPalette, DropFromPalette,
                                                               DrawWire, DrawWire, DrawWire, ClickOn, WindowCommand,
                                                               WindowCommand, UndoRedo, NameInDialog, Start, Steps,
                                                               PushArea, PushArea, Stop, SaveAndReopen>());
            // A run left going ends as the window's close would end it.
            Stop().run(CModel{}, pair);
        },
        1000, 100);
}
