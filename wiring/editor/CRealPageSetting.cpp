/*
 * Stores, loads and compares the page settings, and looks up paper kinds in a fixed table. The
 * record is bare values without names, so the storing and loading halves must list the fields in
 * the same order. A paper kind is an index into the table.
 */
#include "wiring/editor/CRealPageSetting.h"

#include "platform/archive/CArchive.h"

IMPLEMENT_SERIAL(CRealPageSetting, CObject, 0)

bool CRealPageSetting::operator==(const CRealPageSetting& other) const
{
    // Every field; the serial-object base carries nothing to compare.
    return m_reserved == other.m_reserved && m_crBackground == other.m_crBackground &&
           m_nPaperCentre == other.m_nPaperCentre && m_nBorder == other.m_nBorder &&
           m_nIgnoreBackground == other.m_nIgnoreBackground && m_nIgnoreForeground == other.m_nIgnoreForeground &&
           m_nKeepAspect == other.m_nKeepAspect && m_strDescription == other.m_strDescription &&
           m_strPageName == other.m_strPageName && m_nPrintGivenSize == other.m_nPrintGivenSize &&
           m_nFitToPaper == other.m_nFitToPaper && m_nShowTitleBlock == other.m_nShowTitleBlock &&
           m_nPaperKind == other.m_nPaperKind;
}

// Loading fills the members one by one, so a read that throws halfway leaves a mixed record; the
// document therefore loads into a separate one first.
void CRealPageSetting::Serialize(CArchive& ar)
{
    // The texts are kept as the file's CP949 bytes, so they are not converted on the way.
    if (ar.IsStoring()) {
        ar << m_nPaperCentre << m_nBorder << m_nFitToPaper << m_nIgnoreBackground << m_nIgnoreForeground
           << m_nKeepAspect << m_nPrintGivenSize << std::uint32_t(m_crBackground) << m_nShowTitleBlock << m_nPaperKind;
        ar.WriteStringBytes(m_strDescription);
        ar.WriteStringBytes(m_strPageName);
        // The title block follows directly in the drawing file, so writing fewer numbers here
        // would shift everything read after them.
        for (std::int32_t v : m_reserved)
            ar << v;
        return;
    }
    std::uint32_t colour = 0;
    ar >> m_nPaperCentre >> m_nBorder >> m_nFitToPaper >> m_nIgnoreBackground >> m_nIgnoreForeground >> m_nKeepAspect >>
        m_nPrintGivenSize >> colour >> m_nShowTitleBlock >> m_nPaperKind;
    m_crBackground = colour;
    m_strDescription = ar.ReadStringBytes();
    m_strPageName = ar.ReadStringBytes();
    for (std::int32_t& v : m_reserved)
        ar >> v;
}

namespace {

struct SRealPaperKind {
    const char* text;
    // Scaled from the A4 row and cut to whole numbers: A3 is 420 * 1600 / 297 = 2262 wide and 297
    // * 1200 / 210 = 1697 high.
    CSize pageSize;
};

// The page setup dialog's list, in its order; A4 matches the default page of a new drawing.
constexpr SRealPaperKind kRealPaperKinds[CRealPageSetting::kPaperKindCount] = {
    {"A3 [420X297mm]", {2262, 1697}},
    {"A4 [297X210mm]", {1600, 1200}},
    {"B4 [364X257mm]", {1960, 1468}},
    {"B5 [257X182mm]", {1384, 1040}},
};

} // namespace

std::string CRealPageSetting::GetPaperKindText(int kind)
{
    // The range test comes first, so -1 for no selection never indexes the table.
    return kind >= 0 && kind < kPaperKindCount ? kRealPaperKinds[kind].text : std::string();
}

CSize CRealPageSetting::GetPaperPageSize(int kind)
{
    return kind >= 0 && kind < kPaperKindCount ? kRealPaperKinds[kind].pageSize : CSize(0, 0);
}
