// The plug-in's monitoring exports.
#include "ileditor/plugin/CTarquilPlugin.h"

#include "ileditor/shell/CILStateLock.h"
#include "ileditor/monitor/ILMonitor.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"

bool CTarquilPlugin::StrTypeDef(const ILMonitorEntry* entry, std::size_t available, std::string& text)
{
    return ::StrTypeDef(m_host, entry, available, text);
}

std::uint32_t CTarquilPlugin::GetILInstanceName(ILWindowId window, std::string& instance)
{
    // For an unknown window, or one whose state cannot be locked, the result is 0 and instance
    // keeps its old text.
    if (m_windows.find(window) == m_windows.end()) {
        return 0;
    }
    // The lock lasts until the return, so the name and the resource number come from the same
    // locked state.
    CILStateLock lock(m_host, window);
    if (!lock.State()) {
        return 0;
    }
    instance = ILGetText(lock.State()->instanceName);
    return lock.State()->resourceNo;
}

std::string CTarquilPlugin::ExtractArrayVar(std::string_view operand)
{
    return ::ExtractArrayVar(operand);
}
