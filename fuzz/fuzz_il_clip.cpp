// Feeds arbitrary bytes to the instruction-list editor's reader of a clip block, the data a paste
// takes from the environment's clip file: the records read from right after the 25-byte head and
// from after the variable definitions the head's first word counts (as the stand-in environment
// lays them out). Any input must end in a normal return, and what the reader accepts must hold: the
// tag "IL", as many records as the head names and the block holds, whole lines, and texts ended
// within their fields.
#include "ileditor/files/ILClipRecords.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILSectionFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
// Bytes of one variable definition in the stand-in environment's clip head: a variable record.
constexpr std::uint64_t kFuzzClipVariableBytes = sizeof(ILVariableRecord);

void CheckClip(const std::uint8_t* data, std::size_t size, std::size_t recordsAt)
{
    std::vector<ILLine> lines;
    if (ILClipRecords::Parse(data, size, recordsAt, lines) != ILClipRecords::Fault::None) {
        if (!lines.empty())
            std::abort();
        return;
    }
    const auto header = ILLoadRecord<ILClipBlockHeader>(data);
    if (ILGetText(header.tag) != "IL" || header.count != lines.size() || recordsAt < sizeof(ILClipBlockHeader) ||
        recordsAt + lines.size() * sizeof(ILLine) > size)
        std::abort();
    if (!ILSectionFile::HasWholeLines(lines.data(), static_cast<std::uint32_t>(lines.size())))
        std::abort();
    for (const ILLine& line : lines)
        if (line.instruction[17] != 0 || line.operand[19] != 0 || line.comment[24] != 0)
            std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckClip(data, size, sizeof(ILClipBlockHeader));
    if (size >= 4) {
        const std::uint64_t head = sizeof(ILClipBlockHeader) + std::uint64_t{ILGetU32(data)} * kFuzzClipVariableBytes;
        if (head <= size)
            CheckClip(data, size, static_cast<std::size_t>(head));
    }
    // A records offset past the block is refused.
    std::vector<ILLine> lines;
    if (ILClipRecords::Parse(data, size, size + 1, lines) == ILClipRecords::Fault::None)
        std::abort();
    return 0;
}
