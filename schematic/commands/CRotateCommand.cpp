#include "schematic/commands/CRotateCommand.h"

#include "model/CElectricObj.h"
#include "schematic/ISchematicView.h"

CRotateCommand::CRotateCommand(ISchematicView* view, std::int32_t nameId, std::uint8_t direction,
                               const CElectricObjList& objects)
    : CEditCommand(view, nameId), m_list(objects), m_nDirection(direction ? clockwise : counterClockwise)
{
    for (CElectricObj* object : m_list)
        if (object->GetLock() != 1)
            m_turned.push_back(object);
}

void CRotateCommand::Execute()
{
    Submit();
    Commit();
}

void CRotateCommand::Turn(int rotateArgument)
{
    CCircuitDoc::CUndoableChange change(GetDoc());
    for (CElectricObj* object : m_turned)
        object->Rotate(rotateArgument);
    GetDoc()->SetModifiedFlag(true);
    if (ISchematicView* view = View())
        view->InvalidateView(false);
}

void CRotateCommand::Undo()
{
    CEditCommand::Undo();
    // Rotate(0) turns clockwise, Rotate(1) counter-clockwise.
    Turn(m_nDirection == clockwise ? 1 : 0);
}

void CRotateCommand::Redo()
{
    CEditCommand::Redo();
    Turn(m_nDirection == clockwise ? 0 : 1);
}

void CRotateCommand::DropObjects(const std::unordered_set<const CElectricObj*>* leaving)
{
    DropLeaving(leaving, m_list);
    DropLeaving(leaving, m_turned);
}
