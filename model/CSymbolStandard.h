#pragma once
// The symbol standard the painters of internal devices and part kinds draw in: 1 KS, 0 IEC.
// Not stored in any file. There is one for the whole program, reached through the free functions
// below, which the painters ask at every painting; the wiring frame's menu commands 33109 (KS) and
// 33110 (IEC) set it. Tests may make their own CSymbolStandard. Its coding is the opposite of the
// schematic document's own standard (0 KS, 1 IEC, 3 unset).
#include <cstdint>

class CSymbolStandard {
public:
    static constexpr std::int32_t nKS = 1;
    static constexpr std::int32_t nIEC = 0;

    void SetSymbolStandard(std::int32_t value) { m_nStandard = value; }
    std::int32_t GetSymbolStandard() const { return m_nStandard; }
    // Any value other than 0 and 1 is neither standard.
    bool IsIECStandard() const { return m_nStandard == nIEC; }
    bool IsKSStandard() const { return m_nStandard == nKS; }

private:
    std::int32_t m_nStandard = nIEC; // IEC at program start
};

// The program's one flag (IEC at program start).
CSymbolStandard& ProgramSymbolStandard();
void SetSymbolStandard(std::int32_t value);
bool IsIECStandard();
bool IsKSStandard();
