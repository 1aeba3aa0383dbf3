#pragma once
// Monitoring: the request naming the operands of the visible lines, the values that come back
// turned into text by data type, the element shown of a whole-array operand, and forcing.
//
// The request is a block of ILMonitorEntry records (window slot 16) that the environment fills; the
// line window asks for it again whenever the visible rows change. A line whose operand is a whole
// array shows one element while monitoring; the element chosen is kept here, by window and record,
// and never written into the line's operand, so the program (and a save made while monitoring)
// keeps the operands exactly as they were typed.
#include "ileditor/host/ILHost.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CILLineWindow;
struct ILEditState;
struct ILLine;
struct ILMonitorEntry;

// The kinds of data the environment monitors (ILMonitorEntry::type).
enum ILMonitorType : std::uint32_t {
    kILTypeBool = 0,
    kILTypeLWord = 4,
    kILTypeReal = 13,
    kILTypeString = 19,
    kILTypeArray = 23,
};
// Entries a STRING value takes (their value fields hold its 32 bytes).
inline constexpr std::size_t kILStringEntries = 4;

// The program a window's requests are about: source kind 2 (a program, name its instance), 4 or 3
// (a library function or function block, name its library name), the resource byte, and whether
// the source is a library source.
struct ILMonitorSource {
    int kind = 2;
    std::string name;
    std::uint8_t resource = 0;
    bool library = false;
};
ILMonitorSource GetILMonitorSource(ILHost& host, ILWindowId window, const ILEditState& state);

// True when the message is one of these requests of the line window; its result is then in `result`.
bool HandleILMonitorMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
                            std::intptr_t& result);

// Builds the request for rows rows from the top line into the monitor block; 1 when it holds at
// least one entry.
int BuildILMonitorRequest(CILLineWindow& window, std::uint32_t rows);
// Builds the request for the visible rows and, when built, asks the environment for the values
// (0x467 to its communication window). Nothing while the window does not monitor.
void RequestILMonitorValues(CILLineWindow& window);
// Lists every line whose operand is a whole array, showing its element 0; forgets them again.
int MarkMonitorArrays(CILLineWindow& window);
int UnmarkMonitorArrays(CILLineWindow& window);
// The array index dialog for the caret line (1 when done); Ctrl+Up (38) and Ctrl+Down (40) on it.
int SelectMonitorArrayIndex(CILLineWindow& window);
int StepMonitorArrayIndex(CILLineWindow& window, int key);
// Hands the operand of line record to the environment's forcing; 0 on failure.
int ForceILOperand(CILLineWindow& window, std::uint32_t record);

// The element of the whole array on line record that the window shows, false when the line is not
// listed.
bool GetILMonitorElement(const ILHost& host, ILWindowId window, std::uint32_t record, std::uint32_t& element);
// Forgets the elements of a window that ends.
void ForgetILMonitorElements(const ILHost& host, ILWindowId window);
// The operand of line record as monitoring reads it: a listed whole array with its element, "A(3)";
// any other operand as stored.
std::string ILMonitoredOperand(const ILHost& host, ILWindowId window, std::uint32_t record, const ILLine& line);
// The operand with its first "(" turned into "[" and the next ")" into "]".
std::string ILBracketOperand(std::string_view operand);
// The characters between the first "[" and the next "]" ("" when there are none).
std::string ExtractArrayVar(std::string_view text);

// The value text of entry by its type and the display option; available counts the entries from
// entry on (a STRING takes four). host gives the texts of reals, times and dates (null: none).
// False when the entry has no text (out is left as it was).
bool ILFormatMonitorValue(ILHost* host, int option, const ILMonitorEntry* entry, std::size_t available,
                          std::string& out);
// The same with the environment's display option.
bool StrTypeDef(ILHost& host, const ILMonitorEntry* entry, std::size_t available, std::string& out);
