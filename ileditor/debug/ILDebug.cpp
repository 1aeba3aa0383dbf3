/*
 * Drives breakpoints, stepping and the display of the stop for an IL line window that is being
 * debugged. HandleILDebugMessage checks the mode and the task, then hands over to the function for
 * the command. Two sets of data must agree: the break records in the environment's memory blocks
 * and the plain line numbers in ILEditState, where -1 means a free entry or no stop. State is
 * changed under CILStateLock, and repaints follow once the lock is released. Code positions asked
 * of the environment tell whether two lines stand for the same code.
 */
#include "ileditor/debug/ILDebug.h"

#include "ileditor/linewindow/ILLineWindowFeatures.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/files/ILBreakRecords.h"
#include "platform/text/CodePage.h"

#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Set by step into, cleared by the step over that reports the end of the called program.
bool& IlDebugStepIntoFlag()
{
    // Shared by the line windows of the process, so a step into in one window is seen by a step
    // over in another, such as that of the called program.
    static bool flag = false;
    return flag;
}

bool IlDebugIsAction(ILHost& host, ILWindowId window)
{
    return GetILWindowData(host, window, kILSlotActionKind) != 0;
}

bool IlDebugIsLibrary(ILHost& host, ILWindowId window)
{
    return ILBlockByte(host, GetILProgramBlock(host, window), kILProgramKindOffset) != 0;
}

std::string IlDebugLibName(ILHost& host, ILWindowId window)
{
    return ILBlockText(host, GetILProgramBlock(host, window), kILProgramLibNameOffset, kILProgramLibNameWidth);
}

std::string IlDebugProgramPath(ILHost& host, ILWindowId window)
{
    return ILBlockText(host, GetILProgramBlock(host, window), kILProgramPathOffset, kILProgramPathWidth);
}

std::string IlDebugActionName(ILHost& host, ILWindowId window)
{
    return ILBlockText(host, GetILWindowData(host, window, kILSlotActionInfo), kILActionNameOffset, kILActionNameWidth);
}

// A record with the window's source fields (library: its library name instead of resource and
// instance), at position.
ILBreakRecord IlDebugSourceRecord(ILHost& host, ILWindowId window, const ILEditState& state, bool library,
                                  std::int32_t position)
{
    ILBreakRecord r{};
    ILSetText(r.path, IlDebugProgramPath(host, window));
    if (library) {
        ILSetText(r.libName, IlDebugLibName(host, window));
    } else {
        // The record keeps just the low byte of the resource number, so every comparison with it
        // has to mask the window's number the same way: resource 257 is stored as 1.
        r.resource = static_cast<std::uint8_t>(state.resourceNo & 0xFFu);
        ILSetText(r.instance, ILGetText(state.instanceName));
    }
    if (IlDebugIsAction(host, window)) {
        r.kind = 5u;
        ILSetText(r.action, IlDebugActionName(host, window));
    } else {
        // Kind 5 stands for an action's source and kind 2 for other source. GetBreakPoint chooses
        // by kind whether to compare the action name or the path.
        r.kind = 2u;
    }
    r.position = position;
    return r;
}

// Fills the record's code positions (an SFC action's position first becomes the action's line).
void IlDebugCodePos(ILHost& host, ILBreakRecord& record, bool library)
{
    const std::int32_t position = record.position;
    if (record.kind == 5u) {
        host.GetILActionLineNum(record);
        // The call gets the record by reference and may leave another line in position; the
        // caller's line is put back before the code position is asked for.
        record.position = position;
    }
    if (library) {
        host.GetOCOSFromICLib(record);
    } else {
        host.GetOCOSFromIC(record);
    }
}

// The record at index; an empty record (no instruction, no operand) where there is none.
ILLine IlDebugLine(ILHost& host, ILWindowId window, std::int64_t index)
{
    std::vector<ILLine> lines;
    // A negative index is caught before the cast, so the -1 that stands for no stop cannot turn
    // into a huge record number.
    if (index < 0 || !ILLineStore::ReadILLines(host, window, static_cast<std::uint32_t>(index), 1, lines) ||
        lines.empty()) {
        return ILLine{};
    }
    return lines[0];
}

std::string IlDebugInstruction(ILHost& host, ILWindowId window, std::int64_t index)
{
    return ILGetText(IlDebugLine(host, window, index).instruction);
}

// Rows with these instructions count as having no code; "#" is a label row. The caret checks
// refuse them, and the step and stop searches walk past them.
bool IlDebugNoCode(const std::string& instruction)
{
    return instruction == "#" || instruction == "^^";
}

bool IlDebugHas(const std::int32_t (&lines)[kILBreakEntries], std::int32_t line)
{
    return std::find(std::begin(lines), std::end(lines), line) != std::end(lines);
}

void IlDebugMessage(ILHost& host, int id)
{
    std::string text = ILLoadString(id);
    if (id == kILStrStepIntoEnd) {
        // This one text comes from the main frame's strings; the fixed text takes its place when
        // the frame returns none.
        text = host.MainFrameString(id);
        if (text.empty()) {
            text = Utf8ToCp949("호출된 프로그램의 마지막 행입니다. 계속 실행하여 호출한 곳으로 돌아가십시오.");
        }
    }
    host.ILMessageBox(id, text, ILLoadString(kILStrCaption), kILMbOk | kILMbIconStop);
}

// The first entry of lines that holds from becomes to; false when none holds it.
bool IlDebugSwapLine(std::int32_t (&lines)[kILBreakEntries], std::int32_t from, std::int32_t to)
{
    const auto at = std::find(std::begin(lines), std::end(lines), from);
    if (at == std::end(lines)) {
        return false;
    }
    *at = to;
    return true;
}

// The caret checks of a breakpoint and of a run to the caret: no line without code, and not the
// program's end, END or the empty row after the last line: a stop there could not be stepped on
// (15483), so the PLC would stand where no step goes on. True when refused (the message was shown).
bool IlDebugCaretRefused(ILHost& host, ILWindowId window, const ILEditState& state)
{
    const std::int64_t caret = state.caretLine;
    // With 10 rows the last index is 9, so a caret on 9 or beyond is on the trailing row. The sum
    // is done in 64 bits, which keeps it signed.
    const bool trailing = state.lineCount > 0 && caret >= static_cast<std::int64_t>(state.lineCount) - 1;
    const std::string instruction = IlDebugInstruction(host, window, caret);
    if (trailing || instruction == "END" || IlDebugNoCode(instruction)) {
        IlDebugMessage(host, 15482);
        return true;
    }
    return false;
}

// Removes the breakpoint on the caret's line or, when there is none, adds one. index stays -1
// unless a record was found and released, which tells the code after the lock what is left to do.
// The result is 0 when a check stops the command, and 1 also when the environment turned a new
// breakpoint down.
int IlDebugToggle(CILLineWindow& window, bool library)
{
    ILHost& host = window.Host();
    const ILWindowId id = window.Window();
    if (!library && !IsILSourceInProject(window)) {
        return 0;
    }
    int index = -1;
    std::int32_t caret = 0;
    {
        CILStateLock lock(host, id);
        ILEditState* state = lock.State();
        if (!state || state->hBreakMem == 0 || state->breakCount >= kILMaxBreakPoints) {
            return 0;
        }
        if (IlDebugCaretRefused(host, id, *state)) {
            return 0;
        }
        caret = static_cast<std::int32_t>(state->caretLine);
        const auto resource = static_cast<std::uint8_t>(state->resourceNo & 0xFFu);
        const std::string instance = ILGetText(state->instanceName);
        // The caret line's own breakpoint goes, when the environment lets it go.
        index = FindILBreakRecord(host, state->hBreakMem, kILBreakEntries, [&](ILBreakRecord& r) {
            // DeleteBreakPoint stands last in the condition, so the environment is asked only
            // about a record that already matches. Library records hold no resource or instance,
            // hence they match by line alone.
            return r.active && r.position == caret &&
                   (library || (r.resource == resource && ILGetText(r.instance) == instance)) &&
                   host.DeleteBreakPoint(id, r);
        });
        if (index < 0) {
            // A new breakpoint in the first free record.
            const int free = FindILBreakRecord(host, state->hBreakMem, kILBreakEntries,
                                               [](const ILBreakRecord& r) { return !r.active; });
            if (free < 0) {
                return 0;
            }
            ILBreakRecord r = IlDebugSourceRecord(host, id, *state, library, caret);
            // The record becomes active, and the count and the line list grow, only after the
            // environment has accepted the breakpoint, so a refusal needs no undoing there.
            if (host.RegisterBreakPoint(id, r)) {
                r.active = 1;
                ++state->breakCount;
                // Replacing a -1 takes a free entry of breakLines; RemoveILBreakMark frees it by
                // the opposite swap.
                IlDebugSwapLine(state->breakLines, -1, caret);
            } else {
                // Refused: nothing of it stays.
                r = ILBreakRecord{};
                r.position = -1;
            }
            StoreILBreakRecord(host, state->hBreakMem, free, r);
        }
    }
    if (index >= 0) {
        // Called after the block above has released its lock, because RemoveILBreakMark takes the
        // lock itself.
        return RemoveILBreakMark(window, index, caret);
    }
    window.RepaintAll();
    return 1;
}

// Step break k of the environment at target: active, the window's source, its code position; the
// window's stepLines follow. Its code position.
std::int32_t IlDebugSetStepBreak(ILHost& host, ILWindowId window, ILEditState& state, bool library, int k,
                                 std::int32_t target)
{
    ILBreakRecord record = IlDebugSourceRecord(host, window, state, library, target);
    record.active = 1;
    IlDebugCodePos(host, record, library);
    // The lookup above had the record by reference, so the line is set once more; the stored
    // record must name the window's line.
    record.position = target;
    StoreILBreakRecord(host, host.gRhStepBreakMem(), k, record);
    state.stepLines[k] = target;
    return static_cast<std::int32_t>(record.codePos.get());
}

// The code position of the stop line, -1 when there is none.
std::int32_t IlDebugStopCodePos(ILHost& host, ILWindowId window, const ILEditState& state, bool library)
{
    if (state.breakedLine <= 0) {
        return -1;
    }
    ILBreakRecord r = IlDebugSourceRecord(host, window, state, library, state.breakedLine);
    IlDebugCodePos(host, r, library);
    return static_cast<std::int32_t>(r.codePos.get());
}

// The caret on line, with the rows of that line; a block selection left from editing goes with the
// jump.
void IlDebugCaretTo(ILHost& host, ILWindowId window, ILEditState& state, std::int32_t line)
{
    PlaceILCaret(host, window, state, static_cast<std::uint32_t>(line));
}

// The stop moved to line without the PLC running: stop mark, caret and the environment's stop line.
void IlDebugMoveStop(CILLineWindow& window, ILEditState& state, std::int32_t line)
{
    state.breakedLine = line;
    IlDebugCaretTo(window.Host(), window.Window(), state, line);
    window.Host().SetBPLineNo(static_cast<std::uint32_t>(line));
}

// What a step over or a run to the caret came to.
enum class IlDebugRun {
    Refused,   // nothing set: the PLC stays where it is
    StopMoved, // the target is the stop line's own code: the stop moved there without a run
    Run,       // the step breaks are set: the PLC runs to them
    RunNow,    // the environment steps by itself: the PLC runs without step breaks
};

// The frame of a step over and a run to the caret: the source check, place setting the step breaks
// with the state locked, then the repaint and the environment's run command. The caret follows a
// moved stop into view when scrollOnMove.
template <typename Place>
int IlDebugRunTo(CILLineWindow& window, bool library, int runCommand, bool scrollOnMove, Place place)
{
    if (!library && !IsILSourceInProject(window)) {
        return 0;
    }
    IlDebugRun run = IlDebugRun::Refused;
    {
        // place works on the state under this lock. The repaint, the scrolling and the run command
        // below wait until it is released.
        CILStateLock lock(window.Host(), window.Window());
        if (ILEditState* state = lock.State()) {
            run = place(*state);
        }
    }
    switch (run) {
    case IlDebugRun::Refused: return 0;
    case IlDebugRun::StopMoved:
        window.RepaintAll();
        if (scrollOnMove) {
            window.ScrollCaretIntoView();
        }
        // The stop has moved but nothing runs, so the answer is 0, the same as for a refusal.
        return 0;
    case IlDebugRun::Run: window.RepaintAll(); break;
    case IlDebugRun::RunNow: break;
    }
    window.Host().SendHostMessage(ILHost::kILCommWindow, ilmsg::kCommand, runCommand, 0);
    return 1;
}

// Works out which lines the program can reach next from the stop line and puts a step break on
// each of them, then lets the PLC run. Usually that is one line, but a jump or subroutine call can
// have two. Nothing runs when the stop is already at the end or when the target shares the stop's
// code.
int IlDebugStepOver(CILLineWindow& window, bool library)
{
    ILHost& host = window.Host();
    const ILWindowId id = window.Window();
    return IlDebugRunTo(window, library, kILRunAfterStep, true, [&](ILEditState& state) {
        ClearILStepBreaks(host, state);
        // The old step breaks are cleared by now, so the environment steps with none of them left
        // active.
        if (host.gRbScanForStep() == 1) {
            return IlDebugRun::RunNow;
        }
        // The environment's stop line takes precedence over the one remembered in the window,
        // since all targets are counted from it.
        const auto stopLine = static_cast<std::int32_t>(host.gRBPLineNo());
        if (state.breakedLine != stopLine) {
            state.breakedLine = stopLine;
        }
        const ILRecordShapes shapes = ReadILRecordShapes(host, id);
        const std::int64_t n = state.lineCount;
        const std::int64_t b = state.breakedLine;
        const bool endKnown = state.endLine != ILLineStore::kNoEndLine;
        auto atEnd = [&] {
            // After a step into, the end reached is that of a called program, so the user is told
            // to run on to get back to the caller. Clearing the flag makes the next end report the
            // ordinary message again.
            if (IlDebugStepIntoFlag()) {
                IlDebugStepIntoFlag() = false;
                IlDebugMessage(host, kILStrStepIntoEnd);
            } else {
                IlDebugMessage(host, 15483);
            }
            return IlDebugRun::Refused;
        };
        // With 10 rows, row 9 is the trailing one, so there is nothing to step to from 9 onwards,
        // from the END line, or without a stop.
        if (b < 0 || b >= n - 1 || (endKnown && b == state.endLine)) {
            return atEnd();
        }
        const std::int64_t r = std::max<std::int64_t>(1, ILRowsAt(shapes, static_cast<std::uint32_t>(b)));
        const bool afterEnd = endKnown && b > state.endLine;
        const ILLine stop = IlDebugLine(host, id, b);
        const std::string instruction = ILGetText(stop.instruction);
        const std::string operand = ILGetText(stop.operand);
        std::vector<std::int32_t> targets;
        if (instruction == "RET" || instruction == "RETC" || instruction == "RETN") {
            if (afterEnd) {
                // -2 is not a line number. It goes into the record and stepLines as it is, and
                // being negative it stays out of the same-code test below.
                targets.push_back(-2);
            } else if (IlDebugInstruction(host, id, n - 2) == "RET") {
                if (endKnown) {
                    targets.push_back(state.endLine);
                }
            } else {
                targets.push_back(static_cast<std::int32_t>(n - 1));
            }
        } else if (instruction == "JMP" || instruction == "JMPC" || instruction == "JMPN" || instruction == "SCAL" ||
                   instruction == "SCALC" || instruction == "SCALN") {
            // Both ways get a break, the line below and the one behind the label, so the step ends
            // wherever the program goes.
            targets.push_back(static_cast<std::int32_t>(b + 1));
            std::vector<ILLine> all;
            ILLineStore::ReadILLines(host, id, 0, static_cast<std::uint32_t>(n), all);
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (ILGetText(all[i].instruction) == "#" && ILGetText(all[i].operand) == operand) {
                    // The label row has no code of its own, so the break goes one row further: a
                    // label on row 12 gives 13. The first label with the operand's name is taken.
                    targets.push_back(static_cast<std::int32_t>(i + 1));
                    break;
                }
            }
        } else {
            std::int64_t t = b + r;
            if (t > n - 1) {
                return atEnd();
            }
            // Passes over rows without code but stops at the trailing row, so t stays inside the
            // program.
            while (t < n - 1 && IlDebugNoCode(IlDebugInstruction(host, id, t))) {
                ++t;
            }
            targets.push_back(afterEnd && t == n - 1 ? -2 : static_cast<std::int32_t>(t));
        }
        // Entry 0 first holds the stop line's own code position for the comparison in the first
        // round, and then takes the target's position.
        state.stepAddrs[0] = IlDebugStopCodePos(host, id, state, library);
        for (std::size_t k = 0; k < targets.size() && k < static_cast<std::size_t>(kILBreakEntries); ++k) {
            const std::int32_t codePos = IlDebugSetStepBreak(host, id, state, library, static_cast<int>(k), targets[k]);
            if (k == 0 && targets[0] >= 0 && state.stepAddrs[0] == codePos) {
                // The target compiles to the stop line's code: the stop moves there without a run.
                IlDebugMoveStop(window, state, targets[0]);
                return IlDebugRun::StopMoved;
            }
            state.stepAddrs[k] = codePos;
        }
        // While the PLC runs there is no stop line; ShowILStopLine sets it again when the next
        // stop is reported.
        state.breakedLine = -1;
        return IlDebugRun::Run;
    });
}

int IlDebugRunToCaret(CILLineWindow& window, bool library)
{
    ILHost& host = window.Host();
    const ILWindowId id = window.Window();
    // No scrolling is asked for here, because the target is the line the caret is already on.
    return IlDebugRunTo(window, library, kILRunToCursor, false, [&](ILEditState& state) {
        // Checked before the old step breaks are cleared, so a refused command leaves them as they
        // were.
        if (IlDebugCaretRefused(host, id, state)) {
            return IlDebugRun::Refused;
        }
        ClearILStepBreaks(host, state);
        const auto target = static_cast<std::int32_t>(state.caretLine);
        state.stepAddrs[0] = state.breakedLine == -1 ? -1 : IlDebugStopCodePos(host, id, state, library);
        const std::int32_t codePos = IlDebugSetStepBreak(host, id, state, library, 0, target);
        // The stop is moved without a run just for the line directly below it: stop 4 and caret 5
        // with equal code positions. A target farther away is run to even if its code position is
        // the same.
        if (state.breakedLine + 1 == target && state.stepAddrs[0] == codePos) {
            IlDebugMoveStop(window, state, target);
            return IlDebugRun::StopMoved;
        }
        state.stepAddrs[0] = codePos;
        state.breakedLine = -1;
        return IlDebugRun::Run;
    });
}

void IlDebugFocusView(CILLineWindow& window)
{
    if (CILView* view = window.View()) {
        view->setFocus();
    }
}

// The stop shown anew when it lies on the next line already (FindILBreakLine moved it); false when
// the commands go on.
bool IlDebugShowMovedStop(CILLineWindow& window)
{
    // The answer 1 means that the stop stays where it was, and 0 that it was moved in the
    // environment's record, which still has to be shown.
    if (FindILBreakLine(window)) {
        return false;
    }
    ShowILStopLine(window);
    return true;
}

// The task check of the commands on a program: the environment must let its task run.
bool IlDebugTaskEnabled(ILHost& host, const ILEditState& state)
{
    if (host.IsRelatedTaskEnabled(ILGetText(state.resourceName), ILGetText(state.instanceName))) {
        return true;
    }
    IlDebugMessage(host, 15378);
    return false;
}

} // namespace

// Step breaks live in two places, and both are emptied here: the records lose their active flag
// while their other fields stay, and stepLines goes back to -1. The caller must hold the state's
// lock.
void ClearILStepBreaks(ILHost& host, ILEditState& state)
{
    ChangeILBreakRecords(host, host.gRhStepBreakMem(), SIZE_MAX, [](ILBreakRecord& r) { r.active = 0; });
    std::fill(std::begin(state.stepLines), std::end(state.stepLines), -1);
}

// A library's source counts as belonging to the project without asking the environment; other
// programs are looked up by their path.
int IsILSourceInProject(CILLineWindow& window)
{
    ILHost& host = window.Host();
    if (IlDebugIsLibrary(host, window.Window())) {
        return 1;
    }
    return host.IsSrcFileInPrj(IlDebugProgramPath(host, window.Window())) ? 1 : 0;
}

int ToggleILBreakPoint(CILLineWindow& window)
{
    return IlDebugToggle(window, false);
}

int ToggleILLibBreakPoint(CILLineWindow& window)
{
    return IlDebugToggle(window, true);
}

// Takes a breakpoint out of the window's own data: the record at index, the entry for line in
// breakLines and the count go together. The environment must have released the breakpoint before,
// as IlDebugToggle arranges. The lock is taken here, so callers should not hold it.
int RemoveILBreakMark(CILLineWindow& window, int index, std::int32_t line)
{
    ILHost& host = window.Host();
    {
        CILStateLock lock(host, window.Window());
        ILEditState* state = lock.State();
        if (!state) {
            return 1;
        }
        ILBreakRecord r{};
        if (LoadILBreakRecord(host, state->hBreakMem, index, r)) {
            // The inactive flag is what makes the record free for a new breakpoint; position and
            // kind keep their old values and mean nothing from here on.
            r.active = 0;
            r.resource = 0;
            r.path[0] = 0;
            std::fill(std::begin(r.instance), std::end(r.instance), '\0');
            std::fill(std::begin(r.action), std::end(r.action), '\0');
            std::fill(std::begin(r.libName), std::end(r.libName), '\0');
            StoreILBreakRecord(host, state->hBreakMem, index, r);
        }
        IlDebugSwapLine(state->breakLines, line, -1);
        // The count is held at 0 or above, even if a mark is removed that was not counted.
        if (state->breakCount > 0) {
            --state->breakCount;
        }
    }
    window.RepaintAll();
    return 1;
}

// Moves a stop one line down when that line has a breakpoint and the same code position, because
// the PLC then already stands on that breakpoint's code. With a stop on 4 and a breakpoint on 5
// sharing its code, the stop becomes 5. Returns 0 when it moved and 1 when it stays.
int FindILBreakLine(CILLineWindow& window)
{
    ILHost& host = window.Host();
    const ILWindowId id = window.Window();
    CILStateLock lock(host, id);
    ILEditState* state = lock.State();
    if (!state || state->breakedLine == -1 || !IlDebugHas(state->breakLines, state->breakedLine + 1)) {
        return 1;
    }
    ILBreakRecord stop{};
    if (!LoadILBreakRecord(host, host.gRhBreaked(), 0, stop)) {
        return 1;
    }
    const bool library = IlDebugIsLibrary(host, id);
    // The lookups work on copies, so the environment's stop record stays untouched until the two
    // positions are known to be equal.
    ILBreakRecord here = stop;
    ILBreakRecord next = stop;
    next.position = state->breakedLine + 1;
    IlDebugCodePos(host, here, library);
    IlDebugCodePos(host, next, library);
    if (here.codePos.get() != next.codePos.get()) {
        return 1;
    }
    stop.position = state->breakedLine + 1;
    // The window's breakedLine is left alone here; ShowILStopLine takes the new line from this
    // record.
    StoreILBreakRecord(host, host.gRhBreaked(), 0, stop);
    host.SetBPLineNo(static_cast<std::uint32_t>(state->breakedLine + 1));
    return 0;
}

int SetILStepBreaks(CILLineWindow& window)
{
    return IlDebugStepOver(window, false);
}

int SetILLibStepBreaks(CILLineWindow& window)
{
    return IlDebugStepOver(window, true);
}

int SetILCursorBreak(CILLineWindow& window)
{
    return IlDebugRunToCaret(window, false);
}

int SetILLibCursorBreak(CILLineWindow& window)
{
    return IlDebugRunToCaret(window, true);
}

// Sets a step break at the start of the block or function called on the stop line. The answer is 0
// without a state, 2 when the name is not a user's own or the environment's source checks fail,
// and 1 when the stop was given up so that the run can go on.
int StepILInto(CILLineWindow& window)
{
    ILHost& host = window.Host();
    const ILWindowId id = window.Window();
    {
        CILStateLock lock(host, id);
        ILEditState* state = lock.State();
        if (!state) {
            return 0;
        }
        ClearILStepBreaks(host, *state);
        ILBreakRecord record{};
        record.active = 1;
        record.position = 0;
        IlDebugStepIntoFlag() = true;
        const ILLine stop = IlDebugLine(host, id, state->breakedLine);
        const std::string instruction = ILGetText(stop.instruction);
        std::string name;
        bool user = false;
        if (instruction == "CAL" || instruction == "CALC" || instruction == "CALN") {
            // The called block's type: the operand's variable record, at byte 105.
            const int index = host.SearchTable(id, ILGetText(stop.operand));
            // The record size is compared first, since the load below takes a whole
            // ILVariableRecord from the block.
            if (index >= 0 && host.MemRecordSize(ILHost::kVariableArray, id) == sizeof(ILVariableRecord)) {
                const ILBlockId block = host.MemRead(ILHost::kVariableArray, id, static_cast<std::uint32_t>(index), 1);
                if (const ILBlockView view = host.BlockLock(block); view.data) {
                    name = ILGetText(ILLoadRecord<ILVariableRecord>(view.data).fbType);
                    host.BlockUnlock(block);
                }
            }
            ILSetText(record.libName, name);
            user = host.IsUserFB(name) != 0;
        } else {
            name = instruction;
            ILSetText(record.libName, name);
            user = host.IsUserFun(name) != 0;
        }
        // Stored before the checks that follow, so the break is in place for the answer 2 as well.
        StoreILBreakRecord(host, host.gRhStepBreakMem(), 0, record);
        if (!user || !host.CompareFFBSrcTime(name) || !host.GetFFBSrcFile(name)) {
            return 2;
        }
        state->breakedLine = -1;
    }
    window.RepaintAll();
    return 1;
}

// Takes the stop from the environment's record, corrects it to the line it should be shown on, and
// brings the window and the caret there. Without a state or a record it still returns 1 but leaves
// the lines alone.
int ShowILStopLine(CILLineWindow& window)
{
    ILHost& host = window.Host();
    const ILWindowId id = window.Window();
    IlDebugFocusView(window);
    // Goes up through all the parents, since a minimized one would keep the stop out of sight.
    for (QWidget* w = &window; w; w = w->parentWidget()) {
        if (w->isMinimized()) {
            w->showNormal();
        }
    }
    {
        CILStateLock lock(host, id);
        ILEditState* state = lock.State();
        ILBreakRecord stop{};
        if (!state || !LoadILBreakRecord(host, host.gRhBreaked(), 0, stop)) {
            return 1;
        }
        // The stop line is kept in the window's state, the stop record and the environment; a
        // correction has to reach all three or later commands would start from different lines.
        auto moveAll = [&](std::int32_t line) {
            state->breakedLine = line;
            stop.position = line;
            StoreILBreakRecord(host, host.gRhBreaked(), 0, stop);
            host.SetBPLineNo(static_cast<std::uint32_t>(line));
        };
        state->breakedLine = stop.position;
        const auto last = static_cast<std::int32_t>(state->lineCount) - 1;
        if (IlDebugNoCode(IlDebugInstruction(host, id, state->breakedLine))) {
            std::int32_t line = state->breakedLine;
            // Goes down to the first row with code: a stop on 12 with labels on 12 and 13 is shown
            // on 14. The last row ends the search.
            while (line < last && IlDebugNoCode(IlDebugInstruction(host, id, line))) {
                ++line;
            }
            moveAll(line);
        } else if (!IlDebugHas(state->breakLines, state->breakedLine) && state->breakedLine != state->stepLines[0]) {
            // The reported line has no breakpoint and is not the first step target, so the stop
            // may belong to the line below. A stop on 7 with a breakpoint on 8 is shown on 8; a
            // step target on 8 counts only if the caret is there too.
            const std::int32_t next = state->breakedLine + 1;
            if ((state->stepLines[0] == static_cast<std::int32_t>(state->caretLine) && state->stepLines[0] == next) ||
                IlDebugHas(state->breakLines, next)) {
                moveAll(next);
            }
        }
        // A stop on the trailing row is shown on the END line. This changes the window's mark
        // alone, while the record and the environment keep the reported row.
        if (state->breakedLine == last && state->endLine != ILLineStore::kNoEndLine) {
            state->breakedLine = state->endLine;
        }
        // A line outside the program leaves the caret where it is.
        if (state->breakedLine >= 0 && state->breakedLine <= last) {
            IlDebugCaretTo(host, id, *state, state->breakedLine);
        }
    }
    window.ScrollCaretIntoView();
    window.ShowLineStatus();
    window.RepaintAll();
    RequestILLineWindowMonitorValues(window);
    return 1;
}

// Tells whether the environment's active stop lies in this window's source, and puts its line into
// line, which is otherwise left unchanged. With how 0 the instance and resource come from the
// window's state, with 1 from the arguments; other values give 0.
int GetBreakPoint(ILHost& host, int how, ILWindowId window, std::uint32_t& line, const std::string& instance,
                  std::uint32_t resource)
{
    const bool action = IlDebugIsAction(host, window);
    // One name serves both comparisons below: an action is known by its name, other source by its
    // path.
    const std::string name = action ? IlDebugActionName(host, window) : IlDebugProgramPath(host, window);
    std::string ourInstance;
    std::uint32_t ourResource = 0;
    if (how == 0) {
        CILStateLock lock(host, window);
        if (!lock.State()) {
            return 0;
        }
        ourInstance = ILGetText(lock.State()->instanceName);
        ourResource = lock.State()->resourceNo;
    } else if (how == 1) {
        ourInstance = instance;
        ourResource = resource;
    } else {
        return 0;
    }
    ILBreakRecord stop{};
    if (!LoadILBreakRecord(host, host.gRhBreaked(), 0, stop) || !stop.active) {
        return 0;
    }
    const bool same =
        stop.resource == static_cast<std::uint8_t>(ourResource & 0xFFu) && ILGetText(stop.instance) == ourInstance;
    const std::uint32_t kind = stop.kind;
    // Paths are compared without regard to case, action names exactly.
    if ((kind == 1u || kind == 2u) && same && CompareCp949NoCase(ILGetText(stop.path), name) == 0) {
        line = static_cast<std::uint32_t>(stop.position.get());
        return 1;
    }
    if ((kind == 4u || kind == 5u) && same && ILGetText(stop.action) == name) {
        line = static_cast<std::uint32_t>(stop.position.get());
        return 1;
    }
    return 0;
}

// Returns false for messages that are not handled here; with true, result has been set.
bool HandleILDebugMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
                          std::intptr_t& result)
{
    (void)wParam, (void)lParam;
    ILHost& host = window.Host();
    const ILWindowId id = window.Window();
    switch (msg) {
    case ilcmd::kMsgToggleBreakpoint:
    case ilcmd::kMsgStep:
    case ilcmd::kMsgContinue:
    case ilcmd::kMsgDebug4140:
    case ilcmd::kMsgDebug4147:
    case ilmsg::kBreaked: break;
    default: return false;
    }
    // A reported stop is shown before the mode and task checks, which apply to the user's commands
    // alone.
    if (msg == ilmsg::kBreaked) {
        result = ShowILStopLine(window);
        return true;
    }
    const bool library = IlDebugIsLibrary(host, id);
    const std::string libName = IlDebugLibName(host, id);
    bool taskEnabled = true;
    {
        CILStateLock lock(host, id);
        const ILEditState* state = lock.State();
        // Breakpoints and steps exist only while debugging.
        if (!state || state->mode < 2) {
            result = 0;
            return true;
        }
        // Library windows need no task check, nor do kMsgContinue and kMsgDebug4140.
        const bool needsTask =
            !library && (msg == ilcmd::kMsgToggleBreakpoint || msg == ilcmd::kMsgStep || msg == ilcmd::kMsgDebug4147);
        taskEnabled = !needsTask || IlDebugTaskEnabled(host, *state);
    }
    if (!taskEnabled) {
        result = 0;
        return true;
    }
    switch (msg) {
    case ilcmd::kMsgToggleBreakpoint:
        if (library) {
            result = (host.IsFFBUsed(libName) && host.CompareFFBSrcTime(libName)) ? ToggleILLibBreakPoint(window) : 0;
        } else {
            result = ToggleILBreakPoint(window);
        }
        return true;
    case ilcmd::kMsgStep:
        // The view gets the focus before the step, so that the keys go on reaching it afterwards.
        IlDebugFocusView(window);
        result = library ? SetILLibStepBreaks(window) : SetILStepBreaks(window);
        return true;
    // StepILInto can also answer 2, and result passes that on unchanged.
    case ilcmd::kMsgContinue: result = StepILInto(window); return true;
    case ilcmd::kMsgDebug4140: {
        {
            // The lock is held just for this step, because IlDebugShowMovedStop takes it again on
            // its own.
            CILStateLock lock(host, id);
            ClearILStepBreaks(host, *lock.State());
        }
        if (IlDebugShowMovedStop(window)) {
            result = 0;
            return true;
        }
        {
            CILStateLock lock(host, id);
            lock.State()->breakedLine = -1;
        }
        window.RepaintAll();
        // 1 reports that the stop was given up and the program can go on; 0 above means that the
        // stop just moved to the next line.
        result = 1;
        return true;
    }
    case ilcmd::kMsgDebug4147:
        if (library && !host.CompareFFBSrcTime(libName)) {
            result = 0;
            return true;
        }
        // A breakpoint on the next line with the stop's code comes first: the stop is shown there,
        // and the run to the caret does not start.
        if (IlDebugShowMovedStop(window)) {
            result = 0;
            return true;
        }
        result = library ? SetILLibCursorBreak(window) : SetILCursorBreak(window);
        return true;
    default: return false;
    }
}

// ---- Debugging's place on the line window.

namespace {
// Asked last of the features for the line window's private messages.
[[maybe_unused]] const bool kILDebugMessagesRegistered = RegisterILLineWindowMessageHandler(30, HandleILDebugMessage);
} // namespace
