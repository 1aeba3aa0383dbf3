// Feeds arbitrary bytes to the instruction-list editor's reader of the IL section, as a program
// source file (section offset at 31, or at 86 for the version-100 layout) and as an SFC action file
// (section at 0), through the byte reader and through the readers of an open file. Any input must
// end in a normal return, and what the reader accepts must hold: at most 32000 records forming
// whole lines, texts ended within their fields, and a section that reads back as written.
#include "ileditor/files/ILActionVariables.h"
#include "ileditor/files/ILCompileFiles.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILSectionFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {
void CheckSection(const std::uint8_t* data, std::size_t size, std::uint64_t offset)
{
    ILSectionFile::Section section;
    const ILSectionFile::Fault fault = ILSectionFile::Parse(data, size, offset, section);
    std::uint32_t count = 0;
    const ILSectionFile::Fault headerFault = ILSectionFile::ParseHeader(data, size, offset, count);
    if (fault != ILSectionFile::Fault::None) {
        if (!section.lines.empty())
            std::abort();
        return;
    }
    if (headerFault != ILSectionFile::Fault::None || count != section.lines.size())
        std::abort();
    const auto n = static_cast<std::uint32_t>(section.lines.size());
    if (n > ILSectionFile::kMaxStoredRecords || !ILSectionFile::HasWholeLines(section.lines.data(), n))
        std::abort();
    for (const ILLine& line : section.lines)
        if (line.instruction[17] != 0 || line.operand[19] != 0 || line.comment[24] != 0)
            std::abort();
    // What was read is written back the same way and reads back the same.
    const auto bytes = ILSectionFile::Build(section.lines.data(), n);
    ILSectionFile::Section again;
    if (ILSectionFile::Parse(bytes.data(), bytes.size(), 0, again) != ILSectionFile::Fault::None ||
        again.lines.size() != n || again.firstRows != section.firstRows ||
        (n > 0 && std::memcmp(again.lines.data(), section.lines.data(), std::size_t(n) * sizeof(ILLine)) != 0))
        std::abort();
}

// The readers of an open file, on a copy of the input in memory.
void CheckOpenFile(const std::uint8_t* data, std::size_t size)
{
    const int fd = ::memfd_create("fuzz_il_section", 0);
    if (fd < 0)
        return;
    if (size == 0 || ::write(fd, data, size) == static_cast<ssize_t>(size)) {
        std::uint32_t count = 0;
        ILSectionFile::ReadHeaderAt(fd, 0, count);
        for (std::uint16_t version : {std::uint16_t(0), std::uint16_t(100)})
            if (const auto offset = ILSectionFile::ProgramSectionOffsetAt(fd, version))
                ILSectionFile::ReadHeaderAt(fd, *offset, count);
        ::lseek(fd, 0, SEEK_SET);
        ILActionVariables::DeleteILActionVariable("X1", fd);
        ::lseek(fd, 0, SEEK_SET);
        ILActionVariables::ChangeILActionVariable("X1", "Y2", fd);
        ILCompileFiles::TempActionILSaveNoComt(fd, 0);
    }
    ::close(fd);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (std::uint16_t version : {std::uint16_t(0), std::uint16_t(100)})
        if (const auto offset = ILSectionFile::ProgramSectionOffset(data, size, version))
            CheckSection(data, size, *offset);
    CheckSection(data, size, 0);
    std::vector<std::uint8_t> image(data, data + size);
    if (!ILSectionFile::Splice(image, size / 2, ILSectionFile::Build(nullptr, 0)))
        std::abort();
    CheckOpenFile(data, size);
    return 0;
}
