// The column fit: a text longer than its header column keeps what fits and ends in dots, and a
// double-byte character cut in half becomes one more dot.
#include "ileditor/linewindow/ILLineRender.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

struct IlFitCase {
    bool lineNumber;
    int width; // pixels, at 8 pixels a character
    std::string text;
    std::string expected;
    int result;
};

// Texts in UTF-8; the rule works on their CP949 bytes.
const IlFitCase kIlFitCases[] = {
    {true, 11, "12", "", 0},                    // below 12 pixels: emptied
    {true, 24, "12", "12", 0},                  // 8 x (2 + 1) fits exactly
    {true, 24, "123", "1..", 1},                // 3 cells: the last two become dots
    {true, 16, "123", "1.", 1},                 // 2 cells: the first character and a dot
    {true, 12, "123", ".", 1},                  // 1 cell: a dot alone
    {false, 17, "A", "", 0},                    // below 18 pixels: emptied
    {false, 32, "AB", "AB", 0},                 // 8 x (2 + 2) fits exactly
    {false, 32, "ABC", "AB..", 1},              // 4 cells
    {false, 40, "ABCD", "ABC..", 1},            // one cell short of fitting
    {false, 24, "ABCDEF", "AB.", 1},            // 3 cells: the first two and a dot
    {false, 48, "가나다라", "가나..", 1},       // the cut falls between two characters
    {false, 56, "가나다라", "가나...", 1},      // the cut halves "다": its first byte becomes a dot
    {false, 24, "가나다", "가.", 1},            // 3 cells holding one whole character
    {false, 32, "A가나", "A...", 1},            // the cut halves "가"
    {false, 40, "A가BCDEF", "A가..", 1},        // a whole character before the dots
    {false, 96, " 전동기 MC", " 전동기 MC", 0}, // Hangul takes two cells: 10 + 2 fit
};

TEST(IlLineRenderFit, CutsTextToItsColumnAsTheTableGives)
{
    for (const IlFitCase& c : kIlFitCases) {
        std::string text = Utf8ToCp949(c.text);
        const int result = FitILColumnTextTo(8, c.width, c.lineNumber, text);
        EXPECT_EQ(Cp949ToUtf8(text), c.expected) << c.text << " in " << c.width;
        EXPECT_EQ(result, c.result) << c.text << " in " << c.width;
    }
}

// The environment's extended Hangul ("갂" is 0x81 0x41) has second bytes below 0xA0; counting only
// 0xA0..0xFE as double-byte halves would leave its first byte alone at the cut.
TEST(IlLineRenderFit, ExtendedHangulCutInHalfAlsoGetsADot)
{
    std::string text = Utf8ToCp949("AB갂CD");
    ASSERT_EQ(text, std::string("AB\x81\x41"
                                "CD"));
    EXPECT_EQ(FitILColumnTextTo(8, 40, false, text), 1);
    EXPECT_EQ(text, "AB...");
}

// Regression: a comment drawn with its blanks around it (" 시작 버튼 ") whose every character showed
// still ended in "..", as if something were missing. A cut that takes only the blanks after the
// text shows the text whole; one that takes a character of it still ends in dots.
TEST(IlLineRenderFit, ACommentShownWholeGetsNoDots)
{
    const IlFitCase cases[] = {
        {false, 96, " 시작 버튼 ", " 시작 버튼", 1}, // 12 cells: only the blank after it goes
        {false, 80, " 시작 버튼 ", " 시작 버..", 1}, // 10 cells: a character goes, dots say so
        {false, 48, " AB  ", " AB ", 1},             // 6 cells: blanks only
        {false, 32, " ABC ", " A..", 1},             // 4 cells
    };
    for (const IlFitCase& c : cases) {
        std::string text = Utf8ToCp949(c.text);
        const int result = FitILColumnTextTo(8, c.width, c.lineNumber, text);
        EXPECT_EQ(Cp949ToUtf8(text), c.expected) << c.text << " in " << c.width;
        EXPECT_EQ(result, c.result) << c.text << " in " << c.width;
    }
}

TEST(IlLineRenderFit, StateColumnsChooseTheRuleAndNoWidthsLeaveTheTextAlone)
{
    ILEditState state;
    ILInitEditState(state, 8, 16);
    const QFontMetrics metrics{QFont()};
    std::string number = "12345678";
    EXPECT_EQ(FitILColumnText(state, metrics, number, 0), 1); // 7 cells, line-number rule
    EXPECT_EQ(number, "12345..");
    std::string operand = "ABCDEFGHIJKLMNOPQRS";
    EXPECT_EQ(FitILColumnText(state, metrics, operand, 3), 1); // 18 cells
    EXPECT_EQ(operand, "ABCDEFGHIJKLMNOP..");
    std::string outside = "ABC";
    EXPECT_EQ(FitILColumnText(state, metrics, outside, 9), 0);
    EXPECT_EQ(outside, "ABC");

    std::fill(std::begin(state.colWidth), std::end(state.colWidth), 0u);
    state.colWidth[7] = 8; // only the columns 0 to 6 count
    std::string text = "ABCDEFGH";
    EXPECT_EQ(FitILColumnText(state, metrics, text, 7), 0);
    EXPECT_EQ(text, "ABCDEFGH");
}

} // namespace
