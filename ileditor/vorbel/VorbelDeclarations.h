#pragma once
// The text of a program's declarations file: the variables a program declares itself (declared on
// the spot while its lines were typed, or pasted with lines from another program), which vorbel
// keeps beside the program file as "<program>.var" and reads when the program opens. The variables
// of the environment file are every program's and are not written here.
//
// UTF-8 text, one entry a line, lines ended by LF (a CR before it is dropped); blank lines and
// lines whose first field begins with "#" are skipped; fields are separated by blanks. The first
// entry is the format line "vorbel-declarations 1"; every further entry is a variable, written as
// the environment file's:
//   variable NAME KIND TYPE [FB_TYPE | COUNT ELEMENT_TYPE]
// KIND 0 to 5 (VAR, VAR_INPUT, VAR_OUTPUT, VAR_IN_OUT, VAR_EXTERNAL, VAR_GLOBAL), TYPE a type code 0
// to 31; a block instance (27) names its block type, an array (23) gives its element count (-1: not
// fixed, else 1 to 32767) and element type (no array or instance). Names are plain names of at most
// 19 bytes in CP949 (block types 31), each declared once. Anything else refuses the whole text with
// the line it found at fault. No file is touched here: CMemoryHost reads and saves the files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VorbelDeclaration {
    std::string name; // CP949, as the variable records hold it
    std::int32_t kind = 0;
    std::int32_t typeCode = 0;
    std::string fbType; // CP949; block instances only
    std::int32_t arrayCount = 0;
    std::int32_t elementType = 0;
    bool operator==(const VorbelDeclaration&) const = default;
};

// At most this many declarations and bytes in one file.
inline constexpr std::size_t kVorbelMaxDeclarations = 4096;
inline constexpr std::size_t kVorbelMaxDeclarationsBytes = std::size_t(1) << 20;

// The declarations file of a program file.
std::string VorbelDeclarationsPath(std::string_view programPath);
// The text of the declarations, format line first.
std::string VorbelDeclarationsText(const std::vector<VorbelDeclaration>& declarations);
// Reads a text; false, with declarations left as they were and the reason in error (Korean, UTF-8,
// naming the line), when it is refused.
bool VorbelParseDeclarations(std::string_view text, std::vector<VorbelDeclaration>& declarations, std::string& error);

// Reads the sound lines of a text that may be damaged: declarations holds every line that reads as
// a declaration (a name declared twice: its first); false, with each line that does not read named
// in error ("4행: ..."), when any is refused.
bool VorbelSalvageDeclarations(std::string_view text, std::vector<VorbelDeclaration>& declarations, std::string& error);

// Whether a name (CP949) may be declared: a plain name (a letter, '_' or a Korean character first,
// then letters, digits and '_') of at most 19 bytes.
bool VorbelIsDeclarableName(std::string_view cp949);
// An array's type as the environment writes it: "ARRAY[0..3] OF INT" for four INTs (the first
// index is 0), "ARRAY[*] OF INT" for a count not fixed (-1).
std::string VorbelArrayTypeText(std::int32_t count, std::string_view elementType);
