#pragma once
// What the wiring objects need of the parts around them: the application and its main window, the
// wiring view and document an object is drawn in, the internal devices inside a part, and the part
// kinds. The application, the wiring editor, the devices and the part kinds implement these; tests
// implement them with small fakes. The object model stays free of widgets and of the folders above
// it: dialogs, sounds, cursors and the object tree are reached only through these calls.
#include "model/DrawServices.h"
#include "platform/geometry/CGeometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CArchive;
class CCircuitObj;
class CObj;
class CPort;
class QCursor;
class QPainter;

// The wiring document as its objects see it.
class IWiringDocument : public IRealDocument {
public:
    // Appends the object to the document's object tree as a root with all links 0; the tree owns it
    // from then on. Returns the object.
    virtual CObj* AddRootObject(std::unique_ptr<CObj> object) = 0;
};

// The wiring view an object is drawn, hit-tested or wired in. The scroll and zoom operations of the
// base come from the view's command processor.
class IRealView : public IWiringView {
public:
    // The view's document, or null while it has none.
    virtual IWiringDocument* GetWiringDocument() = 0;
    // Invalidates the area (device units) with erasing and repaints it at once.
    virtual void InvalidateDeviceRect(const CRect& rect) = 0;

    // The view's current settings for new shapes and texts.
    virtual std::int32_t GetLineType() const = 0;
    virtual COLORREF GetLineColor() const = 0;
    virtual std::int32_t GetLineWidth() const = 0;
    virtual COLORREF GetFillColor() const = 0;
    virtual std::string GetFontSize() const = 0; // decimal text
    virtual std::int32_t GetBold() const = 0;    // 400 or 700
    virtual std::int32_t GetItalic() const = 0;
    virtual std::int32_t GetUnderline() const = 0;
    virtual std::string GetFontName() const = 0;
    virtual COLORREF GetTextColor() const = 0;
};

// The application and its main window.
class IWiringHost {
public:
    virtual ~IWiringHost() = default;
    // Sounds are played only through the main window; without one nothing sounds.
    virtual bool HasMainWindow() const = 0;
    // Starts sound effect 0 to 8; the handle of the playing sound, 0 while effects are off.
    virtual std::int32_t PlaySound(int effect) = 0;
    // Stops that sound; a handle the player does not hold is ignored.
    virtual void StopSound(std::int32_t handle) = 0;
    // The active view of the main window's active child frame when it is a wiring view, else null.
    virtual IRealView* GetActiveRealView() = 0;
    // A message the user confirms (an OK box).
    virtual void ShowMessage(const std::string& text) = 0;
    // A message found while painting or dragging: shown without stopping the paint (a modal box
    // there would repaint into itself).
    virtual void ReportMessage(const std::string& text) = 0;
    // The text-insert dialog with the text to start from; nullopt when cancelled.
    virtual std::optional<std::string> AskText(const std::string& text) = 0;
    // Makes the cursor the mouse cursor over the wiring view.
    virtual void SetCursor(const QCursor& cursor) = 0;
};

// An internal device of a part, as the element base drives it. The device classes implement it
// beside their circuit-object base.
class ICirDevice {
public:
    virtual ~ICirDevice() = default;
    // The circuit object the engine steps: name, ratings, present values, terminals.
    virtual CCircuitObj& GetCircuitObj() = 0;
    // The device's record: the circuit-object record, then its own values.
    virtual void SerializeDevice(CArchive& ar) = 0;
    virtual void SetDisabled(std::int32_t flag) = 0;
    // Recomputes the device's area and its terminal positions for the part's rectangle and angle.
    virtual void PlaceTerminals(int angle, const CRect& partRect, const CRect& circuitRect) = 0;
    // The first terminal whose 15 x 15 box (centre +-7) holds the point, its box written to box when
    // given; null when none.
    virtual CPort* HitTerminal(CPoint point, CRect* box) = 0;
    // Draws the device's symbol in its area, red while simulating and energised.
    virtual void DrawDevice(std::int32_t simulating, QPainter& dc, int angle) = 0;
    // Copies the values of a device of the same class.
    virtual void CopyDeviceFrom(ICirDevice& source) = 0;
    // Everything of this device that a picture of its part reads during a run (its own symbol, the
    // part's internal circuit, a value the part writes beside it), folded into one number: the
    // wiring view repaints a part when the number of one of its devices changes, so a field a
    // painting reads and this leaves out keeps its old look on screen.
    virtual std::uint64_t GetLookKey() = 0;
};

// Makes the part kinds (1 to 79) with the flags their constructors take.
class IPartKindFactory {
public:
    virtual ~IPartKindFactory() = default;
    // Null for a kind it does not make.
    virtual std::unique_ptr<CObj> CreatePart(int kind, int withName, int initialState) = 0;
};
