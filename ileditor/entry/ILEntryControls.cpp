/*
 * Moves the caret line between the host's records and the two entry boxes, and prepares the shared
 * entry buffers for the dialogs. A statement may span several records, the first of which holds
 * their number in rows. ShowILLineInInput reads them under the state lock, builds both texts and
 * updates the matching parenthesis line; StoreILLineComment takes a comment the other way.
 * GetILLineCallKind fills the operand slots and selects the function before it reports which
 * dialog its caller should open.
 */
#include "ileditor/entry/ILEntryControls.h"

#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/files/DTConversion.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/shell/ILShellLink.h"
#include "ileditor/entry/ILValidation.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace {

// Gives the operand as the boxes show it: one that contains dt# or DT# is rewritten by
// DTOutConversion, any other is returned as stored. Tests for markers such as ^CR use the stored
// operand instead.
std::string IlEntryShownOperand(const ILLine& record)
{
    std::string text = ILGetText(record.operand);
    if (text.find("dt#") != std::string::npos || text.find("DT#") != std::string::npos) {
        DTOutConversion(text);
    }
    return text;
}

// The caret line's records, bounded by the lines that follow it; empty when they cannot be read.
std::vector<ILLine> IlEntryCaretRecords(ILHost& host, ILWindowId window, const ILEditState& state)
{
    std::vector<ILLine> first;
    if (state.caretLine >= state.lineCount || !ILLineStore::ReadILLines(host, window, state.caretLine, 1, first)) {
        return {};
    }
    // The row count is kept between 1 and the records left. With caretLine 8, lineCount 10 and a
    // stored count of 5, two records are read. The caretLine test above ensures that the upper
    // bound is at least 1, as std::clamp requires.
    const std::uint32_t rows = std::clamp<std::uint32_t>(
        static_cast<std::uint32_t>(std::max<int>(1, first[0].rows.get())), 1, state.lineCount - state.caretLine);
    std::vector<ILLine> records;
    // When the longer read fails, the first record alone still lets the boxes show the
    // instruction.
    if (!ILLineStore::ReadILLines(host, window, state.caretLine, rows, records)) {
        return first;
    }
    return records;
}

// The comment of a variable record of the environment: after the record's fields, at 153.
constexpr std::size_t kIlVariableCommentOffset = 153;
// The width includes the terminating zero, so a stored comment has at most 40 bytes. A record
// needs 153 + 41 = 194 bytes to have the field at all.
constexpr std::size_t kIlVariableCommentWidth = 41;

// The comment of variable index of the window's list, "" when it has none or the record is too short.
std::string IlEntryVariableComment(ILHost& host, ILWindowId window, int index)
{
    if (index < 0) {
        return {};
    }
    const ILBlockId block = host.MemRead(ILHost::kVariableArray, window, static_cast<std::uint32_t>(index), 1);
    const ILBlockView bytes = host.BlockLock(block);
    std::string comment;
    if (bytes.data && bytes.size >= kIlVariableCommentOffset + kIlVariableCommentWidth) {
        const char* field = reinterpret_cast<const char*>(bytes.data + kIlVariableCommentOffset);
        // The search ends at the field's width, so a field without a zero gives 41 bytes and does
        // not run into what follows.
        comment.assign(field, std::find(field, field + kIlVariableCommentWidth, '\0'));
    }
    if (bytes.data) {
        host.BlockUnlock(block);
    }
    return comment;
}

} // namespace

ILPendingOperandEdit& ILGetPendingOperandEdit()
{
    // One object serves all line windows, so an edit left pending in one is seen by the others.
    static ILPendingOperandEdit pending;
    return pending;
}

// The first record gives the instruction, and "@" records add operands. ADD with operand A
// followed by "@" B gives "ADD A,B"; ADD with ^CR followed by "@" A and "@" B gives the same text.
// An instruction without an operand keeps its trailing blank.
std::string BuildILStatementText(const std::vector<ILLine>& records)
{
    if (records.empty() || ILGetText(records[0].instruction) == "NOP") {
        return {};
    }
    std::string text;
    std::string previousOperand;
    for (const ILLine& record : records) {
        const std::string instruction = ILGetText(record.instruction);
        const std::string rawOperand = ILGetText(record.operand);
        const std::string t = IlEntryShownOperand(record);
        if (instruction == "#") {
            text += t + ":";
        } else if (instruction == "^/*") {
            text = "/*";
        } else if (instruction == "^*/") {
            text = "*/";
        } else if (instruction == "^^") {
            text.clear();
        } else if (instruction == "@") {
            // ^CR is not shown, so the operand right after it is the first one visible and takes
            // no comma.
            text += previousOperand == "^CR" ? t : "," + t;
        } else {
            text += instruction + " ";
            if (t != "^CR") {
                text += t;
            }
        }
        // The stored operand is kept, since the ^CR test of the next record compares against the
        // marker itself.
        previousOperand = rawOperand;
    }
    return text;
}

// The start row is left out in both directions, and depth counts the nested pairs passed on the
// way. For the rows AND(, OR(, ), ) a forward search from 0 goes to depth 1 at row 1, back to 0 at
// row 2 and returns 3; a backward search from 3 returns 0. Any instruction containing "(" opens a
// pair, but only one that is exactly ")" closes it.
int FindILParenMatchIn(const std::vector<ILLine>& records, std::uint32_t lineCount, int direction, std::uint32_t start)
{
    // A lineCount of 10 ends the search after row 8. The zero case is handled apart because the
    // unsigned subtraction would wrap.
    const std::size_t end = std::min<std::size_t>(records.size(), lineCount > 0 ? lineCount - 1 : 0);
    int depth = 0;
    if (direction == 0) {
        for (std::size_t i = static_cast<std::size_t>(start) + 1; i < end; ++i) {
            const std::string instruction = ILGetText(records[i].instruction);
            if (instruction == ")") {
                if (depth == 0) {
                    return static_cast<int>(i);
                }
                --depth;
            } else if (instruction.find('(') != std::string::npos) {
                ++depth;
            }
        }
        return -1;
    }
    // The index is tested before it is decremented, so the first row examined is start - 1 and the
    // unsigned counter ends cleanly at row 0.
    for (std::size_t i = std::min<std::size_t>(start, records.size()); i-- > 0;) {
        const std::string instruction = ILGetText(records[i].instruction);
        if (instruction.find('(') != std::string::npos) {
            if (depth == 0) {
                return static_cast<int>(i);
            }
            --depth;
        } else if (instruction == ")") {
            ++depth;
        }
    }
    return -1;
}

void FindILParenMatch(CILLineWindow& lineWnd, ILEditState& state, int direction, std::uint32_t start)
{
    std::vector<ILLine> records;
    if (state.lineCount == 0 ||
        !ILLineStore::ReadILLines(lineWnd.Host(), lineWnd.Window(), 0, state.lineCount, records)) {
        // Without records the old match is dropped, so that no line stays marked for a caret that
        // has moved on.
        state.parenMatchLine = -1;
        return;
    }
    state.parenMatchLine = FindILParenMatchIn(records, state.lineCount, direction, start);
}

int GetILLineRows(CILLineWindow& lineWnd, std::uint32_t index)
{
    std::vector<ILLine> record;
    if (!ILLineStore::ReadILLines(lineWnd.Host(), lineWnd.Window(), index, 1, record)) {
        return 1;
    }
    // A stored count of zero or less is taken as 1, so a caller that steps by the result always
    // moves forward.
    return std::max<int>(1, record[0].rows.get());
}

void LoadILOperandSlots(const std::vector<ILLine>& records)
{
    ILOperandSlots& operandSlots = ILGetEntryBuffers().operands;
    // Clearing comes first, so a line with fewer operands does not keep those of the line loaded
    // before it.
    operandSlots.Clear();
    // The smallest of three limits applies: the records given, the slots available and the line's
    // own row count. With 4 records and a row count of 2, only slots 0 and 1 are filled.
    const std::size_t rows =
        records.empty() ? 0
                        : std::min<std::size_t>({records.size(), kILOperandSlotCount,
                                                 static_cast<std::size_t>(std::max<int>(1, records[0].rows.get()))});
    for (std::size_t i = 0; i < rows; ++i) {
        operandSlots.text[i] = ILGetText(records[i].operand);
    }
}

int ShowILLineInInput(CILLineWindow* lineWnd)
{
    if (!lineWnd) {
        return 0;
    }
    ILHost& host = lineWnd->Host();
    const ILWindowId window = lineWnd->Window();
    CILStateLock lock(host, window);
    ILEditState* pState = lock.State();
    ILChildWnds* pWnds = lock.Wnds();
    if (!pState || !pWnds) {
        return 0;
    }
    const std::vector<ILLine> records = IlEntryCaretRecords(host, window, *pState);
    auto* pComment = qobject_cast<QComboBox*>(pWnds->wnd[ILChildWnds::kCommentCombo]);
    auto* pStatement = qobject_cast<QComboBox*>(pWnds->wnd[ILChildWnds::kStatementCombo]);
    // When the records cannot be read the comment box keeps its text, whereas the statement box
    // below is emptied.
    if (!records.empty() && pComment && pComment->lineEdit()) {
        const std::string instruction = ILGetText(records[0].instruction);
        std::string comment;
        // A comment line (^^) has no operand to look up, so its own comment is shown in either
        // mode.
        if (pState->commentMode == 0 || instruction == "^^") {
            comment = ILGetText(records[0].comment);
        } else {
            const std::string operand = ILGetText(records[0].operand);
            // A negative result means that the operand has no direct address comment to show; it
            // is then looked up as a variable. The text is cleared first because the failed call
            // may have written to it.
            if (host.GetDirectComment(window, host.SetMDirectFormat(operand), comment) < 0) {
                comment.clear();
                comment = IlEntryVariableComment(host, window, host.SearchTable(window, operand));
            }
        }
        const QString shown = QString::fromStdString(Cp949ToUtf8(comment));
        pComment->lineEdit()->setText(shown);
        pComment->lineEdit()->setProperty(kILShownCommentProperty, shown);
        if (pComment->lineEdit()->hasFocus()) {
            pComment->lineEdit()->selectAll();
        }
    }
    if (pStatement && pStatement->lineEdit()) {
        const bool nop = records.empty() || ILGetText(records[0].instruction) == "NOP";
        // setText also resets the edit's modified flag, which TypeIntoILStatementBox relies on to
        // know that the box still holds the line as shown.
        pStatement->lineEdit()->setText(QString::fromStdString(Cp949ToUtf8(BuildILStatementText(records))));
        if (!nop) {
            pStatement->lineEdit()->selectAll();
        }
    }
    // A window in a run-time edit has left the PLC's session for the edit: its debugging items wait
    // for the edit's end.
    if (pState->mode >= 2 && host.gRhwndOnLineEdit() != window) {
        // The trailing record only has item 4142 switched off; on the other lines all three items
        // depend on gRPLCDebugRun() being 0.
        if (pState->caretLine + 1 >= pState->lineCount) {
            ILShellEnableMenuItems({4142}, false, false);
        } else {
            ILShellEnableMenuItems({4147, 4144, 4142}, host.gRPLCDebugRun() == 0, false);
        }
    }
    const std::string caretInstruction = records.empty() ? std::string() : ILGetText(records[0].instruction);
    // An opening row searches forward and a closing row backward. Any other row resets the match,
    // so the mark of an earlier caret line disappears.
    if (caretInstruction.find('(') != std::string::npos) {
        FindILParenMatch(*lineWnd, *pState, 0, pState->caretLine);
    } else if (caretInstruction == ")") {
        FindILParenMatch(*lineWnd, *pState, 1, pState->caretLine);
    } else {
        pState->parenMatchLine = -1;
    }
    return 1;
}

void TypeIntoILStatementBox(QLineEdit& edit, const QString& text)
{
    edit.setFocus();
    // The box shows the caret line selected, but an edit without the keyboard loses its selection
    // whenever its window is activated (after a dialog, or on coming back from another program):
    // the text is taken whole while the box holds it as it was shown.
    if (!edit.isModified()) {
        edit.selectAll();
    }
    // insert() replaces the selection: "S" typed over an untouched "LD A" leaves "S", and a
    // following "T" goes in at the cursor and gives "ST".
    edit.insert(text);
}

int StoreILLineComment(CILLineWindow& lineWnd, const std::string& text)
{
    ILHost& host = lineWnd.Host();
    const ILWindowId window = lineWnd.Window();
    CILStateLock lock(host, window);
    ILEditState* pState = lock.State();
    if (!pState || pState->lineCount == 0 || pState->caretLine + 1 >= pState->lineCount) {
        return 0;
    }
    std::vector<ILLine> record;
    if (!ILLineStore::ReadILLines(host, window, pState->caretLine, 1, record)) {
        return 0;
    }
    if (pState->commentMode != 0) {
        const std::string operand = ILGetText(record[0].operand);
        const std::string address = host.SetMDirectFormat(operand);
        std::string old;
        // The old comment is read only to learn whether the operand is a direct address; its text
        // is not used.
        if (host.GetDirectComment(window, address, old) >= 0) {
            host.InputDirectComment(window, address, text);
            return 1;
        }
        const int index = host.SearchTable(window, operand);
        if (index < 0) {
            return 1; // neither a direct address nor a variable: nothing to store
        }
        const ILBlockId block = host.MemRead(ILHost::kVariableArray, window, static_cast<std::uint32_t>(index), 1);
        const ILBlockView bytes = host.BlockLock(block);
        // A variable record without room for its comment (the environment keeps none) changes nothing.
        if (bytes.data && bytes.size >= kIlVariableCommentOffset + kIlVariableCommentWidth) {
            char* field = reinterpret_cast<char*>(bytes.data + kIlVariableCommentOffset);
            // The whole field is zeroed first, so a shorter comment leaves no remains of a longer
            // one, and the last byte stays zero as the terminator.
            std::fill(field, field + kIlVariableCommentWidth, '\0');
            std::copy_n(text.data(), ILFitCp949(text, kIlVariableCommentWidth - 1), field);
            // The block is unlocked before its handle goes to MemWrite; field and bytes must not
            // be used after this point.
            host.BlockUnlock(block);
            host.MemWrite(ILHost::kVariableArray, window, static_cast<std::uint32_t>(index), 1, block);
        } else if (bytes.data) {
            host.BlockUnlock(block);
        }
        return 1;
    }
    ILSetText(record[0].comment, text);
    // Only the first record is written back, since it holds the comment; the line's further
    // operand records stay as they are.
    ILLineStore::WriteILLines(host, window, pState->caretLine, record.data(), 1);
    return 1;
}

int GetILLineCallKind(CILLineWindow& lineWnd)
{
    ILHost& host = lineWnd.Host();
    const ILWindowId window = lineWnd.Window();
    std::vector<ILLine> records;
    {
        // The lock covers only the read. It is released at the end of this block, before a message
        // or dialog below can open.
        CILStateLock lock(host, window);
        ILEditState* pState = lock.State();
        if (!pState || pState->lineCount == 0 || pState->caretLine + 1 >= pState->lineCount) {
            return kILCallKindNone;
        }
        records = IlEntryCaretRecords(host, window, *pState);
    }
    if (records.empty()) {
        return kILCallKindNone;
    }
    const std::string instruction = ILGetText(records[0].instruction);
    if (instruction == "^^") {
        return kILCallKindNone;
    }
    LoadILOperandSlots(records);
    ILEntryBuffers& entry = ILGetEntryBuffers();
    if (instruction == "CAL" || instruction == "CALC" || instruction == "CALN") {
        entry.callInstruction = instruction;
        // A call line names the block's instance in slot 0, so its type has to come from that
        // variable's record. SelectILEntryBlock needs the type further down.
        const int index = host.SearchTable(window, entry.operands.text[0]);
        const ILBlockId block =
            index >= 0 ? host.MemRead(ILHost::kVariableArray, window, static_cast<std::uint32_t>(index), 1) : 0;
        const ILBlockView bytes = host.BlockLock(block);
        if (bytes.data && bytes.size >= sizeof(ILVariableRecord)) {
            entry.blockTypeName = ILGetText(ILLoadRecord<ILVariableRecord>(bytes.data).fbType);
        }
        if (bytes.data) {
            host.BlockUnlock(block);
        }
    }
    // This must succeed before ILGetEntryFunction().function is dereferenced below.
    if (!SelectILEntryFunction(host, window, instruction)) {
        ShowILEntryMessage(host, kILMsgBadName, instruction);
        return kILCallKindNone;
    }
    const int entryClass = GetILFunctionEntryClass(*ILGetEntryFunction().function);
    switch (entryClass) {
    case kILEntryDirect:
        if (instruction == "#") {
            const std::string label = ILGetText(records[0].operand);
            // The label dialog is opened here with the line's label, and the result is none so
            // that the caller opens nothing more.
            OpenILLabelEntry(lineWnd, &label);
        }
        return kILCallKindNone;
    case kILEntryFBCallInstr:
        if (!SelectILEntryBlock(host, window, entry.blockTypeName)) {
            ShowILEntryMessage(host, kILMsgBadName, entry.blockTypeName);
            return kILCallKindNone;
        }
        // The offset of 10 keeps block classes apart from function classes: class 11 becomes 21,
        // which is kILCallKindFBCall. The double-click handler subtracts 10 again.
        return GetILFBEntryClass() + 10;
    case kILEntryOperator:
    case kILEntryExtensible:
        // An operand held in the first record is handed to PresetILEntryFromLine and no function
        // dialog is asked for. With ^CR there, the class is returned and the caller opens the
        // function dialog with the slots loaded above.
        if (ILGetText(records[0].operand) != "^CR") {
            PresetILEntryFromLine(lineWnd, records[0]);
            return kILCallKindNone;
        }
        return entryClass;
    default: return entryClass;
    }
}
