/*
 * Turns a bare program name into the path of a file that can be started, trying the places in
 * order and stopping at the first hit; it only looks and starts nothing.
 */
#include "platform/process/ProgramLocator.h"

#include "platform/settings/CInstallFolder.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsExecutableFile(const std::string& path)
{
    struct stat st {};
    // The regular-file test is needed because a folder can pass the X_OK check too.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string LocateProgram(const std::string& name, const std::string& buildPath)
{
    if (name.empty() || name.find('/') != std::string::npos)
        return {};
    std::string own = CInstallFolder::ExecutableFolder();
    if (!own.empty() && IsExecutableFile(own + "/" + name))
        return own + "/" + name;
    if (IsExecutableFile(buildPath))
        return buildPath;
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find(':', start);
        if (end == std::string::npos)
            end = rest.size();
        std::string folder = rest.substr(start, end - start);
        // An empty entry or a relative one would search the current folder: never for a program we start.
        if (!folder.empty() && folder.front() == '/' && IsExecutableFile(folder + "/" + name))
            return folder + "/" + name;
        // Steps over the colon; after the last entry end equals rest.size(), so start becomes one
        // more than that and the loop ends.
        start = end + 1;
    }
    return {};
}
