#include "wiring/objects/CElementFactory.h"

#include "wiring/objects/CObj.h"
#include "wiring/objects/PartDisplayNames.h"
#include "wiring/objects/WiringServices.h"

std::unique_ptr<CObj> CElementFactory::CreateElementByName(const std::string& displayName, int withName,
                                                           int initialState)
{
    const int kind = PartKindByDisplayName(displayName);
    if (kind == 0)
        return std::make_unique<CObj>();
    std::unique_ptr<CObj> part = m_kinds.CreatePart(kind, withName, initialState);
    if (!part)
        return nullptr;
    // The part carries its row's kind whatever its class set, as the factory by kind id gives it.
    part->SetKind(kind);
    part->SetImageFile(displayName);
    return part;
}
