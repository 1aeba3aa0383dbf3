/*
 * Makes a split that is already done undoable, leaving the work to the record and opening an
 * undoable change around each undo and redo.
 */
#include "schematic/commands/CSplitWiresCommand.h"

CSplitWiresCommand::CSplitWiresCommand(ISchematicView* view, std::int32_t nameId,
                                       std::unique_ptr<CWireSplitRecord> splits)
    : CEditCommand(view, nameId), m_pSplits(std::move(splits))
{
}

CSplitWiresCommand::~CSplitWiresCommand()
{
    // Pieces still in the document belong to it, so they are freed only when the last step was an
    // undo.
    if (!m_pSplits->ArePiecesInDocument())
        DeleteObjects(m_pSplits->GetPieces());
}

void CSplitWiresCommand::Execute()
{
    Submit();
    Commit();
}

void CSplitWiresCommand::Undo()
{
    CEditCommand::Undo();
    CCircuitDoc::CUndoableChange change(GetDoc());
    m_pSplits->Undo(View());
}

void CSplitWiresCommand::Redo()
{
    CEditCommand::Redo();
    CCircuitDoc::CUndoableChange change(GetDoc());
    m_pSplits->Redo(View());
}
