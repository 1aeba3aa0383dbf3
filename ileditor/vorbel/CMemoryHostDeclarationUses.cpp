// CMemoryHost: where a program's lines use one of its declarations, and whether a change of that
// declaration (or its removal) would leave a line that the entry would no longer take.
#include "ileditor/vorbel/CMemoryHost.h"

#include "ileditor/vorbel/CILEnvironment.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::int32_t kUsesArray = 23;
constexpr std::int32_t kUsesInstance = 27;

// The value of a constant index (digits, signed or not); none for a name.
std::optional<long long> VorbelUsesIndexValue(std::string_view index)
{
    const bool negative = !index.empty() && index.front() == '-';
    if (index.size() > 1 && (index.front() == '-' || index.front() == '+'))
        index.remove_prefix(1);
    if (index.empty() || index.size() > 12 || index.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const long long value = std::stoll(std::string(index));
    return negative ? -value : value;
}

// An operand split as the entry splits it: instance.member[index], each part optional.
struct VorbelUsesRef {
    std::string head;   // the name before "." or "[" (the variable, array or instance)
    std::string member; // after "."
    std::string index;  // between "[" and "]"
};

VorbelUsesRef VorbelUsesSplit(std::string_view text)
{
    VorbelUsesRef ref;
    const std::size_t open = text.find('[');
    const std::size_t close = text.rfind(']');
    std::string_view path = text.substr(0, open);
    if (open != std::string_view::npos && close != std::string_view::npos && close > open)
        ref.index = std::string(text.substr(open + 1, close - open - 1));
    const std::size_t dot = path.find('.');
    ref.head = std::string(path.substr(0, dot));
    if (dot != std::string_view::npos)
        ref.member = std::string(path.substr(dot + 1));
    return ref;
}

} // namespace

std::vector<std::uint32_t> CMemoryHost::LinesBrokenBy(ILWindowId window, std::string_view name,
                                                      const VorbelDeclaration* replacement)
{
    std::vector<std::uint32_t> broken;
    const std::uint32_t count = MemCount(kILLineArray, window);
    if (count == 0 || MemRecordSize(kILLineArray, window) != sizeof(ILLine) || !m_environment)
        return broken;
    std::vector<ILLine> lines(count);
    {
        const ILBlockId block = MemRead(kILLineArray, window, 0, count);
        const ILBlockView bytes = BlockLock(block);
        if (!bytes.data)
            return broken;
        for (std::uint32_t i = 0; i < count; ++i)
            lines[i] = ILLoadRecord<ILLine>(bytes.data + std::size_t(i) * sizeof(ILLine));
        BlockUnlock(block);
    }
    const bool strict = gRIsStrictCompile() != 0;
    auto fits = [&](std::int32_t typeCode, std::uint32_t expected) {
        return (m_environment->TypeMask(typeCode, strict) & expected) != 0;
    };
    const CILEnvironment::FunctionBlock* newBlock = nullptr;
    if (replacement && replacement->typeCode == kUsesInstance) {
        const int fb = m_environment->FindFunctionBlock(replacement->fbType);
        newBlock = fb < 0 ? nullptr : &m_environment->GetFunctionBlocks()[std::size_t(fb)];
    }
    // The type mask an operand of slot k of a line of this instruction is checked against; a call's
    // input is its block's (the instance of record 0); none where nothing checks it.
    auto expectedMask = [&](const std::vector<ILLine>& line, std::size_t k) -> std::optional<std::uint32_t> {
        const std::string instruction = ILGetText(line.front().instruction);
        const int f = m_environment->FindFunction(instruction);
        if (f < 0)
            return std::nullopt;
        const CILEnvironment::Function& function = m_environment->GetFunctions()[std::size_t(f)];
        if (function.kind == 255) {
            const int index = SearchTable(window, ILGetText(line.front().operand));
            if (index < 0 || k == 0)
                return std::nullopt;
            std::string blockType;
            const ILBlockId block = MemRead(kVariableArray, window, static_cast<std::uint32_t>(index), 1);
            const ILBlockView bytes = BlockLock(block);
            if (bytes.data && bytes.size >= sizeof(ILVariableRecord))
                blockType = ILGetText(ILLoadRecord<ILVariableRecord>(bytes.data).fbType);
            if (block)
                BlockUnlock(block);
            const int fb = m_environment->FindFunctionBlock(blockType);
            if (fb < 0 || k - 1 >= m_environment->GetFunctionBlocks()[std::size_t(fb)].inputs.size())
                return std::nullopt;
            return m_environment->GetFunctionBlocks()[std::size_t(fb)].inputs[k - 1].mask;
        }
        if (function.kind >= 17 && function.kind <= 48 && !function.params.empty())
            return function.params[std::min(k, function.params.size() - 1)].mask;
        return function.mask;
    };
    // Whether operand (slot k of line) still reads as the entry took it under the replacement.
    auto stillTaken = [&](const std::vector<ILLine>& line, std::size_t k, const std::string& operand) {
        const VorbelUsesRef ref = VorbelUsesSplit(operand);
        const bool asIndex = ref.index == name && ref.head != name;
        if (ref.head != name && !asIndex)
            return true; // no use of the name
        if (!replacement)
            return false;
        const VorbelDeclaration& d = *replacement;
        if (asIndex) // an index: a whole number (the bit strings and the integers)
            return d.typeCode >= 1 && d.typeCode <= 12;
        const std::string instruction = ILGetText(line.front().instruction);
        const bool call = instruction == "CAL" || instruction == "CALC" || instruction == "CALN";
        if (call && k == 0) // the instance called: of the same block, whose inputs its rows give
            return d.typeCode == kUsesInstance && OwnDeclarationBlock(window, name) == d.fbType;
        if (!ref.member.empty()) {
            if (d.typeCode == kUsesArray)
                return false; // only an array passed in has a member, and no declaration here is one
            if (!newBlock)
                return false;
            return std::any_of(newBlock->outputs.begin(), newBlock->outputs.end(),
                               [&](const CILEnvironment::Param& p) { return p.name == ref.member; });
        }
        std::int32_t type = d.typeCode;
        if (operand.find('[') != std::string::npos) {
            if (d.typeCode != kUsesArray)
                return false;
            if (const auto at = VorbelUsesIndexValue(ref.index);
                at && d.arrayCount > 0 && (*at < 0 || *at >= d.arrayCount))
                return false;
            type = d.elementType;
        } else if (d.typeCode == kUsesArray) {
            type = d.elementType; // a whole array is read as its elements' type
        } else if (d.typeCode == kUsesInstance) {
            return false;
        }
        const auto expected = expectedMask(line, k);
        return !expected || fits(type, *expected);
    };
    for (std::uint32_t at = 0; at + 1 < count;) {
        const std::uint32_t rows = std::clamp<std::uint32_t>(
            static_cast<std::uint32_t>(std::max<int>(1, lines[at].rows.get())), 1, count - at);
        const std::vector<ILLine> line(lines.begin() + at, lines.begin() + at + rows);
        const std::string instruction = ILGetText(line.front().instruction);
        // Labels, jump targets and comments name no variable.
        const bool namesVariables = instruction != "#" && instruction != "^^" && instruction != "^/*" &&
                                    instruction != "^*/" && instruction.rfind("JMP", 0) != 0 &&
                                    instruction.rfind("SCAL", 0) != 0;
        for (std::size_t k = 0; namesVariables && k < line.size(); ++k) {
            const std::string operand = ILGetText(line[k].operand);
            if (!operand.empty() && operand != "^CR" && !stillTaken(line, k, operand)) {
                broken.push_back(at);
                break;
            }
        }
        at += rows;
    }
    return broken;
}

std::string CMemoryHost::OwnDeclarationBlock(ILWindowId window, std::string_view name)
{
    for (const VorbelDeclaration& d : OwnDeclarations(window))
        if (d.name == name)
            return d.typeCode == kUsesInstance ? d.fbType : std::string();
    return std::string();
}
