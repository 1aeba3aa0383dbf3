#pragma once
// The zooming scroll view under the wiring view: it shows a fixed logical page at an absolute
// scale (0.75 is what the user interface calls 100 %), keeps the scroll sizes in step with the
// scale, centres the page on each axis where it is smaller than the window, keeps the page's
// aspect ratio on paper, and converts points between client and page units. It draws nothing
// itself: the view above it does.
//
// One transform maps page units to client pixels; painting and the point conversions both ways use
// it, so what is drawn and what is hit always agree. Its scale is exactly the zoom scale (the
// pictures, the terminal marks and the selection marks all scale by it), its origin is minus the
// scroll position, or the centring offset on an axis where the zoomed page is narrower than the
// window.
#include "platform/geometry/CGeometry.h"
#include "platform/ui/CViewBase.h"

#include <QTransform>

class CRealZoomView : public CViewBase {
    Q_OBJECT
public:
    explicit CRealZoomView(QWidget* parent = nullptr);
    ~CRealZoomView() override;

    // The page's logical total and the scroll steps; a zero page step becomes a tenth of the device
    // total, a zero line step a tenth of the page step. The scale is kept.
    void SetZoomSizes(CSize total, CSize page, CSize line);
    // Sets the absolute scale and keeps the page point (the one under the middle of the window when
    // none is given) in the middle. A scale that is not a positive finite number changes nothing.
    // Always 1.
    int SetZoomAt(const CPoint* p, float scale);
    int SetZoomScale(float scale, const CPoint* p);
    // Recomputes the page and line steps and updates the scroll bars.
    void ReCalcBars();
    void CenterOnLogicalPoint(CPoint p);
    CPoint GetLogicalCenterPoint() const;
    // Client pixels to page units and back, in place, through the screen transform.
    void ViewDPtoLP(CPoint* points, int count) const;
    void ViewLPtoDP(CPoint* points, int count) const;
    // The client point plus the device scroll position.
    CPoint AddScrollPosition(CPoint p) const;
    float GetZoomScale() const { return m_fZoomScale; }
    // Called at the end of every change of scale or sizes.
    virtual void NotifyZoom() {}

    CSize GetLogicalTotal() const { return m_sizeTotalLogical; }
    CSize GetDeviceTotal() const { return m_sizeTotalDevice; }
    CSize GetPageScrollSize() const { return m_sizePage; }
    CSize GetLineScrollSize() const { return m_sizeLine; }
    CPoint GetDeviceScrollPosition() const;
    void ScrollToDevicePosition(CPoint position);
    // The page's top-left corner in client pixels: minus the scroll position, or the centring offset
    // on each axis where the zoomed page is smaller than the client area.
    CPoint GetPageOrigin() const;
    // Page units to client pixels.
    QTransform GetScreenTransform() const;
    // Page units to printer pixels for a printable area: the logical total scaled as a whole to the
    // area and centred on it.
    QTransform GetPrintTransform(CSize printable) const;
    CSize GetClientExtent() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void UpdateScrollBars();

private:
    CSize m_sizeTotalLogical{0, 0};
    CSize m_sizeTotalDevice{0, 0};
    CSize m_sizeUnzoomedTotal{0, 0};
    CSize m_sizeBasePage{0, 0};
    CSize m_sizeBaseLine{0, 0};
    CSize m_sizePage{0, 0};
    CSize m_sizeLine{0, 0};
    float m_fZoomScale = 1.0f;
    bool m_bCenter = true;
};
