/*
 * Gives the compiler and the temporary saves a program's stored records straight from its file.
 * File_IL_Comp reads and checks the whole source image before it writes the bare records out,
 * LineCheck reads only the section header and one record, and TempActionILSaveNoComt rewrites
 * records in place through the caller's descriptor. All three take the record count from a section
 * header that has been checked first.
 */
#include "ileditor/files/ILCompileFiles.h"

#include "ileditor/host/ILHost.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILSectionFile.h"
#include "ileditor/files/ILSideFiles.h"
#include "platform/io/SafeSave.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

int ILCompileFiles::File_IL_Comp(ILHost& host, const std::string& sourcePath, std::string& tmpPath,
                                 std::uint32_t& count)
{
    tmpPath.clear();
    count = 0;
    const auto name = ILSideFiles::SideFileName(sourcePath, "TMP");
    if (!name || name->size() > kMaxPathBytes)
        return 0;
    const auto image = ReadWholeFile(sourcePath, ILSectionFile::kMaxFileSize);
    if (!image)
        return 0;
    const auto offset = ILSectionFile::ProgramSectionOffset(image->data(), image->size(), host.gRnSrcFileVersionSrc());
    if (!offset)
        return 0;
    // The section is parsed in full before the save, so an unsound source leaves an existing "TMP"
    // file as it was.
    ILSectionFile::Section section;
    if (ILSectionFile::Parse(image->data(), image->size(), *offset, section) != ILSectionFile::Fault::None)
        return 0;
    const auto n = static_cast<std::uint32_t>(section.lines.size());
    if (!SafeSaveFileInFolder(*name, section.lines.data(), std::size_t(n) * sizeof(ILLine)))
        return 0;
    // The outputs are filled only once the file is written; on the earlier returns the caller sees
    // an empty path and a count of 0.
    tmpPath = *name;
    count = n;
    return 1;
}

int ILCompileFiles::LineCheck(ILHost& host, std::uint32_t lineIndex, const std::string& sourcePath,
                              std::uint16_t& count)
{
    count = 0;
    // The source is named by the caller: a named pipe in its place must not hold the environment.
    const int fd = OpenRegularFileToRead(sourcePath);
    if (fd < 0)
        return 0;
    int result = 0;
    std::uint32_t stored = 0;
    const auto offset = ILSectionFile::ProgramSectionOffsetAt(fd, host.gRnSrcFileVersionSrc());
    if (offset && ILSectionFile::ReadHeaderAt(fd, *offset, stored) == ILSectionFile::Fault::None) {
        count = static_cast<std::uint16_t>(stored);
        // Widened before adding: lineIndex 4294967295 would otherwise wrap to 0 and test the first
        // record. With 5 stored records, lineIndex 4 gives 5, which is past the end, and the
        // result stays 0.
        const std::uint64_t next = std::uint64_t(lineIndex) + 1;
        ILLine line{};
        if (next < stored &&
            ILSectionFile::ReadAt(fd, *offset + sizeof(ILSectionHeader) + next * sizeof(ILLine), &line, sizeof line)) {
            ILSectionFile::TerminateTexts(line);
            result = ILSectionFile::IsContinuation(line) ? 1 : 0;
        }
    }
    ::close(fd);
    return result;
}

// The fields other than the comment go back as they were read, without terminating their texts. A
// failure partway leaves the comments before it already cleared.
int ILCompileFiles::TempActionILSaveNoComt(int fd, std::uint32_t sectionOffset)
{
    std::uint32_t count = 0;
    if (ILSectionFile::ReadHeaderAt(fd, sectionOffset, count) != ILSectionFile::Fault::None)
        return 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at =
            std::uint64_t(sectionOffset) + sizeof(ILSectionHeader) + std::uint64_t(i) * sizeof(ILLine);
        ILLine line{};
        if (!ILSectionFile::ReadAt(fd, at, &line, sizeof line))
            return 0;
        std::memset(line.comment, 0, sizeof line.comment);
        if (!ILSectionFile::WriteAt(fd, at, &line, sizeof line))
            return 0;
    }
    return 1;
}
