/*
 * Keeps the line window's block selection on whole IL lines, where one line may take several
 * records. ReadILRecordShapes reduces the line array to row counts and continuation marks; the key
 * and drag functions work out a range from these, drop it when IsWholeILLineRange refuses it, and
 * BuildILSelectionCopy later turns the range into a clip block. selFirst is the anchor's end and
 * selLast the moving end, so selFirst is the larger one in an upward selection; selState is 1 for
 * downward, 0 for upward and 255 for neither. The line the selection moves to stays outside the
 * range. Shapes are a snapshot and must be read again once the line array has changed.
 */
#include "ileditor/linewindow/ILBlockSelection.h"

#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/entry/ILValidation.h"
#include "ileditor/host/ILWindowState.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

ILRecordShapes ReadILRecordShapes(ILHost& host, ILWindowId window)
{
    ILRecordShapes shapes;
    const std::uint32_t count = host.MemCount(ILHost::kILLineArray, window);
    // A record size other than ILLine's would put the field offsets below on the wrong bytes, so
    // such an array gives no shapes, just like an empty one.
    if (count == 0 || host.MemRecordSize(ILHost::kILLineArray, window) != sizeof(ILLine)) {
        return shapes;
    }
    const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, 0, count);
    const ILBlockView view = host.BlockLock(block);
    if (!view.data) {
        return shapes;
    }
    // The block may hold fewer whole records than the count promised; only those that fit are
    // read, so shapes can be shorter than lineCount. That is why the selection functions take the
    // smaller of the two.
    const std::size_t n = std::min<std::size_t>(count, view.size / sizeof(ILLine));
    shapes.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = view.data + i * sizeof(ILLine);
        // Read as signed so that a stored 0 or -3 becomes 1 row instead of nothing or a huge
        // unsigned count.
        const std::int16_t rows = ILGetI16(p + offsetof(ILLine, rows));
        shapes[i].rows = static_cast<std::uint16_t>(std::max<std::int16_t>(1, rows));
        const char* instruction = reinterpret_cast<const char*>(p + offsetof(ILLine, instruction));
        // A continuation is a record whose instruction is exactly "@". Record 0 is never one,
        // whatever it holds, so the walk back in ILLineStartOf ends on a line start.
        shapes[i].continuation = i > 0 && instruction[0] == '@' && instruction[1] == 0;
    }
    host.BlockUnlock(block);
    return shapes;
}

std::uint32_t ILLineStartOf(const ILRecordShapes& shapes, std::uint32_t index)
{
    if (shapes.empty()) {
        return 0;
    }
    // An index past the end counts as the last record, so callers may pass a target that
    // overshoots.
    index = std::min<std::uint32_t>(index, static_cast<std::uint32_t>(shapes.size() - 1));
    while (index > 0 && shapes[index].continuation) {
        --index;
    }
    return index;
}

std::uint32_t ILRowsAt(const ILRecordShapes& shapes, std::uint32_t index)
{
    if (index >= shapes.size()) {
        return 1;
    }
    // A row count cannot reach past the array: with 10 records, a line at index 8 that claims 5
    // rows gives 2.
    const std::uint32_t left = static_cast<std::uint32_t>(shapes.size()) - index;
    return std::clamp<std::uint32_t>(shapes[index].rows, 1, left);
}

// Resets the range but neither frees the clip copy nor touches selAnchor and selCount; these mean
// nothing until a new selection sets them. CancelILSelection is the one that drops the copy too.
void ClearILSelection(ILEditState& state)
{
    state.blockSelected = 0;
    state.selFirst = -1;
    state.selLast = -1;
    state.selState = 255;
}

bool CancelILSelection(ILHost& host, ILEditState& state)
{
    // Taken before the clearing, which would wipe the evidence. A range without a marked block
    // counts as well.
    const bool had = state.blockSelected != 0 || state.selFirst != -1 || state.selLast != -1;
    ClearILSelection(state);
    FreeILSelectionCopy(host, state);
    // Cut, Copy and Delete stay offered: without a block they act on the caret line. Greyed here, an
    // environment that sets its items' states only when a menu opens would leave Ctrl+C and Ctrl+X
    // doing nothing on the line the caret went to.
    return had;
}

// Moves the caret to the start of the line that holds index, clamped to the last record, and ends
// the selection. The result is CancelILSelection's: whether there was a selection to remove.
bool PlaceILCaret(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t index)
{
    const ILRecordShapes shapes = ReadILRecordShapes(host, window);
    const std::uint32_t highest = state.lineCount ? state.lineCount - 1 : 0;
    state.caretLine = ILLineStartOf(shapes, std::min(index, highest));
    state.caretRows = ILRowsAt(shapes, state.caretLine);
    return CancelILSelection(host, state);
}

bool IsWholeILLineRange(const ILRecordShapes& shapes, std::uint32_t lineCount, int first, int last)
{
    const int n = static_cast<int>(std::min<std::size_t>(lineCount, shapes.size()));
    const int lo = std::min(first, last);
    const int hi = std::max(first, last);
    // Record n - 1 is the trailing record and may not be in a block. The limit also keeps hi + 1 a
    // valid index for the test below.
    if (lo < 0 || hi > n - 2) {
        return false;
    }
    // Whole lines means that the range starts on a line start and that the record after it starts
    // another line. With a two-row line at 0 and 1 and a line at 2, the range 0 to 1 passes, while
    // 0 to 0 fails because record 1 is a continuation.
    return !shapes[static_cast<std::size_t>(lo)].continuation && !shapes[static_cast<std::size_t>(hi + 1)].continuation;
}

namespace {

// The rows of the line starting at record i as a signed number for the range arithmetic.
int SelRowsOf(const ILRecordShapes& shapes, int i)
{
    return i < 0 ? 1 : static_cast<int>(ILRowsAt(shapes, static_cast<std::uint32_t>(i)));
}

// Targets such as c - V may be negative; they land on the first line.
int SelLineStartOf(const ILRecordShapes& shapes, int i)
{
    return i <= 0 ? 0 : static_cast<int>(ILLineStartOf(shapes, static_cast<std::uint32_t>(i)));
}

// The moving end goes up to a line above: everything from the record after it to the anchor's line.
void SelectAboveAnchor(ILEditState& state, const ILRecordShapes& shapes, int t)
{
    state.selLast = t + SelRowsOf(shapes, t);
    state.selState = 0;
}

} // namespace

// Extends or shrinks the selection for one key and returns 0 when there is nothing to select from,
// otherwise 1, also when the selection was cancelled. caretLine is only read here: moving the
// caret to the target line is left to the caller, and the next key relies on that, since it
// measures from the caret again.
int ExtendILSelectionByKey(ILEditState& state, const ILRecordShapes& shapes, int key)
{
    const int n = static_cast<int>(std::min<std::size_t>(state.lineCount, shapes.size()));
    // With one record there is only the trailing one, which cannot be selected.
    if (n <= 1) {
        ClearILSelection(state);
        return 0;
    }
    const int c = std::min(static_cast<int>(state.caretLine), n - 1);
    const int caretRows = SelRowsOf(shapes, c);
    const int V = static_cast<int>(state.visibleRows);
    // A range without a block is the caret line a copy stood in with, not the start of one: the
    // selection starts afresh at the caret.
    const bool none = state.selFirst == -1 || state.blockSelected == 0;
    if (none) {
        state.selState = 255;
    }
    // Where a selection upward starts: the caret line's last record, or from the trailing record the
    // line before it.
    auto startUpward = [&] {
        if (c == n - 1) {
            state.selFirst = n - 2;
            state.selAnchor = static_cast<std::uint32_t>(SelLineStartOf(shapes, n - 2));
        } else {
            state.selFirst = c + caretRows - 1;
            state.selAnchor = static_cast<std::uint32_t>(c);
        }
    };
    auto startDownward = [&] {
        state.selFirst = c;
        state.selAnchor = static_cast<std::uint32_t>(c);
    };
    auto cancel = [&] {
        ClearILSelection(state);
        return 1;
    };
    // Holds the old anchor at this point, so the cases that start a fresh selection set it again
    // afterwards.
    int a = static_cast<int>(state.selAnchor);
    switch (key) {
    case kILKeyUp: {
        if (none) {
            // The only record passed on the way up would be the trailing one, so there is nothing
            // to select.
            if (c == n - 1) {
                ClearILSelection(state);
                return 0;
            }
            startUpward();
            a = static_cast<int>(state.selAnchor);
        }
        const int t = SelLineStartOf(shapes, c - 1);
        // Going up shrinks a downward selection. With one-row lines, the anchor at 3 and the caret
        // at 6, t is 5 and the range becomes 3 to 4; on reaching the anchor nothing is left and
        // the selection is cancelled.
        if (state.selState == 1) {
            if (t == a) {
                return cancel();
            }
            if (t > a) {
                state.selLast = t - 1;
            } else {
                // Past the anchor the direction turns, so the anchor's end moves from the first to
                // the last record of its line, keeping that line wholly inside.
                state.selFirst = a + SelRowsOf(shapes, a) - 1;
                SelectAboveAnchor(state, shapes, t);
            }
        } else {
            SelectAboveAnchor(state, shapes, t);
        }
        break;
    }
    case kILKeyDown: {
        if (none) {
            startDownward();
            a = c;
        }
        const int t = std::min(c + caretRows, n - 1);
        // The mirror of Up: with one-row lines, the anchor at 6 and the caret at 3, t is 4 and the
        // range becomes 6 to 5. A fresh start still has selState 255 and takes the other branch.
        if (state.selState == 0) {
            if (t == a) {
                return cancel();
            }
            if (t < a) {
                state.selLast = t + SelRowsOf(shapes, t);
            } else {
                state.selState = 1;
                state.selFirst = a;
                state.selLast = t - 1;
            }
        } else {
            state.selLast = t == n - 1 ? n - 2 : t - 1;
            state.selState = 1;
        }
        break;
    }
    case kILKeyPgUp: {
        if (none) {
            startUpward();
            a = static_cast<int>(state.selAnchor);
        }
        const int t = SelLineStartOf(shapes, c - V);
        if (state.selState == 1) {
            if (t == a) {
                return cancel();
            }
            if (t < a) {
                state.selFirst = a + SelRowsOf(shapes, a) - 1;
                SelectAboveAnchor(state, shapes, t);
            } else {
                state.selLast = t - 1;
            }
        } else {
            SelectAboveAnchor(state, shapes, t);
        }
        break;
    }
    case kILKeyPgDn: {
        if (none) {
            startDownward();
            a = c;
        }
        int t = c + V;
        if (t >= n) {
            t = n - 1;
        } else {
            // A page may end inside a line, so the target goes on to the next line start: if
            // record 12 is a continuation and 13 is not, t is 13 and a downward range ends at 12.
            while (t < n - 1 && shapes[static_cast<std::size_t>(t)].continuation) {
                ++t;
            }
        }
        if (state.selState == 0) {
            if (t == a) {
                return cancel();
            }
            if (a > t) {
                state.selLast = t + SelRowsOf(shapes, t);
            } else {
                state.selState = 1;
                state.selFirst = a;
                state.selLast = t == n - 1 ? n - 2 : t - 1;
            }
        } else {
            state.selLast = t == n - 1 ? n - 2 : t - 1;
            state.selState = 1;
        }
        break;
    }
    case kILKeyHome:
        // An upward selection keeps its anchor; a downward one is given up and begins anew from
        // the caret line.
        if (none || state.selState == 1) {
            startUpward();
        }
        state.selLast = SelRowsOf(shapes, 0);
        state.selState = 0;
        break;
    case kILKeyEnd:
        if (none || state.selState == 0) {
            startDownward();
        }
        state.selLast = n - 2;
        state.selState = 1;
        break;
    default: return 1;
    }
    // Moving up onto the anchor's own line from the trailing record (or from the first line) leaves
    // no whole line between the caret and the anchor: the table's ends would then take the last row
    // of that line and the trailing record, a half line that a paste could not make whole again.
    if (!IsWholeILLineRange(shapes, static_cast<std::uint32_t>(n), state.selFirst, state.selLast)) {
        return cancel();
    }
    // Both ends are included and either may be the larger: selFirst 7 and selLast 4 give 4
    // records.
    state.selCount = static_cast<std::uint32_t>(std::abs(state.selFirst - state.selLast) + 1);
    state.blockSelected = 1;
    return 1;
}

// Turns the pointer's row, counted from topLine, into direction and distance from the caret for
// SelectILBlockByDrag. Returns the row to mark up to, or -1 while the pointer is on the caret's
// row. blockSelected is only provisional here; SelectILBlockByDrag settles it.
int TrackILDrag(ILDragState& drag, ILEditState& state, int row)
{
    const int caretRow = static_cast<int>(state.caretLine) - static_cast<int>(state.topLine);
    if (row > caretRow) {
        // Below the text the row stops at the trailing record: 20 records with topLine 10 allow at
        // most row 9.
        row = std::min(row, static_cast<int>(state.lineCount) - 1 - static_cast<int>(state.topLine));
    }
    if (row > caretRow) {
        drag.direction = 1;
        drag.distance = row - caretRow;
    } else if (row < caretRow) {
        drag.direction = -1;
        drag.distance = caretRow - row;
    } else {
        drag.distance = 0;
    }
    drag.lastFrameRow = row;
    if (row != caretRow) {
        state.blockSelected = 1;
        return row;
    }
    return -1;
}

// Makes the range from a drag's direction and distance and, unlike the key function, moves the
// caret itself. Returns 1 when a block was marked, 0 otherwise.
int SelectILBlockByDrag(ILEditState& state, const ILRecordShapes& shapes, int direction, int distance)
{
    const int n = static_cast<int>(std::min<std::size_t>(state.lineCount, shapes.size()));
    const int c = static_cast<int>(state.caretLine);
    const int caretRows = SelRowsOf(shapes, c);
    if (distance <= 0 || n <= 1 || c >= n - 1 || (direction != 1 && direction != -1)) {
        state.blockSelected = 0;
        return 0;
    }
    if (direction == 1) {
        // The pointer is still within the caret's own line, so no whole line has been passed.
        if (distance < caretRows) {
            state.blockSelected = 0;
            return 0;
        }
        state.selState = 1;
        state.selFirst = c;
        // The line under the pointer stays out and receives the caret. From c = 3 with distance 4,
        // if record 7 belongs to a line starting at 6, the range is 3 to 5 and the caret goes to
        // 6.
        int last = SelLineStartOf(shapes, std::min(c + distance, n - 1));
        if (last != 0) {
            --last;
        }
        state.selLast = last;
        state.caretLine = static_cast<std::uint32_t>(last + 1);
    } else {
        state.selState = 0;
        state.selFirst = c + caretRows - 1;
        const int t = std::max(0, c - distance);
        if (!shapes[static_cast<std::size_t>(t)].continuation) {
            state.selLast = t + SelRowsOf(shapes, t);
        } else {
            // The pointer is inside a line of several records; the range begins after that line's
            // last row, while the caret goes to its start.
            int next = t;
            while (next < n - 1 && shapes[static_cast<std::size_t>(next)].continuation) {
                ++next;
            }
            state.selLast = next;
        }
        state.caretLine = static_cast<std::uint32_t>(SelLineStartOf(shapes, t));
    }
    if (!IsWholeILLineRange(shapes, static_cast<std::uint32_t>(n), state.selFirst, state.selLast)) {
        ClearILSelection(state);
        // The caret was already moved above, so a refused range has to put it back.
        state.caretLine = static_cast<std::uint32_t>(c);
        return 0;
    }
    state.caretRows = ILRowsAt(shapes, state.caretLine);
    state.selAnchor = static_cast<std::uint32_t>(c);
    state.selCount = static_cast<std::uint32_t>(std::abs(state.selFirst - state.selLast) + 1);
    state.blockSelected = 1;
    return 1;
}

// Builds the clip block for the current range and leaves it in state.hSelCopy. Returns 0 with no
// copy held when there is no range, the records cannot be read or memory runs out.
int BuildILSelectionCopy(ILHost& host, ILWindowId window, ILEditState& state)
{
    FreeILSelectionCopy(host, state);
    if (state.selFirst < 0 || state.selLast < 0) {
        return 0;
    }
    const auto first = static_cast<std::uint32_t>(std::min(state.selFirst, state.selLast));
    const std::uint32_t count = state.selCount;
    std::vector<ILLine> lines;
    // The sum is taken in 64 bits so that a large first plus count cannot wrap round and pass the
    // test.
    if (count == 0 || std::uint64_t{first} + count > host.MemCount(ILHost::kILLineArray, window) ||
        !ILLineStore::ReadILLines(host, window, first, count, lines)) {
        return 0;
    }
    // The variables the copied operands name travel with the records, so that a paste into another
    // program can declare them there.
    std::uint32_t vars = 0;
    ILBlockId copy = 0;
    // Each accepted name may come back as a different block, so the newest one is kept; a 0 leaves
    // the block gathered so far in place.
    auto offer = [&](const std::string& name) {
        if (const ILBlockId moved = host.AddVariable(window, name, vars, copy)) {
            copy = moved;
        }
    };
    // A member (a.b) or an element (a[3], a.b[3], a[i]) is no declaration of its own: what the
    // program declares is its instance or its array (and a named index), so those are the names
    // the copy carries, whatever the environment makes of a whole reference.
    for (const ILLine& line : lines) {
        const std::string operand = ILGetText(line.operand);
        const int tokenClass = host.lex1(window, 1, operand).tokenClass;
        if (tokenClass == 105 || tokenClass == 106 || tokenClass == 107) {
            const ILOperandRef ref = SplitILOperandRef(operand);
            offer(ref.instance.empty() ? ref.member : ref.instance);
            if (tokenClass == 106) {
                offer(ref.index);
            }
        } else {
            offer(operand);
        }
    }
    state.selCopyVars = vars;
    // The records follow whatever the variables took up. Without variables the block is just
    // header and records, so 3 lines of 65 bytes add 195 bytes to the header.
    const std::size_t recordBytes = std::size_t{count} * sizeof(ILLine);
    std::size_t head = sizeof(ILClipBlockHeader);
    bool made = false;
    if (copy == 0) {
        copy = host.BlockAlloc(head + recordBytes);
        made = copy != 0;
    } else {
        head = host.clip_data_size(copy);
        made = head >= sizeof(ILClipBlockHeader) && host.BlockReAlloc(copy, head + recordBytes);
    }
    const std::size_t at = made ? host.clip_data_size2(copy) : 0;
    const ILBlockView to = made ? host.BlockLock(copy) : ILBlockView{};
    // The records must begin after the header and end within the block, otherwise the copying
    // below would write over the header or past the end.
    if (!to.data || at < sizeof(ILClipBlockHeader) || at + recordBytes > to.size) {
        if (to.data) {
            host.BlockUnlock(copy);
        }
        host.BlockFree(copy);
        state.selCopyVars = 0;
        host.ILMessageBox(kILStrNoMemory, ILLoadString(kILStrNoMemory), ILLoadString(kILStrCaption),
                          kILMbOk | kILMbIconStop);
        return 0;
    }
    // Cleared before the tag and count are stored, so that header fields not set here do not keep
    // old bytes. The first four bytes stay as they are.
    std::memset(to.data + 4, 0, sizeof(ILClipBlockHeader) - 4);
    std::memcpy(to.data + offsetof(ILClipBlockHeader, tag), "IL", 2);
    ILPutU32(to.data + offsetof(ILClipBlockHeader, count), count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each record is built anew from zero: only the row count and the three texts travel, and
        // any other field is pasted as 0.
        ILLine record{};
        record.rows = lines[i].rows;
        ILSetText(record.instruction, ILGetText(lines[i].instruction));
        ILSetText(record.operand, ILGetText(lines[i].operand));
        ILSetText(record.comment, ILGetText(lines[i].comment));
        ILStoreRecord(to.data + at + std::size_t{i} * sizeof(ILLine), record);
    }
    host.BlockUnlock(copy);
    // From here on the state owns the block, until FreeILSelectionCopy releases it.
    state.hSelCopy = copy;
    state.selCopySize = static_cast<std::uint32_t>(head + recordBytes);
    return 1;
}

// Setting the handle to 0 makes a second call free nothing. The selected range itself is left
// alone.
void FreeILSelectionCopy(ILHost& host, ILEditState& state)
{
    if (state.hSelCopy) {
        host.BlockFree(state.hSelCopy);
    }
    state.hSelCopy = 0;
    state.selCopySize = 0;
    state.selCopyVars = 0;
}
