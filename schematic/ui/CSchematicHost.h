#pragma once
// What the schematic views and their tools ask of the application around them: the simulating flag
// and tick counter of the main frame, its status bar and message boxes, and the sound of the push
// tool. The main frame installs its own host; until then a quiet one answers (nothing simulates).
#include "platform/geometry/CGeometry.h"

#include <cstdint>
#include <string>

class IUserPrompt;

// A short tone; silent where no sound device exists.
class IBeeper {
public:
    virtual ~IBeeper() = default;
    virtual void Beep(int frequency, int milliseconds) = 0;
};

class ISchematicHost {
public:
    virtual ~ISchematicHost() = default;
    // The main frame's simulating flag: set between the start and the stop of a simulation.
    virtual bool IsSimulating() const { return false; }
    // Timer ticks since the start of the simulation; 0 while none runs.
    virtual std::int32_t GetSimulationTick() const { return 0; }
    // The pointer's page position for the status bar.
    virtual void ShowCursorPos(CPoint) {}
    // The main frame's print-mode flag (set while printing or previewing).
    virtual void SetPrintMode(bool) {}
    // The zoom box of the main toolbar shows the view's new percentage after zooming in or out.
    virtual void SetZoomText(int) {}
    // A view laid its page out afresh at its first showing or a new page size, which sets its zoom
    // again: the zoom box shows the zoom of the window in front, whichever that is.
    virtual void ShowActiveZoom() {}
    // Where messages and the element dialogs' messages go; null: a plain message box.
    virtual IUserPrompt* GetPrompt() { return nullptr; }
    virtual IBeeper& GetBeeper();
};

// The host every schematic view uses; never null. Not owned; the caller keeps it alive while set.
ISchematicHost& GetSchematicHost();
void SetSchematicHost(ISchematicHost* host);
