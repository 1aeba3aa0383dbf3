/*
 * Checks the conversion of DT# literals between the display form with separators and the stored
 * form, which is digits only. DTInConversion goes from display to stored, DTOutConversion the
 * other way; both return 1 when they changed the text and 0 when they left it as it was. There are
 * variants for strings and for fixed character fields, where the result must also fit. Refused
 * input has to stay exactly the same, so the tests compare the text after a failure too.
 */
#include "tests/ileditor/host/FakeILHost.h"

#include "ileditor/files/DTConversion.h"
#include "ileditor/files/ILRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The two forms of one literal. The prefix keeps the case it was typed in, as the "dt#" row shows.
struct DTPair {
    const char* display;
    const char* stored;
};
// Both directions; the last field is kept as typed, the others get two digits in the stored form.
const DTPair kDTBothWays[] = {
    {"DT#2024-01-05-12:30:45", "DT#20240105123045"},      {"DT#2024-01-05-12:30:45.25", "DT#2024010512304525"},
    {"DT#2024-01-05-01:02:03.4", "DT#202401050102034"},   {"dt#1999-12-31-23:59:5", "dt#1999123123595"},
    {"DT#2000-02-29-00:00:00.00", "DT#2000022900000000"},
};

TEST(DTConversion, StoredAndDisplayFormsConvertBothWays)
{
    for (const DTPair& p : kDTBothWays) {
        std::string in = p.display;
        // The host may be null; it is needed only for the notice about a third fraction digit.
        EXPECT_EQ(DTInConversion(in, nullptr), 1) << p.display;
        EXPECT_EQ(in, p.stored);
        std::string out = p.stored;
        EXPECT_EQ(DTOutConversion(out), 1) << p.stored;
        EXPECT_EQ(out, p.display);
    }
}

TEST(DTConversion, OneDigitFieldsGetALeadingZeroExceptTheLast)
{
    // Which field is last depends on the fraction. In 12:30:4 the second is last and stays "4"; in
    // 12:30:4.5 it is not, so it becomes "04" and the digits end in 045. Without that zero, the
    // stored "45" would read as second 45.
    const DTPair cases[] = {
        {"DT#2024-1-5-12:30:45", "DT#20240105123045"},
        {"DT#2024-1-5-1:2:3.4", "DT#202401050102034"},
        {"DT#2024-1-5-12:30:4", "DT#2024010512304"},
        {"DT#2024-1-5-12:30:4.5", "DT#2024010512300"
                                  "45"},
    };
    for (const DTPair& p : cases) {
        std::string in = p.display;
        EXPECT_EQ(DTInConversion(in, nullptr), 1) << p.display;
        EXPECT_EQ(in, p.stored) << p.display;
    }
    // A one-character second stays one character when shown again.
    std::string out = "DT#2024010512304";
    EXPECT_EQ(DTOutConversion(out), 1);
    EXPECT_EQ(out, "DT#2024-01-05-12:30:4");
}

TEST(DTConversion, ThreeFractionDigitsAreKeptWithANoticeAndShownAsTwo)
{
    FakeILHost host;
    std::string in = "DT#2024-01-05-12:30:45.123";
    EXPECT_EQ(DTInConversion(in, &host), 1);
    // All three digits stay in the stored text; the notice does not mean that the literal was
    // refused.
    EXPECT_EQ(in, "DT#20240105123045123");
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].stringId, 16643);
    EXPECT_EQ(host.Messages()[0].style, kILMbIconStop);
    EXPECT_EQ(host.Messages()[0].caption, "Vorbel");
    std::string out = in;
    EXPECT_EQ(DTOutConversion(out), 1);
    // Only the display drops the third digit, so converting this text back would not restore it.
    EXPECT_EQ(out, "DT#2024-01-05-12:30:45.12");
    std::string twoDigits = "DT#2024-01-05-12:30:45.12";
    EXPECT_EQ(DTInConversion(twoDigits, &host), 1);
    // Still the one message from before: two fraction digits raise no notice.
    EXPECT_EQ(host.Messages().size(), 1u);
}

TEST(DTConversion, MalformedDisplayLiteralsAreLeftAsTheyAre)
{
    // Most rows depart from a valid literal in one place, so each failure points to a single rule.
    const char* cases[] = {
        "",
        "DT#",
        "T#5s",
        "DX#2024-1-5-12:30:45",
        "DT#24-1-5-12:30:45",     // year of two digits
        "DT#20245-1-5-12:30:45",  // year of five digits
        "DT#2024-1-5-12:30",      // no second
        "DT#2024-1-5-12-30:45",   // separator in the wrong place
        "DT#2024-123-5-12:30:45", // month of three digits
        "DT#2024--5-12:30:45",    // empty month
        "DT#2024-1-5-12:30:45.",  // empty fraction
        "DT#2024-1-5-12:30:45.1234",
        "DT#2024-1-5-12:30:456", // second of three digits
        "DT#2024-1-5-12:30:4x",
        "DT#2024-1-5-12:30:45:10",
        "DT#2024-a-5-12:30:45",
    };
    FakeILHost host;
    for (const char* c : cases) {
        std::string text = c;
        EXPECT_EQ(DTInConversion(text, &host), 0) << c;
        EXPECT_EQ(text, c);
    }
    // Refusals are silent. Even the four-digit fraction, one digit beyond the case that gives a
    // notice, shows none.
    EXPECT_TRUE(host.Messages().empty());
}

TEST(DTConversion, MalformedStoredLiteralsAreLeftAsTheyAre)
{
    // The digits after the minute decide how the stored form is read: one or two are the second,
    // three to five are the second and its fraction. None or six cannot be split that way.
    const char* cases[] = {
        "",
        "DT#",
        "DT#2024",
        "DT#202401051230",        // no second
        "DT#202401051230451234",  // six digits after the minute
        "DT#2024-01-05-12:30:45", // already shown
        "DT#2024010512304x",
        "XT#20240105123045",
    };
    for (const char* c : cases) {
        std::string text = c;
        EXPECT_EQ(DTOutConversion(text), 0) << c;
        EXPECT_EQ(text, c);
    }
}

TEST(DTConversion, LongGarbledTextsAreRefusedWithinTheirBounds)
{
    // Each text is far longer than any valid literal. Some go wrong right after the prefix, others
    // only in the last field, so the length has to be checked there as well.
    const std::string longs[] = {
        "DT#" + std::string(100000, '9'),
        "DT#" + std::string(100000, '-'),
        "DT#2024-1-5-12:30:" + std::string(100000, '5'),
        "DT#2024-1-5-12:30:45." + std::string(100000, '1'),
        std::string(100000, '#'),
    };
    for (const std::string& s : longs) {
        std::string in = s;
        EXPECT_EQ(DTInConversion(in, nullptr), 0);
        EXPECT_EQ(in, s);
        std::string out = s;
        EXPECT_EQ(DTOutConversion(out), 0);
        EXPECT_EQ(out, s);
    }
}

TEST(DTConversion, FieldFormsStayInsideTheirBuffer)
{
    // The stored form fits an operand field; its display form does not, and the field is kept.
    ILLine line = ILMakeLine(1, "LD", "DT#2024010512304525");
    // The stored literal has 19 characters and fills the field with its zero byte. The display
    // form needs 25, so the field is left alone instead of being cut.
    EXPECT_EQ(DTOutConversion(line.operand, sizeof line.operand), 0);
    EXPECT_EQ(ILGetText(line.operand), "DT#2024010512304525");
    char wide[32] = "DT#2024010512304525";
    EXPECT_EQ(DTOutConversion(wide, sizeof wide), 1);
    EXPECT_STREQ(wide, "DT#2024-01-05-12:30:45.25");
    // Going back makes the text shorter, from 25 characters to 19, so the same buffer is enough.
    EXPECT_EQ(DTInConversion(wide, sizeof wide, nullptr), 1);
    EXPECT_STREQ(wide, "DT#2024010512304525");
    // A field without its terminator is read only within its width.
    char full[19];
    // Copies the 19 characters without a zero byte, so nothing but the given width marks the end.
    std::memcpy(full, "DT#2024010512304525", 19);
    EXPECT_EQ(DTOutConversion(full, sizeof full), 0); // 25 characters would not fit
    EXPECT_EQ(std::string(full, 19), "DT#2024010512304525");
    // 26 is the smallest size that works: 25 characters and the zero byte.
    char exact[26] = "DT#2024010512304525";
    EXPECT_EQ(DTOutConversion(exact, sizeof exact), 1);
    EXPECT_STREQ(exact, "DT#2024-01-05-12:30:45.25");
    // A null field or a width of 0 is refused before any character is read.
    EXPECT_EQ(DTOutConversion(nullptr, 10), 0);
    EXPECT_EQ(DTInConversion(wide, 0, nullptr), 0);
}

} // namespace
