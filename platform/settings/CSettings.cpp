/*
 * Reads and writes per-user settings in an INI file through a parsed copy held in memory. A getter
 * goes through Find, which calls Refresh to compare the file's stamp with the cached one and runs
 * Parse only when they differ. A setter or delete goes through Modify, which takes the lock,
 * re-reads the file, edits the sections, and saves the text built by Format. The cache is mutable
 * and changes even in const getters, with no mutex around it, so threads sharing one object must
 * do their own locking.
 */
#include "platform/settings/CSettings.h"

#include "platform/io/SafeSave.h"
#include "platform/text/AsciiCase.h"

#include <QStandardPaths>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Strips blanks and tabs only. NeedsQuotes must test for the same two characters, because Parse
// trims every unquoted value and would otherwise lose them.
std::string_view Trim(std::string_view s)
{
    const char* ws = " \t";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos)
        return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// Decides whether a text would survive Parse unquoted. Blanks at either end would be trimmed, a
// leading quote could be taken for the quoting itself, and a control character such as a newline
// would break the line. Empty text needs no quotes: "name=" reads back as empty.
bool NeedsQuotes(std::string_view text)
{
    if (text.empty())
        return false;
    if (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t' || text.front() == '"')
        return true;
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20)
            return true;
    return false;
}

std::string Quote(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Other control characters become two hex digits, high one first: byte 0x1b is written
            // as \x1b. Bytes from 0x80 up pass through unchanged, hence the unsigned comparison
            // where char may be signed.
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\x";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

// The text of a quoted value; an unknown escape keeps its character.
std::string Unquote(std::string_view q)
{
    std::string out;
    // Starts after the opening quote and stops before the closing one, so the caller must pass at
    // least two characters, as Parse checks.
    for (std::size_t i = 1; i + 1 < q.size(); ++i) {
        char c = q[i];
        // A backslash directly before the closing quote has nothing to escape and is kept as it
        // is.
        if (c != '\\' || i + 2 >= q.size()) {
            out += c;
            continue;
        }
        char e = q[++i];
        switch (e) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x':
            // Both digits must lie before the closing quote. With \x1b the result is 1 * 16 + 11 =
            // 27, and the index moves past the two digits; without two valid digits only the x is
            // kept.
            if (i + 3 < q.size() && HexDigit(q[i + 1]) >= 0 && HexDigit(q[i + 2]) >= 0) {
                out += static_cast<char>(HexDigit(q[i + 1]) * 16 + HexDigit(q[i + 2]));
                i += 2;
            } else {
                out += 'x';
            }
            break;
        default: out += e; break;
        }
    }
    return out;
}

// Holds an exclusive lock on a file beside the settings: the INI file itself is replaced by rename,
// so it cannot carry the lock.
class LockFile {
public:
    explicit LockFile(const std::string& path)
    {
        // Close-on-exec matters here: a child process that inherited the descriptor would keep the
        // lock held after this object is gone.
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            // A signal may interrupt the wait for another holder, so the call is repeated in that
            // case only.
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~LockFile()
    {
        if (m_fd >= 0)
            ::close(m_fd); // closing releases the lock
    }
    // A copy would close the same descriptor twice, and the first close would end the lock early.
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

private:
    int m_fd = -1;
};

} // namespace

std::string CSettings::DefaultPath()
{
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("ZARVO_SETTINGS_FILE"); env && *env)
        return env;
    std::string folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        folder = std::string(home ? home : ".") + "/.config";
    }
    return folder + "/Zarvo Software/Zarvo.ini";
}

CSettings::CSettings(std::string path) : m_strPath(std::move(path)) {}

std::string CSettings::NormaliseKey(std::string_view key)
{
    std::string out;
    for (char c : key) {
        if (c == '\\' && (out.empty() || out.back() == '\\'))
            continue;
        out += c;
    }
    // The file trims a section's name, so blanks and separators at either end are not part of the
    // key: a section written as [Recent ] is read back as [Recent] and must be found under that name.
    const char* ends = " \t\\";
    const auto first = out.find_first_not_of(ends);
    if (first == std::string::npos)
        return {};
    return out.substr(first, out.find_last_not_of(ends) - first + 1);
}

std::string CSettings::ProfileKey(std::string_view section)
{
    return std::string(kAppKey) + "\\" + std::string(section);
}

// Accepts only names that Parse will read back unchanged. Line breaks would split the line and
// outer blanks would be trimmed. A value name also may not contain =, where Parse splits the line,
// nor start with a character that marks a header or a comment.
bool CSettings::ValidName(std::string_view name, bool isKey)
{
    if (name.empty() || Trim(name).size() != name.size())
        return false;
    for (char c : name)
        if (c == '\n' || c == '\r' || c == '\0')
            return false;
    if (isKey)
        return name.find(']') == std::string_view::npos;
    return name.find('=') == std::string_view::npos && name.front() != '[' && name.front() != ';' &&
           name.front() != '#';
}

// Identifies one state of the file. Replacing it by rename normally changes the inode, so a new
// file is noticed even if its size is the same.
CSettings::FileStamp CSettings::Stamp() const
{
    FileStamp s;
    struct stat st {};
    if (::stat(m_strPath.c_str(), &st) != 0)
        return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtimeNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

bool CSettings::Refresh() const
{
    // The stamp is taken before the bytes are read. If the file is replaced in between, the cache
    // carries the older stamp and the next call reads again; taken afterwards, the stamp could
    // hide that change.
    FileStamp now = Stamp();
    if (m_bLoaded && now == m_stamp)
        return true;
    // A missing file counts as empty settings, not as a failure, so the first write can create it.
    if (!now.exists) {
        m_sections.clear();
        m_stamp = now;
        m_bLoaded = true;
        return true;
    }
    // A settings file is small; anything this large is not ours and is not read.
    auto bytes = ReadWholeFile(m_strPath, std::size_t(16) << 20);
    if (!bytes) {
        m_sections.clear();
        // Leaving the cache marked as not loaded makes the next call try again, even if the stamp
        // has not changed.
        m_bLoaded = false;
        return false;
    }
    Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    m_stamp = now;
    m_bLoaded = true;
    return true;
}

void CSettings::Parse(std::string_view text) const
{
    m_sections.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    Section* current = nullptr;
    while (!text.empty()) {
        auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = Trim(line);
        // Comments and blank lines are not stored, so the next write of the file leaves them out.
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // Cleared before the header is checked, so entries below a malformed header are
            // ignored instead of landing in the section before it.
            current = nullptr;
            if (line.back() != ']')
                continue;
            std::string name = NormaliseKey(Trim(line.substr(1, line.size() - 2)));
            if (name.empty())
                continue;
            // A repeated header continues the section already stored, so section names stay unique
            // without regard to case.
            for (auto& s : m_sections)
                if (EqualNoCaseAscii(s.name, name))
                    current = &s;
            if (!current) {
                m_sections.push_back({name, {}});
                // The pointer is taken after the insertion because growing the vector moves its
                // elements. It stays valid until the next header, as sections are added nowhere
                // else in this loop.
                current = &m_sections.back();
            }
            continue;
        }
        auto eq = line.find('=');
        if (!current || eq == std::string_view::npos)
            continue;
        std::string_view name = Trim(line.substr(0, eq));
        std::string_view raw = Trim(line.substr(eq + 1));
        if (name.empty())
            continue;
        std::string value =
            (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') ? Unquote(raw) : std::string(raw);
        bool replaced = false;
        // For a repeated name the last text wins, while the place and spelling of the first are
        // kept.
        for (auto& e : current->entries)
            if (EqualNoCaseAscii(e.name, name)) {
                e.text = value;
                replaced = true;
            }
        if (!replaced)
            current->entries.push_back({std::string(name), std::move(value)});
    }
}

std::string CSettings::Format() const
{
    std::string out;
    for (const auto& s : m_sections) {
        // A section whose last value was deleted disappears from the file here.
        if (s.entries.empty())
            continue;
        out += '[' + s.name + "]\n";
        for (const auto& e : s.entries)
            out += e.name + '=' + (NeedsQuotes(e.text) ? Quote(e.text) : e.text) + '\n';
        out += '\n';
    }
    return out;
}

// The returned pointer leads into the cache and is valid only until the next Refresh or change;
// the getters use it at once and return copies.
const CSettings::Entry* CSettings::Find(std::string_view key, std::string_view value) const
{
    if (!Refresh())
        return nullptr;
    std::string k = NormaliseKey(key);
    for (const auto& s : m_sections) {
        if (!EqualNoCaseAscii(s.name, k))
            continue;
        for (const auto& e : s.entries)
            if (EqualNoCaseAscii(e.name, value))
                return &e;
    }
    return nullptr;
}

// The change callback edits the sections in place and returns whether it altered anything. It must
// return false only if it left them untouched, since nothing is saved then. It must not call
// another setter: that would open the lock file again and wait for the lock already held here.
template <class Change> bool CSettings::Modify(Change&& change)
{
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(m_strPath).parent_path();
    // The folder must exist before the lock file can be created in it.
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    LockFile lock(m_strPath + ".lock");
    m_bLoaded = false; // another program may have written since our last look
    if (!Refresh()) {
        m_strLastError = "cannot read " + m_strPath;
        return false;
    }
    if (!change(m_sections))
        return true;
    std::string error;
    if (!SafeSaveFile(m_strPath, Format(), &error)) {
        m_strLastError = error;
        m_bLoaded = false; // the cache holds a change the file does not
        return false;
    }
    // Taken while the lock is still held, so that this object's own write does not cause a
    // re-read.
    m_stamp = Stamp();
    return true;
}

std::optional<std::string> CSettings::GetString(std::string_view key, std::string_view value) const
{
    if (const Entry* e = Find(key, value))
        return e->text;
    return std::nullopt;
}

std::optional<std::int32_t> CSettings::GetInt(std::string_view key, std::string_view value) const
{
    const Entry* e = Find(key, value);
    if (!e)
        return std::nullopt;
    std::string_view t = Trim(e->text);
    long long n = 0;
    // The whole trimmed text must be a decimal number: "12a" stops at the a and is refused, as is
    // a leading plus sign.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (ec != std::errc() || end != t.data() + t.size() || t.empty())
        return std::nullopt;
    // A DWORD written by another program may exceed the signed range; it keeps its 32 bits.
    if (n < INT32_MIN || n > static_cast<long long>(UINT32_MAX))
        return std::nullopt;
    // Values above the signed range wrap to negative ones: 4294967295 is returned as -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
}

std::optional<std::vector<std::uint8_t>> CSettings::GetBinary(std::string_view key, std::string_view value) const
{
    const Entry* e = Find(key, value);
    // Two digits make one byte, so an odd length is refused. Empty text gives an empty vector,
    // which differs from the nullopt of a missing value.
    if (!e || e->text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < e->text.size(); i += 2) {
        int hi = HexDigit(e->text[i]), lo = HexDigit(e->text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

bool CSettings::SetString(std::string_view key, std::string_view value, std::string_view text)
{
    std::string k = NormaliseKey(key);
    if (!ValidName(k, true) || !ValidName(value, false)) {
        m_strLastError = "invalid settings name";
        return false;
    }
    return Modify([&](std::vector<Section>& sections) {
        Section* section = nullptr;
        for (auto& s : sections)
            if (EqualNoCaseAscii(s.name, k))
                section = &s;
        if (!section) {
            sections.push_back({k, {}});
            section = &sections.back();
        }
        for (auto& e : section->entries)
            if (EqualNoCaseAscii(e.name, value)) {
                // The same text again reports no change, so the file is not rewritten. This
                // comparison, unlike that of the names, respects case.
                if (e.text == text)
                    return false;
                e.text = std::string(text);
                return true;
            }
        section->entries.push_back({std::string(value), std::string(text)});
        return true;
    });
}

bool CSettings::SetInt(std::string_view key, std::string_view value, std::int32_t number)
{
    return SetString(key, value, std::to_string(number));
}

bool CSettings::SetBinary(std::string_view key, std::string_view value, const std::vector<std::uint8_t>& bytes)
{
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
        // High digit first, as GetBinary expects: the bytes 10 and 255 become "0aff".
        text += hex[b >> 4];
        text += hex[b & 0xF];
    }
    return SetString(key, value, text);
}

bool CSettings::DeleteValue(std::string_view key, std::string_view value)
{
    std::string k = NormaliseKey(key);
    return Modify([&](std::vector<Section>& sections) {
        bool changed = false;
        for (auto& s : sections) {
            if (!EqualNoCaseAscii(s.name, k))
                continue;
            auto before = s.entries.size();
            std::erase_if(s.entries, [&](const Entry& e) { return EqualNoCaseAscii(e.name, value); });
            changed = changed || s.entries.size() != before;
        }
        return changed;
    });
}

bool CSettings::DeleteKey(std::string_view key)
{
    std::string k = NormaliseKey(key);
    if (k.empty())
        return false; // never the whole file by accident
    return Modify([&](std::vector<Section>& sections) {
        auto before = sections.size();
        std::erase_if(sections, [&](const Section& s) {
            // The added backslash limits the match to keys beneath this one: deleting A\B also
            // removes A\B\C but leaves A\Bc alone.
            return EqualNoCaseAscii(s.name, k) || StartsWithNoCaseAscii(s.name, k + "\\");
        });
        return sections.size() != before;
    });
}

std::vector<std::string> CSettings::GetValueNames(std::string_view key) const
{
    std::vector<std::string> names;
    if (!Refresh())
        return names;
    std::string k = NormaliseKey(key);
    for (const auto& s : m_sections)
        if (EqualNoCaseAscii(s.name, k))
            for (const auto& e : s.entries)
                names.push_back(e.name);
    return names;
}

std::string CSettings::GetProfileString(std::string_view section, std::string_view entry,
                                        std::string_view fallback) const
{
    // The fallback replaces only a missing value or an unreadable file; a stored empty text is
    // returned as empty.
    return GetString(ProfileKey(section), entry).value_or(std::string(fallback));
}

std::int32_t CSettings::GetProfileInt(std::string_view section, std::string_view entry, std::int32_t fallback) const
{
    // The fallback also applies when the stored text is not a number GetInt accepts.
    return GetInt(ProfileKey(section), entry).value_or(fallback);
}

bool CSettings::WriteProfileString(std::string_view section, std::string_view entry, std::string_view text)
{
    return SetString(ProfileKey(section), entry, text);
}

bool CSettings::WriteProfileInt(std::string_view section, std::string_view entry, std::int32_t number)
{
    return SetInt(ProfileKey(section), entry, number);
}
