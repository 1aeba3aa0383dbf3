/*
 * Takes the view's current selection as the command's objects and hands it to the views as a hint.
 */
#include "schematic/CAddObjectsCommand.h"

#include "schematic/ISchematicView.h"

void CAddObjectsCommand::Execute()
{
    Submit();
    // Lives past Commit, so modifications marked until the return do not set
    // m_bChangedOutsideUndo.
    CCircuitDoc::CUndoableChange change(GetDoc());
    CElectricObjList& selection = m_pView->GetSelection();
    m_pView->UpdateView(ISchematicView::hintList, &selection);
    m_list.insert(m_list.end(), selection.begin(), selection.end());
    GetDoc()->UpdateAllViews(nullptr, ISchematicView::hintList, &selection);
    m_bInDocument = 1;
    Commit();
}
