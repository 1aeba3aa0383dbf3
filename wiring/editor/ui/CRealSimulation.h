#pragma once
// How a wiring frame drives the simulation engine of its document: the devices of the drawing
// handed to the engine, start, one step and stop. It keeps no state; the frame makes one for each
// call. The view is the engine's repaint target and may be null (nothing is repainted then).
class CRealDoc;
class ISimView;

class CRealSimulation {
public:
    virtual ~CRealSimulation() = default;

    // Empties the engine's object list and lets every object of the drawing add its devices to it.
    void PrepareDeviceList(ISimView* view, CRealDoc& document);
    // The device list, then the engine's start; 0 when the engine refused to start.
    int StartEngine(ISimView* view, CRealDoc& document);
    // The engine's stop, then the whole view is repainted.
    void StopEngine(ISimView* view, CRealDoc& document);
    void StepEngine(ISimView* view, CRealDoc& document);
};
