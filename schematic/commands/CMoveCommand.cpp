/*
 * Keeps one set of positions per object and exchanges it with the live one on each Undo or Redo.
 * The constructor fills the lists and opens an undoable change that spans the caller's moves;
 * Execute closes it and records the step without moving anything. The four lists run in parallel,
 * so an index must mean the same object in each.
 */
#include "schematic/commands/CMoveCommand.h"

#include "model/CElectricObj.h"
#include "model/CWireObj.h"
#include "schematic/ISchematicView.h"

#include <utility>

CMoveCommand::CMoveCommand(ISchematicView* view, std::int32_t nameId, const CElectricObjList& objects)
    : CEditCommand(view, nameId), m_list(objects)
{
    m_rcSymbols.reserve(m_list.size());
    m_rcLabels.reserve(m_list.size());
    m_wirePoints.reserve(m_list.size());
    for (CElectricObj* object : m_list) {
        m_rcSymbols.push_back(object->GetSymbolRect());
        m_rcLabels.push_back(object->GetLabelRect());
        const auto* wire = dynamic_cast<const CWireObj*>(object);
        m_wirePoints.push_back(wire ? wire->GetPoints() : std::vector<CPoint>{});
    }
    m_pending.emplace(GetDoc());
}

void CMoveCommand::Execute()
{
    // Closed before Submit, so this change is not still open while Submit carries out other
    // pending commands.
    m_pending.reset();
    Submit();
    Commit();
}

void CMoveCommand::DropObjects(const std::unordered_set<const CElectricObj*>* leaving)
{
    DropLeaving(leaving, m_list, m_rcSymbols, m_rcLabels, m_wirePoints);
    // Everything left (a load or New): the history the drag belonged to is gone, and its open
    // change must not make the new document's edits look undoable.
    if (!leaving)
        m_pending.reset();
}

// Serves both directions: an object moved from x 10 to x 50 goes back to 10 on undo while 50 is
// stored, and redo swaps them again. The current rectangles are read before anything moves,
// because the move overwrites them.
void CMoveCommand::SwapPositions()
{
    CCircuitDoc::CUndoableChange change(GetDoc());
    ISchematicView* view = View();
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        CElectricObj* object = m_list[i];
        const CRect symbol = object->GetSymbolRect();
        const CRect label = object->GetLabelRect();
        if (auto* wire = dynamic_cast<CWireObj*>(object); wire && !m_wirePoints[i].empty()) {
            if (view)
                view->InvalidateObject(wire);
            std::vector<CPoint> points = wire->GetPoints();
            wire->SetPoints(std::move(m_wirePoints[i]));
            wire->UpdatePortsAndRect();
            // Set after UpdatePortsAndRect, so the recorded rectangle is the one that stands.
            wire->SetSymbolRect(m_rcSymbols[i]);
            m_wirePoints[i] = std::move(points);
            if (view)
                view->InvalidateObject(wire);
        } else {
            object->MoveTo(m_rcSymbols[i], view);
        }
        // The label comes after the symbol, so its recorded place holds whatever the symbol's move
        // did to it.
        object->MoveLabelTo(m_rcLabels[i], view);
        m_rcSymbols[i] = symbol;
        m_rcLabels[i] = label;
    }
    GetDoc()->UpdateAllViews(nullptr, ISchematicView::hintList, &m_list);
}

void CMoveCommand::Undo()
{
    CEditCommand::Undo();
    SwapPositions();
}

void CMoveCommand::Redo()
{
    CEditCommand::Redo();
    SwapPositions();
}
