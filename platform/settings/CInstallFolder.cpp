/*
 * Finds the program's data folder and turns sub-paths written with either slash into paths below
 * it. The folder is settled once, at construction: from the environment variable, else the
 * settings, else a share folder near the executable. Resolving then walks the sub-path component
 * by component, takes over the spelling found on disk where only the case differs, and still gives
 * a path when nothing matches.
 */
#include "platform/settings/CInstallFolder.h"

#include "platform/settings/CSettings.h"
#include "platform/text/AsciiCase.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path)
{
    // lstat does not follow links, so even a dangling link counts as an entry and keeps its
    // spelling.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string StripTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The entry of folder whose name equals name without regard to case; several such entries give the
// first in byte order, so the choice does not depend on the order the directory lists them in.
std::string MatchInFolder(const std::string& folder, const std::string& name)
{
    // An empty folder stands for the root, because ResolveBelow clears "/" to an empty path.
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir)
        return {};
    std::vector<std::string> found;
    while (dirent* e = ::readdir(dir)) {
        std::string_view entry(e->d_name);
        if (entry != "." && entry != ".." && EqualNoCaseAscii(entry, name))
            found.emplace_back(entry);
    }
    ::closedir(dir);
    if (found.empty())
        return {};
    return *std::min_element(found.begin(), found.end());
}

} // namespace

std::string CInstallFolder::ExecutableFolder()
{
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    std::string exe(buf, static_cast<std::size_t>(n));
    auto slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

std::string CInstallFolder::Locate(const CSettings* settings)
{
    return Locate(std::getenv("ZARVO_INSTALL_DIR"), settings, ExecutableFolder());
}

std::string CInstallFolder::Locate(const char* envValue, const CSettings* settings, const std::string& exeFolder)
{
    // An empty variable counts as unset; a filled one wins without a check that the folder exists.
    if (envValue && *envValue)
        return StripTrailingSlashes(envValue);
    if (settings) {
        if (auto path = settings->GetString(CSettings::kPathKey, "path"); path && !path->empty())
            return StripTrailingSlashes(*path);
    }
    const std::string candidates[] = {exeFolder + "/../share/zarvo", exeFolder + "/share/zarvo",
                                      exeFolder + "/../../share/zarvo"};
    for (const auto& c : candidates) {
        if (IsDirectory(c)) {
            char real[PATH_MAX];
            return ::realpath(c.c_str(), real) ? std::string(real) : c;
        }
    }
    // With no candidate on disk the first is returned all the same, so the result may name a
    // folder that does not exist.
    return candidates[0];
}

CInstallFolder::CInstallFolder(const CSettings* settings) : m_strFolder(Locate(settings)) {}

CInstallFolder::CInstallFolder(std::string folder) : m_strFolder(StripTrailingSlashes(std::move(folder))) {}

std::string CInstallFolder::ResolveInstallPath(std::string windowsSubPath) const
{
    return ResolveBelow(m_strFolder, windowsSubPath);
}

// With base "/opt/z/" and "Data\pic.BMP", where the disk holds "data/Pic.bmp", the result is
// "/opt/z/data/Pic.bmp"; with no such folder in any spelling it is "/opt/z/Data/pic.BMP".
std::string CInstallFolder::ResolveBelow(const std::string& base, std::string_view windowsSubPath)
{
    std::string path = StripTrailingSlashes(base);
    if (path == "/")
        path.clear(); // components are appended with their own slash
    bool trailing = !windowsSubPath.empty() && (windowsSubPath.back() == '\\' || windowsSubPath.back() == '/');
    bool onDisk = true; // false once a component is missing: nothing below it can be matched
    std::size_t i = 0;
    while (i < windowsSubPath.size()) {
        std::size_t end = windowsSubPath.find_first_of("\\/", i);
        if (end == std::string_view::npos)
            end = windowsSubPath.size();
        std::string component(windowsSubPath.substr(i, end - i));
        i = end + 1;
        if (component.empty() || component == ".")
            continue;
        std::string exact = path + "/" + component;
        // An exact entry wins over other spellings, so the folder is listed only when that entry
        // is absent.
        if (onDisk && component != ".." && !Exists(exact)) {
            std::string match = MatchInFolder(path, component);
            if (!match.empty())
                component = match;
            else
                onDisk = false;
        }
        path += "/" + component;
    }
    // A base of "/" without components leaves path empty, so the root slash is put back here; a
    // separator that ended the sub-path is kept as one "/".
    if (path.empty() || (trailing && path.back() != '/'))
        path.push_back('/');
    return path;
}
