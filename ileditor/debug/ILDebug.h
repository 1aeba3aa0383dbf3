#pragma once
// Debugging: each window's breakpoints registered with the environment, the lines where a step
// stops again, and the environment's stop position mapped to a line of the window.
//
// The environment runs and stops the PLC; the window keeps its breakpoints in its own break block
// (32 ILBreakRecords) with their lines in breakLines, hands the step breaks to the environment's
// step-break block, and shows the stop line (breakedLine).
#include "ileditor/host/ILHost.h"

#include <cstdint>
#include <string>

class CILLineWindow;
struct ILBreakRecord;
struct ILEditState;

// The most breakpoints a window holds.
inline constexpr std::uint32_t kILMaxBreakPoints = 32;
// The commands that set the PLC running again after a step over and a run to the caret line.
inline constexpr int kILRunAfterStep = 4141;
inline constexpr int kILRunToCursor = 4147;
// The message of the step over that ends at the program's end after a step into.
inline constexpr int kILStrStepIntoEnd = 17299;

// True when the message is one of these requests of the line window; its result is then in `result`.
bool HandleILDebugMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
                          std::intptr_t& result);

// Sets or removes the breakpoint of the caret line (a program, a library source).
int ToggleILBreakPoint(CILLineWindow& window);
int ToggleILLibBreakPoint(CILLineWindow& window);
// Clears the window's breakpoint record at index and the line's mark; 1.
int RemoveILBreakMark(CILLineWindow& window, int index, std::int32_t line);
// A library source, or a program the environment finds in the project.
int IsILSourceInProject(CILLineWindow& window);
// 0 when the stop really lies on the next line (the stop moved there), else 1.
int FindILBreakLine(CILLineWindow& window);
// Step over and run to the caret line: 1 when the PLC is to run, 0 when not.
int SetILStepBreaks(CILLineWindow& window);
int SetILLibStepBreaks(CILLineWindow& window);
int SetILCursorBreak(CILLineWindow& window);
int SetILLibCursorBreak(CILLineWindow& window);
// Step into: 1 the PLC runs into the called function or block, 2 it is none of the user's.
int StepILInto(CILLineWindow& window);
// The stop display: the caret and the stop mark go to the line where the PLC stopped.
int ShowILStopLine(CILLineWindow& window);
// Every active step break of the environment inactive, every stepLines entry -1.
void ClearILStepBreaks(ILHost& host, ILEditState& state);

// Whether the PLC stands in the window's program: how 0 takes the window's own instance and
// resource, how 1 the ones given. 1 with the stop line in line.
int GetBreakPoint(ILHost& host, int how, ILWindowId window, std::uint32_t& line, const std::string& instance,
                  std::uint32_t resource);
