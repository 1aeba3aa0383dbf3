/*
 * Pastes a clipboard payload, taken when the command is constructed, as an undoable change:
 * Execute submits the command, adds the objects, shifts them and commits.
 */
#include "schematic/CPasteCommand.h"

#include "model/CElectricObj.h"
#include "schematic/CDrawClipboard.h"
#include "schematic/ISchematicView.h"

namespace {
constexpr int kPasteOffset = 10;
} // namespace

CPasteCommand::CPasteCommand(ISchematicView* view, std::int32_t nameId)
    : CPasteCommand(view, nameId, CDrawClipboard::GetClipboard())
{
}

CPasteCommand::CPasteCommand(ISchematicView* view, std::int32_t nameId, std::optional<std::vector<std::uint8_t>> payload)
    : CRelinkObjectsCommand(view, nameId), m_payload(std::move(payload))
{
}

void CPasteCommand::Execute()
{
    // From here the history owns the command; the base class's step of committing the view's
    // previous command is not taken.
    Submit();
    CCircuitDoc::CUndoableChange change(GetDoc());
    ISchematicView* view = View();
    if (view)
        view->UpdateView(ISchematicView::hintList, nullptr);
    if (m_payload) {
        CElectricObjList pasted;
        // A failed read adds nothing to m_list, but the views are still updated and the command
        // still commits.
        if (GetDoc()->PasteFromPayload(*m_payload, pasted, &m_strError)) {
            m_list.insert(m_list.end(), pasted.begin(), pasted.end());
            if (view)
                view->GetPastedObjects() = pasted;
            for (CElectricObj* object : view ? view->GetPastedObjects() : pasted)
                object->Offset(kPasteOffset, kPasteOffset);
        }
        m_payload.reset(); // read once; the objects now carry it
    }
    GetDoc()->UpdateAllViews(nullptr, ISchematicView::hintList, view ? &view->GetSelection() : nullptr);
    m_bInDocument = 1;
    Commit();
}
