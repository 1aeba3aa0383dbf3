#include "ileditor/shell/CILCommandState.h"

#include "ileditor/shell/ILCommandIds.h"

namespace {

ILCommandState IlStateOf(bool enabled)
{
    return {enabled ? ILItemState::enable : ILItemState::disable, 0};
}

// Rules for the commands that a run-time edit open in another window greys, and that inside the
// edited window keep their state while the window is not editing.
ILCommandState IlStateInEditedWindowOnly(const ILCommandFacts& f, bool enabledWhenEditing)
{
    if (f.onlineEditOpen && !f.thisFrameInEdit)
        return {ILItemState::disable, 0};
    if (f.onlineEditOpen && f.mode != 0)
        return {ILItemState::unchanged, 0};
    return IlStateOf(f.mode == 0 && enabledWhenEditing);
}

} // namespace

bool CILCommandState::HasRule(int nID)
{
    using namespace ilcmd;
    switch (nID) {
    case kAddProgram:
    case kBeginDebug:
    case kToolLabel:
    case kToolFunction:
    case kToolFunctionBlock:
    case kToolDeleteLine:
    case kToolOperator:
    case kFunction:
    case kFunctionBlock:
    case kLabel:
    case kOperator:
    case kUndo:
    case kCut:
    case kCopy:
    case kDelete:
    case kPaste:
    case kPrint:
    case kPrintPreview:
    case kFind:
    case kReplace:
    case kFindNext:
    case kGoToLine:
    case kSaveProgram:
    case kSaveAll:
    case kProperties:
    case kVariables:
    case kSaveProgramAs:
    case kCompile:
    case kCloseProgram:
    case kInOutVariables:
    case kDebugContinue:
    case kToggleBreakpoint:
    case kDebug4147:
    case kShowCurrentValue:
    case kArrayElement:
    case kBeginOnlineEdit:
    case kEndOnlineEdit:
    case kAbandonOnlineEdit:
    case kFinishOnlineEdit:
    case kReadFromPlc: return true;
    default: return false;
    }
}

ILCommandState CILCommandState::Query(int nID, const ILCommandFacts& f)
{
    using namespace ilcmd;
    if (!HasRule(nID))
        return {ILItemState::route, 0};

    // The focus test comes first; what an unfocused item does differs by command.
    const bool toolCommand = (nID >= kToolLabel && nID <= kToolOperator) || (nID >= kFunction && nID <= kOperator);
    const bool ownToolPasses = toolCommand || nID == kReplace || (nID >= kEndOnlineEdit && nID <= kFinishOnlineEdit);
    if (!f.focused && nID != kReadFromPlc && !(ownToolPasses && f.ownToolFocused)) {
        switch (nID) {
        case kDelete: return {ILItemState::unchanged, 0};
        // Debugging is begun for the program wherever the keyboard is in its window (the
        // environment's variable list above the rows too): the environment rules it there.
        case kBeginDebug: return {ILItemState::route, f.envMode < 2 ? 1331 : 1332};
        case kFind:
        case kSaveProgram:
        case kSaveAll:
        case kProperties:
        case kVariables:
        case kDebugContinue:
        case kToggleBreakpoint:
        case kDebug4147:
        case kShowCurrentValue:
        case kArrayElement:
        // A run-time edit is begun and ended for the program, wherever the keyboard is in its window
        // (the environment's variable list above the rows too): the environment rules it there.
        case kBeginOnlineEdit:
        case kEndOnlineEdit:
        case kAbandonOnlineEdit:
        case kFinishOnlineEdit: return {ILItemState::route, 0};
        default: return {ILItemState::disable, 0};
        }
    }

    const bool editInOtherFrame = f.onlineEditOpen && !f.thisFrameInEdit;
    // A window in a run-time edit has left the PLC's session for the edit (its rows show no instance
    // to stop in): breakpoints and steps wait for the edit's end, which debugs it again.
    const bool debugging = f.mode >= 2 && !f.plcDebugRun && !f.thisFrameInEdit;
    if (toolCommand) {
        if (f.onlineEditOpen) {
            if (!f.thisFrameInEdit)
                return {ILItemState::disable, 0};
            return f.mode == 0 ? ILCommandState{ILItemState::enable, 0} : ILCommandState{ILItemState::unchanged, 0};
        }
        return IlStateOf(f.mode == 0);
    }
    switch (nID) {
    case kAddProgram: return IlStateOf(f.mode == 0);
    case kBeginDebug: {
        ILCommandState s = IlStateOf(f.allowBeginDebug && !f.onlineEditOpen);
        s.textId = f.envMode < 2 ? 1331 : 1332;
        return s;
    }
    case kUndo: return IlStateInEditedWindowOnly(f, f.undoAvailable);
    case kCut:
    case kCopy:
    case kDelete:
    case kReplace: return IlStateOf(f.mode == 0 && !editInOtherFrame);
    case kPaste: return IlStateInEditedWindowOnly(f, f.clipHoldsLines);
    case kPrint:
    case kPrintPreview:
    case kFind:
    case kSaveProgram:
    case kSaveAll:
    case kProperties: return IlStateOf(true);
    case kFindNext: return IlStateOf(f.findWasRun);
    case kGoToLine:
    case kVariables: return IlStateOf(f.mode == 0);
    case kSaveProgramAs:
    case kCompile: return IlStateOf(!f.sfcAction && f.envMode == 0 && !f.onlineEditOpen);
    case kCloseProgram: return IlStateOf(!f.sfcAction);
    case kInOutVariables: return IlStateOf(f.hasInOutVariables);
    case kDebugContinue:
    case kToggleBreakpoint:
    case kDebug4147:
    case kShowCurrentValue: return IlStateOf(debugging);
    case kArrayElement: return IlStateOf(f.mode >= 1);
    case kBeginOnlineEdit: return IlStateOf(!f.simulator && !f.onlineEditOpen && f.allowStartOnlineEdit && f.connected);
    case kEndOnlineEdit:
    case kAbandonOnlineEdit:
    case kFinishOnlineEdit:
        return IlStateOf(!f.simulator && f.samePlcType && f.connected && !f.makeAtRunTime && f.thisFrameInEdit);
    case kReadFromPlc: {
        const bool single = f.connected && f.plcType != 1 && f.plcType == f.connectedPlcType && f.plcType != 112;
        const bool redundant = f.plcType == 1 && f.dual == f.connectedDual;
        return IlStateOf(!f.simulator && (single || redundant));
    }
    default: return {ILItemState::route, 0};
    }
}
