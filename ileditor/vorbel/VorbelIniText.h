#pragma once
// The text of the stand-in's INI profile files ("Vorbel.INI" and the like): "[section]" lines, each
// followed by its "key=value" lines. Reading finds a section's key; writing sets it, replacing the
// key's line, adding it at the end of its section or adding the section at the end of the text.
// Lines end with LF (a CR before it is taken as a blank); blanks around sections, keys and values
// are not part of them. No file is touched here: CMemoryHost reads and saves the files.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The text without the blanks (and a CR) at its ends.
std::string_view VorbelTrimLine(std::string_view line);

// The lines of an INI text, and where a section's key is: the index of its line, or of the line
// after the section's last when the key is missing (npos when the section is missing too).
struct VorbelIniLines {
    std::vector<std::string> lines;
    std::size_t keyLine = std::string::npos;
    std::size_t sectionEnd = std::string::npos;
};

VorbelIniLines VorbelFindIniKey(std::string_view text, std::string_view section, std::string_view key);
// The value of a section's key; false when the text has none.
bool VorbelReadIniValue(std::string_view text, std::string_view section, std::string_view key, std::string& value);
// The text with the section's key set to the value, every line ended by LF.
std::string VorbelWriteIniValue(std::string_view text, std::string_view section, std::string_view key,
                                std::string_view value);
