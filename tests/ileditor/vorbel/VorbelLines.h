#pragma once
// What the editing tests in the stand-in environment compare: a window's line records as the host
// keeps them, and the records of a program file's IL section as the section reader reads them.
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILSectionFile.h"
#include "ileditor/host/ILHost.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// A window's records, the trailing one included, as raw bytes (65 a record), so that two states
// compare byte for byte.
inline std::string VorbelWindowRecords(ILHost& host, ILWindowId window)
{
    std::string bytes;
    const std::uint32_t count = host.MemCount(ILHost::kILLineArray, window);
    if (count == 0 || host.MemRecordSize(ILHost::kILLineArray, window) != sizeof(ILLine))
        return bytes;
    const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, 0, count);
    const ILBlockView view = host.BlockLock(block);
    if (view.data)
        bytes.assign(reinterpret_cast<const char*>(view.data), std::size_t(count) * sizeof(ILLine));
    host.BlockUnlock(block);
    return bytes;
}

inline std::vector<ILLine> VorbelLinesOf(const std::string& records)
{
    std::vector<ILLine> lines(records.size() / sizeof(ILLine));
    if (!lines.empty())
        std::memcpy(lines.data(), records.data(), lines.size() * sizeof(ILLine));
    return lines;
}

// A window's rows as "INSTRUCTION OPERAND", the trailing record included.
inline std::vector<std::string> VorbelWindowRows(ILHost& host, ILWindowId window)
{
    std::vector<std::string> rows;
    for (const ILLine& line : VorbelLinesOf(VorbelWindowRecords(host, window)))
        rows.push_back(ILGetText(line.instruction) + " " + ILGetText(line.operand));
    return rows;
}

// The records as a reader of a failure sees them: "LD START | ST MOTOR | NOP | ".
inline std::string VorbelRecordsText(const std::string& records)
{
    std::string text;
    for (const ILLine& line : VorbelLinesOf(records)) {
        text += ILGetText(line.instruction);
        if (!ILGetText(line.operand).empty())
            text += " " + ILGetText(line.operand);
        text += " | ";
    }
    return text;
}

// The window's records without the trailing one: what a save stores.
inline std::string VorbelStoredPart(const std::string& records)
{
    return records.size() >= sizeof(ILLine) ? records.substr(0, records.size() - sizeof(ILLine)) : std::string();
}

inline std::vector<std::uint8_t> VorbelFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The section of a program file: its bytes (header and records; a time stamp the environment may
// write after them is not the section's) and its records as the reader reads them; none when the
// reader refuses the file.
struct VorbelStoredSection {
    std::vector<std::uint8_t> bytes;
    std::string records;
};

inline std::optional<VorbelStoredSection> VorbelReadSection(const std::string& path)
{
    const std::vector<std::uint8_t> image = VorbelFileBytes(path);
    const auto offset = ILSectionFile::ProgramSectionOffset(image.data(), image.size(), 0);
    if (!offset)
        return std::nullopt;
    ILSectionFile::Section section;
    if (ILSectionFile::Parse(image.data(), image.size(), *offset, section) != ILSectionFile::Fault::None)
        return std::nullopt;
    VorbelStoredSection out;
    out.bytes.assign(image.begin() + *offset, image.begin() + *offset + 4 + section.lines.size() * sizeof(ILLine));
    out.records.assign(reinterpret_cast<const char*>(section.lines.data()), section.lines.size() * sizeof(ILLine));
    return out;
}

// The program file at path with its IL section replaced by lines (the image to write); none when
// the file holds no section.
inline std::optional<std::vector<std::uint8_t>> VorbelProgramWithLines(const std::string& path,
                                                                       const std::vector<ILLine>& lines)
{
    const std::vector<std::uint8_t> image = VorbelFileBytes(path);
    const auto offset = ILSectionFile::ProgramSectionOffset(image.data(), image.size(), 0);
    if (!offset)
        return std::nullopt;
    return ILSectionFile::Splice(image, *offset,
                                 ILSectionFile::Build(lines.data(), static_cast<std::uint32_t>(lines.size())));
}
