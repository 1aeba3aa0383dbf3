// The reader of the practice examples' text sources: a place's label option moves the name's label in
// both drawings or in one standard's only, and a label the drawing could not show sensibly (an
// offset beyond one cell, a missing number, no name to show) is refused with the line it stands on.
#include "content/examples/gen/ExampleSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class ExampleSourceReader : public ::testing::Test {
protected:
    // Reads `body` after a title line, from a file of its own.
    bool Read(const std::string& body)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::path(::testing::TempDir()) /
                 (std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(++m_count) + ".ex");
        {
            std::ofstream out(m_path);
            out << "title \"t\"\n" << body << "\n";
        }
        m_source = CExampleSource();
        m_errors.clear();
        const bool ok = ReadExampleSource(m_path.string(), m_source, m_errors);
        std::filesystem::remove(m_path);
        return ok;
    }

    std::filesystem::path m_path;
    int m_count = 0;
    CExampleSource m_source;
    std::vector<std::string> m_errors;
};

struct CLabelCase {
    const char* line;
    bool ks;
    int ksDx, ksDy;
    bool iec;
    int iecDx, iecDy;
};

TEST_F(ExampleSourceReader, LabelOptionPlacesTheLabelPerStandard)
{
    const CLabelCase cases[] = {
        {R"(place SWITCH LS-a 0 0 name "LS1")", false, 0, 0, false, 0, 0},
        {R"(place SWITCH LS-a 0 0 name "LS1" label 58 40)", true, 58, 40, true, 58, 40},
        {R"(place SWITCH LS-a 0 0 name "LS1" label iec 58 40 @low)", false, 0, 0, true, 58, 40},
        {R"(place SWITCH LS-a 0 0 label ks -24 45 name "LS1")", true, -24, 45, false, 0, 0},
        {R"(place SWITCH LS-a 0 0 name "LS1" label ks 0 45 label iec 60 45)", true, 0, 45, true, 60, 45},
        // A later option for the same drawing wins; the ends of the range are taken.
        {R"(place SWITCH LS-a 0 0 name "LS1" label 10 10 label iec -90 90)", true, 10, 10, true, -90, 90},
    };
    for (const CLabelCase& c : cases) {
        ASSERT_TRUE(Read(c.line)) << c.line << ": " << (m_errors.empty() ? "" : m_errors.front());
        ASSERT_EQ(m_source.places.size(), 1u) << c.line;
        const CExamplePlace& p = m_source.places.front();
        EXPECT_EQ(p.name, "LS1") << c.line;
        EXPECT_EQ(p.labels[0].placed, c.ks) << c.line;
        EXPECT_EQ(p.labels[1].placed, c.iec) << c.line;
        if (c.ks) {
            EXPECT_EQ(std::make_pair(p.labels[0].dx, p.labels[0].dy), std::make_pair(c.ksDx, c.ksDy)) << c.line;
        }
        if (c.iec) {
            EXPECT_EQ(std::make_pair(p.labels[1].dx, p.labels[1].dy), std::make_pair(c.iecDx, c.iecDy)) << c.line;
        }
    }
    // The words after the option are still read as the place's.
    ASSERT_TRUE(Read(R"(place SWITCH LS-a 0 0 name "LS1" label iec 58 40 @low rating 5)"));
    EXPECT_EQ(m_source.places.front().alias, "low");
    EXPECT_EQ(m_source.places.front().rating, 5);
}

TEST_F(ExampleSourceReader, BadLabelOptionsAreRefusedWithTheirLine)
{
    const char* const lines[] = {
        R"(place SWITCH LS-a 0 0 name "LS1" label)",
        R"(place SWITCH LS-a 0 0 name "LS1" label 58)",
        R"(place SWITCH LS-a 0 0 name "LS1" label iec 58)",
        R"(place SWITCH LS-a 0 0 name "LS1" label iec)",
        R"(place SWITCH LS-a 0 0 name "LS1" label 91 0)",
        R"(place SWITCH LS-a 0 0 name "LS1" label 0 -91)",
        R"(place SWITCH LS-a 0 0 name "LS1" label ks 2147483648 0)",
        R"(place SWITCH LS-a 0 0 name "LS1" label 5x 0)",
        R"(place SWITCH LS-a 0 0 name "LS1" label din 5 0)",
        R"(place SWITCH LS-a 0 0 name "LS1" label KS 5 0)",
        R"(place SWITCH LS-a 0 0 name "LS1" label ks label iec 5 0)",
        R"(place SWITCH LS-a 0 0 label 5 0)", // nothing to show
    };
    for (const char* line : lines) {
        EXPECT_FALSE(Read(line)) << line;
        ASSERT_FALSE(m_errors.empty()) << line;
        EXPECT_NE(m_errors.front().find(m_path.string() + ":2: "), std::string::npos)
            << line << ": " << m_errors.front();
    }
}

} // namespace
