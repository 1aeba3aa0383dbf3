// CP949 conversion on arbitrary bytes, read both as CP949 and as (possibly broken) UTF-8: every
// conversion gives well-formed UTF-8 or CP949 back, the byte count of a text is the size of its
// conversion, a text converted once converts to itself again, and the orders agree both ways.
// Seeds: fuzz/corpus/fuzz_cp949.
#include "platform/text/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool IsUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = Cp949ToUtf8(bytes);
    if (!IsUtf8(utf8))
        __builtin_trap();
    const std::string cp949 = Utf8ToCp949(utf8);
    if (Cp949Length(utf8) != cp949.size())
        __builtin_trap();
    // What CP949 holds comes back unchanged from a second round.
    if (Utf8ToCp949(Cp949ToUtf8(cp949)) != cp949)
        __builtin_trap();

    // The same bytes as broken UTF-8, as a damaged file may hand them on.
    const std::string fromBroken = Utf8ToCp949(bytes);
    if (!IsUtf8(Cp949ToUtf8(fromBroken)))
        __builtin_trap();

    const std::size_t half = size / 2;
    const std::string a = Cp949ToUtf8(bytes.substr(0, half));
    const std::string b = Cp949ToUtf8(bytes.substr(half));
    if (Sign(CompareCp949(a, b)) != -Sign(CompareCp949(b, a)) ||
        Sign(CompareCp949NoCase(a, b)) != -Sign(CompareCp949NoCase(b, a)) || CompareCp949(a, a) != 0)
        __builtin_trap();
    return 0;
}
