#pragma once
// What every schematic engine of a run uses of the program: the application's named states (so
// contacts in one drawing follow coils in another), its tick counter and message boxes, the fault
// reports that go to the main frame's fault message, and the program's one link to the PLC
// simulator. The main frame owns one and hands it to each engine before the engine starts.
//
// Ownership: the frame and the application are used, not owned; the PLC link is owned.
#include "model/CPlcSimLink.h"
#include "model/IFaultSink.h"
#include "model/SimEngineServices.h"

#include <cstdint>
#include <string>

class CMsgTarget;
class CSimulatorApp;
class CWinAppBase;

class CAppEngineServices : public ISimEngineHost, public IFaultSink, public IPlcLinkShell {
public:
    // app may be null (no name maps, no tick counter, no boxes).
    CAppEngineServices(CMsgTarget& frame, CWinAppBase* app);
    CAppEngineServices(const CAppEngineServices&) = delete;
    CAppEngineServices& operator=(const CAppEngineServices&) = delete;

    CSimEngineServices GetServices();

    // ---- ISimEngineHost ----
    void ShowMessage(const std::string& text) override;
    void SetSimulationFlag(std::int32_t value) override;
    // ---- IFaultSink: both arrive as the frame's fault message ----
    void PostFault(std::int32_t code) override;
    void SendFault(std::int32_t code) override;
    // ---- IPlcLinkShell ----
    void ShowErrorBox(const std::string& text) override;

private:
    CMsgTarget& m_frame;
    CWinAppBase* m_pApp;
    CSimulatorApp* m_pSimApp;
    CPlcSimLink m_plcLink;
};
