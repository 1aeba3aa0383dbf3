/*
 * Commands run in two stages. OnCommand first handles the menu, toolbar and accelerator ids
 * whatever the notification code, then a second switch takes the entry ids only with code 0.
 * Several ids merely re-enter OnCommand with an inner id, so the question about a run-time edit
 * and the marking as changed happen in the inner command. An edit that succeeds asks through
 * Confirm, acts through the view and ends in SuccessTail. No state is kept here; mode, buffers and
 * flags live in the view.
 */
#include "ileditor/shell/CILCommands.h"

#include "ileditor/shell/CILMenus.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/shell/ILCommandView.h"
#include "platform/text/AsciiCase.h"

namespace {

// The message the line window refuses END with while a run-time edit is open.
constexpr int kIlCmdStringNoEndInOnlineEdit = 16836;
// GetEndLine gives this value when there is no END line; END may then be typed even during a
// run-time edit.
constexpr int kIlCmdNoEndLine = 65535;
// Longer box text is cut to these lengths without a message before it is listed or entered.
constexpr std::size_t kIlCmdStatementLimit = 729;
constexpr std::size_t kIlCmdCommentLimit = 40;
constexpr int kIlCmdCommentLimitVariable = 24;
constexpr int kIlCmdCommentLimitLine = 41;

} // namespace

// OnCommand does not consult this table, so a new command must be added in both places.
bool CILCommands::IsKnownCommand(int nID)
{
    using namespace ilcmd;
    // Both ends of each range count, so an id placed between them becomes known without a case
    // below.
    if ((nID >= kFunction && nID <= kInsertModify) || (nID >= kFunctionOld && nID <= kInsertModifyOld))
        return true;
    if (nID >= kToolCommentMode && nID <= kToolInsertModify2)
        return true;
    switch (nID) {
    case kPrint:
    case kSaveProgram:
    case kCut:
    case kCopy:
    case kPaste:
    case kDelete:
    case kFind:
    case kReplace:
    case kFindNext:
    case kBeginOnlineEdit:
    case kAbandonOnlineEdit:
    case kFinishOnlineEdit:
    case kGoToLine:
    case kDebug4140:
    case kDebugStep:
    case kDebugContinue:
    case kToggleBreakpoint:
    case kDebug4147:
    case kNoAction:
    case kSaveAll:
    case kUndo:
    case kStoreSfcAction:
    case kShowCurrentValue:
    case kArrayElement:
    case kEnterBoxes:
    case kSwitchCommentMode:
    case kDeleteCaretLine:
    case kEditCaretLine:
    case kPrintPreview: return true;
    default: return false;
    }
}

// False only when the user cancels. Any answer but yes and cancel lets the edit go on without
// opening a run-time edit. Call it before changing anything, since a cancelled command must leave
// the program as it was.
bool CILCommands::Confirm(ILCommandView& view)
{
    if (!view.OnlineEditMayBeAsked())
        return true;
    const int answer = view.ConfirmOnlineEdit();
    if (answer == ilcmd::kAnswerCancel)
        return false;
    if (answer == ilcmd::kAnswerYes)
        view.OpenOnlineEdit();
    return true;
}

// Run only after a change was made; its 1 is the answer of the whole command.
int CILCommands::SuccessTail(ILCommandView& view)
{
    view.SetNewProgram(0);
    view.MarkChanged();
    return 1;
}

// A zero from the line window means nothing was done, so the program is not marked as changed.
int CILCommands::EditByLineWindow(ILCommandView& view, std::uint32_t msg)
{
    if (!Confirm(view))
        return 0;
    if (view.SendToLineWindow(msg, 0, 0) == 0)
        return 0;
    return SuccessTail(view);
}

int CILCommands::EnterBoxes(ILCommandView& view)
{
    using namespace ilcmd;
    if (!Confirm(view))
        return 0;
    // While the window shows the program as the PLC runs it (monitoring, debugging) the boxes enter
    // nothing, as the other edits do nothing: a line slipped in would move every line under the
    // breakpoints and the values shown.
    if (view.GetMode() != 0)
        return 0;
    std::string statement = view.GetStatementText().substr(0, kIlCmdStatementLimit);
    // Letter case is ignored, so "end" is refused as well. The test precedes the statement list,
    // which keeps a refused END out of it.
    if (EqualNoCaseAscii(statement, "END") && view.IsOnlineEditOpen() && view.GetEndLine() != kIlCmdNoEndLine) {
        view.ShowMessage(kIlCmdStringNoEndInOnlineEdit);
        return 0;
    }
    if (!statement.empty())
        view.AddStatementToList(statement);
    std::string comment = view.GetCommentText().substr(0, kIlCmdCommentLimit);
    const bool insert = view.GetInsertMode() != 0;
    // A new line gets only a comment typed for it, not the caret line's that the box shows.
    if (insert && !view.IsCommentTyped())
        comment.clear();
    if (!comment.empty())
        view.AddCommentToList(comment);
    // The messages below carry zero in both parameters, so the texts must be in the view's buffers
    // before they are sent. If the line window refuses the statement, the buffers stay filled.
    view.SetEntryBuffers(statement, comment);
    if (!statement.empty()) {
        if (view.SendToLineWindow(insert ? kMsgInsertStatement : kMsgModifyStatement, 0, 0) == 0)
            return 0;
    } else if (!comment.empty()) {
        // A comment alone is entered whatever the line window answers.
        view.SendToLineWindow(insert ? kMsgEnterComment : kMsgModifyComment, 0, 0);
    } else {
        // Both boxes are empty: nothing is entered and the program stays unmarked.
        return 0;
    }
    view.ClearEntryBuffers();
    return SuccessTail(view);
}

int CILCommands::SwitchCommentMode(ILCommandView& view)
{
    if (!Confirm(view))
        return 0;
    // Any nonzero mode goes to 0, and 0 goes to 1. From mode 0, the new mode is 1 and the comment
    // limit becomes 41; switching back gives 24. The mode is set before the repaint. No lines
    // change, so SuccessTail is not run.
    const int newMode = view.GetCommentMode() != 0 ? 0 : 1;
    view.SetCommentMode(newMode);
    view.SetCommentLimit(newMode != 0 ? kIlCmdCommentLimitLine : kIlCmdCommentLimitVariable);
    view.GetMenus().SwitchCommentModeItems(view.GetMenuOffset(), newMode, view.GetInsertMode());
    view.RepaintLineWindow();
    view.ShowCaretLineInInput();
    return 1;
}

int CILCommands::BeginOnlineEdit(ILCommandView& view)
{
    // Looked up before any return, because EnterBoxes relies on the END line while the edit is
    // open.
    view.FindILEndLine();
    if (view.IsSfcAction())
        return 1;
    // The window being edited answers 1 after its backup and undo files are written; another
    // program window answers 0 and at most changes its layout.
    if (view.IsThisFrameInOnlineEdit()) {
        view.BackupProgramFiles(0);
        if (view.GetEnvMode() != 0)
            view.SendToFrame(ilcmd::kMsgMonitorEnd, 0, ilcmd::kOnlineEditMarker);
        view.SaveUndoFiles();
        return 1;
    }
    if (view.GetEnvMode() == 0)
        view.SetReadOnlyLayout();
    return 0;
}

int CILCommands::EndOnlineEdit(ILCommandView& view, bool abandon)
{
    if (view.IsSfcAction())
        return 1;
    if (view.IsThisFrameInOnlineEdit()) {
        // Abandoning restores the files first, then reloads the section from them and repaints;
        // the reverse order would show the edited lines. Finishing keeps the edit, so the undo
        // files are deleted.
        if (abandon) {
            view.RestoreUndoFiles();
            view.BackupProgramFiles(1);
            view.ReloadRestoredILSection();
            view.RepaintLineWindow();
        } else {
            view.BackupProgramFiles(0);
            view.DeleteUndoFiles();
        }
        if (view.GetEnvMode() == 1)
            view.SendToFrame(ilcmd::kMsgMonitorStart, 0, ilcmd::kOnlineEditMarker);
        return 1;
    }
    if (view.GetEnvMode() == 0)
        view.SendToFrame(ilcmd::kMsgMonitorEnd, 0, ilcmd::kOnlineEditMarker);
    return 0;
}

// A single save reports failure as 0 and leaves an SFC action alone. Save all answers 1 whatever
// SaveProgram returns.
int CILCommands::Save(ILCommandView& view, int nID, std::intptr_t lParam)
{
    if (nID == ilcmd::kSaveProgram) {
        if (view.IsSfcAction())
            return 0;
        return view.SaveProgram(lParam, true) == 0 ? 0 : 1;
    }
    // Save all: an SFC action is stored with its SFC program.
    if (view.IsSfcAction())
        return 1;
    // With 2 the program is saved only if it needs it, and SaveProgram then receives 0; other
    // values pass through unchanged.
    if (lParam == 2) {
        if (!view.NeedSave())
            return 1;
        lParam = 0;
    }
    view.SaveProgram(lParam, false);
    return 1;
}

int CILCommands::OnCommand(ILCommandView& view, std::uintptr_t wParam, std::intptr_t lParam)
{
    using namespace ilcmd;
    // For example, wParam 0x00010005 gives command 5 with code 1.
    const int nID = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    const bool editing = view.GetMode() == 0;

    // F2 to F5 open their toolbar command's dialog; the tool window waits meanwhile.
    auto toolDialog = [&](int toolId) {
        // Outside editing the key is swallowed with answer 1. The inner call has code 0 and
        // reaches laterDialog, which asks the question; a cancel there is still answered 1 here.
        if (editing) {
            view.EnableILTool(false);
            OnCommand(view, static_cast<std::uintptr_t>(toolId), 0);
            view.EnableILTool(true);
        }
        return 1;
    };
    auto laterDialog = [&](int toolId) {
        // Asked before the tool window is disabled, so a cancel cannot leave it disabled.
        if (!Confirm(view))
            return 0;
        view.EnableILTool(false);
        view.RunLaterCommand(toolId, lParam);
        view.EnableILTool(true);
        return 1;
    };

    switch (nID) {
    case kFunction:
    case kFunctionOld: return toolDialog(kToolFunction);
    case kFunctionBlock:
    case kFunctionBlockOld: return toolDialog(kToolFunctionBlock);
    case kLabel:
    case kLabelOld: return toolDialog(kToolLabel);
    case kOperator:
    case kOperatorOld: return toolDialog(kToolOperator);
    case kDeleteLine:
    case kDeleteLineOld:
        if (editing)
            OnCommand(view, kDeleteCaretLine, 0);
        return 1;
    case kCommentMode:
    case kCommentModeOld:
        if (editing)
            OnCommand(view, kSwitchCommentMode, 0);
        return 1;
    case kInsertModify:
    case kInsertModifyOld:
        if (editing)
            view.SendToSelf(kMsgInsertModifyToggle, 0, 0);
        return 1;
    case kPrint:
    case kPrintPreview: view.RunLaterCommand(nID, lParam); return 1;
    case kSaveProgram:
    case kSaveAll: return Save(view, nID, lParam);
    case kCut: return EditByLineWindow(view, kMsgCut);
    case kCopy: return view.SendToLineWindow(kMsgCopy, 0, 0) != 0 ? 1 : 0;
    case kPaste: return EditByLineWindow(view, kMsgPaste);
    case kReplace: return EditByLineWindow(view, kMsgReplace);
    case kDelete: {
        if (!Confirm(view) || !editing)
            return 0;
        // With the keyboard in the statement box the key edits its text, not the program, so
        // SuccessTail is skipped.
        if (view.StatementEditHasFocus()) {
            view.DeleteKeyInStatementEdit();
            return 0;
        }
        // A selected block goes straight to the line window; otherwise the bare id has code 0 and
        // so gets past the code test further down.
        const int answer = view.IsBlockSelected() ? view.SendToLineWindow(kMsgDeleteBlock, 0, 0)
                                                  : OnCommand(view, kDeleteCaretLine, 0);
        return answer == 0 ? 0 : SuccessTail(view);
    }
    // The answer is kept because the state rule of kFindNext greys that item until a find was run.
    case kFind: view.SetFindWasRun(view.SendToLineWindow(kMsgFind, 0, 0)); return 1;
    case kFindNext: view.SendToLineWindow(kMsgFindNext, 0, 0); return 1;
    case kGoToLine: view.SendToLineWindow(kMsgGoToLine, 0, 0); return 1;
    case kBeginOnlineEdit: return BeginOnlineEdit(view);
    case kAbandonOnlineEdit: return EndOnlineEdit(view, true);
    case kFinishOnlineEdit: return EndOnlineEdit(view, false);
    // Only an answer of exactly 1 counts as taken here and for kDebug4147; kToggleBreakpoint
    // accepts any nonzero answer, and kDebugContinue passes its answer on.
    case kDebug4140: return view.SendToLineWindow(kMsgDebug4140, 0, 0) == 1 ? 1 : 0;
    case kDebugStep: view.SendToLineWindow(kMsgStep, 0, 0); return 1;
    case kDebugContinue: return view.SendToLineWindow(kMsgContinue, 0, 0);
    case kToggleBreakpoint: return view.SendToLineWindow(kMsgToggleBreakpoint, 0, 0) != 0 ? 1 : 0;
    case kDebug4147: return view.SendToLineWindow(kMsgDebug4147, 0, 0) == 1 ? 1 : 0;
    case kNoAction: return 1;
    case kUndo:
        if (view.SendToLineWindow(kMsgUndo, 0, 0) == 0)
            return 0;
        view.SuccessUndo();
        // Only the low byte tells whether an undo is left: 0x0100 disables the item, 0x0101 does
        // not.
        if ((view.GetUndoId() & 0xFF) == 0)
            view.GetMenus().EnableBoth(kUndo, false);
        return 1;
    case kStoreSfcAction: view.StoreSfcAction(); return 1;
    case kShowCurrentValue: view.SendToCommunication(kShowCurrentValue); return 1;
    case kArrayElement: view.SendToLineWindow(kMsgArrayElement, 0, 0); return 1;
    case kToolCommentMode:
    case kToolCommentMode2: OnCommand(view, kSwitchCommentMode, 0); return 1;
    case kToolLabel:
    case kToolFunction:
    case kToolFunctionBlock:
    case kToolOperator: return laterDialog(nID);
    case kToolDeleteLine: OnCommand(view, kDeleteCaretLine, 0); return 1;
    case kToolInsertModify:
    case kToolInsertModify2: view.SendToSelf(kMsgInsertModifyToggle, 0, 0); return 1;
    default: break;
    }

    // The entry commands come from the boxes' own buttons and accelerators only, never as a
    // notification of a control.
    if (code != 0)
        return 1;
    switch (nID) {
    case kEnterBoxes: return EnterBoxes(view);
    case kSwitchCommentMode: return SwitchCommentMode(view);
    case kDeleteCaretLine:
        if (!Confirm(view))
            return 0;
        // The line window's answer is not tested; once the question is passed, the command answers
        // 1.
        view.SendToLineWindow(kMsgDeleteLineOrBlock, 0, 0);
        return SuccessTail(view);
    case kEditCaretLine:
        if (!Confirm(view))
            return 0;
        view.SendToLineWindow(kMsgLButtonDblClk, 0, 0);
        return SuccessTail(view);
    default: return 1;
    }
}
