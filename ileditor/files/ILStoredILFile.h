#pragma once
// The records of a stored IL file, as the environment's project-wide find and cross reference hand
// it over: laid out as an SFC action's IL file, a u16 record count and the u16 rows of record 0 at
// offset 0, then the 65-byte line records.
//
// The file is read as far as it goes: a file shorter than its 4-byte head is refused, and one cut
// short of its count gives its whole records, since a search reports what it finds line by line.
// Texts come back ended within their fields, on a whole CP949 character.
#include "ileditor/files/ILRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ILStoredILFile {
public:
    static constexpr std::size_t kHeaderSize = 4;

    // The records of a file image; false when it is shorter than its head.
    static bool Parse(const std::uint8_t* data, std::size_t size, std::vector<ILLine>& out);
    // The same for the file open at fd, read from its start without moving its position.
    static bool Read(int fd, std::vector<ILLine>& out);
};
