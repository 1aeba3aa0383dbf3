#pragma once
// The drawing operations objects call while a schematic is exported (the DXF writer implements
// them), the coordinate transform handed along with them, and the style records they take.
// Coordinates and rectangles are schematic units; every operation returns 1 when everything it
// wrote succeeded and 0 otherwise, and 0 without writing when a style or transform is missing.
#include "platform/geometry/CGeometry.h"

#include <cstdint>
#include <string>

// Colour, line width and fill of one shape. The line width is carried but not used by the writer.
struct CDxfShapeStyle {
    COLORREF m_crColor = 0;
    double m_dLineWidth = 1.0;
    std::int32_t m_bFilled = 0;
    std::string m_strLayer = "0";
};

// Text style name and text height.
struct CDxfTextStyle {
    std::string m_strName;
    double m_dHeight = 0.0;
};

// Maps schematic coordinates (y down) to drawing coordinates (y up) on a page or inside a block.
class CDrawingTransform {
public:
    enum Role { roleBlock = 1, rolePage = 2 };
    virtual ~CDrawingTransform() = default;
    // 1 the block transform, 2 the page transform, anything else null.
    virtual CDrawingTransform* GetByRole(int role) = 0;
    virtual double GetWidth() const = 0;
    virtual double GetHeight() const = 0;
    virtual void SetSize(double width, double height) = 0;
    // The page transform moves the rectangle by the origin's top-left; the block transform does not.
    virtual void OffsetRect(const CRect& origin, CRect& rect) = 0;
};

class CDrawingOutput {
public:
    virtual ~CDrawingOutput() = default;
    virtual std::int32_t WriteHeader() { return 1; }
    virtual std::int32_t Finish() { return 1; }
    virtual std::int32_t BeginBlock(const std::string& name, const CDxfShapeStyle* style, const CRect& rect, int angle,
                                    std::int32_t flags, CDrawingTransform* transform) = 0;
    virtual std::int32_t EndBlock() = 0;
    virtual std::int32_t Line(const CDxfShapeStyle* style, int x1, int y1, int x2, int y2,
                              CDrawingTransform* transform) = 0;
    virtual std::int32_t Rectangle(const CDxfShapeStyle* style, const CRect& rect, CDrawingTransform* transform) = 0;
    virtual std::int32_t RoundRectangle(const CDxfShapeStyle* style, const CRect& rect, int cornerWidth,
                                        int cornerHeight, CDrawingTransform* transform) = 0;
    virtual std::int32_t HalfEllipse(const CDxfShapeStyle* style, const CRect& rect, CDrawingTransform* transform) = 0;
    virtual std::int32_t Ellipse(const CDxfShapeStyle* style, const CRect& rect, CDrawingTransform* transform) = 0;
    virtual std::int32_t Text(const std::string& text, const CDxfTextStyle* style, const CRect& rect,
                              const COLORREF* colour, CDrawingTransform* transform) = 0;
    virtual std::int32_t DeferredText(const std::string& text, const CDxfTextStyle* style, const CRect& rect,
                                      const COLORREF* colour, CDrawingTransform* transform) = 0;
    // The end codes are the line-end codes of decorated lines (16 none ... 242 notched arrow).
    virtual std::int32_t LineWithEnds(const CDxfShapeStyle* style, int x1, int y1, int x2, int y2,
                                      std::int32_t firstEnd, std::int32_t secondEnd, CDrawingTransform* transform) = 0;
};
