// vorbel's declarations file (the variables a program declares itself, kept beside it as
// "<program>.var") on arbitrary text: every input either reads or is refused with a message naming
// its line, and a refusal leaves what was read before as it was. What reads is written again as a
// text that reads back to the same declarations, and that text writes again to itself. Seeds:
// fuzz/corpus/fuzz_vorbel_declarations.
#include "ileditor/vorbel/VorbelDeclarations.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<VorbelDeclaration> before = {{"KEPT", 0, 0, "", 0, 0}};
    std::vector<VorbelDeclaration> read = before;
    std::string error;
    if (!VorbelParseDeclarations(text, read, error)) {
        if (error.empty())
            __builtin_trap(); // a refusal always says why
        if (read != before)
            __builtin_trap();
        return 0;
    }
    if (read.size() > kVorbelMaxDeclarations)
        __builtin_trap();
    for (const VorbelDeclaration& d : read)
        if (d.name.empty() || d.name.size() > 19 || d.fbType.size() > 31 || d.kind < 0 || d.typeCode < 0 ||
            d.typeCode > 31)
            __builtin_trap();
    const std::string written = VorbelDeclarationsText(read);
    std::vector<VorbelDeclaration> again;
    if (!VorbelParseDeclarations(written, again, error) || again != read)
        __builtin_trap();
    if (VorbelDeclarationsText(again) != written)
        __builtin_trap();
    return 0;
}
