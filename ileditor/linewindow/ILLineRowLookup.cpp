// What a row is and what it names, read from the host with every count and index checked: the kind
// of a row and its owner call, the instance's block, the parameter names and the operand's display
// text. The screen's row pass and the print renderers both go by these, so a printed row always
// names what the window shows.
#include "ileditor/linewindow/ILLineRender.h"
#include "ileditor/linewindow/ILLineRenderInternal.h"

#include "ileditor/entry/ILValidation.h"
#include "ileditor/files/DTConversion.h"

#include <algorithm>
#include <array>
#include <cstring>

// The longest text the rows take from one variable-record field, so that a record without a
// terminating zero cannot make a row read on and on.
static constexpr std::size_t kILRenderFieldLimit = 256;

int GetILCallKind(const ILLine& owner)
{
    const std::string instruction = ILGetText(owner.instruction);
    if (instruction == "CAL" || instruction == "CALC" || instruction == "CALN") {
        return 0;
    }
    if (ILGetText(owner.operand) == "^CR") {
        return 1;
    }
    return 2;
}

namespace {

// The zero-terminated text at offset of bytes, "" when the record ends before it.
std::string ILRenderRecordText(const std::uint8_t* bytes, std::size_t size, std::size_t offset, std::size_t width)
{
    if (offset >= size) {
        return {};
    }
    const std::size_t n = std::min({size - offset, width, kILRenderFieldLimit});
    const auto* start = reinterpret_cast<const char*>(bytes + offset);
    const void* zero = std::memchr(start, 0, n);
    return std::string(start, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - start) : n);
}

// The block type of the instance named by the row's operand, found in the project's tables.
std::optional<ILFBRecord> ILRenderFindBlock(ILHost& host, ILWindowId window, const ILLine& row)
{
    const ILRenderVariable instance = ILRenderReadVariable(host, window, ILGetText(row.operand));
    if (!instance.found || instance.fbType.empty()) {
        return std::nullopt;
    }
    return ILProjectTables(host).FunctionBlock(host.SearchFB(window, instance.fbType));
}

} // namespace

ILRenderVariable ILRenderReadVariable(ILHost& host, ILWindowId window, std::string_view name)
{
    ILRenderVariable v;
    if (name.empty()) {
        return v;
    }
    const int index = host.SearchTable(window, name);
    if (index < 0 || static_cast<std::uint32_t>(index) >= host.MemCount(ILHost::kVariableArray, window)) {
        return v;
    }
    const ILBlockId block = host.MemRead(ILHost::kVariableArray, window, static_cast<std::uint32_t>(index), 1);
    const ILBlockView bytes = host.BlockLock(block);
    if (bytes.data) {
        const std::size_t size = std::min<std::size_t>(bytes.size, host.MemRecordSize(ILHost::kVariableArray, window));
        v.found = true;
        v.textFlag = size > kILVarTextFlagOffset ? bytes.data[kILVarTextFlagOffset] : 0;
        // The variable text ends where the block type name begins.
        v.text = ILRenderRecordText(bytes.data, size, kILVarTextOffset, kILVarFbTypeOffset - kILVarTextOffset);
        v.fbType = ILRenderRecordText(bytes.data, size, kILVarFbTypeOffset, sizeof(ILVariableRecord::fbType));
        v.comment = ILRenderRecordText(bytes.data, size, kILVarCommentOffset, kILRenderFieldLimit);
        host.BlockUnlock(block);
    }
    return v;
}

std::optional<ILRenderParam> ILRenderBlockParam(ILHost& host, const ILFBRecord& block, std::size_t index)
{
    const ILProjectTables tables(host);
    std::optional<ILFBParamRecord> r;
    if (index < block.inputs) {
        r = tables.BlockInput(block, index);
    } else if (index < std::size_t{block.inputs} + block.outputs) {
        r = tables.BlockOutput(block, index - block.inputs);
    }
    if (!r) {
        return std::nullopt;
    }
    return ILRenderParamOf(*r);
}
// ---- Shared with the print renderers.

ILRowDispatch DispatchILRow(ILHost& host, ILWindowId window, const ILLine& row, const ILLine* owner, int index)
{
    ILRowDispatch d;
    const std::string instruction = ILGetText(row.instruction);
    const ILLine* caller = nullptr;
    int kind = 2;
    if (instruction == "@") {
        if (owner) {
            caller = owner;
            kind = GetILCallKind(*owner);
        }
        if (kind == 2) {
            return d;
        }
        d.index = index;
    } else if (instruction == "#") {
        d.kind = ILRowKind::Label;
        return d;
    } else if (instruction == "CAL" || instruction == "CALC" || instruction == "CALN") {
        caller = &row;
        kind = 0;
    } else if (ILGetText(row.operand) == "^CR") {
        caller = &row;
        kind = 1;
    } else {
        d.kind = ILRowKind::Plain;
        return d;
    }
    if (kind == 0) {
        d.kind = ILRowKind::BlockCall;
        d.block = ILRenderFindBlock(host, window, *caller);
        return d;
    }
    const int found = host.SearchFUN(window, ILGetText(caller->instruction));
    d.function = ILProjectTables(host).Function(found);
    if (d.function && (d.function->kind < 17 || d.function->kind > 48)) {
        d.kind = ILRowKind::NumberedCall;
        d.function.reset();
        return d;
    }
    d.kind = ILRowKind::FunctionCall;
    return d;
}

const ILLine* FindILRowOwner(const std::vector<ILLine>& records, std::size_t at, int& index)
{
    index = 0;
    if (at >= records.size()) {
        return nullptr;
    }
    const ILLine& row = records[at];
    if (row.rows == 1 || ILGetText(row.instruction) != "@") {
        return &row;
    }
    // The index counts this row and the continuation rows right above it.
    std::size_t k = at;
    while (k > 0 && ILGetText(records[k - 1].instruction) == "@") {
        --k;
    }
    index = static_cast<int>(at - k + 1);
    return k > 0 ? &records[k - 1] : nullptr;
}

std::string ILInstanceBlockType(ILHost& host, ILWindowId window, const ILLine& row)
{
    const ILRenderVariable instance = ILRenderReadVariable(host, window, ILGetText(row.operand));
    return instance.found ? instance.fbType : std::string();
}

std::optional<std::string> ILBlockParamName(ILHost& host, const ILFBRecord& block, std::size_t index)
{
    if (auto p = ILRenderBlockParam(host, block, index)) {
        return p->name;
    }
    return std::nullopt;
}

std::optional<std::string> ILFunctionParamName(ILHost& host, const ILFunctionRecord& function, std::size_t index)
{
    if (auto r = ILProjectTables(host).FunctionParam(function, index)) {
        return ILRenderParamOf(*r).name;
    }
    return std::nullopt;
}

const char* ILNumberedInputName(int index)
{
    // Numbered calls have at most eight inputs; a stored program with more rows shows them unnamed.
    static constexpr std::array<const char*, 8> kInputs = {
        "IN1:=", "IN2:=", "IN3:=", "IN4:=", "IN5:=", "IN6:=", "IN7:=", "IN8:="};
    return index >= 0 && static_cast<std::size_t>(index) < kInputs.size() ? kInputs[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

std::string ILOperandDisplayText(const ILLine& row)
{
    std::string operand = ILGetText(row.operand);
    if (operand.find("dt#") != std::string::npos || operand.find("DT#") != std::string::npos) {
        DTOutConversion(operand);
    }
    return operand;
}
