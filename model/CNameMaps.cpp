/*
 * Finds or creates the record shared under a name; the maps own the records, so a pointer handed
 * out here lasts until ClearNameMaps at the latest.
 */
#include "model/CNameMaps.h"

CNameTable* CNameMaps::Find(const Map& map, const std::string& name)
{
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}

CNameTable* CNameMaps::FindOrAdd(Map& map, const std::string& name, std::int32_t kind, CCircuitObj* owner)
{
    auto it = map.find(name);
    if (it != map.end())
        return it->second.get();
    auto record = std::make_unique<CNameTable>(name, kind, owner);
    // Taken first, because the move below leaves record null.
    CNameTable* p = record.get();
    map.emplace(name, std::move(record));
    ++m_nVersion;
    return p;
}

void CNameMaps::ClearNameMaps()
{
    m_coilMap.clear();
    m_eocrMap.clear();
    m_switchMap.clear();
    ++m_nVersion;
}
