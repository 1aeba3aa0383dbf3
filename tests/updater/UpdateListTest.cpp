/*
 * Checks the two halves of choosing what to download: comparing dotted versions, and walking a
 * list whose bracketed headers carry versions. Parse takes the raw text, FilesNewerThan then skips
 * lines until a header is newer than the installed version and returns the paths that follow.
 * CountFilesNewerThan has to agree with the length of that result.
 */
#include "updater/CUpdateListFile.h"
#include "updater/UpdateVersion.h"

#include <gtest/gtest.h>

// A missing part counts as 0, leading zeros are ignored and text after the digits of a part is
// dropped, so "1.2a" equals "1.2". The 30-digit pair differs only in its last digit and exceeds 64
// bits, so parts cannot go through a built-in integer.
TEST(UpdateVersion, ComparesDotSeparatedNumbersPartByPart)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"1.0.10", "1.1.0", -1}, {"2.0", "1.9.9", 1},
        {"1.0.3", "1.0.2", 1},   {"1.0.3", "1.0.3", 0},
        {"1.0", "1.0.0", 0},     {"01.2", "1.2", 0},
        {"", "0.0", 0},          {"abc", "0", 0},
        {"1.2a", "1.2", 0},      {"0.0", "0.0.1", -1},
        {"10", "9", 1},          {"123456789012345678901234567890", "123456789012345678901234567891", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpdateVersion::Compare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, which also runs each case in the other
        // direction.
        EXPECT_EQ(UpdateVersion::Compare(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

// Text before the first bracket and after the closing one is ignored; a missing closing bracket
// lets the version run to the end.
TEST(UpdateVersion, HeaderVersionIsTheTextBetweenTheBrackets)
{
    EXPECT_EQ(UpdateVersion::HeaderVersion("[1.0.3]"), "1.0.3");
    EXPECT_EQ(UpdateVersion::HeaderVersion("  x[1.0.3] 2009-05-01"), "1.0.3");
    EXPECT_EQ(UpdateVersion::HeaderVersion("[1.0.3"), "1.0.3");
    EXPECT_EQ(UpdateVersion::HeaderVersion("[]"), "");
}

TEST(UpdateList, PicksTheFilesAfterTheFirstNewerHeader)
{
    struct Case {
        const char* name;
        std::string text;
        const char* installed;
        std::vector<std::string> expected;
    };
    // The versions are out of order on purpose. With 1.0.2 installed, [1.0.3] starts the selection
    // and the later [1.0.1] does not stop it, so later.txt is included.
    const std::string sections = "[1.0.2]\r\n\\a\\old.txt\r\n[1.0.3]\r\n\\a\\new.txt\r\n[1.0.1]\r\n\\a\\later.txt\r\n";
    const Case cases[] = {
        {"only the newer section", sections, "1.0.2", {"\\a\\new.txt", "\\a\\later.txt"}},
        {"from the first newer header on", sections, "1.0.1", {"\\a\\old.txt", "\\a\\new.txt", "\\a\\later.txt"}},
        {"nothing newer", sections, "1.0.3", {}},
        {"everything above zero", sections, "0.0", {"\\a\\old.txt", "\\a\\new.txt", "\\a\\later.txt"}},
        {"empty first line ends the list", "\r\n[1.0.3]\r\n\\a\\new.txt\r\n", "0.0", {}},
        {"an empty line ends the list", "[1.0.3]\n\\a\\x.txt\n\n\\a\\y.txt\n", "0.0", {"\\a\\x.txt"}},
        {"white space is trimmed", "  [1.0.3]  \n\t\\a\\x.txt \n", "0.0", {"\\a\\x.txt"}},
        {"a header without digits never starts", "[abc]\n\\a\\x.txt\n[-1]\n\\a\\y.txt\n", "", {}},
        {"repeats are kept for the progress", "[2]\n\\a\\x.txt\n[3]\n\\a\\x.txt\n", "1", {"\\a\\x.txt", "\\a\\x.txt"}},
        {"files before any header are never fetched", "\\a\\x.txt\n[2]\n", "1", {}},
        {"no line end at the end", "[2]\n\\a\\x.txt", "1", {"\\a\\x.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUpdateListFile list;
        ASSERT_TRUE(list.Parse(c.text));
        EXPECT_EQ(list.FilesNewerThan(c.installed), c.expected);
        EXPECT_EQ(list.CountFilesNewerThan(c.installed), static_cast<int>(c.expected.size()));
    }
}

TEST(UpdateList, ReadsListsWrittenInCodePage949)
{
    // "\예제\a.CPG" in code page 949: 예 = B F9 B9, 제 = C1 A6.
    CUpdateListFile list;
    ASSERT_TRUE(list.Parse("[2]\r\n\\\xBF\xB9\xC1\xA6\\a.CPG\r\n"));
    EXPECT_EQ(list.FilesNewerThan("1"), std::vector<std::string>{"\\예제\\a.CPG"});
    // The same list is parsed again, this time from UTF-8. One path in the result shows that Parse
    // replaces the earlier lines and does not convert text that is already UTF-8.
    ASSERT_TRUE(list.Parse("[2]\n\\예제\\a.CPG\n"));
    EXPECT_EQ(list.FilesNewerThan("1"), std::vector<std::string>{"\\예제\\a.CPG"});
}

TEST(UpdateList, RefusesTextThatIsNoList)
{
    CUpdateListFile list;
    std::string error;
    // The length 9 carries the zero byte and the text after it into the string.
    EXPECT_FALSE(list.Parse(std::string("[2]\n\\a\0b\n", 9), &error));
    EXPECT_FALSE(error.empty());
    // The backslash plus kMaxLine letters make a line one byte over the limit.
    EXPECT_FALSE(list.Parse("[2]\n\\" + std::string(CUpdateListFile::kMaxLine, 'a') + "\n"));
    // A failed Parse keeps nothing, not even the "[2]" line that came before the bad one.
    EXPECT_TRUE(list.GetLines().empty());
}
