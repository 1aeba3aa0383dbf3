// The plug-in's exports of find and replace: the project-wide searches and the dialogs' state block.
#include "ileditor/plugin/CTarquilPlugin.h"
#include "ileditor/find/ILFind.h"
#include "ileditor/find/ILProjectSearch.h"

#include <algorithm>

int CTarquilPlugin::MultiFindIL(int fd)
{
    return ::MultiFindIL(m_host, fd);
}

int CTarquilPlugin::CrossReferenceIL(int fd)
{
    return ::CrossReferenceIL(m_host, fd);
}

void CTarquilPlugin::ReplaceVarIL(ILWindowId view, const std::string& oldName, const std::string& newName,
                                  std::uint32_t first, std::uint32_t count)
{
    ::ReplaceVarIL(m_host, view, oldName, newName, first, count);
}

int CTarquilPlugin::strreplace(char* target, const char* find, const char* replace)
{
    // The leading :: is required: the free function takes the same three arguments, so without it
    // the member would call itself without end.
    return ::strreplace(target, find, replace);
}

int CTarquilPlugin::DlgStatusRead(const std::string& key, std::uint8_t* block)
{
    if (!block) {
        return 0;
    }
    // The read works on a copy, so any result other than 1 leaves the caller's block as it was.
    // The block must already hold kILDlgStatusSize readable bytes, since its present contents are
    // copied in first.
    ILDlgStatusBlock copy{};
    std::copy(block, block + kILDlgStatusSize, copy.begin());
    if (::DlgStatusRead(m_host, key, copy) != 1) {
        return 0;
    }
    std::copy(copy.begin(), copy.end(), block);
    return 1;
}

int CTarquilPlugin::DlgStatusWrite(const std::string& key, std::uint8_t* block)
{
    if (!block) {
        return 0;
    }
    ILDlgStatusBlock copy{};
    std::copy(block, block + kILDlgStatusSize, copy.begin());
    const int written = ::DlgStatusWrite(m_host, key, copy);
    // Copied back whatever the result, so the caller's block takes on changes made to the copy
    // even when written is 0.
    std::copy(copy.begin(), copy.end(), block);
    return written;
}
