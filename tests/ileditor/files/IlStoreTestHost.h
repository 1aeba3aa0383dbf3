#pragma once
// The in-memory host with what the line store's tests look at: the messages shown (by string id),
// the environment calls made, and IL windows of a program or an SFC action made in one call.
#include "ileditor/files/ILLineStore.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/vorbel/CMemoryHost.h"

#include "tests/ileditor/files/IlStoreTestFiles.h"

#include <cstring>
#include <string>
#include <vector>

class IlStoreTestHost : public CMemoryHost {
public:
    IlStoreTestHost() { SetTimeStamp({0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6}); }

    int ILMessageBox(int stringId, std::string_view text, std::string_view caption, unsigned style) override
    {
        (void)text, (void)caption, (void)style;
        messages.push_back(stringId);
        return kILIdOk;
    }
    int EnvironmentCall(Call call, ILWindowId window, std::intptr_t arg) override
    {
        (void)window, (void)arg;
        calls.push_back(call);
        return 1;
    }

    // A program window whose program-file block names path, with its line array.
    ILWindowId ProgramWindow(const std::string& path)
    {
        const ILWindowId window = AddWindow();
        const ILBlockId info = BlockAlloc(512);
        PutText(info, kILProgramPathOffset, path);
        MySetWindowLong(window, kILSlotProgramInfo, info);
        ILLineStore::CreateILLineArray(*this, window);
        return window;
    }
    // An SFC action window of the program window owner, its IL in path of the given length.
    ILWindowId ActionWindow(ILWindowId owner, const std::string& path, std::uint32_t length)
    {
        const ILWindowId window = AddWindow();
        const ILBlockId info = BlockAlloc(kILActionBlockSize);
        ILBlockPutU32(*this, info, kILActionOwnerOffset, owner);
        PutText(info, kILActionFileOffset, path);
        ILBlockPutU32(*this, info, kILActionLengthOffset, length);
        MySetWindowLong(window, kILSlotActionKind, 1);
        MySetWindowLong(window, kILSlotActionInfo, info);
        ILLineStore::CreateILLineArray(*this, window);
        return window;
    }
    // The PCI info block of a window with the compiled program's stamps.
    ILBlockId GivePciInfo(ILWindowId window, std::uint32_t stamp1, std::uint32_t stamp2)
    {
        const ILBlockId info = BlockAlloc(24);
        ILBlockPutU32(*this, info, 8, stamp1);
        ILBlockPutU32(*this, info, 12, stamp2);
        MySetWindowLong(window, kILSlotPciInfo, info);
        return info;
    }
    // The records of a window's line array.
    std::vector<ILLine> Lines(ILWindowId window)
    {
        std::vector<ILLine> lines;
        ILLineStore::ReadILLines(*this, window, 0, MemCount(kILLineArray, window), lines);
        return lines;
    }
    void SetLines(ILWindowId window, ILEditState& state, const std::vector<ILLine>& lines)
    {
        MemResize(kILLineArray, window, static_cast<std::uint32_t>(lines.size()));
        ILLineStore::WriteILLines(*this, window, 0, lines.data(), static_cast<std::uint32_t>(lines.size()));
        state.lineCount = static_cast<std::uint32_t>(lines.size());
    }

    std::vector<int> messages;
    std::vector<Call> calls;

private:
    void PutText(ILBlockId block, std::size_t at, const std::string& text)
    {
        const ILBlockView view = BlockLock(block);
        std::memcpy(view.data + at, text.data(), text.size());
        BlockUnlock(block);
    }
};

// The bytes of a line record as the tests compare them.
inline IlBytes IlLineBytes(const ILLine& line)
{
    IlBytes b(sizeof(ILLine));
    std::memcpy(b.data(), &line, sizeof(ILLine));
    return b;
}
