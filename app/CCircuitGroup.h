#pragma once
// The schematics of the open project, keyed by their file name (the title of their window), and
// the maps of the project's parts list, which it moves in and out of the parts-list workbook.
//
// Ownership: the maps own their entries and records; entries never own their document. The
// workbook and the prompt are used, not owned; without a workbook every transfer fails.
#include "platform/text/CodePage.h"
#include "schematic/CCircuitItem.h"
#include "schematic/CPartRecord.h"

#include <map>
#include <memory>
#include <string>

class CArchive;
class CCircuitDoc;
class IPartListWorkbook;
class IUserPrompt;

class CCircuitGroup {
public:
    using ItemMap = std::map<std::string, std::unique_ptr<CCircuitItem>, Cp949Less>;

    CCircuitGroup() = default;
    virtual ~CCircuitGroup() = default;

    // Adds an entry holding the document, or makes the entry of the title hold it.
    void Add(const std::string& title, CCircuitDoc* pDocument);
    // The archive hook of project schematics (archive kind 1).
    void SerializeDocument(CArchive& ar, const std::string& title, CCircuitDoc* pDocument);
    // The hook of the parts-list workbook (archive kind 4): mode 2 exports the parts map and then
    // says "파트리스트 저장을 완료 했습니다."; any other mode imports it. Success is reported only
    // when the workbook was written or read; a failed export says so instead.
    bool TransferPartList(const std::string& path, int nMode);
    void ClearPartRecords() { m_parts.clear(); }

    void SetWorkbook(IPartListWorkbook* pWorkbook) { m_pWorkbook = pWorkbook; }
    void SetPrompt(IUserPrompt* pPrompt) { m_pPrompt = pPrompt; }

    ItemMap& GetItems() { return m_items; }
    const ItemMap& GetItems() const { return m_items; }
    CPartMap& GetParts() { return m_parts; }
    CPartMap& GetWiringParts() { return m_wiringParts; }
    CPartCatalogue& GetCatalogue() { return m_catalogue; }

private:
    ItemMap m_items;
    CPartMap m_parts;
    CPartMap m_wiringParts;
    CPartCatalogue m_catalogue;
    IPartListWorkbook* m_pWorkbook = nullptr;
    IUserPrompt* m_pPrompt = nullptr;
};
