/*
 * Turns a launcher argument into the path of an installed example. NameFromArgument strips and
 * decodes but does not judge the name; ExamplePath runs IsAllowedName before it builds a path, so
 * it must be given the decoded name. Either step answers nullopt when it fails.
 */
#include "platform/process/CExampleLink.h"

#include "platform/settings/CInstallFolder.h"
#include "platform/text/AsciiCase.h"

#include <sys/stat.h>

bool CExampleLink::IsExampleAddress(std::string_view address)
{
    return StartsWithNoCaseAscii(address, std::string(kScheme) + ":");
}

std::optional<std::string> CExampleLink::NameFromArgument(std::string_view argument)
{
    if (!IsExampleAddress(argument))
        return std::string(argument);
    std::string_view rest = argument.substr(std::string_view(kScheme).size() + 1);
    if (rest.substr(0, 2) == "//")
        rest.remove_prefix(2);
    // Browsers may add a slash after an authority-style address.
    if (!rest.empty() && rest.back() == '/')
        rest.remove_suffix(1);
    std::string name;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            name += rest[i];
            continue;
        }
        // Both digits must be there: for "%4" alone, 0 + 2 >= 2 ends it before reading past the
        // end.
        if (i + 2 >= rest.size())
            return std::nullopt;
        int hi = HexDigit(rest[i + 1]), lo = HexDigit(rest[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, an 'A'. Decoding happens once, so "%2541" becomes "%41".
        name += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return name;
}

bool CExampleLink::IsAllowedName(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || name.front() == '-')
        return false;
    // The cast keeps bytes above 0x7F, as in UTF-8 names, from counting as negative and so as
    // control characters.
    for (char c : name) {
        if (c == '/' || c == '\\' || c == ':' || c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    }
    // The last dot decides: "part.cpg.txt" is refused, "part.v2.CPG" allowed.
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    std::string_view ext = name.substr(dot + 1);
    for (std::string_view allowed : {"cpg", "rpg", "epj"})
        if (EqualNoCaseAscii(ext, allowed))
            return true;
    return false;
}

std::optional<std::string> CExampleLink::ExamplePath(const std::string& installFolder, std::string_view name)
{
    if (installFolder.empty() || !IsAllowedName(name))
        return std::nullopt;
    std::string path = CInstallFolder(installFolder).ResolveInstallPath("\\Example\\" + std::string(name));
    // A folder with an allowed name is no example, hence the test for a regular file.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return path;
}

std::string CExampleLink::NoSuchExampleText(std::string_view name)
{
    return "'" + std::string(name) + "' 예제가 없습니다.\n\n설치된 실습 예제에 이 이름의 파일이 들어 있지 않습니다.";
}
