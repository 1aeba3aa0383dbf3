/*
 * Looks up and sets keys in INI text held in memory. VorbelFindIniKey splits the text into lines
 * and notes where the key is or where it would go; the reader and the writer both build on that
 * result. The writer changes just the affected lines and joins all of them again, so comments and
 * unrelated sections are carried over.
 */
#include "ileditor/vorbel/VorbelIniText.h"

std::string_view VorbelTrimLine(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.remove_prefix(1);
    }
    return line;
}

VorbelIniLines VorbelFindIniKey(std::string_view text, std::string_view section, std::string_view key)
{
    VorbelIniLines ini;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ini.lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    bool inSection = false;
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        const std::string_view line = VorbelTrimLine(ini.lines[i]);
        // A lone "[" fails the test for "]", so the line has at least two characters and size() -
        // 2 cannot wrap around.
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            inSection = line.substr(1, line.size() - 2) == section;
            if (inSection) {
                ini.sectionEnd = i + 1;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        // Blank lines do not move the end, so a new key lands before the gap that separates
        // sections. For "[A]", "x=1", "", "[B]" the end of A is index 2.
        if (!line.empty()) {
            ini.sectionEnd = i + 1;
        }
        const std::size_t eq = line.find('=');
        // The first match wins, and the comparison is case-sensitive.
        if (eq != std::string_view::npos && VorbelTrimLine(line.substr(0, eq)) == key) {
            ini.keyLine = i;
            return ini;
        }
    }
    return ini;
}

bool VorbelReadIniValue(std::string_view text, std::string_view section, std::string_view key, std::string& value)
{
    const VorbelIniLines ini = VorbelFindIniKey(text, section, key);
    if (ini.keyLine == std::string::npos) {
        return false;
    }
    const std::string_view line = VorbelTrimLine(ini.lines[ini.keyLine]);
    // Splits at the first "=", so a value may contain more of them: "k=a=b" gives "a=b". The
    // search cannot fail, as keyLine is set only for a line that has one.
    value = std::string(VorbelTrimLine(line.substr(line.find('=') + 1)));
    return true;
}

std::string VorbelWriteIniValue(std::string_view text, std::string_view section, std::string_view key,
                                std::string_view value)
{
    VorbelIniLines ini = VorbelFindIniKey(text, section, key);
    const std::string entry = std::string(key) + "=" + std::string(value);
    if (ini.keyLine != std::string::npos) {
        // The whole line is replaced, including any blanks or CR it had.
        ini.lines[ini.keyLine] = entry;
    } else if (ini.sectionEnd != std::string::npos) {
        ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(ini.sectionEnd), entry);
    } else {
        // Trailing blank lines are dropped so that the new section follows directly after the last
        // line with content.
        while (!ini.lines.empty() && VorbelTrimLine(ini.lines.back()).empty()) {
            ini.lines.pop_back();
        }
        ini.lines.push_back("[" + std::string(section) + "]");
        ini.lines.push_back(entry);
    }
    std::string out;
    for (const std::string& line : ini.lines) {
        out += line;
        out += '\n';
    }
    return out;
}
