// Builds one ".LIB" symbol library from its text source:
//   zarvo_libgen <source.sym> <script folder> <output.LIB>
// The output is written atomically and only when the whole source is free of errors.
#include "SymbolSource.h"

#include "platform/io/SafeSave.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <source.sym> <script folder> <output.LIB>\n", argv[0]);
        return 2;
    }
    CElementLibrary library;
    const SymbolSourceResult result = ReadSymbolSource(argv[1], argv[2], library);
    for (const std::string& e : result.errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    if (!result.ok)
        return 1;
    const std::vector<std::uint8_t> bytes = library.StoreToBytes();

    // What is written must read back to the same bytes, or the program would see another library.
    CElementLibrary check;
    std::string error;
    if (!check.LoadFromBytes(bytes, &error) || check.StoreToBytes() != bytes) {
        std::fprintf(stderr, "%s: the library does not read back as written: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!SafeSaveFile(argv[3], bytes, &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[3], error.c_str());
        return 1;
    }
    return 0;
}
