#pragma once
// The line window's block editing: copy, cut, paste and delete of the block selection or the caret
// line through the environment's clip file, the comment rows inserted directly, and what must follow
// such a change: the undo events (ILUndo), the error marks and compiled ranges (ILSideTableUpkeep)
// and the environment's breakpoints.
//
// The record operations work on the window's line array and edit state only, so they can be checked
// without a window; HandleILBlockEditMessage runs them for the line window's messages and refreshes
// the window afterwards.
//
// A clip block: ILClipBlockHeader ("IL" and the record count), the variable definitions that the
// environment's AddVariable laid out, then count 65-byte ILLine records from clip_data_size2 on.
// Every clip block read back from the clip file is checked against its size before it is used.
#include "ileditor/host/ILHost.h"

#include <cstdint>
#include <string_view>
#include <vector>

class CILLineWindow;
struct ILLine;
struct ILEditState;

class ILBlockEdit {
public:
    static constexpr int kClipTypeLines = 3;

    // One row inserted before the caret line (the caret stays on its line): a comment line "^^" with
    // text, or a comment mark "^/*" (closing: "^*/"). 0 when the array is full (message 15491).
    static int InsertILCommentLine(ILHost& host, ILWindowId window, ILEditState& state, std::string_view text);
    static int InsertILCommentMark(ILHost& host, ILWindowId window, ILEditState& state, bool closing);

    // Deletes the selected records; the caret goes to where they were.
    static int DeleteILBlock(ILHost& host, ILWindowId window, ILEditState& state);
    // Deletes the caret line; 0 on the trailing record or an empty array.
    static int DeleteILCaretLine(ILHost& host, ILWindowId window, ILEditState& state);
    // Inserts the clip block's records before the caret line; 0 when the block is not sound. The
    // block's variable definitions are the paste request's to hand over (once, before its lines are
    // checked).
    static int PasteILBlock(ILHost& host, ILWindowId window, ILEditState& state, ILBlockId clip);
    // The block's record count; 0 when the block is not sound.
    static std::uint32_t GetILClipLineCount(ILHost& host, ILBlockId clip);
    // When the block holds an "END" record: endLine := position + its index.
    static void NoteILClipEndLine(ILHost& host, ILEditState& state, ILBlockId clip, std::uint32_t position);
    // Where the records of a clip block begin and how many it holds; false when the count does not
    // fit the block's size (or the head is not sound).
    static bool ClipRecordsOf(ILHost& host, ILBlockId clip, std::uint32_t& offset, std::uint32_t& count);
    // The same with the records themselves (texts ended within their fields); false as well when the
    // records do not form whole lines (ILClipRecords).
    static bool ReadILClipLines(ILHost& host, ILBlockId clip, std::uint32_t& offset, std::vector<ILLine>& lines);

    // The block selection (or the caret line, which then becomes the selection range without a block
    // being marked) into the clip file. 0 when there is nothing to copy.
    static int CopyILBlock(ILHost& host, ILWindowId window, ILEditState& state);
    // Deletes the block selection, recorded as undo event 24.
    static int RemoveILSelection(ILHost& host, ILWindowId window, ILEditState& state);
    // Pastes inserting (event 21, or 22 over a block selection) or replacing (22, or 23 for the caret
    // line; 0 on the trailing record without a block). The side tables follow.
    static int PasteILInsert(ILHost& host, ILWindowId window, ILEditState& state, ILBlockId clip);
    static int PasteILReplace(ILHost& host, ILWindowId window, ILEditState& state, ILBlockId clip);
    // The clip file's data as a new block (the caller frees it); 0 when the clip file does not open,
    // holds no IL records, or its data cannot be had.
    static ILBlockId ReadILClipFile(ILHost& host, ILWindowId window);
    // The type of the clip file's data, -1 when the clip file does not open.
    static int GetILClipDataType(ILHost& host, ILWindowId window);

    // The block selection, the breakpoints and the side tables follow a change at record at (rows of the line affected,
    // delta the change of lineCount, mode as ILSideTableUpkeep's; an undo's breakpoints follow its
    // own change, told by ILUndo).
    static void FollowILEdit(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t at, std::uint32_t rows,
                             std::int32_t delta, int mode);
    static void FollowILSideTables(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t at,
                                   std::uint32_t rows, std::int32_t delta, int mode);
    static void FollowILSelection(ILEditState& state, std::uint32_t at, std::uint32_t rows, std::int32_t delta,
                                  int mode);
    // The environment's breakpoints and the window's copy of them follow records replaced at at:
    // removed records went (their breakpoints with them), inserted ones came in their place (with
    // none), and every later line moves with the difference.
    static void FollowILBreakPoints(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t at,
                                    std::uint32_t removed, std::uint32_t inserted);
    // The line at at was written anew with other rows: its breakpoint stays on it while it is still a
    // statement (a label or a whole-line comment has no code to stop at), later lines move.
    static void FollowILRewrittenLine(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t at,
                                      std::uint32_t oldRows, std::uint32_t newRows);

private:
    // One move by the environment's rule (delta < 0: -delta records deleted at at).
    static void MoveILBreakPoints(ILHost& host, ILWindowId window, ILEditState& state, std::int32_t at,
                                  std::int32_t delta);
    static int InsertRow(ILHost& host, ILWindowId window, ILEditState& state, std::string_view instruction,
                         std::string_view comment);
    static void RefreshCaretRows(ILHost& host, ILWindowId window, ILEditState& state);
};

// True when the message is one of these requests of the line window; its result is then in `result`.
bool HandleILBlockEditMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
                              std::intptr_t& result);
