#pragma once
// The archive hook shared by the three document groups: the document serializes itself and the
// map then maps the title to an entry holding exactly that document. The order differs by direction
// so that an entry exists while a new document is stored, and a document that fails to load leaves
// no new entry behind.
//
// Ownership: the map owns its entries; entries never own their document.
#include "platform/archive/CArchive.h"

#include <memory>
#include <string>

template <class Map, class Doc>
void SerializeGroupDocument(Map& map, CArchive& ar, const std::string& title, Doc* pDocument)
{
    using Item = typename Map::mapped_type::element_type;
    auto it = map.find(title);
    if (ar.IsStoring() && it == map.end()) {
        auto item = std::make_unique<Item>();
        item->m_pDocument = pDocument;
        map.emplace(title, std::move(item));
        if (pDocument)
            pDocument->Serialize(ar);
        return;
    }
    if (pDocument)
        pDocument->Serialize(ar);
    it = map.find(title); // the document's Serialize may not touch the map, but do not rely on it
    if (it == map.end()) {
        auto item = std::make_unique<Item>();
        item->m_pDocument = pDocument;
        map.emplace(title, std::move(item));
    } else {
        it->second->m_pDocument = pDocument;
    }
}

// Add or update an entry for the document under the title.
template <class Map, class Doc> void AddGroupDocument(Map& map, const std::string& title, Doc* pDocument)
{
    using Item = typename Map::mapped_type::element_type;
    auto& item = map[title];
    if (!item)
        item = std::make_unique<Item>();
    item->m_pDocument = pDocument;
}
