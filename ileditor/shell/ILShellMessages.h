#pragma once
// The numbers of the private messages between the PLC programming environment and an IL window, the
// window messages the shell answers like a native window, and the command ids the shell itself sends
// or watches. The environment and the plug-in must agree on every number, so they live in one place.
#include <cstdint>

namespace ilmsg {

// Window messages the plug-in's windows take through their sendMessage dispatchers.
constexpr std::uint32_t kClose = 0x0010;   // WM_CLOSE
constexpr std::uint32_t kCommand = 0x0111; // WM_COMMAND: wParam the command id, lParam an extra value

// Sent to the environment's main window around a frame's life.
constexpr std::uint32_t kFrameLoaded = 0x401;
constexpr std::uint32_t kFrameDestroying = 0x402;

// From the environment to an IL window (frame, then view).
constexpr std::uint32_t kInsOver = 0x462;
constexpr std::uint32_t kLineRepaint = 0x464; // to the line window
constexpr std::uint32_t kMonitorStart = 0x465;
constexpr std::uint32_t kMonitorEnd = 0x466;
constexpr std::uint32_t kMonitorRequest = 0x467; // from the line window to the communication window
constexpr std::uint32_t kMonitorData = 0x468;
constexpr std::uint32_t kVarDrag = 0x46D;
constexpr std::uint32_t kDeleteBreak = 0x4BE;
constexpr std::uint32_t kDeleteAllBreak = 0x4BF;
constexpr std::uint32_t kDebugStart = 0x4C0;
constexpr std::uint32_t kDebugEnd = 0x4C1;
constexpr std::uint32_t kBreaked = 0x4C2;
constexpr std::uint32_t kBpReset = 0x4C3;
constexpr std::uint32_t kDebugMenuChange = 0x4C4;
constexpr std::uint32_t kQuerySave = 0x52C;
constexpr std::uint32_t kMoveToErr = 0x536;
constexpr std::uint32_t kUpdateMPS = 0x537;
constexpr std::uint32_t kDeletePCIMem = 0x538;
constexpr std::uint32_t kUpdatePCIMem = 0x539;
constexpr std::uint32_t kVarDeleted = 0x53A;
constexpr std::uint32_t kSaveSRCWhenCompile = 0x53C;
constexpr std::uint32_t kSavePCIWhenCompile = 0x53D;
constexpr std::uint32_t kDrawErrElements = 0x53E;
constexpr std::uint32_t kMyQueryEndSession = 0x53F;
constexpr std::uint32_t kReloadSrc = 0x540;
constexpr std::uint32_t kLparamCommand = 0x541;
constexpr std::uint32_t kStartOnLineEdit = 0x543; // to the environment's main frame
constexpr std::uint32_t kMoveToFind = 0x5F4;
constexpr std::uint32_t kQueryClose = 0x5FE;
constexpr std::uint32_t kSFCMPSCount = 0x1400;
constexpr std::uint32_t kSFCMPSFill = 0x1401;
constexpr std::uint32_t kSFCMPSStore = 0x1402;
constexpr std::uint32_t kSFCStartOnLineEdit = 0x1403;
constexpr std::uint32_t kSFCOnLineEditDone = 0x1404;
constexpr std::uint32_t kSFCEndOnLineEdit = 0x1405;

// lParam of 0x465 and 0x466 that the plug-in sends itself around a run-time edit.
constexpr std::intptr_t kSelfRequest = 99;
// wParam of the closing question at a session's end (the system's, and the environment's own).
constexpr std::intptr_t kQueryEndSession = 0x11;

// Command ids the shell sends or forwards.
constexpr int kCmdSaveProgram = 4023;
constexpr int kCmdRunTimeEditBegin = 4079;
constexpr int kCmdRunTimeEditAbandon = 4081;
constexpr int kCmdRunTimeEditDone = 4082;
constexpr int kCmdDelete = 4032;
constexpr int kCmdSFCActionBack = 4880;
constexpr int kCmdSFCZoomSave = 4881;

} // namespace ilmsg
