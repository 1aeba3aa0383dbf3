// The rows as drawn: every text recorded with its position, colour and row, and every fill, on a
// recording paint device.
#include "tests/ileditor/linewindow/IlLineRenderFixture.h"

#include "tests/support/CRecordingPaintDevice.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <optional>
#include <set>

namespace {

// Paints instruction-list rows with PaintILRows onto a recording paint device and checks which
// text or fill ended up where. A test loads records with SetRecords, adjusts m_state, calls Draw,
// then asks At, HasAt or Fills by screen row and column slot. Texts turns each recorded baseline
// back into a row, so expectations can name cells instead of pixels. The recording and m_ascent
// are shared by these helpers and describe the latest paint, so state has to be set before it. The
// selection test paints by hand to supply its own palette and refreshes both members itself.
struct IlDrawnText {
    QString text;
    int x = 0;
    int row = 0;
    QColor color;
};

class IlLineRenderLayout : public IlLineRenderFixture {
protected:
    void SetUp() override
    {
        IlLineRenderFixture::SetUp();
        SetVariables({{"START", "", "", "기동"},
                      {"MOTOR", "", "M1", "전동기"},
                      {"T1", "TON", "", ""},
                      {"I", "", "", ""},
                      {"X", "", "", ""}});
    }

    // Paints the rows meeting update (the whole window when empty) and keeps what was drawn.
    void Draw(QRect update = {})
    {
        // A test that draws twice would otherwise still find the first pass's texts, and At
        // returns the first match.
        m_device.Clear();
        QPainter painter(&m_device);
        painter.setPen(Qt::black);
        QFont font("monospace");
        font.setPixelSize(13);
        painter.setFont(font);
        // Texts subtracts this from the baseline to find the row, so it has to come from the font
        // the painter draws with.
        m_ascent = QFontMetrics(font).ascent();
        PaintILRows(painter, Paint(), update.isNull() ? QRect(0, 0, 800, 40 * kRowHeight) : update);
    }

    std::vector<IlDrawnText> Texts() const
    {
        std::vector<IlDrawnText> out;
        for (const CRecordedPrimitive& p : m_device.OfKind(CRecordedPrimitive::Kind::text)) {
            const QPointF at = p.points.isEmpty() ? QPointF() : p.points.first();
            // Text is recorded at its baseline, so taking off the ascent gives the top of the row
            // and dividing by the row height its index: a baseline at 3 * kRowHeight + m_ascent is
            // row 3. Rows count from the top of the window, not from the first record.
            out.push_back({p.text, qRound(at.x()), (qRound(at.y()) - m_ascent) / kRowHeight, p.pen.color()});
        }
        return out;
    }
    // The text drawn on row at x; fails the test when there is none.
    IlDrawnText At(int row, int x) const
    {
        for (const IlDrawnText& t : Texts()) {
            // The rounded x has to match exactly, so a text shifted by one pixel counts as
            // missing.
            if (t.row == row && t.x == x) {
                return t;
            }
        }
        ADD_FAILURE() << "nothing drawn on row " << row << " at x " << x << "\n" << m_device.Dump();
        return {};
    }
    bool HasAt(int row, int x) const
    {
        for (const IlDrawnText& t : Texts()) {
            // Blank text doesn't count, so a cell painted with spaces is reported as empty here,
            // while At would return it.
            if (t.row == row && t.x == x && !t.text.trimmed().isEmpty()) {
                return true;
            }
        }
        return false;
    }
    std::vector<CRecordedPrimitive> Fills() const { return m_device.OfKind(CRecordedPrimitive::Kind::rect); }

    // Left edge of a column before scrolling. A test that scrolls sideways subtracts the shift
    // itself, as in Slot(1) - 8.
    int Slot(int slot) const { return m_state.colX[slot]; }

    CRecordingPaintDevice m_device{800, 800};
    int m_ascent = 0;
};

const QColor kIlBlack(0, 0, 0);

TEST_F(IlLineRenderLayout, EveryRowKindShowsItsCellsInTheirColumnsAndColours)
{
    SetRecords({
        ILMakeLine(1, "^^", "", Cp("전체 설명")),   // 0 whole-line comment
        ILMakeLine(1, "LD", "START", Cp("기동")),   // 1 plain row with a line comment
        ILMakeLine(1, "#", "LOOP"),                 // 2 label
        ILMakeLine(1, "^/*"),                       // 3
        ILMakeLine(1, "^*/"),                       // 4
        ILMakeLine(3, "CAL", "T1"),                 // 5 block call
        ILMakeLine(3, "@", "START"),                // 6  IN
        ILMakeLine(3, "@", "I"),                    // 7  PT
        ILMakeLine(3, "LIMIT", "^CR"),              // 8 function call with named inputs
        ILMakeLine(3, "@", "I"),                    // 9  IN
        ILMakeLine(3, "@", "100"),                  // 10 MX
        ILMakeLine(2, "MAX", "^CR"),                // 11 function call with numbered inputs
        ILMakeLine(2, "@", "I"),                    // 12 IN2:=
        ILMakeLine(1, "ST", "MOTOR"),               // 13 variable text and comment
        ILMakeLine(1, "LD", "%IX0.0"),              // 14 direct-address comment
        ILMakeLine(1, "LD", "DT#2024010512304525"), // 15 date and time literal
        ILMakeLine(1, "NOP"),                       // 16
    });
    Draw();
    const QColor magenta(255, 0, 255);
    const QColor green(0, 255, 0);

    // Continuation rows are numbered too: the number counts records, not the lines they form.
    for (int r = 0; r <= 16; ++r) {
        EXPECT_EQ(At(r, 0).text, QString::number(r)) << r;
    }
    // Each cell the row shows: its text, and its colour where the kind of text decides it.
    struct IlLayoutCell {
        int row;
        int slot;
        const char* text;
        // Left empty where the colour isn't part of the check; the loop below then compares the
        // text alone.
        std::optional<QColor> color;
        const char* why = "";
    };
    // Row 5 takes TON from T1's declared type, and rows 6 and 7 take IN and PT from that type's
    // parameters. A function's own row already holds its first input: LIMIT shows MN there and IN
    // and MX on its two continuation rows, and MAX goes from IN1:= to IN2:=. In row 15 the 16
    // characters DT#2024-01-05-12 and the two dots make 18 cells.
    const IlLayoutCell cells[] = {
        // Shown whole: only the blank after it is cut, so no dots say that something is missing.
        {0, 1, " 전체 설명", magenta, "in the instruction column, whole"},
        {1, 1, "LD", kIlBlack},
        {1, 3, "START", {}},
        {1, 5, " 기동 ", magenta},
        {1, 6, " 기동 ", magenta},
        {2, 1, "LOOP:", QColor(255, 0, 0)},
        {3, 1, "/*", magenta},
        {4, 1, "*/", magenta},
        {5, 1, "CAL", {}},
        {5, 2, "TON", green},
        {5, 3, "T1", {}},
        {6, 2, "IN", green},
        {6, 3, "START", {}},
        {7, 2, "PT", {}},
        {8, 1, "LIMIT", {}},
        {8, 2, "MN", {}},
        {8, 3, "CURRENT RESULT", kIlBlack},
        {9, 2, "IN", {}},
        {10, 2, "MX", {}},
        {10, 3, "100", {}},
        {11, 1, "MAX", {}},
        {11, 2, "IN1:=", {}},
        {11, 3, "CURRENT RESULT", {}},
        {12, 2, "IN2:=", green},
        {13, 4, "M1", kIlBlack},
        {13, 6, " 전동기 ", {}},
        {14, 6, " 기동 버튼 ", {}},
        {15, 3, "DT#2024-01-05-12..", {}, "the display form, cut to the operand column"},
        {16, 1, "NOP", {}},
    };
    for (const IlLayoutCell& cell : cells) {
        SCOPED_TRACE(testing::Message() << "row " << cell.row << " slot " << cell.slot << " " << cell.why);
        const IlDrawnText drawn = At(cell.row, Slot(cell.slot));
        EXPECT_EQ(drawn.text, QString::fromUtf8(cell.text));
        if (cell.color) {
            EXPECT_EQ(drawn.color, *cell.color);
        }
    }

    // A continuation row shows no line comment; a whole-line comment row no other column.
    for (int r : {6, 7, 9, 10, 12}) {
        EXPECT_FALSE(HasAt(r, Slot(5))) << r;
    }
    EXPECT_FALSE(HasAt(0, Slot(3)));
    // This test sets no selection or break mark, so the rows get no background.
    EXPECT_TRUE(Fills().empty()) << m_device.Dump();
}

TEST_F(IlLineRenderLayout, EmptyProgramPaintsOneRowWithNumberAndNop)
{
    SetRecords({ILMakeLine(1, "NOP")});
    Draw();
    EXPECT_EQ(At(0, 0).text, "0");
    EXPECT_EQ(At(0, Slot(1)).text, "NOP");
    // The update area is 40 rows high but the program has one record, so nothing may appear below
    // row 0.
    for (const IlDrawnText& t : Texts()) {
        EXPECT_EQ(t.row, 0);
    }
}

TEST_F(IlLineRenderLayout, OnlyRowsInTheUpdateRectangleAreDrawnAndAContinuationRowReadsFromItsLine)
{
    SetRecords({ILMakeLine(1, "LD", "START"), ILMakeLine(3, "CAL", "T1"), ILMakeLine(3, "@", "START"),
                ILMakeLine(3, "@", "I"), ILMakeLine(1, "NOP")});
    // Drops the calls made while loading the records, so the reads checked below come from
    // painting.
    m_host.ClearCalls();
    Draw(QRect(0, 3 * kRowHeight, 800, kRowHeight)); // row 3 only
    std::vector<int> rows;
    for (const IlDrawnText& t : Texts()) {
        rows.push_back(t.row);
    }
    EXPECT_EQ(std::set<int>(rows.begin(), rows.end()), std::set<int>{3});
    EXPECT_EQ(At(3, Slot(2)).text, "PT");
    const auto reads = m_host.CallsStartingWith("MemRead 0 ");
    ASSERT_FALSE(reads.empty());
    // Row 3 can't name its parameter from its own record. The last read therefore covers three
    // records from index 1, the whole line: CAL T1 gives the block type, and the row's place as
    // second parameter gives PT.
    EXPECT_EQ(reads.back(), "MemRead 0 " + std::to_string(m_window) + " 1 3");
}

TEST_F(IlLineRenderLayout, ScrolledWindowDrawsFromTopLineAtTheRowsOwnY)
{
    SetRecords({ILMakeLine(1, "LD", "A"), ILMakeLine(1, "LD", "B"), ILMakeLine(1, "LD", "C"), ILMakeLine(1, "NOP")});
    // Record 2 lands on screen row 0 and keeps its own number; the number shown is topLine plus
    // the row.
    m_state.topLine = 2;
    Draw();
    EXPECT_EQ(At(0, 0).text, "2");
    EXPECT_EQ(At(0, Slot(3)).text, "C");
    EXPECT_EQ(At(1, 0).text, "3");
}

TEST_F(IlLineRenderLayout, CaretAndSelectedRowsAreFilledAndTheirTextsTakeTheHighlightedTextColour)
{
    SetRecords({ILMakeLine(1, "LD", "START", Cp("설명")), ILMakeLine(1, "ST", "MOTOR"), ILMakeLine(2, "SEL", "^CR"),
                ILMakeLine(2, "@", "I"), ILMakeLine(1, "NOP")});
    QPalette palette;
    // Distinct colours in a local palette show that painting uses the palette handed over in
    // paint.palette.
    palette.setColor(QPalette::Highlight, QColor(10, 20, 30));
    palette.setColor(QPalette::HighlightedText, QColor(250, 240, 230));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    m_state.caretLine = 0;
    m_state.blockSelected = 1;
    m_state.selFirst = 3; // in whichever order they stand
    m_state.selLast = 0;
    m_device.Clear();
    {
        QPainter painter(&m_device);
        painter.setPen(Qt::black);
        // This painter keeps its default font instead of the one Draw sets, so the ascent is
        // measured again for Texts.
        m_ascent = QFontMetrics(painter.font()).ascent();
        ILRowPaint paint = Paint();
        paint.palette = &palette;
        PaintILRows(painter, paint, QRect(0, 0, 800, 5 * kRowHeight));
    }
    const QColor highlightText(250, 240, 230);
    // Row 0: selected and caret, filled grey then in the caret colour, over the update width.
    const auto fills = Fills();
    // Row 0 takes two fills and rows 1 to 3 one each. The assertion ends the test before a shorter
    // list is indexed.
    ASSERT_GE(fills.size(), 5u) << m_device.Dump();
    EXPECT_EQ(fills[0].brush.color(), QColor(128, 128, 128));
    EXPECT_EQ(fills[0].rect, QRectF(0, 0, 800, kRowHeight));
    EXPECT_EQ(fills[1].brush.color(), QColor(10, 20, 30));
    EXPECT_EQ(fills[1].rect, QRectF(0, 0, 800, kRowHeight));
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(fills[i].brush.color(), QColor(128, 128, 128));
        // Because row 0 used two fills, fill i belongs to row i - 1: fill 2 starts at row 1 and
        // fill 4 at row 3.
        EXPECT_EQ(fills[i].rect.top(), static_cast<qreal>((i - 1) * kRowHeight));
    }
    for (const IlDrawnText& t : Texts()) {
        // Row 4 is inside the update area but outside the selection, which shows that the
        // highlight ends with the range.
        if (t.row <= 3) {
            EXPECT_EQ(t.color, highlightText) << t.text.toStdString() << " row " << t.row;
        } else {
            EXPECT_NE(t.color, highlightText) << t.text.toStdString();
        }
    }
    EXPECT_EQ(At(0, Slot(5)).text, " 설명 ");
    // SEL's own row uses up its first input, so the first continuation row already shows the
    // second.
    EXPECT_EQ(At(3, Slot(2)).text, "IN0");
}

TEST_F(IlLineRenderLayout, BreakMarksCoverTheFirstTwoCellsOnlyWhileDebuggingAndScrollSideways)
{
    SetRecords({ILMakeLine(1, "LD", "A"), ILMakeLine(1, "LD", "B"), ILMakeLine(1, "LD", "C"), ILMakeLine(1, "NOP")});
    m_state.caretLine = 3;
    m_state.breakLines[5] = 1;
    m_state.breakedLine = 2;
    m_state.mode = 1;
    Draw();
    EXPECT_EQ(Fills().size(), 1u) << "only the caret row while monitoring\n" << m_device.Dump();

    m_state.mode = 2;
    // One scroll unit is one character cell, 8 pixels here, so the line numbers move from x 0 to x
    // -8.
    m_state.hScrollPos = 1;
    Draw();
    const auto fills = Fills();
    ASSERT_EQ(fills.size(), 3u) << m_device.Dump();
    EXPECT_EQ(fills[0].brush.color(), QColor(255, 0, 0));
    EXPECT_EQ(fills[0].rect, QRectF(-8, kRowHeight, 2 * kCharWidth, kRowHeight));
    EXPECT_EQ(fills[1].brush.color(), QColor(0, 0, 255));
    // The mark for breakedLine is inset by one pixel on each side: it starts at x -7 and one pixel
    // below the row's top, and loses two pixels in width and in height.
    EXPECT_EQ(fills[1].rect, QRectF(-8 + 1, 2 * kRowHeight + 1, 2 * kCharWidth - 2, kRowHeight - 2));
    // The marks leave the texts' colours alone; every text moved one cell left.
    EXPECT_EQ(At(1, Slot(1) - 8).color, kIlBlack);
    EXPECT_EQ(At(2, -8).text, "2");
}

TEST_F(IlLineRenderLayout, MatchingParenthesisRowIsCyanAndItsRectangleIsRecorded)
{
    SetRecords({ILMakeLine(1, "AND(", "A"), ILMakeLine(1, ")"), ILMakeLine(1, "NOP")});
    m_state.caretLine = 0;
    m_state.parenMatchLine = 1;
    Draw();
    const QColor cyan(0, 255, 255);
    EXPECT_EQ(At(1, Slot(1)).text, ")");
    EXPECT_EQ(At(1, Slot(1)).color, cyan);
    EXPECT_EQ(At(1, 0).color, kIlBlack) << "the line number keeps its colour";
    // The recorded rectangle spans the full width of the matching row, in window coordinates.
    EXPECT_EQ(m_parenRect, QRect(0, kRowHeight, 800, kRowHeight));

    // On a highlighted row the match takes the highlight instead.
    m_parenRect = QRect();
    // Row 0 is now both the caret row and the match. The rectangle was cleared first so that the
    // value from the earlier Draw can't pass for a new one.
    m_state.parenMatchLine = 0;
    Draw();
    EXPECT_NE(At(0, Slot(1)).color, cyan);
    EXPECT_TRUE(m_parenRect.isNull());
}

TEST_F(IlLineRenderLayout, WhileMonitoringTheCommentsMoveToTheNextHeaderColumns)
{
    SetRecords({ILMakeLine(1, "LD", "START", Cp("아주 긴 줄 설명입니다")), ILMakeLine(1, "NOP")});
    // Monitoring: the value column is header column 5, 4 cells wide; the line comment is cut to
    // column 6 (14 cells) and the variable comment to column 7 (3 cells).
    m_state.mode = 1;
    m_state.colWidth[5] = 4 * kCharWidth;
    m_state.colWidth[6] = 14 * kCharWidth;
    m_state.colWidth[7] = 3 * kCharWidth;
    Draw();
    // A Hangul syllable takes two cells. The leading blank, the three words and the blanks after
    // them fill 12 cells, and the dots bring the text to the 14 allowed. With three cells, the
    // blank and the dots leave no room for any of the variable comment.
    EXPECT_EQ(At(0, Slot(5)).text, " 아주 긴 줄 ..");
    EXPECT_EQ(At(0, Slot(6)).text, " ..") << "no half of the first Hangul character";
}

// ---- What the rows read from the host is bounded.

TEST_F(IlLineRenderLayout, CallRowsOfUnknownBlocksAndFunctionsShowQuestionMarksAndCurrentResult)
{
    // Rows 1, 3 and 5 each continue a call that can't be resolved. FOO's own row carries an input
    // as well, so row 4 shows ?- in slot 2, where the two CAL rows show nothing.
    SetRecords({ILMakeLine(2, "CAL", "X"), ILMakeLine(2, "@", "A"), ILMakeLine(2, "CAL", "NOVAR"),
                ILMakeLine(2, "@", "A"), ILMakeLine(2, "FOO", "^CR"), ILMakeLine(2, "@", "A"), ILMakeLine(1, "NOP")});
    Draw();
    EXPECT_FALSE(HasAt(0, Slot(2))) << "X is a variable but no block instance";
    EXPECT_EQ(At(1, Slot(2)).text, "?-");
    EXPECT_FALSE(HasAt(2, Slot(2))) << "an undeclared instance has an empty type name";
    EXPECT_EQ(At(3, Slot(2)).text, "?-");
    EXPECT_EQ(At(4, Slot(2)).text, "?-");
    EXPECT_EQ(At(4, Slot(3)).text, "CURRENT RESULT");
    EXPECT_EQ(At(5, Slot(2)).text, "?-");
}

TEST_F(IlLineRenderLayout, ParameterRowsBeyondTheCallsOwnParametersShowQuestionMarks)
{
    // TON has four parameters (IN, PT, Q, ET), SEL three inputs, a numbered call eight.
    std::vector<ILLine> records = {ILMakeLine(6, "CAL", "T1")};
    // The call stands on row 0, so these are rows 1 to 5 and row 5 asks for a fifth parameter.
    for (int i = 0; i < 5; ++i) {
        records.push_back(ILMakeLine(6, "@", "A"));
    }
    records.push_back(ILMakeLine(4, "SEL", "^CR"));
    // Row 6 takes SEL's first input, rows 7 and 8 the other two, and row 9 would be a fourth.
    for (int i = 0; i < 3; ++i) {
        records.push_back(ILMakeLine(4, "@", "A"));
    }
    records.push_back(ILMakeLine(10, "MAX", "^CR"));
    // MAX stands on row 10 with its first input, so row 10 + k shows input k + 1: row 17 is IN8:=
    // and row 18 is one past the last.
    for (int i = 0; i < 9; ++i) {
        records.push_back(ILMakeLine(10, "@", "A"));
    }
    records.push_back(ILMakeLine(1, "NOP"));
    SetRecords(records);
    Draw();
    EXPECT_EQ(At(3, Slot(2)).text, "Q");
    EXPECT_EQ(At(4, Slot(2)).text, "ET");
    EXPECT_EQ(At(5, Slot(2)).text, "?-");
    EXPECT_EQ(At(8, Slot(2)).text, "IN1");
    EXPECT_EQ(At(9, Slot(2)).text, "?-") << "SEL's parameter table is followed by LIMIT's";
    EXPECT_EQ(At(17, Slot(2)).text, "IN8:=");
    EXPECT_EQ(At(18, Slot(2)).text, "?-");
}

TEST_F(IlLineRenderLayout, ContinuationRowWithoutACallShowsOnlyItsNumberAndVariableComment)
{
    // Record 0 has no line before it, and record 2 belongs to an LD, which isn't a call. Record 2
    // also carries the comment y, which must not be drawn.
    SetRecords({ILMakeLine(2, "@", "START"), ILMakeLine(2, "LD", "START", "x"), ILMakeLine(2, "@", "START", "y"),
                ILMakeLine(1, "NOP")});
    Draw();
    for (int r : {0, 2}) {
        EXPECT_EQ(At(r, 0).text, QString::number(r));
        EXPECT_EQ(At(r, Slot(6)).text, " 기동 ");
        EXPECT_FALSE(HasAt(r, Slot(1)));
        EXPECT_FALSE(HasAt(r, Slot(3)));
        EXPECT_FALSE(HasAt(r, Slot(5)));
    }
}

TEST_F(IlLineRenderLayout, ShortVariableRecordsAndAShortLineArrayAreReadOnlyAsFarAsTheyGo)
{
    // The plug-in's own 149-byte variable records end before the comment field.
    ASSERT_TRUE(m_host.DeclareVariables(m_window));
    SetRecords({ILMakeLine(1, "ST", "MOTOR"), ILMakeLine(1, "NOP")});
    m_state.lineCount = 30; // more than the array holds
    Draw();
    // An empty comment is still drawn with its blank on either side, which leaves these two.
    EXPECT_EQ(At(0, Slot(6)).text, "  ");
    EXPECT_EQ(At(1, Slot(1)).text, "NOP");
    for (const IlDrawnText& t : Texts()) {
        EXPECT_LE(t.row, 1);
    }
}

TEST_F(IlLineRenderLayout, FlaggedBlockParameterIsBlueUnlessTheRowIsHighlighted)
{
    // Set the flag bit in TON's PT record (the second record of the block parameter table).
    const ILBlockId project = m_host.MyGetWindowLongPrj(12);
    const ILBlockView head = m_host.BlockLock(project);
    ASSERT_NE(head.data, nullptr);
    // The table's id is copied out while the project block is still locked, because head.data is
    // used just for that long.
    const ILBlockId table = ILGetU32(head.data + kILProjectFBParamTable);
    m_host.BlockUnlock(project);
    const ILBlockView params = m_host.BlockLock(table);
    ASSERT_GE(params.size, 2 * sizeof(ILFBParamRecord));
    std::uint8_t* pt = params.data + sizeof(ILFBParamRecord);
    // Byte 11 isn't a multiple of four, so the word is read and written through the U32 helpers.
    // The OR keeps the record's other bits.
    ILPutU32(pt + 11, ILGetU32(pt + 11) | kILParamFlagBit);
    m_host.BlockUnlock(table);

    SetRecords(
        {ILMakeLine(3, "CAL", "T1"), ILMakeLine(3, "@", "START"), ILMakeLine(3, "@", "I"), ILMakeLine(1, "NOP")});
    Draw();
    EXPECT_EQ(At(1, Slot(2)).color, QColor(0, 255, 0));
    EXPECT_EQ(At(2, Slot(2)).color, QColor(0, 0, 255));
    m_state.caretLine = 0;
    // Row 2 is selected but isn't the caret row, so the selection alone replaces the blue. Draw
    // sets no palette of its own, and the expected colour is the application's.
    m_state.blockSelected = 1;
    m_state.selFirst = 0;
    m_state.selLast = 2;
    Draw();
    EXPECT_EQ(At(2, Slot(2)).color, QGuiApplication::palette().color(QPalette::HighlightedText));
}

} // namespace

namespace {

// A scroll position beyond the 32-bit int range once read as -1 and moved the rows to the right.
TEST_F(IlLineRenderLayout, HugeScrollPositionMovesTheRowsLeftNotRight)
{
    SetRecords({ILMakeLine(1, "LD", "A"), ILMakeLine(1, "NOP")});
    m_state.hScrollPos = 0xFFFFFFFF;
    Draw();
    const auto texts = Texts();
    // With no text recorded the loop below would pass without checking anything.
    ASSERT_FALSE(texts.empty());
    for (const IlDrawnText& t : texts) {
        // Line numbers stand at x 0 when unscrolled, so the strict comparison also catches rows
        // that didn't move.
        EXPECT_LT(t.x, 0) << t.text.toStdString();
    }
}

} // namespace
