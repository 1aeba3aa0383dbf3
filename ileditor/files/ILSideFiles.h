#pragma once
// The side files kept next to a compiled program, as bytes, and the names made for them.
//
// MPS file: u32 count at 0, then count 6-byte MPSRecord entries (compile error positions).
// "pci" file: the compile's stamps at 23 and 27, the offset of the record table at 35; at the table a
// u32 count and count 16-byte PCIRecord entries (compiled line ranges). The file's other bytes are
// the environment's and are kept as they are when the records are written back.
//
// Counts read from a side file are checked against the 16-bit fields that hold them in memory (an
// MPS count fits a u16, a PCI count an i16) and against the file's length before any record is
// read. Side-file names are made by replacing the last three characters of a path; a path whose
// file name is too short for that, or whose new name would be the file it was made from, gets no
// side-file name, so nothing is written over the source.
#include "ileditor/files/ILRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ILSideFiles {
public:
    static constexpr std::uint32_t kMaxMPSCount = 65535;
    static constexpr std::uint32_t kMaxPCICount = 32767;
    static constexpr std::size_t kPCIStamp1At = 23;
    static constexpr std::size_t kPCIStamp2At = 27;
    static constexpr std::size_t kPCITableAt = 35;
    // In the program source file: the u32 offset of the source's own two stamps.
    static constexpr std::size_t kSourceStampsAt = 39;
    // Side files are small; anything larger is not one.
    static constexpr std::size_t kMaxSideFileSize = std::size_t(16) << 20;

    enum class Fault {
        None,
        Empty,      // the count is 0
        Short,      // the file is too short for the field read
        TooMany,    // the count does not fit the field that holds it in memory
        BeyondFile, // the records or the table run past the end of the file
        Mismatch,   // the file's count is not the count of the records to write
    };

    struct Stamps {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        bool operator==(const Stamps&) const = default;
    };

    // path with its last three characters replaced by ext (three characters); nullopt when the file
    // name is not longer than three characters or the result would be path itself.
    static std::optional<std::string> SideFileName(std::string_view path, std::string_view ext);

    static Fault ParseMPS(const std::uint8_t* data, std::size_t size, std::vector<MPSRecord>& out);
    // Writes records over the file's entries; the file's count must be count.
    static Fault PatchMPS(std::vector<std::uint8_t>& image, const MPSRecord* records, std::uint32_t count);

    static Fault ParsePCIStamps(const std::uint8_t* data, std::size_t size, Stamps& out);
    static Fault ParsePCITable(const std::uint8_t* data, std::size_t size, std::vector<PCIRecord>& out);
    static Fault PatchPCI(std::vector<std::uint8_t>& image, const PCIRecord* records, std::uint32_t count);
    // The stamps a program source file keeps for its compile.
    static Fault ParseSourceStamps(const std::uint8_t* data, std::size_t size, Stamps& out);

    // Copies of a program's files for a run-time edit: mode 0 copies the source file to the name
    // ending in "SRE" and its "pci" file to the one ending in "PCE"; mode 1 puts the copies back in
    // place, each replacing its file in one step, and removes them. 1 when done; 0 when a file to
    // copy is missing or a copy fails (copies already made stay). Other modes do nothing and give 1.
    static int BackupProgramFiles(const std::string& sourcePath, int mode);

    // The files of a run-time edit, backed up so that abandoning it puts back exactly what was there
    // when it began: the source file (as "SRE"), its "pci" file (as "PCE") and, when mpsPath names
    // one, the MPS file of its compile's error positions (as "MPE"). Mode 0 makes the copies; a side
    // file that does not exist leaves no copy, and a stale copy of an earlier edit is removed. Mode 1
    // puts each copy back in place and removes it, and removes a side file that had no copy (it was
    // made during the edit). 1 when done; 0 when the source file is missing or a copy fails (mode 0
    // then leaves no copy, so that a restore changes nothing) or, in mode 1, when there is no backup
    // or a file could not be put back. Other modes do nothing and give 1.
    static int BackupRunTimeEditFiles(const std::string& sourcePath, const std::string& mpsPath, int mode);

private:
    static bool CopyFileSafely(const std::string& from, const std::string& to, bool intoFolder);
};
