/*
 * Compares, stores and edits the information record of one part. Serialize writes and reads the
 * members in a single fixed sequence, so its two branches have to change together. EditProperties
 * works on a separate set of values and touches the members only after the sheet returns 1, so any
 * other result leaves the record as it was.
 */
#include "wiring/objects/CObjInfo.h"

#include "platform/archive/CArchive.h"
#include "wiring/objects/IObjPropertySheet.h"

IMPLEMENT_SERIAL(CObjInfo, CObject, 0)

bool CObjInfo::operator==(const CObjInfo& o) const
{
    // Floats are compared exactly, without a tolerance, so a NaN in one of them makes a record
    // unequal even to itself.
    return m_fSetValue == o.m_fSetValue && m_nShowVoltage == o.m_nShowVoltage && m_nShowCurrent == o.m_nShowCurrent &&
           m_nShowName == o.m_nShowName && m_strName == o.m_strName && m_fMaxCurrent == o.m_fMaxCurrent &&
           m_fMaxVoltage == o.m_fMaxVoltage && m_fPresentCurrent == o.m_fPresentCurrent &&
           m_fPresentVoltage == o.m_fPresentVoltage && m_fPower == o.m_fPower &&
           m_nHideInternalCircuit == o.m_nHideInternalCircuit && m_reserved == o.m_reserved;
}

void CObjInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_fMaxCurrent << m_fMaxVoltage << m_strName << m_nShowCurrent << m_nShowVoltage << m_nShowName
           << m_nHideInternalCircuit << m_fPresentCurrent << m_fPresentVoltage << m_fPower << m_fSetValue;
        // No count is written, so the array's size is part of the record's layout.
        for (std::int32_t v : m_reserved)
            ar << v;
    } else {
        ar >> m_fMaxCurrent >> m_fMaxVoltage >> m_strName >> m_nShowCurrent >> m_nShowVoltage >> m_nShowName >>
            m_nHideInternalCircuit >> m_fPresentCurrent >> m_fPresentVoltage >> m_fPower >> m_fSetValue;
        for (std::int32_t& v : m_reserved)
            ar >> v;
    }
}

int CObjInfo::EditProperties(IObjPropertySheet& sheet)
{
    CObjPropertyValues values;
    values.name = m_strName;
    values.maxCurrent = m_fMaxCurrent;
    values.maxVoltage = m_fMaxVoltage;
    values.presentCurrent = m_fPresentCurrent;
    values.presentVoltage = m_fPresentVoltage;
    values.power = m_fPower;
    values.setValue = m_fSetValue;
    values.showName = m_nShowName;
    values.showCurrent = m_nShowCurrent;
    values.showVoltage = m_nShowVoltage;
    // The sheet's flag is the opposite of the stored one: hidden 1 goes out as not shown.
    values.showInternalCircuit = !m_nHideInternalCircuit;
    sheet.SetValues(values);
    const int result = sheet.DoModal();
    if (result == 1) {
        // The reserved values are not among those exchanged, so an edit keeps them.
        values = sheet.GetValues();
        m_strName = values.name;
        m_fMaxCurrent = values.maxCurrent;
        m_fMaxVoltage = values.maxVoltage;
        m_fPresentCurrent = values.presentCurrent;
        m_fPresentVoltage = values.presentVoltage;
        m_fPower = values.power;
        m_fSetValue = values.setValue;
        m_nShowName = values.showName;
        m_nShowCurrent = values.showCurrent;
        m_nShowVoltage = values.showVoltage;
        // Turning the flag back also normalises it: a stored 5 goes out as not shown and, if left
        // alone, returns as 1.
        m_nHideInternalCircuit = !values.showInternalCircuit;
    }
    return result;
}
