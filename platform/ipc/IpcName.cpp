/*
 * Builds the name from its argument alone, so equal input gives the same name in every process;
 * results of up to 240 bytes are not cut.
 */
#include "platform/ipc/IpcName.h"

#include "platform/text/AsciiCase.h"

#include <cstdint>
#include <cstdio>

namespace {

// NAME_MAX is 255 and sem_open puts "sem." before the name.
constexpr std::size_t kMaxName = 240;

} // namespace

std::string PosixIpcName(std::string_view windowsName)
{
    // Each prefix is tried once, in this order: "Global\Local\X" loses both, "Local\Global\X" only
    // the first.
    for (std::string_view prefix : {"Global\\", "Local\\"})
        if (StartsWithNoCaseAscii(windowsName, prefix))
            windowsName.remove_prefix(prefix.size());
    std::string name = "/zarvo-";
    for (char c : windowsName)
        name += (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
    if (name.size() > kMaxName) {
        std::uint64_t hash = 1469598103934665603ull; // FNV-1a
        // Hashes the bytes before replacement, so '/' and '_' still count as different here.
        for (char c : windowsName) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        char tail[18];
        std::snprintf(tail, sizeof tail, "-%016llx", static_cast<unsigned long long>(hash));
        // 223 bytes plus '-' and 16 hex digits make 240 again.
        name.resize(kMaxName - 17);
        name += tail;
    }
    return name;
}
