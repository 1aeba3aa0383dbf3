#pragma once
// ILEntryWriter writes the entry in progress (ILEntryBuffers) into a window's line array: a function
// or operator line, a function-block call line or a label line, inserted before the caret line or
// rewritten in place, after every operand slot has passed CheckILOperand; and deletes the caret line.
// It shows no message and repaints nothing: a refusal comes back with its message id for the line
// window to show, and a write leaves the follow-up (undo, side files, repaint) to the line window.
// A refusal leaves the records, lineCount and caretLine as they were.
#include "ileditor/host/ILHost.h"
#include "ileditor/entry/ILValidation.h"

struct ILEditState;

// What became of an entry.
struct ILWriteResult {
    enum class FollowUp {
        None,
        BlockSelection, // the instance is not declared: the function-block selection list
        BlockCallDialog // the call dialog, with the entry block selected in the buffers
    };
    int done = 0;          // 1 when a line was written
    ILCheckResult refusal; // its message when refused (messageId 0: no message)
    FollowUp followUp = FollowUp::None;
};

// The instance a call names, as every entry of a call checks it (typed, from the operator list,
// through the call dialog's block, or pasted).
struct ILCallInstance {
    ILCheckResult check;       // accepted: an instance of a block the environment knows
    bool undeclared = false;   // nothing declares it: the caller asks which block the call is of
    std::string blockTypeName; // accepted: the instance's block
};

class ILEntryWriter {
public:
    // The function line of entry.functionName with the slots.
    static ILWriteResult InsertILFunctionLine(ILHost& host, ILWindowId window, ILEditState& state,
                                              ILEntryBuffers& entry);
    static ILWriteResult RewriteILFunctionLine(ILHost& host, ILWindowId window, ILEditState& state,
                                               ILEntryBuffers& entry);
    // The call line of entry.callInstruction for a block of entry.blockTypeName (slot 0 the instance).
    static ILWriteResult InsertILFBCallLine(ILHost& host, ILWindowId window, ILEditState& state, ILEntryBuffers& entry);
    static ILWriteResult RewriteILFBCallLine(ILHost& host, ILWindowId window, ILEditState& state,
                                             ILEntryBuffers& entry);
    // The label line of text.
    static ILWriteResult InsertILLabelLine(ILHost& host, ILWindowId window, ILEditState& state, ILEntryBuffers& entry,
                                           std::string_view text);
    static ILWriteResult RewriteILLabelLine(ILHost& host, ILWindowId window, ILEditState& state, ILEntryBuffers& entry,
                                            std::string_view text);
    // A typed statement: parsed, decided by the instruction's function kind, and written when the
    // table says so (insert mode). decision tells the caller what else to do: open the function
    // dialog or the operand selection with the buffers filled, insert a comment mark, or (followUp)
    // the block selection or call dialog.
    static ILWriteResult EnterILStatementText(ILHost& host, ILWindowId window, ILEditState& state,
                                              ILEntryBuffers& entry, std::string_view text,
                                              ILTypedDecision* decision = nullptr);
    // Deletes the caret line (never the trailing empty record); 1 when deleted. An undoCode other
    // than 1 (12 deleted, 13 replaced) records the change with the deleted line saved for undo.
    static int DeleteILStatement(ILHost& host, ILWindowId window, ILEditState& state, int undoCode = 1);

    // A line of records pasted from the clip file (rows records, a whole line), checked as the entry
    // that typed it here would be checked: its instruction and operands against this window's
    // declarations, an undeclared name offered for declaration as typing offers it. Nothing is
    // written. Accepted, or the refusal with the message typing gives (0: none, or cancelled).
    static ILCheckResult CheckILPastedLine(ILHost& host, ILWindowId window, const ILLine* records, int rows);

    // The instance of a call (leading blanks and case as the slot preparation leaves them): a plain
    // name declared as a block instance of a known block; refused with a message that names it when
    // it is declared as something else or is no name; undeclared otherwise.
    static ILCallInstance CheckILCallInstance(ILHost& host, ILWindowId window, std::string_view text);

    // Slot preparation: blanks trimmed, upper case, date-and-time literals to their stored form; the
    // number of records of the line, or -1 when the slots are refused (without a message).
    static int PrepareILOperandSlots(ILHost& host, ILEntryBuffers& entry, bool rewriteFunction);

private:
    // The operand checks of a function line of rows slots (a jump's label a plain name; every other
    // slot by CheckILOperand): accepted, or the first refusal.
    static ILCheckResult CheckFunctionOperands(ILHost& host, ILWindowId window, ILEntryBuffers& entry,
                                               const ILFunctionRecord& function, int rows, bool insert);
    // The operand checks of a call of block (slot 0 the instance, then its inputs), prepared slots.
    static ILCheckResult CheckFBCallOperands(ILHost& host, ILWindowId window, ILEntryBuffers& entry,
                                             const ILFBRecord& block, const std::string& blockTypeName, int prepared);
    // A call's follow-up from its instance: the call dialog with the block selected, the block list
    // for an undeclared instance, or the instance's refusal.
    static ILWriteResult CallFollowUp(ILHost& host, ILWindowId window, ILEntryBuffers& entry,
                                      std::string_view instance);
    static ILWriteResult Refused(ILCheckResult refusal);
    static ILWriteResult Refused(int messageId, std::string arg = {});
    static int RowsAt(ILHost& host, ILWindowId window, std::uint32_t index);
    // Whether the caret is on a line (not on the trailing empty record, nor beyond it).
    static bool CaretOnLine(const ILEditState& state);
    // Rows of the caret line, bounded by the lines that follow it.
    static int CaretLineRows(ILHost& host, ILWindowId window, const ILEditState& state);
    // Gives the caret line rows records (zero records added at its end, or its last ones deleted).
    static bool ResizeCaretLine(ILHost& host, ILWindowId window, ILEditState& state, int old, int rows);
    // Inserts the line of rows records before the caret line; the caret stays on its line.
    static bool InsertEntryRows(ILHost& host, ILWindowId window, ILEditState& state, ILEntryBuffers& entry,
                                std::string_view name, int kind, int rows);
    // Sets the entry's fields on the rows records at the caret (their comments stay).
    static bool WriteEntryRows(ILHost& host, ILWindowId window, const ILEditState& state, const ILEntryBuffers& entry,
                               std::string_view name, int kind, int rows);
    static ILWriteResult WriteFBCallLine(ILHost& host, ILWindowId window, ILEditState& state, ILEntryBuffers& entry,
                                         bool insert);
    static ILWriteResult WriteLabelLine(ILHost& host, ILWindowId window, ILEditState& state, ILEntryBuffers& entry,
                                        std::string_view text, bool insert);
};
