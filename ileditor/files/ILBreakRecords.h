#pragma once
// The ILBreakRecords of an environment block (a window's break block, the environment's step breaks,
// its stop record), read, written and walked with the block's size checked on every access, so that
// a block shorter than its records never yields a record beyond its end.
//
// Debugging sets and clears breakpoints through these; block editing moves the window's copy of them
// when lines come and go.
#include "ileditor/host/ILHost.h"
#include "ileditor/files/ILRecords.h"

#include <algorithm>
#include <cstddef>

// The record at index of block; false when the block does not hold it whole.
bool LoadILBreakRecord(ILHost& host, ILBlockId block, int index, ILBreakRecord& record);
bool StoreILBreakRecord(ILHost& host, ILBlockId block, int index, const ILBreakRecord& record);

// The index of the first of the first `most` records of block that match accepts, -1 when none.
// The block is unlocked again before match sees a record, so match may hand it to the environment.
template <typename Match> int FindILBreakRecord(ILHost& host, ILBlockId block, int most, Match match)
{
    for (int i = 0; i < most; ++i) {
        ILBreakRecord record{};
        if (LoadILBreakRecord(host, block, i, record) && match(record)) {
            return i;
        }
    }
    return -1;
}

// Lets change alter each whole record of block (the first `most` of them) and writes it back, all
// under one lock of the block.
template <typename Change> void ChangeILBreakRecords(ILHost& host, ILBlockId block, std::size_t most, Change change)
{
    const ILBlockView view = host.BlockLock(block);
    if (!view.data) {
        return;
    }
    const std::size_t count = std::min(view.size / sizeof(ILBreakRecord), most);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* at = view.data + i * sizeof(ILBreakRecord);
        ILBreakRecord record = ILLoadRecord<ILBreakRecord>(at);
        change(record);
        ILStoreRecord(at, record);
    }
    host.BlockUnlock(block);
}
