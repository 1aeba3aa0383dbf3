#pragma once
// What the environment's compiler and its temporary saves read of a program's stored lines without
// a window: the copy of a source file's records into the "TMP" file, the continuation test of one
// stored record, and the clearing of comments in an action file's section.
//
// The source file is only read here. The records go to the "TMP" file next to the source, which is
// written in one step and never through a link that leads out of the source's folder; a source
// whose name has no room for that name, or already ends in it, gets none. The continuation test
// reads the one record it needs from the source and makes no file at all.
#include <cstdint>
#include <string>

class ILHost;

class ILCompileFiles {
public:
    // Longest path the environment's 256-byte path buffers take, the zero included.
    static constexpr std::size_t kMaxPathBytes = 255;

    // Copies the stored records of the source file's section into the "TMP" file (count x 65 bytes,
    // no header) and names it. 1 when done; 0 when the source cannot be read, its section is not
    // sound, or the "TMP" file cannot be made.
    static int File_IL_Comp(ILHost& host, const std::string& sourcePath, std::string& tmpPath, std::uint32_t& count);
    // 1 when the stored record after lineIndex is a continuation record ("@"), else 0; count is the
    // section's record count (0 when it cannot be read).
    static int LineCheck(ILHost& host, std::uint32_t lineIndex, const std::string& sourcePath, std::uint16_t& count);
    // Clears the comment of every record of the section at sectionOffset of an open action file,
    // each record written back where it was read. 0 when the section's header is not sound.
    static int TempActionILSaveNoComt(int fd, std::uint32_t sectionOffset);
};
