// The rules of the schematic window's random sequences and the operations that need more than one
// window (see SchematicSession.h).
#include "SchematicSession.h"

#include <algorithm>
#include <map>
#include <set>

namespace schematic_random {

namespace {

// The drawing's image without its symbol standard: the first element dropped decides the standard,
// and undo leaves it decided (an emptied drawing still takes either standard).
Bytes ImageWithoutStandard(const Bytes& bytes)
{
    CUndoManager history;
    CCircuitDoc scratch(&history);
    Require(scratch.LoadFromBytes(bytes), "a saved drawing cannot be read");
    scratch.SetSymbolStandard(3);
    return scratch.StoreToBytes();
}

// Every terminal of the drawing's objects, by where it lies.
std::map<std::pair<int, int>, std::set<std::pair<const CElectricObj*, int>>>
TerminalsByPlace(const CElectricObjList& roots)
{
    std::map<std::pair<int, int>, std::set<std::pair<const CElectricObj*, int>>> places;
    for (const CElectricObj* o : roots)
        for (int t = 0; t < o->GetTerminalCount(); ++t) {
            const CPoint p = o->GetTerminal(t)->GetPosition();
            places[{p.x, p.y}].insert({o, t});
        }
    return places;
}

} // namespace

void AnswerNameDialog(CEditor& e, const std::string& name)
{
    AnswerElementDialog({{{kNameEdit, name}}, {}}, [&e] { e.Command(ZarvoCmd::ObjectProperties); });
}

// ---- The history ----

CSession::CDrawingStep CSession::ShadowStep()
{
    return {ElementStates(*m_shadow.m_doc, kStored | kCount | kOperated), ElementStates(*m_shadow.m_doc, kPlaced),
            m_shadow.m_doc->StoreToBytes()};
}

void CSession::StartHistory()
{
    m_steps.assign(1, ShadowStep());
    m_nAt = 0;
}

void CSession::NoteStep()
{
    // A wire still being drawn is no step yet: it is one when it is finished.
    if (m_shadow.m_view->GetDrawnWire())
        return;
    CDrawingStep now = ShadowStep();
    const CDrawingStep& at = m_steps[m_nAt];
    // The standard the first element decided stays decided when undo takes the element away.
    if (now.m_lines != at.m_lines ||
        (now.m_image != at.m_image && ImageWithoutStandard(now.m_image) != ImageWithoutStandard(at.m_image))) {
        m_steps.resize(m_nAt + 1);
        m_steps.push_back(std::move(now));
        ++m_nAt;
    }
    const CUndoStack* stack = m_shadow.History();
    Require(stack && stack->GetUndoCount() == m_nAt,
            "the drawing has changed in " + std::to_string(m_nAt) + " steps, but there are " +
                std::to_string(stack ? stack->GetUndoCount() : 0) + " steps to undo");
}

void CSession::CheckStep(bool redo)
{
    const std::string what = redo ? "the redo does not give back the drawing the undo took: "
                                  : "the undo does not give back the drawing before the step: ";
    const CDrawingStep& step = m_steps[m_nAt];
    std::string d = FirstDifference(step.m_lines, ElementStates(*m_shadow.m_doc, kStored | kCount | kOperated));
    Require(d.empty(), what + d);
    const Bytes image = m_shadow.m_doc->StoreToBytes();
    Require(image == step.m_image || ImageWithoutStandard(image) == ImageWithoutStandard(step.m_image),
            what + "another file image");
    // In a run too, the main window shows the step's drawing, with what the run shows of it.
    d = FirstDifference(step.m_placed, ElementStates(*m_main.m_doc, kPlaced));
    Require(d.empty(), what + d + (Running() ? " (in a run)" : ""));
    const CUndoStack* stack = m_main.History();
    Require(stack && stack->GetUndoCount() == m_nAt, what + "another number of steps to undo");
}

void CSession::UndoOrRedo(bool redo)
{
    for (CEditor* e : {&m_main, &m_shadow}) {
        e->Activate(Running());
        e->Command(redo ? ZarvoCmd::EditRedo : ZarvoCmd::EditUndo);
    }
    if (redo && m_nAt + 1 < m_steps.size())
        ++m_nAt;
    else if (!redo && m_nAt > 0)
        --m_nAt;
    CheckStep(redo);
    if (Running())
        SyncReplay(nullptr);
    AfterOperation();
}

void CSession::StopRun(bool letGoFirst, std::optional<QPoint> movedTo)
{
    m_main.StopRun(letGoFirst);
    m_replay->StopRun(letGoFirst);
    // The main frame's stop ends the program's run before anything else reaches the window.
    m_env.m_host.m_bSimulating = false;
    m_main.LetGoAfterStop(movedTo);
    m_replay.reset();
    m_runObjects.clear();
    m_replayObjects.clear();
    m_wholeRails.clear();
    m_shadow.m_view->ClearSelection();
}

namespace {

// The index of the root a select tool's press at the window point takes (the first under it, else
// the first element whose name label is there), or -1.
int RootPressedAt(CEditor& e, QPoint at)
{
    const CPoint p = CDrawTool::SnapPoint(e.m_view.get(), at);
    const CElectricObjList roots = e.Roots();
    int labelled = -1;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i]->HitTest(p.x, p.y))
            return static_cast<int>(i);
        if (labelled < 0 && roots[i]->HitTestLabel(p.x, p.y) && roots[i]->GetCategory() < 256)
            labelled = static_cast<int>(i);
    }
    return labelled;
}

// Where the learner takes hold of the element to drag it: its centre, a wire at its first point.
QPoint HoldPoint(CEditor& e, const CElectricObj* o)
{
    if (auto* wire = dynamic_cast<const CWireObj*>(o); wire && !wire->GetPoints().empty())
        return e.ToClient(wire->GetPoints().front());
    return e.ToClient(o->GetSymbolRect().Normalized().CenterPoint());
}

} // namespace

void CSession::DragElement(std::size_t target, QPoint by, bool copy)
{
    // The mouse button is held on a push area: no drag begins until it is let go.
    if (m_main.m_pressed || m_main.Roots().empty())
        return AfterOperation();
    // An element is hit where its picture lies, and a run changes the picture of a switch: where
    // the press would take another element in the window than in the shadow, it is not made.
    const std::size_t index = target % m_main.Roots().size();
    const QPoint from = HoldPoint(m_main, m_main.Roots()[index]);
    if (RootPressedAt(m_main, from) != RootPressedAt(m_shadow, from))
        return AfterOperation();
    Edit([&](CEditor& e) {
        const Qt::KeyboardModifiers m = copy ? Qt::ControlModifier : Qt::NoModifier;
        e.m_view->OnSelectTool();
        e.Press(from, m);
        for (int k = 1; k <= 3; ++k)
            e.MoveHeld(from + by * k / 3, m);
        e.Release(from + by, m);
    });
}

CElectricObj* CSession::ReplayTwin(const CElectricObj* o) const
{
    for (std::size_t i = 0; i < m_runObjects.size(); ++i)
        if (m_runObjects[i] == o)
            return m_replayObjects[i];
    return nullptr;
}

void CSession::SyncReplay(const CElectricObj* dialogTarget)
{
    // The run's elements stay alive until its stop, in the drawing or not.
    for (std::size_t i = 0; i < m_runObjects.size(); ++i) {
        const CElectricObj* from = m_runObjects[i];
        CElectricObj* to = m_replayObjects[i];
        if (to->GetName() != from->GetName())
            to->SetName(from->GetName());
        for (int value : {CCircuitObj::kMaxCurrent, CCircuitObj::kMaxVoltage, CCircuitObj::kPower,
                          CCircuitObj::kSetValue, CCircuitObj::kLock})
            to->SetStoredValue(value, from->GetStoredValue(value));
        if (from == dialogTarget) {
            // The property dialog writes its reading fields too.
            to->SetPresentCurrent(from->GetPresentCurrent());
            to->SetPresentVoltage(from->GetPresentVoltage());
        }
    }
}

void CSession::DialogInReplay(CElectricObj* named, const std::string& name)
{
    CElectricObj* twin = named ? ReplayTwin(named) : nullptr;
    if (!twin)
        return; // an element an edit brought into the run has no counterpart there
    // The dialog's name test reads the drawing's other elements: the replay, which has no history,
    // holds what the run started with. Where the test answers the same in the main window's drawing,
    // the replay's element takes the name from a dialog of its own; otherwise (an edit took elements
    // out or brought others in) from the main window.
    if (m_main.m_doc->GetObjectTree().IsNameUnique(named, name) !=
        m_replay->m_doc->GetObjectTree().IsNameUnique(twin, name))
        return SyncReplay(named);
    m_replay->m_view->Select(nullptr, false);
    m_replay->m_view->Select(twin, false);
    AnswerNameDialog(*m_replay, name);
    m_replay->m_view->ClearSelection();
}

void CSession::LetGo()
{
    for (CEditor* e : {&m_main, m_replay.get()}) {
        if (e && e->m_pressed)
            e->Release(*e->m_pressed);
        if (e)
            e->m_pressed.reset();
    }
}

void CSession::CompareRun(const char* after)
{
    if (!Running())
        return;
    for (std::size_t i = 0; i < m_runObjects.size(); ++i) {
        const std::string shown = RunLine(m_runObjects[i]);
        const std::string replayed = RunLine(m_replayObjects[i]);
        Require(shown == replayed, std::string("after ") + after + ", element " + std::to_string(i) +
                                       " of the run shows " + shown +
                                       ", the same drawing opened afresh from its file " + replayed);
    }
    // An element an edit brought into the run takes no part in it: at rest, as in the shadow.
    const CElectricObjList roots = m_main.Roots();
    const CElectricObjList shadowRoots = m_shadow.Roots();
    Require(roots.size() == shadowRoots.size(), "the window and the same edits without the run hold other elements");
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (std::find(m_runObjects.begin(), m_runObjects.end(), roots[i]) != m_runObjects.end())
            continue;
        // With its trip cross: whatever an earlier run left on it, it shows none in this one.
        const unsigned shown = kEverything;
        Require(ElementLine(roots[i], shown) == ElementLine(shadowRoots[i], shown),
                std::string("after ") + after + ", element " + std::to_string(i) +
                    ", which came into the drawing during the run, shows " + ElementLine(roots[i], shown) +
                    ", not its rest " + ElementLine(shadowRoots[i], shown));
    }
}

void CSession::CheckSavedAndReopened(CEditor& e)
{
    const Bytes saved = e.m_doc->StoreToBytes();
    CUndoManager history;
    CCircuitDoc reopened(&history);
    std::string error;
    Require(reopened.LoadFromBytes(saved, &error), "the saved drawing cannot be read: " + error);
    Require(reopened.StoreToBytes() == saved, "save, reopen, save does not give the same bytes");
    if (Running())
        return;
    const unsigned shown = kStored | kCount | kOperated;
    const std::string d = FirstDifference(ElementStates(*e.m_doc, shown), ElementStates(reopened, shown));
    Require(d.empty(), "the reopened drawing is not the one the window shows: " + d);
}

void CSession::CheckUndoAllRedoAll(CEditor& e)
{
    // Not while a run goes on: undoing everything would take the run's elements out of it.
    if (Running() || e.m_view->GetDrawnWire())
        return;
    const unsigned shown = kStored | kCount | kOperated;
    const Bytes now = e.m_doc->StoreToBytes();
    const std::vector<std::string> nowStates = ElementStates(*e.m_doc, shown);
    const CUndoStack* stack = e.History();
    Require(stack != nullptr, "the drawing has no history");
    const std::size_t done = stack->GetUndoCount();
    // The check is no operation of the learner's: the selection, which undo all empties, is given
    // back afterwards (the same objects are in the drawing again).
    const CElectricObjList selection = e.m_view->GetSelection();
    for (std::size_t i = 0; i < done; ++i)
        e.Command(ZarvoCmd::EditUndo);
    Require(stack->GetUndoCount() == 0u, "undo all leaves steps to undo");
    std::string d = FirstDifference(e.m_historyStartStates, ElementStates(*e.m_doc, shown));
    Require(d.empty(), "undo all does not give the drawing the history started from: " + d);
    Require(ImageWithoutStandard(e.m_doc->StoreToBytes()) == ImageWithoutStandard(e.m_historyStart),
            "undo all does not give the image the history started from");
    for (std::size_t i = 0; i < done; ++i)
        e.Command(ZarvoCmd::EditRedo);
    Require(stack->GetUndoCount() == done, "redo all does not redo every step");
    d = FirstDifference(nowStates, ElementStates(*e.m_doc, shown));
    Require(d.empty(), "redo all does not give the drawing before the undos: " + d);
    Require(e.m_doc->StoreToBytes() == now, "redo all does not give the image before the undos");
    e.m_view->GetSelection() = selection;
}

void CSession::AfterOperation()
{
    ++zarvo::test::OperationsRun();
    CheckSavedAndReopened(m_main);
    CheckUndoAllRedoAll(m_main);
    const CUndoStack* stack = m_main.History();
    Require(stack && stack->GetUndoCount() == m_nAt, "the window has " + std::to_string(stack->GetUndoCount()) +
                                                         " steps to undo, the drawing changed in " +
                                                         std::to_string(m_nAt));
    if (Running())
        return;
    // What a run changed is gone with its stop; the edits made during it stay as without the run.
    const unsigned shown = kStored | kCount | kOperated;
    const std::string d = FirstDifference(ElementStates(*m_shadow.m_doc, shown), ElementStates(*m_main.m_doc, shown));
    Require(d.empty(), "the drawing is not what the same edits give without a run: " + d);
    Require(m_main.m_doc->StoreToBytes() == m_shadow.m_doc->StoreToBytes(),
            "the drawing's file image is not what the same edits give without a run");
}

// ---- Rails ----

void CSession::BuildRail(QPoint supply, const std::vector<CRungKinds>& rungs, const Place& place)
{
    if (Running())
        return AfterOperation();
    CRail rail;
    bool whole = true;
    auto draw = [this](CEditor& e, QPoint a, QPoint b) {
        e.m_view->SetTool(ToolId::wire);
        e.Click(a);
        e.DoubleClick(b);
        e.m_view->OnSelectTool();
        NoteStepOf(e);
    };
    for (CEditor* e : {&m_main, &m_shadow}) {
        e->Activate(false);
        const CElectricObjList before = e->Roots();
        // Every element of a rail has its terminals 45 above and below its centre: an element right
        // above another meets it at one terminal.
        whole = place(*e, "AC220V", supply, {}) && whole;
        std::vector<CRail::CRung> placed;
        for (std::size_t k = 1; k <= rungs.size(); ++k) {
            const CRungKinds& kinds = rungs[k - 1];
            const int x = supply.x() + 100 * static_cast<int>(k);
            CRail::CRung rung;
            rung.m_pSeries = place(*e, kinds.m_series, QPoint(x, supply.y()), kinds.m_seriesName);
            rung.m_pLoad = place(*e, kinds.m_load, QPoint(x, supply.y() + 90), kinds.m_loadName);
            whole = whole && rung.m_pSeries && rung.m_pLoad;
            placed.push_back(rung);
        }
        const int top = supply.y() - 45, bottom = supply.y() + 180;
        draw(*e, QPoint(supply.x(), top), QPoint(supply.x() + 100, top));
        draw(*e, QPoint(supply.x(), supply.y() + 45), QPoint(supply.x(), bottom));
        draw(*e, QPoint(supply.x(), bottom), QPoint(supply.x() + 100, bottom));
        for (std::size_t k = 1; k <= rungs.size(); ++k) {
            const int x = supply.x() + 100 * static_cast<int>(k);
            if (k > 1) {
                draw(*e, QPoint(x - 100, top), QPoint(x, top));
                draw(*e, QPoint(x - 100, bottom), QPoint(x, bottom));
            }
            draw(*e, QPoint(x, supply.y() + 135), QPoint(x, bottom));
        }
        if (e != &m_main)
            continue;
        rail.m_rungs = placed;
        for (CElectricObj* o : e->Roots())
            if (std::find(before.begin(), before.end(), o) == before.end())
                rail.m_objects.push_back(o);
    }
    if (whole) {
        for (const auto& [place, terminals] : TerminalsByPlace(rail.m_objects))
            rail.m_junctions.emplace_back(terminals.begin(), terminals.end());
        m_rails.push_back(std::move(rail));
    }
    AfterOperation();
}

void CSession::FindWholeRails()
{
    m_wholeRails.clear();
    const CElectricObjList roots = m_main.Roots();
    const auto places = TerminalsByPlace(roots);
    for (std::size_t r = 0; r < m_rails.size(); ++r) {
        const CRail& rail = m_rails[r];
        // Objects that left the drawing may be freed: only pointers found among the roots are read.
        bool whole = std::all_of(rail.m_objects.begin(), rail.m_objects.end(), [&](const CElectricObj* o) {
            return std::find(roots.begin(), roots.end(), o) != roots.end();
        });
        for (std::size_t j = 0; whole && j < rail.m_junctions.size(); ++j) {
            const auto& junction = rail.m_junctions[j];
            const CPoint p = junction.front().first->GetTerminal(junction.front().second)->GetPosition();
            const auto found = places.find({p.x, p.y});
            const std::set<std::pair<const CElectricObj*, int>> expected(junction.begin(), junction.end());
            whole = found != places.end() && found->second == expected;
        }
        if (whole)
            m_wholeRails.push_back(r);
    }
}

void CSession::CheckRails()
{
    for (std::size_t r : m_wholeRails)
        for (std::size_t k = 0; k < m_rails[r].m_rungs.size(); ++k) {
            const CRail::CRung& rung = m_rails[r].m_rungs[k];
            const std::int32_t category = rung.m_pLoad->GetCategory();
            if (category != circuit::kCatCoil && category != circuit::kCatLamp && category != circuit::kCatMotor)
                continue; // a timer's powered flag is its timed output
            const std::int32_t closed = rung.m_pSeries->GetState() == 1 ? 1 : 0;
            Require(rung.m_pLoad->GetPowered() == closed, "the " +
                                                              std::string(category == circuit::kCatMotor  ? "motor"
                                                                          : category == circuit::kCatLamp ? "lamp"
                                                                                                          : "coil") +
                                                              " of rung " + std::to_string(k + 1) + " of a rail is " +
                                                              (rung.m_pLoad->GetPowered() ? "powered" : "not powered") +
                                                              " while the element in front of it is " +
                                                              (closed ? "closed" : "open"));
        }
}

} // namespace schematic_random
