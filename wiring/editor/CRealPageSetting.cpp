#include "wiring/editor/CRealPageSetting.h"

#include "platform/archive/CArchive.h"

IMPLEMENT_SERIAL(CRealPageSetting, CObject, 0)

bool CRealPageSetting::operator==(const CRealPageSetting& other) const = default;

void CRealPageSetting::Serialize(CArchive&) {}

namespace {

struct SRealPaperKind {
    const char* text;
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
    return kind >= 0 && kind < kPaperKindCount ? kRealPaperKinds[kind].text : std::string();
}

CSize CRealPageSetting::GetPaperPageSize(int kind)
{
    return kind >= 0 && kind < kPaperKindCount ? kRealPaperKinds[kind].pageSize : CSize(0, 0);
}
