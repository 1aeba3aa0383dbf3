#pragma once
// What the example tests of both kinds of drawing share: the examples a source folder holds, and
// a test name made of an example's name.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace examplestest {

// The names (without extension) of the sources in the folder with the extension, in name order.
inline std::vector<std::string> ExampleSourceNames(const std::filesystem::path& folder, const std::string& extension)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == extension)
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The text with every character a test name may not hold made "_".
inline std::string ExampleTestName(std::string text)
{
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return text;
}

} // namespace examplestest
