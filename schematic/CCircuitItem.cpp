/*
 * Passes reads and writes of the symbol standard to the attached document, if any.
 */
#include "schematic/CCircuitItem.h"

#include "schematic/CCircuitDoc.h"

std::int32_t CCircuitItem::GetStandard() const
{
    return m_pDocument ? m_pDocument->GetSymbolStandard() : -1;
}

void CCircuitItem::SetStandard(std::int32_t value)
{
    if (m_pDocument)
        m_pDocument->SetSymbolStandard(value);
}
