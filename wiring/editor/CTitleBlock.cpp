#include "wiring/editor/CTitleBlock.h"

#include "platform/archive/CArchive.h"

bool CTitleBlock::operator==(const CTitleBlock& other) const = default;

void CTitleBlock::Serialize(CArchive& ar)
{
    // The texts are kept as the file's CP949 bytes, so they are not converted on the way.
    if (ar.IsStoring()) {
        for (const std::string* text :
             {&m_strDrawingName, &m_strName, &m_strDrawingNumber, &m_strAffiliation, &m_strDate})
            ar.WriteStringBytes(*text);
        ar << m_nShow;
        for (std::int32_t v : m_reserved)
            ar << v;
        return;
    }
    for (std::string* text : {&m_strDrawingName, &m_strName, &m_strDrawingNumber, &m_strAffiliation, &m_strDate})
        *text = ar.ReadStringBytes();
    ar >> m_nShow;
    for (std::int32_t& v : m_reserved)
        ar >> v;
}
