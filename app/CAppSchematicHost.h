#pragma once
// The application as the schematic views see it: the main frame's simulating flag and the run's
// tick counter, its status bar, its print-preview flag and the application's prompt. Installed by
// start-up for the life of the main frame.
//
// Ownership: the application is used, not owned.
#include "schematic/ui/CSchematicHost.h"

class CSimulatorApp;

class CAppSchematicHost : public ISchematicHost {
public:
    explicit CAppSchematicHost(CSimulatorApp& app) : m_app(app) {}

    bool IsSimulating() const override;
    std::int32_t GetSimulationTick() const override;
    void ShowCursorPos(CPoint point) override;
    void SetPrintMode(bool bOn) override;
    void SetZoomText(int nPercent) override;
    void ShowActiveZoom() override;
    IUserPrompt* GetPrompt() override;

private:
    CSimulatorApp& m_app;
};
