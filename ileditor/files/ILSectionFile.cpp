/*
 * Finds, checks, builds and replaces the IL section, a four-byte header followed by 65-byte line
 * records. A program file's own head gives the section's offset, and each later step takes that
 * offset as an argument. The work can run on a file image in memory, where the lines are checked
 * too, or on an open descriptor, where the header is checked against the file length without
 * reading the records. Nothing is kept between calls, and counts and offsets from a file are
 * tested before they are used to address data.
 */
#include "ileditor/files/ILSectionFile.h"

#include "ileditor/files/ILFileAccess.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::uint32_t> ILSectionFile::ProgramSectionOffset(const std::uint8_t* data, std::size_t size,
                                                                 std::uint16_t sourceVersion)
{
    const std::size_t at = sourceVersion == kVersion100 ? kOffsetFieldAtVersion100 : kOffsetFieldAt;
    if (size < at + 4)
        return std::nullopt;
    const std::uint32_t offset = ILGetU32(data + at);
    // An offset equal to the size passes, since a section can be appended there; reading one from
    // it ends in NoHeader.
    if (offset > size)
        return std::nullopt;
    return offset;
}

ILSectionFile::Fault ILSectionFile::ParseHeader(const std::uint8_t* data, std::size_t size, std::uint64_t offset,
                                                std::uint32_t& count)
{
    count = 0;
    // The offset is compared first because the subtraction is unsigned and would wrap for an
    // offset past the end.
    if (offset > size || size - offset < sizeof(ILSectionHeader))
        return Fault::NoHeader;
    // The count is a u16 that the environment reads as signed.
    const std::int16_t stored = ILGetI16(data + offset);
    if (stored < 0 || static_cast<std::uint32_t>(stored) > kMaxStoredRecords)
        return Fault::BadCount;
    const std::uint64_t bytes = static_cast<std::uint64_t>(stored) * sizeof(ILLine);
    if (size - offset - sizeof(ILSectionHeader) < bytes)
        return Fault::BeyondFile;
    // Set after the last check, so every fault leaves the count at 0.
    count = static_cast<std::uint32_t>(stored);
    return Fault::None;
}

ILSectionFile::Fault ILSectionFile::Parse(const std::uint8_t* data, std::size_t size, std::uint64_t offset,
                                          Section& out)
{
    // Cleared before any check, so a caller that gets a fault holds an empty section and not lines
    // from an earlier parse.
    out = Section{};
    std::uint32_t count = 0;
    if (const Fault fault = ParseHeader(data, size, offset, count); fault != Fault::None)
        return fault;
    const std::uint8_t* p = data + offset + sizeof(ILSectionHeader);
    std::vector<ILLine> lines(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        lines[i] = ILLoadRecord<ILLine>(p + std::size_t(i) * sizeof(ILLine));
        TerminateTexts(lines[i]);
    }
    if (!HasWholeLines(lines.data(), count))
        return Fault::BrokenLine;
    // The header's second field repeats record 0's `rows`; the checked record is what counts.
    out.firstRows = count > 0 ? static_cast<std::uint16_t>(lines[0].rows.get()) : 1;
    out.lines = std::move(lines);
    return Fault::None;
}

std::vector<std::uint8_t> ILSectionFile::Build(const ILLine* lines, std::uint32_t count)
{
    // Two records give 4 + 2 * 65 = 134 bytes. The count must fit the header's 16-bit field, as it
    // is narrowed below without a test.
    std::vector<std::uint8_t> bytes(sizeof(ILSectionHeader) + std::size_t(count) * sizeof(ILLine));
    ILSectionHeader header{};
    header.count = static_cast<std::uint16_t>(count);
    header.firstRows = count > 0 ? static_cast<std::uint16_t>(lines[0].rows.get()) : std::uint16_t(1);
    ILStoreRecord(bytes.data(), header);
    if (count > 0)
        std::memcpy(bytes.data() + sizeof(ILSectionHeader), lines, std::size_t(count) * sizeof(ILLine));
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ILSectionFile::Splice(const std::vector<std::uint8_t>& image,
                                                               std::uint64_t offset,
                                                               const std::vector<std::uint8_t>& section)
{
    if (offset > image.size())
        return std::nullopt;
    // Bytes of the image from the offset on are dropped, which makes the section the last part of
    // the result: a 1000-byte image, offset 600 and a 134-byte section give 734 bytes.
    std::vector<std::uint8_t> out(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(offset));
    out.insert(out.end(), section.begin(), section.end());
    return out;
}

namespace {
// A field that holds no zero byte ends at the last whole CP949 character that leaves room for the
// zero: zeroing only its last byte could leave a lead byte without the byte it needs.
template <std::size_t N> void IlSectionEndField(char (&field)[N])
{
    if (std::memchr(field, 0, N) != nullptr) {
        field[N - 1] = 0; // the text ends before; a zero last byte is what every record holds
        return;
    }
    // For an 18-byte field the limit is 17; when a lead byte stands at index 16 its pair would
    // need 18, so 16 bytes are kept and two are zeroed.
    const std::size_t kept = ILFitCp949(std::string_view(field, N), N - 1);
    std::memset(field + kept, 0, N - kept);
}
} // namespace

void ILSectionFile::TerminateTexts(ILLine& line)
{
    IlSectionEndField(line.instruction);
    IlSectionEndField(line.operand);
    IlSectionEndField(line.comment);
}

bool ILSectionFile::IsContinuation(const ILLine& line)
{
    return line.instruction[0] == '@' && line.instruction[1] == 0;
}

// Walks from one line's first record to the next by its row count. With rows 3 at record 0,
// records 1 and 2 must hold "@" and rows 3 as well, and the walk goes on at record 3. No records
// at all count as whole.
bool ILSectionFile::HasWholeLines(const ILLine* lines, std::uint32_t count)
{
    std::uint32_t i = 0;
    while (i < count) {
        const std::int16_t rows = lines[i].rows;
        // Rows below 1 must be refused before the cast and the step: 0 would keep the walk in
        // place for ever. The comparison with count - i keeps the inner loop inside the array.
        if (rows < 1 || static_cast<std::uint32_t>(rows) > count - i || IsContinuation(lines[i]))
            return false;
        for (std::uint32_t k = 1; k < static_cast<std::uint32_t>(rows); ++k) {
            if (!IsContinuation(lines[i + k]) || lines[i + k].rows != rows)
                return false;
        }
        i += static_cast<std::uint32_t>(rows);
    }
    return true;
}

bool ILSectionFile::ReadAt(int fd, std::uint64_t offset, void* buffer, std::size_t size)
{
    return ILReadFullyAt(fd, offset, buffer, size);
}

bool ILSectionFile::WriteAt(int fd, std::uint64_t offset, const void* buffer, std::size_t size)
{
    return ILWriteFullyAt(fd, offset, buffer, size);
}

std::int64_t ILSectionFile::FileLength(int fd)
{
    struct stat st {};
    // The length bounds later reads, and st_size gives such a bound for regular files, so pipes
    // and devices are refused with -1.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

ILSectionFile::Fault ILSectionFile::ReadHeaderAt(int fd, std::uint64_t offset, std::uint32_t& count)
{
    count = 0;
    const std::int64_t length = FileLength(fd);
    std::uint8_t header[sizeof(ILSectionHeader)];
    if (length < 0 || offset > static_cast<std::uint64_t>(length) || !ReadAt(fd, offset, header, sizeof header))
        return Fault::NoHeader;
    // Judged as if the file held only the header, then the records are checked against the length.
    if (const Fault fault = ParseHeader(header, sizeof header, 0, count);
        fault == Fault::NoHeader || fault == Fault::BadCount)
        return fault;
    // ParseHeader saw four bytes, so a count above 0 came back as BeyondFile with count 0. The
    // number is therefore taken from the header again, its sign and limit already checked.
    const std::int16_t stored = ILGetI16(header);
    const std::uint64_t end = offset + sizeof header + static_cast<std::uint64_t>(stored) * sizeof(ILLine);
    // With offset 100 and two records the end is 100 + 4 + 130 = 234; a file of 234 bytes passes
    // and one of 233 does not.
    if (end > static_cast<std::uint64_t>(length)) {
        count = 0;
        return Fault::BeyondFile;
    }
    count = static_cast<std::uint32_t>(stored);
    return Fault::None;
}

// Applies the same rules as ProgramSectionOffset but reads just the four-byte field, so the file
// need not be loaded.
std::optional<std::uint32_t> ILSectionFile::ProgramSectionOffsetAt(int fd, std::uint16_t sourceVersion)
{
    const std::size_t at = sourceVersion == kVersion100 ? kOffsetFieldAtVersion100 : kOffsetFieldAt;
    const std::int64_t length = FileLength(fd);
    std::uint8_t field[4];
    if (length < 0 || static_cast<std::uint64_t>(length) < at + 4 || !ReadAt(fd, at, field, sizeof field))
        return std::nullopt;
    const std::uint32_t offset = ILGetU32(field);
    if (offset > static_cast<std::uint64_t>(length))
        return std::nullopt;
    return offset;
}
