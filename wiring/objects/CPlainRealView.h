#pragma once
// A wiring view with no window of its own: zoom 1, no scrolling, nothing to invalidate, and the
// drawing settings a fresh view starts with. Parts are drawn through it off screen, where only the
// drawing itself matters: the example builder's one paint that makes the parts' labels, and tests.
#include "wiring/objects/WiringServices.h"

class CPlainRealView : public IRealView {
public:
    explicit CPlainRealView(IWiringDocument* doc = nullptr) : m_pDoc(doc) {}

    CPoint ApplyScrollOffset(QPainter&) override { return {0, 0}; }
    CRect ScaleRect(const CRect& rect) override { return rect; }
    void ResetWindowOrg(QPainter&) override {}
    IWiringDocument* GetWiringDocument() override { return m_pDoc; }
    void InvalidateDeviceRect(const CRect&) override {}
    std::int32_t GetLineType() const override { return 0; }
    COLORREF GetLineColor() const override { return 0x000000; }
    std::int32_t GetLineWidth() const override { return 1; }
    COLORREF GetFillColor() const override { return 0xFFFFFF; }
    std::string GetFontSize() const override { return "10"; }
    std::int32_t GetBold() const override { return 400; }
    std::int32_t GetItalic() const override { return 0; }
    std::int32_t GetUnderline() const override { return 0; }
    std::string GetFontName() const override { return "Arial"; }
    COLORREF GetTextColor() const override { return 0x000000; }

private:
    IWiringDocument* m_pDoc;
};
