/*
 * Turns the view's current selection into the command's undo list, without adding objects itself.
 */
#include "schematic/commands/CAddObjectsCommand.h"

#include "schematic/ISchematicView.h"

void CAddObjectsCommand::Execute()
{
    Submit();
    CCircuitDoc::CUndoableChange change(GetDoc());
    if (ISchematicView* view = View()) {
        CElectricObjList& selection = view->GetSelection();
        view->UpdateView(ISchematicView::hintList, &selection);
        // Copies the pointers, so later changes of the selection leave the list alone.
        m_list.insert(m_list.end(), selection.begin(), selection.end());
        GetDoc()->UpdateAllViews(nullptr, ISchematicView::hintList, &selection);
    }
    m_bInDocument = 1;
    Commit();
}
