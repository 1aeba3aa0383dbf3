/*
 * Records a 90 degree turn that the caller makes itself. The constructor notes the unlocked
 * elements and their angles, Execute turns nothing, and undo and redo turn the noted elements
 * through Turn. The command must be constructed before the elements are turned, or m_anglesBefore
 * would hold the wrong angles.
 */
#include "schematic/commands/CRotateCommand.h"

#include "model/CElectricObj.h"
#include "schematic/ISchematicView.h"

#include <algorithm>
#include <iterator>

CRotateCommand::CRotateCommand(ISchematicView* view, std::int32_t nameId, std::uint8_t direction,
                               const CElectricObjList& objects)
    : CEditCommand(view, nameId), m_list(objects), m_nDirection(direction ? clockwise : counterClockwise)
{
    for (CElectricObj* object : m_list)
        if (object->GetLock() != 1) {
            m_turned.push_back(object);
            m_anglesBefore[object] = object->GetAngle();
        }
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
    // The same picture; the angle as it was stored.
    for (CElectricObj* object : m_turned)
        if (const auto before = m_anglesBefore.find(object); before != m_anglesBefore.end())
            object->SetAngle(before->second);
}

void CRotateCommand::Redo()
{
    CEditCommand::Redo();
    // Starts from the angles Undo put back, so it repeats the caller's own turn: Rotate(0) for
    // direction 1, Rotate(1) for direction 0.
    Turn(m_nDirection == clockwise ? 0 : 1);
}

void CRotateCommand::DropObjects(const std::unordered_set<const CElectricObj*>* leaving)
{
    DropLeaving(leaving, m_list);
    DropLeaving(leaving, m_turned);
    // Comes after m_turned is filtered, because an angle stays only while its object is listed
    // there. erase already returns the next entry, so the loop header must not advance.
    for (auto it = m_anglesBefore.begin(); it != m_anglesBefore.end();)
        it = std::find(m_turned.begin(), m_turned.end(), it->first) == m_turned.end() ? m_anglesBefore.erase(it)
                                                                                      : std::next(it);
}
