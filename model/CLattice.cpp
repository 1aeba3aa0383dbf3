#include "model/CLattice.h"

#include "model/DrawHelpers.h"
#include "platform/archive/CArchive.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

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

bool CLattice::Draw(QPainter& dc, IDrawView*, IRealDocument& document)
{
    if (!m_bVisible)
        return true;
    const CSize spacing = GetSpacing();
    // A loaded record may hold a spacing of 0, which would never advance.
    if (spacing.cx <= 0 || spacing.cy <= 0)
        return true;
    const CSize page = document.GetPageSize();
    // 64-bit steps: a spacing near the 32-bit limit must not wrap round to a small coordinate.
    const std::int64_t stepX = 2 * std::int64_t(spacing.cx);
    const std::int64_t stepY = 2 * std::int64_t(spacing.cy);
    if (m_spot.m_nShape == CDrawSpot::shapePixel) {
        // Single pixels are the usual grid: hand them to the painter in one call per row instead of
        // setting a pen for every dot. The spot still ends at the last grid point.
        QPolygon row;
        dc.save();
        dc.setPen(QPen(OpaqueColor(m_spot.m_crFill), 0));
        for (std::int64_t y = stepY; y < page.cy; y += stepY) {
            row.clear();
            for (std::int64_t x = stepX; x < page.cx; x += stepX) {
                m_spot.SetPosition(int(x), int(y));
                row << QPoint(int(x), int(y));
            }
            dc.drawPoints(row);
        }
        dc.restore();
        return true;
    }
    for (std::int64_t y = stepY; y < page.cy; y += stepY) {
        for (std::int64_t x = stepX; x < page.cx; x += stepX) {
            m_spot.SetPosition(int(x), int(y));
            if (!m_spot.Draw(dc))
                return false; // the same dot everywhere: stop at the first refusal
        }
    }
    return true;
}
