/*
 * Takes a typed IL statement from raw text to the records that store it. ParseILStatementText
 * splits the line into an instruction and operands, ILTypedStatementNeedsKind tells whether a
 * function kind is needed, and DecideILTypedStatement turns both into an action with slot texts or
 * into a message number. BuildILEntryRecords lays an entry out as rows of ILLine. Besides that,
 * the code splits operand references, formats messages and reads function and block records from
 * the project's tables, where each successful lock of a host block is paired with an unlock.
 */
#include "ileditor/ILValidation.h"

#include "ileditor/DTConversion.h"
#include "ileditor/ILStrings.h"

#include <algorithm>

std::size_t ILOperandSlots::Filled() const
{
    // Counts up to the first empty slot, so the texts A, empty, B give 1.
    std::size_t n = 0;
    while (n < text.size() && !text[n].empty()) {
        ++n;
    }
    return n;
}

void ILOperandSlots::Clear()
{
    for (std::string& s : text) {
        s.clear();
    }
}

ILEntryBuffers& ILGetEntryBuffers()
{
    // One set of buffers for the whole process, made on the first call; what one caller leaves in
    // it the next one sees.
    static ILEntryBuffers buffers;
    return buffers;
}

void TrimLeadingBlanks(std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
}

// ASCII letters only: the other bytes of a CP949 text are parts of double-byte characters.
static void ILValidationUpper(std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x81 && c <= 0xFE) {
            ++i; // the trail byte of a double-byte character is no letter
        } else if (c >= 'a' && c <= 'z') {
            text[i] = static_cast<char>(c - 'a' + 'A');
        }
    }
}

static bool ILValidationHasDT(std::string_view text)
{
    return text.find("DT#") != std::string_view::npos || text.find("dt#") != std::string_view::npos;
}

ILStatementParse ParseILStatementText(std::string_view text, ILHost* host)
{
    ILStatementParse parse;
    std::size_t at = text.find_first_not_of(" \t");
    // A text of blanks alone puts both marks at its end, which gives an empty instruction and no
    // operands.
    if (at == std::string_view::npos) {
        at = text.size();
    }
    std::size_t end = text.find_first_of(" \t", at);
    if (end == std::string_view::npos) {
        end = text.size();
    }
    parse.instruction = std::string(text.substr(at, end - at));
    // The instruction field keeps one byte for its terminating zero.
    if (parse.instruction.size() > kILInstructionLimit) {
        parse.messageId = kILMsgInstructionTooLong;
        return parse;
    }
    ILValidationUpper(parse.instruction);

    std::string_view rest = text.substr(end);
    // Empty tokens are skipped and not counted, so later operands move up: "a, ,b" gives A and B.
    // Splitting ends once kILMaxTypedOperands are held.
    while (!rest.empty() && parse.operands.size() < kILMaxTypedOperands) {
        const std::size_t comma = rest.find(',');
        std::string token(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        // Blanks around the commas are no part of an operand, and a token of blanks is none.
        TrimLeadingBlanks(token);
        while (!token.empty() && (token.back() == ' ' || token.back() == '\t')) {
            token.pop_back();
        }
        if (token.empty()) {
            continue;
        }
        // The conversion comes before the length check, so the limit applies to the text it leaves
        // in the token.
        if (ILValidationHasDT(token) && token.find('-') != std::string::npos) {
            DTInConversion(token, host);
        }
        if (token.size() > kILOperandLimit) {
            parse.messageId = kILMsgOperandTooLong;
            // A refused statement carries its message and none of the operands already split off.
            parse.operands.clear();
            return parse;
        }
        // Quoted text keeps its case, because upper-casing would change the value of a string.
        if (token.find('\'') == std::string::npos) {
            ILValidationUpper(token);
        }
        parse.operands.push_back(std::move(token));
    }
    return parse;
}

// Failed parses, labels and comment marks are settled without a function kind; these are the cases
// DecideILTypedStatement handles before it looks at functionKind, so the two must change together.
bool ILTypedStatementNeedsKind(const ILStatementParse& parse)
{
    return parse.messageId == 0 && parse.instruction.find(':') == std::string::npos && parse.instruction != "/*" &&
           parse.instruction != "*/";
}

// The order of the checks matters: a parse message wins over everything, then labels and comment
// marks, and just then does a negative functionKind count as an unknown name. A label therefore
// passes with any kind.
ILTypedDecision DecideILTypedStatement(const ILStatementParse& parse, int functionKind)
{
    ILTypedDecision d;
    if (parse.messageId != 0) {
        d.messageId = parse.messageId;
        return d;
    }
    const std::string& instruction = parse.instruction;
    const auto& ops = parse.operands;
    // The label ends at the first colon, so both "L1:" and "L1:LD" give L1; operands are not used.
    if (const std::size_t colon = instruction.find(':'); colon != std::string::npos) {
        d.action = ILTypedAction::Label;
        d.labelText = instruction.substr(0, colon);
        return d;
    }
    if (instruction == "/*" || instruction == "*/") {
        d.action = instruction == "/*" ? ILTypedAction::CommentOpen : ILTypedAction::CommentClose;
        return d;
    }
    if (functionKind < 0) {
        d.messageId = kILMsgBadName;
        d.messageArg = instruction;
        return d;
    }
    // Leaves the first slots empty and puts the operands behind them, up to kILOperandSlotCount in
    // all: fromSlot(1) with A and B gives empty, A, B.
    auto fromSlot = [&](std::size_t first) {
        d.slotTexts.assign(first, std::string());
        for (const std::string& op : ops) {
            if (d.slotTexts.size() >= kILOperandSlotCount) {
                break;
            }
            d.slotTexts.push_back(op);
        }
    };
    d.functionName = instruction;
    // Kind 0 takes no operand; when one was typed, the name is cleared again and a message
    // returned in place of an action.
    if (functionKind == 0) {
        if (!ops.empty()) {
            d.functionName.clear();
            d.messageId = kILMsgNoOperand;
            return d;
        }
        d.action = ILTypedAction::WriteLine;
    } else if (functionKind == 1) {
        if (ops.empty()) {
            const bool twoInputs =
                instruction == "DIV" || instruction == "MOD" || instruction == "NE" || instruction == "SUB";
            d.action = twoInputs ? ILTypedAction::FunctionDialog : ILTypedAction::OperandSelection;
            d.dialogInputs = twoInputs ? 1 : 0;
        } else if (instruction == "MOD") {
            d.action = ILTypedAction::FunctionDialog;
            d.dialogInputs = 1;
            d.slotTexts = {std::string(), ops.front()};
        } else {
            d.action = ILTypedAction::WriteLine;
            d.slotTexts = {ops.front()};
        }
    } else if (functionKind == 7) {
        // One operand is enough for a finished line, except for these three names. Operand A alone
        // gives a line with A, while A and B open the dialog with empty, A, B.
        if (ops.size() == 1 && instruction != "CONCAT" && instruction != "MAX" && instruction != "MIN") {
            d.action = ILTypedAction::WriteLine;
            d.slotTexts = {ops.front()};
        } else {
            d.action = ILTypedAction::FunctionDialog;
            d.dialogInputs = 2;
            fromSlot(1);
        }
    } else if (functionKind == 17) {
        d.action = ILTypedAction::WriteLine;
        d.slotTexts = {"^CR"};
    } else if (functionKind >= 18 && functionKind <= 48) {
        d.action = ILTypedAction::FunctionDialog;
        d.dialogInputs = 8;
        fromSlot(1);
    } else {
        // Kinds not handled above become a block call: the typed name travels in callInstruction,
        // functionName stays empty and the operands start at slot 0.
        d.functionName.clear();
        d.action = ILTypedAction::FBCall;
        d.callInstruction = instruction;
        fromSlot(0);
    }
    return d;
}

// Writes one entry over several records, which must have room for rows of them. The first row
// carries the name and the others "@", and each holds the total row count. ADD with slots A, B, C
// over 3 rows becomes ADD A, @ B, @ C.
void FillILEntryRecords(ILLine* records, int rows, std::string_view functionName, int functionKind,
                        const ILOperandSlots& operandSlots, std::string_view labelText)
{
    for (int i = 0; i < rows; ++i) {
        ILLine& r = records[i];
        r.rows = static_cast<std::int16_t>(rows);
        ILSetText(r.instruction, i == 0 ? functionName : std::string_view("@"));
        std::string_view operand;
        // Kind 0 leaves the slots unread: the operand is the label's text when the name is "#",
        // and empty for other names.
        if (functionKind == 0) {
            operand = functionName == "#" ? labelText : std::string_view{};
        } else if (static_cast<std::size_t>(i) < operandSlots.text.size()) {
            operand = operandSlots.text[static_cast<std::size_t>(i)];
        }
        ILSetText(r.operand, operand);
    }
}

std::vector<ILLine> BuildILEntryRecords(std::string_view functionName, int functionKind, const ILOperandSlots& operandSlots,
                                        std::string_view labelText, int rows)
{
    // Even 0 or a negative count gives one row, and there are no more rows than operand slots.
    rows = std::clamp(rows, 1, static_cast<int>(kILOperandSlotCount));
    std::vector<ILLine> records(static_cast<std::size_t>(rows), ILLine{});
    FillILEntryRecords(records.data(), rows, functionName, functionKind, operandSlots, labelText);
    return records;
}

// Splits at the first dot and the first bracket: FB1.OUT[3] gives instance FB1, member OUT and
// index 3, while ARR[3] gives member ARR and index 3 with no instance. Without a closing bracket
// the index runs to the end of the text.
ILOperandRef SplitILOperandRef(std::string_view text)
{
    ILOperandRef ref;
    const std::size_t dot = text.find('.');
    const std::size_t open = text.find('[');
    auto indexFrom = [&](std::size_t bracket) {
        const std::size_t close = text.find(']', bracket + 1);
        return std::string(text.substr(bracket + 1, close == std::string_view::npos ? std::string_view::npos
                                                                                     : close - bracket - 1));
    };
    if (dot == std::string_view::npos) {
        ref.member = std::string(text.substr(0, open));
        if (open != std::string_view::npos) {
            ref.index = indexFrom(open);
        }
    } else if (open == std::string_view::npos) {
        ref.instance = std::string(text.substr(0, dot));
        ref.member = std::string(text.substr(dot + 1));
    } else {
        ref.instance = std::string(text.substr(0, dot));
        ref.member = open > dot ? std::string(text.substr(dot + 1, open - dot - 1)) : std::string();
        ref.index = indexFrom(open);
    }
    return ref;
}

std::string FormatILMessage(int id, std::string_view arg)
{
    std::string text = ILLoadString(id);
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
        // Only the first %s is replaced, and the argument is cut first so that a long name cannot
        // swell the message.
        text.replace(at, 2, std::string(arg.substr(0, ILFitCp949(arg, kILMessageArgLimit))));
    }
    return text;
}

// ---- Project tables.

bool ILProjectTables::ReadRecord(int tableOffset, std::size_t index, std::size_t size, void* out) const
{
    // The project block holds the ids of the tables, and a table block holds the records. The id
    // is copied out, so the project block can be unlocked before the table is locked. out is
    // written only when the result is true.
    const ILBlockId project = m_host.MyGetWindowLongPrj(12);
    const ILBlockView head = m_host.BlockLock(project);
    if (!head.data) {
        return false;
    }
    ILBlockId table = 0;
    // A project block shorter than expected leaves the id at 0 instead of being read past its end.
    if (head.size >= kILProjectBlockSize) {
        table = ILGetU32(head.data + tableOffset);
    }
    m_host.BlockUnlock(project);
    const ILBlockView records = m_host.BlockLock(table);
    if (!records.data) {
        return false;
    }
    // Counts whole records: a table of 100 bytes with records of 30 has the indexes 0 to 2.
    const bool inside = index < records.size / size;
    if (inside) {
        std::memcpy(out, records.data + index * size, size);
    }
    m_host.BlockUnlock(table);
    return inside;
}

std::optional<ILFunctionRecord> ILProjectTables::Function(int index) const
{
    ILFunctionRecord r;
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || !ReadRecord(kILProjectFunctionTable, static_cast<std::size_t>(index), sizeof r, &r)) {
        return std::nullopt;
    }
    return r;
}

std::optional<ILFBRecord> ILProjectTables::FunctionBlock(int index) const
{
    ILFBRecord r;
    if (index < 0 || !ReadRecord(kILProjectFBTable, static_cast<std::size_t>(index), sizeof r, &r)) {
        return std::nullopt;
    }
    return r;
}

std::optional<ILFunctionParamRecord> ILProjectTables::FunctionParam(const ILFunctionRecord& function,
                                                                    std::size_t slot) const
{
    // A function of kind k (17..48) has k - 16 inputs; a slot beyond them has no record of its own,
    // and the records after the function's last one belong to the next function.
    if (function.kind < 17 || function.kind > 48 || slot >= static_cast<std::size_t>(function.kind - 16)) {
        return std::nullopt;
    }
    ILFunctionParamRecord r;
    if (!ReadRecord(kILProjectFunctionParamTable, function.firstParam + slot, sizeof r, &r)) {
        return std::nullopt;
    }
    return r;
}

std::optional<ILFBParamRecord> ILProjectTables::BlockInput(const ILFBRecord& block, std::size_t input) const
{
    // The block's own input count is the limit, since an index beyond it would land on records
    // that are not this block's inputs.
    if (input >= block.inputs) {
        return std::nullopt;
    }
    ILFBParamRecord r;
    if (!ReadRecord(kILProjectFBParamTable, std::size_t{block.firstParam.get()} + input, sizeof r, &r)) {
        return std::nullopt;
    }
    return r;
}

std::optional<ILFBParamRecord> ILProjectTables::BlockOutput(const ILFBRecord& block, std::size_t output) const
{
    if (output >= block.outputs) {
        return std::nullopt;
    }
    ILFBParamRecord r;
    // A block's outputs follow its inputs in the same table: with firstParam 10 and 3 inputs,
    // output 1 is record 14.
    if (!ReadRecord(kILProjectFBParamTable, std::size_t{block.firstParam.get()} + block.inputs + output, sizeof r,
                    &r)) {
        return std::nullopt;
    }
    return r;
}
