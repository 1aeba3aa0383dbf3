#pragma once
// What the simulation engine asks of the program around it. The application (or a test) provides
// these; the engine uses them and owns none of them. A null pointer means "not there": no boxes, no
// tick counter, no fault reports, no named states shared with other documents, no PLC link.
#include <cstdint>
#include <string>

class CNameMaps;
class CPlcSimLink;
class IFaultSink;

// The window the engine repaints after every step.
class ISimView {
public:
    virtual ~ISimView() = default;
    // The whole view, without erasing the background.
    virtual void InvalidateSimulationView() = 0;
};

// The application shell as the engine sees it.
class ISimEngineHost {
public:
    virtual ~ISimEngineHost() = default;
    // A plain OK box with the program's title.
    virtual void ShowMessage(const std::string& text) = 0;
    // The application's simulation tick counter; the engine sets it to 0 when it stops.
    virtual void SetSimulationFlag(std::int32_t value) = 0;
};

struct CSimEngineServices {
    CNameMaps* m_pNameMaps = nullptr; // shared by every engine of a run
    ISimEngineHost* m_pHost = nullptr;
    IFaultSink* m_pFaultSink = nullptr; // also handed to every simulated object
    CPlcSimLink* m_pPlcLink = nullptr;  // the program's one link; its bits go to the objects
};
