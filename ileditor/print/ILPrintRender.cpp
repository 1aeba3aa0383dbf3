/*
 * Draws the rows of an IL program onto a print target. PrintILLine has DispatchILRow settle a
 * row's kind and passes the record and index it found to the renderer of that kind, which puts the
 * texts at columns worked out from the character width cw. Index 0 is the row that carries a
 * call's instruction; higher indexes are the rows below it. PrintILLine draws no comments: those
 * need their own call of PrintILLineComment or PrintILCommentLine.
 */
#include "ileditor/print/ILPrintRender.h"

#include "ileditor/linewindow/ILLineRender.h"
#include "ileditor/host/ILPrintTarget.h"

// The first input's text of a call row on paper is fixed, whatever the screen's string table says.
static constexpr const char* kILPrintCurrentResult = "CURRENT RESULT";

// Text in a colour, the previous colour put back.
static void ILPrintColoredText(ILPrintTarget& dc, int x, int y, const std::string& text, std::uint32_t color)
{
    const std::uint32_t before = dc.SetTextColor(color);
    dc.TextOut(x, y, text);
    // Instructions are drawn with plain TextOut, which takes the target's current colour, so a
    // colour left set here would tint them.
    dc.SetTextColor(before);
}

static void ILPrintParamText(ILPrintTarget& dc, const std::optional<std::string>& name, int cw, int y)
{
    ILPrintColoredText(dc, ILPrintParamX(cw), y, name ? *name : std::string("?-"), kILPrintParamColor);
}

void PrintILPlainRow(ILPrintTarget& dc, const ILLine& row, int cw, int y)
{
    dc.TextOut(ILPrintInstructionX(cw), y, ILGetText(row.instruction));
    dc.TextOut(ILPrintOperandX(cw), y, ILOperandDisplayText(row));
}

void PrintILLabelRow(ILPrintTarget& dc, const ILLine& row, int cw, int y)
{
    ILPrintColoredText(dc, ILPrintInstructionX(cw), y, "LABEL", kILPrintLabelColor);
    ILPrintColoredText(dc, ILPrintOperandX(cw), y, ILGetText(row.operand) + ":", kILPrintLabelColor);
}

void PrintILBlockCallRow(ILHost& host, ILWindowId window, ILPrintTarget& dc, const ILLine& row,
                         const std::optional<ILFBRecord>& block, int index, int cw, int y)
{
    if (index == 0) {
        dc.TextOut(ILPrintInstructionX(cw), y, ILGetText(row.instruction));
        ILPrintColoredText(dc, ILPrintParamX(cw), y, ILInstanceBlockType(host, window, row), kILPrintParamColor);
    } else {
        // Index 0 is the call itself, so row 1 asks for parameter 0 and row 3 for parameter 2. The
        // index must not be negative, since the cast would make it huge.
        ILPrintParamText(dc, block ? ILBlockParamName(host, *block, static_cast<std::size_t>(index - 1)) : std::nullopt,
                         cw, y);
    }
    dc.TextOut(ILPrintOperandX(cw), y, ILOperandDisplayText(row));
}

void PrintILFunctionCallRow(ILHost& host, ILPrintTarget& dc, const ILLine& row,
                            const std::optional<ILFunctionRecord>& function, int index, int cw, int y)
{
    // Nothing is subtracted here, unlike in a block call: the call row already names the first
    // input, so index 1 asks for name 1.
    const std::optional<std::string> name =
        function ? ILFunctionParamName(host, *function, static_cast<std::size_t>(index)) : std::nullopt;
    if (index == 0) {
        dc.TextOut(ILPrintInstructionX(cw), y, ILGetText(row.instruction));
        ILPrintParamText(dc, name, cw, y);
        dc.TextOut(ILPrintOperandX(cw), y, kILPrintCurrentResult);
        return;
    }
    ILPrintParamText(dc, name, cw, y);
    dc.TextOut(ILPrintOperandX(cw), y, ILOperandDisplayText(row));
}

void PrintILNumberedCallRow(ILPrintTarget& dc, const ILLine& row, int index, int cw, int y)
{
    if (index == 0) {
        dc.TextOut(ILPrintInstructionX(cw), y, ILGetText(row.instruction));
        ILPrintColoredText(dc, ILPrintParamX(cw), y, ILNumberedInputName(0), kILPrintParamColor);
        dc.TextOut(ILPrintOperandX(cw), y, kILPrintCurrentResult);
        return;
    }
    // An index without a name gives null, which cannot become a std::string, so "?-" takes its
    // place as in ILPrintParamText.
    const char* input = ILNumberedInputName(index);
    ILPrintColoredText(dc, ILPrintParamX(cw), y, input ? input : "?-", kILPrintParamColor);
    dc.TextOut(ILPrintOperandX(cw), y, ILOperandDisplayText(row));
}

void PrintILLine(ILHost& host, ILWindowId window, ILPrintTarget& dc, const ILLine& row, int cw, int y,
                 const ILLine* owner, int index)
{
    const ILRowDispatch d = DispatchILRow(host, window, row, owner, index);
    // There is no default, so a kind added to ILRowKind prints nothing until it gets a case here.
    switch (d.kind) {
    case ILRowKind::None: return;
    case ILRowKind::Label: PrintILLabelRow(dc, row, cw, y); return;
    case ILRowKind::Plain: PrintILPlainRow(dc, row, cw, y); return;
    case ILRowKind::BlockCall: PrintILBlockCallRow(host, window, dc, row, d.block, d.index, cw, y); return;
    case ILRowKind::NumberedCall: PrintILNumberedCallRow(dc, row, d.index, cw, y); return;
    case ILRowKind::FunctionCall: PrintILFunctionCallRow(host, dc, row, d.function, d.index, cw, y); return;
    }
}

void PrintILLineComment(ILPrintTarget& dc, const ILLine& row, int cw, int y)
{
    if (ILGetText(row.instruction) == "@") {
        return;
    }
    ILPrintColoredText(dc, ILPrintLineCommentX(cw), y, " " + ILGetText(row.comment) + " ", kILPrintCommentColor);
}

void PrintILCommentLine(ILPrintTarget& dc, const ILLine& row, int cw, int y)
{
    // With cw 10 the text starts at 8 * 10 + 150 = 230, one character right of the instruction
    // column at 220.
    ILPrintColoredText(dc, ILPrintCommentLineX(cw), y, " " + ILGetText(row.comment) + " ", kILPrintCommentColor);
}
