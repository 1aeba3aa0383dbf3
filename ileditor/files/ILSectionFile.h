#pragma once
// The IL section of a program source file or an SFC action file, as bytes: a 4-byte header
// {count, rows of record 0} followed by count 65-byte line records. An action file holds the section
// at offset 0; a program source file names the section's offset in a u32 of its header, at 31 (at 86
// in the environment's version-100 layout).
//
// Every count and offset read from a file is checked here, once, before anything is loaded: a
// negative or oversized count, a section that runs past the end of the file and a record whose
// `rows` does not describe a whole line are refused. Record texts come back terminated within their
// fields, whatever the file held. The section is always the last part of the file: a save keeps the
// bytes before it, writes the section and ends the file there (the environment's time stamp goes
// after it), so a file does not grow from one save to the next.
#include "ileditor/files/ILRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ILSectionFile {
public:
    // Where a program source file keeps the u32 offset of its IL section.
    static constexpr std::size_t kOffsetFieldAt = 31;
    static constexpr std::size_t kOffsetFieldAtVersion100 = 86;
    static constexpr std::uint16_t kVersion100 = 100;
    // Records a section may hold: the line array's limit less the trailing record that is never stored.
    static constexpr std::uint32_t kMaxStoredRecords = kILMaxLineRecords - 1;
    // Files larger than this are not taken for program files.
    static constexpr std::size_t kMaxFileSize = std::size_t(256) << 20;

    enum class Fault {
        None,
        NoOffset,   // the file is too short for its section offset, or the offset lies past its end
        NoHeader,   // fewer than 4 bytes at the section offset
        BadCount,   // a negative count, or more records than a line array holds
        BeyondFile, // the records run past the end of the file
        BrokenLine, // a record's `rows` does not describe a whole line of "@" continuation records
    };

    struct Section {
        std::vector<ILLine> lines;   // the stored records (no trailing record)
        std::uint16_t firstRows = 1; // `rows` of record 0, 1 when the section is empty
    };

    // The section offset of a program source file image.
    static std::optional<std::uint32_t> ProgramSectionOffset(const std::uint8_t* data, std::size_t size,
                                                             std::uint16_t sourceVersion);
    // Reads and checks the section at offset. On a fault out is left empty.
    static Fault Parse(const std::uint8_t* data, std::size_t size, std::uint64_t offset, Section& out);
    // Reads only the section's header and checks its count against the file's size; the count.
    static Fault ParseHeader(const std::uint8_t* data, std::size_t size, std::uint64_t offset, std::uint32_t& count);
    // The section's bytes for these records: the header {count, rows of record 0} and the records.
    static std::vector<std::uint8_t> Build(const ILLine* lines, std::uint32_t count);
    // A file image with the section replacing everything from offset on: the bytes before it are kept
    // and the file ends after it. Refused (empty) when offset lies past the end of the image.
    static std::optional<std::vector<std::uint8_t>> Splice(const std::vector<std::uint8_t>& image, std::uint64_t offset,
                                                           const std::vector<std::uint8_t>& section);

    // Reads and writes at a position of an open file, whole or not at all; the file's length, -1
    // when it cannot be had.
    static bool ReadAt(int fd, std::uint64_t offset, void* buffer, std::size_t size);
    static bool WriteAt(int fd, std::uint64_t offset, const void* buffer, std::size_t size);
    static std::int64_t FileLength(int fd);
    // Reads the header of the section at offset of an open file and checks its count against the
    // file's length, as ParseHeader does.
    static Fault ReadHeaderAt(int fd, std::uint64_t offset, std::uint32_t& count);
    // The section offset of an open program source file, checked against the file's length.
    static std::optional<std::uint32_t> ProgramSectionOffsetAt(int fd, std::uint16_t sourceVersion);

    // Ends every text field of the record within its width, on a whole CP949 character.
    static void TerminateTexts(ILLine& line);
    // Whether the records form whole lines: each first record's `rows` is at least 1, reaches no
    // further than the last record, and the records after it hold "@" and the same `rows`.
    static bool HasWholeLines(const ILLine* lines, std::uint32_t count);
    static bool IsContinuation(const ILLine& line);
};
