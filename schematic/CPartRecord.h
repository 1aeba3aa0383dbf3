#pragma once
// One line of a drawing's parts list: three texts and eleven numbers. The main frame keeps the
// records by part name; the schematic documents fill them from their elements.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct CPartRecord {
    enum Text { textName = 0, textKind = 1, textDisplayName = 2 };
    enum Value {
        valueX = 2,
        valueY = 3,
        valueMaxCurrent = 5,
        valueMaxVoltage = 6,
        valuePower = 7,
        valuePresentCurrent = 8,
        valuePresentVoltage = 9,
        valueSetValue = 10,
    };
    std::array<std::string, 3> m_strTexts{"NULL", "NULL", "NULL"};
    std::array<std::int32_t, 11> m_nValues{};
};

// Part name to record; the map owns its records.
using CPartMap = std::map<std::string, std::unique_ptr<CPartRecord>>;
// Type code to the kind text of the parts catalogue.
using CPartCatalogue = std::map<std::int32_t, std::string>;
