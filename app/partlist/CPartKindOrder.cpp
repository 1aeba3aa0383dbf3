/*
 * Reorders kind names by how well each matches one drawn element. FindElement picks that element
 * from the open schematics, and OrderForElement then takes it with the list. Each name is looked
 * up in the part kinds table for its traits, scored against the element's terminal count and lit
 * colour, and the list is rebuilt by falling score. The functions keep no state between calls.
 */
#include "app/partlist/CPartKindOrder.h"

#include "model/CDrawObj.h"
#include "model/CElectricObj.h"
#include "model/CircuitCodes.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/PartDefinition.h"
#include "wiring/objects/PartDisplayNames.h"
#include "wiring/parts/PartKindTable.h"

#include <algorithm>
#include <limits>

namespace {
// What the order asks of a wiring kind: its terminals over all its devices, and a lamp's light.
struct SKindTraits {
    // Stays -1 for a name without a table row, which keeps it apart from a row whose devices add
    // up to 0 terminals.
    int terminals = -1;
    std::optional<std::uint32_t> light;
};

SKindTraits TraitsOfKind(const std::string& displayName)
{
    SKindTraits traits;
    const SPartKindRow* row = FindPartKindRow(PartKindByDisplayName(displayName));
    if (!row)
        return traits;
    traits.terminals = 0;
    for (const SPartDeviceRow& device : row->devices) {
        traits.terminals += static_cast<int>(device.terminals.size());
        // The first lamp device that has a colour sets the light; later lamps of the same kind do
        // not replace it.
        if (device.category == circuit::kCatLamp && !traits.light)
            traits.light = device.lampColour;
    }
    return traits;
}

// Sum of the squared differences of the three low bytes; the top byte (alpha) is ignored. 0xFF0000
// against 0x00FF00 gives 65025 + 65025 + 0 = 130050.
int ColourDistance(std::uint32_t a, std::uint32_t b)
{
    int sum = 0;
    for (int shift : {16, 8, 0}) {
        // Both bytes become int before the subtraction, since an unsigned difference would wrap
        // when b's byte is the larger.
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}
} // namespace

std::optional<std::uint32_t> CPartKindOrder::LitColour(const CElectricObj& element)
{
    const CPrimitiveList* lit = element.GetPrimitiveList(CElectricObj::listState1);
    if (!lit)
        return std::nullopt;
    for (const std::unique_ptr<CDrawObj>& primitive : *lit)
        if (primitive && primitive->m_bBrush && primitive->GetShape() != shapeText)
            return ColorrefToArgb(primitive->m_logbrush.lbColor);
    return std::nullopt;
}

void CPartKindOrder::OrderForElement(std::vector<std::string>& kinds, const CElectricObj& element)
{
    std::vector<SKindTraits> traits;
    traits.reserve(kinds.size());
    for (const std::string& kind : kinds)
        traits.push_back(TraitsOfKind(kind));
    // The lamp nearest the element's lit colour; no other kind is asked its colour.
    const std::optional<std::uint32_t> lit = LitColour(element);
    int nearest = std::numeric_limits<int>::max();
    for (const SKindTraits& t : traits)
        if (lit && t.light)
            nearest = std::min(nearest, ColourDistance(*lit, *t.light));
    // Scores run from 0 to 3: a lamp of the nearest colour with another terminal count (2) still
    // goes before a kind that matches by terminals alone (1). Lamps equally near all get the 2.
    std::vector<int> score(kinds.size(), 0);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // The colour weighs more than the terminals, which every lamp shares.
        if (lit && traits[i].light && ColourDistance(*lit, *traits[i].light) == nearest)
            score[i] += 2;
        if (traits[i].terminals == element.GetTerminalCount())
            score[i] += 1;
    }
    std::vector<std::size_t> order(kinds.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indices are sorted rather than the names, so score[] still lines up with kinds while
    // comparing.
    std::stable_sort(order.begin(), order.end(),
                     [&score](std::size_t a, std::size_t b) { return score[a] > score[b]; });
    std::vector<std::string> sorted;
    sorted.reserve(kinds.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(kinds[i]));
    kinds = std::move(sorted);
}

const CElectricObj* CPartKindOrder::FindElement(const std::vector<const CCircuitDoc*>& documents,
                                                const CPartCatalogue& catalogue, const std::string& name,
                                                const std::string& type)
{
    const CElectricObj* found = nullptr;
    for (const CCircuitDoc* document : documents) {
        if (!document)
            continue;
        for (CElectricObj* element : document->GetObjectTree().GetAllObjects()) {
            if (!element || element->GetName() != name)
                continue;
            auto it = catalogue.find(element->GetType());
            if (it == catalogue.end() || it->second != type)
                continue;
            // The first match stands until a later one defines the part better, so document and
            // tree order decide between equals.
            if (!found || DefinesPartBetter(*element, *found))
                found = element;
        }
    }
    return found;
}
