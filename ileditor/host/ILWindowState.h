#pragma once
// The state records of an IL window and the two accessors through which all code reaches them.
// Every IL window carries 32-bit values addressed by slot (a byte offset, as the environment's window
// longs are): the edit state and the child-window block are kept by the child frame, every other
// slot by the environment. The records themselves live in movable blocks of the host, found by
// window and slot and locked only for the length of one handler (CILStateLock).
//
// ILEditState is the plug-in's own record (never stored nor exchanged), so it keeps its fields in the
// order and widths of the design with natural alignment. ILChildWnds holds the plug-in's own widgets.
// The records the environment reads (ILMonitorInfo, ILBreakRecord) are the packed ones of ILRecords.h.
#include "ileditor/host/ILHost.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class QWidget;
class CILChildFrame;

// Window-data slots.
enum : int {
    kILSlotActionKind = 0,    // 0 stand-alone program; nonzero SFC action (255: placement kept in the profile)
    kILSlotProgramInfo = 4,   // block: char[256] path at 0, u8 kind at 257, library name at 258
    kILSlotPciInfo = 8,       // block of the PCI info
    kILSlotActionInfo = 12,   // SFC action: block of the action (layout below)
    kILSlotMonitorBlock = 16, // the 79-byte block while monitoring
    kILSlotEditState = 32,    // kept by the frame
    kILSlotChildWnds = 36,    // kept by the frame
};

// The environment's program-file block.
inline constexpr std::size_t kILProgramPathOffset = 0;
inline constexpr std::size_t kILProgramPathWidth = 256;
inline constexpr std::size_t kILProgramKindOffset = 257;
inline constexpr std::size_t kILProgramLibNameOffset = 258;
inline constexpr std::size_t kILProgramLibNameWidth = 26;
// A program path's file name, without its folders (after the last slash or backslash): what a
// printed sheet names the program by. Neither byte is ever part of a CP949 character.
inline std::string ILProgramFileName(std::string_view path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}
// The environment's action block.
inline constexpr std::size_t kILActionOwnerOffset = 0;
inline constexpr std::size_t kILActionNameOffset = 4;
inline constexpr std::size_t kILActionNameWidth = 17;
inline constexpr std::size_t kILActionTransitionOffset = 21;
inline constexpr std::size_t kILActionFileOffset = 22;
inline constexpr std::size_t kILActionFileWidth = 256;
inline constexpr std::size_t kILActionLengthOffset = 278;
inline constexpr std::size_t kILActionBlockSize = 282;

// The size of the monitor block allocated when monitoring starts.
inline constexpr std::size_t kILMonitorBlockSize = 79;
// Breakpoint entries per window and in the environment's list.
inline constexpr int kILBreakEntries = 32;

struct ILEditState {
    std::uint32_t lineCount;
    std::uint32_t caretLine;
    std::uint32_t caretRows;
    std::uint32_t findLine;
    std::uint32_t vScrollMax;
    std::uint32_t topLine;
    std::uint32_t hScrollMax;
    std::uint32_t hScrollPos; // in character widths
    std::uint32_t monitorCount;
    std::uint8_t selState; // 255 no block
    std::uint32_t selAnchor;
    std::int32_t selFirst;
    std::int32_t selLast;
    std::uint32_t selCount;
    std::uint32_t blockSelected;
    std::uint32_t selCopyVars;
    ILBlockId hSelCopy;
    std::uint32_t selCopySize;
    std::uint32_t visibleRows;
    std::uint16_t firstActivation;
    std::uint16_t commentMode;
    std::int32_t mode; // 0 editing, 1 or more monitoring, 2 or more debugging
    std::uint16_t replaceMode;
    std::uint16_t insertMode;
    std::int32_t breakLines[kILBreakEntries];
    std::int32_t stepLines[kILBreakEntries];
    std::int32_t stepAddrs[kILBreakEntries];
    std::int32_t breakedLine;
    ILBlockId hBreakMem;
    ILBlockId hMonitorInfo;
    std::uint32_t breakCount;
    std::uint32_t resourceNo;
    char instanceName[18];
    char resourceName[18];
    std::uint16_t newProgram;
    ILBlockId hMPS;
    std::uint16_t mpsCount;
    ILBlockId hMonSel;
    std::uint16_t monSelCount;
    std::uint16_t colX[9];
    std::uint16_t charWidth;
    std::uint16_t lineHeight;
    std::uint32_t colWidth[9];
    std::uint8_t monitorMenuShown;
    std::uint16_t pciCount;
    std::uint16_t endLine;
    std::int32_t parenMatchLine;
};

// The widgets of an IL window.
struct ILChildWnds {
    enum : int {
        kStatementCombo = 0,
        kStatementEdit = 1,
        kCommentCombo = 2,
        kCommentEdit = 3,
        kLineWindow = 4,
        kHeader = 5,
        kLineTooltip = 6,
        kFrame = 7,
    };
    QWidget* wnd[8];
};

// Column borders and header widths of a new window, in character widths.
inline constexpr std::uint16_t kILInitialColX[9] = {0, 7, 19, 35, 53, 67, 79, 0, 93};
inline constexpr std::uint32_t kILInitialColWidth[9] = {7, 12, 16, 18, 14, 12, 14, 1, 0};

// Fills a new edit state with its values after creation.
void ILInitEditState(ILEditState& state, int charWidth, int lineHeight);

// The 32-bit value of a slot of an IL window. Slots 32 and 36 come from the window's frame (0 when
// the window has none); every other slot is the environment's window long.
std::uint32_t GetILWindowData(ILHost& host, ILWindowId window, int slot);
int SetILWindowData(ILHost& host, ILWindowId window, int slot, std::uint32_t value);
// The same for a widget: the frame is the widget itself or the CILChildFrame it lies in. A widget in
// no IL frame has no slots (0, and setting is refused).
std::uint32_t GetILWindowData(ILHost& host, const QWidget* window, int slot);
int SetILWindowData(ILHost& host, const QWidget* window, int slot, std::uint32_t value);

// Bounded reads and writes of fields of environment blocks: an unknown block or a field beyond its
// end reads 0 or "" and refuses to be written.
std::string ILBlockText(ILHost& host, ILBlockId block, std::size_t offset, std::size_t width);
std::uint8_t ILBlockByte(ILHost& host, ILBlockId block, std::size_t offset);
std::uint32_t ILBlockU32(ILHost& host, ILBlockId block, std::size_t offset);
bool ILBlockPutU32(ILHost& host, ILBlockId block, std::size_t offset, std::uint32_t value);

// The program block (slot 4) a window's code belongs to: an SFC action's is its SFC program's.
ILBlockId GetILProgramBlock(ILHost& host, ILWindowId window);
