#pragma once
// What schematic elements and wires need of the schematic document and view that hold them. The
// schematic editor implements these; tests implement them with small fakes. The model stays free
// of widgets: dialogs, undo commands and repainting are reached only through these calls.
#include "model/DrawServices.h"
#include "platform/archive/CArchive.h"
#include "platform/geometry/CGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CElectricObj;
class CWireObj;

// The schematic document as its elements and wires see it.
class IElementDocument : public IDrawDocument {
public:
    // Every wire in the order it was added; the wires belong to the document's object tree.
    virtual std::vector<CWireObj*>& GetWireList() = 0;
    // Points of the drawing tools are rounded to this step on each axis (5, 5 by default).
    virtual CSize GetSnapStep() const = 0;
};

// Told whenever anything that decides where an element paints changes: its symbol or label
// rectangle, its turn, its name, its primitives or its terminals. The document's object tree
// watches each of its roots this way to keep its index of where they lie.
class IElementAreaWatcher {
public:
    virtual void OnElementAreaChanged(CElectricObj* element) = 0;

protected:
    ~IElementAreaWatcher() = default;
};

// An archive that loads or stores a schematic carries its document in m_pDocument as an
// IElementDocument pointer. Always go through these two so the pointer keeps its type.
inline void SetArchiveElementDocument(CArchive& ar, IElementDocument* document)
{
    ar.m_pDocument = document;
}
inline IElementDocument* GetArchiveElementDocument(const CArchive& ar)
{
    return static_cast<IElementDocument*>(ar.m_pDocument);
}

// The setting dialogs an element opens; the view runs them (they are widgets).
enum class ElementDialog {
    timer,          // CTimerSetDlg
    counter,        // CCounterSetDlg
    general,        // CGeneralSettingDlg
    property,       // CElementPropertyDlg
    floatlessLevel, // CFloatlessSwitchDlg: the chosen level becomes the set value
    temperature,    // CTemperatureSetDlg: the chosen temperature becomes the accumulator
    sensorInput,    // CSensorInputDlg: the chosen ON/OFF becomes the state
};

// The schematic view as its elements and wires see it.
class IElementView : public IDrawView {
public:
    virtual bool IsActiveView() const = 0;
    virtual bool IsPrinting() const = 0;
    virtual bool IsSelected(const CObject* object) const = 0;
    virtual IElementDocument* GetElementDocument() = 0;
    // The application's simulation tick counter; the motor mark turns with it.
    virtual std::int32_t GetSimulationFlag() const = 0;

    // Repaints the area the element covers now, erasing it first.
    virtual void InvalidateObject(CElectricObj* object) = 0;
    // Repaints the whole view.
    virtual void InvalidateView(bool erase) = 0;
    // Repaints a rectangle in page units.
    virtual void InvalidatePageRect(const CRect& rect, bool erase) = 0;

    // The preview of a wire being drawn, in page units: a polyline drawn over the picture with the
    // given pen width in red; an empty polyline takes the preview away.
    virtual void ShowRubberBand(const std::vector<CPoint>& polyline, int penWidth) = 0;

    virtual void ClearSelection() = 0;
    // Window point to page point.
    virtual CPoint ClientToDoc(CPoint point) = 0;
    // Adds the object to the document through an undoable insert command (code 10001), which
    // becomes the view's current command and is executed; returns the object, now the document's.
    virtual CElectricObj* InsertObject(std::unique_ptr<CElectricObj> object) = 0;

    // In-place editing of a text shape, at the page point with the shape's text.
    virtual void BeginTextEdit(CPoint topLeft, const std::string& text, CElectricObj* shape) = 0;
    // Runs a setting dialog modally for the element: loads it from the element and, on OK, stores
    // the values back and returns true. Cancel changes nothing and returns false.
    virtual bool RunElementDialog(ElementDialog dialog, CElectricObj& element) = 0;
};
