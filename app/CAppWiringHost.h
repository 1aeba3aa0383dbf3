#pragma once
// The application as the wiring objects see it: sounds through the main frame's player, the active
// wiring view of the main frame, the application's prompt for messages and the text dialog.
// Installed by start-up on the application's wiring context for the life of the main frame.
//
// Ownership: the application is used, not owned.
#include "wiring/objects/WiringServices.h"

class CSimulatorApp;

class CAppWiringHost : public IWiringHost {
public:
    explicit CAppWiringHost(CSimulatorApp& app) : m_app(app) {}

    bool HasMainWindow() const override;
    std::int32_t PlaySound(int effect) override;
    void StopSound(std::int32_t handle) override;
    IRealView* GetActiveRealView() override;
    void ShowMessage(const std::string& text) override;
    // Shown once the current paint or drag has returned to the event loop.
    void ReportMessage(const std::string& text) override;
    std::optional<std::string> AskText(const std::string& text) override;
    void SetCursor(const QCursor& cursor) override;

private:
    CSimulatorApp& m_app;
};
