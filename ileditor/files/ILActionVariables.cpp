/*
 * Walks the instruction-list section of an open action file to offer, rename or find operand
 * texts. Listing starts at offset 0, while renaming and finding go through ReadSectionHere and so
 * depend on where the caller left the file position. Record i lies at the first record's position
 * plus i * sizeof(ILLine), and its texts are terminated before the operand is used. Nothing is
 * kept between calls.
 */
#include "ileditor/files/ILActionVariables.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILSectionFile.h"

#include <sys/types.h>
#include <unistd.h>

#include <vector>

bool ILActionVariables::ReadSectionHere(int fd, std::uint32_t& count, std::uint64_t& first)
{
    const off_t here = ::lseek(fd, 0, SEEK_CUR);
    if (here < 0 ||
        ILSectionFile::ReadHeaderAt(fd, static_cast<std::uint64_t>(here), count) != ILSectionFile::Fault::None)
        return false;
    first = static_cast<std::uint64_t>(here) + sizeof(ILSectionHeader);
    return true;
}

// A read that fails partway returns 0, but the names offered before it stay in the block and in
// count.
int ILActionVariables::AddILActionVariable(ILHost& host, ILWindowId window, ILBlockId& block, std::uint32_t& count,
                                           int fd)
{
    std::uint32_t records = 0;
    if (ILSectionFile::ReadHeaderAt(fd, 0, records) != ILSectionFile::Fault::None)
        return 0;
    for (std::uint32_t i = 0; i < records; ++i) {
        ILLine line{};
        if (!ILSectionFile::ReadAt(fd, sizeof(ILSectionHeader) + std::uint64_t(i) * sizeof(ILLine), &line, sizeof line))
            return 0;
        ILSectionFile::TerminateTexts(line);
        // A refused name keeps the block that was there.
        if (const ILBlockId moved = host.AddVariable(window, ILGetText(line.operand), count, block))
            block = moved;
    }
    return 1;
}

int ILActionVariables::ChangeILActionVariable(std::string_view oldName, std::string_view newName, int fd)
{
    // A zero inside the name would end the stored text early, so the record would hold a different
    // name from the one asked for.
    if (newName.size() > kMaxNameBytes || newName.find('\0') != std::string_view::npos)
        return 0;
    std::uint32_t count = 0;
    std::uint64_t first = 0;
    if (!ReadSectionHere(fd, count, first))
        return 0;
    // The records are all read before the first write, so a failed read changes nothing. A write
    // that fails later leaves the earlier renames in the file.
    std::vector<ILLine> lines(count);
    if (count > 0 && !ILSectionFile::ReadAt(fd, first, lines.data(), std::size_t(count) * sizeof(ILLine)))
        return 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        ILLine& line = lines[i];
        ILSectionFile::TerminateTexts(line);
        if (ILGetText(line.operand) != oldName)
            continue;
        ILSetText(line.operand, newName);
        if (!ILSectionFile::WriteAt(fd, first + std::uint64_t(i) * sizeof(ILLine), &line, sizeof line))
            return 0;
    }
    // The file is left after the section, as a reader of all its records leaves it.
    ::lseek(fd, static_cast<off_t>(first + std::uint64_t(count) * sizeof(ILLine)), SEEK_SET);
    return 1;
}

int ILActionVariables::DeleteILActionVariable(std::string_view name, int fd)
{
    std::uint32_t count = 0;
    std::uint64_t first = 0;
    if (!ReadSectionHere(fd, count, first))
        return 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        ILLine line{};
        if (!ILSectionFile::ReadAt(fd, first + std::uint64_t(i) * sizeof(ILLine), &line, sizeof line))
            return 0;
        ILSectionFile::TerminateTexts(line);
        if (ILGetText(line.operand) == name)
            return 1;
    }
    return 0;
}
