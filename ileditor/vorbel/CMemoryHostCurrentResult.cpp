// The stand-in environment's reading of the current result's type at the caret, which the
// declaration of a stored name proposes.
#include "ileditor/vorbel/CMemoryHost.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILConstant.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <set>

int CMemoryHost::CurrentResultType(ILWindowId view)
{
    // Rows that leave the current result's type as it is: stores, the continuation rows of a line,
    // comments, and the operators that compute on it with another value of its type.
    static const std::set<std::string, std::less<>> kKeepsType = {
        "@",    "^^",   "^/*",   "^*/",  "NOP",  "ST",   "STN",   "S",    "R",   "ADD",  "SUB",  "MUL",
        "DIV",  "MOD",  "AND",   "ANDN", "OR",   "ORN",  "XOR",   "XORN", "NOT", "ADD(", "SUB(", "MUL(",
        "DIV(", "AND(", "ANDN(", "OR(",  "ORN(", "XOR(", "XORN(", ")",    "ABS", "MOVE", "MAX",  "MIN"};
    static const std::set<std::string, std::less<>> kCompares = {"GT",  "GE",  "EQ",  "NE",  "LE",  "LT",
                                                                 "GT(", "GE(", "EQ(", "NE(", "LE(", "LT("};
    // The caret line as the window last told the status bar: the first number of its line text.
    const std::size_t digits = m_lineNumText.find_first_of("0123456789");
    if (digits == std::string::npos)
        return -1;
    const std::size_t caret = std::strtoul(m_lineNumText.c_str() + digits, nullptr, 10);
    const std::vector<ILLine> lines = PlcUnitLines(ProgramPathOf(view), view);
    for (std::size_t i = std::min<std::size_t>(caret, lines.size()); i-- > 0;) {
        const std::string instruction = ILGetText(lines[i].instruction);
        if (kKeepsType.count(instruction) != 0)
            continue;
        if (kCompares.count(instruction) != 0)
            return 0; // a comparison gives a BOOL
        if (instruction != "LD" && instruction != "LDN")
            return -1; // a label, a jump, a call: the result here is not known from above
        const std::string operand = ILGetText(lines[i].operand);
        if (const ILConstantReading constant = ReadILConstant(operand); constant.IsConstant())
            return constant.IsTaken() ? constant.type : -1;
        const bool known = operand.rfind('%', 0) == 0 || SearchTable(view, VariableNameOf(operand)) >= 0;
        return known ? RetVarTypeForMon(view, operand) : -1;
    }
    return -1;
}
