/*
 * Puts one object into the document and takes it out again, with m_bInDocument telling the
 * destructor whether the object is still the command's to free. Execute and Redo hand it over
 * through Apply, and Undo takes it back. An attached split is replayed only by Undo and Redo;
 * Execute never touches it.
 */
#include "schematic/commands/CInsertElementCommand.h"

#include "model/CElectricObj.h"
#include "schematic/ISchematicView.h"

CInsertElementCommand::CInsertElementCommand(ISchematicView* view, std::int32_t nameId,
                                             std::unique_ptr<CElectricObj> object)
    : CEditCommand(view, nameId), m_pObject(object.release())
{
}

CInsertElementCommand::~CInsertElementCommand()
{
    if (!m_bInDocument && m_pObject) {
        CElectricObjList own{m_pObject};
        DeleteObjects(own);
    }
    if (m_pSplits && !m_pSplits->ArePiecesInDocument())
        DeleteObjects(m_pSplits->GetPieces());
}

void CInsertElementCommand::Execute()
{
    Submit();
    CCircuitDoc::CUndoableChange change(GetDoc());
    Apply();
    m_bInDocument = 1;
    Commit();
}

// Only called while the object is ours (before Execute, after Undo): the document takes it over.
void CInsertElementCommand::Apply()
{
    // m_pObject keeps pointing at the object but no longer owns it; a second call without an Undo
    // between would give it two owners.
    GetDoc()->AddObject(std::unique_ptr<CElectricObj>(m_pObject));
}

void CInsertElementCommand::Undo()
{
    CEditCommand::Undo();
    CCircuitDoc::CUndoableChange change(GetDoc());
    if (m_pSplits)
        m_pSplits->Undo(View());
    // The views get this hint while the object is still in the document; Redo sends it once the
    // object is back.
    GetDoc()->UpdateAllViews(static_cast<int>(ISchematicView::hintObject), m_pObject);
    GetDoc()->RemoveObject(m_pObject);
    if (ISchematicView* view = View())
        view->ClearSelection();
    ForgetInView({m_pObject});
    m_bInDocument = 0;
}

void CInsertElementCommand::Redo()
{
    CEditCommand::Redo();
    CCircuitDoc::CUndoableChange change(GetDoc());
    Apply();
    GetDoc()->UpdateAllViews(static_cast<int>(ISchematicView::hintObject), m_pObject);
    m_bInDocument = 1;
    if (m_pSplits)
        m_pSplits->Redo(View());
}
