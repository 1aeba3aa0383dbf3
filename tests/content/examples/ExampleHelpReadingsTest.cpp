// What the help books and the manual say a teacher reads, held against the program: a reading a
// page quotes beside a practice example's link is one that example's check block pins (and so one
// its run shows, to the label's hundredth), a worked reading ("2200 ÷ 380 = 5.79 A") is its sum as
// the label shows it, and the star-delta motor's page says what its example shows in star and in
// delta.
#include "content/examples/gen/ExampleSource.h"
#include "content/examples/gen/RealExampleSource.h"

#include "ExampleTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace examplestest;

std::string HelpQuoteFileText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> HelpQuoteLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The check block of an example named by a link: "NAME.RPG" is a real-wiring exercise,
// "NAME_KS.CPG" and "NAME_IEC.CPG" the two drawings of a schematic example.
std::vector<CExampleCheck> HelpQuoteChecksOfLink(const std::string& link)
{
    const fs::path examples = fs::path(ZARVO_SOURCE_DIR) / "content/examples";
    std::vector<std::string> errors;
    if (link.size() > 4 && link.substr(link.size() - 4) == ".RPG") {
        CRealExampleSource source;
        EXPECT_TRUE(ReadRealExampleSource((examples / "real" / (link.substr(0, link.size() - 4) + ".rex")).string(),
                                          source, errors))
            << link;
        return source.checks;
    }
    std::smatch m;
    const std::regex schematic("(.+)_(KS|IEC)\\.CPG");
    if (!std::regex_match(link, m, schematic)) {
        ADD_FAILURE() << "a link to no example: " << link;
        return {};
    }
    CExampleSource source;
    EXPECT_TRUE(ReadExampleSource((examples / "src" / (m[1].str() + ".ex")).string(), source, errors)) << link;
    return source.checks;
}

// Every value "expect @a current N" pins in the blocks, as it is written.
std::set<std::string> HelpQuotePinnedCurrents(const std::vector<CExampleCheck>& checks)
{
    std::set<std::string> pinned;
    for (const CExampleCheck& c : checks)
        if (c.words.size() == 4 && c.words[0] == "expect" && c.words[2] == "current")
            pinned.insert(c.words[3]);
    return pinned;
}

// The currents a line quotes with decimals ("5.79A", "1.93 A", and "5.8A", which no label shows).
std::vector<std::string> HelpQuoteCurrents(const std::string& line)
{
    std::vector<std::string> currents;
    const std::regex reading("([0-9]+\\.[0-9]+) ?A");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), reading); it != std::sregex_iterator(); ++it)
        currents.push_back((*it)[1].str());
    return currents;
}

// The pages that link practice examples: the examples index and the e-textbook's chapters.
std::vector<fs::path> HelpQuotePagesWithExampleLinks()
{
    const fs::path help = fs::path(ZARVO_SOURCE_DIR) / "content/help";
    std::vector<fs::path> pages = {help / "examples/index.html"};
    for (const auto& entry : fs::directory_iterator(help / "rorivav"))
        if (entry.path().extension() == ".html")
            pages.push_back(entry.path());
    std::sort(pages.begin(), pages.end());
    return pages;
}

} // namespace

// A page's paragraph or table row that links an example and quotes a current quotes one the
// example's check block pins, so the run that block describes shows it on the label: "약 5.8A"
// beside a motor the label shows as "5.79A" is not what a learner sees.
TEST(ExampleHelpReadings, EveryCurrentAPageQuotesBesideAnExampleIsOneTheExamplePins)
{
    const std::regex link("zarvo-example:([A-Za-z0-9_]+\\.(RPG|CPG))");
    int quoted = 0;
    for (const fs::path& page : HelpQuotePagesWithExampleLinks()) {
        for (const std::string& line : HelpQuoteLines(HelpQuoteFileText(page))) {
            const std::vector<std::string> currents = HelpQuoteCurrents(line);
            if (currents.empty())
                continue;
            std::set<std::string> pinned;
            std::string linked;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), link); it != std::sregex_iterator(); ++it) {
                const std::set<std::string> more = HelpQuotePinnedCurrents(HelpQuoteChecksOfLink((*it)[1].str()));
                pinned.insert(more.begin(), more.end());
                linked += " " + (*it)[1].str();
            }
            if (linked.empty())
                continue;
            for (const std::string& current : currents) {
                ++quoted;
                EXPECT_TRUE(pinned.count(current)) << page.filename().string() << " quotes " << current << " A beside"
                                                   << linked << ", whose check blocks pin no such current";
            }
        }
    }
    // The star-delta and the forward-reverse exercises quote their motors' currents on both pages.
    EXPECT_GE(quoted, 6);
}

// A page that works a reading out ("2200 ÷ 380 = 5.79 A") gives what the label shows for that sum,
// to its hundredth: "120 ÷ 24 = 5 A" is "5.00A" on the label, and a sum cut to "5.78" is wrong.
TEST(ExampleHelpReadings, EveryWorkedReadingIsItsSumAsTheLabelShowsIt)
{
    const fs::path content = fs::path(ZARVO_SOURCE_DIR) / "content";
    std::vector<fs::path> pages = {content / "help/book/topics.txt", content / "manual/manual.txt"};
    for (const fs::path& page : HelpQuotePagesWithExampleLinks())
        pages.push_back(page);
    // Numbers joined by × and ÷, then "= N A".
    const std::regex sum("([0-9]+(\\.[0-9]+)?)((?: (?:×|÷) [0-9]+(?:\\.[0-9]+)?)+) = ([0-9]+(\\.[0-9]+)?) ?A");
    const std::regex step(" (×|÷) ([0-9]+(\\.[0-9]+)?)");
    int worked = 0;
    for (const fs::path& page : pages) {
        const std::string text = HelpQuoteFileText(page);
        ASSERT_FALSE(text.empty()) << page;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), sum); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            double value = std::stod(m[1].str());
            const std::string steps = m[3].str();
            for (auto s = std::sregex_iterator(steps.begin(), steps.end(), step); s != std::sregex_iterator(); ++s)
                value = (*s)[1].str() == "×" ? value * std::stod((*s)[2].str()) : value / std::stod((*s)[2].str());
            // The label's hundredths, rounded here by hand rather than by the examples' own rule.
            char shown[32];
            std::snprintf(shown, sizeof shown, "%.2f", std::round(value * 100.0) / 100.0);
            ++worked;
            EXPECT_EQ(m[4].str(), shown) << page.filename().string() << ": " << m[0].str();
        }
    }
    EXPECT_GE(worked, 10);
}

// The star-delta motor's page said that star and delta read the same current and that the program
// does not change the current with the connection, while the program shows a third in star: the
// page now gives the two readings its example pins, 1.93 A in star and 5.79 A in delta.
TEST(ExampleHelpReadings, TheStarDeltaMotorsPageSaysStarReadsAThirdOfDelta)
{
    const fs::path page = fs::path(ZARVO_BUILD_INSTALL_DIR) / "Library/chm/zv-zarvo/zv_motor04.html";
    const std::string text = HelpQuoteFileText(page);
    ASSERT_NE(text.find("<h1>"), std::string::npos) << page;
    EXPECT_EQ(text.find("바꾸지 않습니다"), std::string::npos);
    EXPECT_EQ(text.find("같은 값으로 보입니다"), std::string::npos);
    EXPECT_NE(text.find("1/3"), std::string::npos);
    for (const char* link : {"05_star_delta_KS.CPG", "05_star_delta.RPG"}) {
        const std::set<std::string> pinned = HelpQuotePinnedCurrents(HelpQuoteChecksOfLink(link));
        for (const char* reading : {"1.93", "5.79"}) {
            EXPECT_TRUE(pinned.count(reading)) << link << " pins no " << reading << " A";
            EXPECT_NE(text.find(std::string(reading) + " A"), std::string::npos) << "the page does not say " << reading;
        }
    }
    EXPECT_NE(text.find("Y 기동에서"), std::string::npos);
    EXPECT_NE(text.find("Δ 운전에서"), std::string::npos);
}
