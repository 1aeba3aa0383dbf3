/*
 * Records changes to a window's IL lines as events and takes the last one back. The old lines go
 * into a temporary file first, while they are still in the line array; the event then carries that
 * file's name and a small block of numbers saying where the change lies and how many records it
 * covers. Undoing reads both back, removes what the event put in, restores what it took out, and
 * keeps the state's line count, caret and END line in step with the array. The array's last record
 * is a trailing one that stays in place throughout.
 */
#include "ileditor/linewindow/ILUndo.h"

#include "ileditor/files/ILEndGuards.h"
#include "ileditor/entry/ILEntryWriter.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/files/ILUndoFile.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/io/SafeSave.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Answers 1 with the file's name once the lines are written; on 0 the name is empty. It goes by
// the caret or the selection, so it must run before the change moves either of them.
int ILUndo::SaveILUndoLines(ILHost& host, ILWindowId window, const ILEditState& state, int code, std::string& file)
{
    file.clear();
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    switch (code) {
    case kLineDeleted:
    case kLineReplaced:
    case kCaretLineReplaced:
    case kLineRewritten:
        first = state.caretLine;
        count = 0;
        // The caret's statement is saved with all its rows, but never the trailing record: with 50
        // lines, the caret at 47 and 4 rows, the count is min(4, 50 - 1 - 47) = 2. A row count
        // below 1 is taken as 1, and a caret on the trailing record leaves the count at 0, which
        // is refused below.
        if (std::vector<ILLine> caret;
            first + 1 < state.lineCount && ILLineStore::ReadILLines(host, window, first, 1, caret))
            count = std::min<std::uint32_t>(static_cast<std::uint32_t>(std::max<std::int16_t>(caret[0].rows, 1)),
                                            state.lineCount - 1 - first);
        break;
    case kSelectionReplaced:
    case kSelectionDeleted:
        if (state.selFirst < 0 || state.selLast < 0)
            return 0;
        // The selection may have been made upwards, so the smaller end is its start.
        first = static_cast<std::uint32_t>(std::min(state.selFirst, state.selLast));
        count = state.selCount;
        break;
    default: return 0;
    }
    std::vector<ILLine> lines;
    if (count == 0 || !ILLineStore::ReadILLines(host, window, first, count, lines))
        return 0;
    std::string name;
    // The name must be shorter than the event's field, to leave room for the terminating zero.
    if (!host.GetQuorinTempFileName("UND", name) || name.empty() || name.size() >= sizeof(ILUndoEvent::file))
        return 0;
    if (!WriteUndoFile(name, lines.data(), lines.size() * sizeof(ILLine)))
        return 0;
    file = name;
    return 1;
}

bool ILUndo::WriteUndoFile(const std::string& name, const void* bytes, std::size_t size)
{
    std::FILE* f = std::fopen(name.c_str(), "wb");
    bool written = f != nullptr && (size == 0 || std::fwrite(bytes, 1, size, f) == size);
    // Buffered bytes may reach the disk only on closing, so a failed fclose counts as a failed
    // write. An incomplete file is removed below, so a later undo cannot find half of the lines.
    if (f && std::fclose(f) != 0)
        written = false;
    if (!written)
        std::remove(name.c_str());
    return written;
}

// Packs the numbers into a block, four bytes each, and hands it to the history with the event.
// Once AddEvent succeeds the block is left to the event; on each failure it is freed here. The
// caller stays responsible for the undo file.
int ILUndo::RecordEvent(ILHost& host, ILWindowId window, const std::uint32_t* numbers, std::size_t count,
                        std::string_view file, int code)
{
    ILUndoEvent event{};
    const ILBlockId data = host.BlockAlloc(count * 4);
    const ILBlockView view = host.BlockLock(data);
    if (!view.data || view.size < count * 4 || file.size() >= sizeof(event.file)) {
        if (view.data)
            host.BlockUnlock(data);
        host.BlockFree(data);
        return 0;
    }
    for (std::size_t i = 0; i < count; ++i)
        ILPutU32(view.data + 4 * i, numbers[i]);
    host.BlockUnlock(data);
    event.data = data;
    event.code = static_cast<std::uint8_t>(code);
    // The event was zeroed and the name is shorter than the field, so the copied name ends in a
    // zero.
    std::copy(file.begin(), file.end(), event.file);
    if (!host.AddEvent(window, event)) {
        host.BlockFree(data);
        return 0;
    }
    return 1;
}

int ILUndo::AddILUndoEvent(ILHost& host, ILWindowId window, std::uint32_t at, std::uint32_t inserted,
                           std::uint32_t saved, std::string_view file, int code)
{
    // ReadEventData reads the numbers back in this order, at offsets 0, 4 and 8.
    const std::uint32_t numbers[3] = {at, inserted, saved};
    const int done = RecordEvent(host, window, numbers, 3, code == kClipPasted ? std::string_view{} : file, code);
    // No event refers to the file after a failure, so it would be left behind if it were not
    // removed here.
    if (!done && !file.empty())
        std::remove(std::string(file).c_str());
    return done;
}

int ILUndo::AddILLineUndoEvent(ILHost& host, ILWindowId window, std::uint32_t at, std::string_view file, int code)
{
    if (code == kLineReplaced && at > 0) {
        // The old line's index less the new line's rows is where the new line begins.
        std::vector<ILLine> before;
        if (ILLineStore::ReadILLines(host, window, at - 1, 1, before)) {
            const std::int16_t rows = before[0].rows;
            // With the old line at 13 and rows = 3 in record 12, the event gets 10. The clamp to
            // at keeps the subtraction from going below 0.
            at -= std::clamp<std::uint32_t>(static_cast<std::uint32_t>(std::max<std::int16_t>(rows, 1)), 0, at);
        }
    }
    const std::uint32_t numbers[1] = {at};
    const int done = RecordEvent(host, window, numbers, 1, code == kLineInserted ? std::string_view{} : file, code);
    if (!done && !file.empty())
        std::remove(std::string(file).c_str());
    return done;
}

bool ILUndo::ReadEventData(ILHost& host, const ILUndoEvent& event, EventData& data)
{
    // This test relies on the block event codes lying together, from kClipPasted to
    // kSelectionDeleted. Such events carry three numbers, the others just the place, which leaves
    // inserted and saved as the caller had them.
    const bool block = event.code >= kClipPasted && event.code <= kSelectionDeleted;
    const ILBlockId id = event.data;
    const ILBlockView view = host.BlockLock(id);
    if (!view.data)
        return false;
    // A block too short for its kind of event is refused before any number is read, but still
    // unlocked.
    const bool whole = view.size >= (block ? kBlockEventData : kLineEventData);
    if (whole) {
        data.at = ILGetU32(view.data);
        if (block) {
            data.inserted = ILGetU32(view.data + 4);
            data.saved = ILGetU32(view.data + 8);
        }
    }
    host.BlockUnlock(id);
    return whole;
}

bool ILUndo::ReadUndoFile(const ILUndoEvent& event, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    const std::string name = ILGetText(event.file);
    if (name.empty())
        return false;
    // An undo file holds at most a program's lines and its own short header; anything larger, and
    // anything that is no regular file (a named pipe under its name would hold the window), is no
    // undo file this window wrote.
    auto read = ReadWholeFile(name, std::size_t(kILMaxLineRecords + 1) * sizeof(ILLine));
    if (!read)
        return false;
    bytes = std::move(*read);
    return true;
}

bool ILUndo::ReadUndoLines(const ILUndoEvent& event, const EventData& data, std::vector<ILLine>& lines)
{
    lines.clear();
    std::vector<std::uint8_t> bytes;
    // The parser gets the event's code and its saved count to check the file against; any fault
    // counts as unreadable.
    return ReadUndoFile(event, bytes) &&
           ILUndoFile::Parse(bytes.data(), bytes.size(), event.code, data.saved, lines) == ILUndoFile::Fault::None;
}

// Puts the lines of the undo file back at the event's place. The state is changed only after the
// insertion has succeeded, so a failure leaves both the lines and the state as they were.
int ILUndo::RestoreILUndoLines(ILHost& host, ILWindowId window, ILEditState& state, const ILUndoEvent& event)
{
    EventData data;
    std::vector<ILLine> lines;
    if (!ReadEventData(host, event, data) || !ReadUndoLines(event, data, lines))
        return 0;
    const auto count = static_cast<std::uint32_t>(lines.size());
    // The records must fit before the trailing record.
    if (count == 0 || state.lineCount == 0 || data.at >= state.lineCount || state.lineCount + count > kILMaxLineRecords)
        return 0;
    const ILBlockId block = host.BlockAlloc((std::size_t(count) + 1) * sizeof(ILLine));
    const ILBlockView view = host.BlockLock(block);
    if (!view.data) {
        host.BlockFree(block);
        return 0;
    }
    std::memcpy(view.data, lines.data(), std::size_t(count) * sizeof(ILLine));
    host.BlockUnlock(block);
    const int inserted = host.MemInsert(ILHost::kILLineArray, window, data.at, count, block, 0);
    // The block is only the carrier for the insertion and is freed whether or not that worked.
    host.BlockFree(block);
    if (!inserted)
        return 0;
    state.lineCount += count;
    state.caretLine = data.at;
    state.caretRows = static_cast<std::uint32_t>(std::clamp<std::int16_t>(lines[0].rows, 1, 32000));
    // A restored END line must be noted again: the third line of a restore at 40 sets endLine to
    // 42. Places from kNoEndLine up are not noted, as the field has 16 bits and that value marks
    // no END line.
    for (std::uint32_t i = 0; i < count; ++i)
        if (ILGetText(lines[i].instruction) == "END" && data.at + i < ILLineStore::kNoEndLine)
            state.endLine = static_cast<std::uint16_t>(data.at + i);
    return 1;
}

int ILUndo::RemoveILUndoLines(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t at, std::uint32_t n)
{
    // The trailing record may not be removed: with 10 lines and at = 7, n may be 2 at most. The
    // order of the tests matters, as each one keeps the next unsigned subtraction from wrapping.
    if (n == 0 || state.lineCount == 0 || at >= state.lineCount - 1 || n > state.lineCount - 1 - at)
        return 0;
    // Done before the deletion, while at and n still name the records that are about to go.
    ILEndGuards::ForgetILEndLines(host, window, state, at, n);
    if (!host.MemDelete(ILHost::kILLineArray, window, at, n))
        return 0;
    state.lineCount -= n;
    state.caretLine = std::min(at, state.lineCount - 1);
    std::vector<ILLine> lines;
    state.caretRows = ILLineStore::ReadILLines(host, window, state.caretLine, 1, lines)
                          ? static_cast<std::uint32_t>(std::clamp<std::int16_t>(lines[0].rows, 1, 32000))
                          : 1;
    return 1;
}

// Tells beforehand whether the undo would leave the END line alone, by looking at both the records
// it would remove and those it would bring back. It changes nothing itself.
bool ILUndo::KeepsEndLine(ILHost& host, ILWindowId window, const ILEditState& state, const ILUndoEvent& event,
                          const EventData& data)
{
    // What the undo removes: the line the event inserted, or the records it pasted.
    std::uint32_t removed = 0;
    // Line events did not store how many records they put in, so that is read from the line now in
    // place; paste events carry the number. Plain deletions and declaration changes remove
    // nothing.
    switch (event.code) {
    case kLineInserted:
    case kLineReplaced:
    case kLineRewritten:
        if (std::vector<ILLine> line;
            data.at + 1 < state.lineCount && ILLineStore::ReadILLines(host, window, data.at, 1, line))
            removed = std::min<std::uint32_t>(static_cast<std::uint32_t>(std::max<std::int16_t>(line[0].rows, 1)),
                                              state.lineCount - 1 - data.at);
        break;
    case kClipPasted:
    case kSelectionReplaced:
    case kCaretLineReplaced: removed = data.inserted; break;
    default: break;
    }
    if (removed > 0 && data.at < state.lineCount &&
        ILEndGuards::HasNoILEndLine(host, window, static_cast<std::int32_t>(data.at),
                                    static_cast<std::int32_t>(std::min(removed, state.lineCount - data.at))) == 0)
        return false;
    // What it brings back: the records of its undo file.
    if (event.code == kLineInserted || event.code == kClipPasted)
        return true;
    std::vector<ILLine> lines;
    if (!ReadUndoLines(event, data, lines))
        return true; // nothing comes back; the undo tells why
    return std::none_of(lines.begin(), lines.end(),
                        [](const ILLine& line) { return ILGetText(line.instruction) == "END"; });
}

int ILUndo::ReturnEvent(ILHost& host, ILWindowId window, const ILUndoEvent& event, const EventData& data)
{
    // The history may free what it handed out once the next event is taken: the event goes back as
    // a copy, with its numbers and its undo file copied.
    std::string copy;
    // An event without a file, such as a paste, goes back without one; otherwise the copy must be
    // written in full before the event is recorded.
    if (event.file[0] != 0) {
        std::vector<std::uint8_t> bytes;
        if (!ReadUndoFile(event, bytes) || !host.GetQuorinTempFileName("UND", copy) || copy.empty() ||
            copy.size() >= sizeof(event.file) || !WriteUndoFile(copy, bytes.data(), bytes.size()))
            return 0;
    }
    const bool block = event.code >= kClipPasted && event.code <= kSelectionDeleted;
    // Line events get only the first number, matching the length that ReadEventData expects for
    // their code.
    const std::uint32_t numbers[3] = {data.at, data.inserted, data.saved};
    if (RecordEvent(host, window, numbers, block ? 3 : 1, copy, event.code))
        return 1;
    if (!copy.empty())
        std::remove(copy.c_str());
    return 0;
}

// Takes back the last event and answers 0 only when a run-time edit forbids it; having nothing to
// undo, or an event that cannot be read, also answers 1. change is filled only when the undo runs
// through to the end, so the caller must initialise it.
int ILUndo::UndoILEvent(ILHost& host, ILWindowId window, ILEditState& state, Change* change)
{
    Change done;
    if (host.GetUndoID(window) == 0)
        return 1;
    ILUndoEvent event{};
    if (!host.UndoEvent(window, event))
        return 1;
    EventData data;
    if (!ReadEventData(host, event, data))
        return 1;
    // During a run-time edit the END line may neither go nor come back, as on every other path of
    // change: the undo is refused and the event stays the history's last.
    if (host.gRhwndOnLineEdit() != 0 && !KeepsEndLine(host, window, state, event, data)) {
        // The event has already been taken from the history, so a refusal has to put it back.
        ReturnEvent(host, window, event, data);
        host.ILMessageBox(ILEndGuards::kStrEndInRunTimeEdit, ILLoadString(ILEndGuards::kStrEndInRunTimeEdit),
                          ILLoadString(kILStrCaption), kILMbOk | kILMbIconStop);
        return 0;
    }
    // Reports an undo file that could not be put back: the lines stay as they are now.
    auto restore = [&] {
        const std::uint32_t before = state.lineCount;
        if (!RestoreILUndoLines(host, window, state, event))
            ILLineStore::ShowPathMessage(host, ILLineStore::kStrCannotRead, ILGetText(event.file));
        // Measured from the line count instead of the event, so a restore that failed reports 0
        // inserted lines.
        done.inserted = state.lineCount - before;
    };
    auto remove = [&](std::uint32_t n) {
        const std::uint32_t before = state.lineCount;
        const int removed = RemoveILUndoLines(host, window, state, data.at, n);
        done.removed = before - state.lineCount;
        return removed;
    };
    // The line the event inserted is deleted again, without recording that as a change.
    auto deleteInsertedLine = [&] {
        if (data.at + 1 >= state.lineCount)
            return false;
        // DeleteILStatement is given no index, only the state, so the caret and its row count must
        // be set to the inserted line first.
        state.caretLine = data.at;
        std::vector<ILLine> lines;
        state.caretRows = ILLineStore::ReadILLines(host, window, state.caretLine, 1, lines)
                              ? static_cast<std::uint32_t>(std::clamp<std::int16_t>(lines[0].rows, 1, 32000))
                              : 1;
        ILEndGuards::ForgetILEndLine(host, window, state, state.caretLine);
        const std::uint32_t before = state.lineCount;
        ILEntryWriter::DeleteILStatement(host, window, state, 1);
        done.removed = before - state.lineCount;
        return true;
    };
    done.at = data.at;
    switch (event.code) {
    case kLineInserted: deleteInsertedLine(); break;
    case kLineDeleted:
    case kSelectionDeleted: restore(); break;
    case kLineReplaced:
    case kLineRewritten:
        // The new line goes before the old one comes back, as both belong at data.at. If there was
        // no line to delete, nothing is restored, which would otherwise leave both versions in the
        // program.
        if (deleteInsertedLine()) {
            restore();
            done.lineRewritten = done.removed > 0 && done.inserted > 0;
        }
        break;
    case kClipPasted: remove(data.inserted); break;
    case kSelectionReplaced:
    case kCaretLineReplaced:
        // When the pasted records could not be removed, the old ones are not added on top of them.
        if (remove(data.inserted))
            restore();
        break;
    // No lines change here; the work is done by the UndoDeclarations call below.
    case kDeclarationChanged: break;
    default: return 1;
    }
    // A paste's undo takes back what the paste declared along with its lines.
    if (event.code == kClipPasted || event.code == kSelectionReplaced || event.code == kCaretLineReplaced)
        host.UndoPasteSymbolTable(window);
    // A line and the declaration its entry made, or a declaration and the lines that use it, went in
    // one step: they go back in one.
    host.UndoDeclarations(window);
    if (change)
        *change = done;
    // An action's window is saved through its owner, whose handle is read from the action info
    // block; any other window is saved itself.
    if (ILLineStore::IsActionWindow(host, window))
        host.SaveIt(ILBlockU32(host, host.MyGetWindowLong(window, kILSlotActionInfo), kILActionOwnerOffset));
    else
        host.SaveIt(window);
    return 1;
}
