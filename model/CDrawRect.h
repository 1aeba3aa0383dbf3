#pragma once
// Geometric primitive of a symbol: line (1), rectangle (2), rounded rectangle (3), ellipse (4),
// nothing (6) or half ellipse (7). Drawn in the element's colour with a 1-unit pen; its own pen
// and brush serve the plain device-context drawing and the export.
#include "model/CDrawRoundedShape.h"

class CDrawRect : public CDrawRoundedShape {
    DECLARE_SERIAL(CDrawRect)
public:
    CDrawRect();
    explicit CDrawRect(const CRect& position); // kind 2, roundness (16, 16)

    void Serialize(CArchive& ar) override;

    void Draw(QPainter& g, const CRect& rcElement, IDrawView* view, COLORREF colour) override;
    void DrawGdi(QPainter& dc, int dx, int dy) override;
    bool Intersects(const CRect& rect, int angle) override;
    std::unique_ptr<CDrawObj> Clone() const override;
    std::int32_t WriteDxf(CDrawingOutput& writer, const CRect& rcElement, CDrawingTransform* transform,
                          COLORREF colour) override;
};
