/*
 * Hands the stored block to a script host, which rewrites it in place.
 */
#include "platform/script/CScripProcess.h"

#include "platform/script/CScriptHost.h"

bool CScripProcess::Progress(const std::string& script)
{
    CScriptHost& host = m_pHost ? *m_pHost : CScriptHost::ForThisThread();
    m_strLastError.clear();
    return host.Run(script, m_block, &m_strLastError);
}
