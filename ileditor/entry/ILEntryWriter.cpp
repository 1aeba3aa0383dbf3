/*
 * Turns an entry (instruction, operand slots, label, comment text) into line records at the caret,
 * or returns a refusal or a request for a follow-up dialog. A line takes one record per operand
 * slot and at least one, and an empty record stays behind the last line, which is why inserting
 * and rewriting have different caret limits. Writers look up names, prepare the slots, test
 * position and capacity, check the operands, and only then change the line array. The caller's
 * edit state has to follow each insertion and deletion, since later calls take their positions
 * from it.
 */
#include "ileditor/entry/ILEntryWriter.h"

#include "ileditor/files/DTConversion.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/linewindow/ILUndo.h"
#include "ileditor/host/ILWindowState.h"

#include <algorithm>
#include <optional>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

// The refusal is moved into an otherwise default result, so done and followUp keep their initial
// values.
ILWriteResult ILEntryWriter::Refused(ILCheckResult refusal)
{
    ILWriteResult r;
    r.refusal = std::move(refusal);
    return r;
}

ILWriteResult ILEntryWriter::Refused(int messageId, std::string arg)
{
    ILCheckResult refusal;
    refusal.messageId = messageId;
    refusal.messageArg = std::move(arg);
    return Refused(std::move(refusal));
}

// Reads the record count that the line itself stores in its first record. A record that cannot be
// read, or a stored count below 1, yields 1, so callers can step or delete by the result without
// standing still.
int ILEntryWriter::RowsAt(ILHost& host, ILWindowId window, std::uint32_t index)
{
    std::vector<ILLine> line;
    if (!ILLineStore::ReadILLines(host, window, index, 1, line)) {
        return 1;
    }
    return std::max<int>(1, line.front().rows.get());
}

// The last record is the empty one behind the program, so it does not count as a line. With
// lineCount 5, caretLine 3 is on a line and caretLine 4 is not. Testing lineCount first keeps the
// unsigned subtraction from wrapping at zero.
bool ILEntryWriter::CaretOnLine(const ILEditState& state)
{
    return state.lineCount > 0 && state.caretLine < state.lineCount - 1;
}

// Call it only after CaretOnLine has succeeded; past the end the unsigned subtraction would wrap.
// With lineCount 6, caretLine 3 and a stored value of 9, the result is min(9, 2) = 2.
int ILEntryWriter::CaretLineRows(ILHost& host, ILWindowId window, const ILEditState& state)
{
    // A damaged rows value never reaches past the lines into the trailing record.
    return static_cast<int>(std::min<std::uint32_t>(static_cast<std::uint32_t>(RowsAt(host, window, state.caretLine)),
                                                    state.lineCount - 1 - state.caretLine));
}

// Adds or removes records at the tail of the caret line, so that its first records keep their
// place and their content. With caretLine 10, growing from 2 to 4 inserts two records at 12, and
// shrinking from 4 to 2 deletes the two at 12. The state changes only after the host has
// succeeded. Added records hold no entry yet, so WriteEntryRows has to follow.
bool ILEntryWriter::ResizeCaretLine(ILHost& host, ILWindowId window, ILEditState& state, int old, int rows)
{
    if (rows > old) {
        const std::size_t bytes = static_cast<std::size_t>(rows - old) * sizeof(ILLine);
        const ILBlockId block = host.BlockAlloc(bytes);
        const bool inserted = block && host.MemInsert(ILHost::kILLineArray, window, state.caretLine + old,
                                                      static_cast<std::uint32_t>(rows - old), block, 0);
        host.BlockFree(block);
        if (!inserted) {
            return false;
        }
        state.lineCount += static_cast<std::uint32_t>(rows - old);
    } else if (rows < old) {
        if (!host.MemDelete(ILHost::kILLineArray, window, state.caretLine + rows,
                            static_cast<std::uint32_t>(old - rows))) {
            return false;
        }
        state.lineCount -= static_cast<std::uint32_t>(old - rows);
    }
    state.caretRows = static_cast<std::uint32_t>(rows);
    return true;
}

// Normalises the filled slots in place and returns how many are still filled, or -1 when trimming
// emptied an operand the line cannot lose. The returned count becomes the record count, so it has
// to be taken before any capacity test or write.
int ILEntryWriter::PrepareILOperandSlots(ILHost& host, ILEntryBuffers& entry, bool rewriteFunction)
{
    const std::size_t filled = entry.operands.Filled();
    for (std::size_t i = 0; i < filled; ++i) {
        std::string& text = entry.operands.text[i];
        TrimLeadingBlanks(text);
        ILTrimIndexBlanks(text);
        // Text with a quote keeps its case, because upper-casing would change the characters of a
        // literal.
        if (text.find('\'') == std::string::npos) {
            for (std::size_t k = 0; k < text.size(); ++k) {
                const auto c = static_cast<unsigned char>(text[k]);
                // A byte from 0x81 to 0xFE leads a two-byte CP949 character, whose second byte may
                // lie in the range a to z. Skipping that byte matters: changing a trailing 0x61 to
                // 0x41 would produce a different character.
                if (c >= 0x81 && c <= 0xFE) {
                    ++k;
                } else if (c >= 'a' && c <= 'z') {
                    text[k] = static_cast<char>(c - 'a' + 'A');
                }
            }
        }
        // Both a DT# prefix and a dash are required before the text is converted. The lower-case
        // spelling is looked for as well because quoted text was not upper-cased above.
        if ((text.find("DT#") != std::string::npos || text.find("dt#") != std::string::npos) &&
            text.find('-') != std::string::npos) {
            DTInConversion(text, &host);
        }
    }
    const std::size_t kept = entry.operands.Filled();
    // Two slots of which the second held only blanks go from 2 to 1 and are refused. A single slot
    // that becomes empty is refused only when a function line is rewritten; elsewhere it counts as
    // no operand and gives 0.
    if ((filled >= 2 && kept < 2) || (rewriteFunction && filled == 1 && kept == 0)) {
        return -1;
    }
    return static_cast<int>(kept);
}

// Builds the records in memory, copies them into a host block and inserts them in front of the
// caret. The block is freed here on each path, whether or not the insertion worked. On failure
// neither the state nor the comment text has changed.
bool ILEntryWriter::InsertEntryRows(ILHost& host, ILWindowId window, ILEditState& state, ILEntryBuffers& entry,
                                    std::string_view name, int kind, int rows)
{
    std::vector<ILLine> records = BuildILEntryRecords(name, kind, entry.operands, entry.labelText, rows);
    for (ILLine& r : records) {
        ILSetText(r.comment, entry.commentText);
    }
    const ILBlockId block = host.BlockAlloc(records.size() * sizeof(ILLine));
    const ILBlockView bytes = host.BlockLock(block);
    if (!bytes.data) {
        host.BlockFree(block);
        return false;
    }
    std::memcpy(bytes.data, records.data(), records.size() * sizeof(ILLine));
    host.BlockUnlock(block);
    const bool inserted = host.MemInsert(ILHost::kILLineArray, window, state.caretLine,
                                         static_cast<std::uint32_t>(records.size()), block, 0) != 0;
    host.BlockFree(block);
    if (!inserted) {
        return false;
    }
    // The comment now belongs to the inserted line; left in the buffer, it would be copied into
    // the next one too.
    entry.commentText.clear();
    state.lineCount += static_cast<std::uint32_t>(records.size());
    // The caret moves past the new line, so consecutive insertions come out in the order they were
    // entered. Inserting 3 records at 10 leaves the caret at 13, on the line that was at 10
    // before, and caretRows is read again for that line.
    state.caretLine += static_cast<std::uint32_t>(records.size());
    state.caretRows = static_cast<std::uint32_t>(RowsAt(host, window, state.caretLine));
    return true;
}

// Overwrites exactly the given number of records from the caret on, so the line must already have
// that length; ResizeCaretLine sees to this for function and call lines. The records are read
// first so that whatever the fill does not set keeps its present value.
bool ILEntryWriter::WriteEntryRows(ILHost& host, ILWindowId window, const ILEditState& state,
                                   const ILEntryBuffers& entry, std::string_view name, int kind, int rows)
{
    std::vector<ILLine> records;
    if (!ILLineStore::ReadILLines(host, window, state.caretLine, static_cast<std::uint32_t>(rows), records)) {
        return false;
    }
    FillILEntryRecords(records.data(), rows, name, kind, entry.operands, entry.labelText);
    return ILLineStore::WriteILLines(host, window, state.caretLine, records.data(), static_cast<std::uint32_t>(rows));
}

namespace {

// The comparison is exact, so it expects the name as the function table lists it. JMPCN is
// therefore covered by JMPN.
bool IlEntryIsJump(std::string_view name)
{
    return name == "JMP" || name == "JMPC" || name == "JMPN" || name == "SCAL" || name == "SCALC" || name == "SCALN";
}

// A jump names its label (a program call its program): one plain name, as a label line is written;
// whether the label exists yet is not asked, but a number, a reference or two words are no name.
// The first target that is none, or empty when all are names.
std::string IlEntryJumpTargetNoName(ILHost& host, ILWindowId window, const ILEntryBuffers& entry, int rows)
{
    // The first slot is looked at even when the count is 0, and empty slots are passed over, so a
    // jump without a target is not refused here.
    for (int i = 0; i < std::max(rows, 1) && static_cast<std::size_t>(i) < entry.operands.text.size(); ++i) {
        const std::string& target = entry.operands.text[static_cast<std::size_t>(i)];
        if (target.empty()) {
            continue;
        }
        const ILLexResult lex = host.lex1(window, 1, target);
        if (lex.flag == 1 || lex.tokenClass != 104 || lex.keyword) {
            return target;
        }
    }
    return {};
}

} // namespace

// The capacity is tested with the number of records that will really be written, and nothing is
// inserted until all tests have passed. CAL, CALC and CALN with an instance leave through
// CallFollowUp without writing a line.
ILWriteResult ILEntryWriter::InsertILFunctionLine(ILHost& host, ILWindowId window, ILEditState& state,
                                                  ILEntryBuffers& entry)
{
    const ILProjectTables tables(host);
    const auto function = tables.Function(host.SearchFUN(window, entry.functionName));
    if (!function) {
        return Refused(kILMsgBadName, entry.functionName);
    }
    // The line names the function as the environment lists it (JMPN for the standard's JMPCN).
    entry.functionName = ILGetText(function->name);
    int rows = PrepareILOperandSlots(host, entry, false);
    if (rows < 0) {
        return Refused(0);
    }
    // A function of kind 0 takes one record however many slots are filled.
    if (function->kind == 0) {
        rows = 1;
    }
    // The position and capacity tests come before the operand check because that check may declare
    // variables. Once it accepts, the list needed to take those declarations back is cleared.
    const std::uint32_t written = static_cast<std::uint32_t>(std::max(rows, 1));
    // Inserting is allowed on the trailing empty record, unlike rewriting: with lineCount 5 the
    // caret may be 0 to 4, and the new line goes in front of it.
    if (state.caretLine >= state.lineCount) {
        return Refused(0);
    }
    if (state.lineCount + written > kILMaxLineRecords) {
        return Refused(kILMsgCapacity);
    }
    const std::string& name = entry.functionName;
    if (name == "CAL" || name == "CALC" || name == "CALN") {
        // A call typed as a function: the block comes from its instance, through the call dialog.
        for (int i = 0; i < rows; ++i) {
            // A copy is converted, so the entry keeps its prepared operand text while the instance
            // is looked up in its converted form.
            std::string slot = entry.operands.text[static_cast<std::size_t>(i)];
            if (slot != "^CR") {
                DTOutConversion(slot);
                return CallFollowUp(host, window, entry, slot);
            }
        }
    } else if (ILCheckResult check = CheckFunctionOperands(host, window, entry, *function, rows, true);
               !check.accepted) {
        return Refused(std::move(check));
    }
    entry.entryRows = static_cast<int>(written);
    // The position has to be taken before InsertEntryRows, which moves caretLine past the new
    // line.
    if (name == "END") {
        state.endLine = static_cast<std::uint16_t>(state.caretLine);
    }
    if (!InsertEntryRows(host, window, state, entry, name, function->kind, static_cast<int>(written))) {
        return Refused(kILMsgCapacity);
    }
    ILWriteResult r;
    r.done = 1;
    return r;
}

// Replaces the caret line, changing its record count where needed. Operands are checked before
// ResizeCaretLine runs, so a refused operand leaves the old line at its old length.
ILWriteResult ILEntryWriter::RewriteILFunctionLine(ILHost& host, ILWindowId window, ILEditState& state,
                                                   ILEntryBuffers& entry)
{
    const ILProjectTables tables(host);
    const auto function = tables.Function(host.SearchFUN(window, entry.functionName));
    if (!function) {
        return Refused(kILMsgBadName, entry.functionName);
    }
    // The line names the function as the environment lists it (JMPN for the standard's JMPCN).
    entry.functionName = ILGetText(function->name);
    // The rewrite flag makes a lone operand that consists of blanks a refusal instead of a line
    // without operand.
    int rows = PrepareILOperandSlots(host, entry, true);
    if (rows < 0) {
        return Refused(0);
    }
    if (function->kind == 0) {
        rows = 1;
    }
    rows = std::max(rows, 1);
    if (!CaretOnLine(state)) {
        return Refused(0); // the trailing empty record is no line to rewrite
    }
    const int old = CaretLineRows(host, window, state);
    // A line that grows must fit the program. Any line whose length changes gets its new number of
    // records, so that every record of it carries the same rows and no record of the next line is
    // overwritten.
    if (rows > old &&
        static_cast<std::uint64_t>(state.lineCount) - old + rows > static_cast<std::uint64_t>(kILMaxLineRecords)) {
        return Refused(kILMsgCapacity);
    }
    if (ILCheckResult check = CheckFunctionOperands(host, window, entry, *function, rows, false); !check.accepted) {
        return Refused(std::move(check));
    }
    entry.entryRows = rows;
    if (!ResizeCaretLine(host, window, state, old, rows)) {
        return Refused(kILMsgCapacity);
    }
    WriteEntryRows(host, window, state, entry, entry.functionName, function->kind, rows);
    ILWriteResult r;
    r.done = 1;
    return r;
}

// Shared by insertion and rewriting, which differ in the caret test, the capacity sum and the
// final write. The first slot holds the instance and the following ones the inputs, so a call with
// three inputs takes four records. The entry must already carry blockTypeName and callInstruction.
ILWriteResult ILEntryWriter::WriteFBCallLine(ILHost& host, ILWindowId window, ILEditState& state, ILEntryBuffers& entry,
                                             bool insert)
{
    const ILProjectTables tables(host);
    const int blockIndex = host.SearchFB(window, entry.blockTypeName);
    if (blockIndex < 0) {
        return Refused(kILMsgBadName, entry.blockTypeName);
    }
    const auto call = tables.Function(host.SearchFUN(window, entry.callInstruction));
    if (!call) {
        return Refused(kILMsgBadName, entry.callInstruction);
    }
    const auto block = tables.FunctionBlock(blockIndex);
    if (!block) {
        return Refused(kILMsgBadName, entry.blockTypeName);
    }
    host.SetFBKind(entry.blockTypeName);
    const int prepared = PrepareILOperandSlots(host, entry, false);
    if (prepared < 0) {
        return Refused(0);
    }
    // Even a call without operands occupies one record. The operand check further down still gets
    // the unraised count, so it does not look at an empty slot.
    const int rows = std::max(prepared, 1);
    if (insert && state.caretLine >= state.lineCount) {
        return Refused(0);
    }
    if (insert && state.lineCount + static_cast<std::uint32_t>(rows) > kILMaxLineRecords) {
        return Refused(kILMsgCapacity);
    }
    if (!insert && !CaretOnLine(state)) {
        return Refused(0);
    }
    // Only the net growth counts, since the old records are replaced: 100 records with a line
    // going from 2 to 5 make 103. The sum is done in 64 bits so that it cannot wrap.
    if (!insert && static_cast<std::uint64_t>(state.lineCount) - CaretLineRows(host, window, state) + rows >
                       static_cast<std::uint64_t>(kILMaxLineRecords)) {
        return Refused(kILMsgCapacity);
    }
    if (ILCheckResult check = CheckFBCallOperands(host, window, entry, *block, entry.blockTypeName, prepared);
        !check.accepted) {
        return Refused(std::move(check));
    }
    entry.entryRows = rows;
    if (insert) {
        if (!InsertEntryRows(host, window, state, entry, entry.callInstruction, call->kind, rows)) {
            return Refused(kILMsgCapacity);
        }
    } else {
        if (!ResizeCaretLine(host, window, state, CaretLineRows(host, window, state), rows)) {
            return Refused(kILMsgCapacity);
        }
        WriteEntryRows(host, window, state, entry, entry.callInstruction, call->kind, rows);
    }
    ILWriteResult r;
    r.done = 1;
    return r;
}

ILWriteResult ILEntryWriter::InsertILFBCallLine(ILHost& host, ILWindowId window, ILEditState& state,
                                                ILEntryBuffers& entry)
{
    return WriteFBCallLine(host, window, state, entry, true);
}

ILWriteResult ILEntryWriter::RewriteILFBCallLine(ILHost& host, ILWindowId window, ILEditState& state,
                                                 ILEntryBuffers& entry)
{
    return WriteFBCallLine(host, window, state, entry, false);
}

// Upper-cases the label, lets the lexer confirm that it is one plain name, and writes it as a
// single record under the instruction "#". The kind for that record comes from the function table,
// so a missing "#" entry there is a refusal as well.
ILWriteResult ILEntryWriter::WriteLabelLine(ILHost& host, ILWindowId window, ILEditState& state, ILEntryBuffers& entry,
                                            std::string_view text, bool insert)
{
    std::string label(text);
    for (char& c : label) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    const ILLexResult lex = host.lex1(window, 1, label);
    // Each refusal names the label, and a word of the language says that it is one (END:).
    if (lex.keyword && lex.flag != 1 && lex.tokenClass == 104) {
        return Refused(kILMsgLabelIsKeyword, label);
    }
    if (lex.flag == 1 || lex.tokenClass != 104) {
        return Refused(kILMsgNotALabel, label);
    }
    // A label longer than the operand field is refused rather than cut to another name.
    if (label.size() > kILOperandLimit) {
        return Refused(kILMsgOperandTooLong);
    }
    if (insert && state.caretLine >= state.lineCount) {
        return Refused(0);
    }
    if (insert && state.lineCount + 1 > kILMaxLineRecords) {
        return Refused(kILMsgCapacity);
    }
    if (!insert && !CaretOnLine(state)) {
        return Refused(0);
    }
    const ILProjectTables tables(host);
    const auto labelFunction = tables.Function(host.SearchFUN(window, "#"));
    if (!labelFunction) {
        return Refused(kILMsgBadName, ILLoadString(kILStrLabel));
    }
    // The entry is changed only after the last check, so a label refused by the checks leaves the
    // earlier labelText in place.
    entry.entryRows = 1;
    entry.labelText = label;
    if (insert) {
        if (!InsertEntryRows(host, window, state, entry, "#", labelFunction->kind, 1)) {
            return Refused(kILMsgCapacity);
        }
    } else {
        WriteEntryRows(host, window, state, entry, "#", labelFunction->kind, 1);
    }
    ILWriteResult r;
    r.done = 1;
    return r;
}

ILWriteResult ILEntryWriter::InsertILLabelLine(ILHost& host, ILWindowId window, ILEditState& state,
                                               ILEntryBuffers& entry, std::string_view text)
{
    return WriteLabelLine(host, window, state, entry, text, true);
}

ILWriteResult ILEntryWriter::RewriteILLabelLine(ILHost& host, ILWindowId window, ILEditState& state,
                                                ILEntryBuffers& entry, std::string_view text)
{
    return WriteLabelLine(host, window, state, entry, text, false);
}

// Returns 1 when the line is gone and 0 when nothing was deleted. The trailing empty record cannot
// be deleted, and because CaretLineRows is limited to the records before it, at least one record
// remains afterwards.
int ILEntryWriter::DeleteILStatement(ILHost& host, ILWindowId window, ILEditState& state, int undoCode)
{
    if (state.lineCount == 0 || !CaretOnLine(state)) {
        return 0;
    }
    const auto rows = static_cast<std::uint32_t>(CaretLineRows(host, window, state));
    const std::uint32_t oldCaret = state.caretLine;
    std::string undoFile;
    // Code 1 deletes without an undo entry. For other codes the records are saved before the
    // deletion, while they can still be read, and caretRows is refreshed first because the state
    // is handed to the save.
    if (undoCode != 1) {
        state.caretRows = rows;
        ILUndo::SaveILUndoLines(host, window, state, undoCode, undoFile);
    }
    if (!host.MemDelete(ILHost::kILLineArray, window, state.caretLine, rows)) {
        // Without a deletion there is nothing to undo, so the saved file is removed and no event
        // is added.
        if (!undoFile.empty()) {
            std::remove(undoFile.c_str());
        }
        return 0;
    }
    state.lineCount -= rows;
    if (state.caretLine >= state.lineCount) {
        state.caretLine = state.lineCount - 1;
    }
    state.caretRows = static_cast<std::uint32_t>(RowsAt(host, window, state.caretLine));
    // The event is registered only after the deletion has succeeded, and with the caret position
    // from before it, where the lines have to return.
    if (!undoFile.empty()) {
        ILUndo::AddILLineUndoEvent(host, window, oldCaret, undoFile, undoCode);
    }
    return 1;
}

// Parses one typed statement, decides what it asks for, and either writes it or leaves the next
// step to the caller. The host's function table is consulted only when the decision depends on the
// instruction's kind.
ILWriteResult ILEntryWriter::EnterILStatementText(ILHost& host, ILWindowId window, ILEditState& state,
                                                  ILEntryBuffers& entry, std::string_view text,
                                                  ILTypedDecision* decisionOut)
{
    const ILStatementParse parse = ParseILStatementText(text, &host);
    // Stays at -1 both when no kind was needed and when the instruction was not found; the message
    // choice below relies on this.
    int kind = -1;
    if (ILTypedStatementNeedsKind(parse)) {
        if (const auto function = ILProjectTables(host).Function(host.SearchFUN(window, parse.instruction))) {
            kind = function->kind;
        }
    }
    ILTypedDecision decision = DecideILTypedStatement(parse, kind);
    // A typed word that is no instruction or function: say what is wanted, not only that it is wrong.
    if (kind < 0 && decision.messageId == kILMsgBadName)
        decision.messageId = kILMsgUnknownInstruction;
    // Refusals, labels and comment marks leave the operand slots and function name alone. Other
    // actions replace them, including those the caller completes in a dialog, so the dialog finds
    // the typed operands in the entry.
    if (decision.action != ILTypedAction::Refuse && decision.action != ILTypedAction::Label &&
        decision.action != ILTypedAction::CommentOpen && decision.action != ILTypedAction::CommentClose) {
        entry.operands.Clear();
        for (std::size_t i = 0; i < decision.slotTexts.size() && i < kILOperandSlotCount; ++i) {
            entry.operands.text[i] = decision.slotTexts[i];
        }
        entry.functionName = decision.functionName;
    }
    ILWriteResult result;
    switch (decision.action) {
    case ILTypedAction::Refuse: result = Refused(decision.messageId, decision.messageArg); break;
    case ILTypedAction::Label: result = InsertILLabelLine(host, window, state, entry, decision.labelText); break;
    case ILTypedAction::WriteLine: result = InsertILFunctionLine(host, window, state, entry); break;
    case ILTypedAction::FBCall:
        entry.callInstruction = decision.callInstruction;
        // A call typed without an instance passes empty text, which CheckILCallInstance reports as
        // undeclared, and the result then asks for the block selection.
        result = CallFollowUp(host, window, entry,
                              decision.slotTexts.empty() ? std::string_view{} : decision.slotTexts.front());
        break;
    default: // the dialogs, the operand selection and the comment marks are the caller's
        break;
    }
    // Moved out last, because the switch above still reads its texts.
    if (decisionOut) {
        *decisionOut = std::move(decision);
    }
    return result;
}

namespace {

ILCheckResult IlEntryRefusal(int messageId, std::string arg = {})
{
    ILCheckResult r;
    r.messageId = messageId;
    r.messageArg = std::move(arg);
    return r;
}

ILCheckResult IlEntryAccepted()
{
    ILCheckResult r;
    r.accepted = true;
    return r;
}

} // namespace

// Checks a pasted line by the rules for a typed one without writing line records. Operands are
// normalised in a local entry, so the caller's records stay as they are. The check is not free of
// effects, though: an undeclared call instance may be declared on the way.
ILCheckResult ILEntryWriter::CheckILPastedLine(ILHost& host, ILWindowId window, const ILLine* records, int rows)
{
    if (!records || rows < 1) {
        return IlEntryRefusal(0);
    }
    const std::string instruction = ILUpperCp949(ILGetText(records[0].instruction));
    // Comment lines and comment marks are no statements: nothing in them is checked.
    if (instruction == "^^" || instruction == "^/*" || instruction == "^*/") {
        return IlEntryAccepted();
    }
    if (instruction == "#") {
        const ILLexResult lex = host.lex1(window, 1, ILUpperCp949(ILGetText(records[0].operand)));
        return lex.flag == 1 || lex.tokenClass != 104 || lex.keyword ? IlEntryRefusal(kILMsgNotOperand)
                                                                     : IlEntryAccepted();
    }
    const ILProjectTables tables(host);
    const auto function = tables.Function(host.SearchFUN(window, instruction));
    if (!function) {
        return IlEntryRefusal(kILMsgBadName, instruction);
    }
    ILEntryBuffers entry;
    // Records beyond the number of operand slots are not copied, which keeps the index inside the
    // array.
    const int slots = std::min<int>(rows, static_cast<int>(kILOperandSlotCount));
    for (int i = 0; i < slots; ++i) {
        entry.operands.text[static_cast<std::size_t>(i)] = ILGetText(records[i].operand);
    }
    // A line of one record is what typing its instruction and operand writes: the typed statement's
    // own refusals (an operand where none is taken, a store into a constant) are the paste's too.
    const int kind = function->kind;
    if (rows == 1) {
        ILStatementParse parse;
        parse.instruction = instruction;
        // An operand of "^CR" is treated as no operand, as is an empty one, so the parse looks
        // like an instruction typed alone.
        if (const std::string& operand = entry.operands.text[0]; !operand.empty() && operand != "^CR") {
            parse.operands.push_back(ILUpperCp949(operand));
        }
        const ILTypedDecision decision = DecideILTypedStatement(parse, kind);
        if (decision.action == ILTypedAction::Refuse) {
            return IlEntryRefusal(decision.messageId, decision.messageArg);
        }
    }
    if (kind == 0) {
        return IlEntryAccepted();
    }
    // Kinds 1, 7 and 17 to 48 are checked as functions; a kind such as 16 or 49 goes the way of a
    // call. The three CAL names take the call way whatever their kind.
    const bool functionKind = kind == 1 || kind == 7 || (kind >= 17 && kind <= 48);
    if (!functionKind || instruction == "CAL" || instruction == "CALC" || instruction == "CALN") {
        // A call: its instance names the block whose inputs the other records are, checked as every
        // call's instance is. An undeclared one is asked about as a typed call asks: which block the
        // call is of (the block list), then the instance declared as one of it.
        ILCallInstance call = CheckILCallInstance(host, window, entry.operands.text[0]);
        if (call.undeclared) {
            std::string instance = entry.operands.text[0];
            TrimLeadingBlanks(instance);
            if (!ILOfferInstanceDeclaration(host, window, ILUpperCp949(instance))) {
                return IlEntryRefusal(0);
            }
            // The first lookup returned early, before it had a block type. It is repeated so that
            // blockTypeName is filled from the new declaration.
            call = CheckILCallInstance(host, window, entry.operands.text[0]);
            if (call.undeclared) {
                return IlEntryRefusal(0);
            }
        }
        if (!call.check.accepted) {
            return call.check;
        }
        const auto block = tables.FunctionBlock(host.SearchFB(window, call.blockTypeName));
        if (!block) {
            return IlEntryRefusal(kILMsgBadName, call.blockTypeName);
        }
        host.SetFBKind(call.blockTypeName);
        // The count includes the instance in the first slot, hence the subtraction below: for a
        // block with 3 inputs, 3 filled slots give 2 and are refused, while 4 pass.
        const int prepared = PrepareILOperandSlots(host, entry, false);
        if (prepared < 0) {
            return IlEntryRefusal(0);
        }
        // The call dialog takes a call only with every input of its block given.
        if (prepared - 1 < block->inputs) {
            return IlEntryRefusal(kILMsgAllOperands);
        }
        return CheckFBCallOperands(host, window, entry, *block, call.blockTypeName, prepared);
    }
    const int prepared = PrepareILOperandSlots(host, entry, false);
    if (prepared < 0) {
        return IlEntryRefusal(0);
    }
    // Checked as an insertion, so a pasted jump is accepted before its label exists.
    return CheckFunctionOperands(host, window, entry, *function, prepared, true);
}

// Has three outcomes: undeclared set, a refusal in check, or acceptance with blockTypeName filled.
// Callers must test undeclared first, because that return leaves check at its default.
ILCallInstance ILEntryWriter::CheckILCallInstance(ILHost& host, ILWindowId window, std::string_view text)
{
    ILCallInstance call;
    std::string instance(text);
    TrimLeadingBlanks(instance);
    if (instance.find('\'') == std::string::npos) {
        instance = ILUpperCp949(instance);
    }
    if (instance.empty()) {
        call.undeclared = true; // a call typed without its instance: the block list names the block
        return call;
    }
    const ILLexResult lex = host.lex1(window, 1, instance);
    // A word the language reserves, or a name of an instruction, function, block or type, is no
    // instance, and is never declared as one.
    if (lex.flag == 1 || (lex.tokenClass == 104 && ILIsReservedName(host, window, instance)) || lex.keyword) {
        call.check = IlEntryRefusal(kILMsgNotOperandNamed, instance);
        return call;
    }
    // Stays empty for anything that is not a plain name, so the test below refuses such text
    // without a lookup.
    std::optional<ILVariableRecord> variable;
    if (lex.tokenClass == 104) {
        variable = ILFindVariableRecord(host, window, instance);
        if (!variable) {
            call.undeclared = true;
            return call;
        }
    }
    // A member, an element, a literal or a name declared as a variable is no block to call.
    if (!variable || variable->typeCode != 27) {
        call.check = IlEntryRefusal(kILMsgNotAnInstance, instance);
        return call;
    }
    call.blockTypeName = ILGetText(variable->fbType);
    // The declared type must still be a block the host can find; a variable alone does not prove
    // that.
    if (host.SearchFB(window, call.blockTypeName) < 0) {
        call.check = IlEntryRefusal(kILMsgBadName, call.blockTypeName);
        return call;
    }
    call.check = IlEntryAccepted();
    return call;
}

// Chooses the dialog that continues a call and writes no line itself. A known instance also sets
// blockTypeName in the entry, where WriteFBCallLine looks for it; an undeclared one leaves that
// field as it was.
ILWriteResult ILEntryWriter::CallFollowUp(ILHost& host, ILWindowId window, ILEntryBuffers& entry,
                                          std::string_view instance)
{
    ILCallInstance call = CheckILCallInstance(host, window, instance);
    ILWriteResult r;
    if (call.undeclared) {
        r.followUp = ILWriteResult::FollowUp::BlockSelection;
        return r;
    }
    if (!call.check.accepted) {
        return Refused(std::move(call.check));
    }
    entry.blockTypeName = call.blockTypeName;
    r.followUp = ILWriteResult::FollowUp::BlockCallDialog;
    return r;
}

// Checks the slots in order and stops at the first refusal. Jump targets are tested for being
// names in both modes, but only a rewritten jump goes on to the operand check.
ILCheckResult ILEntryWriter::CheckFunctionOperands(ILHost& host, ILWindowId window, ILEntryBuffers& entry,
                                                   const ILFunctionRecord& function, int rows, bool insert)
{
    const bool jump = IlEntryIsJump(ILGetText(function.name));
    if (std::string target = jump ? IlEntryJumpTargetNoName(host, window, entry, rows) : std::string();
        !target.empty()) {
        return IlEntryRefusal(kILMsgNotOperandNamed, std::move(target));
    }
    // An inserted jump's label is looked for when the program is compiled, not here.
    if (jump && insert) {
        return IlEntryAccepted();
    }
    ILOperandContext context;
    context.function = function;
    context.insertKindZeroUnchecked = insert;
    context.stores = ILInstructionStores(ILGetText(function.name));
    // Emptied before the loop so that a refusal takes back only what this line declared, not names
    // left from an earlier entry.
    entry.declaredNames.clear();
    // Rewriting a function of kind 0 skips the loop altogether, while an insertion runs it with
    // insertKindZeroUnchecked set in the context.
    for (int i = 0; i < rows && (insert || function.kind != 0); ++i) {
        ILCheckResult check = CheckILOperand(host, window, entry, static_cast<std::size_t>(i), context);
        if (!check.accepted) {
            // A line refused after a declaration leaves nothing declared.
            ILTakeBackDeclarations(host, window, entry);
            return check;
        }
    }
    // The line is accepted, so its declarations stay; clearing the list keeps a later refusal from
    // removing them.
    entry.declaredNames.clear();
    return IlEntryAccepted();
}

// Does for a block call what CheckFunctionOperands does for a function, with the block and its
// type name in the context. The loop starts at slot 0, so the instance is checked together with
// the inputs.
ILCheckResult ILEntryWriter::CheckFBCallOperands(ILHost& host, ILWindowId window, ILEntryBuffers& entry,
                                                 const ILFBRecord& block, const std::string& blockTypeName,
                                                 int prepared)
{
    ILOperandContext context;
    context.blockCall = true;
    context.block = block;
    context.blockTypeName = blockTypeName;
    entry.declaredNames.clear();
    for (int i = 0; i < prepared; ++i) {
        ILCheckResult check = CheckILOperand(host, window, entry, static_cast<std::size_t>(i), context);
        if (!check.accepted) {
            // A call refused after a declaration (its instance's, an input's) leaves nothing declared.
            ILTakeBackDeclarations(host, window, entry);
            return check;
        }
    }
    entry.declaredNames.clear();
    return IlEntryAccepted();
}
