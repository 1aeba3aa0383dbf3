// The command-state table of an IL window: each case names the facts that differ from an editing
// window with the focus and no run-time edit, the command, and the state the table gives it.
#include "ileditor/shell/CILCommandState.h"
#include "ileditor/shell/ILCommandIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One row of the table below. The name also becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct IlStateCase {
    const char* name;
    int nID;
    // Changes a default set of facts in place, so a row names just what differs. It must hold a
    // function, since calling an empty std::function throws.
    std::function<void(ILCommandFacts&)> facts;
    ILItemState expected;
};

// For rows that test the default facts as they are.
void IlNoChange(ILCommandFacts&) {}

class IlCommandStateTable : public ::testing::TestWithParam<IlStateCase> {};

TEST_P(IlCommandStateTable, GivesTheStateOfTheDesign)
{
    const IlStateCase& c = GetParam();
    ILCommandFacts facts;
    // The facts are built anew for each row, so no row depends on the one before it.
    c.facts(facts);
    EXPECT_EQ(CILCommandState::Query(c.nID, facts).state, c.expected) << c.name;
}

using S = ILItemState;
using namespace ilcmd;

// Most rows come in groups that differ by one fact, and the difference shows which fact decides.
// Losing the focus, for instance, disables Cut, routes Find and leaves Delete unchanged, so the
// focus answer belongs to the command and cannot be shared by all. The last row uses 4999, a
// number the table does not name, and expects it to be routed.
const IlStateCase kIlStateCases[] = {
    // Editing, focused, no run-time edit.
    {"AddProgramWhenEditing", kAddProgram, IlNoChange, S::enable},
    {"AddProgramWhileMonitoring", kAddProgram, [](auto& f) { f.mode = 1; }, S::disable},
    {"ToolbarLabelWhenEditing", kToolLabel, IlNoChange, S::enable},
    {"F2WhileDebugging", kFunction, [](auto& f) { f.mode = 2; }, S::disable},
    // Focus tests: disable, route, unchanged, own tool.
    {"CutUnfocused", kCut, [](auto& f) { f.focused = false; }, S::disable},
    {"FindUnfocusedRoutes", kFind, [](auto& f) { f.focused = false; }, S::route},
    {"SaveUnfocusedRoutes", kSaveProgram, [](auto& f) { f.focused = false; }, S::route},
    {"BeginDebugUnfocusedRoutes", kBeginDebug, [](auto& f) { f.focused = false; }, S::route},
    {"DeleteUnfocusedUnchanged", kDelete, [](auto& f) { f.focused = false; }, S::unchanged},
    {"ToolbarOnOwnTool", kToolOperator,
     [](auto& f) {
         f.focused = false;
         // The focus is away from the window but on its own tool, which counts as focus for the
         // toolbar commands.
         f.ownToolFocused = true;
     },
     S::enable},
    {"ReplaceOnOwnTool", kReplace,
     [](auto& f) {
         f.focused = false;
         // Replace accepts the own tool in the same way as the toolbar does.
         f.ownToolFocused = true;
     },
     S::enable},
    {"UndoOwnToolDoesNotPass", kUndo,
     [](auto& f) {
         f.focused = false;
         f.ownToolFocused = true;
         // History is available, which would enable Undo in a focused window, so the missing focus
         // is what disables it here.
         f.undoAvailable = true;
     },
     S::disable},
    {"ReadFromPlcHasNoFocusTest", kReadFromPlc,
     [](auto& f) {
         // The focus is taken away to show that it plays no part; the facts after it, a connection
         // and equal types 5 and 5, enable the command.
         f.focused = false;
         f.connected = true;
         f.plcType = 5;
         f.connectedPlcType = 5;
     },
     S::enable},
    // Run-time edit: the edited window, another window.
    {"ToolbarInEditedWindow", kToolFunction,
     [](auto& f) {
         f.onlineEditOpen = true;
         // onlineEditOpen says that a run-time edit is open somewhere, and this flag says that it
         // is in this window. The row ToolbarInOtherWindow sets just the first and gets disable.
         f.thisFrameInEdit = true;
     },
     S::enable},
    {"ToolbarInEditedWindowMonitoringUnchanged", kToolFunction,
     [](auto& f) {
         f.onlineEditOpen = true;
         f.thisFrameInEdit = true;
         // Monitoring inside the edited window leaves the item as it is, where monitoring without
         // a run-time edit disables editing commands such as kAddProgram.
         f.mode = 1;
     },
     S::unchanged},
    {"ToolbarInOtherWindow", kToolFunction, [](auto& f) { f.onlineEditOpen = true; }, S::disable},
    {"CutWithEditInOtherWindow", kCut, [](auto& f) { f.onlineEditOpen = true; }, S::disable},
    {"CopyInEditedWindow", kCopy,
     [](auto& f) {
         f.onlineEditOpen = true;
         // With the edit in this window Copy stays enabled, while Cut with the edit in another
         // window is disabled.
         f.thisFrameInEdit = true;
     },
     S::enable},
    {"UndoWithoutHistory", kUndo, IlNoChange, S::disable},
    {"UndoWithHistory", kUndo, [](auto& f) { f.undoAvailable = true; }, S::enable},
    {"UndoInOtherWindowEdit", kUndo,
     [](auto& f) {
         f.undoAvailable = true;
         // The same history enables Undo one row earlier, so the edit in the other window is the
         // reason for disable.
         f.onlineEditOpen = true;
     },
     S::disable},
    {"PasteWithLinesInClip", kPaste, [](auto& f) { f.clipHoldsLines = true; }, S::enable},
    {"PasteWithoutLines", kPaste, IlNoChange, S::disable},
    {"PasteInEditedWindowMonitoringUnchanged", kPaste,
     [](auto& f) {
         // Lines are in the clip so that the result cannot come from an empty clip, which would
         // give disable.
         f.clipHoldsLines = true;
         f.onlineEditOpen = true;
         f.thisFrameInEdit = true;
         f.mode = 1;
     },
     S::unchanged},
    {"ReplaceWhileMonitoring", kReplace, [](auto& f) { f.mode = 1; }, S::disable},
    {"PrintAlways", kPrint, [](auto& f) { f.mode = 3; }, S::enable},
    {"FindNextBeforeFind", kFindNext, IlNoChange, S::disable},
    {"FindNextAfterFind", kFindNext, [](auto& f) { f.findWasRun = true; }, S::enable},
    {"GoToLineWhileMonitoring", kGoToLine, [](auto& f) { f.mode = 1; }, S::disable},
    {"VariablesWhileMonitoring", kVariables, [](auto& f) { f.mode = 1; }, S::disable},
    {"SaveAsProgram", kSaveProgramAs, IlNoChange, S::enable},
    {"SaveAsSfcAction", kSaveProgramAs, [](auto& f) { f.sfcAction = true; }, S::disable},
    {"CompileWhileEnvironmentMonitors", kCompile, [](auto& f) { f.envMode = 1; }, S::disable},
    {"CompileDuringRunTimeEdit", kCompile,
     [](auto& f) {
         f.onlineEditOpen = true;
         // Compiling is refused even in the window that holds the run-time edit.
         f.thisFrameInEdit = true;
     },
     S::disable},
    {"CloseSfcAction", kCloseProgram, [](auto& f) { f.sfcAction = true; }, S::disable},
    {"InOutVariablesByProgramKind", kInOutVariables, [](auto& f) { f.hasInOutVariables = true; }, S::enable},
    {"InOutVariablesPlainProgram", kInOutVariables, IlNoChange, S::disable},
    {"BreakpointWhileDebugging", kToggleBreakpoint, [](auto& f) { f.mode = 2; }, S::enable},
    {"BreakpointWhilePlcRuns", kToggleBreakpoint,
     [](auto& f) {
         f.mode = 2;
         // Debugging alone enables the breakpoint in the row above; the running PLC turns that
         // into disable.
         f.plcDebugRun = true;
     },
     S::disable},
    {"BreakpointWhileMonitoring", kToggleBreakpoint, [](auto& f) { f.mode = 1; }, S::disable},
    {"CurrentValueWhileDebugging", kShowCurrentValue, [](auto& f) { f.mode = 2; }, S::enable},
    {"ArrayElementWhileMonitoring", kArrayElement, [](auto& f) { f.mode = 1; }, S::enable},
    {"ArrayElementWhenEditing", kArrayElement, IlNoChange, S::disable},
    {"BeginOnlineEditConnected", kBeginOnlineEdit,
     [](auto& f) {
         f.connected = true;
         f.allowStartOnlineEdit = true;
     },
     S::enable},
    {"BeginOnlineEditOnSimulator", kBeginOnlineEdit,
     [](auto& f) {
         f.connected = true;
         f.allowStartOnlineEdit = true;
         // The facts before this one are those of BeginOnlineEditConnected, so the simulator alone
         // changes enable to disable.
         f.simulator = true;
     },
     S::disable},
    {"FinishOnlineEditInEditedWindow", kFinishOnlineEdit,
     [](auto& f) {
         f.connected = true;
         // Finishing is tested with samePlcType, where beginning is tested with
         // allowStartOnlineEdit.
         f.samePlcType = true;
         f.onlineEditOpen = true;
         f.thisFrameInEdit = true;
     },
     S::enable},
    {"BeginOnlineEditUnfocusedRoutes", kBeginOnlineEdit, [](auto& f) { f.focused = false; }, S::route},
    {"FinishOnlineEditUnfocusedRoutes", kFinishOnlineEdit,
     [](auto& f) {
         f.focused = false;
         f.onlineEditOpen = true;
         // The edit is open in this very window, yet the lost focus decides and the command is
         // routed.
         f.thisFrameInEdit = true;
     },
     S::route},
    {"AbandonOnlineEditOnOwnTool", kAbandonOnlineEdit,
     [](auto& f) {
         f.focused = false;
         // Abandoning accepts the own tool as focus, with the connection and edit facts that also
         // enable finishing.
         f.ownToolFocused = true;
         f.connected = true;
         f.samePlcType = true;
         f.onlineEditOpen = true;
         f.thisFrameInEdit = true;
     },
     S::enable},
    {"AbandonOnlineEditElsewhere", kAbandonOnlineEdit,
     [](auto& f) {
         f.connected = true;
         f.samePlcType = true;
         // thisFrameInEdit is not set, so the edit counts as another window's and cannot be
         // abandoned from here.
         f.onlineEditOpen = true;
     },
     S::disable},
    {"ReadFromPlcType112", kReadFromPlc,
     [](auto& f) {
         f.connected = true;
         f.plcType = 112;
         // The types agree and the connection is there, which is enough for type 5 above, but type
         // 112 is refused all the same.
         f.connectedPlcType = 112;
     },
     S::disable},
    {"ReadFromRedundantPlc", kReadFromPlc,
     [](auto& f) {
         f.plcType = 1;
         f.dual = 1;
         // This row sets neither connected nor connectedPlcType; type 1 with both dual facts at 1
         // is a second way to enable the command.
         f.connectedDual = 1;
     },
     S::enable},
    {"BeginDebugAllowed", kBeginDebug, [](auto& f) { f.allowBeginDebug = true; }, S::enable},
    {"UnnamedCommandRoutes", 4999, IlNoChange, S::route},
};

INSTANTIATE_TEST_SUITE_P(Cases, IlCommandStateTable, ::testing::ValuesIn(kIlStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IlCommandState, BeginDebugTextNamesStartOrEndByTheEnvironmentsMode)
{
    ILCommandFacts facts;
    facts.allowBeginDebug = true;
    EXPECT_EQ(CILCommandState::Query(kBeginDebug, facts).textId, 1331);
    // envMode is changed and mode is left alone, so the text must follow the environment: 1331
    // before, 1332 with envMode 2.
    facts.envMode = 2;
    EXPECT_EQ(CILCommandState::Query(kBeginDebug, facts).textId, 1332);
}

} // namespace
