/*
 * Splits paths at their last slash and compares them, by text alone or after asking the file
 * system to resolve links.
 */
#include "platform/io/FolderPath.h"

#include <cstdlib>
#include <filesystem>

std::string FolderOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // Cutting at slash 0 would leave an empty string, so the root is returned explicitly.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string FolderForDialogOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::optional<std::string> RealPathOf(const std::string& path)
{
    // Given a null buffer, realpath allocates the result, which must be released with free.
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return std::nullopt;
    std::string result(real);
    std::free(real);
    return result;
}

bool IsPathInside(const std::string& folder, const std::string& path)
{
    if (path == folder)
        return true;
    // The root already ends in the slash that the general test expects after the folder.
    if (folder == "/")
        return path.size() > 1 && path.front() == '/';
    // The slash check keeps "/a/bc" from counting as inside "/a/b".
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

bool IsSamePath(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code ec;
    const std::filesystem::path x = std::filesystem::weakly_canonical(a, ec);
    // Skipped after a first failure, since a successful second call would clear ec and hide it.
    const std::filesystem::path y = ec ? std::filesystem::path() : std::filesystem::weakly_canonical(b, ec);
    if (ec)
        return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
    return x == y;
}
