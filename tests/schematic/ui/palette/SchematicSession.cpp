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
        const unsigned shown = kStored | kCount | kOperated;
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
    auto draw = [](CEditor& e, QPoint a, QPoint b) {
        e.m_view->SetTool(ToolId::wire);
        e.Click(a);
        e.DoubleClick(b);
        e.m_view->OnSelectTool();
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
