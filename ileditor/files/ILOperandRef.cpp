/*
 * Splits an operand text at its first dot and first opening bracket, without checking that the
 * parts are valid.
 */
#include "ileditor/files/ILOperandRef.h"

#include <cstddef>

ILOperandRef SplitILOperandRef(std::string_view text)
{
    ILOperandRef ref;
    const std::size_t dot = text.find('.');
    const std::size_t open = text.find('[');
    auto indexFrom = [&](std::size_t bracket) {
        // Without a closing bracket the index runs to the end of the text, so "a[12" still gives
        // 12.
        const std::size_t close = text.find(']', bracket + 1);
        return std::string(
            text.substr(bracket + 1, close == std::string_view::npos ? std::string_view::npos : close - bracket - 1));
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
        // In "a.b[3]" the dot is at 1 and the bracket at 3, leaving one character, "b".
        ref.member = open > dot ? std::string(text.substr(dot + 1, open - dot - 1)) : std::string();
        ref.index = indexFrom(open);
    }
    return ref;
}
