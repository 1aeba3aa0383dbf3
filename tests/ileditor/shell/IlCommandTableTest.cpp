// The command table of an IL window: each case is a command number with the window's state, the
// answer the design gives and what the window was asked to do, in order.
#include "tests/ileditor/shell/FakeILCommandView.h"
#include "ileditor/shell/CILCommands.h"
#include "ileditor/shell/ILCommandIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One command with the state it meets and what must come of it. The answer and the log are checked
// separately because they are independent: Delete in the statement box answers 0 and still logs
// "delete key", while F3 during monitoring answers 1 and logs nothing.
struct IlCommandCase {
    const char* name;
    // The low word is the command and the high word a notification code. The row with 1 in the
    // high word expects kEnterBoxes to be ignored even though a statement is waiting.
    std::uintptr_t wParam;
    std::function<void(FakeILCommandView&)> setup;
    int result;
    std::vector<std::string> log;
};

// Leaves the fake at its defaults, which describe an editing window in insert mode with no block
// and no run-time edit.
void IlEditingWindow(FakeILCommandView&) {}

class IlCommandTable : public ::testing::TestWithParam<IlCommandCase> {};

TEST_P(IlCommandTable, AnswersAndActsAsTheDesignSays)
{
    const IlCommandCase& c = GetParam();
    // A new view for each row gives an empty log and default answers.
    FakeILCommandView view;
    c.setup(view);
    // lParam is 0 throughout the table; the effect of kSaveAll with 2 has its own test below.
    EXPECT_EQ(CILCommands::OnCommand(view, c.wParam, 0), c.result);
    EXPECT_EQ(view.log, c.log);
}

using namespace ilcmd;
using Log = std::vector<std::string>;

// The whole log is compared, order included, so one call more or less in a command fails its row.
// That pins small differences: F6 logs "changed" once while Delete on the caret line logs it
// twice, and F2 switches the tool off and on twice where the toolbar's operator dialog does so
// once. Where a row scripts the answer 0, as in CutRefused, the missing "changed" shows that a
// refused command does not mark the program.
const IlCommandCase kIlCommandCases[] = {
    {"F2OpensTheFunctionDialog", kFunction, IlEditingWindow, 1,
     Log{"tool off", "tool off", "later 32867", "tool on", "tool on"}},
    {"F2OldAliasOpensTheFunctionDialog", kFunctionOld, IlEditingWindow, 1,
     Log{"tool off", "tool off", "later 32867", "tool on", "tool on"}},
    {"F3WhileMonitoringDoesNothing", kFunctionBlock, [](auto& v) { v.mode = 1; }, 1, Log{}},
    {"F4OpensTheLabelDialog", kLabel, IlEditingWindow, 1,
     Log{"tool off", "tool off", "later 32866", "tool on", "tool on"}},
    {"F6DeletesTheCaretLine", kDeleteLine, IlEditingWindow, 1, Log{"line 0x44b", "changed"}},
    {"F8TogglesInsertAndModify", kInsertModify, IlEditingWindow, 1, Log{"self 0x462"}},
    {"F8WhileDebuggingDoesNothing", kInsertModifyOld, [](auto& v) { v.mode = 2; }, 1, Log{}},
    {"PrintIsHandedOn", kPrint, IlEditingWindow, 1, Log{"later 4005"}},
    {"SaveProgramRenewsTheTimeStamp", kSaveProgram, IlEditingWindow, 1, Log{"save 0 time"}},
    {"SaveProgramFailing", kSaveProgram, [](auto& v) { v.saveAnswer = 0; }, 0, Log{"save 0 time"}},
    {"SaveInSfcActionIsLeftToTheEnvironment", kSaveProgram, [](auto& v) { v.sfcAction = true; }, 0, Log{}},
    {"CutByTheLineWindow", kCut, IlEditingWindow, 1, Log{"line 0x44f", "changed"}},
    {"CutRefused", kCut, [](auto& v) { v.lineAnswers[kMsgCut] = 0; }, 0, Log{"line 0x44f"}},
    {"CopyChangesNothing", kCopy, IlEditingWindow, 1, Log{"line 0x450"}},
    {"CopyRefused", kCopy, [](auto& v) { v.lineAnswers[kMsgCopy] = 0; }, 0, Log{"line 0x450"}},
    {"PasteByTheLineWindow", kPaste, IlEditingWindow, 1, Log{"line 0x451", "changed"}},
    {"DeleteABlock", kDelete, [](auto& v) { v.blockSelected = true; }, 1, Log{"line 0x452", "changed"}},
    {"DeleteTheCaretLine", kDelete, IlEditingWindow, 1, Log{"line 0x44b", "changed", "changed"}},
    {"DeleteInTheStatementBox", kDelete, [](auto& v) { v.statementFocus = true; }, 0, Log{"delete key"}},
    {"DeleteWhileMonitoring", kDelete, [](auto& v) { v.mode = 1; }, 0, Log{}},
    {"FindSetsTheFindFlag", kFind, IlEditingWindow, 1, Log{"line 0x45d"}},
    {"ReplaceByTheLineWindow", kReplace, IlEditingWindow, 1, Log{"line 0x45e", "changed"}},
    {"FindNext", kFindNext, IlEditingWindow, 1, Log{"line 0x460"}},
    {"GoToLine", kGoToLine, IlEditingWindow, 1, Log{"line 0x45f"}},
    {"Debug4140AnswersOneOnlyForOne", kDebug4140, [](auto& v) { v.lineAnswers[kMsgDebug4140] = 2; }, 0,
     Log{"line 0x45b"}},
    {"Step", kDebugStep, [](auto& v) { v.lineAnswers[kMsgStep] = 0; }, 1, Log{"line 0x459"}},
    {"ContinueGivesTheLineWindowsAnswer", kDebugContinue, [](auto& v) { v.lineAnswers[kMsgContinue] = 7; }, 7,
     Log{"line 0x45a"}},
    {"ToggleBreakpoint", kToggleBreakpoint, [](auto& v) { v.lineAnswers[kMsgToggleBreakpoint] = 3; }, 1,
     Log{"line 0x458"}},
    {"Debug4147", kDebug4147, IlEditingWindow, 1, Log{"line 0x45c"}},
    {"NoAction", kNoAction, IlEditingWindow, 1, Log{}},
    {"SaveAllSavesWithoutNewTimeStamp", kSaveAll, IlEditingWindow, 1, Log{"save 0"}},
    {"SaveAllInSfcAction", kSaveAll, [](auto& v) { v.sfcAction = true; }, 1, Log{}},
    {"UndoLastStep", kUndo, IlEditingWindow, 1, Log{"line 0x1066", "undo done"}},
    {"UndoRefused", kUndo, [](auto& v) { v.lineAnswers[kMsgUndo] = 0; }, 0, Log{"line 0x1066"}},
    {"StoreSfcAction", kStoreSfcAction, [](auto& v) { v.sfcAction = true; }, 1, Log{"store action"}},
    {"ShowCurrentValueAsksTheEnvironment", kShowCurrentValue, IlEditingWindow, 1, Log{"communication 5202"}},
    {"ArrayElement", kArrayElement, IlEditingWindow, 1, Log{"line 0x443"}},
    {"EditCaretLineInItsDialog", kEditCaretLine, IlEditingWindow, 1, Log{"line 0x203", "changed"}},
    {"PrintPreview", kPrintPreview, IlEditingWindow, 1, Log{"later 32778"}},
    {"ToolbarDeleteLine", kToolDeleteLine, IlEditingWindow, 1, Log{"line 0x44b", "changed"}},
    {"ToolbarInsertModify", kToolInsertModify2, IlEditingWindow, 1, Log{"self 0x462"}},
    {"ToolbarOperatorDialog", kToolOperator, IlEditingWindow, 1, Log{"tool off", "later 32870", "tool on"}},
    {"UnnamedCommandIgnored", 4999, IlEditingWindow, 1, Log{}},
    {"ComboNotificationIgnored", (1u << 16) | kEnterBoxes, [](auto& v) { v.statement = "LD X"; }, 1, Log{}},
    {"ConfirmCancelEndsTheCommand", kCut,
     [](auto& v) {
         v.askOnlineEdit = true;
         // Cancel ends the command before Cut reaches the line window, so "confirm" is the whole
         // log and the answer is 0.
         v.onlineEditAnswer = kAnswerCancel;
     },
     0, Log{"confirm"}},
    {"ConfirmYesOpensTheRunTimeEdit", kPaste,
     [](auto& v) {
         v.askOnlineEdit = true;
         // The run-time edit is opened before the paste goes to the line window, so the change
         // falls within the edit.
         v.onlineEditAnswer = kAnswerYes;
     },
     1, Log{"confirm", "open online edit", "line 0x451", "changed"}},
    {"ConfirmNoGoesOnWithoutRunTimeEdit", kPaste, [](auto& v) { v.askOnlineEdit = true; }, 1,
     Log{"confirm", "line 0x451", "changed"}},
    {"BeginOnlineEditInTheEditedWindow", kBeginOnlineEdit,
     [](auto& v) {
         // Set by hand because the fake does not open an edit. Without it, the next row shows, the
         // window turns read only and the answer is 0.
         v.thisFrameInEdit = true;
         // The environment monitors while the window's own mode stays 0. The expected order is to
         // find the end line, back up the files, send 0x466 to the frame and then save the undo
         // files.
         v.envMode = 1;
     },
     1, Log{"find end", "backup 0", "frame 0x466 99", "save undo"}},
    {"BeginOnlineEditElsewhereTurnsReadOnly", kBeginOnlineEdit, IlEditingWindow, 0, Log{"find end", "read only"}},
    {"BeginOnlineEditInSfcAction", kBeginOnlineEdit, [](auto& v) { v.sfcAction = true; }, 1, Log{"find end"}},
    {"FinishOnlineEditRestartsMonitoring", kFinishOnlineEdit,
     [](auto& v) {
         v.thisFrameInEdit = true;
         // Finishing here sends 0x465, whereas finishing elsewhere sends the 0x466 that beginning
         // also uses. The backup argument is 0 for beginning and finishing and 1 for abandoning,
         // where the undo files are restored first.
         v.envMode = 1;
     },
     1, Log{"backup 0", "delete undo", "frame 0x465 99"}},
    {"FinishOnlineEditElsewhereBringsEditingBack", kFinishOnlineEdit, IlEditingWindow, 0, Log{"frame 0x466 99"}},
    {"AbandonOnlineEditRestoresTheBackups", kAbandonOnlineEdit, [](auto& v) { v.thisFrameInEdit = true; }, 1,
     Log{"restore undo", "backup 1", "reload", "repaint"}},
};

// Each row runs as a test of its own, such as
// Cases/IlCommandTable.AnswersAndActsAsTheDesignSays/CutRefused, which can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Cases, IlCommandTable, ::testing::ValuesIn(kIlCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IlCommandEnter, InsertsTheStatementAndComment)
{
    FakeILCommandView view;
    view.statement = "LD X0";
    view.comment = "시작";
    EXPECT_EQ(CILCommands::OnCommand(view, kEnterBoxes, 0), 1);
    // The buffers must be filled before 0x447 goes out and cleared after it. The parentheses keep
    // the macro from splitting the list at its commas.
    EXPECT_EQ(view.log, (Log{"statement list LD X0", "comment list 시작", "buffers LD X0|시작", "line 0x447",
                             "buffers cleared", "changed"}));
    // The fake starts with 1, so the entry must have written the 0.
    EXPECT_EQ(view.newProgram, 0);
}

TEST(IlCommandEnter, ModifyModeSendsTheModifyMessage)
{
    FakeILCommandView view;
    view.insertMode = 0;
    view.statement = "ST Y0";
    CILCommands::OnCommand(view, kEnterBoxes, 0);
    // Index 2 and not 3 as in the full entry above, because without a comment one entry fewer
    // comes before the message. at() throws if the log is too short, so the test fails cleanly.
    EXPECT_EQ(view.log.at(2), "line 0x463");
}

TEST(IlCommandEnter, CommentAloneIsEnteredEvenWhenTheLineWindowRefusesIt)
{
    FakeILCommandView view;
    view.comment = "설명";
    // The line window's refusal is scripted, yet the command must answer 1 and still mark the
    // program as changed.
    view.lineAnswers[kMsgEnterComment] = 0;
    EXPECT_EQ(CILCommands::OnCommand(view, kEnterBoxes, 0), 1);
    EXPECT_EQ(view.log.back(), "changed");
}

TEST(IlCommandEnter, EmptyBoxesEnterNothing)
{
    FakeILCommandView view;
    EXPECT_EQ(CILCommands::OnCommand(view, kEnterBoxes, 0), 0);
}

TEST(IlCommandEnter, EndIsRefusedDuringARunTimeEditOfAProgramWithEnd)
{
    FakeILCommandView view;
    // The mixed case shows that END is recognised without regard to case.
    view.statement = "eNd";
    view.onlineEditOpen = true;
    // Gives the program an END line. Together with the open run-time edit it makes the command
    // show a message and answer 0, and the one log entry proves that nothing was sent to the line
    // window.
    view.endLine = 12;
    EXPECT_EQ(CILCommands::OnCommand(view, kEnterBoxes, 0), 0);
    EXPECT_EQ(view.log, Log{"message 16836"});
}

TEST(IlCommandCommentMode, SwitchingTwiceBringsBackTheVariableCommentAndLimit24)
{
    FakeILCommandView view;
    CILCommands::OnCommand(view, kSwitchCommentMode, 0);
    EXPECT_EQ(view.commentMode, 1);
    EXPECT_EQ(view.commentLimit, 41);
    EXPECT_EQ(view.m_mainMenu.ItemText(kCommentMode), "행 설명문\tF7");
    // Reads the mode 1 that the first call stored in the view, and so goes back to 0 and the limit
    // of 24.
    CILCommands::OnCommand(view, kSwitchCommentMode, 0);
    EXPECT_EQ(view.commentMode, 0);
    EXPECT_EQ(view.commentLimit, 24);
    EXPECT_EQ(view.m_mainMenu.ItemText(kCommentMode), "변수 설명문\tF7");
    // The test never adds this item, so switching the comment mode has to put it there as well.
    // insertMode 1 gives the text that InsertModifyToggled(0, 1) gives in the menu tests.
    EXPECT_EQ(view.m_mainMenu.ItemText(kInsertModify), "수정\tF8");
}

TEST(IlCommandUndo, LastUndoGreysUndoInBothMenus)
{
    FakeILCommandView view;
    // The fake's menus start empty, so the item has to be added to both before it can be greyed.
    view.m_mainMenu.AppendItem(1, kUndo, "실행 취소", true);
    view.m_popupMenu.AppendItem(0, kUndo, "실행 취소", true);
    // The line window accepts the undo by default; this id is what makes the command treat it as
    // the last one.
    view.undoId = 0x100;
    CILCommands::OnCommand(view, kUndo, 0);
    EXPECT_FALSE(view.m_mainMenu.IsItemEnabled(kUndo));
    EXPECT_FALSE(view.m_popupMenu.IsItemEnabled(kUndo));
}

TEST(IlCommandSaveAll, WithLParam2SavesOnlyWhenTheWindowNeedsSaving)
{
    FakeILCommandView view;
    EXPECT_EQ(CILCommands::OnCommand(view, kSaveAll, 2), 1);
    // The command answers 1 even though nothing was saved.
    EXPECT_TRUE(view.log.empty());
    view.needSave = true;
    CILCommands::OnCommand(view, kSaveAll, 2);
    // The 2 passed to the command is not handed on: the save gets 0 and no new time stamp.
    EXPECT_EQ(view.log, Log{"save 0"});
}

} // namespace
