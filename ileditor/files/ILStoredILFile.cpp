#include "ileditor/files/ILStoredILFile.h"

#include "ileditor/files/ILSectionFile.h"

#include <algorithm>

bool ILStoredILFile::Parse(const std::uint8_t* data, std::size_t size, std::vector<ILLine>& out)
{
    out.clear();
    if (data == nullptr || size < kHeaderSize)
        return false;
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
    std::vector<std::uint8_t> image(kHeaderSize);
    if (fd < 0 || !ILSectionFile::ReadAt(fd, 0, image.data(), kHeaderSize))
        return false;
    // The whole records the file holds, as far as its count goes; the image is then read as one.
    const std::uint16_t count = ILGetU16(image.data());
    std::uint8_t bytes[sizeof(ILLine)];
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!ILSectionFile::ReadAt(fd, kHeaderSize + std::uint64_t{i} * sizeof(ILLine), bytes, sizeof bytes))
            break; // a file cut short: its whole records
        image.insert(image.end(), bytes, bytes + sizeof bytes);
    }
    return Parse(image.data(), image.size(), out);
}
