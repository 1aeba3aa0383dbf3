/*
 * Keeps the per-window data of the IL editor reachable by window id or by widget, and reads fields
 * out of host memory blocks. The edit state and the child windows live in the frame object, so
 * those two slots go to CILChildFrame; the other slots go to the host's window longs. The block
 * helpers lock a block, check the field against its size, copy and unlock, so no pointer into a
 * block leaves them. GetILProgramBlock joins both halves: it reads slots and, for an action's
 * window, follows a block field to the owning window.
 */
#include "ileditor/host/ILWindowState.h"

#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/files/ILRecords.h"

#include <QWidget>
#include <algorithm>
#include <cstring>

// Zeroes the whole structure first and then sets the fields whose starting value is not 0, so a
// new field that must start otherwise needs its own line here, after the memset.
void ILInitEditState(ILEditState& state, int charWidth, int lineHeight)
{
    std::memset(&state, 0, sizeof(state));
    state.selState = 255;
    state.selFirst = -1;
    state.selLast = -1;
    state.firstActivation = 1;
    state.insertMode = 1;
    // -1 marks an unused entry, because 0 could be read as a real line or address.
    std::fill(std::begin(state.breakLines), std::end(state.breakLines), -1);
    std::fill(std::begin(state.stepLines), std::end(state.stepLines), -1);
    std::fill(std::begin(state.stepAddrs), std::end(state.stepAddrs), -1);
    state.breakedLine = -1;
    state.charWidth = static_cast<std::uint16_t>(charWidth);
    state.lineHeight = static_cast<std::uint16_t>(lineHeight);
    for (int i = 0; i < 9; ++i) {
        // The tables count in characters and the state in pixels: with 8-pixel characters, a
        // column at character 10 starts at 80.
        state.colX[i] = static_cast<std::uint16_t>(kILInitialColX[i] * charWidth);
        state.colWidth[i] = static_cast<std::uint32_t>(kILInitialColWidth[i] * charWidth);
    }
}

// A window without a frame answers 0 for the two frame slots, the same as a slot that holds 0.
std::uint32_t GetILWindowData(ILHost& host, ILWindowId window, int slot)
{
    if (slot == kILSlotEditState || slot == kILSlotChildWnds) {
        CILChildFrame* frame = CILChildFrame::FromWindow(window);
        return frame ? frame->GetFrameSlot(slot) : 0;
    }
    return host.MyGetWindowLong(window, slot);
}

int SetILWindowData(ILHost& host, ILWindowId window, int slot, std::uint32_t value)
{
    if (slot == kILSlotEditState || slot == kILSlotChildWnds) {
        CILChildFrame* frame = CILChildFrame::FromWindow(window);
        return frame ? frame->SetFrameSlot(slot, value) : 0;
    }
    return host.MySetWindowLong(window, slot, value);
}

// A widget without a frame still asks the host, with window id 0; the setter below returns 0
// without calling the host.
std::uint32_t GetILWindowData(ILHost& host, const QWidget* window, int slot)
{
    const CILChildFrame* frame = CILChildFrame::FromWidget(window);
    if (slot == kILSlotEditState || slot == kILSlotChildWnds) {
        return frame ? frame->GetFrameSlot(slot) : 0;
    }
    return host.MyGetWindowLong(frame ? frame->GetWindowId() : 0, slot);
}

int SetILWindowData(ILHost& host, const QWidget* window, int slot, std::uint32_t value)
{
    CILChildFrame* frame = CILChildFrame::FromWidget(window);
    if (!frame) {
        return 0;
    }
    if (slot == kILSlotEditState || slot == kILSlotChildWnds) {
        return frame->SetFrameSlot(slot, value);
    }
    return host.MySetWindowLong(frame->GetWindowId(), slot, value);
}

namespace {

// Copies width bytes of a block at offset, or reports that the block does not hold them.
bool ILBlockReadBytes(ILHost& host, ILBlockId block, std::size_t offset, void* out, std::size_t width)
{
    if (block == 0) {
        return false;
    }
    const ILBlockView view = host.BlockLock(block);
    // Testing the offset first keeps the subtraction from wrapping below zero. With 10 bytes,
    // offset 8 and width 4, only 2 are left and the read is refused whole.
    const bool ok = view.data && offset <= view.size && width <= view.size - offset;
    if (ok) {
        std::memcpy(out, view.data + offset, width);
    }
    // The unlock hangs on the lock having given data, not on ok, so a refused field still releases
    // its block.
    if (view.data) {
        host.BlockUnlock(block);
    }
    return ok;
}

} // namespace

// The text ends at the first zero byte or at the field's width, so a field filled to its last byte
// needs no terminator. At offset 16 of a 20-byte block, a width of 10 reads at most 4 bytes.
std::string ILBlockText(ILHost& host, ILBlockId block, std::size_t offset, std::size_t width)
{
    if (block == 0) {
        return {};
    }
    const ILBlockView view = host.BlockLock(block);
    std::string text;
    if (view.data && offset < view.size) {
        // A field cut short by the block's end is read as far as the block goes.
        const std::size_t n = std::min(width, view.size - offset);
        const char* p = reinterpret_cast<const char*>(view.data + offset);
        const char* end = static_cast<const char*>(std::memchr(p, 0, n));
        text.assign(p, end ? static_cast<std::size_t>(end - p) : n);
    }
    if (view.data) {
        host.BlockUnlock(block);
    }
    return text;
}

std::uint8_t ILBlockByte(ILHost& host, ILBlockId block, std::size_t offset)
{
    std::uint8_t b = 0;
    return ILBlockReadBytes(host, block, offset, &b, 1) ? b : 0;
}

// A field that does not fit gives 0, just as a stored 0 does; callers cannot tell the two apart.
std::uint32_t ILBlockU32(ILHost& host, ILBlockId block, std::size_t offset)
{
    std::uint8_t b[4] = {};
    return ILBlockReadBytes(host, block, offset, b, 4) ? ILGetU32(b) : 0;
}

// Writes all four bytes or none, and the answer tells which.
bool ILBlockPutU32(ILHost& host, ILBlockId block, std::size_t offset, std::uint32_t value)
{
    if (block == 0) {
        return false;
    }
    const ILBlockView view = host.BlockLock(block);
    const bool ok = view.data && offset <= view.size && 4 <= view.size - offset;
    if (ok) {
        ILPutU32(view.data + offset, value);
    }
    if (view.data) {
        host.BlockUnlock(block);
    }
    return ok;
}

// An action's window has no program of its own to answer with: its action info block holds the
// owner's window id, and the owner's program info is returned.
ILBlockId GetILProgramBlock(ILHost& host, ILWindowId window)
{
    if (GetILWindowData(host, window, kILSlotActionKind) != 0) {
        const auto owner = static_cast<ILWindowId>(
            ILBlockU32(host, GetILWindowData(host, window, kILSlotActionInfo), kILActionOwnerOffset));
        return host.MyGetWindowLong(owner, kILSlotProgramInfo);
    }
    return GetILWindowData(host, window, kILSlotProgramInfo);
}
