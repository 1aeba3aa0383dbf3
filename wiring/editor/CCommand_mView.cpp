// The View menu's choices carried into the command processor's snapshots: what the labels and the
// internal circuits show is no edit, so every drawing undo and redo can bring back shows it too.
#include "platform/archive/CArchive.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjInfo.h"
#include "wiring/objects/CTreeManager.h"

#include <exception>
#include <vector>

void CCommand_m::ApplyToSnapshots(CRealDoc* document, const std::function<void(CTreeManager&)>& change)
{
    if (!document)
        return;
    for (std::vector<std::uint8_t>& slot : m_snapshots) {
        if (slot.empty())
            continue;
        CTreeManager stored;
        stored.SetFactory(&document->GetFactory());
        try {
            CArchive in(slot);
            in.m_pDocument = document;
            stored.Serialize(in);
        } catch (const std::exception&) {
            // A slot is written by this processor alone; one that cannot be read stays as it is
            // and tells so when it is restored.
            continue;
        }
        change(stored);
        stored.LayOutLabels(document->GetPageSize());
        CArchive out;
        out.m_pDocument = document;
        stored.Serialize(out);
        slot = out.TakeBuffer();
    }
}

void CCommand_m::ShowAsTheViewSays(CObj* object, CRealDoc* document)
{
    if (!object || !document)
        return;
    CObjInfo view;
    document->GetDefaultInfo(view);
    std::vector<CObj*> pending{object};
    while (!pending.empty()) {
        CObj* o = pending.back();
        pending.pop_back();
        // The object's own siblings are not the copy's; what lies below it is.
        if (o != object && o->GetNextSibling())
            pending.push_back(o->GetNextSibling());
        if (o->GetFirstChild())
            pending.push_back(o->GetFirstChild());
        o->SetHideInternalCircuit(view.IsInternalCircuitHidden());
        if (CTreeManager::MakesLabels(o)) {
            o->Info().SetShowName(view.GetShowName());
            o->Info().SetShowCurrent(view.GetShowCurrent());
            o->Info().SetShowVoltage(view.GetShowVoltage());
        }
    }
}
