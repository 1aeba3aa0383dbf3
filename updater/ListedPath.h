#pragma once
// The paths of the file list and of the manifest decide where downloaded bytes are written, so
// they are checked before anything is done with them. A listed path ("\Library\KS.LIB") names a
// file below the install folder: one leading "\" or "/" marks the install folder itself, and "\"
// and "/" both separate components. Refused: an empty path; an empty, "." or ".." component; a
// further leading separator (a UNC or rooted path); a drive ("C:"); NUL or control characters.
// Only after that are the components joined with "/".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ListedPath {

// The components of a listed path, or nullopt when it is refused.
std::optional<std::vector<std::string>> Split(std::string_view listed);

// The checked path in the manifest's form: components joined with "/", no leading separator.
std::optional<std::string> Normalise(std::string_view listed);

// Where the file goes below the install folder: the path with every existing component spelled as
// on disk (lists made on Windows ignore case). The file's folder is created when it is missing and
// its own folder exists (one level only). Refused, with a reason, when the folder or an existing
// file there resolves outside the install folder through a symbolic link, or a component in the
// way is not a folder.
// madeFolder, when given, receives the folder made for the file (empty when none was made), so
// that an update that is rolled back can take it away again.
std::optional<std::string> PrepareTarget(const std::string& installFolder, const std::vector<std::string>& components,
                                         std::string* error, std::string* madeFolder = nullptr);

// An address below the base: the components percent-encoded and joined with "/".
std::string AddressBelow(std::string_view base, const std::vector<std::string>& components);

} // namespace ListedPath
