// The line window's resize arithmetic: visible rows, scroll ranges and the positions they cap.
#include "ileditor/linewindow/CILLineWindow.h"
#include "tests/ileditor/linewindow/IlLineWindowFixture.h"

#include <gtest/gtest.h>

namespace {

struct IlSizeCase {
    const char* name;
    int width, height;
    std::uint32_t lineCount, topLine, hScrollPos;
    ILLineWindowSize expected;
};

class IlLineWindowSize : public ::testing::TestWithParam<IlSizeCase> {};

// Rows 16 pixels high, characters 8 wide: the full text is 143 x 8 = 1144 pixels.
TEST_P(IlLineWindowSize, GivesTheRangesOfTheClient)
{
    const IlSizeCase& c = GetParam();
    ILEditState state;
    ILInitEditState(state, 8, 16);
    state.lineCount = c.lineCount;
    state.topLine = c.topLine;
    state.hScrollPos = c.hScrollPos;
    state.visibleRows = 77;
    state.hScrollMax = 88;
    state.vScrollMax = 99;
    const ILLineWindowSize s = ILSizeLineWindow(state, c.width, c.height, 16, 8);
    EXPECT_EQ(s.visibleRows, c.expected.visibleRows);
    EXPECT_EQ(s.hScrollMax, c.expected.hScrollMax);
    EXPECT_EQ(s.hScrollPos, c.expected.hScrollPos);
    EXPECT_EQ(s.vScrollMax, c.expected.vScrollMax);
    EXPECT_EQ(s.topLine, c.expected.topLine);
}

INSTANTIATE_TEST_SUITE_P(Table, IlLineWindowSize,
                         ::testing::Values(
                             // (1144 - 800) / 8 + 10 = 53 columns; 30 lines less 10 whole rows.
                             IlSizeCase{"ExactMultipleOfTheRowHeight", 800, 160, 30, 25, 50, {10, 53, 50, 20, 20}},
                             IlSizeCase{"PartRowBelowTheWholeRows", 800, 170, 30, 5, 60, {10, 53, 53, 20, 5}},
                             IlSizeCase{"LowerThanOneRow", 800, 10, 30, 5, 0, {1, 53, 0, 30, 5}},
                             // Wider than the text less ten columns: no horizontal range (C's division towards zero).
                             IlSizeCase{"WiderThanTheText", 2000, 160, 30, 0, 7, {10, 0, 0, 20, 0}},
                             IlSizeCase{"ColumnsRoundTowardsZero", 1199, 160, 30, 0, 0, {10, 4, 0, 20, 0}},
                             IlSizeCase{"FewerLinesThanRows", 800, 160, 5, 3, 0, {10, 53, 0, 0, 0}},
                             // A zero width or height changes nothing.
                             IlSizeCase{"ZeroHeightIgnored", 800, 0, 30, 5, 0, {77, 88, 0, 99, 5}},
                             IlSizeCase{"ZeroWidthIgnored", 0, 160, 30, 5, 0, {77, 88, 0, 99, 5}}),
                         [](const ::testing::TestParamInfo<IlSizeCase>& info) { return std::string(info.param.name); });

// A client of exactly ten rows shows ten rows: Down from the tenth row scrolls, so the caret never
// stands on a row below the window.
TEST(IlLineWindowSizeRegression, ExactMultipleHeightKeepsTheCaretInSightOnDown)
{
    const ILRecordShapes shapes = IlLineShapes(std::vector<int>(20, 1));
    ILEditState state = IlLineState(shapes, 9, 0, 0);
    const ILLineWindowSize size = ILSizeLineWindow(state, 800, 160, 16, 8);
    state.visibleRows = size.visibleRows;
    state.vScrollMax = size.vScrollMax;
    const int scroll = MoveILCaret(state, shapes, kILKeyDown);
    const int top = static_cast<int>(state.topLine) + scroll;
    EXPECT_EQ(state.caretLine, 10u);
    EXPECT_LE((static_cast<int>(state.caretLine) - top + 1) * 16, 160);
}

} // namespace
