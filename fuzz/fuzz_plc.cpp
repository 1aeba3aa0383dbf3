// What the PLC simulator hands the program, on arbitrary bytes: its file under the install folder
// and its two shared-memory sections (of any size, with any contents). The link either refuses
// them with a message or reads the images, and the bits it gives the simulation are exactly those
// of the output image's slots 2 and 3.
// Input: data section size (2 bytes), I/O section size (2 bytes), simulator file length (1 byte,
// 255: no file), the file, then the bytes that fill the data section.
// Seeds: fuzz/corpus/fuzz_plc.
#include "model/CPlcSimLink.h"
#include "platform/ipc/CSharedMemory.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class QuietShell : public IPlcLinkShell {
public:
    void ShowErrorBox(const std::string&) override { ++m_nBoxes; }
    int m_nBoxes = 0;
};

std::string& InstallFolder()
{
    static std::string folder;
    return folder;
}

std::string Prefix()
{
    return "zarvofuzz" + std::to_string(getpid()) + "-";
}

void CleanUp()
{
    CSharedMemory::Unlink(Prefix() + CPlcSimLink::kDataMemoryName);
    CSharedMemory::Unlink(Prefix() + CPlcSimLink::kIoMemoryName);
    std::error_code ignored;
    std::filesystem::remove_all(InstallFolder(), ignored);
}

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_p(data), m_n(size) {}
    std::uint32_t Byte() { return m_n ? (--m_n, *m_p++) : 0; }
    std::uint32_t Word() { return Byte() | (Byte() << 8); }
    const std::uint8_t* m_p;
    std::size_t m_n;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char folder[] = "/tmp/zarvo-fuzz-plc-XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    InstallFolder() = folder;
    std::filesystem::create_directories(InstallFolder() + "/Vorbel");
    std::atexit(CleanUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    const std::size_t dataSize = in.Word() % 4096 + 1;
    const std::size_t ioSize = in.Word() % 256 + 1;
    const std::size_t fileSize = in.Byte();
    std::string fileBytes;
    if (fileSize != 255)
        for (std::size_t i = 0; i < fileSize; ++i)
            fileBytes += static_cast<char>(in.Byte());

    // Fresh sections and file each time: Create would keep a larger section of an earlier input.
    CleanUp();
    std::filesystem::create_directories(InstallFolder() + "/Vorbel");
    if (fileSize != 255)
        std::ofstream(InstallFolder() + "/Vorbel/simulate.sm0", std::ios::binary) << fileBytes;
    CSharedMemory dataSection;
    CSharedMemory ioSection;
    if (!dataSection.Create(Prefix() + CPlcSimLink::kDataMemoryName, dataSize) ||
        !ioSection.Create(Prefix() + CPlcSimLink::kIoMemoryName, ioSize))
        std::abort();
    auto* bytes = static_cast<std::uint8_t*>(dataSection.GetData());
    for (std::size_t i = 0; i < dataSize && in.m_n != 0; ++i)
        bytes[i] = static_cast<std::uint8_t>(in.Byte());

    QuietShell shell;
    CPlcSimLink link(InstallFolder(), &shell, nullptr, Prefix());
    link.CreateEvents();
    link.CheckSimulatorFile();
    if (!link.OpenSharedMemory()) {
        if (dataSize >= CPlcSimLink::kMinDataMemorySize && ioSize >= CPlcSimLink::kMinIoSize)
            __builtin_trap(); // sections big enough must open
        return 0;
    }
    link.BeginStep();
    for (int n = 0; n < CPlcSimLink::kBitCount; ++n) {
        // Outputs 0-15 are bits 0-15 of slot 2, 16-31 those of slot 3; a slot is 8 bytes.
        const int slot = 2 + n / 16;
        const std::size_t byte = CPlcSimLink::kOutputImageOffset + slot * 8 + (n % 16) / 8;
        if (link.GetImage().GetOutputBit(n) != ((bytes[byte] >> (n % 8)) & 1))
            __builtin_trap();
        link.GetImage().SetInputBit(n, n & 1);
    }
    for (int area = -1; area <= 2; ++area)
        for (int slot = -1; slot <= CPlcSimLink::kSlotCount; ++slot)
            for (int bit : {-1, 0, 15, 63, 64})
                link.GetBit(area, slot, bit);
    // No simulator answers: the step ends without an exchange and without waiting.
    if (link.EndStep() != CPlcSimLink::Handshake::NoSimulator)
        __builtin_trap();
    link.Close();
    return 0;
}
