/*
 * Writes and reads the fixed parts of a schematic file around its object tree. Write puts out the
 * fields, the tree and the closing count in one go. Reading is split: ReadHeader, then the
 * caller's own reading of the tree, then ReadEnd, all on the same archive. The fields carry no
 * tags, so Write and ReadHeader must keep exactly the same order.
 */
#include "schematic/io/CCircuitFile.h"

#include "platform/archive/CArchive.h"
#include "schematic/CCircuitObjectTree.h"

namespace {
// A ".CPG" made by this program never holds embedded items; anything else is a file we cannot read.
constexpr std::uint32_t kContainerItemCount = 0;
} // namespace

void CCircuitFile::Write(CArchive& ar, const CCircuitFileFields& f, CCircuitObjectTree& tree)
{
    ar << f.m_nGridShown << f.m_nStandard << std::uint32_t(f.m_crBackground);
    ar << f.m_nSnapX << f.m_nSnapY << f.m_nGridX << f.m_nGridY;
    ar << f.m_nPageWidth << f.m_nPageHeight << f.m_nPaperPreset;
    for (const std::string& text : f.m_strTitleTexts)
        ar << text;
    ar << f.m_nTitleFlag << f.m_strDescription << f.m_strPageName;
    for (std::int32_t option : f.m_nPrintOptions)
        ar << option;
    tree.Serialize(ar);
    ar << kContainerItemCount;
}

void CCircuitFile::ReadHeader(CArchive& ar, CCircuitFileFields& f)
{
    // Read through a 32-bit local because Write stores the colour as std::uint32_t, so the file
    // does not depend on the type behind COLORREF.
    std::uint32_t background;
    ar >> f.m_nGridShown >> f.m_nStandard >> background;
    f.m_crBackground = background;
    ar >> f.m_nSnapX >> f.m_nSnapY >> f.m_nGridX >> f.m_nGridY;
    // A throw here leaves f partly filled, so the caller must drop it.
    if (f.m_nSnapX < 1 || f.m_nSnapY < 1 || f.m_nGridX < 1 || f.m_nGridY < 1)
        CArchive::ThrowError(CArchiveException::generic, "the snap step or the grid spacing is not a positive number");
    // A step of 10000 is still accepted, 10001 is refused.
    if (f.m_nSnapX > kMaxStep || f.m_nSnapY > kMaxStep || f.m_nGridX > kMaxStep || f.m_nGridY > kMaxStep)
        CArchive::ThrowError(CArchiveException::generic, "the snap step or the grid spacing is larger than a page");
    ar >> f.m_nPageWidth >> f.m_nPageHeight >> f.m_nPaperPreset;
    for (std::string& text : f.m_strTitleTexts)
        ar >> text;
    ar >> f.m_nTitleFlag >> f.m_strDescription >> f.m_strPageName;
    for (std::int32_t& option : f.m_nPrintOptions)
        ar >> option;
}

void CCircuitFile::ReadEnd(CArchive& ar)
{
    std::uint32_t items;
    ar >> items;
    if (items != kContainerItemCount)
        CArchive::ThrowError(CArchiveException::generic,
                             "the file holds embedded items, which this program cannot read");
    // The item count ends the file; anything after it means the file is not what it seems.
    if (ar.GetRemaining() != 0)
        CArchive::ThrowError(CArchiveException::generic,
                             std::to_string(ar.GetRemaining()) + " bytes follow the end of the schematic");
}
