#pragma once
// Opening a practice example from outside the main program: the launcher "zarvo-example NAME" and
// the address "zarvo-example:NAME" of the examples index and of web pages, which the desktop hands
// to that launcher and the program's own help window handles itself. A name is a plain file name
// of the install folder's "Example" folder and is never allowed to name anything else.
#include <optional>
#include <string>
#include <string_view>

class CExampleLink {
public:
    static constexpr const char* kScheme = "zarvo-example";

    // The example name of a launcher argument: an address "zarvo-example:NAME" (also with "//" after
    // the colon) with its %-escapes decoded, or the argument itself. nullopt for a bad escape.
    static std::optional<std::string> NameFromArgument(std::string_view argument);

    // Whether an address has the launcher's scheme.
    static bool IsExampleAddress(std::string_view address);

    // A plain file name with the extension CPG, RPG or EPJ (any case): not empty, not "." or "..",
    // no "/", "\", ":" or quote character, no control character, not beginning with "-".
    static bool IsAllowedName(std::string_view name);

    // The existing example file of that name in installFolder's "Example" folder (letter case
    // matched as on disk), or nullopt when the name is not allowed or there is no such file.
    static std::optional<std::string> ExamplePath(const std::string& installFolder, std::string_view name);

    // What the learner is told when no example file has that name.
    static std::string NoSuchExampleText(std::string_view name);
};
