// The plug-in's debugging export.
#include "ileditor/plugin/CTarquilPlugin.h"

#include "ileditor/debug/ILDebug.h"

// An id this plug-in holds no window for answers 0 before the debugging code is reached, leaving
// line as the caller set it.
int CTarquilPlugin::GetBreakPoint(int how, ILWindowId window, std::uint32_t& line, const std::string& instance,
                                  std::uint32_t resource)
{
    if (m_windows.find(window) == m_windows.end()) {
        return 0;
    }
    return ::GetBreakPoint(m_host, how, window, line, instance, resource);
}
