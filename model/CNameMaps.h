#pragma once
// The three name-keyed maps through which the documents of one simulation run share states: coils,
// loads and relays publish under their names and contacts follow them; switches of one name follow
// the one operated last. One object serves every engine of a run (the application holds it), so
// tests can simulate several documents together with a registry of their own.
#include "model/CNameTable.h"
#include "platform/text/CodePage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class CNameMaps {
public:
    // Names compare by their CP949 bytes, the order the timing chart lists them in.
    using Map = std::map<std::string, std::unique_ptr<CNameTable>, Cp949Less>;

    Map& GetCoilMap() { return m_coilMap; }
    Map& GetEocrMap() { return m_eocrMap; }
    Map& GetSwitchMap() { return m_switchMap; }
    const Map& GetCoilMap() const { return m_coilMap; }
    const Map& GetEocrMap() const { return m_eocrMap; }
    const Map& GetSwitchMap() const { return m_switchMap; }

    // The record under the name, or null.
    static CNameTable* Find(const Map& map, const std::string& name);
    // The record under the name; a new one (value 0, flag 0) with the given kind and owner when the
    // name is not there yet. The first object with a name wins; later ones share its record.
    CNameTable* FindOrAdd(Map& map, const std::string& name, std::int32_t kind, CCircuitObj* owner);

    // Empties the three maps and deletes their records. Called before the engines of a simulation
    // start and when it stops.
    void ClearNameMaps();

    // Counts up whenever a record is added and on every ClearNameMaps, so an engine that keeps
    // record pointers between steps can tell that names were added or the records deleted.
    std::uint64_t GetVersion() const { return m_nVersion; }

private:
    Map m_coilMap;
    Map m_eocrMap;
    Map m_switchMap;
    std::uint64_t m_nVersion = 0;
};
