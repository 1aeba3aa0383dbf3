#pragma once
// What the drawing primitives, the dot grid and the wiring painters need of the editors that hold
// them. The schematic document and view and the wiring document and view implement these; tests
// implement them with small fakes.
#include "platform/geometry/CGeometry.h"

class CObject;
class QPainter;

// The document that owns a primitive: it repaints its views and keeps the modified flag.
class IDrawDocument {
public:
    virtual ~IDrawDocument() = default;
    // Repaint every view of the document; hint 1 with the primitive says only that object changed.
    virtual void UpdateAllViews(int hint, CObject* hintObject) = 0;
    virtual void SetModifiedFlag(bool modified = true) = 0;
};

// The view a primitive is drawn in or edited through.
class IDrawView {
public:
    virtual ~IDrawView() = default;
    // Zoom of the view in percent (100 for a new schematic view); decides the size of handle marks.
    virtual int GetZoomPercent() const = 0;
};

// The real-wiring document, as the dot grid and the terminal marks of wiring parts use it.
class IRealDocument {
public:
    virtual ~IRealDocument() = default;
    // Page extent in logical units; never negative.
    virtual CSize GetPageSize() = 0;
};

// The real-wiring view's command processor, as the terminal marks of wiring parts use it: it
// scrolls the painter's origin and scales rectangles by the document's zoom factor.
class IWiringView {
public:
    virtual ~IWiringView() = default;
    // Shifts the painter's origin by the scroll position on each axis where the zoomed page is
    // larger than the view; returns the shift applied.
    virtual CPoint ApplyScrollOffset(QPainter& dc) = 0;
    // Each coordinate multiplied by the zoom factor, truncated toward zero.
    virtual CRect ScaleRect(const CRect& rect) = 0;
    virtual void ResetWindowOrg(QPainter& dc) = 0;
};
