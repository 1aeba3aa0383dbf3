/*
 * Shows live values beside the lines of an IL window: it lists the operands of the visible rows in
 * the window's monitor block, asks the environment for their values and turns the entries into
 * text. HandleILMonitorMessage drives this: a start asks, sets the mode and lists the whole
 * arrays, arriving data repaints and may ask again, and an end drops the list. The elements chosen
 * for whole arrays live in one process-wide map by host, window and record, which both requests
 * and forcing read, so the line records stay unchanged. State locks in the interactive paths are
 * released before a dialog runs.
 */
#include "ileditor/monitor/ILMonitor.h"

#include "ileditor/linewindow/ILLineWindowFeatures.h"
#include "ileditor/monitor/CILArrayIndexDialog.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/linewindow/ILLineRender.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/host/ILWindowState.h"

#include <QWidget>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

// The element each listed whole-array line shows, by environment and window, then by record.
using IlMonitorWindowKey = std::pair<const ILHost*, ILWindowId>;
// The inner key is the record's index as it was when MarkMonitorArrays listed the line. A record
// without an entry shows its operand as written.
std::map<IlMonitorWindowKey, std::map<std::uint32_t, std::uint32_t>>& IlMonitorElements()
{
    static std::map<IlMonitorWindowKey, std::map<std::uint32_t, std::uint32_t>> elements;
    return elements;
}

// Whether the window's frame (or anything holding it) is in the state (minimised, maximised).
bool IlMonitorFrameIs(const QWidget& window, Qt::WindowState windowState)
{
    // Climbs the parents because a child widget's own windowState says nothing about the frame
    // that holds it.
    for (const QWidget* w = &window; w; w = w->parentWidget()) {
        if (w->windowState() & windowState) {
            return true;
        }
    }
    return false;
}

void IlMonitorShowMessage(ILHost& host, int id)
{
    host.ILMessageBox(id, ILLoadString(id), ILLoadString(kILStrCaption), kILMbOk | kILMbIconStop);
}

// The records of rows rows from top (fewer when the array ends first).
std::vector<ILLine> IlMonitorRows(ILHost& host, ILWindowId window, std::uint32_t top, std::uint32_t rows)
{
    std::vector<ILLine> lines;
    const std::uint32_t stored = host.MemCount(ILHost::kILLineArray, window);
    // Tested before the subtraction below, which would wrap for a top past the end. With 15
    // records stored, top 10 and 20 rows give 5 records.
    if (top >= stored) {
        return lines;
    }
    rows = std::min(rows, stored - top);
    // All or nothing: a failed read gives an empty vector, which callers treat as no line, never a
    // partly filled one.
    if (!ILLineStore::ReadILLines(host, window, top, rows, lines)) {
        lines.clear();
    }
    return lines;
}

// The array name of an operand: the text before its first "(" or "[".
std::string IlMonitorArrayName(std::string_view operand)
{
    // Without a bracket find_first_of gives npos and the whole operand is the name; "ARR(3)" and
    // "ARR[3]" both give "ARR".
    return std::string(operand.substr(0, operand.find_first_of("([")));
}

// The largest index of the array the operand names (the variable record's u32 at 137).
std::uint32_t IlMonitorLargestIndex(ILHost& host, ILWindowId window, std::string_view operand)
{
    const int index = host.SearchTable(window, IlMonitorArrayName(operand));
    // An unknown name, or records too short to hold the count, give 0, which leaves element 0 as
    // the one choice. The size of the locked view is tested again below, since the block read may
    // be shorter than a record.
    if (index < 0 || host.MemRecordSize(ILHost::kVariableArray, window) < offsetof(ILVariableRecord, arrayCount) + 4) {
        return 0;
    }
    const ILBlockId block = host.MemRead(ILHost::kVariableArray, window, static_cast<std::uint32_t>(index), 1);
    std::uint32_t largest = 0;
    if (const ILBlockView view = host.BlockLock(block); view.data) {
        if (view.size >= offsetof(ILVariableRecord, arrayCount) + 4) {
            largest = ILGetU32(view.data + offsetof(ILVariableRecord, arrayCount));
        }
        host.BlockUnlock(block);
    }
    return largest;
}

// The rows as monitoring reads them: a listed whole array carries its element.
std::vector<ILLine> IlMonitoredRows(ILHost& host, ILWindowId window, std::uint32_t top, std::uint32_t rows)
{
    std::vector<ILLine> lines = IlMonitorRows(host, window, top, rows);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto record = top + static_cast<std::uint32_t>(i);
        std::uint32_t element = 0;
        // Used as a test of membership; the element itself is read again by ILMonitoredOperand.
        // Only the copies in lines are rewritten, so "ARR" with element 3 becomes "ARR(3)" for the
        // caller while the stored record keeps "ARR".
        if (GetILMonitorElement(host, window, record, element)) {
            ILSetText(lines[i].operand, ILMonitoredOperand(host, window, record, lines[i]));
        }
    }
    return lines;
}

// The first count entries of the monitor block (fewer when the block holds fewer).
std::vector<ILMonitorEntry> IlMonitorEntries(ILHost& host, ILBlockId block, std::size_t count)
{
    std::vector<ILMonitorEntry> entries;
    if (const ILBlockView view = host.BlockLock(block); view.data) {
        // The division drops a trailing part of an entry, so the loop never reads past the block
        // even when the count kept in the state is larger than what it holds.
        entries.resize(std::min<std::size_t>(count, view.size / sizeof(ILMonitorEntry)));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i] = ILLoadRecord<ILMonitorEntry>(view.data + i * sizeof(ILMonitorEntry));
        }
        host.BlockUnlock(block);
    }
    return entries;
}

// 64-bit values in base 10 or 16 (lower case), as the value texts show them.
std::string IlMonitorWide(std::uint64_t value, bool isSigned, bool hex)
{
    char text[32] = {};
    // No leading zeros here, unlike the fixed widths in ILFormatMonitorValue: 255 gives "16#ff".
    if (hex) {
        std::snprintf(text, sizeof text, "16#%" PRIx64, value);
    } else if (isSigned) {
        std::snprintf(text, sizeof text, "%" PRId64, static_cast<std::int64_t>(value));
    } else {
        std::snprintf(text, sizeof text, "%" PRIu64, value);
    }
    return text;
}

} // namespace

// ---- Names and texts.

std::string ILBracketOperand(std::string_view operand)
{
    // Changes the first pair only: "ARR(3)" becomes "ARR[3]", the form in which names are
    // classified and put into entries. An opening bracket without a closing one is still changed.
    std::string text(operand);
    if (const std::size_t open = text.find('('); open != std::string::npos) {
        text[open] = '[';
        if (const std::size_t close = text.find(')', open); close != std::string::npos) {
            text[close] = ']';
        }
    }
    return text;
}

// The index text between the brackets: for "ARR[IDX]" open is 3 and close is 7, so 7 - 3 - 1 = 3
// characters from position 4 give "IDX". Without "[" the result is empty; without "]" it runs to
// the end of the text.
std::string ExtractArrayVar(std::string_view text)
{
    const std::size_t open = text.find('[');
    if (open == std::string_view::npos) {
        return {};
    }
    const std::size_t close = text.find(']', open + 1);
    return std::string(text.substr(open + 1, (close == std::string_view::npos ? text.size() : close) - open - 1));
}

// Uses find rather than operator[], so that asking about a window or record adds no entry to the
// map. element is written only when the result is true.
bool GetILMonitorElement(const ILHost& host, ILWindowId window, std::uint32_t record, std::uint32_t& element)
{
    const auto& elements = IlMonitorElements();
    const auto w = elements.find({&host, window});
    if (w == elements.end()) {
        return false;
    }
    const auto r = w->second.find(record);
    if (r == w->second.end()) {
        return false;
    }
    element = r->second;
    return true;
}

// The operand with the listed element in round brackets, as IL lines write it; callers that need
// the name for an entry pass the result through ILBracketOperand.
std::string ILMonitoredOperand(const ILHost& host, ILWindowId window, std::uint32_t record, const ILLine& line)
{
    const std::string operand = ILGetText(line.operand);
    std::uint32_t element = 0;
    if (!GetILMonitorElement(host, window, record, element)) {
        return operand;
    }
    return IlMonitorArrayName(operand) + "(" + std::to_string(element) + ")";
}

// Formats the value at entry, with available counting the entries that may be read from there on.
// On false, out keeps its former text. host may be null: the types that need the environment's own
// conversions then have no text.
bool ILFormatMonitorValue(ILHost* host, int option, const ILMonitorEntry* entry, std::size_t available,
                          std::string& out)
{
    if (!entry || available == 0) {
        return false;
    }
    const ILMonitorEntry& e = *entry;
    const std::uint32_t low = e.valueLow;
    const std::uint32_t high = e.valueHigh;
    const std::uint64_t wide = (std::uint64_t{high} << 32) | low;
    const int o = option;
    char text[48] = {};
    // Both put and env return true so that a case can set out and return in one expression.
    auto put = [&](const char* format, auto... values) {
        std::snprintf(text, sizeof text, format, values...);
        out = text;
        return true;
    };
    auto env = [&](std::string value) {
        out = std::move(value);
        return true;
    };
    // An integer of mask's width: in decimal (value) for options 0 and 1, in hex for option 2; a bit
    // string shows hex for option 0 and decimal only for option 1. Other options have no text.
    auto integer = [&](bool bitString, const char* decimal, auto value, std::uint32_t mask) {
        // The hex text takes its digits from low cut to the mask, not from value, which may be
        // sign-extended. For a 16-bit signed value with low 0xFFFF, option 0 gives "-1" and option
        // 2 gives "16#ffff".
        const char* hex = mask == 0xFFu ? "16#%02x" : mask == 0xFFFFu ? "16#%04x" : "16#%08x";
        if (o == 1 || (o == 0 && !bitString)) {
            return put(decimal, value);
        }
        return (o == 2 || (o == 0 && bitString)) ? put(hex, low & mask) : false;
    };
    switch (e.type.get()) {
    case 0: {
        // The bit sits somewhere inside the byte read, and bitMask picks it: low 0x05 with mask
        // 0x04 gives 1, with mask 0x02 gives 0.
        const unsigned bit = (low & e.bitMask & 0xFFu) != 0 ? 1u : 0u;
        if (o == 0 || o == 1) {
            return put("%u", bit);
        }
        return o == 2 ? put("16#%02x", bit) : false;
    }
    case 1: return integer(true, "%u", low, 0xFFu);
    case 2: return integer(true, "%u", low, 0xFFFFu);
    case 3: return integer(true, "%u", low, 0xFFFFFFFFu);
    // Shown in hex whatever the option, with both halves padded so that the zeros between them are
    // not lost.
    case 4: return put("16#%08x%08x", high, low);
    case 5:
        // A SINT shows hex for every option but 0 and 1.
        return integer(false, "%i", static_cast<int>(static_cast<std::int8_t>(low & 0xFFu)), 0xFFu) ||
               put("16#%02x", low & 0xFFu);
    case 6: return integer(false, "%i", static_cast<int>(static_cast<std::int16_t>(low & 0xFFFFu)), 0xFFFFu);
    case 7: return integer(false, "%i", static_cast<int>(static_cast<std::int32_t>(low)), 0xFFFFFFFFu);
    // Options 0 and 1 give decimal and all others hex, so the 64-bit integers have a text for
    // every option.
    case 8: return env(IlMonitorWide(wide, true, o != 0 && o != 1));
    case 9: return integer(false, "%u", low & 0xFFu, 0xFFu);
    case 10: return integer(false, "%u", low, 0xFFFFu);
    case 11: return integer(false, "%u", low, 0xFFFFFFFFu);
    case 12: return env(IlMonitorWide(wide, false, o != 0 && o != 1));
    case 13: return host && env(host->real_to_string(e));
    case 14: return host && env(host->lreal_to_string(e));
    case 15: return host && env(host->time_to_string(low));
    case 16: return host && env(host->date_to_string(low));
    case 17: return host && env(host->timeofday_to_string(low));
    // The second argument straddles the two words: its lower half is the upper half of low, its
    // upper half the lower half of high. With low 0x56780012 and high 0x1234 the arguments are
    // 0x0012 and 0x12345678.
    case 18: return host && env(host->dt_to_string(low & 0xFFFFu, ((high & 0xFFFFu) << 16) | (low >> 16)));
    case 19: {
        // The value fields of this entry and the next three, least significant byte first.
        if (available < kILStringEntries) {
            return false;
        }
        std::string s;
        for (std::size_t k = 0; k < kILStringEntries; ++k) {
            for (const std::uint32_t word : {entry[k].valueLow.get(), entry[k].valueHigh.get()}) {
                for (int b = 0; b < 4; ++b) {
                    s.push_back(static_cast<char>((word >> (8 * b)) & 0xFFu));
                }
            }
        }
        // Cuts the text at its first zero byte. c_str() ends in a zero of its own, so strlen stops
        // even when the string fills all its bytes.
        s.resize(std::strlen(s.c_str()));
        out = std::move(s);
        return true;
    }
    default: return false;
    }
}

// Reads the display option at each call, so a change of option shows the next time a value is
// formatted.
bool StrTypeDef(ILHost& host, const ILMonitorEntry* entry, std::size_t available, std::string& out)
{
    return ILFormatMonitorValue(&host, host.gRnMonitorOption(), entry, available, out);
}

// ---- The source of the requests.

ILMonitorSource GetILMonitorSource(ILHost& host, ILWindowId window, const ILEditState& state)
{
    // An SFC action monitors through its SFC program's window.
    const ILBlockId programBlock = GetILProgramBlock(host, window);
    ILMonitorSource source;
    source.resource = static_cast<std::uint8_t>(state.resourceNo & 0xFFu);
    const std::uint8_t kind = ILBlockByte(host, programBlock, kILProgramKindOffset);
    // A zero kind byte means the source is named by the window's instance name. Other kinds are
    // library sources, named from the program block, and requests and forcing put extra conditions
    // on them.
    if (kind == 0) {
        source.kind = 2;
        source.name = ILGetText(state.instanceName);
    } else {
        source.kind = kind == 1 ? 4 : 3;
        source.library = true;
        source.name = ILBlockText(host, programBlock, kILProgramLibNameOffset, kILProgramLibNameWidth);
    }
    return source;
}

// ---- The request.

int BuildILMonitorRequest(CILLineWindow& window, std::uint32_t rows)
{
    // Works in two passes over the rows: the first counts the entries so that the block is resized
    // once, the second fills them. Returns 1 once the entries are in the block, and 0 when there
    // is nothing to ask for or a step fails.
    ILHost& host = window.Host();
    const ILWindowId id = window.Window();
    CILStateLock lock(host, id);
    ILEditState* state = lock.State();
    if (!state) {
        return 0;
    }
    const ILMonitorSource source = GetILMonitorSource(host, id, *state);
    // A library source is asked for only in mode 2 or above and only by the window that
    // gRhwndBreaked names.
    if (source.library && (host.gRnMode() < 2 || host.gRhwndBreaked() != id)) {
        return 0;
    }
    std::uint32_t n = rows;
    // With 30 rows asked for and a lineCount of 10, n becomes 9. The test for zero keeps the
    // subtraction from wrapping.
    if (n > state->lineCount) {
        n = state->lineCount > 0 ? state->lineCount - 1 : 0;
    }
    if (n == 0) {
        return 0;
    }
    // A minimised window may report a single row; up to five are then asked for. lineCount is at
    // least 1 when n is 1, so the subtraction cannot wrap, and a lineCount of 1 gives no rows and
    // ends at the zero count below.
    if (n == 1 && IlMonitorFrameIs(window, Qt::WindowMinimized)) {
        n = std::min<std::uint32_t>(5, state->lineCount - 1);
    }
    const std::vector<ILLine> lines = IlMonitoredRows(host, id, state->topLine, n);

    // First pass: which rows take entries, and how many.
    struct Asked {
        std::string operand; // bracketed
        int tokenClass = 0;
        int type = 0;
    };
    std::vector<Asked> asked;
    std::size_t count = 0;
    for (const ILLine& row : lines) {
        int cls = 0;
        if (!ILRowHasMonitorValue(host, id, row, &cls)) {
            continue;
        }
        Asked a;
        a.operand = ILBracketOperand(ILGetText(row.operand));
        a.tokenClass = cls;
        a.type = host.RetVarTypeForMon(id, a.operand);
        // A WORD, a STRING and an element "ARR[IDX]" of WORDs need 1 + 4 + 2 = 7 entries: the
        // string is read in four parts, and the variable index takes an entry beside the element.
        count += a.type == static_cast<int>(kILTypeString) ? kILStringEntries : (cls == 106 ? 2 : 1);
        asked.push_back(std::move(a));
    }
    if (count == 0) {
        return 0;
    }
    const ILBlockId block = GetILWindowData(host, id, kILSlotMonitorBlock);
    if (block == 0) {
        return 0;
    }
    // The values of the last answer stay with the entries that ask for the same name at the same
    // place until the environment answers again, so the rows do not flash to zero in between.
    const std::vector<ILMonitorEntry> previous = IlMonitorEntries(host, block, state->monitorCount);
    // The old entries had to be copied before this, as the resize may drop them. monitorCount
    // changes only after it succeeds, so after a refusal the count still describes the old block.
    if (!host.BlockReAlloc(block, count * sizeof(ILMonitorEntry))) {
        IlMonitorShowMessage(host, kILStrNoMemory);
        return 0;
    }
    state->monitorCount = static_cast<std::uint32_t>(count);

    // Second pass: the entries in row order, each filled by the environment.
    std::vector<ILMonitorEntry> entries;
    // Entries gather in this vector and reach the block only after every name has its address, so
    // a refused name leaves the block's contents unwritten.
    entries.reserve(count);
    auto address = [&](const std::string& name) {
        ILMonitorEntry entry{};
        ILSetText(entry.name, name);
        if (!host.VarAddress(id, source.kind, source.resource, entry, source.name)) {
            return false;
        }
        entries.push_back(entry);
        return true;
    };
    for (const Asked& a : asked) {
        // The index variable goes directly before its element: "ARR[IDX]" gives the entries "IDX"
        // and "ARR[IDX]", in that order.
        if (a.tokenClass == 106) {
            if (!address(ExtractArrayVar(a.operand)) || !address(a.operand)) {
                return 0;
            }
            continue;
        }
        if (!address(a.operand)) {
            return 0;
        }
        if (a.type == static_cast<int>(kILTypeString)) {
            // The address is asked for once and the other parts follow it in steps of 8, the
            // number of value bytes an entry carries: 1000 is followed by 1008, 1016 and 1024.
            // first is a copy, since a reference into entries would not survive the vector moving.
            const ILMonitorEntry first = entries.back();
            for (std::uint32_t k = 1; k < kILStringEntries; ++k) {
                ILMonitorEntry more = first;
                more.address = first.address + 8 * k;
                more.valueLow = 0;
                more.valueHigh = 0;
                entries.push_back(more);
            }
        }
    }
    const ILBlockView view = host.BlockLock(block);
    // The lock can fail or give a smaller view, so the size is tested before anything is stored; a
    // view without data was not locked and is not unlocked.
    if (!view.data || view.size < entries.size() * sizeof(ILMonitorEntry)) {
        if (view.data) {
            host.BlockUnlock(block);
        }
        return 0;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Both place and name must agree. After scrolling by a row, place 0 usually names another
        // operand, and an old value there would be shown for the wrong variable.
        if (i < previous.size() && ILGetText(previous[i].name) == ILGetText(entries[i].name)) {
            entries[i].valueLow = previous[i].valueLow.get();
            entries[i].valueHigh = previous[i].valueHigh.get();
        }
        ILStoreRecord(view.data + i * sizeof(ILMonitorEntry), entries[i]);
    }
    host.BlockUnlock(block);
    return 1;
}

namespace {

// Builds the request for the visible rows and asks the environment for the values; false when
// nothing was asked (no state, no entries, or while the window does not monitor unless starting).
bool IlMonitorAsk(CILLineWindow& window, bool starting)
{
    std::uint32_t rows = 0;
    {
        // This scope ends the lock before BuildILMonitorRequest takes its own.
        CILStateLock lock(window.Host(), window.Window());
        // A start must pass while the mode is still 0, because kMonitorStart sets the mode only
        // after this request has gone out.
        if (!lock.State() || (!starting && lock.State()->mode == 0)) {
            return false;
        }
        rows = lock.State()->visibleRows;
    }
    if (!BuildILMonitorRequest(window, rows)) {
        return false;
    }
    // The message carries only the window's id; the entries themselves wait in its monitor block.
    window.Host().SendHostMessage(ILHost::kILCommWindow, ilmsg::kMonitorRequest,
                                  static_cast<std::intptr_t>(window.Window()), 0);
    return true;
}

} // namespace

// Does nothing while the window's mode is 0, so it may be called after any change of the visible
// rows.
void RequestILMonitorValues(CILLineWindow& window)
{
    IlMonitorAsk(window, false);
}

namespace {

// The window repainted; the values asked for again when what the rows name changed.
void IlMonitorRepaint(CILLineWindow& window, bool askAgain)
{
    // The repaint does not wait for the new values; rows whose entries kept place and name show
    // their last ones meanwhile.
    window.RepaintAll();
    if (askAgain) {
        RequestILMonitorValues(window);
    }
}

} // namespace

// ---- Whole arrays.

int MarkMonitorArrays(CILLineWindow& window)
{
    ILHost& host = window.Host();
    const ILWindowId id = window.Window();
    CILStateLock lock(host, id);
    ILEditState* state = lock.State();
    if (!state) {
        return 0;
    }
    // The smaller of the two counts, so that a lineCount ahead of the stored records does not make
    // the read ask for more than there is.
    const std::uint32_t stored = std::min(state->lineCount, host.MemCount(ILHost::kILLineArray, id));
    const std::vector<ILLine> lines = IlMonitorRows(host, id, 0, stored);
    // Creates the window's list when it has none. Clearing it makes each start show element 0
    // again and drops records that no longer hold a whole array.
    auto& listed = IlMonitorElements()[{&host, id}];
    listed.clear();
    std::vector<std::uint32_t> records;
    for (std::uint32_t r = 0; r < lines.size(); ++r) {
        const std::string operand = ILGetText(lines[r].operand);
        int cls = 0;
        // Class 104 alone is not enough, as plain variables may share it; the type lookup decides
        // whether the bare name stands for an array.
        if (!ILRowHasMonitorValue(host, id, lines[r], &cls) || cls != 104 ||
            host.RetVarTypeForMon(id, ILBracketOperand(operand)) != static_cast<int>(kILTypeArray)) {
            continue;
        }
        // The element lives beside the line, never in its operand (see the header).
        listed.emplace(r, 0);
        records.push_back(r);
    }
    // The list of the environment's design: u32 record indexes, monSelCount of them.
    const std::size_t bytes = std::max<std::size_t>(4, records.size() * 4);
    // The block keeps at least 4 bytes even with nothing listed, because UnmarkMonitorArrays
    // writes a number at its start.
    if (state->hMonSel && host.BlockReAlloc(state->hMonSel, bytes)) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            ILBlockPutU32(host, state->hMonSel, i * 4, records[i]);
        }
        // The count field has 16 bits, so 70000 records would be stored as 65535 instead of
        // wrapping to 4464.
        state->monSelCount = static_cast<std::uint16_t>(std::min<std::size_t>(records.size(), 0xFFFF));
    }
    return static_cast<int>(records.size());
}

// Without this, a later window with the same host and id would take over the old elements until
// its own monitoring starts.
void ForgetILMonitorElements(const ILHost& host, ILWindowId window)
{
    IlMonitorElements().erase({&host, window});
}

// Rows fall back to their written operands at once. The first index in the list is overwritten
// with 0xFFFFFFFF, but monSelCount is left to the caller, as kMonitorEnd does.
int UnmarkMonitorArrays(CILLineWindow& window)
{
    ForgetILMonitorElements(window.Host(), window.Window());
    CILStateLock lock(window.Host(), window.Window());
    if (ILEditState* state = lock.State(); state && state->hMonSel) {
        ILBlockPutU32(window.Host(), state->hMonSel, 0, 0xFFFFFFFFu);
    }
    return 1;
}

// Returns 1 when the window was repainted and its values should be asked for again, 0 when there
// was nothing to choose or the user cancelled.
int SelectMonitorArrayIndex(CILLineWindow& window)
{
    ILHost& host = window.Host();
    const ILWindowId id = window.Window();
    std::uint32_t caret = 0;
    std::vector<ILLine> lines;
    {
        // The caret and its row are copied out here so that the state is not locked while the
        // modal dialog runs.
        CILStateLock lock(host, id);
        const ILEditState* state = lock.State();
        if (!state || state->mode < 1) {
            return 0;
        }
        caret = state->caretLine;
        lines = IlMonitoredRows(host, id, caret, 1);
    }
    if (lines.empty()) {
        return 0;
    }
    const std::string operand = ILGetText(lines[0].operand);
    const std::string bracketed = ILBracketOperand(operand);
    const int cls = host.lex1(id, 1, bracketed).tokenClass;
    std::uint32_t element = 0;
    const bool listed = GetILMonitorElement(host, id, caret, element);
    // A listed line reads as "ARR(0)" here and so arrives as class 107, not 104. An element that
    // the line itself names has class 107 as well but is not in the list, so it is turned away
    // below.
    if (cls == 104) {
        if (host.RetVarTypeForMon(id, bracketed) != static_cast<int>(kILTypeArray)) {
            window.RepaintAll();
            return 1;
        }
    } else if (cls != 107 || !listed) {
        return 0;
    }
    CILArrayIndexDialog dialog(host, IlMonitorLargestIndex(host, id, operand), operand, &window);
    if (dialog.Run() != 1) {
        return 0;
    }
    if (listed) {
        IlMonitorElements()[{&host, id}][caret] = dialog.Index();
    }
    window.RepaintAll();
    return 1;
}

// Moves the caret line's element by one, for listed lines only. A return of 1 means the element
// changed and was repainted; its value is not asked for here.
int StepMonitorArrayIndex(CILLineWindow& window, int key)
{
    ILHost& host = window.Host();
    const ILWindowId id = window.Window();
    std::uint32_t caret = 0;
    {
        CILStateLock lock(host, id);
        if (!lock.State()) {
            return 0;
        }
        caret = lock.State()->caretLine;
    }
    std::uint32_t element = 0;
    if (!GetILMonitorElement(host, id, caret, element)) {
        return 0;
    }
    // The stored operand is enough here, since only the array's name is needed to find its largest
    // index.
    std::vector<ILLine> lines = IlMonitorRows(host, id, caret, 1);
    if (lines.empty()) {
        return 0;
    }
    const std::uint32_t largest = IlMonitorLargestIndex(host, id, ILGetText(lines[0].operand));
    // The element stops at both ends instead of going round: with a largest index of 9, up at 9
    // and down at 0 return 0. The test against 1 also keeps the unsigned element from wrapping.
    if (key == kILKeyUp) {
        if (element >= largest) {
            return 0;
        }
        ++element;
    } else if (key == kILKeyDown) {
        if (element < 1) {
            return 0;
        }
        --element;
    } else {
        return 0;
    }
    IlMonitorElements()[{&host, id}][caret] = element;
    window.RepaintAll();
    return 1;
}

// ---- Forcing.

int ForceILOperand(CILLineWindow& window, std::uint32_t record)
{
    // Returns 0 when the record is out of range, the source does not allow it or the environment
    // refuses, and 1 also for a row without a value, where nothing is forced.
    ILHost& host = window.Host();
    const ILWindowId id = window.Window();
    ILMonitorSource source;
    {
        CILStateLock lock(host, id);
        const ILEditState* state = lock.State();
        // The test for zero comes first, as lineCount - 1 would otherwise wrap and let any record
        // through.
        if (!state || state->lineCount == 0 || record > state->lineCount - 1) {
            return 0;
        }
        source = GetILMonitorSource(host, id, *state);
        if (source.library && state->mode < 2) {
            return 0;
        }
    }
    // Read with its element, so forcing acts on what the row shows: "ARR" listed with element 3 is
    // forced as "ARR[3]".
    const std::vector<ILLine> lines = IlMonitoredRows(host, id, record, 1);
    if (lines.empty() || !ILRowHasMonitorValue(host, id, lines[0])) {
        return 1;
    }
    ILMonitorEntry entry{};
    ILSetText(entry.name, ILBracketOperand(ILGetText(lines[0].operand)));
    return host.ForceVariable(id, record, source.resource, entry, source.kind, source.name) ? 1 : 0;
}

// ---- The line window's messages.

bool HandleILMonitorMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
                            std::intptr_t& result)
{
    (void)wParam;
    // True means the message was handled and result holds its answer; for other messages result is
    // left as it was.
    ILHost& host = window.Host();
    const ILWindowId id = window.Window();
    switch (msg) {
    case ilmsg::kMonitorStart: {
        // Asks before anything changes, so a window with nothing to monitor answers 0 and keeps
        // its mode.
        if (!IlMonitorAsk(window, true)) {
            result = 0;
            return true;
        }
        {
            CILStateLock lock(host, id);
            if (lock.State()) {
                // Must come before the request below, which RequestILMonitorValues drops while the
                // mode is 0.
                lock.State()->mode = host.gRnMode();
            }
        }
        // The lines of whole arrays now show an element: the request names it from now on.
        if (MarkMonitorArrays(window) > 0) {
            // The first request went out before the arrays were listed and named them whole, so
            // their elements need a second one.
            RequestILMonitorValues(window);
        }
        if (host.ActiveILWindow() == id || IlMonitorFrameIs(window, Qt::WindowMaximized)) {
            host.MyShowToolbar(1, 0);
        }
        window.RefreshSize();
        window.RepaintAll();
        result = 1;
        return true;
    }
    case ilmsg::kMonitorEnd: {
        {
            CILStateLock lock(host, id);
            if (lock.State()) {
                // The mode drops to 0 only when the window asked for the end itself while
                // gRhwndOnLineEdit is set; otherwise it follows the environment's mode.
                lock.State()->mode =
                    (host.gRhwndOnLineEdit() != 0 && lParam == ilmsg::kSelfRequest) ? 0 : host.gRnMode();
            }
        }
        window.RefreshSize();
        window.RepaintAll();
        UnmarkMonitorArrays(window);
        {
            CILStateLock lock(host, id);
            if (lock.State()) {
                lock.State()->monSelCount = 0;
            }
        }
        // The environment is told last, when the window's mode and list are already up to date.
        host.SendHostMessage(ILHost::kILCommWindow, ilmsg::kMonitorEnd, static_cast<std::intptr_t>(id), 0);
        result = 1;
        return true;
    }
    case ilcmd::kMsgArrayElement: {
        int mode = 0;
        {
            CILStateLock lock(host, id);
            // Copied out under a short lock, because SelectMonitorArrayIndex takes its own and may
            // run a dialog.
            mode = lock.State() ? lock.State()->mode : 0;
        }
        if (mode >= 1) {
            IlMonitorRepaint(window, SelectMonitorArrayIndex(window) != 0);
        }
        result = 1;
        return true;
    }
    case ilmsg::kMonitorData: {
        // The values are drawn by the next paint; an element whose index is a variable is asked for
        // again, so that it follows its index.
        bool elementShown = false;
        int valueWidth = 0; // what the widest value shown needs of the value column, in pixels
        {
            CILStateLock lock(host, id);
            const ILEditState* state = lock.State();
            const ILBlockId block = GetILWindowData(host, id, kILSlotMonitorBlock);
            // An answer that arrives after the mode went to 0 is not measured and leads to no new
            // request; the window is only repainted.
            if (state && state->mode != 0 && block) {
                std::vector<ILLine> rows =
                    IlMonitoredRows(host, id, state->topLine, std::min(state->visibleRows, state->lineCount));
                std::vector<ILMonitorEntry> entries = IlMonitorEntries(host, block, state->monitorCount);
                std::size_t widest = 0;
                for (const auto& value : MatchILMonitorValues(host, id, rows, entries, &elementShown)) {
                    // A row without a value counts as width 0, so when no row has one the column
                    // is left alone.
                    widest = std::max(widest, value ? value->size() : 0);
                }
                // The column fit keeps a text whole while two characters more fit (FitILColumnText).
                const int charWidth = state->charWidth ? state->charWidth : window.CharWidth();
                // A widest text of 6 characters at 8 pixels each needs (6 + 2) * 8 = 64 pixels.
                // The cap keeps one long string from taking over the window.
                valueWidth = widest > 0
                                 ? static_cast<int>(std::min<std::size_t>(widest, kILMonitorValueChars) + 2) * charWidth
                                 : 0;
            }
        }
        // Done after the lock's scope has ended, with only the width carried out of it.
        if (CILView* view = window.View(); view && valueWidth > 0) {
            view->WidenValueColumn(valueWidth);
        }
        IlMonitorRepaint(window, elementShown);
        result = 1;
        return true;
    }
    default: return false;
    }
}

// ---- Monitoring's place on the line window.

namespace {
// Asked after find for the line window's private messages; the window's scrolling, keys and painting
// reach monitoring through the services registered here.
[[maybe_unused]] const bool kILMonitorMessagesRegistered =
    RegisterILLineWindowMessageHandler(20, HandleILMonitorMessage);
// Registration is a side effect of initialising the constant, which nothing reads. The named
// members must stay in the order in which the structure declares them, as C++ requires.
// formatValue takes the option from its caller, while formatShownValue uses the environment's.
[[maybe_unused]] const bool kILMonitoringRegistered = RegisterILLineWindowMonitoring({
    .requestValues = RequestILMonitorValues,
    .stepArrayIndex = StepMonitorArrayIndex,
    .forceOperand = ForceILOperand,
    .forgetElements = ForgetILMonitorElements,
    .element = GetILMonitorElement,
    .monitoredOperand = ILMonitoredOperand,
    .formatValue = ILFormatMonitorValue,
    .formatShownValue = StrTypeDef,
});
} // namespace
