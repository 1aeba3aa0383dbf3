#include "ileditor/vorbel/VorbelLiterals.h"

#include "ileditor/host/ILConstant.h"

std::optional<VorbelLiteral> ParseVorbelLiteral(std::string_view text)
{
    // The editor's own reader: a constant is monitored as the type and value the entry took it as.
    ILConstantReading constant = ReadILConstant(text);
    if (!constant.IsTaken())
        return std::nullopt;
    return VorbelLiteral{static_cast<std::uint32_t>(constant.type), constant.value, std::move(constant.text)};
}

std::uint64_t VorbelStringPart(const std::string& text, int part)
{
    std::uint64_t v = 0;
    for (int b = 0; b < 8; ++b) {
        const std::size_t at = static_cast<std::size_t>(part) * 8 + static_cast<std::size_t>(b);
        const auto byte = at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
        v |= static_cast<std::uint64_t>(byte) << (8 * b);
    }
    return v;
}

std::uint64_t VorbelRealBits(double value, std::uint32_t type)
{
    return ILConstantRealBits(value, static_cast<int>(type));
}
