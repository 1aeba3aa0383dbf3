// Block selection: Shift with a paging or arrow key before the caret moves, and the drag of the
// mouse from the caret row, each as a table over the records' shapes.
#include "ileditor/linewindow/ILBlockSelection.h"
#include "tests/ileditor/linewindow/IlLineWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Records: 0 a line of one row, 1..3 a line of three rows, 4 one row, 5..6 two rows, 7 and 8 one row,
// 9 the trailing record.
const std::vector<int> kIlSelLines = {1, 3, 1, 2, 1, 1};

// One row of the key table: where the caret starts, the Shift keys pressed in order and the state
// they must leave behind. A selection keeps the end it started from in first and the end beside
// the caret in last, so an upward one has first greater than last: Shift+Up from record 5 gives 6
// and 5. The state is 1 for downwards, 0 for upwards and 255 without a selection, when both ends
// are -1.
struct IlSelKeyCase {
    const char* name;
    std::uint32_t caret, visible;
    std::vector<int> keys; // each: the selection extended, then the caret moved (as the window does)
    std::uint32_t expectedCaret;
    std::uint32_t expectedSelected;
    int expectedFirst, expectedLast;
    int expectedState;
    int expectedCount; // -1: not checked (no selection left)
};

class IlSelectionKeys : public ::testing::TestWithParam<IlSelKeyCase> {};

// Each key is replayed as extend first, move second. The extension is worked out from the line the
// caret is about to leave, and MoveILCaret then puts the caret beside the block; with the calls
// swapped, the selection would start from the wrong line.
TEST_P(IlSelectionKeys, ExtendTheSelectionAndKeepTheCaretOutsideIt)
{
    const IlSelKeyCase& c = GetParam();
    const ILRecordShapes shapes = IlLineShapes(kIlSelLines);
    ILEditState state = IlLineState(shapes, c.caret, 0, c.visible);
    for (int key : c.keys) {
        // A return of 0 means the key is refused, and then the caret must not move either.
        // Shift+Up on the trailing record takes this way out: the caret stays on 9 and nothing is
        // selected.
        if (ExtendILSelectionByKey(state, shapes, key) == 0) {
            break;
        }
        MoveILCaret(state, shapes, key);
    }
    EXPECT_EQ(state.caretLine, c.expectedCaret);
    EXPECT_EQ(state.blockSelected, c.expectedSelected);
    EXPECT_EQ(state.selFirst, c.expectedFirst);
    EXPECT_EQ(state.selLast, c.expectedLast);
    EXPECT_EQ(state.selState, c.expectedState);
    // The guard keeps the -1 marker away from the cast, which would turn it into the largest
    // unsigned value.
    if (c.expectedCount >= 0) {
        EXPECT_EQ(state.selCount, static_cast<std::uint32_t>(c.expectedCount));
    }
    // The ends are sorted first because an upward selection stores them in descending order. Below
    // a block the caret sits at hi + 1; above it, the caret line's own rows must end right before
    // lo. After two Shift+Up from record 5 the caret is on 1 with three rows, and 1 + 3 equals lo,
    // which is 4.
    if (state.blockSelected) {
        const int lo = std::min(state.selFirst, state.selLast);
        const int hi = std::max(state.selFirst, state.selLast);
        const int caret = static_cast<int>(state.caretLine);
        EXPECT_TRUE(caret == hi + 1 || caret + static_cast<int>(state.caretRows) == lo) << "caret just outside";
        EXPECT_LT(hi, 9) << "the trailing record is never selected";
    }
}

// Paging cases depend on the visible rows. With 2 rows, PgDn from record 0 aims at 2, a
// continuation, so the caret goes on to 4 and 0..3 is selected. With 3 rows, PgUp from 9 aims at 6
// and falls back to 5, leaving 8 down to 7. Crossing the anchor keeps the anchor's line: Down then
// PgUp from 4 still selects record 4, now upwards. End after an upward selection drops the old
// anchor and starts again at the caret. The lambda turns each case name into a test name, so names
// must be unique and contain no blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, IlSelectionKeys,
    ::testing::Values(
        IlSelKeyCase{"ShiftDownSelectsAThreeRowLine", 1, 5, {kILKeyDown}, 4, 1, 1, 3, 1, 3},
        IlSelKeyCase{"ShiftDownThenUpCancels", 1, 5, {kILKeyDown, kILKeyUp}, 1, 0, -1, -1, 255, -1},
        IlSelKeyCase{"ShiftEndSelectsUpToTheTrailingRecord", 4, 5, {kILKeyEnd}, 9, 1, 4, 8, 1, 5},
        IlSelKeyCase{"ShiftUpOnTheTrailingRecordDoesNothing", 9, 5, {kILKeyUp}, 9, 0, -1, -1, 255, -1},
        IlSelKeyCase{"ShiftUpSelectsTheCaretLine", 5, 5, {kILKeyUp}, 4, 1, 6, 5, 0, 2},
        IlSelKeyCase{"ShiftUpTwiceOverAThreeRowLine", 5, 5, {kILKeyUp, kILKeyUp}, 1, 1, 6, 4, 0, 3},
        IlSelKeyCase{"ShiftPgDnOntoAContinuation", 0, 2, {kILKeyPgDn}, 4, 1, 0, 3, 1, 4},
        IlSelKeyCase{"ShiftPgDnPastTheEnd", 7, 5, {kILKeyPgDn}, 9, 1, 7, 8, 1, 2},
        IlSelKeyCase{"ShiftPgUpFromTheTrailingRecord", 9, 3, {kILKeyPgUp}, 5, 1, 8, 7, 0, 2},
        IlSelKeyCase{"ShiftPgUpBackPastTheAnchor", 4, 3, {kILKeyDown, kILKeyPgUp}, 1, 1, 4, 4, 0, 1},
        IlSelKeyCase{"ShiftHomeSelectsUpToTheSecondLine", 7, 5, {kILKeyHome}, 0, 1, 7, 1, 0, 7},
        IlSelKeyCase{"ShiftHomeFromTheTrailingRecord", 9, 5, {kILKeyHome}, 0, 1, 8, 1, 0, 8},
        IlSelKeyCase{"ShiftDownOntoTheTrailingRecord", 8, 5, {kILKeyDown}, 9, 1, 8, 8, 1, 1},
        IlSelKeyCase{"ShiftEndAfterAnUpwardSelectionStartsAtTheCaret", 5, 5, {kILKeyUp, kILKeyEnd}, 9, 1, 4, 8, 1, 5}),
    [](const ::testing::TestParamInfo<IlSelKeyCase>& info) { return std::string(info.param.name); });

// One row of the drag table: the caret line, then the direction (1 down, -1 up) and the number of
// rows between the caret row and the row where the button is let go. Where the expected result is
// 0, the first, last and count values are only fillers and are not compared.
struct IlSelDragCase {
    const char* name;
    std::uint32_t caret;
    int direction, distance;
    int expectedResult;
    std::uint32_t expectedCaret;
    int expectedFirst, expectedLast; // when selected
    int expectedCount;
};

class IlSelectionDrag : public ::testing::TestWithParam<IlSelDragCase> {};

// Every case starts with blockSelected set, so the cases with result 0 also show that
// SelectILBlockByDrag clears the flag when no whole line was covered. That is why expectedResult
// can serve as the expected flag too.
TEST_P(IlSelectionDrag, SelectsFromTheCaretLineToTheRowLetGo)
{
    const IlSelDragCase& c = GetParam();
    const ILRecordShapes shapes = IlLineShapes(kIlSelLines);
    ILEditState state = IlLineState(shapes, c.caret, 0, 10);
    state.blockSelected = 1; // the drag left the caret row
    EXPECT_EQ(SelectILBlockByDrag(state, shapes, c.direction, c.distance), c.expectedResult);
    EXPECT_EQ(state.caretLine, c.expectedCaret);
    EXPECT_EQ(state.blockSelected, static_cast<std::uint32_t>(c.expectedResult));
    if (c.expectedResult) {
        EXPECT_EQ(state.selFirst, c.expectedFirst);
        EXPECT_EQ(state.selLast, c.expectedLast);
        EXPECT_EQ(state.selState, c.direction == 1 ? 1 : 0);
        EXPECT_EQ(state.selCount, static_cast<std::uint32_t>(c.expectedCount));
        // The caret lands on another line, so its stored row count has to follow: a stale value
        // would misplace the next step that skips the caret line by its rows.
        EXPECT_EQ(state.caretRows, ILRowsAt(shapes, state.caretLine));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, IlSelectionDrag,
    ::testing::Values(IlSelDragCase{"ReleaseOnTheCaretRowSelectsNothing", 4, 1, 0, 0, 4, 0, 0, 0},
                      IlSelDragCase{"ReleaseInsideTheCaretLineSelectsNothing", 1, 1, 2, 0, 1, 0, 0, 0},
                      IlSelDragCase{"DownOntoTheNextLine", 1, 1, 3, 1, 4, 1, 3, 3},
                      IlSelDragCase{"DownOntoAContinuationStopsBeforeItsLine", 0, 1, 3, 1, 1, 0, 0, 1},
                      IlSelDragCase{"DownPastTheEnd", 4, 1, 20, 1, 9, 4, 8, 5},
                      IlSelDragCase{"UpOntoALineStart", 7, -1, 3, 1, 4, 7, 5, 3},
                      IlSelDragCase{"UpOntoAContinuationSelectsFromTheLineAfterIt", 7, -1, 4, 1, 1, 7, 4, 4},
                      IlSelDragCase{"UpFromATwoRowLine", 5, -1, 1, 1, 4, 6, 5, 2}),
    [](const ::testing::TestParamInfo<IlSelDragCase>& info) { return std::string(info.param.name); });

// The program of the report: one line of three rows (a SEL call) before the trailing record. From
// the trailing record Shift+Home and Shift+PgUp reach that very line, so no whole line lies between
// the caret and the anchor: the table's ends would have taken the line's last row and the trailing
// record.
TEST(IlSelectionWholeLines, ShiftHomeOrPgUpFromTheTrailingRecordOntoTheOnlyLineSelectsNothing)
{
    const ILRecordShapes shapes = IlLineShapes({3});
    for (int key : {kILKeyHome, kILKeyPgUp}) {
        SCOPED_TRACE(key);
        ILEditState state = IlLineState(shapes, 3, 0, 5);
        // The key is accepted although it selects nothing, so the caret still has to travel from
        // the trailing record 3 to record 0.
        EXPECT_EQ(ExtendILSelectionByKey(state, shapes, key), 1);
        MoveILCaret(state, shapes, key);
        EXPECT_EQ(state.blockSelected, 0u);
        EXPECT_EQ(state.selFirst, -1);
        EXPECT_EQ(state.selLast, -1);
        EXPECT_EQ(state.caretLine, 0u);
    }
}

// Whatever keys made it, from wherever they started, a selection is whole lines and the caret stays
// just outside it: every caret line of a few programs, every run of up to three Shift keys as the
// line window sends them.
TEST(IlSelectionWholeLines, EveryRunOfShiftKeysLeavesWholeLines)
{
    const int keys[] = {kILKeyUp, kILKeyDown, kILKeyPgUp, kILKeyPgDn, kILKeyHome, kILKeyEnd};
    const std::vector<std::vector<int>> programs = {{3}, {1}, {3, 1}, {1, 3}, {2, 2}, kIlSelLines, {4, 4, 1}};
    for (const std::vector<int>& program : programs) {
        const ILRecordShapes shapes = IlLineShapes(program);
        const auto n = static_cast<std::uint32_t>(shapes.size());
        for (std::uint32_t caret = 0; caret < n; ++caret) {
            // The caret rests on the first record of a line, so continuation records are no valid
            // starting points.
            if (shapes[caret].continuation) {
                continue;
            }
            // The run number is read as three base-6 digits, lowest first, each an index into
            // keys. Run 8 gives 2, 1, 0: PgUp, Down, Up. The 216 numbers cover every sequence of
            // three, and as the checks follow each step, the shorter runs are covered as their
            // beginnings.
            for (int run = 0; run < 6 * 6 * 6; ++run) {
                for (std::uint32_t visible : {2u, 4u}) {
                    ILEditState state = IlLineState(shapes, caret, 0, visible);
                    std::string trace;
                    for (int step = 0, code = run; step < 3; ++step, code /= 6) {
                        const int key = keys[code % 6];
                        const bool towardsStart = key == kILKeyUp || key == kILKeyPgUp || key == kILKeyHome;
                        const std::uint32_t c = state.caretLine;
                        // The line window sends no key that cannot move the caret.
                        if ((towardsStart && c == 0) || (!towardsStart && c >= n - 1)) {
                            continue;
                        }
                        trace += " " + std::to_string(key);
                        // Unlike the table test, a refused key does not end the run: the next key
                        // is tried from the unchanged caret.
                        if (ExtendILSelectionByKey(state, shapes, key) == 0) {
                            continue;
                        }
                        MoveILCaret(state, shapes, key);
                        if (!state.blockSelected) {
                            continue;
                        }
                        const int lo = std::min(state.selFirst, state.selLast);
                        const int hi = std::max(state.selFirst, state.selLast);
                        const int at = static_cast<int>(state.caretLine);
                        // A fatal assertion leaves the whole test at the first bad combination;
                        // the trace then holds the keys sent so far, enough to replay it.
                        ASSERT_TRUE(IsWholeILLineRange(shapes, n, lo, hi))
                            << "program of " << program.size() << " lines, caret " << caret << ", keys" << trace << ": "
                            << lo << ".." << hi;
                        // The rows are read from the shapes and not from state.caretRows, so the
                        // check does not lean on the state it is testing.
                        ASSERT_TRUE(at == hi + 1 || at + static_cast<int>(ILRowsAt(shapes, state.caretLine)) == lo)
                            << "caret " << at << " beside " << lo << ".." << hi << ", keys" << trace;
                        ASSERT_EQ(state.selCount, static_cast<std::uint32_t>(hi - lo + 1));
                    }
                }
            }
        }
    }
}

TEST(IlSelectionWholeLines, EveryDragLeavesWholeLines)
{
    for (const std::vector<int>& program : {std::vector<int>{3}, std::vector<int>{3, 1}, kIlSelLines}) {
        const ILRecordShapes shapes = IlLineShapes(program);
        const auto n = static_cast<std::uint32_t>(shapes.size());
        for (std::uint32_t caret = 0; caret < n; ++caret) {
            if (shapes[caret].continuation) {
                continue;
            }
            for (int direction : {1, -1}) {
                // Going up to n + 1 rows takes the drag past the end from record 0 and past the
                // start from the last record, so both limits are reached from every caret line.
                for (int distance = 1; distance <= static_cast<int>(n) + 1; ++distance) {
                    ILEditState state = IlLineState(shapes, caret, 0, 20);
                    state.blockSelected = 1;
                    if (SelectILBlockByDrag(state, shapes, direction, distance) == 0) {
                        EXPECT_EQ(state.blockSelected, 0u);
                        continue;
                    }
                    EXPECT_TRUE(IsWholeILLineRange(shapes, n, state.selFirst, state.selLast))
                        << "caret " << caret << " direction " << direction << " distance " << distance;
                }
            }
        }
    }
}

// Rows are counted from the top of the window. With record 2 on top, caret record 4 is on row 2,
// so row 5 gives distance 3 downwards and row 0 gives 2 upwards. Row 12 would be record 14; the
// trailing record 9 is on row 7, hence frame row 7 and distance 5.
TEST(IlSelectionDragTracking, FramesTheRowUnderTheMouseAndMeasuresFromTheCaretRow)
{
    const ILRecordShapes shapes = IlLineShapes(kIlSelLines);
    ILEditState state = IlLineState(shapes, 4, 2, 5); // caret on row 2
    ILDragState drag;
    drag.dragging = true;
    EXPECT_EQ(TrackILDrag(drag, state, 2), -1); // the caret row: no frame, no selection yet
    EXPECT_EQ(state.blockSelected, 0u);
    EXPECT_EQ(TrackILDrag(drag, state, 5), 5);
    EXPECT_EQ(drag.direction, 1);
    EXPECT_EQ(drag.distance, 3);
    EXPECT_EQ(state.blockSelected, 1u);
    EXPECT_EQ(TrackILDrag(drag, state, 0), 0);
    EXPECT_EQ(drag.direction, -1);
    EXPECT_EQ(drag.distance, 2);
    // Below the last record the row is capped at the trailing record's.
    EXPECT_EQ(TrackILDrag(drag, state, 12), 7);
    EXPECT_EQ(drag.distance, 5);
    EXPECT_EQ(drag.lastFrameRow, 7);
}

TEST(IlSelectionCopy, HoldsTheSelectedRecords)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    const std::vector<ILLine> records = IlLineRecords(kIlSelLines);
    IlLoadLines(host, window, records);
    CILStateLock lock(host, window.id);
    ILEditState& state = *lock.State();
    state.blockSelected = 1;
    // The selection is given as an upward one, 6 down to 4, yet the copy must hold the records in
    // program order, beginning with record 4.
    state.selFirst = 6;
    state.selLast = 4;
    state.selCount = 3;
    ASSERT_EQ(BuildILSelectionCopy(host, window.id, state), 1);
    ASSERT_NE(state.hSelCopy, 0u);
    // A clip block: the head with the operands' names (X2, X3_0, X3_1), then the records.
    const std::uint32_t head = host.clip_data_size2(state.hSelCopy);
    // Three operand names make the head 25 + 3 * 149 = 472 bytes long, and the records start right
    // behind it.
    EXPECT_EQ(head, 25u + 3 * 149u);
    EXPECT_EQ(state.selCopySize, head + 3 * sizeof(ILLine));
    EXPECT_EQ(state.selCopyVars, 3u);
    const ILBlockView copy = host.BlockLock(state.hSelCopy);
    ASSERT_NE(copy.data, nullptr);
    EXPECT_EQ(std::memcmp(copy.data + head, &records[4], 3 * sizeof(ILLine)), 0);
    host.BlockUnlock(state.hSelCopy);
    FreeILSelectionCopy(host, state);
    EXPECT_EQ(state.hSelCopy, 0u);
}

} // namespace
