// The stand-in environment's services for the entry boxes and dialogs: comments of direct addresses.
#include "ileditor/vorbel/CILEnvironment.h"
#include "ileditor/vorbel/CMemoryHost.h"
#include "platform/text/CodePage.h"

#include <string>
#include <vector>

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

int CMemoryHost::ListFunDlg(ILWindowId, QWidget*, std::uint32_t& value)
{
    ++m_functionListsShown;
    if (m_functionChoice < 0 || static_cast<std::size_t>(m_functionChoice) >= FunctionNames().size())
        return 0;
    value = static_cast<std::uint32_t>(m_functionChoice);
    return 1;
}

int CMemoryHost::ListFBDlg(ILWindowId, QWidget*, std::uint32_t& value)
{
    ++m_functionBlockListsShown;
    if (m_functionBlockChoice < 0 || static_cast<std::size_t>(m_functionBlockChoice) >= FunctionBlockNames().size())
        return 0;
    value = static_cast<std::uint32_t>(m_functionBlockChoice);
    return 1;
}

std::vector<std::string> CMemoryHost::FunctionNames() const
{
    std::vector<std::string> names;
    if (const CILEnvironment* environment = GetEnvironment())
        for (const auto& function : environment->GetFunctions())
            names.push_back(Cp949ToUtf8(function.name));
    return names;
}

std::vector<std::string> CMemoryHost::FunctionBlockNames() const
{
    std::vector<std::string> names;
    if (const CILEnvironment* environment = GetEnvironment())
        for (const auto& block : environment->GetFunctionBlocks())
            names.push_back(Cp949ToUtf8(block.name));
    return names;
}
