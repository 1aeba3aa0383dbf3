/*
 * Turns a page size and a zoom scale into a screen mapping and a scroll range. SetupZoom stores
 * the sizes; ZoomBy derives the scaled dots per inch from the scale, the device total from those
 * and the scroll bars from that total, then recentres. GetScreenMapping joins the scaled dots per
 * inch with the scroll position, and both point conversions go through it. SetZoomScale and
 * SetScreenDpi leave the scroll range as it was, so a ZoomBy has to follow before the bars match.
 */
#include "schematic/ui/CZoomView.h"

#include "platform/ui/CZoomScrollBars.h"

#include <QCursor>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

int Truncate(double v)
{
    return static_cast<int>(v);
}

} // namespace

CZoomView::CZoomView(QWidget* parent) : CViewBase(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CZoomView::~CZoomView() = default;

CSize CZoomView::DefaultScreenDpi() const
{
    // The override counts when both parts are positive, so setting 0 by 0 goes back to the
    // widget's own resolution.
    if (m_sizeDpiOverride.cx > 0 && m_sizeDpiOverride.cy > 0)
        return m_sizeDpiOverride;
    const int x = logicalDpiX();
    const int y = logicalDpiY();
    return {x > 0 ? x : 96, y > 0 ? y : 96};
}

void CZoomView::SetScreenDpi(int x, int y)
{
    m_sizeDpiOverride = CSize(x, y);
    m_sizeBasePpi = DefaultScreenDpi();
    m_sizeScaledPpi =
        CSize(Truncate(m_sizeBasePpi.cx * double(m_fZoomScale)), Truncate(m_sizeBasePpi.cy * double(m_fZoomScale)));
}

CSize CZoomView::MappedTotal() const
{
    // The scroll range is the page as the screen mapping draws it: at any scale but 1.0 a page unit
    // takes the screen's dots per inch into account, so on a screen above 96 dpi the page is larger
    // than scale x units and its far edges (the title table) must still be reachable.
    if (m_fZoomScale == 1.0f)
        return m_sizeUnscaledTotal;
    // Rounds up so that a partly covered last pixel stays within the range: 1001 units at 192 dots
    // per inch are 1921.92 pixels, giving 1922.
    auto device = [](int units, int ppi) {
        return static_cast<int>(std::ceil(double(units) * std::max(1, ppi) / 100.0));
    };
    return {device(m_sizeUnscaledTotal.cx, m_sizeScaledPpi.cx), device(m_sizeUnscaledTotal.cy, m_sizeScaledPpi.cy)};
}

void CZoomView::SetupZoom(CSize total, CSize page, CSize line)
{
    m_sizeTotalLogical = total;
    // The device size equals the logical size: the extents are one to one at this point.
    m_sizeUnscaledTotal = total;
    m_sizeTotalDevice = total;
    m_sizeBasePpi = DefaultScreenDpi();
    m_sizeScaledPpi = m_sizeBasePpi;
    m_sizeUnscaledPage = page;
    m_sizeUnscaledLine = line;
    RecalcScrollSizes();
    OnZoomChanged();
}

void CZoomView::SetZoomScale(float scale)
{
    // The negated comparison also refuses NaN, which is not greater than 0; the second test
    // refuses infinity.
    if (!(scale > 0.0f) || !std::isfinite(scale))
        return;
    m_fZoomScale = std::clamp(scale, MinScale, MaxScale);
}

int CZoomView::ZoomBy(const CPoint* centre, float factor)
{
    if (!(factor > 0.0f) || !std::isfinite(factor))
        return 1;
    // Read before the scale changes, since GetDocCenter converts through the present mapping and
    // would name another page point afterwards.
    const CPoint keep = centre ? *centre : GetDocCenter();
    m_fZoomScale = std::clamp(m_fZoomScale * factor, MinScale, MaxScale);
    const double s = m_fZoomScale;
    m_sizeScaledPpi = CSize(Truncate(m_sizeBasePpi.cx * s), Truncate(m_sizeBasePpi.cy * s));
    m_sizeTotalDevice = MappedTotal();
    RecalcScrollSizes();
    CenterOnDocPoint(keep);
    OnZoomChanged();
    return 1;
}

void CZoomView::RecalcScrollSizes()
{
    // Starts from the unscaled steps each time, so repeated zooming does not compound them.
    CZoomScrollBars::DeriveSteps(m_sizeUnscaledPage, m_sizeUnscaledLine, m_sizeTotalDevice, m_sizePage, m_sizeLine);
    UpdateScrollBars();
    viewport()->update();
}

void CZoomView::UpdateScrollBars()
{
    CZoomScrollBars::Apply(*this, m_sizeTotalDevice, m_sizePage, m_sizeLine);
}

CPoint CZoomView::GetScrollPosition() const
{
    return CZoomScrollBars::GetPosition(*this);
}

void CZoomView::ScrollToPosition(CPoint position)
{
    CZoomScrollBars::ScrollTo(*this, position);
}

void CZoomView::CenterOnDocPoint(CPoint point)
{
    DocToDevice(&point, 1);
    // DocToDevice has already subtracted the scroll position, so it is added back. With a scroll
    // of 200, a viewport 400 wide and a point mapped to 500, the new scroll is 500 + 200 - 200 =
    // 500, which puts the point at 200, the middle.
    const CPoint scroll = GetScrollPosition();
    const QSize client = viewport()->size();
    ScrollToPosition(CPoint(point.x + scroll.x - client.width() / 2, point.y + scroll.y - client.height() / 2));
}

CPoint CZoomView::GetDocCenter() const
{
    const QSize client = viewport()->size();
    CPoint centre(client.width() / 2, client.height() / 2);
    DeviceToDoc(&centre, 1);
    return centre;
}

QTransform CZoomView::CMapping::ToTransform() const
{
    const double sx = m_window.cx != 0 ? double(m_viewport.cx) / m_window.cx : 1.0;
    const double sy = m_window.cy != 0 ? double(m_viewport.cy) / m_window.cy : 1.0;
    return QTransform(sx, 0, 0, sy, m_origin.x, m_origin.y);
}

void CZoomView::CMapping::Apply(QPainter& painter) const
{
    painter.setWindow(0, 0, m_window.cx, m_window.cy);
    painter.setViewport(m_origin.x, m_origin.y, m_viewport.cx, m_viewport.cy);
    // A turn left in the world transform would otherwise be combined with this mapping.
    painter.setWorldTransform(QTransform());
}

CZoomView::CMapping CZoomView::GetScreenMapping() const
{
    const CPoint scroll = GetScrollPosition();
    CMapping m;
    m.m_origin = CPoint(-scroll.x, -scroll.y);
    if (m_fZoomScale == 1.0f) {
        // One unit per pixel, whatever the screen's resolution.
        m.m_window = CSize(1600, 1200);
        // Equal extents give a factor of 1; their ratio matters, not the numbers themselves.
        m.m_viewport = CSize(1600, 1200);
    } else {
        m.m_window = CSize(100, 100);
        // At scale 0.01, 96 dots per inch truncate from 0.96 to 0; the floor of 1 keeps the
        // transform invertible for DeviceToDoc.
        m.m_viewport = CSize(std::max(1, m_sizeScaledPpi.cx), std::max(1, m_sizeScaledPpi.cy));
    }
    return m;
}

CZoomView::CMapping CZoomView::GetPrintMapping(int dpiX, int dpiY, bool) const
{
    CMapping m;
    m.m_window = CSize(100, 100);
    m.m_viewport = CSize(std::max(1, dpiX), std::max(1, dpiY));
    return m;
}

void CZoomView::DeviceToDoc(CPoint* points, int count) const
{
    bool invertible = false;
    const QTransform inverse = GetScreenTransform().inverted(&invertible);
    for (int i = 0; i < count; ++i) {
        const QPointF p = inverse.map(QPointF(points[i].x, points[i].y));
        // Whole units lose detail when zoomed out: at 48 dots per inch unit 101 lands on pixel 48,
        // which converts back to 100.
        points[i] = CPoint(qRound(p.x()), qRound(p.y()));
    }
}

void CZoomView::DocToDevice(CPoint* points, int count) const
{
    const QTransform t = GetScreenTransform();
    for (int i = 0; i < count; ++i) {
        const QPointF p = t.map(QPointF(points[i].x, points[i].y));
        points[i] = CPoint(qRound(p.x()), qRound(p.y()));
    }
}

void CZoomView::SetZoomCursorMode(int mode)
{
    if (mode == m_nZoomCursorMode)
        return;
    m_nZoomCursorMode = mode;
    // No zoom cursor picture exists; the cross stands in for it.
    viewport()->setCursor(mode ? QCursor(Qt::CrossCursor) : QCursor(Qt::ArrowCursor));
}

void CZoomView::resizeEvent(QResizeEvent* event)
{
    CViewBase::resizeEvent(event);
    UpdateScrollBars();
}

void CZoomView::scrollContentsBy(int, int)
{
    // Repaints the whole viewport instead of shifting its pixels; the new offset comes in through
    // GetScreenMapping.
    viewport()->update();
}
