#include "schematic/CEditCommand.h"

#include "model/CElectricObj.h"
#include "schematic/CUndoManager.h"
#include "schematic/ISchematicView.h"

#include <algorithm>
#include <unordered_set>

CEditCommand::CEditCommand(ISchematicView* view, std::int32_t nameId)
    : CUndoCommand(view->GetCircuitDocument()->GetUndoManager(), view->GetCircuitDocument()->GetUndoOwner(), nameId, true),
      m_pView(view),
      m_pDoc(view->GetCircuitDocument())
{
}

void CEditCommand::Execute()
{
    // The view's last command may have been freed by the history; only one the history still holds
    // is known to be alive (and, being held, it has been executed).
    CUndoCommand* last = m_pView->GetLastCommand();
    if (last && last != this && m_pManager && m_pManager->HoldsCommand(m_pOwner, last))
        last->Commit();
    Submit();
}

void CEditCommand::Undo()
{
    CUndoCommand::Undo();
    m_pView->SetFocusToView();
}

void CEditCommand::Redo()
{
    CUndoCommand::Redo();
    m_pView->SetFocusToView();
}

void CEditCommand::ForgetInView(const CElectricObjList& objects)
{
    if (objects.empty())
        return;
    const std::unordered_set<const CElectricObj*> leaving(objects.begin(), objects.end());
    auto isLeaving = [&leaving](const CElectricObj* object) { return leaving.count(object) != 0; };
    std::erase_if(m_pView->GetSelection(), isLeaving);
    std::erase_if(m_pView->GetPastedObjects(), isLeaving);
}

void CEditCommand::DeleteObjects(CElectricObjList& objects)
{
    // An executed command lives in the document's history, so the document is still there.
    if (IsExecuted()) {
        GetDoc()->DisposeObjects(objects);
        return;
    }
    for (CElectricObj* object : objects) {
        object->SetPrevSibling(nullptr);
        object->SetNextSibling(nullptr);
        delete object;
    }
    objects.clear();
}
