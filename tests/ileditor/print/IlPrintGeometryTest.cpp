// The page arithmetic of a printout: the rows of a range and the printer geometry.
#include "ileditor/print/ILPrint.h"

#include <gtest/gtest.h>

// Checks, with plain numbers and no host or printer, how a requested line range becomes a start
// row and a count, and how font metrics, page size and row count become rows per page and pages.
// Tables drive the broad cases, each traced by its reason text; two single tests pin the limits.
// Line numbers are zero-based and the last line is included, so 5 to 9 is five rows.
TEST(IlPrintRange, RangeLinesAreTakenAsGivenOrClampedToTheProgram)
{
    struct Case {
        int kind;
        std::int32_t first, last;
        std::uint32_t lineCount;
        std::uint32_t start, count;
        bool reversed;
        const char* why;
    };
    // An end just one before the start (5, 4) is empty but not reversed; only a larger gap such as
    // 9, 5 sets the flag.
    const Case cases[] = {
        {2, 5, 9, 12, 0, 12, false, "the whole program whatever the lines say"},
        {0, 5, 9, 12, 5, 5, false, "lines 5 to 9"},
        {0, 0, 11, 12, 0, 12, false, "the whole program as a range"},
        {0, 5, 4, 12, 0, 0, false, "an empty range: nothing"},
        {0, 9, 5, 12, 0, 0, true, "last before first"},
        {0, 20, 30, 12, 0, 0, false, "wholly beyond the program"},
        {0, -3, 2, 12, 0, 3, false, "a first line before the program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ILPrintRange range = ILPrintRangeOf(c.kind, c.first, c.last, c.lineCount);
        EXPECT_EQ(range.start, c.start);
        EXPECT_EQ(range.count, c.count);
        EXPECT_EQ(range.reversed, c.reversed);
    }
}

// With 12 lines the last is 11, so 5 to 100 becomes 5 to 11: seven rows.
TEST(IlPrintRange, RangeBeyondTheProgramsLastLineIsClampedToIt)
{
    const ILPrintRange range = ILPrintRangeOf(0, 5, 100, 12);
    EXPECT_EQ(range.start, 5u);
    EXPECT_EQ(range.count, 7u);
}

TEST(IlPrintGeometry, RowsPerPageAndPagesFollowTheFontAndTheNarrowPageRule)
{
    struct Case {
        ILTextMetrics metrics;
        int horzRes, vertRes;
        std::uint32_t count;
        bool narrowRule;
        int charWidth, rowHeight, rowsPerPage, pageCount, lastPageRows;
        const char* why;
    };
    // Five row slots go to the header. For the 3000-wide page, 3000 / 60 = 50 characters is under
    // 96, so the width becomes 3000 / 96 = 31, the height 90 - 43 = 47, and 900 / 47 - 5 = 14
    // rows.
    const Case cases[] = {
        {{50, 100, 0}, 4800, 1000, 12, true, 50, 100, 5, 3, 2, "96 characters: the font as it is"},
        {{50, 100, 0}, 4800, 1000, 10, true, 50, 100, 5, 2, 5, "exactly two full pages"},
        {{50, 100, 0}, 4800, 1000, 3, true, 50, 100, 5, 1, 3, "shorter than a page"},
        {{50, 100, 0}, 4000, 1000, 12, true, 41, 82, 7, 2, 5, "80 characters: 4000 / 96 = 41, rows 18% lower"},
        {{60, 90, 0}, 3000, 900, 30, true, 31, 47, 14, 3, 2, "-48% (truncated) of 90 is -43"},
        {{50, 100, 0}, 4000, 1000, 12, false, 50, 100, 5, 3, 2, "no narrow rule for the environment's printouts"},
        {{50, 100, 0}, 4800, 1000, 0, true, 50, 100, 5, 0, 0, "nothing to print"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ILPrintGeometry g = ILPrintGeometryOf(c.metrics, c.horzRes, c.vertRes, c.count, c.narrowRule);
        EXPECT_EQ(g.charWidth, c.charWidth);
        EXPECT_EQ(g.rowHeight, c.rowHeight);
        EXPECT_EQ(g.rowsPerPage, c.rowsPerPage);
        EXPECT_EQ(g.pageCount, c.pageCount);
        // With no rows this asks for page -1, which must give 0.
        EXPECT_EQ(g.RowsOnPage(c.pageCount - 1, c.count), c.lastPageRows);
    }
}

// 300 / 100 - 5 is -2, so without the minimum of one row the page division would have no usable
// divisor.
TEST(IlPrintGeometry, PageTooSmallForARowStillHoldsOneSoThePageCountIsFinite)
{
    const ILPrintGeometry g = ILPrintGeometryOf({50, 100, 0}, 4800, 300, 4, true);
    EXPECT_EQ(g.rowsPerPage, 1);
    EXPECT_EQ(g.pageCount, 4);
}
