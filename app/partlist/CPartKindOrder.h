#pragma once
// The order in which a parts-list row offers the catalogue's kinds: the kind that is the schematic
// element the row stands for comes first, and a row the learner never gives a kind is placed as
// that one. The catalogue files a family's kinds under one type code, so the code alone cannot tell
// a three-pole breaker from a two-pole one, a three-fuse holder from a single fuse, or a green lamp
// from a red one; the element can: its terminals count its poles, and a lamp's lit picture shows
// its colour. The wiring kinds are asked the same of their rows in the part kinds table.
//
// Ownership: the schematics and elements are used, not owned.
#include "schematic/CPartRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CCircuitDoc;
class CElectricObj;

class CPartKindOrder {
public:
    // Sorts the kinds, keeping the catalogue's order among equals: first the kind whose terminals
    // number the element's and, for a lamp, whose light is nearest the element's lit colour.
    static void OrderForElement(std::vector<std::string>& kinds, const CElectricObj& element);

    // The element of the schematics that the named part of that type stands for: of the elements of
    // that name whose type code the catalogue files under the type, the one that defines the part
    // (DefinesPartBetter, as the list's build takes it). Null when none is drawn.
    static const CElectricObj* FindElement(const std::vector<const CCircuitDoc*>& documents,
                                           const CPartCatalogue& catalogue, const std::string& name,
                                           const std::string& type);

    // The colour (ARGB) the element lights in: the fill of the first filled shape of its other
    // state's picture (a lamp's lit ring); none when it fills none.
    static std::optional<std::uint32_t> LitColour(const CElectricObj& element);
};
