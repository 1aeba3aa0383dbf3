#include "ileditor/files/ILSideFiles.h"

#include "platform/io/SafeSave.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>

std::optional<std::string> ILSideFiles::SideFileName(std::string_view path, std::string_view ext)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameLength = slash == std::string_view::npos ? path.size() : path.size() - slash - 1;
    if (ext.size() != 3 || nameLength <= 3)
        return std::nullopt;
    std::string name(path.substr(0, path.size() - 3));
    name += ext;
    if (name == path)
        return std::nullopt;
    return name;
}

ILSideFiles::Fault ILSideFiles::ParseMPS(const std::uint8_t* data, std::size_t size, std::vector<MPSRecord>& out)
{
    out.clear();
    if (size < 4)
        return Fault::Short;
    const std::uint32_t count = ILGetU32(data);
    if (count == 0)
        return Fault::Empty;
    if (count > kMaxMPSCount)
        return Fault::TooMany;
    if ((size - 4) / sizeof(MPSRecord) < count)
        return Fault::BeyondFile;
    out.resize(count);
    std::memcpy(out.data(), data + 4, std::size_t(count) * sizeof(MPSRecord));
    return Fault::None;
}

ILSideFiles::Fault ILSideFiles::PatchMPS(std::vector<std::uint8_t>& image, const MPSRecord* records,
                                         std::uint32_t count)
{
    std::vector<MPSRecord> old;
    if (const Fault fault = ParseMPS(image.data(), image.size(), old); fault != Fault::None)
        return fault;
    if (old.size() != count)
        return Fault::Mismatch;
    std::memcpy(image.data() + 4, records, std::size_t(count) * sizeof(MPSRecord));
    return Fault::None;
}

ILSideFiles::Fault ILSideFiles::ParsePCIStamps(const std::uint8_t* data, std::size_t size, Stamps& out)
{
    if (size < kPCIStamp2At + 4)
        return Fault::Short;
    out.first = ILGetU32(data + kPCIStamp1At);
    out.second = ILGetU32(data + kPCIStamp2At);
    return Fault::None;
}

ILSideFiles::Fault ILSideFiles::ParsePCITable(const std::uint8_t* data, std::size_t size, std::vector<PCIRecord>& out)
{
    out.clear();
    if (size < kPCITableAt + 4)
        return Fault::Short;
    const std::uint32_t table = ILGetU32(data + kPCITableAt);
    if (table > size || size - table < 4)
        return Fault::Short;
    const std::uint32_t count = ILGetU32(data + table);
    if (count == 0)
        return Fault::Empty;
    if (count > kMaxPCICount)
        return Fault::TooMany;
    if ((size - table - 4) / sizeof(PCIRecord) < count)
        return Fault::BeyondFile;
    out.resize(count);
    std::memcpy(out.data(), data + table + 4, std::size_t(count) * sizeof(PCIRecord));
    return Fault::None;
}

ILSideFiles::Fault ILSideFiles::PatchPCI(std::vector<std::uint8_t>& image, const PCIRecord* records,
                                         std::uint32_t count)
{
    std::vector<PCIRecord> old;
    if (const Fault fault = ParsePCITable(image.data(), image.size(), old); fault != Fault::None)
        return fault;
    if (old.size() != count)
        return Fault::Mismatch;
    const std::uint32_t table = ILGetU32(image.data() + kPCITableAt);
    std::memcpy(image.data() + table + 4, records, std::size_t(count) * sizeof(PCIRecord));
    return Fault::None;
}

ILSideFiles::Fault ILSideFiles::ParseSourceStamps(const std::uint8_t* data, std::size_t size, Stamps& out)
{
    if (size < kSourceStampsAt + 4)
        return Fault::Short;
    const std::uint32_t at = ILGetU32(data + kSourceStampsAt);
    if (at > size || size - at < 8)
        return Fault::Short;
    out.first = ILGetU32(data + at);
    out.second = ILGetU32(data + at + 4);
    return Fault::None;
}

bool ILSideFiles::CopyFileSafely(const std::string& from, const std::string& to, bool intoFolder)
{
    const auto bytes = ReadWholeFile(from);
    if (!bytes)
        return false;
    return intoFolder ? SafeSaveFileInFolder(to, *bytes) : SafeSaveFile(to, *bytes);
}

int ILSideFiles::BackupProgramFiles(const std::string& sourcePath, int mode)
{
    if (mode != 0 && mode != 1)
        return 1;
    // The source file is taken by the name it was opened with; the "pci" file by the name the
    // loader gives it, so that the copy is of the file the editor reads.
    const auto sourceCopy = SideFileName(sourcePath, "SRE");
    const auto pci = SideFileName(sourcePath, "pci");
    const auto pciCopy = SideFileName(sourcePath, "PCE");
    if (!sourceCopy || !pci || !pciCopy)
        return 0;
    const std::pair<std::string, std::string> pairs[] = {{sourcePath, *sourceCopy}, {*pci, *pciCopy}};
    for (const auto& [file, copy] : pairs) {
        if (mode == 0) {
            // The copy is made next to the file and may not be led out of its folder by a link.
            if (!CopyFileSafely(file, copy, true))
                return 0;
        } else {
            // The copy replaces the file in one step: there is never a moment without either.
            if (!CopyFileSafely(copy, file, false))
                return 0;
            std::remove(copy.c_str());
        }
    }
    return 1;
}

namespace {
bool IlSideIsRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

int ILSideFiles::BackupRunTimeEditFiles(const std::string& sourcePath, const std::string& mpsPath, int mode)
{
    if (mode != 0 && mode != 1)
        return 1;
    struct Pair {
        std::string file;
        std::string copy;
    };
    std::vector<Pair> pairs;
    const auto sourceCopy = SideFileName(sourcePath, "SRE");
    const auto pci = SideFileName(sourcePath, "pci");
    const auto pciCopy = SideFileName(sourcePath, "PCE");
    if (!sourceCopy || !pci || !pciCopy)
        return 0;
    pairs.push_back({sourcePath, *sourceCopy});
    pairs.push_back({*pci, *pciCopy});
    if (!mpsPath.empty()) {
        const auto mpsCopy = SideFileName(mpsPath, "MPE");
        if (!mpsCopy)
            return 0;
        pairs.push_back({mpsPath, *mpsCopy});
    }
    if (mode == 0) {
        // The source file must be there; a side file that is not is remembered by having no copy, so
        // that a restore removes one made during the edit.
        if (!IlSideIsRegularFile(sourcePath))
            return 0;
        for (const Pair& pair : pairs) {
            const bool made = IlSideIsRegularFile(pair.file) ? CopyFileSafely(pair.file, pair.copy, true)
                                                             : (std::remove(pair.copy.c_str()) == 0 || errno == ENOENT);
            if (!made) {
                // Half a backup would restore a mixture: none is left, and a restore then changes nothing.
                for (const Pair& other : pairs)
                    std::remove(other.copy.c_str());
                return 0;
            }
        }
        return 1;
    }
    // Without the source file's copy there was no backup: nothing is touched.
    if (!IlSideIsRegularFile(pairs.front().copy))
        return 0;
    int done = 1;
    for (const Pair& pair : pairs) {
        if (IlSideIsRegularFile(pair.copy)) {
            // The copy replaces the file in one step: there is never a moment without either.
            if (CopyFileSafely(pair.copy, pair.file, false))
                std::remove(pair.copy.c_str());
            else
                done = 0;
        } else if (std::remove(pair.file.c_str()) != 0 && errno != ENOENT) {
            done = 0; // made during the edit, and it stays
        }
    }
    return done;
}
