#pragma once
// Version texts of the update server and of the installed program ("1.0.3"), and the numbers of
// the file list's section headers ("[1.0.3]"). Versions compare part by part as dot-separated
// numbers: 1.0.10 is older than 1.1.0, 2.0 is newer than 1.9.9, and 1.0 equals 1.0.0. A part is
// read from its leading digits (none gives 0), so a text without digits is version 0.
#include <string>
#include <string_view>
#include <vector>

namespace UpdateVersion {

// The parts of a version, each as its digits without leading zeros ("" stands for 0), trailing
// zero parts dropped: "01.0.30" -> {"1", "", "30"}, "1.0.0" -> {"1"}. Digits are kept as text, so
// no number is too long to compare.
std::vector<std::string> Parts(std::string_view version);

// Less than 0, 0 or greater than 0 as a is older than, equal to or newer than b.
int Compare(std::string_view a, std::string_view b);

// The version text of a section header: what follows its first "[" up to the "]" (or the end).
std::string HeaderVersion(std::string_view headerLine);

} // namespace UpdateVersion
