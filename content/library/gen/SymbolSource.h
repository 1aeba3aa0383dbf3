#pragma once
// Reads the text source of one symbol library (".sym", described in content/library/README.md)
// and builds the library from it with the program's own element and primitive classes, so the
// ".LIB" file is written by the same Serialize code that reads it.
#include "model/CElementLibrary.h"

#include <string>
#include <vector>

struct SymbolSourceResult {
    bool ok = false;
    std::vector<std::string> errors; // "file:line: message"
};

// Parses `sourcePath`, taking shared scripts from `scriptDir` and included files relative to the
// source's folder, into `library` (emptied first). Every error found is listed; the library is only
// complete when the result is ok.
SymbolSourceResult ReadSymbolSource(const std::string& sourcePath, const std::string& scriptDir,
                                    CElementLibrary& library);
