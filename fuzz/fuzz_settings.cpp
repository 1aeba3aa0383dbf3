// The settings file on arbitrary bytes: every key and value named in it reads without trouble
// through the registry-style and profile-style getters. A change then rewrites the whole file, and
// the rewritten file must give every value back exactly as it read before.
// Seeds: fuzz/corpus/fuzz_settings.
#include "platform/settings/CSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// A file of its own for this process, removed at exit.
std::string& FilePath()
{
    static std::string path;
    return path;
}

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(FilePath()).parent_path(), ignored);
}

// The keys the program uses, and those the file's own section lines name (a few, to stay quick).
std::vector<std::string> KeysToAsk(std::string_view text)
{
    std::vector<std::string> keys = {CSettings::kAppKey, CSettings::kPathKey, CSettings::kPositionKey,
                                     std::string(CSettings::kAppKey) + "\\Settings"};
    while (!text.empty() && keys.size() < 12) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        const auto open = line.find('[');
        const auto close = line.rfind(']');
        if (open != std::string_view::npos && close != std::string_view::npos && close > open)
            keys.emplace_back(line.substr(open + 1, close - open - 1));
    }
    return keys;
}

struct Value {
    std::string key;
    std::string name;
    std::optional<std::string> text;
};

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The value the check writes itself, wherever the file's own keys happen to name its key.
bool IsCheckValue(const std::string& key, const std::string& name)
{
    const std::string k = Lower(key);
    return Lower(name) == "written" && k.find("fuzzcheck") != std::string::npos;
}

std::vector<Value> ReadAll(const CSettings& settings, const std::vector<std::string>& keys)
{
    std::vector<Value> values;
    for (const std::string& key : keys) {
        for (const std::string& name : settings.GetValueNames(key)) {
            if (IsCheckValue(key, name))
                continue;
            values.push_back({key, name, settings.GetString(key, name)});
            settings.GetInt(key, name);
            settings.GetBinary(key, name);
        }
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char folder[] = "/tmp/zarvo-fuzz-settings-XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    FilePath() = std::string(folder) + "/Zarvo.ini";
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = FilePath();
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            std::abort();
        if (size != 0 && std::fwrite(data, 1, size, file) != size)
            std::abort();
        std::fclose(file);
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> keys = KeysToAsk(text);

    std::vector<Value> before;
    {
        CSettings settings(path);
        before = ReadAll(settings, keys);
        settings.GetProfileString("Settings", "Standard", "KS");
        settings.GetProfileInt("Settings", "Zoom", 100);
        // A change rewrites the file from what was read.
        if (!settings.WriteProfileInt("FuzzCheck", "Written", 1))
            std::abort();
    }
    CSettings reread(path);
    const std::vector<Value> after = ReadAll(reread, keys);
    if (after.size() != before.size())
        __builtin_trap();
    for (std::size_t i = 0; i < before.size(); ++i)
        if (after[i].key != before[i].key || after[i].name != before[i].name || after[i].text != before[i].text)
            __builtin_trap();
    if (reread.GetProfileInt("FuzzCheck", "Written", 0) != 1)
        __builtin_trap();
    return 0;
}
