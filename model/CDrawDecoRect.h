#pragma once
// The primitive of a free shape drawn by the user: line (1), arrow line (9), rectangle (2), rounded
// rectangle (3), ellipse (4), half ellipse (7) or text box (8). Unlike the plain primitives it draws
// with its own line colour and width, dash style, fill, arrow heads and caption font.
//
// Base fields with a meaning of their own here: pen style is the dash style, pen width y the line
// width in world units, pen colour the line colour, brush flag and colour the fill; the pen flag is
// used only by the export and pen width x only by the hit test of lines.
#include "model/CDrawRoundedShape.h"

#include <string>

#include <QPointF>

class QPen;

// Line-end codes of decorated lines.
enum LineCapCode : std::int32_t {
    capNone = 16,
    capSquare = 17,
    capCircle = 18,
    capDiamond = 19,
    capArrow = 20,
    capOpenArrow = 241,
    capNotchedArrow = 242,
    capNoneAlt = 255, // treated as none
};

// Dash styles held in the pen style.
enum DecoDashStyle : std::uint32_t {
    dashSolid = 0,
    dashDash = 1,
    dashDot = 2,
    dashDashDot = 3,
    dashDashDotDot = 4,
    dashCustom = 5
};

// Text alignment of the caption.
enum DecoTextAlign : std::int32_t { alignNear = 0, alignCenter = 1, alignFar = 2 };

// The heads a decorated line is drawn with: cap codes and width scales, 16 meaning none.
struct CDecoLineCaps {
    std::int32_t m_nStartCap = capNone;
    std::int32_t m_nEndCap = capNone;
    std::int32_t m_nStartScale = 1;
    std::int32_t m_nEndScale = 1;
};

class CDrawDecoRect : public CDrawRoundedShape {
    DECLARE_SERIAL(CDrawDecoRect)
public:
    CDrawDecoRect();
    explicit CDrawDecoRect(const CRect& position); // kind 2

    void Serialize(CArchive& ar) override;

    void Draw(QPainter& g, const CRect& rcElement, IDrawView* view, COLORREF colour) override;
    void DrawGdi(QPainter& dc, int dx, int dy) override; // does nothing
    void DrawTracker(QPainter& dc, int state, IDrawView* view, const CRect& rect, int angle) override;
    bool Intersects(const CRect& rect, int angle) override;
    std::unique_ptr<CDrawObj> Clone() const override;
    void SetRoundness(int x, int y) override;
    std::int32_t WriteDxf(CDrawingOutput& writer, const CRect& rcElement, CDrawingTransform* transform,
                          COLORREF colour) override;

    // Which heads a line shows: 0 both, 1 only the start, 2 only the end, 3 or more neither.
    // The heads are drawn by DrawLineWithCaps, so the choice goes into a caps record instead of onto
    // the pen.
    virtual void ApplyLineCaps(CDecoLineCaps& caps, int which);

    // Arrow index (0..6) of the start head (which == 0) or end head (otherwise).
    int GetArrowStyle(int which) const;
    // Sets the start (which == 0) or end head from an arrow index; indices outside 1..6 give none.
    int SetArrowStyle(int which, int index);

    static std::int32_t CapCodeOfArrowIndex(int index);
    static int ArrowIndexOfCapCode(std::int32_t code);

    // Line width in world units and the dash style.
    std::int32_t GetLineWidth() const { return m_logpen.lopnWidth.y; }
    std::uint32_t GetDashStyle() const { return m_logpen.lopnStyle; }

    std::int32_t m_nStartCap = capCircle;
    std::int32_t m_nEndCap = capArrow;
    std::int32_t m_nStartCapScale = 2;
    std::int32_t m_nEndCapScale = 2;
    std::string m_strCaption;
    std::string m_strFontName = "굴림";
    std::int32_t m_nFontSize = 12; // points
    std::int32_t m_bItalic = 0;
    std::int32_t m_bUnderline = 0;
    std::int32_t m_bBold = 0;
    COLORREF m_crText = 0;                 // not stored: a loaded or copied shape has black text
    std::int32_t m_nTextAlign = alignNear; // not stored

protected:
    bool IsLineShape() const override; // arrow lines too
};

// Draws a line from p1 to p2 with the pen and the heads: filled heads in the pen colour, the open
// arrow stroked; each head scaled by the pen width times its scale and the line shortened by the
// head's inset. Shared with the line-end pictures of the arrow-head picker.
void DrawLineWithCaps(QPainter& g, const QPen& pen, QPointF p1, QPointF p2, const CDecoLineCaps& caps);
