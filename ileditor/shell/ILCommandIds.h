#pragma once
// The command numbers of the environment's menus, toolbars and accelerators that an IL window takes
// part in, and the private messages the commands send. The environment and the plug-in must agree
// on every number, so they live in one place.
#include <cstdint>

namespace ilcmd {

// F2 to F8 of the environment's menu; each has an older alias (kFunctionOld .. kInsertModifyOld).
constexpr int kFunction = 3701;
constexpr int kFunctionBlock = 3702;
constexpr int kLabel = 3703;
constexpr int kOperator = 3704;
constexpr int kDeleteLine = 3705;
constexpr int kCommentMode = 3706;
constexpr int kInsertModify = 3707;
constexpr int kFunctionOld = 3100;
constexpr int kFunctionBlockOld = 3101;
constexpr int kLabelOld = 3102;
constexpr int kOperatorOld = 3103;
constexpr int kDeleteLineOld = 3104;
constexpr int kCommentModeOld = 3105;
constexpr int kInsertModifyOld = 3106;

constexpr int kPrint = 4005;
constexpr int kSaveProgram = 4023;
constexpr int kSaveProgramAs = 4024;
constexpr int kCloseProgram = 4025;
constexpr int kProperties = 4026;
constexpr int kVariables = 4027;
constexpr int kInOutVariables = 4028;
constexpr int kCut = 4029;
constexpr int kCopy = 4030;
constexpr int kPaste = 4031;
constexpr int kDelete = 4032;
constexpr int kFind = 4033;
constexpr int kReplace = 4034;
constexpr int kFindNext = 4035;
constexpr int kCompile = 4037;
constexpr int kBeginOnlineEdit = 4079;
constexpr int kEndOnlineEdit = 4080;
constexpr int kAbandonOnlineEdit = 4081;
constexpr int kFinishOnlineEdit = 4082;
constexpr int kGoToLine = 4099;
constexpr int kAddProgram = 4116;
constexpr int kDebug4140 = 4140;
constexpr int kDebugStep = 4141;
constexpr int kDebugContinue = 4142;
constexpr int kToggleBreakpoint = 4144;
constexpr int kDebug4147 = 4147;
constexpr int kNoAction = 4171;
constexpr int kBeginDebug = 4194;
constexpr int kSaveAll = 4197;
constexpr int kUndo = 4198;
constexpr int kStoreSfcAction = 4881;
constexpr int kMonitorItem = 5201;
constexpr int kShowCurrentValue = 5202;
constexpr int kArrayElement = 5203;
constexpr int kEnterBoxes = 8002;
constexpr int kSwitchCommentMode = 8003;
constexpr int kDeleteCaretLine = 8004;
constexpr int kEditCaretLine = 8005;
constexpr int kPrintPreview = 32778;
constexpr int kToolCommentMode = 32865;
constexpr int kToolLabel = 32866;
constexpr int kToolFunction = 32867;
constexpr int kToolFunctionBlock = 32868;
constexpr int kToolDeleteLine = 32869;
constexpr int kToolOperator = 32870;
constexpr int kToolInsertModify = 32871;
constexpr int kToolCommentMode2 = 32872;
constexpr int kToolInsertModify2 = 32873;
constexpr int kReadFromPlc = 32900;

// Private messages of the line window and of the view that the commands send.
constexpr std::uint32_t kMsgArrayElement = 0x443;
constexpr std::uint32_t kMsgEnterComment = 0x445;
constexpr std::uint32_t kMsgInsertStatement = 0x447;
constexpr std::uint32_t kMsgDeleteLineOrBlock = 0x44B;
constexpr std::uint32_t kMsgCut = 0x44F;
constexpr std::uint32_t kMsgCopy = 0x450;
constexpr std::uint32_t kMsgPaste = 0x451;
constexpr std::uint32_t kMsgDeleteBlock = 0x452;
constexpr std::uint32_t kMsgModifyComment = 0x456;
constexpr std::uint32_t kMsgToggleBreakpoint = 0x458;
constexpr std::uint32_t kMsgStep = 0x459;
constexpr std::uint32_t kMsgContinue = 0x45A;
constexpr std::uint32_t kMsgDebug4140 = 0x45B;
constexpr std::uint32_t kMsgDebug4147 = 0x45C;
constexpr std::uint32_t kMsgFind = 0x45D;
constexpr std::uint32_t kMsgReplace = 0x45E;
constexpr std::uint32_t kMsgGoToLine = 0x45F;
constexpr std::uint32_t kMsgFindNext = 0x460;
constexpr std::uint32_t kMsgInsertModifyToggle = 0x462;
constexpr std::uint32_t kMsgModifyStatement = 0x463;
constexpr std::uint32_t kMsgMonitorStart = 0x465;
constexpr std::uint32_t kMsgMonitorEnd = 0x466;
constexpr std::uint32_t kMsgOpenOnlineEdit = 0x543;
constexpr std::uint32_t kMsgUndo = 0x1066;
// The line window's double click: the caret line's dialog.
constexpr std::uint32_t kMsgLButtonDblClk = 0x0203;
constexpr std::uint32_t kMsgCommand = 0x0111;
// lParam of the monitoring start and end that the plug-in sends itself around a run-time edit.
constexpr std::intptr_t kOnlineEditMarker = 99;

// Answers of the run-time edit confirmation.
constexpr int kAnswerYes = 6;
constexpr int kAnswerCancel = 2;

} // namespace ilcmd
