// The stand-in's INI profile text (the "Vorbel.INI" of the find dialogs and the environment's own
// profile files) on arbitrary bytes: the first two NUL-separated fields name a section and a key,
// the rest is the file. Reading a key never fails; writing a plain value for it gives a text in which
// the key reads back as that value and that writes again to the same text; the old value written
// back reads back as it was. Seeds: fuzz/corpus/fuzz_vorbel_ini.
#include "ileditor/vorbel/VorbelIniText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
// What the host lets be written and what reads back as written: a section name that stays one
// header line, a key without "=" and a value on one line, none with blanks at its ends.
bool IsPlainIniField(std::string_view field, bool key)
{
    if (field.find_first_of(key ? "\n\r=[]" : "\n\r") != std::string_view::npos)
        return false;
    return VorbelTrimLine(field) == field;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t first = input.find('\0');
    const std::size_t second = first == std::string_view::npos ? first : input.find('\0', first + 1);
    if (second == std::string_view::npos)
        return 0;
    const std::string_view section = input.substr(0, first);
    const std::string_view key = input.substr(first + 1, second - first - 1);
    const std::string_view text = input.substr(second + 1);

    std::string value;
    const bool had = VorbelReadIniValue(text, section, key, value);
    if (!IsPlainIniField(section, true) || key.empty() || !IsPlainIniField(key, true))
        return 0;
    const std::string written = VorbelWriteIniValue(text, section, key, "0A1B2C");
    std::string again;
    if (!VorbelReadIniValue(written, section, key, again) || again != "0A1B2C")
        __builtin_trap();
    // Writing the value it already holds changes nothing more.
    if (VorbelWriteIniValue(written, section, key, "0A1B2C") != written)
        __builtin_trap();
    // The old value, written back, reads back as it was read.
    if (had && IsPlainIniField(value, false)) {
        std::string restored;
        if (!VorbelReadIniValue(VorbelWriteIniValue(written, section, key, value), section, key, restored) ||
            restored != value)
            __builtin_trap();
    }
    return 0;
}
