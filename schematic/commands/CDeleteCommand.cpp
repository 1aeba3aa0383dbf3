#include "schematic/commands/CDeleteCommand.h"

#include "model/CElectricObj.h"
#include "schematic/ISchematicView.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

CDeleteCommand::CDeleteCommand(ISchematicView* view, std::int32_t nameId, const CElectricObjList& objects)
    : CEditCommand(view, nameId), m_list(objects)
{
}

CDeleteCommand::~CDeleteCommand()
{
    if (m_bRemoved)
        DeleteObjects(m_taken);
}

void CDeleteCommand::Apply()
{
    CCircuitDoc::CUndoableChange change(GetDoc());
    CCircuitObjectTree& tree = GetDoc()->GetObjectTree();
    // Which of the listed objects are roots, found in one walk of the root chain that looks each
    // root up among the (usually few) listed objects, not by a set of every root of the drawing.
    std::vector<const CElectricObj*> listed(m_list.begin(), m_list.end());
    std::sort(listed.begin(), listed.end());
    std::unordered_set<const CElectricObj*> isRoot;
    for (CElectricObj* root = tree.GetFirstRoot(); root && isRoot.size() < listed.size();
         root = CCircuitObjectTree::GetNextRoot(root))
        if (std::binary_search(listed.begin(), listed.end(), root))
            isRoot.insert(root);
    m_taken.clear();
    m_savedPrev.clear();
    m_savedNext.clear();
    if (ISchematicView* view = View())
        view->UpdateView(ISchematicView::hintListUnlessSelection, &m_list);
    for (CElectricObj* object : m_list) {
        // Each object once, and only from the root chain: anything else is not ours to free.
        if (!isRoot.erase(object))
            continue;
        m_savedPrev.push_back(object->GetPrevSibling());
        m_savedNext.push_back(object->GetNextSibling());
        GetDoc()->RemoveObject(object);
        m_taken.push_back(object);
    }
    ForgetInView(m_taken);
    m_bRemoved = 1;
}

void CDeleteCommand::Execute()
{
    Submit();
    Apply();
    Commit();
}

void CDeleteCommand::Undo()
{
    CEditCommand::Undo();
    CCircuitDoc::CUndoableChange change(GetDoc());
    CCircuitObjectTree& tree = GetDoc()->GetObjectTree();
    // Last taken first: each object's neighbours are then back in place when it returns.
    for (std::size_t i = m_taken.size(); i-- > 0;) {
        CElectricObj* object = m_taken[i];
        if (!m_savedPrev[i])
            tree.PrependRoot(object);
        else if (!m_savedNext[i])
            tree.AppendRoot(object);
        else
            tree.InsertAfter(object, m_savedPrev[i]);
    }
    GetDoc()->SetModifiedFlag(true);
    m_bRemoved = 0;
    if (ISchematicView* view = View())
        view->UpdateView(ISchematicView::hintList, &m_list);
}

void CDeleteCommand::Redo()
{
    CEditCommand::Redo();
    Apply();
}
