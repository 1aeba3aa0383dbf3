/*
 * Turns the bytes of a clip block into a vector of line records, checking the head, the tag, the
 * offset, the count and the line shapes in that order. The result is built aside and moved to the
 * caller only after the last check.
 */
#include "ileditor/files/ILClipRecords.h"

#include "ileditor/files/ILSectionFile.h"

#include <string_view>

ILClipRecords::Fault ILClipRecords::Parse(const std::uint8_t* data, std::size_t size, std::size_t recordsAt,
                                          std::vector<ILLine>& out)
{
    out.clear();
    if (data == nullptr || size < sizeof(ILClipBlockHeader))
        return Fault::NoHeader;
    const auto header = ILLoadRecord<ILClipBlockHeader>(data);
    if (ILGetText(header.tag) != "IL")
        return Fault::NotIL;
    if (recordsAt < sizeof(ILClipBlockHeader) || recordsAt > size)
        return Fault::BadHead;
    // The count is the block's word, not its size: it must name records that are really there.
    const std::uint64_t count = header.count;
    // Dividing avoids a product that could overflow. With 200 bytes, records at 25 and 65 bytes
    // each, 175 / 65 gives 2, so a count of 3 is refused.
    if (count > (size - recordsAt) / sizeof(ILLine))
        return Fault::BeyondData;
    std::vector<ILLine> lines(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = ILLoadRecord<ILLine>(data + recordsAt + i * sizeof(ILLine));
        ILSectionFile::TerminateTexts(lines[i]);
    }
    if (!ILSectionFile::HasWholeLines(lines.data(), static_cast<std::uint32_t>(lines.size())))
        return Fault::BrokenLine;
    out = std::move(lines);
    return Fault::None;
}
