#pragma once
// Block selection of whole lines in the line window: extended by Shift with a paging or arrow key
// before the caret moves, or made by dragging the mouse from the caret row. The range lives in the
// edit state (selFirst and selLast in either order, selAnchor, selState, selCount, blockSelected);
// the caret always stays just outside it and the trailing empty record is never selected.
//
// The rules work on the edit state and the records' shapes only, so their tables can be checked
// without a window; the line window repaints, rebuilds the selection copy and sets the menus.
#include "ileditor/host/ILHost.h"

#include <cstdint>
#include <vector>

struct ILEditState;

// What a line window needs to know of one record to move over lines: its `rows` and whether it is a
// continuation ("@") record of the line before it.
struct ILRecordShape {
    std::uint16_t rows = 1;
    bool continuation = false;
};
using ILRecordShapes = std::vector<ILRecordShape>;

// The shapes of the line array's records (empty when the array cannot be read).
ILRecordShapes ReadILRecordShapes(ILHost& host, ILWindowId window);
// The first record of the line that holds record index (walks back over "@" records).
std::uint32_t ILLineStartOf(const ILRecordShapes& shapes, std::uint32_t index);
// The rows of the line starting at record index, at least 1 and bounded by the records after it.
std::uint32_t ILRowsAt(const ILRecordShapes& shapes, std::uint32_t index);

// The drag of the mouse from the caret row (one for all line windows: one is worked at a time).
struct ILDragState {
    bool dragging = false;
    int direction = 0;     // +1 below the caret row, -1 above, 0 none
    int distance = 0;      // rows from the caret row
    int lastFrameRow = -1; // the row framed last, -1 none
};

// Drops the selection (blockSelected 0, no ends, selState 255).
void ClearILSelection(ILEditState& state);
// Drops the selection with its copy. True when there was a range to drop (a block, or the caret
// line a copy stood in with).
bool CancelILSelection(ILHost& host, ILEditState& state);
// Puts the caret on the line that holds record index without extending the selection: every move
// that is not a Shift key or a drag (go to line, find, find next, replace, a click, a jump from the
// environment or to a stop of the PLC) comes here. A block selection is cancelled on the way, since
// the caret no longer lies just outside it: left standing, the next line command would act on rows
// the user has left, often out of sight. True when a selection was cancelled (the rows to repaint).
bool PlaceILCaret(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t index);

// Whether the records first..last (either order) of a line array of lineCount records are whole
// lines: the range begins at a line start, ends just before one (or before the trailing record) and
// never takes the trailing record. A range of anything less would cut a line in two on copy or paste.
bool IsWholeILLineRange(const ILRecordShapes& shapes, std::uint32_t lineCount, int first, int last);

// Shift with key (kILKeyUp, ...) extends the selection before the caret moves: 1 go on, 0 the key
// does nothing. A rule that cancels the selection also gives 1.
int ExtendILSelectionByKey(ILEditState& state, const ILRecordShapes& shapes, int key);

// One mouse move of a drag at viewport row `row` (y / rowHeight; negative above the window); the
// caret row is caretLine - topLine. Sets direction, distance and the frame row; a row other than the
// caret row sets blockSelected. Returns the row that the frame now marks (-1 none).
int TrackILDrag(ILDragState& drag, ILEditState& state, int row);

// The release of a drag that set blockSelected: the selection from the caret line to the row let go;
// 1 a selection was made, 0 none (blockSelected then 0). The caret goes just outside the selection.
int SelectILBlockByDrag(ILEditState& state, const ILRecordShapes& shapes, int direction, int distance);

// The window's copy of the selected records as a clip block (hSelCopy, selCopySize, selCopyVars):
// rebuilt after every change of the range (selFirst, selLast, selCount, whether or not blockSelected
// is set), so that cut and copy find it ready. The variables that the operands name are gathered
// through the environment's AddVariable into the block's head. 0 when nothing is selected or memory
// runs out (then told with message 15383).
int BuildILSelectionCopy(ILHost& host, ILWindowId window, ILEditState& state);
void FreeILSelectionCopy(ILHost& host, ILEditState& state);
