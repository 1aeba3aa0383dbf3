#pragma once
// Text primitive of a symbol (kind 8). The symbol painting shows at most its first 11 characters
// in a small 6-point face.
#include "model/CDrawObj.h"

#include <string>

class CDrawText : public CDrawObj {
    DECLARE_SERIAL(CDrawText)
public:
    CDrawText();
    explicit CDrawText(const CRect& position); // kind 8, text "글을 입력하세요!"

    void Serialize(CArchive& ar) override;

    int GetHandleCount() override;
    CPoint GetHandle(int nHandle) override;
    Qt::CursorShape GetHandleCursor(int nHandle) override;
    void Draw(QPainter& g, const CRect& rcElement, IDrawView* view, COLORREF colour) override;
    void DrawGdi(QPainter& dc, int dx, int dy) override;
    void MoveHandleTo(int nHandle, CPoint point, IDrawView* view) override;
    std::unique_ptr<CDrawObj> Clone() const override;
    std::int32_t WriteDxf(CDrawingOutput& writer, const CRect& rcElement, CDrawingTransform* transform,
                          COLORREF colour) override;
    // The position, widened by 2 where it has no width or height, against the rectangle.
    virtual bool IntersectsUnrotated(const CRect& rect);

    // Characters the symbol painting shows.
    static constexpr int nDrawnChars = 11;

    std::string m_strText; // UTF-8
};
