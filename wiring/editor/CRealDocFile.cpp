#include "wiring/editor/CRealDoc.h"

#include "platform/archive/CArchive.h"

void CRealDoc::Serialize(CArchive&) {}

void CRealDoc::DeleteContents() {}

bool CRealDoc::LoadFromBytes(const std::vector<std::uint8_t>&, std::string*)
{
    return false;
}

bool CRealDoc::LoadFromFile(const std::string&, std::string*)
{
    return false;
}

std::vector<std::uint8_t> CRealDoc::StoreToBytes()
{
    return {};
}

bool CRealDoc::SaveToFile(const std::string&, std::string*)
{
    return false;
}
