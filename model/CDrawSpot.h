#pragma once
// One dot of the page grid of a wiring view: a circle, rectangle, triangle or single pixel around
// a centre point.
#include "model/GdiRecords.h"
#include "platform/archive/CObject.h"
#include "platform/geometry/CGeometry.h"

#include <cstdint>

class CArchive;
class QPainter;

class CDrawSpot : public CObject {
    DECLARE_SERIAL(CDrawSpot)
public:
    enum Shape : std::int32_t { shapeEllipse = 0, shapeRectangle = 1, shapeTriangle = 2, shapePixel = 3 };

    CDrawSpot() = default;

    void Serialize(CArchive& ar) override;

    // A negative coordinate becomes 0.
    void SetPosition(int x, int y);
    // Draws the dot. Returns false when nothing could be drawn because an ellipse has unequal half
    // extents; the caller reports that once with kUnequalAxesMessage, never per dot or while
    // painting.
    bool Draw(QPainter& dc);

    static constexpr const char* kUnequalAxesMessage = "x,y축의 길이가 서로 다릅니다.";

    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
    std::int32_t m_nHalfWidth = 1;
    std::int32_t m_nHalfHeight = 1;
    std::int32_t m_nShape = shapePixel;
    std::int32_t m_nPenStyle = PS_SOLID;
    COLORREF m_crPen = 0;
    std::int32_t m_nPenWidth = 1;
    std::int32_t m_nReserved = 0; // stored, not drawn
    COLORREF m_crFill = RGB(128, 128, 128);
};
