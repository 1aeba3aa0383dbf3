// Random operation sequences on the schematic editor, entered where its window enters: elements
// dragged from every row of the KS and IEC palettes, wires drawn with the wire tool between
// terminals and onto other wires, circuits across a supply with their loads (motors too) on a
// shared return rail, clicks, drags of elements and Ctrl-drag copies by a random distance (in runs
// too), select all, arrow keys, rotation, delete, the clipboard, names given in the element's dialog
// (in runs too), undo and redo (in runs too, bringing elements in and out of them), runs with
// pushes and steps (stopped by a short circuit under a held button too), saving and reopening, and
// the parts list built again over the list of the builds before. The rules checked
// after every operation, the windows they compare and the relaxations with their reasons are written at the top of
// SchematicSession.h. The history's limit is lifted for the run, so that "undo all" reaches the start of a sequence.
#include "SchematicSession.h"

#include <rapidcheck/state.h>

#include <cstdio>
#include <string>

namespace schematic_random {

constexpr std::uint32_t kRotateCw = 33012;
constexpr std::uint32_t kRotateCcw = 33013;
// The libraries of the palette's trees that the motor circuits take their elements from.
constexpr int kSourceLibrary = 0;
constexpr int kSwitchLibrary = 2;
constexpr int kMotorLibrary = 7;

struct CModel {};
using Op = rc::state::Command<CModel, CSession>;

// Drags the palette's element (standard 0 KS, 1 IEC) into the window and drops it with its centre on
// the window point; the element it placed, or null when the window refused it.
CElectricObj* DropElement(CEditor& e, int standard, int library, int row, QPoint centre)
{
    CCircuitTab& tab = *e.m_env.m_tab;
    tab.setCurrentIndex(standard);
    CCircuitTree* tree = tab.GetTree(standard);
    if (library >= tree->GetLibraryCount())
        return nullptr;
    QTreeWidgetItem* libraryItem = tree->GetLibraryItem(library);
    if (libraryItem->childCount() == 0)
        return nullptr;
    tree->ClickItem(libraryItem->child(row % libraryItem->childCount()));
    const int n = tree->GetCurrentLibrary()->GetSelectedIndex();
    CLibraryView* libraryView = tab.GetView(standard);
    const CRect r = tree->GetCurrentLibrary()->GetAt(n)->GetSymbolRect();
    CPoint from(r.left + r.Width() / 2 + 60, r.top + r.Height() / 2 + n * 90);
    libraryView->DocToDevice(&from, 1);
    const CElectricObjList before = e.Roots();
    DragFromPalette(libraryView->viewport(), QPoint(from.x, from.y), e.Port(), QPointF(centre));
    const CElectricObjList after = e.Roots();
    return after.size() == before.size() + 1 ? after.back() : nullptr;
}

// The palette's element of that name, given the name in its dialog when one is given; acted() after
// each of the two actions.
CElectricObj* PlaceNamed(CEditor& e, int standard, const char* element, QPoint centre, const std::string& name,
                         const std::function<void()>& acted)
{
    static const std::pair<const char*, int> libraries[] = {{"AC220V", 0}, {"PB-a", 2}, {"PB-b", 2}, {"TS-a", 2},
                                                            {"RL", 4},     {"MC", 5},   {"T-ON", 5}, {"a", 6},
                                                            {"b", 6},      {"T-a", 6},  {"IM-1P", 7}};
    int library = -1;
    for (const auto& [known, index] : libraries)
        if (std::string(known) == element)
            library = index;
    QTreeWidgetItem* item = e.m_env.m_tab->GetTree(standard)->GetLibraryItem(library);
    for (int row = 0; row < item->childCount(); ++row)
        if (item->child(row)->text(0) == QString::fromLatin1(element)) {
            CElectricObj* placed = DropElement(e, standard, library, row, centre);
            acted();
            if (placed && !name.empty()) {
                e.m_view->Select(placed, false);
                AnswerNameDialog(e, name);
                acted();
            }
            return placed;
        }
    return nullptr;
}

// ---- The operations ----

struct DropFromPalette : Op {
    int standard = *rc::gen::inRange(0, 2);
    int library = *rc::gen::inRange(0, 13);
    int row = *rc::gen::inRange(0, 64);
    int column = *rc::gen::inRange(0, 8);
    int line = *rc::gen::inRange(0, 6);

    void run(const CModel&, CSession& s) const override
    {
        // The palette refuses drops while a run goes on.
        s.Edit([this](CEditor& e) {
            if (!e.m_env.m_palette.m_bSimulating)
                DropElement(e, standard, library, row, QPoint(100 * column + 95, 100 * line + 95));
        });
    }
    void show(std::ostream& os) const override
    {
        os << "DropFromPalette(" << (standard == 0 ? "KS" : "IEC") << ", library " << library << ", row " << row
           << ", at " << column << "/" << line << ")";
    }
};

// A circuit across a supply: one to three rungs, each a switch or contact in front of a lamp, coil,
// timer or motor, the loads on one return rail; the elements take names from the names the element
// dialogs give, so that contacts follow coils and timers of other rungs and rails.
struct DropRail : Op {
    int standard = *rc::gen::inRange(0, 2);
    int column = *rc::gen::inRange(0, 5);
    int line = *rc::gen::inRange(0, 3);
    std::vector<int> rungs = *rc::gen::container<std::vector<int>>(static_cast<std::size_t>(*rc::gen::inRange(1, 4)),
                                                                   rc::gen::inRange(0, 6 * 5 * 5 * 5));

    static constexpr const char* kSeries[] = {"PB-a", "PB-b", "TS-a", "a", "b", "T-a"};
    static constexpr const char* kLoads[] = {"IM-1P", "RL", "MC", "T-ON", "IM-1P"};
    static constexpr const char* kNames[] = {"", "MC", "T1", "PB1", "X"};

    void run(const CModel&, CSession& s) const override
    {
        // A drawing whose standard is chosen takes only that standard's elements.
        const std::int32_t chosen = s.Main().m_doc->GetSymbolStandard();
        const int used = chosen == 0 || chosen == 1 ? chosen : standard;
        std::vector<CSession::CRungKinds> kinds;
        for (int rung : rungs)
            kinds.push_back({kSeries[rung % 6], kNames[rung / 30 % 5], kLoads[rung / 6 % 5], kNames[rung / 150 % 5]});
        if (column + static_cast<int>(kinds.size()) > 7)
            kinds.resize(static_cast<std::size_t>(7 - column));
        s.BuildRail(QPoint(100 * column + 95, 100 * line + 95), kinds,
                    [used, &s](CEditor& e, const char* element, QPoint centre, const std::string& name) {
                        return PlaceNamed(e, used, element, centre, name, [&] { s.NoteStepOf(e); });
                    });
    }
    void show(std::ostream& os) const override
    {
        os << "DropRail(" << (standard == 0 ? "KS" : "IEC") << ", at " << column << "/" << line;
        for (int rung : rungs)
            os << ", " << kSeries[rung % 6] << " '" << kNames[rung / 30 % 5] << "' over " << kLoads[rung / 6 % 5]
               << " '" << kNames[rung / 150 % 5] << "'";
        os << ")";
    }
};

// The points a wire may start or end at: the elements' terminals, the wires' vertices and the
// middles of the wires' segments (where a wire drawn there splits the one it meets).
std::vector<CPoint> WirePoints(CEditor& e)
{
    std::vector<CPoint> points;
    const CSize snap = e.m_doc->GetSnapStep();
    for (CElectricObj* o : e.Roots()) {
        if (auto* wire = dynamic_cast<CWireObj*>(o)) {
            const std::vector<CPoint>& v = wire->GetPoints();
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

struct DrawWire : Op {
    int from = *rc::gen::inRange(0, 1000);
    int to = *rc::gen::inRange(0, 1000);

    void run(const CModel&, CSession& s) const override
    {
        // The wire tool is refused while a run goes on.
        s.Edit([this, &s](CEditor& e) {
            const std::vector<CPoint> points = WirePoints(e);
            if (s.Running() || points.empty())
                return;
            e.m_view->SetTool(ToolId::wire);
            e.Click(e.ToClient(points[from % points.size()]));
            e.DoubleClick(e.ToClient(points[to % points.size()]));
            e.m_view->OnSelectTool();
        });
    }
    void show(std::ostream& os) const override { os << "DrawWire(" << from << ", " << to << ")"; }
};

struct ClickOn : Op {
    int target = *rc::gen::inRange(0, 1000);
    bool shift = *rc::gen::inRange(0, 4) == 0;

    void run(const CModel&, CSession& s) const override
    {
        // While a run goes on, the push tool takes the clicks.
        s.Edit([this, &s](CEditor& e) {
            if (s.Running())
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
// the clipboard. The window keeps them while a run goes on (the view itself refuses the clipboard).
struct WindowCommand : Op {
    int which = *rc::gen::inRange(0, 11);

    static const char* Name(int which)
    {
        static const char* const names[] = {"SelectAll", "Left",   "Right", "Up",  "Down", "RotateCw",
                                            "RotateCcw", "Delete", "Copy",  "Cut", "Paste"};
        return names[which];
    }
    void run(const CModel&, CSession& s) const override
    {
        s.Edit([this](CEditor& e) {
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

// Undo or redo, in runs too.
struct UndoRedo : Op {
    bool redo = *rc::gen::arbitrary<bool>();
    int times = *rc::gen::inRange(1, 4);

    void run(const CModel&, CSession& s) const override
    {
        for (int i = 0; i < times; ++i)
            s.UndoOrRedo(redo);
    }
    void show(std::ostream& os) const override { os << (redo ? "Redo x" : "Undo x") << times; }
};

// Elements taken out before a run and brought back in it: undone and then redone, or cut and then
// brought back by undo. Either way they join the running drawing.
struct BringBackInRun : Op {
    bool cut = *rc::gen::arbitrary<bool>();
    int target = *rc::gen::inRange(0, 1000);
    int times = *rc::gen::inRange(1, 4);

    void run(const CModel&, CSession& s) const override
    {
        if (s.Running() || s.Main().Roots().empty())
            return s.AfterOperation();
        if (cut) {
            s.Edit([this](CEditor& e) {
                const CElectricObjList roots = e.Roots();
                e.m_view->Select(roots[target % roots.size()], false);
                e.Command(ZarvoCmd::EditCut);
            });
        } else {
            for (int i = 0; i < times; ++i)
                s.UndoOrRedo(false);
        }
        s.Start();
        for (int i = 0; i < (cut ? 1 : times); ++i)
            s.UndoOrRedo(!cut);
    }
    void show(std::ostream& os) const override
    {
        if (cut)
            os << "Cut(" << target << "), Start, Undo";
        else
            os << "Undo x" << times << ", Start, Redo x" << times;
    }
};

// The element's name typed into its setting dialog and confirmed, in runs too.
struct NameInDialog : Op {
    int target = *rc::gen::inRange(0, 1000);
    int name = *rc::gen::inRange(0, 4);

    void run(const CModel&, CSession& s) const override
    {
        static const char* const names[] = {"MC", "T1", "X", "PB1"};
        s.NameInDialog(static_cast<std::size_t>(target), names[name]);
    }
    void show(std::ostream& os) const override { os << "NameInDialog(" << target << ", " << name << ")"; }
};

// The main frame's start: the run takes the push tool with nothing selected.
struct Start : Op {
    void run(const CModel&, CSession& s) const override { s.Start(); }
    void show(std::ostream& os) const override { os << "Start"; }
};

// Steps; when a fault stops the run under a held button, the learner lets go where it was held or
// after a move of the mouse.
struct Steps : Op {
    int count = *rc::gen::inRange(1, 6);
    bool moveAfterFault = *rc::gen::arbitrary<bool>();
    void run(const CModel&, CSession& s) const override { s.Steps(count, moveAfterFault); }
    void show(std::ostream& os) const override
    {
        os << "Steps(" << count << (moveAfterFault ? ", moving after a fault)" : ")");
    }
};

// An element dragged with the select tool by a random distance, or a copy of it with Ctrl, stopped
// and running.
struct DragElement : Op {
    int target = *rc::gen::inRange(0, 1000);
    int dx = *rc::gen::inRange(-200, 201);
    int dy = *rc::gen::inRange(-200, 201);
    bool copy = *rc::gen::arbitrary<bool>();

    void run(const CModel&, CSession& s) const override
    {
        s.DragElement(static_cast<std::size_t>(target), QPoint(dx, dy), copy);
    }
    void show(std::ostream& os) const override
    {
        os << (copy ? "CtrlDrag(" : "Drag(") << target << ", by " << dx << "/" << dy << ")";
    }
};

// A press on an element's push area, held until Release; or a whole click.
struct PushArea : Op {
    int target = *rc::gen::inRange(0, 1000);
    int how = *rc::gen::inRange(0, 3); // 0 press, 1 release, 2 click

    void run(const CModel&, CSession& s) const override
    {
        s.Push(static_cast<std::size_t>(target), how == 0   ? CSession::PushHow::press
                                                 : how == 1 ? CSession::PushHow::release
                                                            : CSession::PushHow::click);
    }
    void show(std::ostream& os) const override
    {
        os << (how == 0 ? "PushPress(" : how == 1 ? "PushRelease(" : "PushClick(") << target << ")";
    }
};

// The main frame's stop.
struct Stop : Op {
    void run(const CModel&, CSession& s) const override { s.Stop(); }
    void show(std::ostream& os) const override { os << "Stop"; }
};

// 파트리스트 생성, after whatever was drawn, renamed or deleted since the last build.
struct BuildPartsList : Op {
    void run(const CModel&, CSession& s) const override { s.BuildPartsList(); }
    void show(std::ostream& os) const override { os << "BuildPartsList"; }
};

struct SaveAndReopen : Op {
    void run(const CModel&, CSession& s) const override { s.SaveAndReopen(); }
    void show(std::ostream& os) const override { os << "SaveAndReopen"; }
};

} // namespace schematic_random

TEST(SchematicEditor, RandomOperationSequencesKeepEveryRule)
{
    using namespace schematic_random;
    CEnvironment env;
    zarvo::test::CheckRandomSequences(
        [&env] {
            CSession session(env);
            rc::state::check(
                CModel{}, session,
                rc::state::gen::execOneOfWithArgs<DropFromPalette, DropFromPalette, DropFromPalette, DropRail, DrawWire,
                                                  DrawWire, DrawWire, ClickOn, WindowCommand, WindowCommand, UndoRedo,
                                                  BringBackInRun, NameInDialog, Start, Steps, PushArea, PushArea, Stop,
                                                  SaveAndReopen, DragElement, DragElement, BuildPartsList>());
            // A run left going ends as the window's close would end it.
            session.Stop();
        },
        1000, 100);
    std::printf("parts list: built %llu times, %llu of them with new rows beside rows kept from a build before\n",
                static_cast<unsigned long long>(PartsListBuilds().built),
                static_cast<unsigned long long>(PartsListBuilds().newBesideKept));
}
