#include "ileditor/entry/ILValidation.h"

#include "ileditor/files/DTConversion.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/host/ILConstant.h"
#include "platform/text/CodePage.h"

#include <algorithm>
#include <cstring>

std::size_t ILOperandSlots::Filled() const
{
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
    static ILEntryBuffers buffers;
    return buffers;
}

void TrimLeadingBlanks(std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
}

void ILTrimIndexBlanks(std::string& text)
{
    // A string literal keeps its blanks.
    if (text.find('\'') != std::string::npos) {
        return;
    }
    const std::size_t open = text.find('[');
    const std::size_t close = text.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return;
    }
    const auto blank = std::remove(text.begin() + static_cast<std::ptrdiff_t>(open),
                                   text.begin() + static_cast<std::ptrdiff_t>(close), ' ');
    text.erase(blank, text.begin() + static_cast<std::ptrdiff_t>(close));
}

std::string ILUpperCp949(const std::string& text)
{
    std::string upper = text;
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const auto c = static_cast<unsigned char>(upper[i]);
        if (c >= 0x81 && c <= 0xFE) {
            ++i; // the trail byte of a double-byte character is no letter
        } else if (c >= 'a' && c <= 'z') {
            upper[i] = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

static bool ILValidationHasDT(std::string_view text)
{
    return text.find("DT#") != std::string_view::npos || text.find("dt#") != std::string_view::npos;
}

ILStatementParse ParseILStatementText(std::string_view text, ILHost* host)
{
    ILStatementParse parse;
    std::size_t at = text.find_first_not_of(" \t");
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
    parse.instruction = ILUpperCp949(parse.instruction);

    std::string_view rest = text.substr(end);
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
        if (ILValidationHasDT(token) && token.find('-') != std::string::npos) {
            DTInConversion(token, host);
        }
        ILTrimIndexBlanks(token);
        if (token.size() > kILOperandLimit) {
            parse.messageId = kILMsgOperandTooLongNamed;
            parse.messageArg = token;
            parse.operands.clear();
            return parse;
        }
        if (token.find('\'') == std::string::npos) {
            token = ILUpperCp949(token);
        }
        parse.operands.push_back(std::move(token));
    }
    return parse;
}

bool ILTypedStatementNeedsKind(const ILStatementParse& parse)
{
    return parse.messageId == 0 && parse.instruction.find(':') == std::string::npos && parse.instruction != "/*" &&
           parse.instruction != "*/";
}

// The instructions that write their operand: a constant cannot take a value.
bool ILInstructionStores(std::string_view instruction)
{
    return instruction == "ST" || instruction == "STN" || instruction == "S" || instruction == "R";
}

// A literal operand: a number, a typed or based literal (T#5s, 16#FF, INT#3), a string or TRUE/FALSE.
static bool ILValidationIsLiteral(std::string_view operand)
{
    if (operand.empty())
        return false;
    const char first = operand.front();
    return (first >= '0' && first <= '9') || first == '+' || first == '-' || first == '\'' ||
           operand.find('#') != std::string_view::npos || operand == "TRUE" || operand == "FALSE";
}

ILTypedDecision DecideILTypedStatement(const ILStatementParse& parse, int functionKind)
{
    ILTypedDecision d;
    if (parse.messageId != 0) {
        d.messageId = parse.messageId;
        d.messageArg = parse.messageArg;
        return d;
    }
    const std::string& instruction = parse.instruction;
    const auto& ops = parse.operands;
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
        } else if (ops.size() > 1) {
            // An instruction of one operand never drops the ones after it unseen.
            d.functionName.clear();
            d.messageId = kILMsgOneOperand;
            d.messageArg = instruction;
            return d;
        } else if (ILInstructionStores(instruction) && ILValidationIsLiteral(ops.front())) {
            d.functionName.clear();
            d.messageId = kILMsgStoreIntoConstantNamed;
            d.messageArg = ops.front();
            return d;
        } else {
            d.action = ILTypedAction::WriteLine;
            d.slotTexts = {ops.front()};
        }
    } else if (functionKind == 7) {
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
        d.functionName.clear();
        d.action = ILTypedAction::FBCall;
        d.callInstruction = instruction;
        fromSlot(0);
    }
    return d;
}

void FillILEntryRecords(ILLine* records, int rows, std::string_view functionName, int functionKind,
                        const ILOperandSlots& operandSlots, std::string_view labelText)
{
    for (int i = 0; i < rows; ++i) {
        ILLine& r = records[i];
        r.rows = static_cast<std::int16_t>(rows);
        ILSetText(r.instruction, i == 0 ? functionName : std::string_view("@"));
        std::string_view operand;
        if (functionKind == 0) {
            operand = functionName == "#" ? labelText : std::string_view{};
        } else if (static_cast<std::size_t>(i) < operandSlots.text.size()) {
            operand = operandSlots.text[static_cast<std::size_t>(i)];
        }
        ILSetText(r.operand, operand);
    }
}

std::vector<ILLine> BuildILEntryRecords(std::string_view functionName, int functionKind,
                                        const ILOperandSlots& operandSlots, std::string_view labelText, int rows)
{
    rows = std::clamp(rows, 1, static_cast<int>(kILOperandSlotCount));
    std::vector<ILLine> records(static_cast<std::size_t>(rows), ILLine{});
    FillILEntryRecords(records.data(), rows, functionName, functionKind, operandSlots, labelText);
    return records;
}

std::string FormatILMessage(int id, std::string_view arg, std::string_view arg2)
{
    std::string text = ILLoadString(id);
    std::size_t from = 0;
    for (const auto& [a, limit] : {std::pair{arg, kILMessageArgLimit}, std::pair{arg2, kILMessageArg2Limit}}) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos) {
            break;
        }
        const std::string shown(a.substr(0, ILFitCp949(a, limit)));
        text.replace(at, 2, shown);
        from = at + shown.size(); // a name holding "%s" is shown, not filled in
    }
    return text;
}

// ---- Project tables.

bool ILProjectTables::ReadRecord(int tableOffset, std::size_t index, std::size_t size, void* out) const
{
    const ILBlockId project = m_host.MyGetWindowLongPrj(12);
    const ILBlockView head = m_host.BlockLock(project);
    if (!head.data) {
        return false;
    }
    ILBlockId table = 0;
    if (head.size >= kILProjectBlockSize) {
        table = ILGetU32(head.data + tableOffset);
    }
    m_host.BlockUnlock(project);
    const ILBlockView records = m_host.BlockLock(table);
    if (!records.data) {
        return false;
    }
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
    if (!ReadRecord(kILProjectFBParamTable, std::size_t{block.firstParam.get()} + block.inputs + output, sizeof r,
                    &r)) {
        return std::nullopt;
    }
    return r;
}

// ---- Operand check.

namespace {
// What a slot is expected to be.
struct ILOperandExpectation {
    std::uint32_t mask = 0;
    std::uint16_t arrayCount = 0;
    std::uint32_t tokenType = 0;
    int varMode = 1;
};
} // namespace

std::optional<ILVariableRecord> ILReadVariableRecord(ILHost& host, ILWindowId window, std::uint32_t index)
{
    const ILBlockId block = host.MemRead(ILHost::kVariableArray, window, index, 1);
    const ILBlockView bytes = host.BlockLock(block);
    std::optional<ILVariableRecord> record;
    if (bytes.data && bytes.size >= sizeof(ILVariableRecord)) {
        record = ILLoadRecord<ILVariableRecord>(bytes.data);
    }
    // A block that was found is locked even when it holds no bytes.
    if (block) {
        host.BlockUnlock(block);
    }
    return record;
}

std::optional<ILVariableRecord> ILFindVariableRecord(ILHost& host, ILWindowId window, std::string_view name)
{
    const int index = host.SearchTable(window, name);
    if (index < 0) {
        return std::nullopt;
    }
    return ILReadVariableRecord(host, window, static_cast<std::uint32_t>(index));
}

static bool ILValidationMaskMatches(ILHost& host, int typeCode, std::uint32_t expected)
{
    const std::uint32_t mask =
        host.gRIsStrictCompile() ? host.vartype_maskbit_make(typeCode) : host.vartype_maskbit_make_samesize(typeCode);
    return (mask & expected) != 0;
}

static ILCheckResult ILValidationRefused(int messageId, std::string arg = {}, std::string arg2 = {})
{
    ILCheckResult r;
    r.messageId = messageId;
    r.messageArg = std::move(arg);
    r.messageArg2 = std::move(arg2);
    return r;
}

static ILCheckResult ILValidationAccepted()
{
    ILCheckResult r;
    r.accepted = true;
    return r;
}

std::optional<ILArrayBounds> ILGetArrayBounds(std::int32_t elementCount)
{
    // -1: the size is the caller's (an input or output array), so any index may be right.
    if (elementCount < 1) {
        return std::nullopt;
    }
    return ILArrayBounds{0, static_cast<std::int64_t>(elementCount) - 1};
}

// The value of a constant index: digits, with a sign or not; none for anything else. Digits beyond
// what any bound reaches are counted no further, so no index overflows.
static std::optional<std::int64_t> ILValidationIndexValue(std::string_view index)
{
    const bool negative = !index.empty() && index.front() == '-';
    if (index.size() > 1 && (index.front() == '-' || index.front() == '+')) {
        index.remove_prefix(1);
    }
    if (index.empty() || index.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    constexpr std::int64_t kBeyondEveryBound = std::int64_t{1} << 40;
    std::int64_t value = 0;
    for (const char c : index) {
        value = std::min(value * 10 + (c - '0'), kBeyondEveryBound);
    }
    return negative ? -value : value;
}

std::optional<ILCheckResult> ILCheckConstantIndex(std::string_view arrayName, std::string_view index,
                                                  const ILArrayBounds& bounds)
{
    // The lexer has told a constant index by its digits; anything else is the environment's to judge.
    const auto value = ILValidationIndexValue(index);
    if (!value || (*value >= bounds.lower && *value <= bounds.upper)) {
        return std::nullopt;
    }
    return ILValidationRefused(kILMsgIndexOutOfBounds, std::string(arrayName),
                               std::to_string(bounds.lower) + ".." + std::to_string(bounds.upper));
}

// The whole-number types by code: the bit strings BYTE (1) to LWORD (4), the integers SINT (5) to
// ULINT (12).
constexpr int kILFirstWholeType = 1;
constexpr int kILLastWholeType = 12;

std::uint32_t ILIndexTypeMask(ILHost& host)
{
    std::uint32_t mask = 0;
    for (int code = kILFirstWholeType; code <= kILLastWholeType; ++code) {
        mask |= host.vartype_maskbit_make(code);
    }
    return mask;
}

std::string ILIndexTypeNames(ILHost& host)
{
    const std::vector<std::string> names = host.gRVarTypeString();
    std::string list;
    for (int code = kILFirstWholeType; code <= kILLastWholeType; ++code) {
        const auto at = static_cast<std::size_t>(code);
        if (host.vartype_maskbit_make(code) != 0 && at < names.size() && !names[at].empty()) {
            list += (list.empty() ? "" : ", ") + names[at];
        }
    }
    return list;
}

void ILTakeBackDeclarations(ILHost& host, ILWindowId view, ILEntryBuffers& entry)
{
    for (auto it = entry.declaredNames.rbegin(); it != entry.declaredNames.rend(); ++it) {
        host.RemoveVariable(view, *it);
    }
    entry.declaredNames.clear();
}

bool ILOfferInstanceDeclaration(ILHost& host, ILWindowId view, std::string_view instance)
{
    std::uint32_t chosen = 0;
    if (host.ListFBDlg(view, nullptr, chosen, instance) != 1) {
        return false;
    }
    const auto block = ILProjectTables(host).FunctionBlock(static_cast<int>(chosen));
    if (!block) {
        return false;
    }
    host.SetFBKind(ILGetText(block->name));
    return host.AddEditVariableDialog(view, instance, 0, 0, 3) != kILIdCancel;
}

// A member of a block instance: an output of its type whose mask fits the expected one; indexed
// (element), an output that is an array, indexed inside its bounds. An output is the block's to
// write: a line that stores is refused naming it.
static ILCheckResult ILValidationBlockOutput(ILHost& host, ILWindowId view, const ILVariableRecord& instance,
                                             std::string_view member, std::uint32_t expected, bool stores,
                                             bool element = false, std::string_view constantIndex = {})
{
    const std::string reference = ILGetText(instance.name) + "." + std::string(member);
    const ILProjectTables tables(host);
    const auto block = tables.FunctionBlock(host.SearchFB(view, ILGetText(instance.fbType)));
    std::optional<ILFBParamRecord> output;
    for (std::size_t i = 0; block && i < block->outputs && !output; ++i) {
        auto candidate = tables.BlockOutput(*block, i);
        if (candidate && ILGetText(candidate->name) == member) {
            output = candidate;
        }
    }
    if (!output) {
        return ILValidationRefused(kILMsgNotBlockOutputNamed, reference);
    }
    if (stores) {
        return ILValidationRefused(kILMsgStoreIntoOutputNamed, reference);
    }
    if (element && output->arrayCount == 0) {
        return ILValidationRefused(kILMsgNotAnArray, reference);
    }
    if (const auto bounds = ILGetArrayBounds(output->arrayCount.get()); element && bounds) {
        if (auto outside = ILCheckConstantIndex(reference, constantIndex, *bounds)) {
            return *outside;
        }
    }
    std::uint32_t mask = output->typeMask;
    if (mask & 0x300000u) {
        mask &= 0xFFFFFu;
    }
    return (mask & expected) ? ILValidationAccepted() : ILValidationRefused(kILMsgTypeMismatchNamed, reference);
}

// Declared, such a name would stand for two things at once.
bool ILIsReservedName(ILHost& host, ILWindowId view, std::string_view name)
{
    if (name.empty()) {
        return false;
    }
    if (host.lex1(view, 1, name).keyword || host.SearchFUN(view, name) >= 0 || host.SearchFB(view, name) >= 0) {
        return true;
    }
    const std::vector<std::string> types = host.gRVarTypeString();
    return std::find(types.begin(), types.end(), name) != types.end();
}

namespace {

// One operand slot under check: what it must be, its text and the lexer's class of it, and the
// names the declaration dialog declared for the line so far.
struct ILOperandUnderCheck {
    ILHost& host;
    ILWindowId view;
    ILEntryBuffers& entry;
    const ILOperandContext& context;
    ILOperandExpectation want;
    std::string text;
    ILLexResult lex;
};

ILCheckResult ILValidationMaskTest(ILOperandUnderCheck& c, int typeCode, const std::string& name)
{
    return ILValidationMaskMatches(c.host, typeCode, c.want.mask) ? ILValidationAccepted()
                                                                  : ILValidationRefused(kILMsgTypeMismatchNamed, name);
}

// What the declaration dialog declares for this line is the line's: taken back when it is refused.
bool ILValidationDeclare(ILOperandUnderCheck& c, std::string_view name, std::uint32_t mask, int varMode,
                         std::uint16_t arrayCount)
{
    if (c.host.AddEditVariableDialog(c.view, name, mask, arrayCount, varMode) == kILIdCancel) {
        return false;
    }
    c.entry.declaredNames.emplace_back(name);
    return true;
}

// An instance that nothing declares yet: declared through the block list, then looked up again.
// The environment may accept the declaration without listing it at once: the operand then counts
// as accepted, as after any declaration.
std::optional<ILVariableRecord> ILValidationDeclaredInstance(ILOperandUnderCheck& c, const std::string& name,
                                                             bool& accepted)
{
    accepted = false;
    if (auto instance = ILFindVariableRecord(c.host, c.view, name)) {
        return instance;
    }
    if (!ILOfferInstanceDeclaration(c.host, c.view, name)) {
        return std::nullopt;
    }
    c.entry.declaredNames.push_back(name);
    auto instance = ILFindVariableRecord(c.host, c.view, name);
    accepted = !instance;
    return instance;
}

// A word the language reserves is never a name to look up or declare: its BOOL constants (TRUE and
// FALSE, as the environment defines them) are read as BOOLs wherever an operand is (a store into
// one is refused), every other word is no operand.
ILCheckResult ILCheckKeywordOperand(ILOperandUnderCheck& c)
{
    const int type = c.host.KeywordConstantType(c.text);
    const bool instanceSlot = c.context.blockCall && c.entry.currentSlot == 0;
    if (type < 0 || instanceSlot) {
        return ILValidationRefused(kILMsgNotOperandNamed, c.text);
    }
    return c.context.stores ? ILValidationRefused(kILMsgStoreIntoConstantNamed, c.text)
                            : ILValidationMaskTest(c, type, c.text);
}

// A constant is taken only as what it says: well formed, and of a type the line takes, in its range
// (block inputs included, where the environment's token check is not asked).
std::optional<ILCheckResult> ILCheckConstantForm(ILOperandUnderCheck& c)
{
    std::uint32_t types = 0;
    for (int code = 0; code <= kILConstString; ++code) {
        types |= ILValidationMaskMatches(c.host, code, c.want.mask) ? 1u << code : 0u;
    }
    if (const ILConstantReading constant = ReadILConstant(c.text, types);
        constant.IsConstant() && !constant.IsTaken()) {
        return ILValidationRefused(kILMsgBadConstant, c.text, Utf8ToCp949(constant.refusal));
    }
    return std::nullopt;
}

// What is no name nor reference (a literal, a direct address): the environment's token check.
// 1 accepted, 0 a name the plug-in looks up, anything else refused (the environment has said why).
std::optional<ILCheckResult> ILCheckConstantOperand(ILOperandUnderCheck& c)
{
    const int r = c.host.OprTokenCheck(c.view, c.lex.tokenClass, c.want.tokenType, c.want.mask, c.text);
    if (r == 1) {
        return ILValidationAccepted();
    }
    if (r != 0) {
        return ILValidationRefused(0);
    }
    return std::nullopt;
}

// The instance of a block call (slot 0): a plain name declared as an instance of the called block,
// or declared as one now.
ILCheckResult ILCheckCallInstanceOperand(ILOperandUnderCheck& c)
{
    if (c.lex.tokenClass != 104) {
        return ILValidationRefused(kILMsgNotAnInstance, c.text);
    }
    if (ILIsReservedName(c.host, c.view, c.text)) {
        return ILValidationRefused(kILMsgNotOperandNamed, c.text);
    }
    const auto variable = ILFindVariableRecord(c.host, c.view, c.text);
    if (!variable) {
        return ILValidationDeclare(c, c.text, c.want.mask, c.want.varMode, c.want.arrayCount) ? ILValidationAccepted()
                                                                                              : ILValidationRefused(0);
    }
    if (variable->typeCode != 27) {
        // A call rewritten with another instance (a replace) keeps its block: the name is told with it.
        return c.context.blockTypeName.empty()
                   ? ILValidationRefused(kILMsgNotAnInstance, c.text)
                   : ILValidationRefused(kILMsgNotInstanceOfBlock, c.text, c.context.blockTypeName);
    }
    if (ILGetText(variable->fbType) != c.context.blockTypeName) {
        return ILValidationRefused(kILMsgWrongBlockTypeNamed, c.text);
    }
    return ILValidationAccepted();
}

// A plain name: a declared variable of a type the slot takes (an array is read as its elements'
// type), or one declared now.
ILCheckResult ILCheckPlainOperand(ILOperandUnderCheck& c)
{
    if (ILIsReservedName(c.host, c.view, c.text)) {
        return ILValidationRefused(kILMsgNotOperandNamed, c.text);
    }
    const auto variable = ILFindVariableRecord(c.host, c.view, c.text);
    if (!variable) {
        return ILValidationDeclare(c, c.text, c.want.mask, c.want.varMode, c.want.arrayCount) ? ILValidationAccepted()
                                                                                              : ILValidationRefused(0);
    }
    return ILValidationMaskTest(c, variable->typeCode == 23 ? variable->elementType.get() : variable->typeCode.get(),
                                c.text);
}

// instance.member: an output of a block instance, or the element count N of an array passed in.
ILCheckResult ILCheckMemberOperand(ILOperandUnderCheck& c, const ILOperandRef& ref)
{
    bool declaredNow = false;
    const auto owner = ILValidationDeclaredInstance(c, ref.instance, declaredNow);
    if (!owner) {
        return declaredNow ? ILValidationAccepted() : ILValidationRefused(0);
    }
    if (owner->typeCode == 23) {
        // An array has one member, its element count, and only where the caller sets it; an array
        // that cannot have it is told how its elements are written instead.
        const bool counted = (owner->kind == 2 || owner->kind == 3) && owner->arrayCount == -1;
        if (ref.member != "N") {
            return counted ? ILValidationRefused(kILMsgArrayMemberNotN, ref.instance)
                           : ILValidationRefused(kILMsgArrayHasNoMembers, ref.instance, ref.instance);
        }
        if (owner->kind != 2 && owner->kind != 3) {
            return ILValidationRefused(kILMsgArrayNotPassed, ref.instance);
        }
        if (owner->arrayCount != -1) {
            return ILValidationRefused(kILMsgArrayCountFixedNamed, ref.instance);
        }
        return ILValidationAccepted();
    }
    if (owner->typeCode == 27) {
        return ILValidationBlockOutput(c.host, c.view, *owner, ref.member, c.want.mask, c.context.stores);
    }
    return ILValidationRefused(kILMsgNotAnInstance, ref.instance);
}

// The array part of array[index]: a declared array whose elements the slot takes and whose bounds
// hold a constant index, or one declared now with room for that index. Accepted with nothing left
// to check sets done.
ILCheckResult ILCheckArrayOfElement(ILOperandUnderCheck& c, const ILOperandRef& ref, bool constantIndex, bool& done)
{
    done = false;
    const auto array = ILFindVariableRecord(c.host, c.view, ref.member);
    if (!array) {
        // The array proposed holds the constant index that asks for it.
        const auto index = constantIndex ? ILValidationIndexValue(ref.index) : std::nullopt;
        const auto needed =
            index && *index >= 0 && *index < 32767 ? static_cast<std::uint16_t>(*index + 1) : std::uint16_t{0};
        if (!ILValidationDeclare(c, ref.member, c.want.mask, 6, needed)) {
            return ILValidationRefused(0);
        }
        if (constantIndex) {
            // The dialog chose the new array's size: its index is checked against it as against the
            // size of an array declared before.
            done = true;
            const auto declared = ILFindVariableRecord(c.host, c.view, ref.member);
            const auto bounds =
                declared && declared->typeCode == 23 ? ILGetArrayBounds(declared->arrayCount.get()) : std::nullopt;
            if (bounds) {
                if (auto outside = ILCheckConstantIndex(ref.member, ref.index, *bounds)) {
                    return *outside;
                }
            }
        }
        return ILValidationAccepted();
    }
    if (array->typeCode != 23) {
        // An index needs an array: the element type of anything else is no type it has.
        return ILValidationRefused(kILMsgNotAnArray, ref.member);
    }
    if (!ILValidationMaskMatches(c.host, array->elementType, c.want.mask)) {
        return ILValidationRefused(kILMsgTypeMismatchNamed, c.text);
    }
    if (const auto bounds = ILGetArrayBounds(array->arrayCount.get()); constantIndex && bounds) {
        // A constant index is known now: one outside the array would address another variable's
        // memory when the program runs.
        if (auto outside = ILCheckConstantIndex(ref.member, ref.index, *bounds)) {
            return *outside;
        }
    }
    return ILValidationAccepted();
}

// array[index] and instance.member[index]: the array part, then a named index, a variable of a
// whole-number type the environment has. One of another type is told which types an index may
// have; TRUE and FALSE are BOOLs, no index.
ILCheckResult ILCheckElementOperand(ILOperandUnderCheck& c, const ILOperandRef& ref)
{
    const bool constantIndex = c.lex.tokenClass == 107;
    if (ref.instance.empty()) {
        bool done = false;
        const ILCheckResult array = ILCheckArrayOfElement(c, ref, constantIndex, done);
        if (!array.accepted || done) {
            return array;
        }
    } else {
        bool declaredNow = false;
        const auto instance = ILValidationDeclaredInstance(c, ref.instance, declaredNow);
        if (!instance) {
            return declaredNow ? ILValidationAccepted() : ILValidationRefused(0);
        }
        if (instance->typeCode != 27) {
            return ILValidationRefused(kILMsgNotAnInstance, ref.instance);
        }
        const ILCheckResult output =
            ILValidationBlockOutput(c.host, c.view, *instance, ref.member, c.want.mask, c.context.stores, true,
                                    constantIndex ? std::string_view(ref.index) : std::string_view{});
        if (!output.accepted) {
            return output;
        }
    }
    if (constantIndex) {
        return ILValidationAccepted();
    }
    const std::uint32_t indexMask = ILIndexTypeMask(c.host);
    if (c.host.lex1(c.view, 1, ref.index).keyword) {
        return c.host.KeywordConstantType(ref.index) >= 0
                   ? ILValidationRefused(kILMsgIndexTypeNamed, ref.index, ILIndexTypeNames(c.host))
                   : ILValidationRefused(kILMsgNotOperandNamed, ref.index);
    }
    if (ILIsReservedName(c.host, c.view, ref.index)) {
        return ILValidationRefused(kILMsgNotOperandNamed, ref.index);
    }
    constexpr int kIndexMode = 7;
    const auto index = ILFindVariableRecord(c.host, c.view, ref.index);
    if (!index) {
        return ILValidationDeclare(c, ref.index, indexMask, kIndexMode, 0) ? ILValidationAccepted()
                                                                           : ILValidationRefused(0);
    }
    return ILValidationMaskMatches(c.host, index->typeCode, indexMask)
               ? ILValidationAccepted()
               : ILValidationRefused(kILMsgIndexTypeNamed, ref.index, ILIndexTypeNames(c.host));
}

// A member or element reference: its owner (the instance, or the array) is a name, then by form.
ILCheckResult ILCheckReferenceOperand(ILOperandUnderCheck& c)
{
    const ILOperandRef ref = SplitILOperandRef(c.text);
    if (const std::string& owner = ref.instance.empty() ? ref.member : ref.instance;
        ILIsReservedName(c.host, c.view, owner)) {
        return ILValidationRefused(kILMsgNotOperandNamed, owner);
    }
    return c.lex.tokenClass == 105 ? ILCheckMemberOperand(c, ref) : ILCheckElementOperand(c, ref);
}

// What slot is expected to be in its context; a refusal where nothing can be expected of it.
std::optional<ILCheckResult> ILOperandExpected(ILHost& host, const ILOperandContext& context, std::size_t slot,
                                               const std::string& text, ILOperandExpectation& want)
{
    const ILProjectTables tables(host);
    if (context.blockCall && slot == 0) {
        want.varMode = 3;
        return std::nullopt;
    }
    if (context.blockCall) {
        // A block input beyond the block's inputs has nothing to be checked against.
        const auto param = tables.BlockInput(context.block, slot - 1);
        if (!param) {
            return ILValidationRefused(kILMsgBadName, text);
        }
        want.mask = param->typeMask;
        want.arrayCount = param->arrayCount;
        want.tokenType = param->tokenType;
        return std::nullopt;
    }
    const int kind = context.function.kind;
    if (kind >= 17 && kind <= 48) {
        // An extensible function may take more inputs than it has records: they are of the kind of
        // its last one.
        const std::size_t last = static_cast<std::size_t>(kind - 17);
        const auto param = tables.FunctionParam(context.function, std::min(slot, last));
        if (!param) {
            return ILValidationRefused(kILMsgBadName, ILGetText(context.function.name));
        }
        want.mask = param->typeMask;
        want.arrayCount = param->arrayCount;
    } else {
        want.mask = context.function.typeMask;
        want.arrayCount = context.function.arrayCount;
    }
    if (text == "^CR" || (context.insertKindZeroUnchecked && kind == 0)) {
        return ILValidationAccepted();
    }
    return std::nullopt;
}

} // namespace

ILCheckResult CheckILOperand(ILHost& host, ILWindowId view, ILEntryBuffers& entry, std::size_t slot,
                             const ILOperandContext& context)
{
    if (slot >= kILOperandSlotCount) {
        return ILValidationRefused(0);
    }
    entry.currentSlot = static_cast<int>(slot);
    std::string text = entry.operands.text[slot];
    if (ILValidationHasDT(text)) {
        DTOutConversion(text);
    }
    ILOperandExpectation want;
    if (auto decided = ILOperandExpected(host, context, slot, text, want)) {
        return *decided;
    }
    const ILLexResult lex = host.lex1(view, 1, text);
    if (lex.flag == 1) {
        return ILValidationRefused(kILMsgNotOperandNamed, text);
    }
    ILOperandUnderCheck c{host, view, entry, context, want, std::move(text), lex};
    if (lex.keyword) {
        return ILCheckKeywordOperand(c);
    }
    if (context.blockCall && slot == 0) {
        return ILCheckCallInstanceOperand(c);
    }
    if (auto refused = ILCheckConstantForm(c)) {
        return *refused;
    }
    if (!context.blockCall) {
        if (auto constant = ILCheckConstantOperand(c)) {
            return *constant;
        }
    }
    switch (lex.tokenClass) {
    case 104: return ILCheckPlainOperand(c);
    case 105:
    case 106:
    case 107: return ILCheckReferenceOperand(c);
    default: return ILValidationAccepted();
    }
}
