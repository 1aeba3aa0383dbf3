// A teacher wires a socket part (a timer, the flicker relay, the counter, the set-reset relay) from
// its description page and the numbers its picture writes beside its screws: every screw the part
// draws carries a number on the picture, no two the same, and the page says what each numbered pin
// is for. The set-reset relay's page named no pin and its picture numbered none, so it could not be
// wired from its page. (The runs of circuits wired by the pages alone are the exercises' tests.)
#include "content/parts/gen/CPartPictureScript.h"
#include "content/parts/gen/PartPictureRow.h"
#include "tests/support/QtTestApp.h"
#include "wiring/parts/PartHelpTopics.h"
#include "wiring/parts/PartKindTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string PartPageText(int kind)
{
    const fs::path page = fs::path(ZARVO_BUILD_INSTALL_DIR) / "Library/chm/zv-zarvo" /
                          (std::string(parthelp::KeyForKind(kind, 1)) + ".html");
    std::ifstream in(page);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the page names the pin: "6번" (and not as the end of "16번") for a number, else the name.
bool PartPageNamesPin(const std::string& page, const std::string& name)
{
    const bool number = !name.empty() && std::isdigit(static_cast<unsigned char>(name[0]));
    const std::string word = number ? name + "번" : name;
    for (std::size_t at = page.find(word); at != std::string::npos; at = page.find(word, at + 1))
        if (!number || at == 0 || !std::isdigit(static_cast<unsigned char>(page[at - 1])))
            return true;
    return false;
}

} // namespace

TEST(PartPages, EverySocketPartsPageNamesEachScrewThePartDraws)
{
    EnsureQtApplication();
    // The kinds whose pages name their pins: the 8-pin timers, the flicker relay, the counter and
    // the set-reset relay.
    const std::set<int> pinned = {53, 54, 55, 56, 74};
    const std::string kinds = std::string(ZARVO_SOURCE_DIR) + "/content/parts/kinds/";
    const std::string lib = std::string(ZARVO_SOURCE_DIR) + "/content/parts/lib";
    for (const SPartKindRow& row : AllPartKindRows()) {
        const std::string page = PartPageText(row.kind);
        ASSERT_NE(page.find("<h1>"), std::string::npos) << "kind " << row.kind << " has no page";
        // A page that speaks of pins is one of the table's, so a new one is checked as well.
        if (!pinned.count(row.kind)) {
            EXPECT_EQ(page.find("핀 번호와 배선"), std::string::npos) << "kind " << row.kind;
            continue;
        }
        CPartPictureScript script;
        std::string error;
        ASSERT_TRUE(script.Load(kinds + row.stem + ".lua", lib, error)) << error;
        ASSERT_FALSE(script.Draw(ToPictureRow(row), 1, error).isNull()) << row.stem << ": " << error;
        std::map<std::string, int> screwsNamed;
        for (const SPartDeviceRow& device : row.devices)
            for (const SPartPoint& screw : device.terminals) {
                // The name the picture writes nearest the screw, within a screw's plate and a text.
                const SPartPictureText* nearest = nullptr;
                int best = 20 * 20 + 1;
                for (const SPartPictureText& text : script.GetBlockTexts()) {
                    const int dx = text.x + text.w / 2 - screw.x, dy = text.y + text.h / 2 - screw.y;
                    if (dx * dx + dy * dy < best) {
                        best = dx * dx + dy * dy;
                        nearest = &text;
                    }
                }
                const std::string where = std::string(row.stem) + " screw (" + std::to_string(screw.x) + ", " +
                                          std::to_string(screw.y) + ")";
                if (!nearest) {
                    ADD_FAILURE() << where << " has no name on the picture";
                    continue;
                }
                ++screwsNamed[nearest->text];
                EXPECT_TRUE(PartPageNamesPin(page, nearest->text))
                    << where << " is pin " << nearest->text << ", which its page does not name";
            }
        for (const auto& [name, screws] : screwsNamed)
            EXPECT_EQ(screws, 1) << row.stem << ": " << screws << " screws are named " << name;
        EXPECT_NE(page.find("핀 번호와 배선"), std::string::npos) << row.stem;
    }
}
