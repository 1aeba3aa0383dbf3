// The text of vorbel's declarations file: what is written reads back as it was, and a damaged text
// is refused as a whole with the line at fault.
#include "ileditor/vorbel/VorbelDeclarations.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the writer and the parser of the declarations text against each other and against fixed
// texts. The list here goes through the writer and back through the parser, and must come out
// equal. The later tests give the parser texts it has to refuse and look at three things: its
// answer, the start or wording of the error, and what became of the caller's vector. Between them
// the entries cover a plain type, a block instance (27), arrays (23) with and without a fixed
// count, and a name that is not ASCII.
const std::vector<VorbelDeclaration> kVorbelDeclaredOnce = {
    {"PB_START", 0, 0, "", 0, 0}, {"TMR1", 0, 27, "TON", 0, 0},          {"LEVELS", 2, 23, "", -1, 6},
    {"BUF", 0, 23, "", 10, 13},   {Utf8ToCp949("시작"), 1, 6, "", 0, 0},
};

} // namespace

TEST(VorbelDeclarationsFile, WrittenDeclarationsReadBackAsTheyWere)
{
    const std::string text = VorbelDeclarationsText(kVorbelDeclaredOnce);
    // The type decides what follows it on a line: 27 is followed by the block's name, 23 by the
    // element count and element type, the others here by nothing. The last name is held in code
    // page 949 but written as UTF-8.
    EXPECT_EQ(text, "# vorbel: the variables this program declares itself\n"
                    "vorbel-declarations 1\n"
                    "variable PB_START 0 0\n"
                    "variable TMR1 0 27 TON\n"
                    "variable LEVELS 2 23 -1 6\n"
                    "variable BUF 0 23 10 13\n"
                    "variable 시작 1 6\n");
    std::vector<VorbelDeclaration> read;
    std::string error;
    ASSERT_TRUE(VorbelParseDeclarations(text, read, error)) << error;
    EXPECT_EQ(read, kVorbelDeclaredOnce);
    // The vector still holds the five declarations from above, so finding it empty shows that a
    // successful parse replaces the contents and does not add to them.
    ASSERT_TRUE(VorbelParseDeclarations(VorbelDeclarationsText({}), read, error)) << error;
    EXPECT_TRUE(read.empty());
    // Comments, blank lines, CR LF line ends and tabs are read as well.
    ASSERT_TRUE(
        VorbelParseDeclarations("\r\n# made by hand\r\nvorbel-declarations\t1\r\n\r\nvariable  X 0 0\r\n", read, error))
        << error;
    // The header need not stand on the first line, and the two spaces before X separate fields as
    // one does.
    EXPECT_EQ(read, (std::vector<VorbelDeclaration>{{"X", 0, 0, "", 0, 0}}));
}

struct VorbelDamagedDeclarations {
    const char* text;
    const char* line; // the line the refusal names
};

const VorbelDamagedDeclarations kVorbelDamagedDeclarations[] = {
    {"", "1행"},
    {"variable X 0 0\n", "1행"},
    {"vorbel-declarations 2\n", "1행"},
    {"vorbel-declarations 1\nconst X 0 0\n", "2행"},
    {"vorbel-declarations 1\nvariable X 0\n", "2행"},
    {"vorbel-declarations 1\nvariable 1X 0 0\n", "2행"},
    {"vorbel-declarations 1\nvariable X.Y 0 0\n", "2행"},
    {"vorbel-declarations 1\nvariable ABCDEFGHIJKLMNOPQRST 0 0\n", "2행"}, // 20 bytes do not fit
    {"vorbel-declarations 1\nvariable X 0 0\nvariable X 0 6\n", "3행"},
    {"vorbel-declarations 1\nvariable X 6 0\n", "2행"},
    {"vorbel-declarations 1\nvariable X 0 32\n", "2행"},
    {"vorbel-declarations 1\nvariable X 0 -1\n", "2행"},
    {"vorbel-declarations 1\nvariable X 0 0x1\n", "2행"},
    {"vorbel-declarations 1\nvariable X 0 99999999999\n", "2행"},
    {"vorbel-declarations 1\nvariable X 0 0 TON\n", "2행"},
    {"vorbel-declarations 1\nvariable T 0 27\n", "2행"},
    {"vorbel-declarations 1\nvariable T 0 27 T.N\n", "2행"},
    {"vorbel-declarations 1\nvariable A 0 23 10\n", "2행"},
    {"vorbel-declarations 1\nvariable A 0 23 0 6\n", "2행"},
    {"vorbel-declarations 1\nvariable A 0 23 40000 6\n", "2행"},
    {"vorbel-declarations 1\nvariable A 0 23 10 27\n", "2행"},
    {"vorbel-declarations 1\nvariable \xff\xfe 0 0\n", "2행"}, // no UTF-8
};

TEST(VorbelDeclarationsFile, DamagedTextIsRefusedWithItsLineAndNothingIsRead)
{
    for (const VorbelDamagedDeclarations& c : kVorbelDamagedDeclarations) {
        SCOPED_TRACE(c.text);
        // One entry is put in beforehand, so a parser that cleared the vector or added the sound
        // lines ahead of the fault would change its size.
        std::vector<VorbelDeclaration> read = {{"KEPT", 0, 0, "", 0, 0}};
        std::string error;
        EXPECT_FALSE(VorbelParseDeclarations(c.text, read, error));
        // Searching from the end with position 0 matches only at the very start, so the message
        // has to begin with the line number.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
        EXPECT_EQ(read.size(), 1u) << "what was there stays";
    }
}

TEST(VorbelDeclarationsFile, TooManyDeclarationsAreRefused)
{
    std::vector<VorbelDeclaration> many;
    // The bound is inclusive, which makes one declaration more than the limit. The numbered names
    // keep them distinct, so a duplicate name cannot be the cause of the refusal.
    for (std::size_t i = 0; i <= kVorbelMaxDeclarations; ++i)
        many.push_back({"V" + std::to_string(i), 0, 0, "", 0, 0});
    std::vector<VorbelDeclaration> read;
    std::string error;
    EXPECT_FALSE(VorbelParseDeclarations(VorbelDeclarationsText(many), read, error));
    // Dropping one leaves exactly the limit, which must still be accepted.
    many.pop_back();
    EXPECT_TRUE(VorbelParseDeclarations(VorbelDeclarationsText(many), read, error)) << error;
    EXPECT_EQ(read.size(), kVorbelMaxDeclarations);
}

// A line with a field more than its type takes is refused for that, not as if one were missing: the
// teacher who reads the reason looks for the extra field.
TEST(VorbelDeclarationsFile, ALineWithOneFieldTooManyIsRefusedForTooManyFields)
{
    struct Case {
        const char* line;
        bool tooMany;
    };
    // The first three lines carry one field beyond what types 0, 27 and 23 take; the last two lack
    // one.
    const Case cases[] = {
        {"variable X 0 0 TON", true}, {"variable T 0 27 TON X", true}, {"variable A 0 23 10 6 X", true},
        {"variable T 0 27", false},   {"variable A 0 23 10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<VorbelDeclaration> read;
        std::string error;
        EXPECT_FALSE(VorbelParseDeclarations(std::string("vorbel-declarations 1\n") + c.line + "\n", read, error));
        // Compared both ways: a line that lacks a field must be refused without the words for too
        // many.
        EXPECT_EQ(error.find("너무 많습니다") != std::string::npos, c.tooMany) << error;
    }
}
