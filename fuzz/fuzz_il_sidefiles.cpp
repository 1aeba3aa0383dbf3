// Feeds arbitrary bytes to the instruction-list editor's readers of its side files: the MPS file of
// compile error positions, the "pci" file of compiled line ranges (its stamps and its table) and the
// stamps a program source file keeps. Any input must end in a normal return; what is accepted fits
// the 16-bit fields that hold its counts, and writing the records read back over the file changes
// no byte. The first bytes, up to a zero, also serve as a path for the side files' names.
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILSideFiles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> image(data, data + size);

    std::vector<MPSRecord> marks;
    if (ILSideFiles::ParseMPS(data, size, marks) == ILSideFiles::Fault::None) {
        if (marks.empty() || marks.size() > ILSideFiles::kMaxMPSCount || 4 + marks.size() * sizeof(MPSRecord) > size)
            std::abort();
        std::vector<std::uint8_t> copy = image;
        if (ILSideFiles::PatchMPS(copy, marks.data(), static_cast<std::uint32_t>(marks.size())) !=
                ILSideFiles::Fault::None ||
            copy != image)
            std::abort();
    } else if (!marks.empty()) {
        std::abort();
    }

    ILSideFiles::Stamps stamps;
    ILSideFiles::ParsePCIStamps(data, size, stamps);
    ILSideFiles::ParseSourceStamps(data, size, stamps);
    std::vector<PCIRecord> ranges;
    if (ILSideFiles::ParsePCITable(data, size, ranges) == ILSideFiles::Fault::None) {
        if (ranges.empty() || ranges.size() > ILSideFiles::kMaxPCICount)
            std::abort();
        std::vector<std::uint8_t> copy = image;
        if (ILSideFiles::PatchPCI(copy, ranges.data(), static_cast<std::uint32_t>(ranges.size())) !=
                ILSideFiles::Fault::None ||
            copy != image)
            std::abort();
    } else if (!ranges.empty()) {
        std::abort();
    }

    const auto* text = reinterpret_cast<const char*>(data);
    const std::string_view path(text, strnlen(text, std::min<std::size_t>(size, 300)));
    for (std::string_view ext : {"pci", "TMP", "SRE", "PCE"}) {
        if (const auto name = ILSideFiles::SideFileName(path, ext)) {
            if (name->size() != path.size() || *name == path ||
                name->compare(0, path.size() - 3, path, 0, path.size() - 3) != 0)
                std::abort();
        }
    }
    return 0;
}
