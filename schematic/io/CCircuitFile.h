#pragma once
// The ".CPG" file of a schematic: the drawing's settings in file order, then the object tree, then
// the count of embedded items (always 0 in a file this program writes), which ends the file.
//
// The document reads the tree itself between ReadHeader and ReadEnd, because its objects belong to
// the document while they are read. Every read throws CArchiveException on a value the program
// cannot use, so a damaged file never reaches a live document.
#include "platform/geometry/CGeometry.h"

#include <array>
#include <cstdint>
#include <string>

class CArchive;
class CCircuitObjectTree;

// Everything the file holds besides the tree, in file order.
struct CCircuitFileFields {
    static constexpr int TitleTextCount = 5;
    static constexpr int PrintOptionCount = 7;

    std::int32_t m_nGridShown = 1;
    std::int32_t m_nStandard = 3;
    COLORREF m_crBackground = 0xFFFFFF;
    std::int32_t m_nSnapX = 5;
    std::int32_t m_nSnapY = 5;
    std::int32_t m_nGridX = 5;
    std::int32_t m_nGridY = 5;
    std::int32_t m_nPageWidth = 1600;
    std::int32_t m_nPageHeight = 1200;
    std::int32_t m_nPaperPreset = -1;
    std::array<std::string, TitleTextCount> m_strTitleTexts;
    std::int32_t m_nTitleFlag = -1;
    std::string m_strDescription;
    std::string m_strPageName;
    std::array<std::int32_t, PrintOptionCount> m_nPrintOptions{};
};

namespace CCircuitFile {
// The largest snap step and grid spacing read, in drawing units: several times the largest page, so
// no step a drawing can use is refused, and small enough that the grid's painting (which doubles a
// spacing) and snapping stay far from the integer range.
inline constexpr std::int32_t kMaxStep = 10000;

// The whole file: the fields, the tree and the item count.
void Write(CArchive& ar, const CCircuitFileFields& fields, CCircuitObjectTree& tree);
// The fields before the tree; a snap step or grid spacing below 1 is refused (the drawing tools
// divide by them).
void ReadHeader(CArchive& ar, CCircuitFileFields& fields);
// The item count after the tree; embedded items and any byte after the count are refused.
void ReadEnd(CArchive& ar);
} // namespace CCircuitFile
