#pragma once
// The parts list in the wiring window's random sequences: a list made from the drawing's parts as
// 파트리스트 생성 lists a fresh drawing's parts (each part's kind and name, a cell of the list's grid
// of six 200-unit cells to a row, in drawing order), kept while the drawing is edited and opened
// afterwards with 파트리스트 열기, into the window and into a new one. The rule after each open: no
// part it placed carries a name another part of the drawing carries, and no picture it placed meets
// another picture. How often each branch was taken is counted for the test to print.
#include "tests/wiring/editor/RealEditorWindow.h"

#include "platform/text/CodePage.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/objects/PartDisplayNames.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace realeditorsession {

struct SPartsListReach {
    std::uint64_t built = 0;
    std::uint64_t openedHere = 0;
    std::uint64_t openedInNewWindow = 0;
    // Opens into the window that met a part of a row's name (the row left out), and that placed
    // rows beside parts already there: the states the rule is about.
    std::uint64_t openedWithNamesakes = 0;
    std::uint64_t openedBesideParts = 0;
    std::uint64_t rowsKept = 0;
    std::uint64_t rowsPlaced = 0;
};
inline SPartsListReach& PartsListReach()
{
    static SPartsListReach reach;
    return reach;
}

// The rows a list built from these parts gives: one a name, as the list is keyed by name (a pasted
// copy carries the name of the part it was copied from, which the learner chose to copy with it).
inline std::vector<SRealPartListEntry> PartsListOf(const std::vector<CTerminalObj*>& parts)
{
    std::vector<SRealPartListEntry> rows;
    std::set<std::string> listed;
    for (CTerminalObj* part : parts) {
        if (!listed.insert(part->Info().GetName()).second)
            continue;
        const int cell = static_cast<int>(rows.size());
        SRealPartListEntry row;
        row.displayName = Utf8ToCp949(std::string(PartDisplayName(part->GetKind())));
        row.name = Utf8ToCp949(part->Info().GetName());
        row.x = (cell % 6) * 200;
        row.y = (cell / 6) * 200;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The rows a revision adds to a list: names the list does not hold ("추가1", "추가2" ...), of the
// kind given, in the cells after the list's.
inline void AddRevisedRows(std::vector<SRealPartListEntry>& rows, int added, int kind)
{
    std::set<std::string> listed;
    for (const SRealPartListEntry& row : rows)
        listed.insert(row.name);
    for (int i = 1; added > 0; ++i) {
        const std::string name = Utf8ToCp949("추가" + std::to_string(i));
        if (listed.count(name))
            continue;
        --added;
        const int cell = static_cast<int>(rows.size());
        SRealPartListEntry row;
        row.displayName = Utf8ToCp949(std::string(PartDisplayName(kind)));
        row.name = name;
        row.x = (cell % 6) * 200;
        row.y = (cell / 6) * 200;
        rows.push_back(std::move(row));
    }
}

// What the open broke, or the empty text: `before` are the parts of the drawing before the open.
inline std::string PartsListOpenBroke(CRealDoc& doc, const std::vector<CObj*>& before)
{
    std::vector<CObj*> all;
    for (CObj* o : doc.GetTree().AllObjects())
        if (dynamic_cast<CTerminalObj*>(o))
            all.push_back(o);
    const auto wasThere = [&](CObj* o) { return std::find(before.begin(), before.end(), o) != before.end(); };
    for (CObj* placed : all) {
        if (wasThere(placed))
            continue;
        ++PartsListReach().rowsPlaced;
        for (CObj* other : all) {
            if (other == placed)
                continue;
            if (other->Info().GetName() == placed->Info().GetName())
                return "파트리스트 열기 placed a second part named " + placed->Info().GetName();
            const CRect a = placed->GetObjRect(), b = other->GetObjRect();
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                return "파트리스트 열기 placed " + placed->Info().GetName() + " on " + other->Info().GetName();
        }
    }
    return {};
}

} // namespace realeditorsession
