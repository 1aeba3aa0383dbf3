/*
 * Moves the MPS and PCI record tables between side files on disk and memory blocks obtained from
 * the host. Reading takes the whole file as an image, lets ILSideFiles check it into a vector, and
 * only then copies the records into a block. Writing goes the other way: the current file is read
 * again, its records are patched in place and the image is saved whole. The MPS block and count
 * live in the edit state, while the PCI block is named in the window's info block, so its count is
 * kept in two places that must change together. Both PCI readers compare stamps before they hand
 * the image to the shared loader.
 */
#include "ileditor/files/ILSideFileTables.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILSideFiles.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/io/SafeSave.h"

#include <cstring>
#include <vector>

namespace {
// The PCI info block of a window, locked while it lives; null data when the window has none or it
// is too small for its fields.
class ILPciInfoLock {
public:
    ILPciInfoLock(ILHost& host, ILWindowId window) : m_host(host), m_block(host.MyGetWindowLong(window, kILSlotPciInfo))
    {
        if (m_block == 0)
            return;
        m_view = host.BlockLock(m_block);
        // A block too small is unlocked here and the view cleared, so the destructor does not
        // unlock it a second time.
        if (m_view.data && m_view.size < ILSideFileTables::kPciInfoSize) {
            host.BlockUnlock(m_block);
            m_view = {};
        }
    }
    ~ILPciInfoLock()
    {
        if (m_view.data)
            m_host.BlockUnlock(m_block);
    }
    // A copy would unlock the same block twice.
    ILPciInfoLock(const ILPciInfoLock&) = delete;
    ILPciInfoLock& operator=(const ILPciInfoLock&) = delete;

    std::uint8_t* Data() const { return m_view.data; }

private:
    ILHost& m_host;
    ILBlockId m_block;
    ILBlockView m_view;
};
} // namespace

void ILSideFileTables::FreeMPSTable(ILHost& host, ILEditState& state)
{
    if (state.hMPS != 0)
        host.BlockFree(state.hMPS);
    // Clearing the handle makes a second call harmless and keeps the state from naming a freed
    // block.
    state.hMPS = 0;
    state.mpsCount = 0;
}

int ILSideFileTables::ReadMPSFile(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path)
{
    (void)window;
    // A file that cannot be read leaves the present table as it was; only a file that was read
    // replaces or empties it.
    const auto image = ReadWholeFile(path, ILSideFiles::kMaxSideFileSize);
    if (!image)
        return 0;
    std::vector<MPSRecord> records;
    const ILSideFiles::Fault fault = ILSideFiles::ParseMPS(image->data(), image->size(), records);
    FreeMPSTable(host, state);
    if (fault != ILSideFiles::Fault::None)
        return 0;
    // The parser reports a count of 0 as a fault, so there is at least one record here; 3 records
    // take 18 bytes.
    const std::size_t bytes = records.size() * sizeof(MPSRecord);
    const ILBlockId block = host.BlockAlloc(bytes);
    const ILBlockView view = host.BlockLock(block);
    if (!view.data) {
        host.BlockFree(block);
        return 0;
    }
    std::memcpy(view.data, records.data(), bytes);
    host.BlockUnlock(block);
    state.hMPS = block;
    // The cast loses nothing: the parser refuses counts above 65535.
    state.mpsCount = static_cast<std::uint16_t>(records.size());
    return 1;
}

int ILSideFileTables::WriteMPSFile(ILHost& host, ILWindowId window, const ILEditState& state, const std::string& path)
{
    (void)window;
    if (state.hMPS == 0 || state.mpsCount == 0)
        return 0;
    // The file is read again because only its record bytes are replaced; PatchMPS refuses a file
    // whose count differs from the table's.
    auto image = ReadWholeFile(path, ILSideFiles::kMaxSideFileSize);
    if (!image)
        return 0;
    const ILBlockView view = host.BlockLock(state.hMPS);
    if (!view.data)
        return 0;
    std::vector<MPSRecord> records;
    // A block smaller than the count calls for (10 records need 60 bytes) leaves the vector empty,
    // which ends the write after the unlock.
    if (view.size >= std::size_t(state.mpsCount) * sizeof(MPSRecord)) {
        records.resize(state.mpsCount);
        std::memcpy(records.data(), view.data, records.size() * sizeof(MPSRecord));
    }
    host.BlockUnlock(state.hMPS);
    if (records.empty() || ILSideFiles::PatchMPS(*image, records.data(), state.mpsCount) != ILSideFiles::Fault::None)
        return 0;
    return SafeSaveFile(path, *image) ? 1 : 0;
}

void ILSideFileTables::DropPCITable(ILHost& host, ILWindowId window, ILEditState* state)
{
    ILBlockId table = 0;
    {
        ILPciInfoLock info(host, window);
        if (info.Data()) {
            // The handle is taken out and both fields are zeroed before the block is freed, so the
            // info block does not name a freed table.
            table = ILGetU32(info.Data() + kPciTableAt);
            ILPutU32(info.Data() + kPciTableAt, 0);
            ILPutI16(info.Data() + kPciCountAt, 0);
        }
    }
    if (table != 0)
        host.BlockFree(table);
    if (state)
        state->pciCount = 0;
}

// The caller has already matched the stamps. The info block stays locked until return, and every
// path sets the state's count.
int ILSideFileTables::LoadPCITable(ILHost& host, ILWindowId window, ILEditState& state, const std::uint8_t* data,
                                   std::size_t size)
{
    std::vector<PCIRecord> records;
    if (ILSideFiles::ParsePCITable(data, size, records) != ILSideFiles::Fault::None) {
        DropPCITable(host, window, &state);
        return 0;
    }
    const std::size_t bytes = records.size() * sizeof(PCIRecord);
    ILPciInfoLock info(host, window);
    if (!info.Data()) {
        state.pciCount = 0;
        return 0;
    }
    // The existing table is reused when it can take the records.
    ILBlockId table = ILGetU32(info.Data() + kPciTableAt);
    // When resizing fails the old block is given up for a new one. The info block names the old
    // handle until one of the two exits below overwrites it.
    if (table == 0 || !host.BlockReAlloc(table, bytes)) {
        if (table != 0)
            host.BlockFree(table);
        table = host.BlockAlloc(bytes);
    }
    const ILBlockView view = host.BlockLock(table);
    if (!view.data || view.size < bytes) {
        if (view.data)
            host.BlockUnlock(table);
        host.BlockFree(table);
        ILPutU32(info.Data() + kPciTableAt, 0);
        ILPutI16(info.Data() + kPciCountAt, 0);
        state.pciCount = 0;
        return 0;
    }
    std::memcpy(view.data, records.data(), bytes);
    host.BlockUnlock(table);
    ILPutU32(info.Data() + kPciTableAt, table);
    // The parser's limit of 32767 records is the largest value this signed field holds.
    ILPutI16(info.Data() + kPciCountAt, static_cast<std::int16_t>(records.size()));
    state.pciCount = static_cast<std::uint16_t>(records.size());
    return 1;
}

int ILSideFileTables::ReadPCIFile(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path)
{
    const auto image = ReadWholeFile(path, ILSideFiles::kMaxSideFileSize);
    if (!image)
        return 0;
    ILSideFiles::Stamps file;
    ILSideFiles::Stamps compiled;
    bool known = false;
    {
        // The scope ends the lock before DropPCITable or LoadPCITable takes its own on the same
        // block.
        ILPciInfoLock info(host, window);
        if (info.Data()) {
            compiled.first = ILGetU32(info.Data() + kPciStamp1At);
            compiled.second = ILGetU32(info.Data() + kPciStamp2At);
            known = true;
        }
    }
    // The stamps are compared last, since they are filled in only when parsing succeeds.
    if (!known || ILSideFiles::ParsePCIStamps(image->data(), image->size(), file) != ILSideFiles::Fault::None ||
        !(file == compiled)) {
        DropPCITable(host, window, &state);
        return 0;
    }
    return LoadPCITable(host, window, state, image->data(), image->size());
}

int ILSideFileTables::ReloadPCIFile(ILHost& host, ILWindowId window, ILEditState& state, const std::string& pciPath,
                                    const std::string& sourcePath)
{
    const auto source = ReadWholeFile(sourcePath);
    ILSideFiles::Stamps sourceStamps;
    // An unreadable source file, or one without stamps, returns before the table is touched; a
    // stamp mismatch further down drops it.
    if (!source ||
        ILSideFiles::ParseSourceStamps(source->data(), source->size(), sourceStamps) != ILSideFiles::Fault::None)
        return 0;
    const auto image = ReadWholeFile(pciPath, ILSideFiles::kMaxSideFileSize);
    if (!image)
        return 0;
    ILSideFiles::Stamps file;
    // A source version of 199 drops the table even if the stamps agree.
    if (host.gRnSrcFileVersionSrc() < kStampedSourceVersion ||
        ILSideFiles::ParsePCIStamps(image->data(), image->size(), file) != ILSideFiles::Fault::None ||
        !(file == sourceStamps)) {
        DropPCITable(host, window, &state);
        return 0;
    }
    return LoadPCITable(host, window, state, image->data(), image->size());
}

int ILSideFileTables::WritePCIFile(ILHost& host, ILWindowId window, const ILEditState& state, const std::string& path)
{
    (void)state;
    auto image = ReadWholeFile(path, ILSideFiles::kMaxSideFileSize);
    if (!image)
        return 0;
    ILBlockId table = 0;
    std::int16_t count = 0;
    {
        ILPciInfoLock info(host, window);
        if (!info.Data())
            return 0;
        table = ILGetU32(info.Data() + kPciTableAt);
        // The count comes from the info block, not from the edit state. It is signed, so zero and
        // negative values are refused before it is widened to a size.
        count = ILGetI16(info.Data() + kPciCountAt);
    }
    if (table == 0 || count <= 0)
        return 0;
    std::vector<PCIRecord> records;
    const ILBlockView view = host.BlockLock(table);
    if (!view.data)
        return 0;
    // With a count of 4 the block must hold 64 bytes; otherwise nothing is copied and the file
    // stays unchanged.
    if (view.size >= std::size_t(count) * sizeof(PCIRecord)) {
        records.resize(static_cast<std::size_t>(count));
        std::memcpy(records.data(), view.data, records.size() * sizeof(PCIRecord));
    }
    host.BlockUnlock(table);
    if (records.empty() ||
        ILSideFiles::PatchPCI(*image, records.data(), static_cast<std::uint32_t>(count)) != ILSideFiles::Fault::None)
        return 0;
    return SafeSaveFile(path, *image) ? 1 : 0;
}
