/*
 * Carries out find, find next, replace and go to line for a line window, and keeps the dialogs'
 * settings in the profile as hex text with a checksum. HandleILFindMessage takes the commands; the
 * dialogs fill one shared set of options, which the searches read. A hit is stored as findLine in
 * the window's state: the next search goes on from it and ReplaceILOperandText rewrites that
 * record, so a search has to come before a replacement. Locks on the state are held in short
 * blocks that end before a dialog opens or a rewrite request is sent.
 */
#include "ileditor/find/ILFind.h"

#include "ileditor/linewindow/ILLineWindowFeatures.h"
#include "ileditor/find/CILAskReplaceDialog.h"
#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/find/CILFindDialog.h"
#include "ileditor/find/CILGoToLineDialog.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/find/CILReplaceDialog.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/linewindow/ILBlockSelection.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/shell/ILKeyboardReturn.h"
#include "ileditor/entry/ILEntryControls.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/find/ILProjectSearch.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/shell/ILShellLink.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/entry/ILValidation.h"
#include "ileditor/host/ILWindowState.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

enum : int {
    kIlFindStrIniFile = 16582,
    kIlFindStrSection = 16598,
    kIlFindStrNotFound = 15493,
};

enum : std::uint32_t {
    kIlFindMsgRewriteFunction = 0x44D,
    kIlFindMsgRewriteFBCall = 0x44E,
    kIlFindMsgRewriteLabel = 0x455,
};

// The wait cursor for the length of a replacement, restored on every way out.
class CIlFindWaitCursor {
public:
    CIlFindWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~CIlFindWaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so each one set needs exactly one restore; a copy would restore
    // twice.
    CIlFindWaitCursor(const CIlFindWaitCursor&) = delete;
    CIlFindWaitCursor& operator=(const CIlFindWaitCursor&) = delete;
};

} // namespace

// ---- Settings.

ILFindOptions& ILGetFindOptions()
{
    // One object for the whole process, so a search in one window uses the settings made in
    // another. The place of the last hit and the replace mode belong to the window's state
    // instead.
    static ILFindOptions options;
    return options;
}

std::string ILFindTextCase(const std::string& text)
{
    // A quote anywhere keeps the whole text as typed, since upper case would change the quoted
    // characters.
    return text.find('\'') == std::string::npos ? ILUpperCp949(text) : text;
}

// ---- The dialogs' state block.

std::string ILDlgHistoryEntry(const ILDlgStatusBlock& block, int list, std::size_t index)
{
    // An unknown list or index reads as an empty entry, which callers treat like an unused slot.
    if (list < kILDlgListA || list > kILDlgListReplace || index >= kILDlgHistoryEntries) {
        return {};
    }
    const char* entry =
        reinterpret_cast<const char*>(block.data() + kILDlgListOffset[list] + index * kILDlgHistoryWidth);
    // An entry that fills its slot has no terminating zero; the search stops at the slot's width
    // so that it does not run on into the next entry.
    const void* end = std::memchr(entry, 0, kILDlgHistoryWidth);
    return std::string(entry, end ? static_cast<const char*>(end) - entry : kILDlgHistoryWidth);
}

void ILSetDlgHistoryEntry(ILDlgStatusBlock& block, int list, std::size_t index, std::string_view text)
{
    if (list < kILDlgListA || list > kILDlgListReplace || index >= kILDlgHistoryEntries) {
        return;
    }
    std::uint8_t* entry = block.data() + kILDlgListOffset[list] + index * kILDlgHistoryWidth;
    // One byte less than the slot, so that a stored text keeps a terminating zero.
    const std::size_t n = ILFitCp949(text, kILDlgHistoryWidth - 1);
    // The whole slot is cleared first. Otherwise storing AB over ABCDEF would leave ABCDEF, as the
    // copy below brings no zero of its own.
    std::memset(entry, 0, kILDlgHistoryWidth);
    if (n > 0) {
        std::memcpy(entry, text.data(), n);
    }
}

std::uint32_t ILDlgOption(const ILDlgStatusBlock& block, int option)
{
    if (option < 1 || option > 4) {
        return 0;
    }
    // Options count from 1 and take four bytes each: option 3 lies 8 bytes after
    // kILDlgOptionOffset.
    return ILGetU32(block.data() + kILDlgOptionOffset + 4 * static_cast<std::size_t>(option - 1));
}

void ILSetDlgOption(ILDlgStatusBlock& block, int option, std::uint32_t value)
{
    if (option >= 1 && option <= 4) {
        ILPutU32(block.data() + kILDlgOptionOffset + 4 * static_cast<std::size_t>(option - 1), value);
    }
}

// Moves the new text of each list from slot 0 to the top of its history. With C in slot 0 and B, A
// behind it, slots 1 to 3 become C, B, A and slot 0 is empty again.
void PushDlgStatusHistory(ILDlgStatusBlock& block)
{
    for (int list = kILDlgListA; list <= kILDlgListReplace; ++list) {
        const std::string pending = ILDlgHistoryEntry(block, list, 0);
        if (pending.empty()) {
            continue;
        }
        bool known = false;
        for (std::size_t i = 1; i < kILDlgHistoryEntries && !known; ++i) {
            known = ILDlgHistoryEntry(block, list, i) == pending;
        }
        // A known text keeps its old place in the history, and its copy stays in slot 0 until the
        // next text overwrites it.
        if (known) {
            continue;
        }
        std::uint8_t* first = block.data() + kILDlgListOffset[list];
        // Slots 1 to 8 move to 2 to 9 and the old slot 9 drops out. The ranges overlap, hence
        // memmove, and it has to run before slot 1 is overwritten.
        std::memmove(first + 2 * kILDlgHistoryWidth, first + kILDlgHistoryWidth, 8 * kILDlgHistoryWidth);
        std::memcpy(first + kILDlgHistoryWidth, first, kILDlgHistoryWidth);
        std::memset(first, 0, kILDlgHistoryWidth);
    }
}

// Writes each byte as two hex digits and adds the low eight bits of the byte sum as a last pair.
// The bytes 01 FF add up to 100 hex, so the text is 01FF00.
std::string EncodeILProfileStruct(const std::uint8_t* bytes, std::size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * size + 2);
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
        sum += bytes[i];
    }
    text += digits[(sum >> 4) & 0xF];
    text += digits[sum & 0xF];
    return text;
}

// Reverses EncodeILProfileStruct. The caller's bytes are written after the length, the digits and
// the sum have all passed, so a failure leaves them unchanged.
bool DecodeILProfileStruct(std::string_view text, std::uint8_t* bytes, std::size_t size)
{
    // The length must fit exactly, so a text saved for a block of another size is refused.
    if (text.size() != 2 * size + 2) {
        return false;
    }
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    // One byte more than the struct, for the checksum; the loop runs up to and including size to
    // decode it too.
    std::vector<std::uint8_t> decoded(size + 1);
    for (std::size_t i = 0; i <= size; ++i) {
        const int hi = nibble(text[2 * i]);
        const int lo = nibble(text[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        decoded[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        sum += decoded[i];
    }
    if ((sum & 0xFF) != decoded[size]) {
        return false;
    }
    std::copy(decoded.begin(), decoded.begin() + static_cast<std::ptrdiff_t>(size), bytes);
    return true;
}

// Gives 0 both for a missing entry and for one that does not decode; the block is then as the
// caller left it.
int DlgStatusRead(ILHost& host, std::string_view key, ILDlgStatusBlock& block)
{
    std::string text;
    if (!host.GetPrivateProfileText(ILLoadString(kIlFindStrIniFile), ILLoadString(kIlFindStrSection), key, text)) {
        return 0;
    }
    return DecodeILProfileStruct(text, block.data(), block.size()) ? 1 : 0;
}

int DlgStatusWrite(ILHost& host, std::string_view key, ILDlgStatusBlock& block)
{
    // The push comes before the encoding, so the saved text holds the new history. The caller's
    // block changes with it.
    PushDlgStatusHistory(block);
    return host.WritePrivateProfileText(ILLoadString(kIlFindStrIniFile), ILLoadString(kIlFindStrSection), key,
                                        EncodeILProfileStruct(block.data(), block.size()));
}

// ---- Searching.

bool ILFieldMatches(std::string_view field, std::string_view text, int match)
{
    // Looking for X1 in the field X10 fails as a whole match and succeeds as a contained one.
    if (match == 0) {
        return field == text;
    }
    // An empty text is found at position 0 of any field, so without this test it would match every
    // record.
    return !text.empty() && field.find(text) != std::string_view::npos;
}

namespace {

// The window's records below lineCount; false when they cannot be read.
bool IlFindReadRecords(ILHost& host, ILWindowId window, std::uint32_t lineCount, std::vector<ILLine>& records)
{
    const std::uint32_t n = std::min(lineCount, host.MemCount(ILHost::kILLineArray, window));
    // Records of another size than ILLine cannot be read into the vector, so they count as
    // unreadable, like an empty window.
    if (n == 0 || host.MemRecordSize(ILHost::kILLineArray, window) != sizeof(ILLine)) {
        return false;
    }
    return ILLineStore::ReadILLines(host, window, 0, n, records);
}

bool IlFindRecordMatches(const ILLine& record, const ILFindOptions& options)
{
    const std::string field = options.field == 0 ? ILGetText(record.instruction) : ILGetText(record.operand);
    return ILFieldMatches(field, options.findText, options.match);
}

// Searches from record start (itself included) in the direction; the record found or -1.
long long IlFindSearchFrom(const std::vector<ILLine>& records, long long start, const ILFindOptions& options)
{
    // Signed numbers let an upward search step from record 0 to -1 and end there. A start outside
    // the records skips the loop and gives -1.
    const long long n = static_cast<long long>(records.size());
    const long long step = options.direction == 0 ? 1 : -1;
    for (long long i = start; i >= 0 && i < n; i += step) {
        if (IlFindRecordMatches(records[static_cast<std::size_t>(i)], options)) {
            return i;
        }
    }
    return -1;
}

// The first record of the line that holds record index.
std::uint32_t IlFindLineStart(const std::vector<ILLine>& records, std::uint32_t index)
{
    // A record with the instruction @ continues the line above it. With CAL in record 5 and @ in 6
    // and 7, index 7 gives 5.
    while (index > 0 && index < records.size() && ILGetText(records[index].instruction) == "@") {
        --index;
    }
    return index;
}

// Searches once and, on a hit, moves findLine and the caret there. A first search starts at a
// place chosen by the scope and includes that record; a later one starts one record beyond
// findLine. Neither wraps around at the end of the program.
int IlFindSearch(ILHost& host, ILWindowId window, bool first)
{
    const ILFindOptions& options = ILGetFindOptions();
    CILStateLock lock(host, window);
    ILEditState* state = lock.State();
    std::vector<ILLine> records;
    if (!state || options.findText.empty() || !IlFindReadRecords(host, window, state->lineCount, records)) {
        return 0;
    }
    const long long n = static_cast<long long>(records.size());
    long long start = 0;
    if (first) {
        if (options.scope == 0) {
            // The caret can lie behind the last record that was read, so it is pulled back to that
            // one.
            start = std::min<long long>(state->caretLine, n - 1);
        } else {
            start = options.direction == 0 ? 0 : n - 1;
        }
        // Kept even when nothing is found, so findLine then marks where this search began instead
        // of an older hit.
        state->findLine = static_cast<std::uint32_t>(start);
    } else {
        // Widened before the step: going up from record 0 gives -1, which finds nothing, instead
        // of wrapping to a huge index.
        start = static_cast<long long>(state->findLine) + (options.direction == 0 ? 1 : -1);
    }
    const long long found = IlFindSearchFrom(records, start, options);
    if (found < 0) {
        return 0;
    }
    state->findLine = static_cast<std::uint32_t>(found);
    PlaceILCaret(host, window, *state, static_cast<std::uint32_t>(found));
    return 1;
}

} // namespace

int FindILTextFirst(ILHost& host, ILWindowId window)
{
    return IlFindSearch(host, window, true);
}

int FindILTextNext(ILHost& host, ILWindowId window)
{
    return IlFindSearch(host, window, false);
}

void ShowILNotFound(ILHost& host)
{
    ShowILEntryMessage(host, kIlFindStrNotFound, ILGetFindOptions().findText);
}

// ---- Replacing.

int ReplaceILOperandText(CILLineWindow& window)
{
    // Rewrites the line that holds the record at findLine with its operand replaced, and gives 1
    // if the rewrite was accepted. The new operand is not written directly: the entry buffers are
    // filled as for a typed line, and the window's own rewrite request checks and stores it.
    CIlFindWaitCursor wait;
    ILHost& host = window.Host();
    const ILWindowId id = window.Window();
    const ILFindOptions& options = ILGetFindOptions();
    ILEntryBuffers& entry = ILGetEntryBuffers();
    // The loop below fills just the slots of this line's rows; the rest must not keep operands of
    // an earlier entry.
    entry.operands.Clear();

    std::vector<ILLine> records;
    std::uint32_t match = 0;
    {
        CILStateLock lock(host, id);
        ILEditState* state = lock.State();
        if (!state || !IlFindReadRecords(host, id, state->lineCount, records) || state->findLine >= records.size()) {
            return 0;
        }
        match = state->findLine;
    }
    const std::string oldOperand = ILGetText(records[match].operand);
    std::string newOperand;
    if (options.match == 0) {
        newOperand = options.replaceText;
    } else {
        // The zeroed spare byte keeps the copy terminated when the operand is cut to the limit. A
        // result of 0 from strreplace ends the replacement with nothing written.
        char target[kILStrReplaceTextLimit + 1] = {};
        std::memcpy(target, oldOperand.data(), std::min(oldOperand.size(), kILStrReplaceTextLimit));
        if (strreplace(target, options.findText.c_str(), options.replaceText.c_str()) == 0) {
            return 0;
        }
        newOperand = target;
    }

    const std::uint32_t first = IlFindLineStart(records, match);
    const std::size_t k = match - first;
    const std::size_t available = records.size() - first;
    // The first record tells how many rows the line has, but the count must cover the matched
    // record and stay within the records and slots at hand. If the line starts at 10, the match is
    // at 12 and record 10 says 2 rows, k is 2 and the count is raised to 3.
    const std::size_t rows =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max<int>(1, records[first].rows.get())), k + 1,
                                std::min(available, kILOperandSlotCount));
    if (k >= rows) {
        return 0; // a continuation record beyond what a line can hold
    }
    const std::vector<ILLine> line(records.begin() + first,
                                   records.begin() + static_cast<std::ptrdiff_t>(first + rows));
    const std::string instruction = ILGetText(line[0].instruction);
    auto fillSlots = [&] {
        // The request rewrites the line as a whole, so the unchanged operands go along with the
        // new one in slot k.
        for (std::size_t i = 0; i < rows; ++i) {
            entry.operands.text[i] = i == k ? newOperand : ILGetText(line[i].operand);
        }
    };

    // The rewrite requests work on the caret line: the line of the match.
    window.SetCaretLine(first);
    std::intptr_t written = 0;
    if (instruction == "CAL" || instruction == "CALC" || instruction == "CALN") {
        entry.callInstruction = instruction;
        // Has to come before the lookup, which reads the instance name from slot 0; that is the
        // new name when the match is in the line's first record.
        fillSlots();
        // The call's block: the instance's, when the new name is an instance; otherwise the block the
        // line calls now, whose instance the new name is then declared as (or refused for not being).
        const auto instance = ILFindVariableRecord(host, id, entry.operands.text[0]);
        const auto called = ILFindVariableRecord(host, id, ILGetText(line[0].operand));
        // A name that is not found, or whose type code is not 27, does not count as an instance.
        // If neither name counts, the block type is left empty.
        entry.blockTypeName = instance && instance->typeCode == 27 ? ILGetText(instance->fbType)
                              : called && called->typeCode == 27   ? ILGetText(called->fbType)
                                                                   : std::string();
        written = window.sendMessage(kIlFindMsgRewriteFBCall, 0, 0);
    } else if (instruction == "#") {
        entry.functionName = "#";
        entry.labelText = newOperand;
        entry.statementText = newOperand; // the label requests take the label from the statement text
        written = window.sendMessage(kIlFindMsgRewriteLabel, 0, 0);
    } else {
        entry.functionName = instruction;
        fillSlots();
        written = window.sendMessage(kIlFindMsgRewriteFunction, 0, 0);
    }
    if (written != 0) {
        MarkILEntryWritten(window);
        return 1;
    }
    // Refused (and told why): the matched record keeps its old operand.
    std::vector<ILLine> now;
    // The record is read afresh instead of taken from the earlier copy, so that its other fields
    // stay as they are now and just the operand is put back.
    if (ILLineStore::ReadILLines(host, id, match, 1, now) && !now.empty()) {
        ILSetText(now[0].operand, oldOperand);
        ILLineStore::WriteILLines(host, id, match, now.data(), 1);
    }
    return 0;
}

// ---- The dialogs and the commands.

namespace {

void IlFindShowCaretLine(CILLineWindow& window)
{
    window.ScrollCaretIntoView();
    window.ShowLineInInput();
    window.ShowLineStatus();
}

std::uint16_t IlFindReplaceMode(CILLineWindow& window)
{
    CILStateLock lock(window.Host(), window.Window());
    // A window without a state counts as mode 0, which means no replacement is under way.
    return lock.State() ? lock.State()->replaceMode : 0;
}

void IlFindSetReplaceMode(CILLineWindow& window, std::uint16_t mode)
{
    CILStateLock lock(window.Host(), window.Window());
    if (lock.State()) {
        lock.State()->replaceMode = mode;
    }
}

} // namespace

int FindILText(CILLineWindow& window)
{
    const CILDialogChain chain(window);
    {
        // The inner block destroys the dialog before the search moves the caret.
        CILFindDialog dialog(window, &window);
        if (RunILEntryDialog(dialog) != 1) {
            ReturnILKeyboard(window);
            return 0;
        }
    }
    ReturnILKeyboard(window);
    if (!FindILTextFirst(window.Host(), window.Window())) {
        ShowILNotFound(window.Host());
        return 0;
    }
    return 1;
}

// Mode 1 finds the first match and leaves the question to HandleILFindMessage. Mode 2 goes through
// the matches here, asking at each one until the user chooses to replace all the rest.
int ReplaceILText(CILLineWindow& window)
{
    const CILDialogChain chain(window);
    {
        CILReplaceDialog dialog(window, &window);
        const int answer = RunILEntryDialog(dialog);
        ReturnILKeyboard(window);
        if (answer != 1) {
            return 0;
        }
    }
    ILHost& host = window.Host();
    if (IlFindReplaceMode(window) == 1) {
        if (!FindILTextFirst(host, window.Window())) {
            ShowILNotFound(host);
            return 0;
        }
        return 1;
    }
    bool all = false;
    bool any = false;
    for (bool first = true;; first = false) {
        const int found = first ? FindILTextFirst(host, window.Window()) : FindILTextNext(host, window.Window());
        if (!found) {
            break;
        }
        any = true;
        window.RefreshSize();
        window.ScrollCaretIntoView();
        if (all) {
            // The result is ignored, so one refused operand does not stop the run; the search goes
            // on with the next match.
            ReplaceILOperandText(window);
            continue;
        }
        // For 1 and 3 the question has already been carried out: the match is replaced, or left
        // alone by the user's choice, which also gives 1. 0 stops the run, be it cancelled or
        // refused.
        const int answer = AskAndReplaceILText(window);
        if (answer == 0) {
            IlFindShowCaretLine(window);
            return 0;
        }
        if (answer == 3) {
            all = true;
        }
        window.ShowLineInInput();
        window.ShowLineStatus();
    }
    if (all) {
        window.ShowLineInInput();
        window.ShowLineStatus();
    }
    // Cleared before returning, since HandleILFindMessage would otherwise ask once more after the
    // run.
    IlFindSetReplaceMode(window, 0);
    if (!any) {
        ShowILNotFound(host);
    }
    return 1;
}

int AskAndReplaceILText(CILLineWindow& window)
{
    const CILDialogChain chain(window);
    std::uint16_t mode = 0;
    QRect row;
    {
        CILStateLock lock(window.Host(), window.Window());
        const ILEditState* state = lock.State();
        if (!state) {
            return 0;
        }
        mode = state->replaceMode;
        const int top = (static_cast<int>(state->caretLine) - static_cast<int>(state->topLine)) * window.RowHeight();
        row = QRect(0, top, window.viewport()->width(), window.RowHeight());
    }
    int answer = 0;
    {
        CILAskReplaceDialog dialog(window, mode == 2, row, &window);
        answer = RunILEntryDialog(dialog);
    }
    ReturnILKeyboard(window);
    switch (answer) {
    case 1:
    // A refused replacement turns into 0, which callers cannot tell from a cancelled question.
    case 3: return ReplaceILOperandText(window) ? answer : 0;
    case 2: return 1;
    default: return 0;
    }
}

int GotoILLine(CILLineWindow& window)
{
    const CILDialogChain chain(window);
    std::uint32_t highest = 0;
    {
        CILStateLock lock(window.Host(), window.Window());
        // Without lines there is no highest number; 0 - 1 would wrap to the largest 32-bit value.
        if (!lock.State() || lock.State()->lineCount == 0) {
            return 0;
        }
        highest = lock.State()->lineCount - 1;
    }
    std::uint32_t line = 0;
    {
        CILGoToLineDialog dialog(window, highest, &window);
        if (RunILEntryDialog(dialog) != 1) {
            ReturnILKeyboard(window);
            return 0;
        }
        line = dialog.Line();
    }
    ReturnILKeyboard(window);
    {
        // The state is locked anew and checked again, because the first lock was given up while
        // the dialog was open.
        CILStateLock lock(window.Host(), window.Window());
        ILEditState* state = lock.State();
        if (!state) {
            return 0;
        }
        PlaceILCaret(window.Host(), window.Window(), *state, std::min(line, highest));
    }
    return 1;
}

namespace {

// After a find, replace or go-to that moved the caret: Find Next offered (find and replace only),
// the ranges, the caret line in view, the entry boxes and the line number.
void IlFindAfterSuccess(CILLineWindow& window, bool offerFindNext)
{
    if (offerFindNext) {
        ILShellEnableMenuItems({ilcmd::kFindNext}, true, true);
        if (CILView* view = window.View()) {
            view->SetFindWasRun(1);
        }
    }
    window.RefreshSize();
    IlFindShowCaretLine(window);
}

} // namespace

// Returns whether the message was one of find's own; the outcome of the command goes into result.
// A command that fails is therefore still handled, with true and a result of 0.
bool HandleILFindMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
                         std::intptr_t& result)
{
    (void)wParam, (void)lParam;
    switch (msg) {
    case ilcmd::kMsgFind:
        result = FindILText(window);
        if (result) {
            IlFindAfterSuccess(window, true);
        }
        return true;
    case ilcmd::kMsgReplace:
        result = ReplaceILText(window);
        if (result) {
            IlFindAfterSuccess(window, true);
            // Still set after a single Replace, whose first match is now under the caret: this is
            // where the user is asked about it.
            if (IlFindReplaceMode(window) != 0) {
                AskAndReplaceILText(window);
                // Shown again, as the replacement can have changed the line and moved the caret.
                IlFindShowCaretLine(window);
            }
        }
        return true;
    case ilcmd::kMsgFindNext: {
        ILHost& host = window.Host();
        {
            // This lock ends with its block, before FindILTextNext takes its own.
            CILStateLock lock(host, window.Window());
            ILEditState* state = lock.State();
            if (!state) {
                result = 0;
                return true;
            }
            // When the caret has left the line of the last hit, the search goes on from the caret.
            // With the hit at 40 and the caret moved to 7, a downward search starts at 8. Within
            // the same line findLine stays, so further operands of that line are still found.
            if (IsOutsideILLine(host, window.Window(), state->caretLine, state->findLine)) {
                state->findLine = state->caretLine;
            }
        }
        if (!FindILTextNext(host, window.Window())) {
            ShowILNotFound(host);
            result = 0;
            return true;
        }
        IlFindAfterSuccess(window, true);
        // In replace mode each Find Next that hits also asks about the match.
        if (IlFindReplaceMode(window) != 0) {
            AskAndReplaceILText(window);
            IlFindShowCaretLine(window);
        }
        result = 1;
        return true;
    }
    case ilcmd::kMsgGoToLine:
        result = GotoILLine(window);
        if (result) {
            IlFindAfterSuccess(window, false);
        }
        return true;
    default: return false;
    }
}

// ---- Find's place on the line window.

namespace {
// Of the features, find is asked first for the line window's private messages.
[[maybe_unused]] const bool kILFindMessagesRegistered = RegisterILLineWindowMessageHandler(10, HandleILFindMessage);
} // namespace
