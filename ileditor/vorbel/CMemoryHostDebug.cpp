// The stand-in environment's side of debugging: the breakpoint and step-break lists, the stop
// record, the code positions of lines and the commands that set the PLC running.
#include "ileditor/vorbel/CMemoryHost.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"

#include <algorithm>
#include <cstring>

namespace {

// The environment's save-program command.
constexpr std::intptr_t kILSaveProgramCommand = 4023;

// Labels and comments compile to no code of their own.
bool VorbelLineHasNoCode(const std::string& instruction)
{
    return instruction == "#" || instruction == "^^" || instruction == "^/*" || instruction == "^*/";
}

// The first argument must be an active list entry, while the second one's active flag is not
// looked at, so a caller can pass a request record. Code positions are left out too: only where
// the break was set counts, not where it landed.
bool VorbelSameBreak(const ILBreakRecord& a, const ILBreakRecord& b)
{
    return a.active && a.resource == b.resource && a.kind.get() == b.kind.get() &&
           a.position.get() == b.position.get() && ILGetText(a.path) == ILGetText(b.path) &&
           ILGetText(a.instance) == ILGetText(b.instance) && ILGetText(a.action) == ILGetText(b.action) &&
           ILGetText(a.libName) == ILGetText(b.libName);
}

} // namespace

// The program path of a window's program block (the stand-in never links the plug-in's helpers).
std::string CMemoryHost::ProgramPathOf(ILWindowId window)
{
    const ILBlockId block = MyGetWindowLong(window, kILSlotProgramInfo);
    const ILBlockView view = BlockLock(block);
    std::string path;
    if (view.data) {
        // The text is bounded by both the field's width and the block's size, so a path that fills
        // its field without a closing zero is still read within the block.
        const std::size_t width = std::min<std::size_t>(kILProgramPathWidth, view.size);
        const auto* text = reinterpret_cast<const char*>(view.data);
        path.assign(text, strnlen(text, width));
        BlockUnlock(block);
    }
    return path;
}

// The parameter is a reference to the member that holds the handle, so the block is made on first
// use and the same handle comes back afterwards. A block of another size is replaced, since the
// loops here step through it in whole records.
ILBlockId CMemoryHost::DebugBlock(ILBlockId& block, std::size_t records)
{
    if (block == 0 || BlockSize(block) != records * sizeof(ILBreakRecord))
        block = BlockAlloc(records * sizeof(ILBreakRecord));
    return block;
}

ILBlockId CMemoryHost::gRhBreakMem()
{
    return DebugBlock(m_breakMem, kILBreakEntries);
}

ILBlockId CMemoryHost::gRhStepBreakMem()
{
    return DebugBlock(m_stepBreakMem, kILBreakEntries);
}

ILBlockId CMemoryHost::gRhBreaked()
{
    return DebugBlock(m_breaked, 1);
}

// Returns 1 when the record was put in a free entry and 0 when it was refused or the list is full.
// Equal records are not looked for: registering the same break twice takes two entries, and one
// DeleteBreakPoint call then clears one of them.
int CMemoryHost::RegisterBreakPoint(ILWindowId, ILBreakRecord& record)
{
    // While a program path is set for debugging, a break in another program is refused; a record
    // that names a library passes whatever its path.
    if (!m_debugProgramPath.empty() && ILGetText(record.libName).empty() &&
        ILGetText(record.path) != m_debugProgramPath)
        return 0;
    const ILBlockId block = gRhBreakMem();
    const ILBlockView view = BlockLock(block);
    int done = 0;
    for (std::size_t at = 0; view.data && !done && at + sizeof(ILBreakRecord) <= view.size;
         at += sizeof(ILBreakRecord)) {
        // The record's first byte is its active flag, and 0 marks a free entry. The flag is set on
        // a copy, so the caller's record stays as it was.
        if (view.data[at] == 0) {
            ILBreakRecord stored = record;
            stored.active = 1;
            ILStoreRecord(view.data + at, stored);
            done = 1;
        }
    }
    if (view.data)
        BlockUnlock(block);
    return done;
}

int CMemoryHost::DeleteBreakPoint(ILWindowId, ILBreakRecord& record)
{
    const ILBlockId block = gRhBreakMem();
    const ILBlockView view = BlockLock(block);
    int done = 0;
    for (std::size_t at = 0; view.data && !done && at + sizeof(ILBreakRecord) <= view.size;
         at += sizeof(ILBreakRecord)) {
        if (VorbelSameBreak(ILLoadRecord<ILBreakRecord>(view.data + at), record)) {
            // Clearing the flag is enough to free the entry for RegisterBreakPoint. Later entries
            // do not move up, so the list can have gaps and readers must go through all of it.
            view.data[at] = 0;
            done = 1;
        }
    }
    if (view.data)
        BlockUnlock(block);
    return done;
}

ILWindowId CMemoryHost::WindowOfProgram(std::string_view path)
{
    for (const auto& [window, data] : m_windows) {
        // An empty path matches no window; otherwise it would find a window whose program has no
        // path yet.
        if (!path.empty() && ProgramPathOf(window) == path)
            return window;
    }
    return 0;
}

std::int32_t CMemoryHost::CodePositionOf(ILWindowId window, std::int32_t position)
{
    return CodePositionIn(PlcUnitLines(ProgramPathOf(window), window), position);
}

std::int32_t CMemoryHost::CodePositionIn(const std::vector<ILLine>& lines, std::int32_t position)
{
    const auto last = static_cast<std::int32_t>(lines.size()) - 1;
    if (last < 0)
        return -1;
    if (position == -2 || position > last)
        return last; // the end of the scan
    std::int32_t p = std::max(0, position);
    // The walk stops at the last line even when that line has no code, so the result stays a valid
    // index.
    while (p < last && VorbelLineHasNoCode(ILGetText(lines[std::size_t(p)].instruction)))
        ++p;
    return p;
}

// Fills in the record's code position from its path and line position. It needs a window that
// holds the program; without one it returns 0 and leaves the record unchanged.
int CMemoryHost::GetOCOSFromIC(ILBreakRecord& record)
{
    const ILWindowId window = WindowOfProgram(ILGetText(record.path));
    if (window == 0)
        return 0;
    record.codePos = static_cast<std::uint32_t>(CodePositionOf(window, record.position));
    record.codePos2 = 0;
    return 1;
}

// Gathers the code positions of the active breakpoints first, then those of the step breaks. Only
// the path is compared, not resource or instance, and a position held by several records appears
// several times.
std::vector<std::int32_t> CMemoryHost::StopCodePositions(ILWindowId window)
{
    const std::string path = ProgramPathOf(window);
    std::vector<std::int32_t> stops;
    for (const ILBlockId block : {gRhBreakMem(), gRhStepBreakMem()}) {
        const ILBlockView view = BlockLock(block);
        for (std::size_t at = 0; view.data && at + sizeof(ILBreakRecord) <= view.size; at += sizeof(ILBreakRecord)) {
            const ILBreakRecord r = ILLoadRecord<ILBreakRecord>(view.data + at);
            if (r.active && ILGetText(r.path) == path)
                stops.push_back(CodePositionOf(window, r.position));
        }
        if (view.data)
            BlockUnlock(block);
    }
    return stops;
}

void CMemoryHost::SetStop(ILWindowId window, std::int32_t position, std::uint8_t resource, std::string_view instance)
{
    ILBreakRecord stop{};
    stop.resource = resource;
    ILSetText(stop.instance, instance);
    WriteStop(window, stop, position);
}

// The record comes by value, so the fields set here do not reach the caller's copy. The line
// position is stored as given, while the code position is the one CodePositionOf moves on to a
// line with code.
void CMemoryHost::WriteStop(ILWindowId window, ILBreakRecord stop, std::int32_t position)
{
    stop.active = 1;
    ILSetText(stop.path, ProgramPathOf(window));
    stop.kind = 2u;
    stop.position = position;
    stop.codePos = static_cast<std::uint32_t>(CodePositionOf(window, position));
    const ILBlockId block = gRhBreaked();
    if (const ILBlockView view = BlockLock(block); view.data) {
        ILStoreRecord(view.data, stop);
        BlockUnlock(block);
    }
    m_bpLineNo = static_cast<std::uint32_t>(position);
}

void CMemoryHost::ClearStop()
{
    const ILBlockId block = gRhBreaked();
    if (const ILBlockView view = BlockLock(block); view.data) {
        // Only the active flag goes; the rest of the stop record stays in the block. The line
        // number is also kept here, and ClearDebugging resets it.
        view.data[0] = 0;
        BlockUnlock(block);
    }
    m_breakedWindow = 0;
}

void CMemoryHost::ClearDebugging()
{
    for (const ILBlockId block : {gRhBreakMem(), gRhStepBreakMem()}) {
        if (const ILBlockView view = BlockLock(block); view.data) {
            std::memset(view.data, 0, view.size);
            BlockUnlock(block);
        }
    }
    ClearStop();
    m_bpLineNo = 0;
}

std::intptr_t CMemoryHost::SendHostMessage(ILWindowId to, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    // WM_COMMAND to the communication window: a step over or a run to the caret sets the PLC running;
    // a monitor request asks for the values of the window's entries.
    if (to == kILCommWindow && msg == 0x0111 && (wParam == 4141 || wParam == 4147) && m_runHandler) {
        m_runHandler(static_cast<int>(wParam));
        return 1;
    }
    // The low 16 bits of a WM_COMMAND wParam hold the command, the high ones a notification code,
    // so 0x10FB7 is still command 4023. The window to save comes in lParam.
    if (to == kILMainFrame && msg == 0x0111 && (wParam & 0xFFFF) == kILSaveProgramCommand && m_saveHandler)
        return m_saveHandler(static_cast<ILWindowId>(lParam)) ? 1 : 0;
    if (to == kILCommWindow && msg == 0x467 && m_monitorRequestHandler) {
        m_monitorRequestHandler(static_cast<ILWindowId>(wParam));
        return 1;
    }
    // A message whose handler is not set also ends up here, so the base class decides its result.
    return ILHost::SendHostMessage(to, msg, wParam, lParam);
}
