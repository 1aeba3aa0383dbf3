/*
 * Answers whether a line, a range of lines or a clip holds the END instruction, and drops what
 * depends on END when that line is changed. The window guards read records through ILLineStore and
 * the clip guard reads the locked block directly, but both decide with IsEndRecord. The Forget
 * methods must run while the END line is still in the array, since they look at the record itself
 * before they reset endLine and delete the compiled file.
 */
#include "ileditor/files/ILEndGuards.h"

#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"

#include <algorithm>
#include <cstdio>
#include <vector>

bool ILEndGuards::IsEndRecord(const void* record)
{
    const ILLine line = ILLoadRecord<ILLine>(record);
    return ILGetText(line.instruction) == "END";
}

// A record that cannot be read counts as not being END, so ForgetILEndLine does nothing for it.
int ILEndGuards::IsNotILEndLine(ILHost& host, ILWindowId window, std::uint32_t index)
{
    std::vector<ILLine> lines;
    if (!ILLineStore::ReadILLines(host, window, index, 1, lines) || lines.empty())
        return 1;
    return IsEndRecord(&lines[0]) ? 0 : 1;
}

int ILEndGuards::HasNoILEndLine(ILHost& host, ILWindowId window, std::int32_t first, std::int32_t count)
{
    if (count < 1)
        return 1;
    const std::uint32_t size = host.MemCount(ILHost::kILLineArray, window);
    const std::uint32_t from = static_cast<std::uint32_t>(std::max(first, 0));
    if (from >= size)
        return 1;
    // The range is cut at the end of the array: with 10 records, from 8 and count 5, only 2 are
    // read. The test above keeps size - from above zero.
    const std::uint32_t n = std::min(static_cast<std::uint32_t>(count), size - from);
    std::vector<ILLine> lines;
    if (!ILLineStore::ReadILLines(host, window, from, n, lines))
        return 1;
    for (const ILLine& line : lines)
        if (IsEndRecord(&line))
            return 0;
    return 1;
}

// The default is the reverse of the window guards: a clip that cannot be locked or checked gives
// 0, as if it held END.
int ILEndGuards::ClipHasNoILEnd(ILHost& host, ILWindowId window, ILBlockId clip)
{
    (void)window;
    std::uint32_t head = host.clip_data_size2(clip);
    const ILBlockView view = host.BlockLock(clip);
    if (!view.data)
        return 0;
    int result = 0;
    if (view.size >= sizeof(ILClipBlockHeader)) {
        const auto header = ILLoadRecord<ILClipBlockHeader>(view.data);
        // Without variable definitions the records follow the head directly.
        if (head == 0 && header.headerWord == 0u)
            head = sizeof(ILClipBlockHeader);
        const std::uint64_t count = header.count;
        // A clip whose records cannot be found inside it is taken for one holding END.
        if (head >= sizeof(ILClipBlockHeader) && head <= view.size && count <= (view.size - head) / sizeof(ILLine)) {
            result = 1;
            for (std::uint64_t i = 0; i < count && result; ++i)
                if (IsEndRecord(view.data + head + i * sizeof(ILLine)))
                    result = 0;
        }
    }
    host.BlockUnlock(clip);
    return result;
}

void ILEndGuards::DeleteProgramPciFile(ILHost& host, ILWindowId window)
{
    // An SFC action's compiled ranges are its SFC program's.
    ILWindowId program = window;
    if (ILLineStore::IsActionWindow(host, window))
        program = ILBlockU32(host, host.MyGetWindowLong(window, kILSlotActionInfo), kILActionOwnerOffset);
    const std::string source =
        ILBlockText(host, host.MyGetWindowLong(program, kILSlotProgramInfo), kILProgramPathOffset, kILProgramPathWidth);
    if (source.empty())
        return;
    const std::string pci = host.GetPCIFileName(source);
    // Should the environment hand back the source's own name, removing it would delete the program
    // itself.
    if (!pci.empty() && pci != source)
        std::remove(pci.c_str());
}

int ILEndGuards::ForgetILEndLine(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t index)
{
    if (IsNotILEndLine(host, window, index))
        return 0;
    state.endLine = ILLineStore::kNoEndLine;
    DeleteProgramPciFile(host, window);
    return 1;
}

// Goes on after a hit, so a range with several END records forgets each of them; the result is 1
// if at least one was found.
int ILEndGuards::ForgetILEndLines(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t first,
                                  std::uint32_t count)
{
    int forgot = 0;
    const std::uint32_t size = host.MemCount(ILHost::kILLineArray, window);
    // Comparing i - first avoids a wrapping sum: first 10 with count 4294967295 would add up to 9
    // and the loop would never run.
    for (std::uint32_t i = first; i < size && i - first < count; ++i)
        if (ForgetILEndLine(host, window, state, i))
            forgot = 1;
    return forgot;
}
