#pragma once
// A drawn shape of a wiring drawing (kind 501): line, rectangle, rounded rectangle, ellipse or
// arrow, known by the command id of the drawing tool that made it. It shares the class information
// of CObj, so it passes the class test for CObj.
//
// Record: the CObj record, then brush colour, brush style, pen colour, pen style, pen width, shape.
#include "wiring/objects/CObj.h"

class CRectObj : public CObj {
public:
    // Shapes: the drawing tools' command ids.
    enum Shape : std::int32_t {
        kLine = 33014,
        kRectangle = 33016,
        kRoundRect = 33017,
        kEllipse = 33024,
        kArrow = 33030,
    };
    static constexpr const char* kBrushFailedText = "브러쉬를 생성할 수 없습니다.";
    static constexpr const char* kPenFailedText = "펜을 생성할 수 없습니다.";

    // Pen and fill follow the active wiring view's drawing settings when there is one.
    CRectObj();

    void Serialize(CArchive& ar) override;
    void Draw(QPainter& dc, IRealView* view) override;
    void MoveTo(const CRect& rect, int keepOffsets) override;
    void CopyFrom(CObj& source) override;

    virtual void SetShape(std::int32_t shape) { m_nShape = shape; }
    virtual std::int32_t GetShape() const { return m_nShape; }

    // The rubber band while a shape is drawn or resized, drawn with the not-xor raster operation
    // so that drawing it twice takes it away. A reset rectangle of (0, 0, 0, 0) starts a new band.
    void DrawTracking(QPainter& dc, IRealView& view, const CRect& resetRect);

    std::int32_t GetPenStyle() const { return m_nPenStyle; }
    void SetPenStyle(std::int32_t v) { m_nPenStyle = v; }
    COLORREF GetPenColor() const { return m_crPen; }
    void SetPenColor(COLORREF c) { m_crPen = c; }
    std::int32_t GetPenWidth() const { return m_nPenWidth; }
    void SetPenWidth(std::int32_t v) { m_nPenWidth = v; }
    std::int32_t GetBrushStyle() const { return m_nBrushStyle; }
    void SetBrushStyle(std::int32_t v) { m_nBrushStyle = v; }
    COLORREF GetBrushColor() const { return m_crBrush; }
    void SetBrushColor(COLORREF c) { m_crBrush = c; }
    // Moves through CObj's version, without a derived class's override.
    void MoveRect(const CRect& rect, int keepOffsets) { CObj::MoveTo(rect, keepOffsets); }

private:
    // Draws the shape into the rectangle; the arrow's head only when asked (the rubber band shows
    // an arrow as its dot and shaft).
    void DrawShape(QPainter& dc, const CRect& r, bool arrowHead, bool styledLine);
    // The pen style this drawing uses (the null pen for a zero width), or false after telling the
    // host which of brush or pen cannot be made.
    bool DrawingPenStyle(std::int32_t& penStyle) const;

    std::int32_t m_nShape = kRectangle;
    std::int32_t m_nPenStyle = 0;
    COLORREF m_crPen = 0;
    std::int32_t m_nPenWidth = 1;
    std::int32_t m_nBrushStyle = 0;
    COLORREF m_crBrush = 0xFFFFFF;
};

// The closed outline of an arrow head at the end (x2, y2) of a line from (x1, y1): apex, the two
// base corners, apex again. Nearly level lines get a level head, upright lines an upright one, other
// lines a head along the line; the apex lies 20 units beyond the end, the corners 5 to either side.
std::vector<CPoint> ArrowHeadOutline(int x1, int y1, int x2, int y2);
