// The stand-in environment's services for the entry boxes and dialogs: comments of direct addresses.
#include "ileditor/vorbel/CILEnvironment.h"
#include "ileditor/vorbel/CMemoryHost.h"
#include "platform/text/CodePage.h"

#include <string>
#include <vector>

namespace {
// Only the letters a to z change, whatever the locale, so "%mw10" and "%MW10" become one key.
// Reading and storing must both go through this.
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

// A comment stored through InputDirectComment hides the environment's own, even when it is empty.
// Returns 1 when one is found; otherwise -1, with the output left untouched.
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
    // Only an address that already has a comment, stored or from the environment, takes a new one.
    // The environment itself is not changed.
    if (GetDirectComment(view, address, old) < 0) {
        return 0;
    }
    m_storedDirectComments[VorbelUpperAddress(address)] = std::string(comment);
    return 1;
}

namespace {
// A list's scripted answer: the row set for it, when the list has that row; 0 (cancelled) otherwise.
int VorbelScriptedListChoice(int choice, std::size_t rows, std::uint32_t& value)
{
    // The negative test comes first, because the cast would turn -1 into a huge row number. With 3
    // rows, choice 2 is returned as the value and choice 3 counts as cancelled.
    if (choice < 0 || static_cast<std::size_t>(choice) >= rows)
        return 0;
    value = static_cast<std::uint32_t>(choice);
    return 1;
}
} // namespace

int CMemoryHost::ListFunDlg(ILWindowId, QWidget*, std::uint32_t& value)
{
    ++m_functionListsShown;
    return VorbelScriptedListChoice(m_functionChoice, FunctionNames().size(), value);
}

int CMemoryHost::ListFBDlg(ILWindowId, QWidget*, std::uint32_t& value, std::string_view instance)
{
    // RefusedLines sets this flag while it checks lines. Returning before the counter keeps such a
    // check from being recorded as a list shown.
    if (m_asksNothing)
        return 0;
    ++m_functionBlockListsShown;
    m_functionBlockListInstance = std::string(instance);
    return VorbelScriptedListChoice(m_functionBlockChoice, FunctionBlockNames().size(), value);
}

std::vector<std::string> CMemoryHost::FunctionNames() const
{
    std::vector<std::string> names;
    // Without an environment the list is empty, so ListFunDlg answers as cancelled for any choice.
    // The order is the environment's, and the chosen row is an index into it.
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
