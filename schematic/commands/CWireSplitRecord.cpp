/*
 * Switches the document between its wires before and after a split. The constructor notes the
 * vertices of the wires, and Finish adds the new ones and drops the wires left alike. Undo and
 * Redo then apply one set or the other and move the pieces out or in, while m_bInDocument turns a
 * repeated call into no action.
 */
#include "schematic/commands/CWireSplitRecord.h"

#include "model/CWireObj.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/ISchematicView.h"

#include <algorithm>

CWireSplitRecord::CWireSplitRecord(CCircuitDoc* document) : m_pDoc(document)
{
    for (CWireObj* wire : document->GetWireList())
        m_wires.push_back({wire, wire->GetPoints(), {}});
}

void CWireSplitRecord::Finish(const CElectricObjList& pieces)
{
    m_pieces = pieces;
    for (CWireChange& change : m_wires)
        change.m_after = change.m_pWire->GetPoints();
    // Called before the cut, this would find every wire unchanged and drop them all.
    m_wires.erase(std::remove_if(m_wires.begin(), m_wires.end(),
                                 [](const CWireChange& change) { return change.m_before == change.m_after; }),
                  m_wires.end());
}

void CWireSplitRecord::SetVertices(CWireObj* wire, const std::vector<CPoint>& points)
{
    // The wire keeps its ports (others may know them); they move to its new ends.
    wire->SetPoints(points);
    wire->UpdatePortsAndRect();
}

void CWireSplitRecord::Undo(ISchematicView* view)
{
    if (!m_bInDocument)
        return;
    // The view is told while the pieces are still roots of the document.
    if (view)
        view->UpdateView(ISchematicView::hintListUnlessSelection, &m_pieces);
    CCircuitObjectTree& tree = m_pDoc->GetObjectTree();
    for (CElectricObj* piece : m_pieces)
        tree.UnlinkRoot(piece);
    if (!m_pieces.empty())
        m_pDoc->NotifyObjectsLeaving(m_pieces, false);
    // A wire from (0,0) to (10,0) that the split shortened to (4,0) ends at (10,0) again.
    for (const CWireChange& change : m_wires)
        SetVertices(change.m_pWire, change.m_before);
    m_pDoc->SetModifiedFlag(true);
    m_bInDocument = false;
}

void CWireSplitRecord::Redo(ISchematicView* view)
{
    if (m_bInDocument)
        return;
    for (const CWireChange& change : m_wires)
        SetVertices(change.m_pWire, change.m_after);
    CCircuitObjectTree& tree = m_pDoc->GetObjectTree();
    // Appending in the recorded order gives the pieces the same sequence among the roots as the
    // split did.
    for (CElectricObj* piece : m_pieces)
        tree.AppendRoot(piece);
    m_pDoc->SetModifiedFlag(true);
    m_pDoc->UpdateAllViews(nullptr, ISchematicView::hintList, &m_pieces);
    if (view)
        view->InvalidateView(false);
    m_bInDocument = true;
}
