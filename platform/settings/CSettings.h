#pragma once
// The per-user settings that the registry and the profile functions held: one INI file shared by
// every deliverable. Each registry key is a section named by its whole path
// ("Software\Zarvo Software\Zarvo\path"), each registry value an entry of it. Key paths and value
// names compare without regard to ASCII case, as the registry's do; the case first written is kept.
//
// Several programs use the file at once (the main program, the update program, the example
// launcher), so every change re-reads the file under a lock, applies itself and replaces the file
// atomically, and every read picks up a file another program has replaced since.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class CSettings {
public:
    // The key of the application profile; profile sections are keys beneath it.
    static constexpr const char* kAppKey = "Software\\Zarvo Software\\Zarvo";
    // Install folder (value "path") and window handle of the running main program ("WNDHANDLE").
    static constexpr const char* kPathKey = "Software\\Zarvo Software\\Zarvo\\path";
    // Installed version (value "version"), written by the update program.
    static constexpr const char* kPositionKey = "Software\\Zarvo Software\\Zarvo\\position";

    // The file of the current user: $ZARVO_SETTINGS_FILE when set, else
    // <generic config folder>/Zarvo Software/Zarvo.ini.
    static std::string DefaultPath();

    explicit CSettings(std::string path = DefaultPath());

    const std::string& GetPath() const { return m_strPath; }

    // Registry-style access. Getters return nullopt when the key or value is missing, or when an
    // int value does not hold a 32-bit number. Setters and deletes write the file at once and
    // return false when it cannot be written (the file then stays as it was).
    std::optional<std::string> GetString(std::string_view key, std::string_view value) const;
    std::optional<std::int32_t> GetInt(std::string_view key, std::string_view value) const;
    std::optional<std::vector<std::uint8_t>> GetBinary(std::string_view key, std::string_view value) const;
    bool SetString(std::string_view key, std::string_view value, std::string_view text);
    bool SetInt(std::string_view key, std::string_view value, std::int32_t number);
    bool SetBinary(std::string_view key, std::string_view value, const std::vector<std::uint8_t>& bytes);
    // Removes one value; true when it is gone afterwards (also when it never existed).
    bool DeleteValue(std::string_view key, std::string_view value);
    // Removes a key with its values and every key beneath it.
    bool DeleteKey(std::string_view key);
    // Names of the values of a key, in file order.
    std::vector<std::string> GetValueNames(std::string_view key) const;

    // Profile-style access: section "Settings" is the key kAppKey + "\Settings".
    std::string GetProfileString(std::string_view section, std::string_view entry,
                                 std::string_view fallback = {}) const;
    std::int32_t GetProfileInt(std::string_view section, std::string_view entry, std::int32_t fallback) const;
    bool WriteProfileString(std::string_view section, std::string_view entry, std::string_view text);
    bool WriteProfileInt(std::string_view section, std::string_view entry, std::int32_t number);

    // The reason of the last failed write, for a message.
    const std::string& GetLastError() const { return m_strLastError; }

private:
    struct Entry {
        std::string name;
        std::string text;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    struct FileStamp {
        bool exists = false;
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        std::int64_t mtimeNs = 0;
        bool operator==(const FileStamp&) const = default;
    };

    static std::string NormaliseKey(std::string_view key);
    static std::string ProfileKey(std::string_view section);
    static bool ValidName(std::string_view name, bool isKey);

    FileStamp Stamp() const;
    // Re-reads the file when it changed; false when it exists but cannot be read.
    bool Refresh() const;
    void Parse(std::string_view text) const;
    std::string Format() const;
    const Entry* Find(std::string_view key, std::string_view value) const;
    // Applies one change to the file under its lock.
    template <class Change> bool Modify(Change&& change);

    std::string m_strPath;
    std::string m_strLastError;
    // A cache of the file, refreshed by the const readers.
    mutable std::vector<Section> m_sections;
    mutable FileStamp m_stamp;
    mutable bool m_bLoaded = false;
};
