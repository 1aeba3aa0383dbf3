#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

TEST(CodePage, ExtendedSyllablesConvertToTheirUnifiedHangulCodes)
{
    // 똠 and 뷁 lie outside KS X 1001; only the unified code page's extension holds them.
    const struct {
        const char* utf8;
        std::string cp949;
    } cases[] = {
        {"똠", "\x8C\x63"},
        {"뷁", "\x94\xEE"},
        {"가", "\xB0\xA1"},
        {"회", "\xC8\xB8"},
        {"A가b", "A\xB0\xA1"
                 "b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp949(c.utf8), c.cp949) << c.utf8;
        EXPECT_EQ(Cp949ToUtf8(c.cp949), c.utf8) << c.utf8;
    }
}

TEST(CodePage, LongMixedTextRoundTrips)
{
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "똠방각하 뷁 시뮬레이션을 시작할수 없습니다. (*.CPG) ";
    EXPECT_EQ(Cp949ToUtf8(Utf8ToCp949(text)), text);
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToCp949("a\xF0\x9F\x98\x80"
                          "b"),
              "a?b"); // an emoji
    EXPECT_EQ(Utf8ToCp949("a\xFF"
                          "b"),
              "a?b"); // not UTF-8 at all
}

TEST(CodePage, BrokenUtf8LosesOnlyTheBrokenCharacter)
{
    // A three-byte lead followed by plain ASCII: the letters after it must survive.
    EXPECT_EQ(Utf8ToCp949("\xE0"
                          "AB가"),
              "?AB\xB0\xA1");
    EXPECT_EQ(Utf8ToCp949("가\xEA\xB0"), "\xB0\xA1?"); // cut at the end
}

TEST(CodePage, InvalidCp949BecomesReplacementCharacter)
{
    EXPECT_EQ(Cp949ToUtf8("a\xFF"
                          "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Cp949ToUtf8("a\xB0"), "a\xEF\xBF\xBD"); // lead byte without its trail byte
}

TEST(CodePage, Cp949LengthCountsBytesOfTheCodePage)
{
    const struct {
        const char* text;
        std::size_t length;
    } cases[] = {
        {"", 0}, {"abc", 3}, {"가", 2}, {"회로도", 6}, {"똠 뷁", 5}, {"\xF0\x9F\x98\x80", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp949Length(c.text), c.length) << c.text;
}

TEST(CodePage, CompareFollowsCp949ByteOrder)
{
    // In Unicode 가 (U+AC00) comes before 똠 (U+B620); in the code page 똠 (8C 63) comes first.
    EXPECT_LT(CompareCp949("똠", "가"), 0);
    EXPECT_GT(CompareCp949("가", "똠"), 0);
    EXPECT_LT(CompareCp949("가", "각"), 0);
    EXPECT_LT(CompareCp949("Z", "가"), 0); // ASCII before every double-byte character
    EXPECT_LT(CompareCp949("A", "a"), 0);
    EXPECT_LT(CompareCp949("가", "가나"), 0); // a prefix first
    EXPECT_EQ(CompareCp949("회로", "회로"), 0);
    EXPECT_EQ(CompareCp949("", ""), 0);
    EXPECT_TRUE(Cp949Less{}("똠", "가"));
    EXPECT_FALSE(Cp949Less{}("가", "가"));
}

TEST(CodePage, CompareNoCaseFoldsOnlySingleByteLetters)
{
    EXPECT_EQ(CompareCp949NoCase("ZARVO.cpg", "zarvo.CPG"), 0);
    EXPECT_EQ(CompareCp949NoCase("회로A", "회로a"), 0);
    // 똠 is 8C 63 and 똂 is 8C 43: their trail bytes look like 'c' and 'C' but are no letters.
    EXPECT_NE(CompareCp949NoCase("똠", "똂"), 0);
    EXPECT_LT(CompareCp949NoCase("a", "B"), 0);
}

TEST(CodePage, WithoutAConverterKoreanIsReplacedNotPassedThrough)
{
    // A thread that converts for the first time opens its converters by the name given now.
    UseCp949ConverterNamed("NO-SUCH-CODE-PAGE");
    bool available = true;
    std::string toCp949, toUtf8;
    std::thread([&] {
        available = IsCp949ConverterAvailable();
        toCp949 = Utf8ToCp949("a한b");
        toUtf8 = Cp949ToUtf8("a\xC7\xD1"
                             "b");
    }).join();
    UseCp949ConverterNamed("CP949");
    EXPECT_FALSE(available);
    EXPECT_EQ(toCp949, "a?b");
    EXPECT_EQ(toUtf8, "a\xEF\xBF\xBD"
                      "b");
    EXPECT_TRUE(IsCp949ConverterAvailable());
}
