// The stand-in environment's services for the entry boxes and dialogs: comments of direct addresses.
#include "ileditor/vorbel/CILEnvironment.h"
#include "ileditor/vorbel/CMemoryHost.h"

namespace {
std::string VorbelUpperAddress(std::string_view address)
{
    std::string upper(address);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}
} // namespace

int CMemoryHost::GetDirectComment(ILWindowId, std::string_view address, std::string& comment)
{
    const std::string key = VorbelUpperAddress(address);
    if (const auto it = m_storedDirectComments.find(key); it != m_storedDirectComments.end()) {
        comment = it->second;
        return 1;
    }
    if (!m_environment || !m_environment->HasDirectComment(key)) {
        return -1;
    }
    comment = m_environment->DirectComment(key);
    return 1;
}

int CMemoryHost::InputDirectComment(ILWindowId view, std::string_view address, std::string_view comment)
{
    std::string old;
    if (GetDirectComment(view, address, old) < 0) {
        return 0;
    }
    m_storedDirectComments[VorbelUpperAddress(address)] = std::string(comment);
    return 1;
}
