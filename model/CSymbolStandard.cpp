/*
 * One function-local static, made on first use, holds the program's standard; the other functions
 * forward to it.
 */
#include "model/CSymbolStandard.h"

CSymbolStandard& ProgramSymbolStandard()
{
    static CSymbolStandard standard;
    return standard;
}

void SetSymbolStandard(std::int32_t value)
{
    ProgramSymbolStandard().SetSymbolStandard(value);
}

bool IsIECStandard()
{
    return ProgramSymbolStandard().IsIECStandard();
}

bool IsKSStandard()
{
    return ProgramSymbolStandard().IsKSStandard();
}
