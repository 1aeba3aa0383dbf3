#pragma once
// The real-wiring drawings that are open, keyed by the title of their window.
//
// Ownership: the map owns its entries; entries never own their document.
#include "app/CRealCircuitItem.h"
#include "app/DocumentGroupHook.h"
#include "platform/text/CodePage.h"

#include <map>
#include <memory>
#include <string>

class CRealCircuitGroup {
public:
    using ItemMap = std::map<std::string, std::unique_ptr<CRealCircuitItem>, Cp949Less>;

    CRealCircuitGroup() = default;
    virtual ~CRealCircuitGroup() = default;

    void Add(const std::string& title, CRealDoc* pDocument) { AddGroupDocument(m_items, title, pDocument); }
    // The archive hook of real-wiring drawings (archive kind 2). A template so that this group
    // exists before the wiring document's class is complete; it is instantiated where it is called.
    template <class Doc = CRealDoc> void SerializeDocument(CArchive& ar, const std::string& title, Doc* pDocument)
    {
        SerializeGroupDocument(m_items, ar, title, pDocument);
    }

    ItemMap& GetItems() { return m_items; }
    const ItemMap& GetItems() const { return m_items; }

private:
    ItemMap m_items;
};
