#pragma once
// How a wiring frame drives the simulation engine of its document: the devices of the drawing
// handed to the engine, start, one step and stop. It keeps no state; the frame makes one for each
// call. The view is the engine's repaint target and may be null (nothing is repainted then).
#include <string>
#include <vector>

class CRealDoc;
class ISimView;

class CRealSimulation {
public:
    virtual ~CRealSimulation() = default;

    // Empties the engine's object list and lets every object of the drawing add its devices to it.
    void PrepareDeviceList(ISimView* view, CRealDoc& document);
    // The device list, then the engine's start; 0 when the engine refused to start. Every device
    // keeps the position it starts the run in.
    int StartEngine(ISimView* view, CRealDoc& document);
    // The engine's stop, then the whole view is repainted.
    void StopEngine(ISimView* view, CRealDoc& document);
    void StepEngine(ISimView* view, CRealDoc& document);
    // The names of the running drawing's switches (breaker poles and the contacts of the switches
    // the learner operates) that stand operated or on as their kinds name their states, each once,
    // in the engine's order; a sensor no hand operates, while it stands otherwise than at the start. The engine
    // publishes only the switches the push tool of a schematic operates, so these are what the timing chart reads for a
    // wiring run.
    std::vector<std::string> GetOperatedSwitchNames(CRealDoc& document) const;
};
