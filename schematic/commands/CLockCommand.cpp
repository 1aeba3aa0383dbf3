/*
 * Sets one lock flag on all listed objects and can put back each one's earlier flag. Execute and
 * Redo write m_nLock, while Undo writes the values the constructor read. With flags 0 and 1 before
 * a lock, undo gives 0 and 1 again, not 0 and 0.
 */
#include "schematic/commands/CLockCommand.h"

#include "model/CElectricObj.h"
#include "schematic/ISchematicView.h"

CLockCommand::CLockCommand(ISchematicView* view, std::int32_t nameId, const CElectricObjList& objects, bool lock)
    : CEditCommand(view, nameId), m_list(objects), m_nLock(lock ? 1 : 0)
{
    m_before.reserve(m_list.size());
    for (CElectricObj* object : m_list)
        m_before.push_back(object->GetLock());
}

void CLockCommand::Execute()
{
    Submit();
    SetFlags(false);
    Commit();
}

void CLockCommand::SetFlags(bool restore)
{
    CCircuitDoc::CUndoableChange change(GetDoc());
    for (std::size_t i = 0; i < m_list.size(); ++i)
        m_list[i]->SetLock(restore ? m_before[i] : m_nLock);
    GetDoc()->SetModifiedFlag(true);
}

void CLockCommand::Undo()
{
    CEditCommand::Undo();
    SetFlags(true);
}

void CLockCommand::Redo()
{
    CEditCommand::Redo();
    SetFlags(false);
}

void CLockCommand::DropObjects(const std::unordered_set<const CElectricObj*>* leaving)
{
    // Removes the noted flags together with their objects, so m_before[i] still belongs to
    // m_list[i].
    DropLeaving(leaving, m_list, m_before);
}
