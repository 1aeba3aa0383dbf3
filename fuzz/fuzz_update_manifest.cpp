// Feeds arbitrary bytes to the update program's reader of the signed manifest (the signature check
// is the step before; here the text itself is attacked). Any input must end in a normal return, and
// every path it accepts must be one the path check accepts as it stands, and no mode beyond 0755.
#include "updater/CUpdateManifest.h"
#include "updater/ListedPath.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CUpdateManifest manifest;
    std::string error;
    if (!manifest.Parse(text, &error))
        return 0;
    for (const auto& [path, entry] : manifest.GetEntries()) {
        auto normal = ListedPath::Normalise(path);
        if (!normal || *normal != path || entry.sha256.size() != 64 || entry.size > CUpdateManifest::kMaxFileSize ||
            (entry.mode & ~CUpdateManifest::kAllowedModeBits) != 0)
            std::abort();
    }
    // What it accepts it writes and reads back the same.
    CUpdateManifest again;
    if (!again.Parse(CUpdateManifest::Format(manifest.GetEntries())) ||
        again.GetEntries().size() != manifest.GetEntries().size())
        std::abort();
    for (const auto& [path, entry] : manifest.GetEntries()) {
        const CUpdateManifest::Entry* back = again.Find(path);
        if (!back || back->mode != entry.mode || back->size != entry.size || back->sha256 != entry.sha256)
            std::abort();
    }
    return 0;
}
