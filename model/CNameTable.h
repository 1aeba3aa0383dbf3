#pragma once
// The record behind one name in a named-state map: what a coil, load or switch last published under
// that name. The timing chart is handed these records as they are, so the field order is its too.
#include <cstdint>
#include <string>

class CCircuitObj;

class CNameTable {
public:
    CNameTable() = default;
    CNameTable(std::string name, std::int32_t kind, CCircuitObj* owner)
        : m_strName(std::move(name)), m_nKind(kind), m_pOwner(owner)
    {
    }
    virtual ~CNameTable() = default;

    std::string m_strName; // the key
    std::string m_strText; // always empty; kept because the chart's record has it
    std::int32_t m_nValue = 0;
    std::int32_t m_nFlag = 0; // timers: 1 while the coil is energised
    std::int32_t m_nKind = 0; // category of the object that made the record
    // Coil and EOCR maps: the object that made the record. Switch map: the switch the user operated
    // last, none until then. Uses, does not own.
    CCircuitObj* m_pOwner = nullptr;
};
