#include "wiring/editor/ui/CRealZoomView.h"

#include "platform/draw/PagePlacement.h"
#include "platform/ui/CZoomScrollBars.h"

#include <algorithm>
#include <cmath>

CRealZoomView::CRealZoomView(QWidget* parent) : CViewBase(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CRealZoomView::~CRealZoomView() = default;

void CRealZoomView::SetZoomSizes(CSize total, CSize page, CSize line)
{
    m_sizeTotalLogical = total;
    // At this point the extents are one to one: the device total is the logical total, whatever
    // scale the view had.
    m_sizeTotalDevice = total;
    m_sizeUnzoomedTotal = total;
    m_sizeBasePage = page;
    m_sizeBaseLine = line;
    ReCalcBars();
    NotifyZoom();
}

int CRealZoomView::SetZoomAt(const CPoint* p, float scale)
{
    // A zero, negative or non-finite scale would collapse or invert the page.
    if (!(scale > 0.0f) || !std::isfinite(scale))
        return 1;
    const CPoint keep = p ? *p : GetLogicalCenterPoint();
    m_fZoomScale = scale;
    const auto zoomed = [scale](int v) {
        const double d = std::trunc(double(float(v) * scale));
        return int(std::clamp(d, -2147483647.0, 2147483647.0));
    };
    m_sizeTotalDevice = CSize(zoomed(m_sizeUnzoomedTotal.cx), zoomed(m_sizeUnzoomedTotal.cy));
    ReCalcBars();
    CenterOnLogicalPoint(keep);
    NotifyZoom();
    return 1;
}

int CRealZoomView::SetZoomScale(float scale, const CPoint* p)
{
    return SetZoomAt(p, scale);
}

void CRealZoomView::ReCalcBars()
{
    CZoomScrollBars::DeriveSteps(m_sizeBasePage, m_sizeBaseLine, m_sizeTotalDevice, m_sizePage, m_sizeLine);
    UpdateScrollBars();
    viewport()->update();
}

void CRealZoomView::UpdateScrollBars()
{
    CZoomScrollBars::Apply(*this, m_sizeTotalDevice, m_sizePage, m_sizeLine);
}

CSize CRealZoomView::GetClientExtent() const
{
    const QSize s = viewport()->size();
    return {s.width(), s.height()};
}

CPoint CRealZoomView::GetDeviceScrollPosition() const
{
    return CZoomScrollBars::GetPosition(*this);
}

void CRealZoomView::ScrollToDevicePosition(CPoint position)
{
    CZoomScrollBars::ScrollTo(*this, position);
}

CPoint CRealZoomView::AddScrollPosition(CPoint p) const
{
    const CPoint scroll = GetDeviceScrollPosition();
    return {p.x + scroll.x, p.y + scroll.y};
}

void CRealZoomView::CenterOnLogicalPoint(CPoint p)
{
    ViewLPtoDP(&p, 1);
    const CPoint device = AddScrollPosition(p);
    const CSize client = GetClientExtent();
    // The scroll bars clamp the position to their ranges, as centring on a point near an edge does.
    ScrollToDevicePosition(CPoint(device.x - client.cx / 2, device.y - client.cy / 2));
}

CPoint CRealZoomView::GetLogicalCenterPoint() const
{
    const CSize client = GetClientExtent();
    CPoint centre(client.cx / 2, client.cy / 2);
    ViewDPtoLP(&centre, 1);
    return centre;
}

CPoint CRealZoomView::GetPageOrigin() const
{
    const CPoint scroll = GetDeviceScrollPosition();
    const CSize client = GetClientExtent();
    CPoint origin(-scroll.x, -scroll.y);
    if (m_bCenter) {
        // Each axis on its own: a wide window centres the page horizontally only.
        if (m_sizeTotalDevice.cx < client.cx)
            origin.x = (client.cx - m_sizeTotalDevice.cx) / 2;
        if (m_sizeTotalDevice.cy < client.cy)
            origin.y = (client.cy - m_sizeTotalDevice.cy) / 2;
    }
    return origin;
}

QTransform CRealZoomView::GetScreenTransform() const
{
    const CPoint origin = GetPageOrigin();
    const double s = m_fZoomScale;
    return QTransform(s, 0, 0, s, origin.x, origin.y);
}

QTransform CRealZoomView::GetPrintTransform(CSize printable) const
{
    // The page with its margin always fills the paper keeping its aspect, and sits in the middle of
    // the side the paper has to spare: printed on the other orientation it is not pushed to the far
    // edge with the rest of the sheet blank before it.
    const CRect place = PlacePageOnSheet(m_sizeTotalLogical, printable, true, true, true);
    const double sx = m_sizeTotalLogical.cx > 0 ? double(place.Width()) / m_sizeTotalLogical.cx : 1.0;
    const double sy = m_sizeTotalLogical.cy > 0 ? double(place.Height()) / m_sizeTotalLogical.cy : 1.0;
    return QTransform(sx, 0, 0, sy, place.left, place.top);
}

void CRealZoomView::ViewDPtoLP(CPoint* points, int count) const
{
    const CPoint origin = GetPageOrigin();
    const float s = m_fZoomScale;
    // In float and truncating toward zero, as the editor reads a page point off a client point, so
    // a click and the point the editor acts on agree.
    const auto toPage = [s](int v) { return int(std::trunc(float(v) / s)); };
    for (int i = 0; i < count; ++i)
        points[i] = CPoint(toPage(points[i].x - origin.x), toPage(points[i].y - origin.y));
}

void CRealZoomView::ViewLPtoDP(CPoint* points, int count) const
{
    const CPoint origin = GetPageOrigin();
    const float s = m_fZoomScale;
    const auto toDevice = [s](int v) { return int(std::trunc(float(v) * s)); };
    for (int i = 0; i < count; ++i)
        points[i] = CPoint(toDevice(points[i].x) + origin.x, toDevice(points[i].y) + origin.y);
}

void CRealZoomView::resizeEvent(QResizeEvent* event)
{
    CViewBase::resizeEvent(event);
    UpdateScrollBars();
}

void CRealZoomView::scrollContentsBy(int, int)
{
    viewport()->update();
}
