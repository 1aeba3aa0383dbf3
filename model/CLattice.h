#pragma once
// The dot grid of a real-wiring page: one dot every two grid steps, the first row and column two
// steps from the page's top-left corner, none on the right and bottom edges. The wiring view owns
// one and draws it on the screen only.
#include "model/CDrawSpot.h"
#include "model/DrawServices.h"
#include "platform/archive/CObject.h"
#include "platform/geometry/CGeometry.h"

#include <cstdint>

class CLattice : public CObject {
    DECLARE_SERIAL(CLattice)
public:
    // The nearest two dots may stand on the device: a smaller zoom thins the grid to every n-th dot.
    static constexpr double kMinDotPixels = 2.0;

    CLattice() = default;

    void Serialize(CArchive& ar) override;

    // A negative value becomes 0.
    void SetSpacing(int x, int y);
    // Turns a negative stored spacing into 0 first.
    CSize GetSpacing();
    void SetVisible(bool visible) { m_bVisible = visible ? 1 : 0; }
    bool IsVisible() const { return m_bVisible != 0; }
    // Draws the dots over the document's page, or only those reaching into the clip (page units)
    // when one is given. A spacing of 0 on either axis draws nothing. Returns false when the dot
    // could not be drawn (an ellipse with unequal half extents). The spot ends at the page's last
    // grid point. Never more dots than the device has pixels: at a scale where neighbouring dots
    // would stand closer than kMinDotPixels, only every n-th row and column is drawn.
    bool Draw(QPainter& dc, IDrawView* view, IRealDocument& document, const CRect* clip = nullptr);

    CDrawSpot m_spot;
    CPoint m_offset{0, 0}; // stored only
    CSize m_spacing{5, 5};
    CSize m_pageSize{1600, 1200};        // stored only; drawing uses the document's page
    CRect m_margins{10, 10, 1590, 1190}; // stored only
    std::int32_t m_bVisible = 1;
};
