#include "schematic/CEditCommand.h"

#include "model/CElectricObj.h"
#include "schematic/CUndoManager.h"
#include "platform/ui/CViewBase.h"
#include "schematic/ISchematicView.h"

#include <algorithm>
#include <unordered_set>

CEditCommand::CEditCommand(ISchematicView* view, std::int32_t nameId)
    : CUndoCommand(view->GetCircuitDocument()->GetUndoManager(), view->GetCircuitDocument()->GetUndoOwner(), nameId, true),
      m_pView(view),
      m_pDoc(view->GetCircuitDocument())
{
}

ISchematicView* CEditCommand::View() const
{
    ISchematicView* other = nullptr;
    for (CViewBase* view : m_pDoc->GetViews()) {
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
    // The view's last command may have been freed by the history; only one the history still holds
    // is known to be alive (and, being held, it has been executed).
    ISchematicView* view = View();
    CUndoCommand* last = view ? view->GetLastCommand() : nullptr;
    if (last && last != this && m_pManager && m_pManager->HoldsCommand(m_pOwner, last))
        last->Commit();
    Submit();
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
    ISchematicView* view = View();
    if (objects.empty() || !view)
        return;
    const std::unordered_set<const CElectricObj*> leaving(objects.begin(), objects.end());
    auto isLeaving = [&leaving](const CElectricObj* object) { return leaving.count(object) != 0; };
    std::erase_if(view->GetSelection(), isLeaving);
    std::erase_if(view->GetPastedObjects(), isLeaving);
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
