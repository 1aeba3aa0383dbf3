#include "schematic/commands/CEditCommand.h"

#include "model/CElectricObj.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/ISchematicView.h"

#include <algorithm>
#include <unordered_set>

CEditCommand::CEditCommand(ISchematicView* view, std::int32_t nameId)
    : CUndoCommand(view->GetCircuitDocument()->GetUndoManager(), view->GetCircuitDocument()->GetUndoOwner(), nameId,
                   true),
      m_pView(view), m_pDoc(view->GetCircuitDocument())
{
}

ISchematicView* CEditCommand::View() const
{
    ISchematicView* other = nullptr;
    for (IDocumentView* view : m_pDoc->GetViews()) {
        auto* schematicView = dynamic_cast<ISchematicView*>(view);
        if (!schematicView)
            continue;
        if (schematicView == m_pView)
            return m_pView;
        if (!other)
            other = schematicView;
    }
    return other;
}

void CEditCommand::Execute()
{
    Submit();
}

void CEditCommand::Submit()
{
    if (IsExecuted())
        return; // the history has it already
    // A command of this document that was made and never executed (a drag that a key cut short)
    // is carried out first, oldest first: its own Execute hands it to the history, which then owns
    // it, and closes the change it holds open. The view's pointer cannot tell us about it: the view
    // has already made this command its last one.
    m_bSubmitting = true;
    if (m_pManager) {
        for (CUndoCommand* pending : m_pManager->GetPendingCommands(m_pOwner)) {
            auto* edit = dynamic_cast<CEditCommand*>(pending);
            if (edit && edit != this && !edit->m_bSubmitting && m_pManager->IsLiveCommand(edit))
                edit->Execute();
        }
    }
    CUndoCommand::Execute();
    m_bSubmitting = false;
}

void CEditCommand::Undo()
{
    CUndoCommand::Undo();
    if (ISchematicView* view = View())
        view->SetFocusToView();
}

void CEditCommand::Redo()
{
    CUndoCommand::Redo();
    if (ISchematicView* view = View())
        view->SetFocusToView();
}

void CEditCommand::ForgetInView(const CElectricObjList& objects)
{
    if (!objects.empty())
        GetDoc()->NotifyObjectsLeaving(objects, false);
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
        CElectricObj::DeleteSubtree(object);
    }
    objects.clear();
}
