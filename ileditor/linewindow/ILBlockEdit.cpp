#include "ileditor/linewindow/ILBlockEdit.h"

#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/linewindow/ILBlockSelection.h"
#include "ileditor/files/ILClipRecords.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/files/ILEndGuards.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/shell/ILShellLink.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/files/ILSideTableUpkeep.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/linewindow/ILUndo.h"
#include "ileditor/entry/ILEntryWriter.h"
#include "ileditor/entry/ILValidation.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/files/ILBreakRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum : int {
    kIlBlockStrCapacity = 15491,
    kIlBlockStrUnsound = 15368,
};

void IlBlockShowStop(ILHost& host, int stringId, std::string_view arg = {}, std::string_view arg2 = {})
{
    host.ILMessageBox(stringId, FormatILMessage(stringId, arg, arg2), ILLoadString(kILStrCaption),
                      kILMbOk | kILMbIconStop);
}

std::uint32_t IlBlockFirstSelected(const ILEditState& state)
{
    return static_cast<std::uint32_t>(std::max(0, std::min(state.selFirst, state.selLast)));
}

// The caret on the trailing record (or no records at all): no line to copy, delete or replace.
bool IlBlockCaretOnTrailing(const ILEditState& state)
{
    return state.lineCount == 0 || state.caretLine + 1 >= state.lineCount;
}

// How lineCount changed since it was oldCount.
std::int32_t IlBlockDelta(const ILEditState& state, std::uint32_t oldCount)
{
    return static_cast<std::int32_t>(state.lineCount) - static_cast<std::int32_t>(oldCount);
}

// The undo copy of the lines a change takes away: recorded as an undo event once the change is made,
// removed when it fails. Without a copy (the history refused it) nothing is recorded.
class CILBlockUndoLines {
public:
    CILBlockUndoLines(ILHost& host, ILWindowId window, const ILEditState& state, int code)
        : m_host(host), m_window(window)
    {
        ILUndo::SaveILUndoLines(host, window, state, code, m_file);
    }
    void Discard() const
    {
        if (!m_file.empty()) {
            std::remove(m_file.c_str());
        }
    }
    void Record(std::uint32_t at, std::uint32_t inserted, std::uint32_t saved, int code) const
    {
        if (!m_file.empty()) {
            ILUndo::AddILUndoEvent(m_host, m_window, at, inserted, saved, m_file, code);
        }
    }

private:
    ILHost& m_host;
    ILWindowId m_window;
    std::string m_file;
};

} // namespace

// ---- Record operations.

void ILBlockEdit::RefreshCaretRows(ILHost& host, ILWindowId window, ILEditState& state)
{
    std::vector<ILLine> lines;
    state.caretRows = ILLineStore::ReadILLines(host, window, state.caretLine, 1, lines)
                          ? static_cast<std::uint32_t>(std::clamp<std::int16_t>(lines[0].rows, 1, 32000))
                          : 1;
}

int ILBlockEdit::InsertRow(ILHost& host, ILWindowId window, ILEditState& state, std::string_view instruction,
                           std::string_view comment)
{
    if (state.lineCount == 0 || state.caretLine >= state.lineCount) {
        return 0;
    }
    if (state.lineCount + 1 > kILMaxLineRecords) {
        IlBlockShowStop(host, kIlBlockStrCapacity);
        return 0;
    }
    const ILLine row = ILMakeLine(1, instruction, {}, comment);
    const ILBlockId block = host.BlockAlloc(sizeof(ILLine));
    const ILBlockView bytes = host.BlockLock(block);
    if (!bytes.data) {
        host.BlockFree(block);
        return 0;
    }
    ILStoreRecord(bytes.data, row);
    host.BlockUnlock(block);
    const int inserted = host.MemInsert(ILHost::kILLineArray, window, state.caretLine, 1, block, 0);
    host.BlockFree(block);
    if (!inserted) {
        return 0;
    }
    state.lineCount += 1;
    state.caretLine += 1;
    RefreshCaretRows(host, window, state);
    return 1;
}

int ILBlockEdit::InsertILCommentLine(ILHost& host, ILWindowId window, ILEditState& state, std::string_view text)
{
    return InsertRow(host, window, state, "^^", text);
}

int ILBlockEdit::InsertILCommentMark(ILHost& host, ILWindowId window, ILEditState& state, bool closing)
{
    return InsertRow(host, window, state, closing ? "^*/" : "^/*", {});
}

int ILBlockEdit::DeleteILBlock(ILHost& host, ILWindowId window, ILEditState& state)
{
    if (state.selFirst < 0 || state.selLast < 0 || state.lineCount == 0) {
        return 0;
    }
    const std::uint32_t first = IlBlockFirstSelected(state);
    // The trailing record is never part of a selection.
    if (state.selCount == 0 || first >= state.lineCount - 1 || state.selCount > state.lineCount - 1 - first) {
        return 0;
    }
    if (!host.MemDelete(ILHost::kILLineArray, window, first, state.selCount)) {
        return 0;
    }
    state.lineCount -= state.selCount;
    state.caretLine = std::min(first, state.lineCount - 1);
    RefreshCaretRows(host, window, state);
    return 1;
}

int ILBlockEdit::DeleteILCaretLine(ILHost& host, ILWindowId window, ILEditState& state)
{
    if (IlBlockCaretOnTrailing(state)) {
        return 0;
    }
    std::vector<ILLine> lines;
    if (!ILLineStore::ReadILLines(host, window, state.caretLine, 1, lines)) {
        return 0;
    }
    const std::uint32_t rows = std::min<std::uint32_t>(
        static_cast<std::uint32_t>(std::max<std::int16_t>(lines[0].rows, 1)), state.lineCount - 1 - state.caretLine);
    if (!host.MemDelete(ILHost::kILLineArray, window, state.caretLine, rows)) {
        return 0;
    }
    state.lineCount -= rows;
    state.caretLine = std::min(state.caretLine, state.lineCount - 1);
    RefreshCaretRows(host, window, state);
    return 1;
}

bool ILBlockEdit::ReadILClipLines(ILHost& host, ILBlockId clip, std::uint32_t& offset, std::vector<ILLine>& lines)
{
    offset = 0;
    lines.clear();
    const std::uint32_t head = host.clip_data_size2(clip);
    const ILBlockView view = host.BlockLock(clip);
    if (!view.data) {
        return false;
    }
    const bool sound = ILClipRecords::Parse(view.data, view.size, head, lines) == ILClipRecords::Fault::None;
    host.BlockUnlock(clip);
    if (sound) {
        offset = head;
    }
    return sound;
}

bool ILBlockEdit::ClipRecordsOf(ILHost& host, ILBlockId clip, std::uint32_t& offset, std::uint32_t& count)
{
    std::vector<ILLine> lines;
    const bool sound = ReadILClipLines(host, clip, offset, lines);
    count = static_cast<std::uint32_t>(lines.size());
    return sound;
}

std::uint32_t ILBlockEdit::GetILClipLineCount(ILHost& host, ILBlockId clip)
{
    std::uint32_t offset = 0;
    std::uint32_t count = 0;
    return ClipRecordsOf(host, clip, offset, count) ? count : 0;
}

void ILBlockEdit::NoteILClipEndLine(ILHost& host, ILEditState& state, ILBlockId clip, std::uint32_t position)
{
    std::uint32_t offset = 0;
    std::uint32_t count = 0;
    if (!ClipRecordsOf(host, clip, offset, count)) {
        return;
    }
    const ILBlockView view = host.BlockLock(clip);
    if (!view.data) {
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto line = ILLoadRecord<ILLine>(view.data + offset + std::size_t{i} * sizeof(ILLine));
        if (ILGetText(line.instruction) == "END" && position + i < ILLineStore::kNoEndLine) {
            state.endLine = static_cast<std::uint16_t>(position + i);
            break;
        }
    }
    host.BlockUnlock(clip);
}

int ILBlockEdit::PasteILBlock(ILHost& host, ILWindowId window, ILEditState& state, ILBlockId clip)
{
    std::uint32_t offset = 0;
    std::uint32_t count = 0;
    if (!ClipRecordsOf(host, clip, offset, count) || count == 0 || state.caretLine >= state.lineCount ||
        state.lineCount + count > kILMaxLineRecords) {
        return 0;
    }
    if (!host.MemInsert(ILHost::kILLineArray, window, state.caretLine, count, clip, offset)) {
        return 0;
    }
    state.lineCount += count;
    state.caretLine += count;
    RefreshCaretRows(host, window, state);
    return 1;
}

int ILBlockEdit::CopyILBlock(ILHost& host, ILWindowId window, ILEditState& state)
{
    // The copy is made here, for a selected block too (whose copy was made when it was selected): the
    // declarations the clip carries are those the program has at the copy, a variable having maybe
    // been changed since the selection, as typing the lines elsewhere would take them.
    if (!state.blockSelected) {
        if (IlBlockCaretOnTrailing(state)) {
            return 0;
        }
        // The caret line stands in for the selection, without a block being marked.
        state.selFirst = static_cast<std::int32_t>(state.caretLine);
        state.selLast = static_cast<std::int32_t>(state.caretLine + std::max<std::uint32_t>(1, state.caretRows) - 1);
        state.selCount = std::max<std::uint32_t>(1, state.caretRows);
        if (!BuildILSelectionCopy(host, window, state)) {
            return 1;
        }
    } else if (!BuildILSelectionCopy(host, window, state)) {
        return 1;
    }
    if (!host.OpenClipFile(window)) {
        return 1;
    }
    host.EmptyClipFile(window);
    host.SetClipFileData(window, kClipTypeLines, state.hSelCopy, state.selCopySize);
    host.CloseClipFile(window);
    return 1;
}

void ILBlockEdit::FollowILEdit(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t at,
                               std::uint32_t rows, std::int32_t delta, int mode)
{
    FollowILSelection(state, at, rows, delta, mode);
    switch (mode) {
    case ILSideTableUpkeep::kInserted:
        if (delta > 0) {
            FollowILBreakPoints(host, window, state, at, 0, static_cast<std::uint32_t>(delta));
        }
        break;
    case ILSideTableUpkeep::kDeleted:
        if (delta < 0) {
            FollowILBreakPoints(host, window, state, at, static_cast<std::uint32_t>(-delta), 0);
        }
        break;
    case ILSideTableUpkeep::kReplaced:
    case ILSideTableUpkeep::kRewritten: {
        const std::uint32_t oldRows = std::max<std::uint32_t>(rows, 1);
        const std::int64_t newRows = std::max<std::int64_t>(std::int64_t{oldRows} + delta, 1);
        FollowILRewrittenLine(host, window, state, at, oldRows, static_cast<std::uint32_t>(newRows));
        break;
    }
    default: break; // an undo tells its own change (ILUndo::Change)
    }
    FollowILSideTables(host, window, state, at, rows, delta, mode);
}

void ILBlockEdit::FollowILSelection(ILEditState& state, std::uint32_t at, std::uint32_t rows, std::int32_t delta,
                                    int mode)
{
    // A block selection names records: an edit wholly above it moves it with its lines, one below
    // it leaves it, and one inside it leaves no block of whole lines to name. Left on its old
    // numbers, a cut after a line typed above would take records of two lines.
    if (!state.blockSelected || state.selFirst < 0 || state.selLast < 0)
        return;
    std::int64_t editEnd = 0; // the first record after the records the edit took or rewrote
    switch (mode) {
    case ILSideTableUpkeep::kInserted: editEnd = at; break;
    case ILSideTableUpkeep::kDeleted: editEnd = std::int64_t{at} + std::max<std::int32_t>(-delta, 0); break;
    case ILSideTableUpkeep::kReplaced:
    case ILSideTableUpkeep::kRewritten: editEnd = std::int64_t{at} + std::max<std::uint32_t>(rows, 1); break;
    default: return; // an undo drops the selection itself
    }
    const std::int64_t lo = std::min(state.selFirst, state.selLast);
    const std::int64_t hi = std::max(state.selFirst, state.selLast);
    if (std::int64_t{at} > hi)
        return;
    if (editEnd <= lo && (mode != ILSideTableUpkeep::kInserted || std::int64_t{at} <= lo)) {
        state.selFirst += delta;
        state.selLast += delta;
        return;
    }
    ClearILSelection(state);
}

void ILBlockEdit::FollowILSideTables(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t at,
                                     std::uint32_t rows, std::int32_t delta, int mode)
{
    ILSideTableUpkeep::AdjustMPSRecords(host, state, static_cast<std::int32_t>(at), static_cast<std::int32_t>(rows),
                                        delta, mode);
    ILSideTableUpkeep::AdjustPCIRecords(host, window, state, static_cast<std::int32_t>(at),
                                        static_cast<std::int32_t>(rows), delta, mode);
}

namespace {
// One move of the environment's rule on a line index: a line in the records removed at at goes (-1),
// a line after them moves by delta.
std::int32_t IlBlockMovedLine(std::int32_t line, std::int32_t at, std::int32_t delta)
{
    if (line < at) {
        return line;
    }
    if (delta < 0 && line < at - delta) {
        return -1;
    }
    return line + delta;
}
} // namespace

void ILBlockEdit::MoveILBreakPoints(ILHost& host, ILWindowId window, ILEditState& state, std::int32_t at,
                                    std::int32_t delta)
{
    if (delta == 0) {
        return;
    }
    host.EditBreakPoint(window, state.hMonitorInfo, at, delta);
    // The window keeps its own copy of its breakpoints (the records and their lines): it follows the
    // environment's list by the same rule, so that marks and step decisions name the same lines.
    ChangeILBreakRecords(host, state.hBreakMem, kILBreakEntries, [&](ILBreakRecord& r) {
        if (!r.active) {
            return;
        }
        const std::int32_t moved = IlBlockMovedLine(r.position, at, delta);
        if (moved < 0) {
            r.active = 0;
            r.position = -1;
            if (state.breakCount > 0) {
                --state.breakCount;
            }
        } else {
            r.position = moved;
        }
    });
    for (std::int32_t& line : state.breakLines) {
        if (line >= 0) {
            line = IlBlockMovedLine(line, at, delta);
        }
    }
}

void ILBlockEdit::FollowILRewrittenLine(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t at,
                                        std::uint32_t oldRows, std::uint32_t newRows)
{
    // A breakpoint on the line stays on it; only the records after the line move, by the rows it
    // gained or lost at its end.
    if (newRows < oldRows) {
        FollowILBreakPoints(host, window, state, at + newRows, oldRows - newRows, 0);
    } else if (newRows > oldRows) {
        FollowILBreakPoints(host, window, state, at + oldRows, 0, newRows - oldRows);
    }
    // Rewritten as a label or a comment line it loses its breakpoint, as F9 sets none there: its
    // first record goes and comes back, which leaves every other breakpoint where it is.
    std::vector<ILLine> line;
    if (ILLineStore::ReadILLines(host, window, at, 1, line) && !line.empty()) {
        const std::string instruction = ILGetText(line[0].instruction);
        if (instruction == "#" || instruction == "^^") {
            FollowILBreakPoints(host, window, state, at, 1, 1);
        }
    }
}

void ILBlockEdit::FollowILBreakPoints(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t at,
                                      std::uint32_t removed, std::uint32_t inserted)
{
    // Removed first, then inserted: a breakpoint on a line that went goes with it, and the lines that
    // came in its place carry none.
    MoveILBreakPoints(host, window, state, static_cast<std::int32_t>(at), -static_cast<std::int32_t>(removed));
    MoveILBreakPoints(host, window, state, static_cast<std::int32_t>(at), static_cast<std::int32_t>(inserted));
}

int ILBlockEdit::RemoveILSelection(ILHost& host, ILWindowId window, ILEditState& state)
{
    const std::uint32_t first = IlBlockFirstSelected(state);
    const std::uint32_t n = state.selCount;
    const CILBlockUndoLines undo(host, window, state, ILUndo::kSelectionDeleted);
    if (!DeleteILBlock(host, window, state)) {
        undo.Discard();
        return 0;
    }
    undo.Record(first, 0, n, ILUndo::kSelectionDeleted);
    return 1;
}

int ILBlockEdit::PasteILInsert(ILHost& host, ILWindowId window, ILEditState& state, ILBlockId clip)
{
    const std::uint32_t n = GetILClipLineCount(host, clip);
    const std::uint32_t old = state.lineCount;
    if (n == 0) {
        return 0;
    }
    if (state.blockSelected) {
        const std::uint32_t first = IlBlockFirstSelected(state);
        const std::uint32_t k = state.selCount;
        if (old + n > kILMaxLineRecords + k) {
            return 0;
        }
        const CILBlockUndoLines undo(host, window, state, ILUndo::kSelectionReplaced);
        ILEndGuards::ForgetILEndLines(host, window, state, first, k);
        if (!DeleteILBlock(host, window, state)) {
            undo.Discard();
            return 0;
        }
        if (!PasteILBlock(host, window, state, clip)) {
            // The block is gone and nothing came in its place: undo can still bring it back.
            undo.Record(first, 0, k, ILUndo::kSelectionDeleted);
            return 0;
        }
        undo.Record(first, n, k, ILUndo::kSelectionReplaced);
        FollowILSideTables(host, window, state, first, k, IlBlockDelta(state, old), ILSideTableUpkeep::kReplaced);
        return 1;
    }
    const std::uint32_t c = state.caretLine;
    if (!PasteILBlock(host, window, state, clip)) {
        return 0;
    }
    ILUndo::AddILUndoEvent(host, window, c, n, 0, {}, ILUndo::kClipPasted);
    FollowILSideTables(host, window, state, c, 1, IlBlockDelta(state, old), ILSideTableUpkeep::kInserted);
    return 1;
}

int ILBlockEdit::PasteILReplace(ILHost& host, ILWindowId window, ILEditState& state, ILBlockId clip)
{
    if (state.blockSelected) {
        return PasteILInsert(host, window, state, clip);
    }
    if (IlBlockCaretOnTrailing(state)) {
        return 0;
    }
    const std::uint32_t n = GetILClipLineCount(host, clip);
    const std::uint32_t old = state.lineCount;
    const std::uint32_t c = state.caretLine;
    const std::uint32_t k = std::max<std::uint32_t>(1, state.caretRows);
    if (n == 0) {
        return 0;
    }
    const CILBlockUndoLines undo(host, window, state, ILUndo::kCaretLineReplaced);
    // The old line follows the pasted records and holds the caret; then it goes.
    if (!PasteILBlock(host, window, state, clip)) {
        undo.Discard();
        return 0;
    }
    ILEndGuards::ForgetILEndLine(host, window, state, state.caretLine);
    DeleteILCaretLine(host, window, state);
    undo.Record(c, n, k, ILUndo::kCaretLineReplaced);
    FollowILSideTables(host, window, state, c, k, IlBlockDelta(state, old), ILSideTableUpkeep::kReplaced);
    return 1;
}

int ILBlockEdit::GetILClipDataType(ILHost& host, ILWindowId window)
{
    if (!host.OpenClipFile(window)) {
        return -1;
    }
    const int type = host.GetClipFileDataType(window);
    host.CloseClipFile(window);
    return type;
}

ILBlockId ILBlockEdit::ReadILClipFile(ILHost& host, ILWindowId window)
{
    if (!host.OpenClipFile(window)) {
        return 0;
    }
    ILBlockId block = 0;
    if (host.GetClipFileDataType(window) == kClipTypeLines) {
        const std::uint32_t size = host.GetClipFileDataSize(window);
        block = size ? host.BlockAlloc(size) : 0;
        if (block && !host.GetClipFileData(window, block, size)) {
            host.BlockFree(block);
            block = 0;
        }
    }
    host.CloseClipFile(window);
    return block;
}

// ---- The line window's messages.

namespace {

enum : std::uint32_t {
    kIlBlockMsgCut = 0x44F,
    kIlBlockMsgCopy = 0x450,
    kIlBlockMsgPaste = 0x451,
    kIlBlockMsgDelete = 0x452,
    kIlBlockMsgVarChanged = 0x53A,
    kIlBlockMsgUndo = 0x1066,
};

// The requests of one message on the window; the state is locked for the length of the message.
class CILBlockRequests {
public:
    explicit CILBlockRequests(CILLineWindow& window)
        : m_window(window), m_host(window.Host()), m_id(window.Window()), m_lock(m_host, m_id)
    {
    }

    std::intptr_t Cut();
    std::intptr_t Copy();
    std::intptr_t Paste();
    std::intptr_t DeleteBlock(bool senderFollows);
    std::intptr_t Undo();
    std::intptr_t VariableChanged(const char* name);

private:
    // The END line stays out of a run-time edit: 0 (told with 16836) when the selection holds it.
    bool SelectionMayGo(const ILEditState& state);
    // A paste is an entry of its lines: the names the clip brings are declared here first, then
    // each line is checked as typing it here would be. False (told as typing tells it) when one is
    // refused; nothing is pasted then, and the caller has the declarations taken back.
    bool LinesMayBePasted(ILBlockId clip, const std::vector<ILLine>& lines, std::uint32_t position);
    // Removes the block selection (already copied for a cut) with its END line, breakpoints and side
    // tables; the sender of a delete that moves them itself has follow false.
    std::intptr_t RemoveBlock(ILEditState& state, bool cut, bool follow);
    // The selection and its copy forgotten; the common end of a block change adds size and repaint.
    void ForgetSelection(ILEditState& state);
    void DropSelection(ILEditState& state);
    void FinishEdit();

    CILLineWindow& m_window;
    ILHost& m_host;
    ILWindowId m_id;
    CILStateLock m_lock;
};

bool CILBlockRequests::SelectionMayGo(const ILEditState& state)
{
    if (m_host.gRhwndOnLineEdit() != 0 &&
        ILEndGuards::HasNoILEndLine(m_host, m_id, static_cast<std::int32_t>(IlBlockFirstSelected(state)),
                                    static_cast<std::int32_t>(state.selCount)) == 0) {
        IlBlockShowStop(m_host, ILEndGuards::kStrEndInRunTimeEdit);
        return false;
    }
    return true;
}

bool CILBlockRequests::LinesMayBePasted(ILBlockId clip, const std::vector<ILLine>& lines, std::uint32_t position)
{
    // The one time a paste hands the environment its clip's declarations: before the lines are
    // checked, which need them (PasteILBlock then only inserts the records).
    m_host.PasteSymbolTable(m_id, clip, 0, position, 0);
    for (std::size_t i = 0; i < lines.size();) {
        const auto rows = static_cast<std::size_t>(std::clamp<std::int16_t>(lines[i].rows, 1, 32000));
        const int n = static_cast<int>(std::min(rows, lines.size() - i));
        const ILCheckResult check = ILEntryWriter::CheckILPastedLine(m_host, m_id, &lines[i], n);
        if (!check.accepted) {
            if (check.messageId != 0) {
                IlBlockShowStop(m_host, check.messageId, check.messageArg, check.messageArg2);
            }
            return false;
        }
        i += static_cast<std::size_t>(n);
    }
    return true;
}

void CILBlockRequests::ForgetSelection(ILEditState& state)
{
    ClearILSelection(state);
    FreeILSelectionCopy(m_host, state);
}

void CILBlockRequests::DropSelection(ILEditState& state)
{
    ForgetSelection(state);
    m_window.RefreshSize();
    m_window.RepaintAll();
}

void CILBlockRequests::FinishEdit()
{
    m_window.ShowLineInInput();
    m_window.ShowLineStatus();
}

std::intptr_t CILBlockRequests::Copy()
{
    ILEditState* state = m_lock.State();
    if (!state || !ILBlockEdit::CopyILBlock(m_host, m_id, *state)) {
        return 0;
    }
    ILShellEnableMenuItems({ilcmd::kPaste}, true, true);
    return 1;
}

std::intptr_t CILBlockRequests::RemoveBlock(ILEditState& state, bool cut, bool follow)
{
    if (!SelectionMayGo(state)) {
        return 0;
    }
    const std::uint32_t first = IlBlockFirstSelected(state);
    const std::uint32_t oldCount = state.lineCount;
    ILEndGuards::ForgetILEndLines(m_host, m_id, state, first, state.selCount);
    if (!ILBlockEdit::RemoveILSelection(m_host, m_id, state)) {
        return 0;
    }
    // A cut leaves something to paste; after a delete the commands wait for a new selection or copy.
    if (cut) {
        ILShellEnableMenuItems({ilcmd::kPaste}, true, true);
        ILShellEnableMenuItems({ilcmd::kCut, ilcmd::kCopy, ilcmd::kDelete}, false, true);
    } else {
        ILShellEnableMenuItems({ilcmd::kPaste, ilcmd::kCut, ilcmd::kCopy, ilcmd::kDelete}, false, true);
    }
    DropSelection(state);
    if (follow) {
        const std::int32_t delta = IlBlockDelta(state, oldCount);
        ILBlockEdit::FollowILEdit(m_host, m_id, state, first, static_cast<std::uint32_t>(-delta), delta,
                                  ILSideTableUpkeep::kDeleted);
    }
    FinishEdit();
    return 1;
}

std::intptr_t CILBlockRequests::Cut()
{
    ILEditState* state = m_lock.State();
    if (!state || !ILBlockEdit::CopyILBlock(m_host, m_id, *state)) {
        return 0;
    }
    return RemoveBlock(*state, true, true);
}

std::intptr_t CILBlockRequests::DeleteBlock(bool senderFollows)
{
    ILEditState* state = m_lock.State();
    if (!state || !state->blockSelected) {
        return 0;
    }
    return RemoveBlock(*state, false, !senderFollows);
}

std::intptr_t CILBlockRequests::Paste()
{
    ILEditState* state = m_lock.State();
    if (!state) {
        return 0;
    }
    const ILBlockId clip = ILBlockEdit::ReadILClipFile(m_host, m_id);
    if (clip == 0) {
        return 0;
    }
    // The temporary block goes when the message ends, on every path.
    struct FreeOnExit {
        ILHost& host;
        ILBlockId block;
        ~FreeOnExit() { host.BlockFree(block); }
    } freeClip{m_host, clip};
    std::uint32_t offset = 0;
    std::vector<ILLine> lines;
    if (!ILBlockEdit::ReadILClipLines(m_host, clip, offset, lines)) {
        IlBlockShowStop(m_host, kIlBlockStrUnsound, "CLIP");
        return 0;
    }
    // The paste takes the records with their texts ended as they were read.
    const auto count = static_cast<std::uint32_t>(lines.size());
    if (const ILBlockView view = m_host.BlockLock(clip); view.data) {
        for (std::uint32_t i = 0; i < count; ++i) {
            ILStoreRecord(view.data + offset + std::size_t{i} * sizeof(ILLine), lines[i]);
        }
        m_host.BlockUnlock(clip);
    }
    if (state->lineCount + count > kILMaxLineRecords) {
        IlBlockShowStop(m_host, kIlBlockStrCapacity);
        return 0;
    }
    if (m_host.gRhwndOnLineEdit() != 0) {
        // Neither the clip's END nor the program's may come or go: a paste replaces the block
        // selection, or in modify mode the caret line.
        const bool replacesEnd =
            state->blockSelected
                ? !SelectionMayGo(*state)
                : !state->insertMode && ILEndGuards::IsNotILEndLine(m_host, m_id, state->caretLine) == 0;
        if (state->blockSelected && replacesEnd) {
            return 0; // told already
        }
        if (replacesEnd || ILEndGuards::ClipHasNoILEnd(m_host, m_id, clip) == 0) {
            IlBlockShowStop(m_host, ILEndGuards::kStrEndInRunTimeEdit);
            return 0;
        }
    }
    const std::uint32_t position = state->blockSelected ? IlBlockFirstSelected(*state) : state->caretLine;
    if (!LinesMayBePasted(clip, lines, position)) {
        m_host.EndPasteSymbolTable(m_id, 0); // a refused paste declares nothing
        return 0;
    }
    // What the paste takes away where it puts the records: the block selection, in modify mode the
    // caret line, else nothing.
    const std::uint32_t replaced = state->blockSelected ? state->selCount
                                   : state->insertMode  ? 0
                                                        : std::max<std::uint32_t>(1, state->caretRows);
    const int pasted = state->insertMode ? ILBlockEdit::PasteILInsert(m_host, m_id, *state, clip)
                                         : ILBlockEdit::PasteILReplace(m_host, m_id, *state, clip);
    // What the paste declared goes with its undo event, or with the paste that was not made.
    m_host.EndPasteSymbolTable(m_id, pasted ? 1 : 0);
    if (!pasted) {
        return 0;
    }
    // Only a paste that happened moves the END line.
    ILBlockEdit::NoteILClipEndLine(m_host, *state, clip, position);
    DropSelection(*state);
    m_window.ScrollCaretIntoView();
    ILBlockEdit::FollowILBreakPoints(m_host, m_id, *state, position, replaced, count);
    FinishEdit();
    return 1;
}

std::intptr_t CILBlockRequests::Undo()
{
    ILEditState* state = m_lock.State();
    if (!state) {
        return 0;
    }
    const std::uint32_t oldCount = state->lineCount;
    const bool undone = m_host.GetUndoID(m_id) != 0;
    ILUndo::Change change;
    if (!ILUndo::UndoILEvent(m_host, m_id, *state, &change)) {
        return 0; // refused and told: nothing changed
    }
    if (undone && state->blockSelected) {
        // The records moved under the block selection: kept, it would name other lines.
        ILShellEnableMenuItems({ilcmd::kCut, ilcmd::kCopy, ilcmd::kDelete}, false, true);
        ForgetSelection(*state);
    }
    m_window.RefreshSize();
    m_window.ScrollCaretIntoView();
    const std::int32_t delta = IlBlockDelta(*state, oldCount);
    if (change.lineRewritten) {
        // The line at `at` is the same line again as it was before: its breakpoint stays on it.
        ILBlockEdit::FollowILRewrittenLine(m_host, m_id, *state, change.at, change.removed, change.inserted);
    } else {
        ILBlockEdit::FollowILBreakPoints(m_host, m_id, *state, change.at, change.removed, change.inserted);
    }
    ILBlockEdit::FollowILSideTables(m_host, m_id, *state, state->caretLine, state->caretRows, delta,
                                    ILSideTableUpkeep::kUndone);
    FinishEdit();
    m_window.RepaintAll();
    return 1;
}

std::intptr_t CILBlockRequests::VariableChanged(const char* name)
{
    ILEditState* state = m_lock.State();
    if (!state || !name) {
        return 0;
    }
    ILSideTableUpkeep::MarkILVariableLines(m_host, m_id, *state, name);
    m_window.RepaintAll();
    return 1;
}

} // namespace

bool HandleILBlockEditMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
                              std::intptr_t& result)
{
    (void)wParam;
    switch (msg) {
    case kIlBlockMsgCut: result = CILBlockRequests(window).Cut(); return true;
    case kIlBlockMsgCopy: result = CILBlockRequests(window).Copy(); return true;
    case kIlBlockMsgPaste: result = CILBlockRequests(window).Paste(); return true;
    case kIlBlockMsgDelete: result = CILBlockRequests(window).DeleteBlock(lParam != 0); return true;
    case kIlBlockMsgUndo: result = CILBlockRequests(window).Undo(); return true;
    case kIlBlockMsgVarChanged:
        result = CILBlockRequests(window).VariableChanged(reinterpret_cast<const char*>(lParam));
        return true;
    default: return false;
    }
}
