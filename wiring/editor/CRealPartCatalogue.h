#pragma once
// The part kinds the part palette offers, in its seven groups and in the order the learner sees
// them: 77 kinds, every part kind but the two (46 and 47) that only the device models use. The
// palette's tree, the drag payload's check and the tests read this one table, so an item's kind
// never depends on its text (a renamed item keeps its kind).
#include <cstddef>
#include <span>

struct SRealCatalogueItem {
    const char* text; // UTF-8
    int kind;
};

struct SRealCatalogueGroup {
    const char* text; // UTF-8
    std::span<const SRealCatalogueItem> items;
};

class CRealPartCatalogue {
public:
    static constexpr const char* kRootText = "실배선";
    static constexpr std::size_t kItemCount = 77;

    static std::span<const SRealCatalogueGroup> Groups();
    // Whether the palette offers the kind.
    static bool Offers(int kind);
};
