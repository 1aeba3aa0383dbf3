/*
 * Turns the type lists of file dialogs into filters that Qt understands and completes typed file
 * names, with plain string work and no shared state. ExpandFilterPatterns is the common source:
 * MakeNameFilter joins its result into the text a dialog shows, and MatchesFilter runs the same
 * result through WildMatch against one name. AddDefaultExtension stands apart and looks only at
 * what follows the last slash.
 */
#include "platform/doc/IUserPrompt.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {
std::string AsciiUpper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}
std::string AsciiLower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Wildcard match without case on ASCII letters; the other bytes of UTF-8 compare as they are.
bool WildMatch(const char* pat, const char* str)
{
    // After a mismatch the last '*' takes one more byte and the rest is tried again: "*.cpg" on
    // "a.b.cpg" fails at 'b', then matches from the second dot. '?' stands for one byte, so a
    // Hangul syllable in UTF-8 needs three.
    const char* starPat = nullptr;
    const char* starStr = nullptr;
    while (*str) {
        if (*pat == '*') {
            starPat = pat++;
            starStr = str;
        } else if (*pat == '?' ||
                   std::tolower(static_cast<unsigned char>(*pat)) == std::tolower(static_cast<unsigned char>(*str))) {
            ++pat;
            ++str;
        } else if (starPat) {
            pat = starPat + 1;
            str = ++starStr;
        } else {
            return false;
        }
    }
    while (*pat == '*')
        ++pat;
    return *pat == '\0';
}
} // namespace

std::vector<std::string> ExpandFilterPatterns(const std::vector<std::string>& patterns)
{
    std::vector<std::string> out;
    auto add = [&out](const std::string& p) {
        if (!p.empty() && std::find(out.begin(), out.end(), p) == out.end())
            out.push_back(p);
    };
    for (const std::string& raw : patterns) {
        // Windows filters may hold several patterns separated by ';' in one entry.
        std::size_t start = 0;
        while (start <= raw.size()) {
            std::size_t end = raw.find_first_of("; ", start);
            if (end == std::string::npos)
                end = raw.size();
            std::string p = raw.substr(start, end - start);
            start = end + 1;
            if (p.empty())
                continue;
            // WildMatch would ask for a real dot in "*.*", so a name such as "README" is reached
            // only through "*".
            if (p == "*.*") {
                add("*");
                continue;
            }
            add(p);
            add(AsciiUpper(p));
            add(AsciiLower(p));
        }
    }
    return out;
}

std::string MakeNameFilter(const CFileFilter& filter)
{
    std::string joined;
    for (const std::string& p : ExpandFilterPatterns(filter.patterns)) {
        if (!joined.empty())
            joined += ' ';
        joined += p;
    }
    if (joined.empty())
        joined.push_back('*');
    std::string description = filter.description;
    // Only a bracket at the very end is replaced: "회로도 파일(*.CPG)" with the pattern "*.CPG" becomes
    // "회로도 파일(*.CPG *.cpg)".
    if (!description.empty() && description.back() == ')') {
        std::size_t open = description.rfind('(');
        if (open != std::string::npos) {
            description.resize(open);
            description.append("(").append(joined).append(")");
            return description;
        }
    }
    if (description.empty())
        return joined;
    description.append(" (").append(joined).append(")");
    return description;
}

bool MatchesFilter(const std::string& fileName, const CFileFilter& filter)
{
    for (const std::string& p : ExpandFilterPatterns(filter.patterns))
        if (WildMatch(p.c_str(), fileName.c_str()))
            return true;
    return false;
}

std::string AddDefaultExtension(const std::string& path, const std::string& defaultExt)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name =
        slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
    if (defaultExt.empty() || name.empty())
        return path;
    // Tested before the search for a dot, which would take "plan." as having an extension; with
    // "dxf" it becomes "plan.dxf", while "v1.2" stays as it is.
    if (name.back() == '.') // an empty extension, completed
        return path + defaultExt;
    // A leading dot names a hidden file, not an extension.
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? path + "." + defaultExt : path;
}
