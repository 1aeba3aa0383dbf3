/*
 * Turns the bytes of the list into trimmed UTF-8 lines and picks from them what a given installed
 * version still lacks. Parse settles the encoding, then splits and bounds the lines;
 * FilesNewerThan walks them in order. A refused list leaves no lines behind, so asking for files
 * afterwards gives an empty result.
 */
#include "updater/CUpdateListFile.h"

#include "platform/text/CodePage.h"
#include "updater/UpdateVersion.h"

bool IsValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        unsigned cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // n is the number of continuation bytes still expected, cp the bits gathered so far.
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses values written longer than needed, surrogates and anything above 10FFFF. C0 AF,
        // for example, decodes to 2F, which is below 80 and fits one byte.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

namespace {

std::string_view Trim(std::string_view s)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

bool CUpdateListFile::Parse(std::string_view bytes, std::string* error)
{
    m_lines.clear();
    auto fail = [&](const char* why) {
        m_lines.clear();
        if (error)
            *error = why;
        return false;
    };
    if (bytes.find('\0') != std::string_view::npos)
        return fail("the list holds NUL bytes");
    // The encoding is chosen for the whole text: one malformed sequence sends all of it through
    // code page 949.
    std::string text = IsValidUtf8(bytes) ? std::string(bytes) : Cp949ToUtf8(bytes);
    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (raw.size() > kMaxLine)
            return fail("a line of the list is too long");
        std::string_view line = Trim(raw);
        if (line.empty())
            break; // an empty line ends the list
        // A bracket anywhere in the line makes it a header.
        m_lines.push_back({line.find('[') != std::string_view::npos, std::string(line)});
    }
    return true;
}

std::vector<std::string> CUpdateListFile::FilesNewerThan(std::string_view installedVersion) const
{
    std::vector<std::string> files;
    bool newer = false;
    for (const Line& line : m_lines) {
        // Once one header is newer, later ones are not compared. With 1.0.2 installed and sections
        // 1.0.1, 1.0.3, 1.0.2 in that order, the files of the last two are returned.
        if (!newer) {
            if (line.header && UpdateVersion::Compare(UpdateVersion::HeaderVersion(line.text), installedVersion) > 0)
                newer = true;
        } else if (!line.header) {
            files.push_back(line.text);
        }
    }
    return files;
}
