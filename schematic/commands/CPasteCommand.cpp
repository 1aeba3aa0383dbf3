#include "schematic/commands/CPasteCommand.h"

#include "model/CElectricObj.h"
#include "schematic/io/CDrawClipboard.h"
#include "schematic/commands/CUndoManager.h"
#include "platform/doc/IUserPrompt.h"
#include "schematic/ISchematicView.h"

namespace {
constexpr int kPasteOffset = 10;
} // namespace

CPasteCommand::CPasteCommand(ISchematicView* view, std::int32_t nameId)
    : CPasteCommand(view, nameId, CDrawClipboard::GetClipboard())
{
}

CPasteCommand::CPasteCommand(ISchematicView* view, std::int32_t nameId,
                             std::optional<std::vector<std::uint8_t>> payload)
    : CRelinkObjectsCommand(view, nameId), m_payload(std::move(payload))
{
}

void CPasteCommand::Execute()
{
    // A damaged payload pastes nothing: the user is told, and no empty "Paste" enters the history.
    if (m_payload && !GetDoc()->IsPayloadReadable(*m_payload, &m_strError, kPasteOffset)) {
        // The reader's own reason (m_strError) is English, for the developer: the user is told
        // what happened in the message's words alone.
        GetDoc()->GetPrompt().ShowError(" 클립보드의 회로도 데이터가 손상되어 붙여넣지 못했습니다.");
        m_payload.reset();
        m_bInDocument = 1; // nothing of ours is outside the document
        m_bExecuted = 1;
        m_bCommitted = 1;
        if (m_pManager)
            m_pManager->Adopt(std::unique_ptr<CUndoCommand>(this));
        return;
    }
    Submit();
    CCircuitDoc::CUndoableChange change(GetDoc());
    ISchematicView* view = View();
    if (view)
        view->UpdateView(ISchematicView::hintList, nullptr);
    if (m_payload) {
        CElectricObjList pasted;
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
