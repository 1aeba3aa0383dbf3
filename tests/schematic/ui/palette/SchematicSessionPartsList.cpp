// The parts list in the schematic window's random sequences: built again over the rows of the
// builds before, after whatever the learner drew, renamed or deleted in between.
#include "SchematicSession.h"

#include "schematic/CCircuitDoc.h"

#include <map>
#include <set>

namespace schematic_random {

SPartsListBuilds& PartsListBuilds()
{
    static SPartsListBuilds builds;
    return builds;
}

void CSession::BuildPartsList()
{
    std::set<std::string> kept;
    for (const auto& [name, record] : m_parts)
        kept.insert(name);
    std::vector<std::string> listed;
    m_main.m_doc->CollectParts(m_parts, listed);
    const std::set<std::string> drawn(listed.begin(), listed.end());
    for (auto it = m_parts.begin(); it != m_parts.end();)
        it = drawn.count(it->first) ? std::next(it) : m_parts.erase(it);
    ++PartsListBuilds().built;
    bool made = false;
    std::map<std::int32_t, std::string> holder;
    for (const auto& [name, record] : m_parts) {
        made = made || !kept.count(name);
        const std::int32_t cell =
            CCircuitDoc::PartCellOf(record->m_nValues[CPartRecord::valueX], record->m_nValues[CPartRecord::valueY]);
        if (cell < 0)
            continue;
        const auto [held, free] = holder.emplace(cell, name);
        Require(free, "the parts list gives " + name + " the place of " + held->second);
    }
    if (made && !kept.empty())
        ++PartsListBuilds().newBesideKept;
    AfterOperation();
}

} // namespace schematic_random
