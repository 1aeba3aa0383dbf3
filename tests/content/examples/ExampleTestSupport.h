#pragma once
// What the example tests of both kinds of drawing share: the examples a source folder holds, and
// a test name made of an example's name.
#include "content/examples/gen/ExampleText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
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

// The currents a check block pins above zero ("expect @a current N" with N above 0), each alias
// with the largest value pinned for it.
inline std::map<std::string, double> PinnedCurrents(const std::vector<CExampleCheck>& checks)
{
    std::map<std::string, double> pinned;
    for (const CExampleCheck& c : checks) {
        if (c.words.size() != 4 || c.words[0] != "expect" || c.words[2] != "current")
            continue;
        const double amperes = std::strtod(c.words[3].c_str(), nullptr);
        if (amperes > 0.0) {
            double& most = pinned[c.words[1].substr(1)];
            most = std::max(most, amperes);
        }
    }
    return pinned;
}

// Whether a check block expects the aliased part to trip at some point.
inline bool ExpectsTrip(const std::vector<CExampleCheck>& checks, const std::string& alias)
{
    for (const CExampleCheck& c : checks)
        if (c.words == std::vector<std::string>{"expect", "@" + alias, "tripped", "1"})
            return true;
    return false;
}

// A rating the user would see change the run of a part whose current a block pins: a part the block
// trips gets ten times the current, so it no longer trips; any other half of it, so it trips.
inline int ChangedRating(const std::vector<CExampleCheck>& checks, const std::string& alias, double amperes)
{
    return ExpectsTrip(checks, alias) ? static_cast<int>(std::ceil(amperes * 10.0))
                                      : static_cast<int>(std::floor(amperes / 2.0));
}

} // namespace examplestest
