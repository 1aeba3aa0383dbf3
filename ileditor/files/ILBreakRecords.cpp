/*
 * Loads and stores single break records through one shared helper, which locks the block, checks
 * that the record lies inside it, runs the copy and unlocks again.
 */
#include "ileditor/files/ILBreakRecords.h"

#include <cstdint>

namespace {

// Hands use the bytes of record index of block, when the block holds it whole; false when not.
template <typename Use> bool IlBreakRecordUse(ILHost& host, ILBlockId block, int index, Use use)
{
    const ILBlockView view = host.BlockLock(block);
    const std::size_t at = static_cast<std::size_t>(index) * sizeof(ILBreakRecord);
    // The sign test is needed: for index -1 the sum at + sizeof(ILBreakRecord) wraps to 0 and
    // would pass the size test.
    const bool whole = view.data && index >= 0 && at + sizeof(ILBreakRecord) <= view.size;
    if (whole) {
        use(view.data + at);
    }
    if (view.data) {
        host.BlockUnlock(block);
    }
    return whole;
}

} // namespace

bool LoadILBreakRecord(ILHost& host, ILBlockId block, int index, ILBreakRecord& record)
{
    return IlBreakRecordUse(host, block, index,
                            [&](const std::uint8_t* bytes) { record = ILLoadRecord<ILBreakRecord>(bytes); });
}

bool StoreILBreakRecord(ILHost& host, ILBlockId block, int index, const ILBreakRecord& record)
{
    return IlBreakRecordUse(host, block, index, [&](std::uint8_t* bytes) { ILStoreRecord(bytes, record); });
}
