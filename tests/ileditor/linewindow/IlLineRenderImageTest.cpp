// A program with every row kind rendered with the IL font into an image, its colours checked at the
// columns' positions. With ZARVO_ILRENDER_PNG_DIR set the images are also written there as PNG files
// to be looked at.
#include "tests/ileditor/linewindow/IlLineRenderFixture.h"

#include "ileditor/shell/CILFonts.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <cstdlib>

namespace {

// Swaps the base fixture's fixed 8 by 16 cells for the metrics of the IL font and loads one
// program that both tests share. A test changes the edit state, calls Render once and then probes
// the image, either at single pixels for row backgrounds or with CountNear over a Cell for text
// colours.
class IlLineRenderImage : public IlLineRenderFixture {
protected:
    // The base setup has to run first, since it creates the window and project tables that
    // SetVariables and SetRecords write to.
    void SetUp() override
    {
        IlLineRenderFixture::SetUp();
        m_font = QFont(CILFonts::ChooseFamily());
        m_font.setPixelSize(CILFonts::CellHeight(96));
        const QFontMetrics metrics(m_font);
        // The lower bound of 1 keeps the image from getting a zero width or height, which would
        // make it a null image that cannot be painted on.
        m_charWidth = std::max(1, metrics.averageCharWidth());
        m_rowHeight = std::max(1, metrics.height() + metrics.leading());
        // The base class has already laid the columns out for its own cell size, so the layout is
        // redone with the measured one. Caret line and visible rows are set after this call, so
        // that they hold whatever it leaves in them.
        ILInitEditState(m_state, m_charWidth, m_rowHeight);
        m_state.caretLine = 1000;
        m_state.visibleRows = 20;
        // Fixed colours keep the pixel checks independent of the desktop theme. The highlight is
        // expected behind the caret row and the disabled text colour behind selected rows.
        m_palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
        m_palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
        m_palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
        m_palette.setColor(QPalette::Base, QColor(255, 255, 255));

        SetVariables({{"START", "", "", "기동 스위치"},
                      {"MOTOR", "", "M1", "전동기"},
                      {"T1", "TON", "", "지연 타이머"},
                      {"I", "", "", "계수"},
                      {"S", "", "", ""}});
        // The index after each record is also its row in the image, and the tests use these
        // numbers directly. Inserting or removing a record shifts every later check, the break
        // lines and the error marks, and may change which monitor entry belongs to which row.
        SetRecords({
            ILMakeLine(1, "^^", "", Cp("전동기 기동 회로")), // 0
            ILMakeLine(1, "^/*"),                            // 1
            ILMakeLine(1, "^*/"),                            // 2
            ILMakeLine(1, "#", "LOOP"),                      // 3
            ILMakeLine(1, "LD", "START", Cp("기동")),        // 4
            ILMakeLine(1, "AND(", "%IX0.0"),                 // 5
            ILMakeLine(1, "OR", "MOTOR"),                    // 6
            ILMakeLine(1, ")"),                              // 7
            ILMakeLine(3, "CAL", "T1", Cp("타이머")),        // 8
            ILMakeLine(3, "@", "START"),                     // 9
            ILMakeLine(3, "@", "T#5S"),                      // 10
            ILMakeLine(3, "LIMIT", "^CR"),                   // 11
            ILMakeLine(3, "@", "I"),                         // 12
            ILMakeLine(3, "@", "100"),                       // 13
            ILMakeLine(2, "MAX", "^CR"),                     // 14
            ILMakeLine(2, "@", "I"),                         // 15
            ILMakeLine(1, "ST", "MOTOR", Cp("출력")),        // 16
            ILMakeLine(1, "LD", "DT#2024010512304525"),      // 17
            ILMakeLine(1, "JMPC", "LOOP"),                   // 18
            ILMakeLine(1, "NOP"),                            // 19
        });
        // The fake host answers for the operands from this script: the variable names share one
        // answer, the direct address has its own and the constants share a third. A new operand in
        // the program may need an entry here.
        m_host.ScriptLex("START", {104, 0, false});
        m_host.ScriptLex("MOTOR", {104, 0, false});
        m_host.ScriptLex("I", {104, 0, false});
        m_host.ScriptLex("%IX0.0", {114, 0, false});
        for (const char* constant : {"T#5S", "100", "DT#2024010512304525"}) {
            m_host.ScriptLex(constant, {0, 1, false});
        }
    }

    // Renders the rows, then the error marks and (while monitoring) the values.
    QImage Render(const char* name)
    {
        // The height comes from lineCount, which SetRecords fills in, so the whole program fits
        // without scrolling.
        QImage image(110 * m_charWidth, static_cast<int>(m_state.lineCount) * m_rowHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the image is saved and returned; an image
            // should not be handed on while a painter is still active on it.
            QPainter painter(&image);
            painter.setPen(Qt::black);
            painter.setFont(m_font);
            ILRowPaint paint{m_host, m_window, m_state, m_rowHeight, m_charWidth, image.width(), &m_parenRect};
            paint.palette = &m_palette;
            paint.font1 = &m_font;
            paint.font2 = &m_font;
            // Marks and values go on top of finished rows. Painted earlier, they could be covered
            // by a row's background, such as the caret row's highlight.
            PaintILRows(painter, paint, image.rect());
            PaintILErrorMarks(painter, paint);
            if (m_state.mode > 0) {
                PaintILMonitorValues(painter, paint);
            }
        }
        if (const char* dir = std::getenv("ZARVO_ILRENDER_PNG_DIR")) {
            image.save(QString::fromLocal8Bit(dir) + "/" + name);
        }
        return image;
    }

    // Pixels near colour inside rectangle (anti-aliased edges excluded by the tolerance).
    static int CountNear(const QImage& image, const QRect& rect, const QColor& color, int tolerance = 40)
    {
        // A pixel counts when the differences of its red, green and blue add up to less than the
        // tolerance. Against magenta, white is 255 away in green alone and is not counted at 40,
        // while a pixel off by 20, 10 and 5 is. Clipping to the image keeps pixelColor in range,
        // and an empty rectangle counts 0.
        int n = 0;
        const QRect r = rect.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                        std::abs(c.blue() - color.blue()) <
                    tolerance) {
                    ++n;
                }
            }
        }
        return n;
    }
    // Position and width have separate indexes because they part ways while debugging: the value
    // column takes its position from slot 7 but its width from header column 5. While editing,
    // both numbers are the same.
    QRect Cell(int row, int slot, int column) const
    {
        return QRect(m_state.colX[slot], row * m_rowHeight, static_cast<int>(m_state.colWidth[column]), m_rowHeight);
    }

    // Render lends the font and palette to the paint structure by address, so they are members
    // that outlive the call.
    QFont m_font;
    QPalette m_palette;
    int m_charWidth = 8;
    int m_rowHeight = 16;
};

TEST_F(IlLineRenderImage, EditingRowsShowTheirColoursInTheirColumns)
{
    m_state.caretLine = 4;
    m_state.blockSelected = 1;
    // Records 8 to 10 are the CAL line with its two parameter rows, so the selection covers one
    // whole line.
    m_state.selFirst = 8;
    m_state.selLast = 10;
    m_state.parenMatchLine = 7;
    std::vector<MPSRecord> marks(2);
    marks[0].line = 16;
    marks[0].kind = 0;
    marks[1].line = 18;
    marks[1].kind = 1;
    // The marks reach the renderer through a host block, which is filled while locked and then
    // handed over by its id together with the count.
    const ILBlockId block = m_host.BlockAlloc(marks.size() * sizeof(MPSRecord));
    std::memcpy(m_host.BlockLock(block).data, marks.data(), marks.size() * sizeof(MPSRecord));
    m_host.BlockUnlock(block);
    m_state.hMPS = block;
    m_state.mpsCount = 2;
    const QImage image = Render("ilrender-editing.png");

    // A pixel close to the right edge shows that the row background runs across the full width and
    // not only behind the text.
    const int right = image.width() - 2;
    EXPECT_EQ(image.pixelColor(right, 4 * m_rowHeight + 1), QColor(0, 120, 215)) << "caret row";
    EXPECT_EQ(image.pixelColor(right, 9 * m_rowHeight + 1), QColor(120, 120, 120)) << "selected row";
    EXPECT_EQ(image.pixelColor(right, 5 * m_rowHeight + 1), QColor(Qt::white));
    EXPECT_GT(CountNear(image, Cell(0, 1, 1), QColor(255, 0, 255)), 0) << "whole-line comment";
    EXPECT_GT(CountNear(image, Cell(1, 1, 1), QColor(255, 0, 255)), 0) << "/*";
    EXPECT_GT(CountNear(image, Cell(3, 1, 1), QColor(255, 0, 0)), 0) << "label";
    EXPECT_GT(CountNear(image, Cell(4, 5, 5), QColor(255, 255, 255)), 0) << "caret row comment";
    EXPECT_EQ(CountNear(image, Cell(4, 5, 5), QColor(255, 0, 255)), 0) << "caret row comment";
    EXPECT_GT(CountNear(image, Cell(5, 6, 6), QColor(255, 0, 255)), 0) << "direct-address comment";
    // ")" is a thin glyph: its pixels are cyan blended with white.
    EXPECT_GT(CountNear(image, Cell(7, 1, 1), QColor(0, 255, 255), 150), 0) << "matching parenthesis";
    EXPECT_GT(CountNear(image, Cell(12, 2, 2), QColor(0, 255, 0)), 0) << "parameter name";
    EXPECT_GT(CountNear(image, Cell(11, 3, 3), QColor(0, 0, 0)), 0) << "CURRENT RESULT";
    EXPECT_GT(CountNear(image, Cell(16, 0, 0), QColor(255, 0, 0)), 0) << "error mark";
    EXPECT_GT(CountNear(image, Cell(18, 0, 0), QColor(0, 0, 255)), 0) << "warning mark";
    // Row 17 lies between the two marked rows and shows that a mark does not spill over to its
    // neighbour.
    EXPECT_EQ(CountNear(image, Cell(17, 0, 0), QColor(255, 0, 0)), 0);
}

TEST_F(IlLineRenderImage, DebuggingRowsShowBreakMarksAndMonitoredValues)
{
    // Debugging: the value column is header column 5 where the line comment was; the comments move
    // one header column on.
    m_state.mode = 2;
    const int valueWidth = 10 * m_charWidth;
    // The widths move from the last column backwards, so each is read before it is overwritten. In
    // the same way slot 7 takes the old position of slot 5 before that one moves right by the
    // width of the value column.
    m_state.colWidth[7] = m_state.colWidth[6];
    m_state.colWidth[6] = m_state.colWidth[5];
    m_state.colWidth[5] = static_cast<std::uint32_t>(valueWidth);
    m_state.colX[7] = m_state.colX[5];
    m_state.colX[5] = static_cast<std::uint16_t>(m_state.colX[5] + valueWidth);
    m_state.colX[6] = static_cast<std::uint16_t>(m_state.colX[6] + valueWidth);
    m_state.caretLine = 6;
    m_state.breakLines[0] = 4;
    m_state.breakLines[1] = 16;
    m_state.breakedLine = 16;
    m_state.visibleRows = 20;

    // The rows with a value: START, %IX0.0, MOTOR, START (row 9), I (rows 12 and 15), MOTOR (row 16).
    std::vector<ILMonitorEntry> entries(7);
    // Entries belong to rows by position, in the order of the rows that show a value. The sixth
    // entry, 43, is therefore the one for row 15, and a further record with a value needs its
    // entry at the matching place.
    const std::uint32_t types[] = {0, 0, 0, 0, 6, 6, 0};
    const std::uint32_t values[] = {1, 0, 1, 1, 42, 43, 1};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].type = types[i];
        entries[i].valueLow = values[i];
        entries[i].bitMask = 1;
    }
    const ILBlockId block = m_host.BlockAlloc(entries.size() * sizeof(ILMonitorEntry));
    std::memcpy(m_host.BlockLock(block).data, entries.data(), entries.size() * sizeof(ILMonitorEntry));
    m_host.BlockUnlock(block);
    // The block is attached to the window through a slot, while the number of entries goes into
    // the edit state; both are set before rendering.
    ASSERT_TRUE(m_host.MySetWindowLong(m_window, kILSlotMonitorBlock, block));
    m_state.monitorCount = static_cast<std::uint32_t>(entries.size());
    const QImage image = Render("ilrender-debugging.png");

    EXPECT_EQ(image.pixelColor(0, 4 * m_rowHeight), QColor(255, 0, 0)) << "breakpoint";
    EXPECT_EQ(image.pixelColor(1, 16 * m_rowHeight + 1), QColor(0, 0, 255)) << "current break line";
    EXPECT_EQ(image.pixelColor(2 * m_charWidth + 1, 4 * m_rowHeight), QColor(Qt::white)) << "two cells only";
    EXPECT_GT(CountNear(image, Cell(4, 7, 5), QColor(0, 100, 0)), 0) << "value of START";
    EXPECT_GT(CountNear(image, Cell(6, 7, 5), QColor(255, 255, 255)), 0) << "value on the caret row";
    EXPECT_GT(CountNear(image, Cell(15, 7, 5), QColor(0, 100, 0)), 0) << "value of I";
    EXPECT_EQ(CountNear(image, Cell(8, 7, 5), QColor(0, 100, 0)), 0) << "a block call has no value";
    EXPECT_GT(CountNear(image, Cell(4, 5, 6), QColor(255, 0, 255)), 0) << "line comment moved on";
}

} // namespace
