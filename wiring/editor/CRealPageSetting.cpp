#include "wiring/editor/CRealPageSetting.h"

#include "platform/archive/CArchive.h"

IMPLEMENT_SERIAL(CRealPageSetting, CObject, 0)

bool CRealPageSetting::operator==(const CRealPageSetting& other) const = default;

void CRealPageSetting::Serialize(CArchive&) {}

std::string CRealPageSetting::GetPaperKindText(int)
{
    return {};
}

CSize CRealPageSetting::GetPaperPageSize(int)
{
    return {0, 0};
}
