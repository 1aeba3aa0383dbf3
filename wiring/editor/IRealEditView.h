#pragma once
// What the wiring document and the command processor need of a wiring view and of the windows
// around it. The wiring view (a widget) implements IRealEditView and the wiring frame or the
// application implements IRealEditorHost; tests implement both with small fakes, so the document
// and the command processor are built and tested without widgets.
//
// Feedback of drags (moved outlines, the rubber band, the wire being drawn) is not drawn by the
// processor's mouse handlers: they keep it as state, ask the view to repaint, and the view paints
// it after the drawing through CCommand_m::DrawFeedback.
#include "platform/geometry/CGeometry.h"
#include "wiring/objects/WiringServices.h"

#include <cstdint>
#include <string>
#include <vector>

class CObj;
class CObjInfo;
class CRealDoc;
class IUserPrompt;

class IRealEditView : public IRealView {
public:
    // The view's document, or null while it has none.
    virtual CRealDoc* GetRealDoc() = 0;
    // The page size or zoom changed: the view re-sizes its scroll area (its initial update).
    virtual void OnInitialUpdate() = 0;
    // The spacing of the view's dot grid, page units.
    virtual void SetGridSpacing(int x, int y) = 0;
    // Scroll position (device units) and client extent (pixels).
    virtual CPoint GetScrollPosition() const = 0;
    virtual CSize GetClientSize() const = 0;
    // Where page point (0, 0) lies in the client area, for a view that decides it itself (one that
    // centres a page narrower than its window): the processor's conversions then follow the view's
    // painting exactly. False leaves it to the processor: minus the scroll position on each axis
    // where the zoomed page is at least the client extent.
    virtual bool GetClientPageOrigin(CPoint& origin) const
    {
        (void)origin;
        return false;
    }
    // Repaints the whole view.
    virtual void RedrawAll() = 0;
    // True when this view is the active view of the main window's active child frame.
    virtual bool IsActiveView() const = 0;
    // The mouse cursor lies strictly inside the view's client area.
    virtual bool IsCursorInClient() const = 0;
    // Client point to screen point (context menus).
    virtual CPoint ClientToScreen(CPoint client) const = 0;
    // A notice the window keeps on the sheet (the "On Simulation" and "On DrawingLine" markers): no
    // part of the drawing, so no press, release or selection reaches it.
    virtual bool IsNotice(const CObj* object) const
    {
        (void)object;
        return false;
    }
};

// One record of the main window's parts list, as loading it into a drawing uses it.
struct SRealPartListEntry {
    std::string displayName; // CP949; the part kind's display name
    std::string name;        // CP949; the part's own name
    double maxCurrent = 0;
    double maxVoltage = 0;
    double power = 0;
    double current = 0;
    double voltage = 0;
    double setValue = 0;
    double x = 0; // top-left corner, page units
    double y = 0;
};

class IRealEditorHost {
public:
    virtual ~IRealEditorHost() = default;
    // Message boxes and questions.
    virtual IUserPrompt& Prompt() = 0;
    // The property sheet "요소 속성창" for the kind on the record; true (the record changed) on OK.
    virtual bool EditProperties(int kind, CObjInfo& info) = 0;
    // The text entry dialog "문자열 삽입"; false when cancelled.
    virtual bool AskText(std::string& text) = 0;
    // The right-button menu at the screen point; commands go to the frame as menu commands do.
    virtual void ShowContextMenu(IRealEditView* view, CPoint screen) = 0;
    // Replaces the element description window by a new one showing the object.
    virtual void ShowDescription(CObj* object) = 0;
    // The page setup dialog on the document, modal.
    virtual void OpenPageSetup(CRealDoc* document, IRealEditView* view) = 0;
    // The main window's parts list, in its order.
    virtual std::vector<SRealPartListEntry> GetPartList() = 0;
    // The status-bar progress bar.
    virtual void BeginProgress(const std::string& text, int maximum) = 0;
    virtual void StepProgress() = 0;
    virtual void EndProgress() = 0;
};
