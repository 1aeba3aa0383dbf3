#pragma once
// A scrolling view with a zoom factor: the schematic view and the two symbol-library views sit on
// it. One transform maps page units to viewport pixels; painting and the point conversions both
// ways use it, so what is drawn and what is hit always agree.
//
// Mapping on screen: at a scale of exactly 1.0 one page unit is one pixel; at any other scale 100
// page units are one screen inch times the scale. The jump between the two at 1.0 is intended (the
// library views keep 1.0 and want plain pixels). On paper 100 page units are one printed inch, and
// neither the scale nor the scroll position applies.
#include "platform/geometry/CGeometry.h"
#include "platform/ui/CViewBase.h"

#include <QTransform>

class QPainter;

class CZoomView : public CViewBase {
    Q_OBJECT
public:
    // Scales stay within these bounds, so a view never maps with a zero or negative factor.
    static constexpr float MinScale = 0.01f;
    static constexpr float MaxScale = 100.0f;

    explicit CZoomView(QWidget* parent = nullptr);
    ~CZoomView() override;

    // The page's total size and the scroll steps; zero steps become a tenth of the total (page) and
    // a tenth of the page (line).
    void SetupZoom(CSize total, CSize page, CSize line);
    // Multiplies the scale by the factor and keeps the given page point (the centre of the window
    // when none) in the middle. A factor that is not a positive number changes nothing. Always 1.
    int ZoomBy(const CPoint* centre, float factor);
    void RecalcScrollSizes();
    void CenterOnDocPoint(CPoint point);
    CPoint GetDocCenter() const;
    // Viewport pixels to page units and back, in place.
    void DeviceToDoc(CPoint* points, int count) const;
    void DocToDevice(CPoint* points, int count) const;
    void SetZoomCursorMode(int mode);
    int GetZoomCursorMode() const { return m_nZoomCursorMode; }
    virtual void OnZoomChanged() {}

    // The screen's logical dots per inch; read from the widget's screen unless set (tests set it).
    void SetScreenDpi(int x, int y);
    CSize GetBasePixelsPerInch() const { return m_sizeBasePpi; }
    CSize GetScaledPixelsPerInch() const { return m_sizeScaledPpi; }

    float GetZoomScale() const { return m_fZoomScale; }
    // Sets the scale as it stands (clamped); the zoom commands follow it with ZoomBy.
    void SetZoomScale(float scale);
    int GetZoomPercentage() const { return m_nZoomPercent; }
    void SetZoomPercentage(int percent) { m_nZoomPercent = percent; }

    CSize GetTotalDeviceSize() const { return m_sizeTotalDevice; }
    CSize GetPageScrollSize() const { return m_sizePage; }
    CSize GetLineScrollSize() const { return m_sizeLine; }
    CPoint GetScrollPosition() const;
    void ScrollToPosition(CPoint position);

    // The mapping of page units to device pixels as window and viewport extents and the viewport
    // origin: device = page x viewport extent / window extent + origin. Painters get it as their
    // window and viewport, so symbols that replace the world transform to turn keep the zoom.
    struct CMapping {
        CSize m_window{1, 1};
        CSize m_viewport{1, 1};
        CPoint m_origin{0, 0};
        QTransform ToTransform() const;
        void Apply(QPainter& painter) const;
    };
    // Page units to viewport pixels on screen.
    virtual CMapping GetScreenMapping() const;
    QTransform GetScreenTransform() const { return GetScreenMapping().ToTransform(); }
    // Page units to device pixels on paper or in a preview with the device's dots per inch.
    virtual CMapping GetPrintMapping(int dpiX, int dpiY, bool preview) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void UpdateScrollBars();

    int m_nZoomPercent = 100;

private:
    CSize DefaultScreenDpi() const;
    // The page's total size in device pixels under the current screen mapping.
    CSize MappedTotal() const;

    int m_nZoomCursorMode = 0;
    CSize m_sizeTotalLogical{0, 0};
    CSize m_sizeUnscaledTotal{0, 0};
    CSize m_sizeUnscaledPage{0, 0};
    CSize m_sizeUnscaledLine{0, 0};
    CSize m_sizeBasePpi{96, 96};
    CSize m_sizeScaledPpi{96, 96};
    CSize m_sizeTotalDevice{0, 0};
    CSize m_sizePage{0, 0};
    CSize m_sizeLine{0, 0};
    CSize m_sizeDpiOverride{0, 0};
    float m_fZoomScale = 1.0f;
};
