/*
 * Turns stored IL, a header that begins with a 16-bit record count and then packed ILLine records,
 * into a vector of lines, from bytes in memory or from an open descriptor; both ways deliver just
 * the whole records that are really there.
 */
#include "ileditor/ILStoredILFile.h"

#include "ileditor/ILSectionFile.h"

#include <algorithm>

bool ILStoredILFile::Parse(const std::uint8_t* data, std::size_t size, std::vector<ILLine>& out)
{
    out.clear();
    if (data == nullptr || size < kHeaderSize)
        return false;
    // The stored count is an upper bound: a header that claims 10 records over bytes for 3 gives
    // 3.
    const std::size_t count = std::min<std::size_t>(ILGetU16(data), (size - kHeaderSize) / sizeof(ILLine));
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = ILLoadRecord<ILLine>(data + kHeaderSize + i * sizeof(ILLine));
        ILSectionFile::TerminateTexts(out[i]);
    }
    return true;
}

bool ILStoredILFile::Read(int fd, std::vector<ILLine>& out)
{
    out.clear();
    std::uint8_t head[kHeaderSize];
    if (fd < 0 || !ILSectionFile::ReadAt(fd, 0, head, sizeof head))
        return false;
    const std::uint16_t count = ILGetU16(head);
    std::uint8_t bytes[sizeof(ILLine)];
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!ILSectionFile::ReadAt(fd, kHeaderSize + std::uint64_t{i} * sizeof(ILLine), bytes, sizeof bytes))
            break; // a file cut short: its whole records
        ILLine line = ILLoadRecord<ILLine>(bytes);
        ILSectionFile::TerminateTexts(line);
        out.push_back(line);
    }
    return true;
}
