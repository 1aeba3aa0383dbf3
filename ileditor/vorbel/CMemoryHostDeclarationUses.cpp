// CMemoryHost: whether a change of one of a program's declarations (or its removal, or a fresh
// declaration) would leave a line that the entry would no longer take. The entry is asked itself,
// through the plug-in, with the change made for the question and taken back after it.
#include "ileditor/vorbel/CMemoryHost.h"

#include <algorithm>

std::vector<ILPlugin::RefusedLine> CMemoryHost::RefusedLines(ILWindowId window)
{
    if (!m_lineCheck || !HasWindow(window))
        return {};
    const bool was = m_asksNothing;
    m_asksNothing = true;
    std::vector<ILPlugin::RefusedLine> refused = m_lineCheck(window);
    m_asksNothing = was;
    return refused;
}

std::vector<std::uint32_t> CMemoryHost::LinesBrokenBy(ILWindowId window, std::string_view name,
                                                      const VorbelDeclaration* replacement)
{
    std::vector<std::uint32_t> broken;
    if (!m_lineCheck || !HasWindow(window))
        return broken;
    const std::vector<ILPlugin::RefusedLine> before = RefusedLines(window);
    const VariableList kept = SaveVariableList(window);
    if (SearchTable(window, name) >= 0)
        CMemoryHost::RemoveVariable(window, name);
    const bool declared =
        !replacement || DeclareVariable(window, name, replacement->kind, replacement->typeCode, replacement->fbType,
                                        replacement->arrayCount, replacement->elementType);
    const std::vector<ILPlugin::RefusedLine> after = declared ? RefusedLines(window) : before;
    RestoreVariableList(window, kept);
    // A line refused already for the same reason (a name no declaration file gave it) is not the
    // change's doing; one the change refuses otherwise is.
    for (const ILPlugin::RefusedLine& line : after)
        if (std::find(before.begin(), before.end(), line) == before.end())
            broken.push_back(line.line);
    return broken;
}
