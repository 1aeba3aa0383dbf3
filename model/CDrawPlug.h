#pragma once
// Terminal circle of a symbol. Only kind 5 is drawn, tested and exported; the owning element builds
// one terminal at the centre of each plug of its terminal list. The plug tool and library symbols
// set kind 5 after construction.
#include "model/CDrawRoundedShape.h"

class CDrawPlug : public CDrawRoundedShape {
    DECLARE_SERIAL(CDrawPlug)
public:
    CDrawPlug();
    explicit CDrawPlug(const CRect& position); // kind 2, roundness (16, 16), like CDrawRect

    void Serialize(CArchive& ar) override;

    void Draw(QPainter& g, const CRect& rcElement, IDrawView* view, COLORREF colour) override;
    void DrawGdi(QPainter& dc, int dx, int dy) override;
    bool Intersects(const CRect& rect, int angle) override;
    std::unique_ptr<CDrawObj> Clone() const override;
    std::int32_t WriteDxf(CDrawingOutput& writer, const CRect& rcElement, CDrawingTransform* transform,
                          COLORREF colour) override;
};
