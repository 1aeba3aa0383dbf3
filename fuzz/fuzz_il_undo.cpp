// Feeds arbitrary bytes to the instruction-list editor's reader of an undo file, as the file of a
// line's event (its first record's rows count the records) and of a block's event (the event's
// `saved` counts them; here taken from the input's last two bytes). Any input must end in a normal
// return, and what the reader accepts must hold: as many records as counted, all within the file
// and a line array, whole lines (one line for a line's event), and texts ended within their fields.
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILSectionFile.h"
#include "ileditor/files/ILUndoFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint32_t saved = size >= 2 ? ILGetU16(data + size - 2) : 0;
    for (const int code : {12, 13, 31, 22, 23, 24}) {
        std::vector<ILLine> lines;
        if (ILUndoFile::Parse(data, size, code, saved, lines) != ILUndoFile::Fault::None) {
            if (!lines.empty())
                std::abort();
            continue;
        }
        const auto n = static_cast<std::uint32_t>(lines.size());
        if (n == 0 || n > kILMaxLineRecords || std::size_t{n} * sizeof(ILLine) > size)
            std::abort();
        if (ILUndoFile::IsLineEvent(code) ? static_cast<std::uint32_t>(lines[0].rows.get()) != n
                                          : n != (saved & 0xFFFFu))
            std::abort();
        if (!ILSectionFile::HasWholeLines(lines.data(), n))
            std::abort();
        for (const ILLine& line : lines)
            if (line.instruction[17] != 0 || line.operand[19] != 0 || line.comment[24] != 0)
                std::abort();
    }
    return 0;
}
