/*
 * Forwards the schematic views' requests to the application. The main frame is fetched again and
 * tested on each call that needs it, so status bar and print-preview requests do nothing without a
 * frame, while the simulation state and the prompt come straight from the application.
 */
#include "app/CAppSchematicHost.h"

#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"

bool CAppSchematicHost::IsSimulating() const
{
    return m_app.IsSimulating();
}

std::int32_t CAppSchematicHost::GetSimulationTick() const
{
    return m_app.GetSimulationFlag();
}

void CAppSchematicHost::ShowCursorPos(CPoint point)
{
    if (CMainFrame* frame = m_app.GetMainFrame())
        frame->ShowCursorPos(point.x, point.y);
}

void CAppSchematicHost::SetZoomText(int nPercent)
{
    if (CMainFrame* frame = m_app.GetMainFrame())
        frame->SetZoomText(nPercent);
}

void CAppSchematicHost::ShowActiveZoom()
{
    if (CMainFrame* frame = m_app.GetMainFrame())
        frame->ShowActiveZoom();
}

void CAppSchematicHost::SetPrintMode(bool bOn)
{
    if (CMainFrame* frame = m_app.GetMainFrame())
        frame->SetPrintPreview(bOn);
}

IUserPrompt* CAppSchematicHost::GetPrompt()
{
    return &m_app.GetPrompt();
}
