#include "wiring/parts/CPartFactory.h"

#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjInfo.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/PartKindFamilies.h"
#include "wiring/parts/PartKindTable.h"

#include <algorithm>
#include <array>

std::unique_ptr<CObj> CPartFactory::CreatePart(int kind, int withName, int initialState)
{
    if (kind < 1 || kind > 79)
        return nullptr;
    for (auto* create :
         {&CreateSupplyAndLoadKind, &CreateContactorAndGuardKind, &CreateTimedRelayKind, &CreateSwitchKind}) {
        if (std::unique_ptr<CTerminalObj> part = create(kind, withName, initialState))
            return part;
    }
    return nullptr;
}

std::unique_ptr<CObj> CPartFactory::CreateObjectByType(int kind, int withName, int initialState)
{
    CBasicObjectFactory basic(this);
    return basic.CreateObjectByType(kind, withName, initialState);
}

std::unique_ptr<CObj> CPartFactory::CreateObjectByType(int kind, int withName, int initialState,
                                                       const CObjInfo* documentDefault)
{
    std::unique_ptr<CObj> obj = CreateObjectByType(kind, withName, initialState);
    if (obj && documentDefault) {
        CObjInfo info(*documentDefault);
        info.SetName(obj->Info().GetName());
        // The drawing's default record rates every part alike (250 V) and gives a supply no
        // voltage; a part placed new takes what its kind runs on in a lesson.
        if (const SPartKindRow* row = FindPartKindRow(kind)) {
            if (row->nominalVoltage > 0.0f)
                info.SetPresentVoltage(row->nominalVoltage);
            if (row->ratedVoltage > 0.0f)
                info.SetMaxVoltage(std::max(info.GetMaxVoltage(), double(row->ratedVoltage)));
        }
        obj->SetInfo(info);
    }
    return obj;
}

bool CPartFactory::IsReadableKind(int kind) const
{
    return kind == 0 || IsKnownObjectKind(kind);
}

bool CPartFactory::IsKnownObjectKind(int kind)
{
    if (kind >= kKindText && kind <= kKindPlainObject)
        return true;
    if (kind < 1 || kind > 79)
        return false;
    // Which part kinds are built is found once, by making each in a context of its own so that the
    // serials and names of the program's context are not touched.
    static const std::array<bool, 80> built = [] {
        std::array<bool, 80> made{};
        CWiringContext scratch;
        CPartFactory factory;
        for (int k = 1; k <= 79; ++k)
            made[static_cast<std::size_t>(k)] = factory.CreatePart(k, 0, 0) != nullptr;
        return made;
    }();
    return built[static_cast<std::size_t>(kind)];
}
