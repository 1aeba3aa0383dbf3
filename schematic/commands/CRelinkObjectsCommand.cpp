/*
 * Undo and redo for commands whose objects are roots of the document: Undo unlinks them and Redo
 * appends them again. Derived commands supply m_list and set m_bInDocument in their own Execute;
 * the destructor frees the list only while that flag is clear.
 */
#include "schematic/commands/CRelinkObjectsCommand.h"

#include "model/CElectricObj.h"
#include "schematic/ISchematicView.h"

#include <unordered_set>

CRelinkObjectsCommand::~CRelinkObjectsCommand()
{
    if (!m_bInDocument)
        DeleteObjects(m_list);
}

void CRelinkObjectsCommand::Undo()
{
    CEditCommand::Undo();
    CCircuitDoc::CUndoableChange change(GetDoc());
    if (ISchematicView* view = View())
        view->UpdateView(ISchematicView::hintListUnlessSelection, &m_list);
    CCircuitObjectTree& tree = GetDoc()->GetObjectTree();
    // Only objects still among the roots are taken out (and so become the command's).
    const CElectricObjList roots = tree.GetRoots();
    const std::unordered_set<const CElectricObj*> isRoot(roots.begin(), roots.end());
    CElectricObjList taken;
    for (CElectricObj* object : m_list) {
        if (isRoot.count(object)) {
            tree.Unlink(object);
            taken.push_back(object);
        }
    }
    // With A, B and C listed and B no longer a root, the list becomes A and C: Redo brings back
    // those two, and the destructor never frees B.
    m_list = std::move(taken);
    ForgetInView(m_list);
    GetDoc()->SetModifiedFlag(true);
    m_bInDocument = 0;
}

void CRelinkObjectsCommand::Redo()
{
    CEditCommand::Redo();
    CCircuitDoc::CUndoableChange change(GetDoc());
    if (ISchematicView* view = View())
        view->UpdateView(ISchematicView::hintList, nullptr);
    CCircuitObjectTree& tree = GetDoc()->GetObjectTree();
    // The objects return as the last roots, in list order; their earlier places are not recorded.
    for (CElectricObj* object : m_list)
        tree.AppendRoot(object);
    GetDoc()->UpdateAllViews(nullptr, ISchematicView::hintList, &m_list);
    GetDoc()->SetModifiedFlag(true);
    m_bInDocument = 1;
}
