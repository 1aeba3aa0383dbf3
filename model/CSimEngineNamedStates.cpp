// The engine's share of the named states: building the records at start, reading them at the
// beginning of every step, writing them at its end and publishing the switches the user operated.
#include "model/CSimEngine.h"

#include "model/CCircuitObj.h"
#include "model/CNameMaps.h"
#include "model/CircuitCodes.h"

using namespace circuit;

namespace {

enum class NameMap { None, Coil, Eocr, Switch };

NameMap MapOfCategory(std::int32_t cat)
{
    if ((cat >= kCatTimer && cat <= kCatBuzzer) || cat == kCatThermalRelay || cat == kCatSpecialRelay)
        return NameMap::Coil;
    if (cat == kCatEocr)
        return NameMap::Eocr;
    if (cat == kCatSwitch || cat == kCatSchematicSwitch)
        return NameMap::Switch;
    return NameMap::None;
}

bool IsSwitch(std::int32_t cat)
{
    return cat == kCatSwitch || cat == kCatSchematicSwitch;
}

} // namespace

void CSimEngine::BuildNamedStates()
{
    CNameMaps* maps = m_services.m_pNameMaps;
    if (!maps)
        return;
    for (CCircuitObj* obj : m_objects) {
        if (obj->GetName().empty())
            continue;
        const std::int32_t cat = obj->GetCategory();
        switch (MapOfCategory(cat)) {
        case NameMap::Coil: maps->FindOrAdd(maps->GetCoilMap(), obj->GetName(), cat, obj); break;
        case NameMap::Eocr: maps->FindOrAdd(maps->GetEocrMap(), obj->GetName(), cat, obj); break;
        // Nobody owns a switch's name until a switch of that name is operated.
        case NameMap::Switch: maps->FindOrAdd(maps->GetSwitchMap(), obj->GetName(), cat, nullptr); break;
        case NameMap::None: break;
        }
    }
    ResolveNamedRecords();
}

void CSimEngine::ResolveNamedRecords()
{
    // Each object's records are looked up once and kept: looking names up in every step would cost
    // a text conversion per comparison. The registry's version tells when another engine has added
    // names since (a contact here may follow a coil of a document started later) or the maps were
    // emptied (the records are gone).
    CNameMaps* maps = m_services.m_pNameMaps;
    for (CSimEntry& e : m_entries) {
        e.m_pCoilRecord = e.m_pEocrRecord = e.m_pSwitchRecord = nullptr;
        if (!maps || e.m_pObj->GetName().empty())
            continue;
        const std::string& name = e.m_pObj->GetName();
        e.m_pCoilRecord = CNameMaps::Find(maps->GetCoilMap(), name);
        e.m_pEocrRecord = CNameMaps::Find(maps->GetEocrMap(), name);
        e.m_pSwitchRecord = CNameMaps::Find(maps->GetSwitchMap(), name);
    }
    m_nNamesVersion = maps ? maps->GetVersion() : 0;
    m_bNamesResolved = true;

    m_readEntries.clear();
    m_writeEntries.clear();
    m_switchEntries.clear();
    for (std::uint32_t i = 0; i < m_entries.size(); ++i) {
        const CSimEntry& e = m_entries[i];
        const std::int32_t cat = e.m_pObj->GetCategory();
        const bool follows = (cat == kCatContact && e.m_pCoilRecord) ||
                             (cat == kCatThermalRelay && e.m_pObj->GetType() == kTypeEocr && e.m_pEocrRecord) ||
                             (IsSwitch(cat) && e.m_pSwitchRecord);
        if (follows)
            m_readEntries.push_back(i);
        if ((cat == kCatEocr && e.m_pEocrRecord) || (MapOfCategory(cat) == NameMap::Coil && e.m_pCoilRecord))
            m_writeEntries.push_back(i);
        if (IsSwitch(cat) && e.m_pSwitchRecord)
            m_switchEntries.push_back(i);
    }
}

void CSimEngine::TakeNamedValue(CCircuitObj* obj, std::int32_t value)
{
    // A normally closed follower does the opposite of what it follows.
    const std::int32_t v = obj->GetInitialState() == 1 ? (value ? 0 : 1) : value;
    obj->SetState(v);
    obj->SetStepState(v);
    obj->SetPowered(v);
}

void CSimEngine::SyncNamedStates(int direction)
{
    CNameMaps* maps = m_services.m_pNameMaps;
    if (!maps)
        return;
    if (!m_bNamesResolved || maps->GetVersion() != m_nNamesVersion)
        ResolveNamedRecords();

    if (direction == kReadNames) {
        for (std::uint32_t i : m_readEntries) {
            CSimEntry& e = m_entries[i];
            CCircuitObj* obj = e.m_pObj;
            const std::int32_t cat = obj->GetCategory();
            if (cat == kCatContact) {
                if (const CNameTable* r = e.m_pCoilRecord) {
                    switch (r->m_nKind) {
                    case kCatTimer:
                        // A relay-type contact of a timer follows its coil at once, the timer
                        // contacts its timed output.
                        if (obj->GetType() == kTypeRelay)
                            TakeNamedValue(obj, r->m_nFlag);
                        else if (obj->GetType() >= kTypeOnDelayTimer && obj->GetType() <= kTypeFlickerTimer)
                            TakeNamedValue(obj, r->m_nValue);
                        break;
                    case kCatCounter:
                    case kCatCoil:
                    case kCatThermalRelay:
                    case kCatSpecialRelay: TakeNamedValue(obj, r->m_nValue); break;
                    default: break;
                    }
                }
            }
            if (const CNameTable* r = e.m_pEocrRecord) {
                if (r->m_nKind == kCatEocr && cat == kCatThermalRelay && obj->GetType() == kTypeEocr) {
                    obj->SetState(r->m_nValue);
                    obj->SetStepState(r->m_nValue);
                    obj->SetInPath(r->m_nValue);
                    obj->SetPowered(r->m_nValue);
                }
            }
            if (const CNameTable* r = e.m_pSwitchRecord) {
                // A switch the user operated since the last step keeps its own position: it takes
                // the name over when this step publishes it. (Following the old owner first would
                // undo the user's action, and the second switch of a name could never take over.)
                if (IsSwitch(cat) && r->m_pOwner && r->m_pOwner != obj && obj->GetOperated() == 0)
                    TakeNamedValue(obj, r->m_nValue);
            }
        }
        return;
    }

    for (std::uint32_t i : m_writeEntries) {
        CSimEntry& e = m_entries[i];
        CCircuitObj* obj = e.m_pObj;
        const std::int32_t cat = obj->GetCategory();
        if (cat == kCatEocr) {
            if (e.m_pEocrRecord)
                e.m_pEocrRecord->m_nValue = obj->GetPowered();
            continue;
        }
        CNameTable* r = e.m_pCoilRecord;
        if (!r || MapOfCategory(cat) != NameMap::Coil)
            continue;
        switch (cat) {
        case kCatTimer:
        case kCatCounter:
        case kCatCoil:
            r->m_nValue = obj->GetNamedValue();
            r->m_nFlag = obj->GetMeasurePhase1() != -1 && obj->GetMeasurePhase2() != -1 ? 1 : 0;
            break;
        case kCatFuse:
        case kCatLamp:
        case kCatMotor:
        case kCatBell:
        case kCatBuzzer: r->m_nValue = obj->GetPowered(); break;
        case kCatThermalRelay:
            r->m_nValue = obj->GetAccumulator(); // 1 after it tripped on a path
            break;
        case kCatSpecialRelay:
            if (obj->GetType() == kTypeFloatlessRelay || obj->GetType() == kTypeTemperatureRelay)
                r->m_nValue = obj->GetPowered();
            else if (obj->GetType() == kTypeSrRelay)
                // Its latch, 1 once set: published negated, the chart drew the relay on while it
                // stood reset and off while latched, and contacts of its name did the opposite of
                // its own contacts.
                r->m_nValue = obj->GetState() != 0 ? 1 : 0;
            break;
        default: break;
        }
    }
}

void CSimEngine::PublishSwitchStates()
{
    CNameMaps* maps = m_services.m_pNameMaps;
    if (!maps)
        return;
    if (!m_bNamesResolved || maps->GetVersion() != m_nNamesVersion)
        ResolveNamedRecords();
    for (std::uint32_t i : m_switchEntries) {
        CSimEntry& e = m_entries[i];
        CCircuitObj* obj = e.m_pObj;
        CNameTable* r = e.m_pSwitchRecord;
        if (!r || !IsSwitch(obj->GetCategory()) || obj->GetOperated() == 0)
            continue;
        if (r->m_pOwner && r->m_pOwner != obj)
            r->m_pOwner->SetOperated(0);
        r->m_pOwner = obj;
        r->m_nValue = obj->GetInitialState() == 1 ? (obj->GetState() ? 0 : 1) : obj->GetState();
    }
}
