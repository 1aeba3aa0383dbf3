/*
 * Turns a manifest text into a map from path to hash, size and mode, and back again. ParseSigned
 * checks the signature and only then hands the text to Parse, which accepts one strict spelling
 * and drops all entries at the first bad line. Find then looks up single paths, and Format writes
 * the form with modes.
 */
#include "updater/CUpdateManifest.h"

#include "updater/CUpdateListFile.h"
#include "updater/ListedPath.h"

#include <cstdio>

bool CUpdateManifest::Parse(std::string_view text, std::string* error)
{
    m_entries.clear();
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        m_entries.clear();
        if (error)
            *error = "manifest line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    if (text.size() > kMaxBytes)
        return fail("the manifest is too large");
    if (!IsValidUtf8(text))
        return fail("not UTF-8");
    std::string_view rest = text;
    bool withModes = true;
    while (!rest.empty()) {
        ++lineNumber;
        std::size_t end = rest.find('\n');
        if (end == std::string_view::npos)
            return fail("the last line does not end");
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (lineNumber == 1) {
            if (line != kFirstLine && line != kFirstLineWithoutModes)
                return fail("not a manifest of this program");
            withModes = line == kFirstLine;
            continue;
        }
        // The shortest start of a line is 64 hash digits, a space, one size digit and a space, 67
        // characters; the length test also keeps line[64] in range.
        if (line.size() < 64 + 3 || line[64] != ' ')
            return fail("no hash");
        Entry entry;
        for (char c : line.substr(0, 64)) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                return fail("bad hash");
        }
        entry.sha256 = std::string(line.substr(0, 64));
        std::size_t i = 65;
        // Twelve digits stay below 10^12, so the 64-bit size cannot overflow before it is compared
        // with kMaxFileSize.
        std::size_t digits = 0;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
            if (++digits > 12)
                return fail("bad size");
            entry.size = entry.size * 10 + static_cast<std::uint64_t>(line[i] - '0');
            ++i;
        }
        if (digits == 0 || i >= line.size() || line[i] != ' ' || entry.size > kMaxFileSize)
            return fail("bad size");
        // Takes three or four octal digits: 0755 gives 7, 61, then 493. A fifth digit fails the
        // test for a space. Without modes, entry.mode keeps its initial value.
        if (withModes) {
            std::size_t start = ++i;
            std::uint32_t mode = 0;
            while (i < line.size() && line[i] >= '0' && line[i] <= '7' && i - start < 4)
                mode = mode * 8 + static_cast<std::uint32_t>(line[i++] - '0');
            if (i - start < 3 || i >= line.size() || line[i] != ' ')
                return fail("bad mode");
            if ((mode & ~kAllowedModeBits) != 0)
                return fail("mode gives more than 0755");
            entry.mode = mode;
        }
        std::string_view path = line.substr(i + 1);
        if (path.empty() || path.front() == '/' || path.front() == '\\')
            return fail("bad path");
        // The path must already equal its normalised form, so the map key is exactly what was
        // written and the duplicate test below compares like with like.
        auto normal = ListedPath::Normalise(path);
        if (!normal || *normal != path)
            return fail("bad path");
        if (!m_entries.emplace(*normal, std::move(entry)).second)
            return fail("path listed twice");
    }
    if (lineNumber == 0)
        return fail("empty");
    return true;
}

// The signature covers the exact bytes, so it is checked before anything is parsed. Clearing first
// keeps entries of an earlier manifest from outliving a failed check.
bool CUpdateManifest::ParseSigned(std::string_view text, std::string_view signature, const UpdateCrypto::PublicKey& key,
                                  std::string* error)
{
    m_entries.clear();
    if (!UpdateCrypto::Verify(text, signature, key)) {
        if (error)
            *error = "the manifest's signature does not verify";
        return false;
    }
    return Parse(text, error);
}

// The pointer refers into the map and is valid only until the next Parse or ParseSigned.
const CUpdateManifest::Entry* CUpdateManifest::Find(const std::string& path) const
{
    auto it = m_entries.find(path);
    return it == m_entries.end() ? nullptr : &it->second;
}

// The map's sorted order makes equal entries give equal text.
std::string CUpdateManifest::Format(const std::map<std::string, Entry>& entries)
{
    std::string text = std::string(kFirstLine) + "\n";
    for (const auto& [path, entry] : entries) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(entry.mode & kAllowedModeBits));
        text += entry.sha256 + " " + std::to_string(entry.size) + " " + mode + " " + path + "\n";
    }
    return text;
}
