/*
 * Bridges the engines to the program. GetServices packs pointers to this object, its PLC link and
 * the application's name maps, and later calls come back through the interface overrides as
 * prompts, a tick update or frame messages.
 */
#include "app/CAppEngineServices.h"

#include "app/CSimulatorApp.h"
#include "platform/doc/CMsgTarget.h"
#include "platform/ui/CWinAppBase.h"
#include "platform/doc/MessageIds.h"

// The cast leaves m_pSimApp null for an app of another class. m_pSimApp must stay declared before
// m_plcLink, whose initialiser reads it.
CAppEngineServices::CAppEngineServices(CMsgTarget& frame, CWinAppBase* app)
    : m_frame(frame), m_pApp(app), m_pSimApp(dynamic_cast<CSimulatorApp*>(app)),
      m_plcLink(m_pSimApp ? m_pSimApp->GetInstallFolder() : std::string(), this, this)
{
}

CSimEngineServices CAppEngineServices::GetServices()
{
    // The bundle holds bare pointers into this object, so this object must outlive whoever uses
    // them.
    CSimEngineServices services;
    services.m_pNameMaps = m_pSimApp ? &m_pSimApp->GetNameMaps() : nullptr;
    services.m_pHost = this;
    services.m_pFaultSink = this;
    services.m_pPlcLink = &m_plcLink;
    return services;
}

void CAppEngineServices::ShowMessage(const std::string& text)
{
    if (m_pApp)
        m_pApp->GetPrompt().ShowInfo(text);
}

void CAppEngineServices::SetSimulationFlag(std::int32_t value)
{
    if (m_pSimApp)
        m_pSimApp->SetSimulationFlag(value);
}

void CAppEngineServices::PostFault(std::int32_t code)
{
    m_frame.PostMessage(ZarvoMsg::SimulationFault, static_cast<std::uint32_t>(code), 0);
}

void CAppEngineServices::SendFault(std::int32_t code)
{
    m_frame.SendMessage(ZarvoMsg::SimulationFault, static_cast<std::uint32_t>(code), 0);
}

void CAppEngineServices::ShowErrorBox(const std::string& text)
{
    if (m_pApp)
        m_pApp->GetPrompt().ShowError(text);
}
