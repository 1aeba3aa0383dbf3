/*
 * Turns a path named in an update list into checked components, and from these builds either a
 * target on disk or an address on the server. Split judges the text alone; PrepareTarget and
 * AddressBelow take its components as they are and do not look for ".." again. PrepareTarget then
 * checks the real folders and links on disk, and may make one folder.
 */
#include "updater/ListedPath.h"

#include "platform/io/FolderPath.h"
#include "platform/settings/CInstallFolder.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace ListedPath {

// "\Library\KS.LIB" gives "Library" and "KS.LIB". An empty part refuses the whole path, so "a//b"
// and "a/" both fail.
std::optional<std::vector<std::string>> Split(std::string_view listed)
{
    auto separator = [](char c) { return c == '\\' || c == '/'; };
    if (listed.empty())
        return std::nullopt;
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and be
    // refused as control characters.
    for (char c : listed)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;
    // One leading separator is dropped; a second, as in "\\server\x", is refused.
    if (separator(listed.front()))
        listed.remove_prefix(1);
    if (listed.empty() || separator(listed.front()))
        return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = start;
        while (end < listed.size() && !separator(listed[end]))
            ++end;
        std::string_view part = listed.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
        parts.emplace_back(part);
        if (end == listed.size())
            break;
        start = end + 1;
    }
    // Refuses a drive letter, also after a dropped separator: "/C:/x" has "C:" as its first part.
    const std::string& first = parts.front();
    if (first.size() >= 2 && first[1] == ':' &&
        ((first[0] >= 'A' && first[0] <= 'Z') || (first[0] >= 'a' && first[0] <= 'z')))
        return std::nullopt;
    return parts;
}

std::optional<std::string> Normalise(std::string_view listed)
{
    auto parts = Split(listed);
    if (!parts)
        return std::nullopt;
    std::string joined;
    for (const std::string& p : *parts) {
        if (!joined.empty())
            joined += '/';
        joined += p;
    }
    return joined;
}

std::optional<std::string> PrepareTarget(const std::string& installFolder, const std::vector<std::string>& components,
                                         std::string* error, std::string* madeFolder)
{
    if (madeFolder)
        madeFolder->clear();
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    if (components.empty())
        return fail("no file named");
    auto root = RealPathOf(installFolder);
    if (!root)
        return fail("the install folder is missing");
    // No component from Split holds a separator, so joining them with backslashes keeps the same
    // parts.
    std::string windows;
    for (const std::string& c : components)
        windows += "\\" + c;
    std::string target = CInstallFolder::ResolveBelow(*root, windows);
    std::string folder = FolderOfPath(target);

    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        // Only the file's own folder is made; its folder must be there already.
        std::string above = FolderOfPath(folder);
        auto realAbove = RealPathOf(above);
        if (!realAbove || !IsPathInside(*root, *realAbove))
            return fail("the folder " + above + " does not exist");
        // Reported only when this call made the folder, since the caller later removes what is
        // named here. EEXIST means it appeared after the lstat; the checks below judge it.
        if (::mkdir(folder.c_str(), 0755) == 0) {
            if (madeFolder)
                *madeFolder = folder;
        } else if (errno != EEXIST) {
            return fail("cannot make the folder " + folder + ": " + std::strerror(errno));
        }
    }
    auto realFolder = RealPathOf(folder);
    if (!realFolder || ::stat(realFolder->c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return fail(folder + " is not a folder");
    if (!IsPathInside(*root, *realFolder))
        return fail(folder + " lies outside the install folder");
    std::string name = target.substr(target.rfind('/') + 1);
    // Built on the resolved folder, so the path starts with the real install folder, which
    // InstallStaged cuts off by length for its journal. A link as the last part stays unresolved.
    std::string real = *realFolder + "/" + name;
    if (::lstat(real.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            auto pointed = RealPathOf(real);
            if (!pointed || !IsPathInside(*root, *pointed))
                return fail(real + " points outside the install folder");
        } else if (!S_ISREG(st.st_mode)) {
            return fail(real + " is not a file");
        }
    }
    return real;
}

// Trailing slashes of the base are dropped, so one slash joins each part. "My File#1" becomes
// "My%20File%231".
std::string AddressBelow(std::string_view base, const std::vector<std::string>& components)
{
    static const char* hex = "0123456789ABCDEF";
    std::string url(base);
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    for (const std::string& c : components) {
        url += '/';
        // Unsigned, as a negative char would index outside the hex digits.
        for (unsigned char ch : c) {
            bool plain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                         ch == '-' || ch == '.' || ch == '_' || ch == '~';
            if (plain) {
                url += static_cast<char>(ch);
            } else {
                url += '%';
                url += hex[ch >> 4];
                url += hex[ch & 15];
            }
        }
    }
    return url;
}

} // namespace ListedPath
