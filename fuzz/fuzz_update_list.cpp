// Feeds arbitrary bytes to the update program's reader of the server's file list and to the checks
// every listed path passes before anything is written: any input must end in a normal return.
// The invariants below hold for every input: a path that passes the check has only plain
// components, and the files to fetch are file lines of the list.
#include "updater/CUpdateListFile.h"
#include "updater/UpdateVersion.h"
#include "updater/ListedPath.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CUpdateListFile list;
    if (!list.Parse(bytes))
        return 0;
    for (const auto& line : list.GetLines()) {
        if (line.header) {
            std::string version = UpdateVersion::HeaderVersion(line.text);
            if (UpdateVersion::Compare(version, version) != 0)
                std::abort();
            continue;
        }
        if (auto parts = ListedPath::Split(line.text)) {
            for (const std::string& p : *parts)
                if (p.empty() || p == "." || p == ".." || p.find('/') != std::string::npos ||
                    p.find('\\') != std::string::npos)
                    std::abort();
            ListedPath::AddressBelow("https://127.0.0.1/Update/Zarvo", *parts);
        }
    }
    for (const char* installed : {"", "0.0", "1.0.3"})
        if (list.CountFilesNewerThan(installed) > static_cast<int>(list.GetLines().size()))
            std::abort();
    return 0;
}
