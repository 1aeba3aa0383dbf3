#pragma once
// What the main frame's simulation clock asks of the drawings it runs. A schematic view and a
// real-wiring frame each start, step and stop the engine of their document; the clock calls them in
// the order of its document maps every 100 ms tick. The clock finds a schematic view as the first
// view of a schematic document and a wiring frame as the active drawing window, so the editors only
// derive from these interfaces; tests put fakes in their place.
#include <string>
#include <vector>

class ISimulatedView {
public:
    virtual ~ISimulatedView() = default;

    // Prepares and starts the engine of the view's document; false when it cannot run, and the view
    // is then not simulating.
    virtual bool StartSimulation() = 0;
    // One engine step.
    virtual void StepSimulation() = 0;
    // Stops the engine: objects return to their states at start, media stop, the view repaints.
    virtual void StopSimulation() = 0;
    // The shared drawing tool becomes the push tool, with which switches are operated during a run.
    virtual void SetPushTool() = 0;
    // The shared drawing tool becomes the select tool.
    virtual void OnSelectTool() = 0;
    virtual void ClearSelection() = 0;
};

class ISimulatedFrame {
public:
    virtual ~ISimulatedFrame() = default;

    // Starts the simulation of the frame's active view; false when it cannot run.
    virtual bool StartSimulation() = 0;
    virtual void StepSimulation() = 0;
    // Stops it, restores the editing state and stops every sound of the drawing.
    virtual void StopSimulation() = 0;
    // The names of the drawing's switches that stand otherwise than at the start of the run (held,
    // flipped or turned by the learner), which the timing chart draws on. None by default.
    virtual std::vector<std::string> GetOperatedSwitchNames() { return {}; }
};
