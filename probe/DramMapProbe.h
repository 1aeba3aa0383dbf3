#pragma once
// drammap-probe: checks that the PLC simulator's data memory "DRAMMAP" can be opened and mapped
// whole for reading and writing. It reads and writes none of it, holds the view only for a moment
// and ends with code 10 in every case, also when the memory does not exist.
#include <string_view>

namespace DramMapProbe {

constexpr int kExitCode = 10;
constexpr const char* kMappingName = "DRAMMAP";

// Opens, maps and releases the named memory; returns the exit code. mapped, when given, tells
// whether the view was made (the program itself reports nothing).
int Run(std::string_view name = kMappingName, bool* mapped = nullptr);

} // namespace DramMapProbe
