#pragma once
// The print renderers: an IL program's rows drawn onto a print target at the fixed columns of a
// printed page. They are the screen renderers' twins (the same row kinds, chosen the same way, with
// the same lookups: DispatchILRow and its helpers of ILLineRender.h) but no text is cut to a column,
// no row is highlighted, parameter names are never blue, and neither the variable text nor the
// variable comment is printed.
//
// Each renderer sets its colour, draws and puts the previous colour back.
#include "ileditor/host/ILHost.h"
#include "ileditor/files/ILRecords.h"

#include <cstdint>
#include <optional>
#include <string>

class ILPrintTarget;

// The fixed colours of the printout (0x00BBGGRR).
inline constexpr std::uint32_t kILPrintLabelColor = 0x000000FF;
inline constexpr std::uint32_t kILPrintParamColor = 0x0000FF00;
inline constexpr std::uint32_t kILPrintCommentColor = 0x00FF00FF;

// The left margin of every column, in device units.
inline constexpr int kILPrintLeft = 150;
// The x of the page's columns for a character width.
inline int ILPrintLineNumberX(int cw)
{
    return cw + kILPrintLeft;
}
inline int ILPrintInstructionX(int cw)
{
    return 7 * cw + kILPrintLeft;
}
inline int ILPrintCommentLineX(int cw)
{
    return 8 * cw + kILPrintLeft;
}
inline int ILPrintParamX(int cw)
{
    return 25 * cw + kILPrintLeft;
}
inline int ILPrintOperandX(int cw)
{
    return 36 * cw + kILPrintLeft;
}
inline int ILPrintLineCommentX(int cw)
{
    return 66 * cw + kILPrintLeft;
}

// A row's instruction, parameter and operand columns, by the row's kind (owner and continuation
// index as FindILRowOwner gives them).
void PrintILLine(ILHost& host, ILWindowId window, ILPrintTarget& dc, const ILLine& row, int cw, int y,
                 const ILLine* owner, int index);
void PrintILPlainRow(ILPrintTarget& dc, const ILLine& row, int cw, int y);
void PrintILLabelRow(ILPrintTarget& dc, const ILLine& row, int cw, int y);
void PrintILBlockCallRow(ILHost& host, ILWindowId window, ILPrintTarget& dc, const ILLine& row,
                         const std::optional<ILFBRecord>& block, int index, int cw, int y);
void PrintILFunctionCallRow(ILHost& host, ILPrintTarget& dc, const ILLine& row,
                            const std::optional<ILFunctionRecord>& function, int index, int cw, int y);
void PrintILNumberedCallRow(ILPrintTarget& dc, const ILLine& row, int index, int cw, int y);
// The line comment of a row (none on continuation rows).
void PrintILLineComment(ILPrintTarget& dc, const ILLine& row, int cw, int y);
// A whole-line comment row ("^^").
void PrintILCommentLine(ILPrintTarget& dc, const ILLine& row, int cw, int y);
