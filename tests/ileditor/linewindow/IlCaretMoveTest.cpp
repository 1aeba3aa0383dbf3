// The caret movement table of the line window, as a pure function over the records' shapes.
#include "ileditor/linewindow/CILLineWindow.h"
#include "tests/ileditor/linewindow/IlLineWindowFixture.h"

#include <gtest/gtest.h>

namespace {

// Records: 0 a line of one row, 1..3 a line of three rows ("@" at 2 and 3), 4 one row, 5..6 a line of
// two rows, 7 and 8 one row each, 9 the trailing record.
const std::vector<int> kIlCaretLines = {1, 3, 1, 2, 1, 1};

struct IlCaretCase {
    const char* name;
    int key;
    std::uint32_t caret, top, visible, vScrollMax;
    std::uint32_t expectedCaret;
    int expectedScroll;
    std::uint32_t expectedRows;
};

class IlCaretMove : public ::testing::TestWithParam<IlCaretCase> {};

TEST_P(IlCaretMove, MovesTheCaretAndTellsTheScroll)
{
    const IlCaretCase& c = GetParam();
    const ILRecordShapes shapes = IlLineShapes(kIlCaretLines);
    ASSERT_EQ(shapes.size(), 10u);
    ILEditState state = IlLineState(shapes, c.caret, c.top, c.visible);
    state.vScrollMax = c.vScrollMax;
    EXPECT_EQ(MoveILCaret(state, shapes, c.key), c.expectedScroll);
    EXPECT_EQ(state.caretLine, c.expectedCaret);
    EXPECT_EQ(state.caretRows, c.expectedRows);
}

INSTANTIATE_TEST_SUITE_P(Table, IlCaretMove,
                         ::testing::Values(
                             // PgUp: V records up, back to the line's first record; at the top: record 0.
                             IlCaretCase{"PgUpToALineStart", kILKeyPgUp, 4, 4, 3, 7, 1, -3, 3},
                             IlCaretCase{"PgUpOntoAContinuationGoesBackToItsLine", kILKeyPgUp, 5, 5, 3, 7, 1, -4, 3},
                             IlCaretCase{"PgUpPastTheTopStopsOnRecord0", kILKeyPgUp, 1, 1, 3, 7, 0, -1, 1},
                             IlCaretCase{"PgUpScrollsAtLeastOneRow", kILKeyPgUp, 4, 4, 0, 7, 4, -1, 1},
                             // PgDn: V records down, forward over "@" records; near the end: the trailing record.
                             IlCaretCase{"PgDnOntoAContinuationGoesOnToTheNextLine", kILKeyPgDn, 0, 0, 2, 8, 4, 4, 1},
                             IlCaretCase{"PgDnToALineStart", kILKeyPgDn, 4, 0, 3, 7, 7, 3, 1},
                             IlCaretCase{"PgDnNearTheEndStopsOnTheTrailingRecord", kILKeyPgDn, 7, 5, 3, 7, 9, 3, 1},
                             IlCaretCase{"PgDnNearTheEndScrollsByTheRestAtLeastOne", kILKeyPgDn, 8, 7, 5, 5, 9, 2, 1},
                             IlCaretCase{"PgDnScrollsAtLeastOneRow", kILKeyPgDn, 4, 4, 0, 7, 4, 1, 1},
                             // End and Home.
                             IlCaretCase{"EndGoesToTheTrailingRecord", kILKeyEnd, 1, 2, 4, 6, 9, 4, 1},
                             IlCaretCase{"HomeGoesToRecord0", kILKeyHome, 5, 3, 4, 6, 0, -3, 1},
                             // Up: back to the previous line's first record.
                             IlCaretCase{"UpAtTheTopRowOverAnAtRunScrollsItsRows", kILKeyUp, 4, 4, 3, 7, 1, -3, 3},
                             IlCaretCase{"UpAtTheTopRowOverAPlainRecordScrollsOne", kILKeyUp, 1, 1, 3, 7, 0, -1, 1},
                             IlCaretCase{"UpOntoAnAtRunReachingAboveTheTopScrollsToIt", kILKeyUp, 4, 2, 3, 7, 1, -1, 3},
                             IlCaretCase{"UpOntoAnAtRunInSightDoesNotScroll", kILKeyUp, 4, 0, 5, 5, 1, 0, 3},
                             IlCaretCase{"UpOntoATwoRowLineInSight", kILKeyUp, 7, 5, 3, 7, 5, 0, 2},
                             IlCaretCase{"UpOntoATwoRowLineHalfAboveTheTop", kILKeyUp, 7, 6, 3, 7, 5, -1, 2},
                             IlCaretCase{"UpOnRecord0DoesNothing", kILKeyUp, 0, 0, 3, 7, 0, 0, 1},
                             // Down: the whole caret line is skipped.
                             IlCaretCase{"DownOverAThreeRowLineMovesThreeRecords", kILKeyDown, 1, 0, 3, 7, 4, 2, 1},
                             IlCaretCase{"DownInSightDoesNotScroll", kILKeyDown, 0, 0, 5, 5, 1, 0, 3},
                             IlCaretCase{"DownOntoTheTrailingRecordScrollsOneMore", kILKeyDown, 8, 6, 3, 7, 9, 2, 1},
                             IlCaretCase{"DownOnTheTrailingRecordDoesNothing", kILKeyDown, 9, 7, 3, 7, 9, 0, 1},
                             // Any other key.
                             IlCaretCase{"OtherKeyDoesNothing", 0x41, 4, 0, 3, 7, 4, 0, 1}),
                         [](const ::testing::TestParamInfo<IlCaretCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(IlCaretMoveEnds, AnEmptyProgramKeepsTheCaretOnItsTrailingRecord)
{
    const ILRecordShapes shapes = IlLineShapes({});
    for (int key : {kILKeyPgUp, kILKeyPgDn, kILKeyEnd, kILKeyHome, kILKeyUp, kILKeyDown}) {
        ILEditState state = IlLineState(shapes, 0, 0, 10);
        MoveILCaret(state, shapes, key);
        EXPECT_EQ(state.caretLine, 0u) << key;
    }
}

TEST(IlCaretMoveEnds, LineStartWalksBackOverContinuationRecords)
{
    const ILRecordShapes shapes = IlLineShapes(kIlCaretLines);
    EXPECT_EQ(ILLineStartOf(shapes, 3), 1u);
    EXPECT_EQ(ILLineStartOf(shapes, 6), 5u);
    EXPECT_EQ(ILLineStartOf(shapes, 4), 4u);
    EXPECT_EQ(ILLineStartOf(shapes, 99), 9u); // beyond the array: its last record
    EXPECT_EQ(ILRowsAt(shapes, 1), 3u);
    EXPECT_EQ(ILRowsAt(shapes, 99), 1u);
}

TEST(IlCaretMoveEnds, RowsRunningPastTheArrayAreBoundedByIt)
{
    ILRecordShapes shapes = IlLineShapes({1, 1});
    shapes[1].rows = 40; // a damaged record
    EXPECT_EQ(ILRowsAt(shapes, 1), 2u);
    ILEditState state = IlLineState(shapes, 1, 0, 10);
    MoveILCaret(state, shapes, kILKeyDown);
    EXPECT_EQ(state.caretLine, 2u);
}

} // namespace
