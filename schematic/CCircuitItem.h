#pragma once
// Holder of a schematic's name and document, through which the project groups and the symbol
// palette read and set the document's symbol standard.
//
// Ownership: the document is used, not owned.
#include <cstdint>
#include <string>

class CCircuitDoc;

class CCircuitItem {
public:
    CCircuitItem() = default;
    virtual ~CCircuitItem() = default;

    // 0 KS, 1 IEC, 3 not chosen; -1 without a document.
    std::int32_t GetStandard() const;
    // Nothing without a document.
    void SetStandard(std::int32_t value);

    std::string m_strName;
    CCircuitDoc* m_pDocument = nullptr;
};
