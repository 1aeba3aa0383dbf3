#pragma once
// Base of the drawing primitives that make up the symbol of a schematic element: lines, rectangles,
// rounded rectangles, ellipses, half ellipses, terminal circles and texts. Coordinates are logical
// page units relative to the element's origin (the top-left corner of its symbol rectangle);
// library symbols live in a 90 x 90 cell that turns about (45, 45).
//
// Ownership: the element owns its primitives (its three lists); a primitive only uses its document.
#include "model/DrawServices.h"
#include "model/GdiRecords.h"
#include "platform/archive/CObject.h"
#include "platform/geometry/CGeometry.h"

#include <cstdint>
#include <memory>

#include <QtCore/qnamespace.h>

class CArchive;
class CDrawingOutput;
class CDrawingTransform;
class QPainter;

// Primitive kinds; the shape tool and the frame's format commands use the same numbers.
enum DrawShapeKind : std::int32_t {
    shapeLine = 1,
    shapeRectangle = 2,
    shapeRoundRect = 3,
    shapeEllipse = 4,
    shapePlug = 5,
    shapeNothing = 6,
    shapeHalfEllipse = 7,
    shapeText = 8,
    shapeArrowLine = 9,
};

// Tracker states of DrawTracker.
enum TrackerState : int { trackerNormal = 0, trackerSelected = 1, trackerActive = 2 };

class CDrawObj : public CObject {
    DECLARE_SERIAL(CDrawObj)
public:
    CDrawObj(); // for archive loading: empty position, defaults elsewhere
    explicit CDrawObj(const CRect& position);
    ~CDrawObj() override = default;

    void Serialize(CArchive& ar) override;

    virtual int GetHandleCount();
    virtual CPoint GetHandle(int nHandle);
    virtual Qt::CursorShape GetHandleCursor(int nHandle);
    virtual void SetLineColor(COLORREF colour);
    virtual void SetFillColor(COLORREF colour);
    // Draws with the element's world transform already set on the painter; rcElement is the
    // element's symbol rectangle and colour its drawing colour.
    virtual void Draw(QPainter& g, const CRect& rcElement, IDrawView* view, COLORREF colour);
    // The primitive's own pen and brush, moved by (dx, dy).
    virtual void DrawGdi(QPainter& dc, int dx, int dy);
    // Handle marks in the painter's current pen and brush.
    virtual void DrawTracker(QPainter& dc, int state, IDrawView* view, const CRect& rect, int angle);
    virtual void MoveTo(const CRect& position, IDrawView* view);
    // Selected: the number of the handle under the point, else 0. Not selected: 1 when the point
    // lies in the position (left and bottom inclusive, top and right exclusive), else 0.
    virtual int HitTest(CPoint point, IDrawView* view, bool selected);
    virtual bool Intersects(const CRect& rect, int angle);
    virtual void MoveHandleTo(int nHandle, CPoint point, IDrawView* view);
    virtual void OnOpen(IDrawView* view);
    virtual void OnEditProperties();
    // A copy of the shape: no document, angle 0.
    virtual std::unique_ptr<CDrawObj> Clone() const;
    virtual void SetRoundness(int x, int y);
    // Writes the primitive into an export; non-zero when an entity was written.
    virtual std::int32_t WriteDxf(CDrawingOutput& writer, const CRect& rcElement, CDrawingTransform* transform,
                                  COLORREF colour);

    // The 6 x 6 rectangle around handle n.
    CRect GetHandleRect(int nHandle, IDrawView* view);
    // Repaints the document's views with this primitive as the hint.
    void Invalidate();

    void SetDocument(IDrawDocument* document) { m_pDocument = document; }
    IDrawDocument* GetDocument() const { return m_pDocument; }
    const CRect& GetPosition() const { return m_position; }
    std::int32_t GetShape() const { return m_nShape; }
    void SetShape(std::int32_t kind) { m_nShape = kind; }

    CRect m_position; // may be unnormalised; a line runs from (left, top) to (right, bottom)
    IDrawDocument* m_pDocument = nullptr;
    std::int32_t m_bPen = 1; // 0: no outline
    LOGPEN m_logpen{PS_INSIDEFRAME, CPoint(1, 1), 0};
    std::int32_t m_bBrush = 0; // non-zero: filled
    LOGBRUSH m_logbrush{BS_SOLID, RGB(192, 192, 192), 0};
    std::int32_t m_nShape = 0; // primitive kind
    std::int16_t m_nAngle = 0; // kept in the record only; the element turns its primitives

protected:
    // Invalidate, then mark the document modified.
    void Changed();
    // The shared part of the handle cursors: 2, 6 north-south; 3, 7 north-east; 4, 8 west-east.
    static Qt::CursorShape SizeCursorOf(int nHandle);
    // Copies what Clone copies for the plain subclasses.
    void CopyStyleTo(CDrawObj& copy) const;
};
