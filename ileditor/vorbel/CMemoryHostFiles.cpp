/*
 * Derives the names of files that go with a program, writes a program file's header and time
 * stamp, and keeps a window's program path in its info block. It also gathers variable definitions
 * for the clipboard: each call adds one name to a growing block whose leading count and size must
 * always agree. The header writer stores the offset of the section that follows it, and a later
 * call can use that offset to carry the section over. Failures come back as 0, false or an empty
 * name.
 */
#include "ileditor/vorbel/CMemoryHost.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/io/SafeSave.h"

#include <algorithm>
#include <chrono>
#include <cstring>

// "/p/MAIN.src" with "MPS" gives "/p/MAIN.MPS". The last three characters are replaced without
// looking for a dot. A file name of three characters or fewer gives an empty result, and so does
// one that would not change, so the derived name never equals the source path.
std::string CMemoryHost::ReplaceLastThree(std::string_view path, std::string_view ext)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameLength = slash == std::string_view::npos ? path.size() : path.size() - slash - 1;
    if (nameLength <= 3)
        return {};
    std::string name(path.substr(0, path.size() - 3));
    name += ext;
    return name == path ? std::string() : name;
}

ILBlockId CMemoryHost::AddVariable(ILWindowId window, std::string_view name, std::uint32_t& count, ILBlockId block)
{
    // Only names are declarations: numbers, direct addresses, literals and references are not. A
    // member (TSD.Q) or an element (LEVELS[3]) is declared by its instance or array, whose name the
    // plug-in gives in its place.
    const auto isNameByte = [](char c) {
        // The cast matters where char is signed: bytes from 0x80 up would otherwise compare as
        // negative. They belong to CP949 characters, whose second byte may also be an ASCII letter
        // and passes by the letter ranges.
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    // The name must be shorter than its field, so that the zeroed record keeps a closing zero
    // after the copy below.
    if (!HasWindow(window) || name.empty() || name.size() >= sizeof(ILVariableRecord::name) ||
        (name[0] >= '0' && name[0] <= '9') || !std::all_of(name.begin(), name.end(), isNameByte))
        return 0;
    // The definition travels with the name: the window's own record, so that a paste elsewhere
    // declares the variable as this program does, not as another program of the same name would.
    ILVariableRecord record{};
    const int index = SearchTable(window, name);
    const RecordArray* declared = FindArray(kVariableArray, window);
    if (index >= 0 && declared && declared->recordSize == sizeof(ILVariableRecord) &&
        (static_cast<std::size_t>(index) + 1) * sizeof(ILVariableRecord) <= declared->bytes.size()) {
        record = ILLoadRecord<ILVariableRecord>(declared->bytes.data() + std::size_t(index) * sizeof(ILVariableRecord));
    } else {
        std::memcpy(record.name, name.data(), name.size());
        record.typeCode = kILClipUndeclaredType;
    }
    // Remembers who owns the block: the failure paths below free one allocated here, but a block
    // passed in stays with the caller.
    const bool made = block == 0;
    if (made) {
        block = BlockAlloc(kILClipHeadBytes);
        if (block == 0)
            return 0;
    }
    // The head leaves room for a clip block's tag and count; the u32 at 0 counts the records after it.
    const std::size_t size = BlockSize(block);
    std::uint32_t names = 0;
    {
        const ILBlockView view = BlockLock(block);
        if (!view.data)
            return 0;
        bool found = false;
        names = size >= kILClipHeadBytes ? ILGetU32(view.data) : 0;
        // The size must match the count exactly: a count of 2 means the head plus two records. A
        // new block has to read as count 0 to pass, and a block shorter than the head is refused
        // without reading its count.
        const bool sound =
            size >= kILClipHeadBytes && size == kILClipHeadBytes + std::size_t{names} * kILClipVariableBytes;
        for (std::size_t at = kILClipHeadBytes; sound && !found && at < size; at += kILClipVariableBytes) {
            const char* field = reinterpret_cast<const char*>(view.data + at);
            found = std::string_view(field, strnlen(field, sizeof(ILVariableRecord::name))) == name;
        }
        BlockUnlock(block);
        if (!sound) {
            if (made)
                BlockFree(block);
            return 0;
        }
        // A name already in the block is a success, but the caller's count goes up only when a
        // record is added.
        if (found)
            return block;
    }
    if (!BlockReAlloc(block, size + kILClipVariableBytes)) {
        if (made)
            BlockFree(block);
        return 0;
    }
    // The view used for the search was released before the block grew, so a new one is taken. The
    // record goes in at the old end, and raising the count then makes it agree with the new size.
    const ILBlockView view = BlockLock(block);
    ILStoreRecord(view.data + size, record);
    ILPutU32(view.data, names + 1);
    BlockUnlock(block);
    ++count;
    return block;
}

std::string CMemoryHost::GetMPSFileName(std::string_view sourcePath)
{
    return ReplaceLastThree(sourcePath, "MPS");
}

std::string CMemoryHost::GetPCIFileName(std::string_view sourcePath)
{
    return ReplaceLastThree(sourcePath, "pci");
}

std::string CMemoryHost::ToTimeSaveFileName(std::string_view path)
{
    // The stand-in keeps no separate time-stamped copies: a stamped save goes to the file itself.
    return std::string(path);
}

int CMemoryHost::WriteTimeToFile(std::vector<std::uint8_t>& image)
{
    // A preset stamp is appended as it is, which gives the same image on every save. Otherwise the
    // current seconds go in as eight bytes, lowest first: 0x0102 becomes 02 01 and six zeros.
    if (m_timeStamp.empty()) {
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        for (int i = 0; i < 8; ++i)
            image.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(seconds) >> (8 * i)));
        return 1;
    }
    image.insert(image.end(), m_timeStamp.begin(), m_timeStamp.end());
    return 1;
}

int CMemoryHost::OnProgWndCreateForUndo(ILWindowId window)
{
    return HasWindow(window) ? 1 : 0;
}

int CMemoryHost::WriteProgramFileHeader(const std::string& path, bool keepSection)
{
    std::vector<std::uint8_t> section = {0, 0, 1, 0};
    // The old section has to be read before the save replaces the file. It runs from the offset
    // stored at byte 31 to the end; when the file cannot be read or is under 35 bytes, the default
    // section stands.
    if (const auto old = keepSection ? ReadWholeFile(path, std::size_t(256) << 20) : std::nullopt) {
        if (old->size() >= 35) {
            const std::uint32_t at = ILGetU32(old->data() + 31);
            if (at >= 35 && at + 4 <= old->size())
                section.assign(old->begin() + at, old->end());
        }
    }
    std::vector<std::uint8_t> image(kILStandInHeaderSize, 0);
    std::memcpy(image.data(), "VORBSRC", 7);
    // The section is appended directly after the header, so its offset is the header's size. A
    // later call with keepSection reads it from here.
    ILPutU32(image.data() + 31, static_cast<std::uint32_t>(kILStandInHeaderSize));
    ILPutU32(image.data() + 39, 43);
    image.insert(image.end(), section.begin(), section.end());
    return SafeSaveFile(path, image) ? 1 : 0;
}

bool CMemoryHost::SetProgramPathOf(ILWindowId window, std::string_view path)
{
    const ILBlockId block = MyGetWindowLong(window, kILSlotProgramInfo);
    // The length limit leaves room for a closing zero, and a zero inside the path would cut it
    // short for a reader that stops at the first one.
    if (path.empty() || path.size() >= kILProgramPathWidth || path.find('\0') != std::string_view::npos)
        return false;
    const ILBlockView view = BlockLock(block);
    if (!view.data || view.size < kILProgramPathWidth) {
        if (view.data)
            BlockUnlock(block);
        return false;
    }
    // Without clearing the field first, writing "/a/B" over "/a/LONG" would leave "/a/BONG".
    std::memset(view.data + kILProgramPathOffset, 0, kILProgramPathWidth);
    std::memcpy(view.data + kILProgramPathOffset, path.data(), path.size());
    BlockUnlock(block);
    return true;
}
