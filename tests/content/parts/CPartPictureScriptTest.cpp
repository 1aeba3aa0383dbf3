// The picture scripts' drawing object: shapes cover exactly their rectangle with the outline inside
// it and no blended edge colours, the screws go on the terminals unless the script draws its own,
// and a faulty script stops with a message naming its line instead of breaking the build silently.
#include "content/parts/gen/CPartPictureScript.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace {

// Each test hands a Lua body to Run, which wraps it in a function, writes it to a scratch folder,
// loads it and returns the drawn image or a null one. The tests then compare single pixels or the
// error text. SetUp gives every test a fresh row, which a test may change before it calls Run.
class PartPictureScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown deletes whole.
        m_folder = std::filesystem::temp_directory_path() / ("zarvo-partscript-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        // The 20 by 16 picture leaves background around the shapes drawn below: the ellipse's box,
        // the farthest, ends at (18, 13).
        m_row.width = 20;
        m_row.height = 16;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Loads the body as function(d, pic, row) and draws picture 1; null with error on failure.
    QImage Run(const std::string& body, std::string& error)
    {
        const std::string path = (m_folder / "Test.lua").string();
        std::ofstream(path) << "return function(d, pic, row)\n" << body << "\nend\n";
        CPartPictureScript script;
        if (!script.Load(path, m_folder.string(), error))
            return {};
        return script.Draw(m_row, 1, error);
    }

    std::filesystem::path m_folder;
    SPartPictureRow m_row;
};

} // namespace

TEST_F(PartPictureScriptTest, FillsShapesExactlyInsideTheirRectangleWithTheOutlineInsideAndNoBlendedEdges)
{
    std::string error;
    const QImage image = Run("d:rect(2, 3, 5, 4, '#ff0000', '#0000ff', 1)\n"
                             "d:ellipse(14, 8, 5, 6, '#00ff00', '#000000', 2)",
                             error);
    ASSERT_FALSE(image.isNull()) << error;
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    // The rectangle at (2, 3), 5 wide and 4 high, covers x 2 to 6 and y 3 to 6. Its corners are
    // outline, x 3 to 5 by y 4 to 5 is fill, and (7, 3) and (2, 7) lie just outside.
    EXPECT_EQ(image.pixel(2, 3), blue);
    EXPECT_EQ(image.pixel(6, 6), blue);
    EXPECT_EQ(image.pixel(3, 4), red);
    EXPECT_EQ(image.pixel(5, 5), red);
    EXPECT_EQ(image.pixel(7, 3), white);
    EXPECT_EQ(image.pixel(2, 7), white);
    EXPECT_EQ(image.pixel(1, 3), white);
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    // A blended edge would add a sixth colour, and a missing fill or outline would drop one.
    EXPECT_EQ(colours, (std::set<QRgb>{red, blue, white, qRgb(0, 255, 0), qRgb(0, 0, 0)}));
}

TEST_F(PartPictureScriptTest, PutsTheScrewsOnTheTerminalsUnlessTheScriptDrawsItsOwn)
{
    m_row.terminals = {{8, 8}};
    std::string error;
    // With an empty body, anything not white comes from the screw, which must reach at least 4
    // pixels above its terminal.
    const QImage screwed = Run("", error);
    ASSERT_FALSE(screwed.isNull()) << error;
    EXPECT_NE(screwed.pixel(8, 8), qRgb(255, 255, 255));
    EXPECT_NE(screwed.pixel(8, 4), qRgb(255, 255, 255));
    const QImage own = Run("d:noscrews()", error);
    ASSERT_FALSE(own.isNull()) << error;
    EXPECT_EQ(own.pixel(8, 8), qRgb(255, 255, 255));
}

TEST_F(PartPictureScriptTest, StopsAFaultyScriptWithAMessageThatSaysWhy)
{
    struct SCase {
        const char* body;
        const char* message;
    };
    const SCase cases[] = {
        {"d:rect(0, 0, 4, 4, 'red')", "#rrggbb"},
        {"error('no such lamp')", "Test.lua:2: no such lamp"},
        {"while true do end", "ran too long"},
        {"d:poly({1, 2, 3}, '#000000')", "pairs"},
        {"d:text(0, 0, 9, 9, 'x', 10, '#000000', 'middle')", "align"},
    };
    for (const SCase& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying a later check.
        std::string error;
        EXPECT_TRUE(Run(c.body, error).isNull()) << c.body;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.body << " gave: " << error;
    }
}
