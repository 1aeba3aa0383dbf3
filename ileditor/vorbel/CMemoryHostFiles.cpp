#include "ileditor/vorbel/CMemoryHost.h"

#include "ileditor/ILRecords.h"

#include <chrono>
#include <cstring>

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
    if (!HasWindow(window) || name.empty() || name.size() >= kILVariableNameBytes)
        return 0;
    if (block == 0) {
        block = BlockAlloc(0);
        if (block == 0)
            return 0;
    }
    const std::size_t size = BlockSize(block);
    if (size % kILVariableNameBytes != 0)
        return 0;
    {
        const ILBlockView view = BlockLock(block);
        if (!view.data && size != 0)
            return 0;
        for (std::size_t at = 0; at < size; at += kILVariableNameBytes) {
            const char* field = reinterpret_cast<const char*>(view.data + at);
            if (std::string_view(field, strnlen(field, kILVariableNameBytes)) == name) {
                BlockUnlock(block);
                return block;
            }
        }
        BlockUnlock(block);
    }
    if (!BlockReAlloc(block, size + kILVariableNameBytes))
        return 0;
    const ILBlockView view = BlockLock(block);
    std::memcpy(view.data + size, name.data(), name.size());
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

std::uint32_t CMemoryHost::clip_data_size2(ILBlockId clip)
{
    // The stand-in's clip blocks carry no variable definitions: the records follow the head.
    const ILBlockView view = BlockLock(clip);
    if (!view.data)
        return 0;
    const bool plain = view.size >= sizeof(ILClipBlockHeader) && ILGetU32(view.data) == 0;
    BlockUnlock(clip);
    return plain ? static_cast<std::uint32_t>(sizeof(ILClipBlockHeader)) : 0;
}
