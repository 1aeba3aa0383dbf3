/*
 * Undoes and redoes shape edits by exchanging recorded states with the live ones. The constructor
 * captures the listed objects and opens an undoable change for the caller's edits, which Execute
 * closes before it submits the command. Undo and Redo both run SwapStates, so they must alternate.
 * m_states[i] belongs to m_list[i] throughout.
 */
#include "schematic/commands/CShapeEditCommand.h"

#include "model/CElectricObj.h"
#include "schematic/ISchematicView.h"

#include <utility>

CShapeEditCommand::CShapeEditCommand(ISchematicView* view, std::int32_t nameId, const CElectricObjList& objects)
    : CEditCommand(view, nameId), m_list(objects)
{
    m_states.reserve(m_list.size());
    for (const CElectricObj* object : m_list)
        m_states.push_back(Capture(object));
    // Stays open across the caller's edits until Execute, a drop of all objects or the command's
    // own end.
    m_pending.emplace(GetDoc());
}

CShapeEditCommand::CShapeState CShapeEditCommand::Capture(const CElectricObj* object)
{
    CShapeState state{object->GetSymbolRect(), object->GetLabelRect(), std::nullopt};
    // The record gets its own copy of the primitive; a shape of another kind, or none, leaves it
    // empty.
    if (const auto* deco = dynamic_cast<const CDrawDecoRect*>(object->GetShape()))
        state.m_primitive.emplace(*deco);
    return state;
}

void CShapeEditCommand::Execute()
{
    m_pending.reset();
    Submit();
    Commit();
}

// Compares only what the record and the object share in rectangles, caption and position, so line
// style and colours have no say. An empty list counts as unchanged.
bool CShapeEditCommand::ChangesNothing() const
{
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        const CShapeState now = Capture(m_list[i]);
        const CShapeState& then = m_states[i];
        if (now.m_rcSymbol != then.m_rcSymbol || now.m_rcLabel != then.m_rcLabel ||
            now.m_primitive.has_value() != then.m_primitive.has_value())
            return false;
        // The has_value test above has passed, so when one primitive is set the other is too.
        if (now.m_primitive && (now.m_primitive->m_strCaption != then.m_primitive->m_strCaption ||
                                now.m_primitive->m_position != then.m_primitive->m_position))
            return false;
    }
    return true;
}

// With a caption changed from A to B, m_states holds A; Undo writes A and keeps B, then Redo
// writes B and keeps A.
void CShapeEditCommand::SwapStates()
{
    CCircuitDoc::CUndoableChange change(GetDoc());
    ISchematicView* view = View();
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        CElectricObj* object = m_list[i];
        CShapeState current = Capture(object);
        // Once here for the area the object covers now and once below for the area it gets.
        if (view)
            view->InvalidateObject(object);
        // The primitive first: the shape's area is its primitive's box placed at the symbol's corner,
        // and the rectangles below tell the drawing's index of that area once both are back.
        if (auto* deco = dynamic_cast<CDrawDecoRect*>(object->GetShape()); deco && m_states[i].m_primitive)
            *deco = *m_states[i].m_primitive;
        object->SetSymbolRect(m_states[i].m_rcSymbol);
        object->SetLabelRect(m_states[i].m_rcLabel);
        if (view)
            view->InvalidateObject(object);
        m_states[i] = std::move(current);
    }
    GetDoc()->SetModifiedFlag(true);
    if (view)
        view->InvalidateView(false);
}

void CShapeEditCommand::Undo()
{
    CEditCommand::Undo();
    SwapStates();
}

void CShapeEditCommand::Redo()
{
    CEditCommand::Redo();
    SwapStates();
}

void CShapeEditCommand::DropObjects(const std::unordered_set<const CElectricObj*>* leaving)
{
    // Both vectors are passed together because SwapStates pairs them by index.
    DropLeaving(leaving, m_list, m_states);
    // Everything left (a load or New): the open change must not make the new document's edits look
    // undoable.
    if (!leaving)
        m_pending.reset();
}
