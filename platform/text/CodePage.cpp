#include "platform/text/CodePage.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>

namespace {

// Opening a descriptor costs more than converting a short label, and drawings hold many labels:
// each thread keeps one descriptor per direction, reset before every use.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (IsOpen())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return m_cd; }

private:
    iconv_t m_cd;
};

std::atomic<const char*> g_cp949Name{"CP949"};

iconv_t Descriptor(const char* to)
{
    thread_local Converter toCp949(g_cp949Name.load(), "UTF-8");
    thread_local Converter toUtf8("UTF-8", g_cp949Name.load());
    const Converter& c = std::strcmp(to, "CP949") == 0 ? toCp949 : toUtf8;
    return c.IsOpen() ? c.Get() : reinterpret_cast<iconv_t>(-1);
}

// Without a converter nothing Korean can be read or written correctly. Handing the bytes on as
// they are would write UTF-8 into files that hold CP949 (and show CP949 as garbage): instead every
// character beyond ASCII becomes the replacement, and the fault is told once on the error output.
std::string WithoutConverter(std::string_view in, std::string_view replacement, bool fromUtf8)
{
    static std::atomic<bool> told{false};
    if (!told.exchange(true))
        std::fprintf(stderr, "zarvo: this system has no CP949 text converter (iconv); Korean texts cannot be "
                             "converted and are replaced\n");
    std::string out;
    for (std::size_t i = 0; i < in.size();) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        out.append(replacement);
        std::size_t skip = 1;
        if (fromUtf8) {
            const std::size_t want = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            while (skip < want && i + skip < in.size() && (static_cast<unsigned char>(in[i + skip]) & 0xC0) == 0x80)
                ++skip;
        } else if (c >= 0x81 && c <= 0xFE && i + 1 < in.size()) {
            skip = 2; // a lead byte and its trail byte
        }
        i += skip;
    }
    return out;
}

std::string Convert(std::string_view in, const char* to, const char* from, std::string_view replacement)
{
    std::string out;
    if (in.empty())
        return out;
    iconv_t cd = Descriptor(to);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return WithoutConverter(in, replacement, std::strcmp(from, "UTF-8") == 0);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[1024];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, dst - buf);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: skip one unusable input character and mark it.
            out.append(replacement);
            size_t skip = 1;
            if (std::strcmp(from, "UTF-8") == 0) {
                // Skip the lead byte and only the continuation bytes that follow it, so that a
                // broken sequence never swallows the plain characters after it.
                unsigned char c = static_cast<unsigned char>(*src);
                size_t want = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                while (skip < want && skip < srcLeft && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80)
                    ++skip;
            }
            skip = std::min(skip, srcLeft);
            src += skip;
            srcLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

bool IsAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string Utf8ToCp949(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    return Convert(utf8, "CP949", "UTF-8", "?");
}

std::string Cp949ToUtf8(std::string_view cp949)
{
    if (IsAscii(cp949))
        return std::string(cp949);
    return Convert(cp949, "UTF-8", "CP949", "\xEF\xBF\xBD");
}

std::size_t Cp949Length(std::string_view utf8)
{
    if (IsAscii(utf8))
        return utf8.size();
    return Utf8ToCp949(utf8).size();
}

int CompareCp949(std::string_view a, std::string_view b)
{
    std::string ca = Utf8ToCp949(a), cb = Utf8ToCp949(b);
    int r = std::memcmp(ca.data(), cb.data(), std::min(ca.size(), cb.size()));
    if (r != 0)
        return r < 0 ? -1 : 1;
    return ca.size() < cb.size() ? -1 : ca.size() > cb.size() ? 1 : 0;
}

int CompareCp949NoCase(std::string_view a, std::string_view b)
{
    std::string ca = Utf8ToCp949(a), cb = Utf8ToCp949(b);
    // Lower-case only single-byte letters: a lead byte's trail byte may look like a letter.
    auto lower = [](std::string& s) {
        for (size_t i = 0; i < s.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            if (c >= 0x81) {
                ++i;
                continue;
            }
            if (c >= 'A' && c <= 'Z')
                s[i] = static_cast<char>(c + 32);
        }
    };
    lower(ca);
    lower(cb);
    int r = std::memcmp(ca.data(), cb.data(), std::min(ca.size(), cb.size()));
    if (r != 0)
        return r < 0 ? -1 : 1;
    return ca.size() < cb.size() ? -1 : ca.size() > cb.size() ? 1 : 0;
}

bool IsCp949ConverterAvailable()
{
    return Descriptor("CP949") != reinterpret_cast<iconv_t>(-1);
}

void UseCp949ConverterNamed(const char* name)
{
    g_cp949Name.store(name ? name : "CP949");
}
