// The print renderers: every row kind's cells at the page's fixed columns, in their colours and fonts.
#include "tests/ileditor/print/IlPrintFixture.h"

#include "ileditor/print/ILPrint.h"

#include <optional>

class IlPrintRows : public IlPrintFixture {
protected:
    // The text drawn at (x, y), if any.
    static std::optional<IlRecordingPrintTarget::Op> At(const IlRecordingPrintTarget& target, int x, int y)
    {
        for (const auto& op : target.Texts()) {
            if (op.x == x && op.y == y) {
                return op;
            }
        }
        return std::nullopt;
    }
};

TEST_F(IlPrintRows, EveryRowKindPrintsItsCellsAtTheFixedColumnsInTheirColours)
{
    SetVariables({{"START", ""}, {"T1", "TON"}, {"I", ""}});
    SetRecords({
        ILMakeLine(1, "^^", "", Utf8ToCp949("전체 설명")), // 0 whole-line comment
        ILMakeLine(1, "LD", "START", Utf8ToCp949("기동")), // 1 plain row with a line comment
        ILMakeLine(1, "#", "LOOP"),                        // 2 label
        ILMakeLine(1, "^/*"),                              // 3 printed as stored
        ILMakeLine(3, "CAL", "T1"),                        // 4 block call
        ILMakeLine(3, "@", "START"),                       // 5  IN
        ILMakeLine(3, "@", "I"),                           // 6  PT
        ILMakeLine(3, "LIMIT", "^CR"),                     // 7 function call with named inputs
        ILMakeLine(3, "@", "I"),                           // 8  IN
        ILMakeLine(3, "@", "100"),                         // 9  MX
        ILMakeLine(2, "MAX", "^CR"),                       // 10 function call with numbered inputs
        ILMakeLine(2, "@", "I"),                           // 11 IN2:=
        ILMakeLine(1, "LD", "DT#2024010512304525"),        // 12 date and time literal
    });
    // A page of 3000 units: 25 rows, the whole program on one page.
    IlRecordingPrintTarget page(4800, 3000, {kCw, kRowHeight, 0});
    EXPECT_EQ(ILPrintFromProject(m_host, m_window, page), 1);

    const int number = kCw + 150, instruction = 7 * kCw + 150, commentLine = 8 * kCw + 150, param = 25 * kCw + 150,
              operand = 36 * kCw + 150, lineComment = 66 * kCw + 150;
    constexpr std::uint32_t black = 0, red = 0x0000FF, green = 0x00FF00, magenta = 0xFF00FF;
    struct Cell {
        int row;
        int x;
        const char* text;
        std::uint32_t color;
        bool italic = false;
    };
    const Cell cells[] = {
        {0, commentLine, " 전체 설명 ", magenta, false},
        {1, instruction, "LD", black},
        {1, operand, "START", black},
        {1, lineComment, " 기동 ", magenta, true},
        {2, instruction, "LABEL", red},
        {2, operand, "LOOP:", red},
        {3, instruction, "^/*", black},
        {4, instruction, "CAL", black},
        {4, param, "TON", green},
        {4, operand, "T1", black},
        {5, param, "IN", green},
        {5, operand, "START", black},
        {6, param, "PT", green},
        {7, instruction, "LIMIT", black},
        {7, param, "MN", green},
        {7, operand, "CURRENT RESULT", black},
        {8, param, "IN", green},
        {9, param, "MX", green},
        {9, operand, "100", black},
        {10, instruction, "MAX", black},
        {10, param, "IN1:=", green},
        {10, operand, "CURRENT RESULT", black},
        {11, param, "IN2:=", green},
        {11, operand, "I", black},
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(testing::Message() << "row " << cell.row << " x " << cell.x);
        const auto drawn = At(page, cell.x, (cell.row + 5) * kRowHeight);
        ASSERT_TRUE(drawn.has_value());
        EXPECT_EQ(drawn->text, cell.text);
        EXPECT_EQ(drawn->color, cell.color);
        EXPECT_EQ(drawn->italic, cell.italic);
    }
    for (int row = 0; row <= 12; ++row) {
        const auto drawn = At(page, number, (row + 5) * kRowHeight);
        ASSERT_TRUE(drawn.has_value()) << row;
        EXPECT_EQ(drawn->text, std::to_string(row));
    }
    // A date-and-time literal prints in its display form; continuation rows and a whole-line
    // comment row have no line comment, and a whole-line comment row nothing else.
    const auto literal = At(page, operand, 17 * kRowHeight);
    ASSERT_TRUE(literal.has_value());
    EXPECT_EQ(literal->text.rfind("DT#2024-01-05-12", 0), 0u) << literal->text;
    for (int row : {0, 5, 6, 8, 9, 11}) {
        EXPECT_FALSE(At(page, lineComment, (row + 5) * kRowHeight).has_value()) << row;
    }
    EXPECT_FALSE(At(page, instruction, 5 * kRowHeight).has_value());
    // Rows print in the upright font, a 50-unit character on a 100-unit row.
    EXPECT_EQ(At(page, instruction, 6 * kRowHeight)->fontHeight, kRowHeight);
    EXPECT_EQ(At(page, instruction, 6 * kRowHeight)->fontWidth, kCw);
}

TEST_F(IlPrintRows, ContinuationRowAtThePagesTopStillKnowsItsCall)
{
    SetVariables({{"START", ""}, {"T1", "TON"}, {"I", ""}});
    // Rows 0-3 plain, then a call whose parameter rows 5 and 6 begin the second page.
    SetRecords({ILMakeLine(1, "LD", "I"), ILMakeLine(1, "LD", "I"), ILMakeLine(1, "LD", "I"), ILMakeLine(1, "LD", "I"),
                ILMakeLine(3, "CAL", "T1"), ILMakeLine(3, "@", "START"), ILMakeLine(3, "@", "I")});
    EXPECT_EQ(ILPrintFromProject(m_host, m_window, m_target), 1);
    const auto second = m_target.TextsOnPage(2);
    auto drawn = [&](int x, int y) -> std::string {
        for (const auto& op : second) {
            if (op.x == x && op.y == y) {
                return op.text;
            }
        }
        return {};
    };
    EXPECT_EQ(drawn(kCw + 150, 5 * kRowHeight), "5");
    EXPECT_EQ(drawn(25 * kCw + 150, 5 * kRowHeight), "IN");
    EXPECT_EQ(drawn(25 * kCw + 150, 6 * kRowHeight), "PT");
}
