#include "model/CLattice.h"

#include "model/DrawHelpers.h"
#include "platform/archive/CArchive.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

IMPLEMENT_SERIAL(CLattice, CObject, 0)

void CLattice::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_spacing << m_margins << m_offset << m_pageSize << m_bVisible;
    } else {
        ar >> m_spacing >> m_margins >> m_offset >> m_pageSize >> m_bVisible;
    }
    m_spot.Serialize(ar);
}

void CLattice::SetSpacing(int x, int y)
{
    m_spacing.cx = x < 0 ? 0 : x;
    m_spacing.cy = y < 0 ? 0 : y;
}

CSize CLattice::GetSpacing()
{
    if (m_spacing.cx < 0)
        m_spacing.cx = 0;
    if (m_spacing.cy < 0)
        m_spacing.cy = 0;
    return m_spacing;
}

bool CLattice::Draw(QPainter& dc, IDrawView*, IRealDocument& document, const CRect* clip)
{
    if (!m_bVisible)
        return true;
    const CSize spacing = GetSpacing();
    // A loaded record may hold a spacing of 0, which would never advance.
    if (spacing.cx <= 0 || spacing.cy <= 0)
        return true;
    const CSize page = document.GetPageSize();
    // 64-bit steps: a spacing near the 32-bit limit must not wrap round to a small coordinate.
    const std::int64_t gridX = 2 * std::int64_t(spacing.cx);
    const std::int64_t gridY = 2 * std::int64_t(spacing.cy);
    // Dots closer than kMinDotPixels on the device would be more dots than pixels at a small zoom
    // (a large page at a tiny scale is millions of them): only every n-th dot is drawn then, still
    // on the grid, so that the grid keeps its look and a repaint its speed.
    const QTransform& transform = dc.worldTransform();
    const auto thinned = [](std::int64_t step, double scale) {
        const double device = double(step) * std::abs(scale);
        if (!(device > 0.0) || device >= kMinDotPixels)
            return step;
        const double factor = std::ceil(kMinDotPixels / device);
        return factor < 1e9 ? step * std::int64_t(factor) : std::numeric_limits<std::int64_t>::max() / 4;
    };
    const std::int64_t stepX = thinned(gridX, transform.m11());
    const std::int64_t stepY = thinned(gridY, transform.m22());
    // The dots to draw: every one of the page, or those whose spot reaches into the clip.
    std::int64_t firstX = stepX;
    std::int64_t firstY = stepY;
    std::int64_t endX = page.cx;
    std::int64_t endY = page.cy;
    if (clip) {
        const CRect c = clip->Normalized();
        const std::int64_t reach = std::max<std::int64_t>(0, std::max(m_spot.m_nHalfWidth, m_spot.m_nHalfHeight)) + 1;
        const auto firstFrom = [](std::int64_t from, std::int64_t step) {
            return from <= step ? step : (from + step - 1) / step * step;
        };
        firstX = firstFrom(c.left - reach, stepX);
        firstY = firstFrom(c.top - reach, stepY);
        endX = std::min<std::int64_t>(endX, std::int64_t(c.right) + reach + 1);
        endY = std::min<std::int64_t>(endY, std::int64_t(c.bottom) + reach + 1);
    }
    bool drawn = true;
    if (m_spot.m_nShape == CDrawSpot::shapePixel) {
        // Single pixels are the usual grid: hand them to the painter in one call per row instead of
        // setting a pen for every dot.
        QPolygon row;
        dc.save();
        dc.setPen(QPen(OpaqueColor(m_spot.m_crFill), 0));
        for (std::int64_t y = firstY; y < endY; y += stepY) {
            row.clear();
            for (std::int64_t x = firstX; x < endX; x += stepX)
                row << QPoint(int(x), int(y));
            dc.drawPoints(row);
        }
        dc.restore();
    } else {
        for (std::int64_t y = firstY; y < endY && drawn; y += stepY) {
            for (std::int64_t x = firstX; x < endX; x += stepX) {
                m_spot.SetPosition(int(x), int(y));
                if (!m_spot.Draw(dc)) {
                    drawn = false; // the same dot everywhere: stop at the first refusal
                    break;
                }
            }
        }
    }
    // The spot ends at the page's last grid point, however much of the page was drawn.
    if (drawn && page.cx > gridX && page.cy > gridY)
        m_spot.SetPosition(int((page.cx - 1) / gridX * gridX), int((page.cy - 1) / gridY * gridY));
    return drawn;
}
