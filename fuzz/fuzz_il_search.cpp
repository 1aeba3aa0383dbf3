// Feeds arbitrary bytes to the instruction-list editor's reader of a stored IL file, the file the
// environment's project-wide find and cross reference hand over: from the bytes and from an open
// file with the same bytes. Any input must end in a normal return; both readers must agree, accept
// exactly the inputs that hold the 4-byte head, give at most the records the head counts and the
// file holds, and end every text within its field.
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILStoredILFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<ILLine> parsed;
    const bool accepted = ILStoredILFile::Parse(data, size, parsed);
    if (accepted != (size >= ILStoredILFile::kHeaderSize))
        std::abort();
    if (accepted &&
        (parsed.size() > ILGetU16(data) || ILStoredILFile::kHeaderSize + parsed.size() * sizeof(ILLine) > size))
        std::abort();
    for (const ILLine& line : parsed)
        if (line.instruction[17] != 0 || line.operand[19] != 0 || line.comment[24] != 0)
            std::abort();

    const int fd = ::memfd_create("fuzz_il_search", 0);
    if (fd < 0)
        return 0;
    if (size == 0 || ::write(fd, data, size) == static_cast<ssize_t>(size)) {
        std::vector<ILLine> read;
        if (ILStoredILFile::Read(fd, read) != accepted || read.size() != parsed.size() ||
            (!read.empty() && std::memcmp(read.data(), parsed.data(), read.size() * sizeof(ILLine)) != 0))
            std::abort();
    }
    ::close(fd);
    return 0;
}
