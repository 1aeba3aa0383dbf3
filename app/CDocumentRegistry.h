#pragma once
// The schematics that do not belong to the open project, keyed by the title of their window: the
// full path of a file opened from disk, or "[ECT] - " and a counter for a new one. The symbol
// palette reads and sets their symbol standard through the entries.
//
// Ownership: the map owns its entries; entries never own their document.
#include "platform/text/CodePage.h"
#include "schematic/CCircuitItem.h"

#include <map>
#include <memory>
#include <string>

class CArchive;
class CCircuitDoc;

// An entry of the registry: its document's symbol standard (0 KS, 1 IEC, 3 not chosen, -1 without
// a document) as for the project's entries.
class CEctCircuitItem : public CCircuitItem {};

class CDocumentRegistry {
public:
    using ItemMap = std::map<std::string, std::unique_ptr<CEctCircuitItem>, Cp949Less>;

    CDocumentRegistry() = default;
    virtual ~CDocumentRegistry() = default;

    void Register(const std::string& title, CCircuitDoc* pDocument);
    // The archive hook of schematics outside the project (archive kind 3).
    void SerializeDocument(CArchive& ar, const std::string& title, CCircuitDoc* pDocument);

    ItemMap& GetItems() { return m_items; }
    const ItemMap& GetItems() const { return m_items; }

private:
    ItemMap m_items;
};
