#pragma once
// One line of a drawing's parts list: three texts and eleven numbers, the maximum current to the
// hundredth. The main frame keeps the records by part name; the schematic documents fill them from
// their elements.
#include "model/TripPoint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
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
    // Whether the kind (textDisplayName) is one the learner chose in the list, which a new build of
    // the list keeps while the part stays of the same type; a kind the list offered by default is no
    // choice, and a new build offers again what the drawing then makes first.
    bool m_bKindChosen = false;
    // valueMaxCurrent holds the whole amperes of the maximum current, rounded up; its hundredths are
    // kept beside them.
    std::array<std::int32_t, 11> m_nValues{};
    std::int64_t m_nMaxCurrentHundredths = 0;

    // The maximum current to the hundredth of an ampere (5.9 A is 590). The hundredths count while
    // the whole amperes are theirs; a record whose whole amperes were set alone (as a workbook of
    // whole numbers gives them) has those as its rating.
    std::int64_t GetMaxCurrentHundredths() const
    {
        const std::int64_t whole = m_nValues[valueMaxCurrent];
        return whole == WholeAmperesRoundedUp(m_nMaxCurrentHundredths) ? m_nMaxCurrentHundredths : whole * 100;
    }
    void SetMaxCurrentHundredths(std::int64_t hundredths)
    {
        constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
        const std::int64_t whole = std::clamp(WholeAmperesRoundedUp(hundredths), kLow, kHigh);
        m_nValues[valueMaxCurrent] = static_cast<std::int32_t>(whole);
        // Beyond the whole amperes' range only those are kept.
        m_nMaxCurrentHundredths = whole == WholeAmperesRoundedUp(hundredths) ? hundredths : whole * 100;
    }
};

// Part name to record; the map owns its records.
using CPartMap = std::map<std::string, std::unique_ptr<CPartRecord>>;
class CElectricObj;
// For one parts-list run over a project's drawings (CCircuitDoc::CollectParts), by part name: the
// element that defines the name so far in the run, so that a record filled from a contact gives way
// to its device met later in the run, and the kind the learner chose before the run with the type it
// was chosen for, which the record keeps while it is of that type.
struct SPartSource {
    const CElectricObj* element = nullptr;
    std::string chosenKind; // empty: none chosen
    std::string chosenForType;
};
using CPartSources = std::map<std::string, SPartSource>;
// Type code to the kind text of the parts catalogue.
using CPartCatalogue = std::map<std::int32_t, std::string>;
