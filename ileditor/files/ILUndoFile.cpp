/*
 * Turns the bytes of an undo file into line records, or into a fault that says why they can't be
 * put back. The event code decides where the count comes from, and the count is then checked
 * against the limit and the size before anything is allocated.
 */
#include "ileditor/files/ILUndoFile.h"

#include "ileditor/files/ILSectionFile.h"

namespace {
// The event codes whose undo file holds the one line they removed or rewrote.
constexpr int kIlUndoFileLineDeleted = 12;
constexpr int kIlUndoFileLineReplaced = 13;
constexpr int kIlUndoFileLineRewritten = 31;
} // namespace

bool ILUndoFile::IsLineEvent(int code)
{
    return code == kIlUndoFileLineDeleted || code == kIlUndoFileLineReplaced || code == kIlUndoFileLineRewritten;
}

ILUndoFile::Fault ILUndoFile::Parse(const std::uint8_t* data, std::size_t size, int code, std::uint32_t saved,
                                    std::vector<ILLine>& out)
{
    out.clear();
    if (data == nullptr)
        size = 0;
    const bool line = IsLineEvent(code);
    std::int64_t count = 0;
    // Read as signed, so a negative count ends as Empty, like a file under two bytes.
    if (line)
        count = size >= 2 ? ILGetI16(data) : 0;
    else
        count = saved & 0xFFFFu;
    if (count <= 0)
        return Fault::Empty;
    if (count > static_cast<std::int64_t>(kILMaxLineRecords))
        return Fault::TooMany;
    // Dividing drops a partial record: 129 bytes hold one 65-byte record, so a count of 2 is
    // Short. Bytes past the count are ignored.
    if (size / sizeof(ILLine) < static_cast<std::uint64_t>(count))
        return Fault::Short;
    std::vector<ILLine> lines(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = ILLoadRecord<ILLine>(data + i * sizeof(ILLine));
        ILSectionFile::TerminateTexts(lines[i]);
    }
    const auto n = static_cast<std::uint32_t>(lines.size());
    // A line's event holds that line alone: its first record's rows already counted it.
    if (!ILSectionFile::HasWholeLines(lines.data(), n))
        return Fault::BrokenLine;
    out = std::move(lines);
    return Fault::None;
}
