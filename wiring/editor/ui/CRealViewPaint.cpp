// Painting the wiring view: the page's background, fill, border and grid, the parts, the selection
// marks, the wires and the drag feedback, through one off-screen image of the client size. A region
// of scattered areas is painted area by area, each with the roots that reach into it.
#include "wiring/editor/ui/CRealView.h"

#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/CRealPageSetting.h"
#include "wiring/editor/CTitleBlock.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CTreeManager.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

// ---- Painting ----

CRect CRealView::GetPaintRect() const
{
    const CSize client = GetClientExtent();
    CRect r(0, 0, client.cx, client.cy);
    // The largest paper's page does not fit the rectangles the fills were made for: they reach
    // further right and down for it.
    if (m_pRealDoc) {
        const CSize page = m_pRealDoc->GetPageSize();
        if (page.cx == kLargestPageWidth && page.cy == kLargestPageHeight) {
            r.right += kLargestPageExtraX;
            r.bottom += kLargestPageExtraY;
        }
    }
    return r;
}

CRect CRealView::PageFillRect(float zoom)
{
    if (zoom >= 1.0f)
        return {0, 0, 1600, 1200};
    // Below 1.0 the fill reaches as far as 1600 x 1200 client pixels do.
    return {0, 0, static_cast<int>(1600 / zoom), static_cast<int>(1200 / zoom)};
}

void CRealView::OnDraw(QPainter& painter)
{
    DrawContents(painter, false);
}

void CRealView::DrawContents(QPainter& dc, bool printing)
{
    DrawContentsIn(dc, printing, nullptr);
}

namespace {

// The object as a wire, or null: the kind sorts out every other object without a cast.
CListManager* RealViewWireOf(CObj* object)
{
    return object->GetKind() == kKindWire ? dynamic_cast<CListManager*>(object) : nullptr;
}

// The area an object may paint, page units: its rectangle (a wire's is the union of its segments')
// with room for pens, terminal dots and symbols that reach over the edge.
CRect RealViewPaintBounds(CObj* object)
{
    constexpr int kMargin = 20;
    CRect bounds;
    if (CListManager* wire = RealViewWireOf(object)) {
        bool first = true;
        for (CRealLine* s = wire->GetHead(); s; s = s->GetNext()) {
            const CPoint a = s->GetStartPoint();
            const CPoint b = s->GetEndPoint();
            const CRect r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
            if (first)
                bounds = r;
            else
                bounds = CRect(std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                               std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom));
            first = false;
        }
        const int width = std::clamp(int(wire->GetWidth()), 0, 1000);
        bounds.InflateRect(kMargin + width, kMargin + width);
        return bounds;
    }
    bounds = object->GetObjRect().Normalized();
    bounds.InflateRect(kMargin, kMargin);
    return bounds;
}

bool RealViewIntersects(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The pieces of a region gathered into few areas. A region cuts a part's rectangle into bands
// wherever another rectangle begins or ends beside it, and each band would draw the part and its
// labels again. Pieces share an area while its box holds little more than the pieces themselves
// (the pieces are counted, not the box, so an area cannot creep across the window); each area is
// painted whole within the region, so areas may overlap.
std::vector<QRect> RealViewGatherAreas(const QRegion& region)
{
    constexpr int kMaxPieces = 1024;
    if (region.rectCount() > kMaxPieces)
        return {region.boundingRect()};
    struct SArea {
        QRect m_box;
        std::int64_t m_nCovered = 0;
    };
    const auto size = [](const QRect& r) { return std::int64_t(r.width()) * r.height(); };
    const auto joins = [&size](const SArea& a, const SArea& b) {
        return size(a.m_box.united(b.m_box)) * 4 <= (a.m_nCovered + b.m_nCovered) * 5;
    };
    const auto join = [](SArea& into, const SArea& other) {
        into.m_box = into.m_box.united(other.m_box);
        into.m_nCovered += other.m_nCovered;
    };
    std::vector<SArea> areas;
    for (const QRect& piece : region) {
        const SArea one{piece, size(piece)};
        const auto into = std::find_if(areas.begin(), areas.end(), [&](const SArea& a) { return joins(a, one); });
        if (into == areas.end())
            areas.push_back(one);
        else
            join(*into, one);
    }
    // Areas that grew may now join each other.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < areas.size() && !joined; ++j)
                if (joins(areas[i], areas[j])) {
                    join(areas[i], areas[j]);
                    areas.erase(areas.begin() + std::ptrdiff_t(j));
                    joined = true;
                }
    }
    std::vector<QRect> boxes;
    boxes.reserve(areas.size());
    for (const SArea& a : areas)
        boxes.push_back(a.m_box);
    return boxes;
}

} // namespace

CRealView::SPaintItem CRealView::PaintItemOf(CObj* object)
{
    SPaintItem item;
    item.m_pObject = object;
    if (object) {
        item.m_bWire = RealViewWireOf(object) != nullptr;
        item.m_bounds = RealViewPaintBounds(object);
    }
    return item;
}

CRect CRealView::VisiblePageRect() const
{
    const CSize client = GetClientExtent();
    CPoint corners[2] = {CPoint(0, 0), CPoint(client.cx, client.cy)};
    ViewDPtoLP(corners, 2);
    return {corners[0].x - 1, corners[0].y - 1, corners[1].x + 1, corners[1].y + 1};
}

bool CRealView::IsLeftOutWhileMoving(CObj* object)
{
    if (!m_command.GetMultiMove())
        return false;
    const std::vector<CObj*>& selection = m_command.GetSelection();
    if (std::find(selection.begin(), selection.end(), object) != selection.end())
        return true;
    if (CListManager* wire = RealViewWireOf(object)) {
        CRealLine* head = wire->GetHead();
        for (CObj* s : selection)
            if (s && head && CListManager::GetHeadLine(s) == head)
                return true;
    }
    return false;
}

void CRealView::DrawContentsIn(QPainter& dc, bool printing, const CRect* clipPage)
{
    CRealDoc* document = m_pRealDoc;
    dc.save();
    const QTransform base = dc.transform();
    const COLORREF background = document ? document->GetPageSetting().GetBackgroundColor() : 0xFFFFFF;
    const QColor backgroundColour(int(background & 0xFF), int((background >> 8) & 0xFF),
                                  int((background >> 16) & 0xFF));
    const QBrush brush(backgroundColour);

    // The client rectangle in client pixels: the whole visible area is the page's background,
    // whatever the zoom and scroll position.
    if (!printing) {
        const CRect r = GetPaintRect();
        dc.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), brush);
        dc.setTransform(GetScreenTransform(), true);
    }
    if (!document) {
        dc.restore();
        return;
    }
    const QTransform pageTransform = dc.transform();
    const float zoom = document->GetZoom();
    const CRect fill = PageFillRect(zoom > 0.0f ? zoom : 1.0f);
    dc.fillRect(QRect(fill.left, fill.top, fill.Width(), fill.Height()), brush);

    // The border, one pixel wide at every zoom, from the first grid step to the page's far edges.
    const CSize page = document->GetPageSize();
    const CSize step = m_lattice.GetSpacing();
    dc.setPen(QPen(Qt::black, 0));
    dc.setBrush(Qt::NoBrush);
    const QPoint border[5] = {
        {step.cx, step.cy}, {step.cx, page.cy}, {page.cx, page.cy}, {page.cx, step.cy}, {step.cx, step.cy}};
    // The painter walks the whole border, however little of it the clip shows: an area that no
    // side of it reaches (a few pixels' room for rounding at any zoom) leaves it out.
    bool borderInSight = !clipPage;
    if (clipPage) {
        const int room = int(4.0f / std::max(zoom, 0.05f)) + 2;
        CRect near = *clipPage;
        near.InflateRect(room, room);
        for (int i = 0; i < 4 && !borderInSight; ++i) {
            const CRect side(std::min(border[i].x(), border[i + 1].x()), std::min(border[i].y(), border[i + 1].y()),
                             std::max(border[i].x(), border[i + 1].x()) + 1,
                             std::max(border[i].y(), border[i + 1].y()) + 1);
            borderInSight = RealViewIntersects(side, near);
        }
    }
    if (borderInSight)
        dc.drawPolyline(border, 5);

    if (!printing) {
        m_lattice.SetVisible(document->IsGridVisible() != 0);
        // Only the dots in sight: a large page has hundreds of thousands.
        CRect sight = clipPage ? *clipPage : VisiblePageRect();
        m_lattice.Draw(dc, this, *document, &sight);
    } else if (document->GetPageSetting().GetShowTitleBlock() != 0) {
        document->GetTitleBlock().Draw(dc, CRect(page.cx - 500, page.cy - 300, page.cx, page.cy));
    }

    CTreeManager& tree = document->GetTree();
    // The labels were laid out before the paint (DrawContents, paintEvent): drawing changes no root.
    const std::vector<CObj*>& roots = tree.Roots();
    // The roots of one kind (wires or the rest) that reach into the clip. What each root is and
    // where it paints is found once for all the areas of one repaint.
    const auto drawRoots = [&](bool wires) {
        const std::size_t count = m_pAreaRoots ? m_pAreaRoots->size() : roots.size();
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = m_pAreaRoots ? (*m_pAreaRoots)[k] : k;
            CObj* o = roots[i];
            if (!o)
                continue;
            const SPaintItem it =
                i < m_paintItems.size() && m_paintItems[i].m_pObject == o ? m_paintItems[i] : PaintItemOf(o);
            if (it.m_bWire != wires || (clipPage && !RealViewIntersects(it.m_bounds, *clipPage)) ||
                IsLeftOutWhileMoving(o))
                continue;
            dc.setTransform(pageTransform);
            tree.DrawAll(dc, o, this, m_command);
        }
    };
    drawRoots(false);

    // The selection marks are editing marks, drawn in client pixels: never on paper.
    if (!printing) {
        dc.setTransform(base);
        m_command.DrawSelection(dc, this, document);
    }

    // Wires lie above the parts and above the selection marks.
    drawRoots(true);

    if (!printing) {
        dc.setTransform(base);
        m_appliedOrigin = {0, 0};
        m_command.DrawFeedback(dc, this, document);
    }
    dc.restore();
}

void CRealView::PaintRegion(QPainter& painter, const QRegion& region)
{
    if (region.isEmpty())
        return;
    const CSize client = GetClientExtent();
    if (region.boundingRect().contains(QRect(0, 0, client.cx, client.cy))) {
        painter.save();
        painter.setClipRegion(region);
        DrawContentsIn(painter, false, nullptr);
        painter.restore();
        return;
    }
    // The areas a step changed lie scattered over the window: each is painted on its own, with
    // the objects and grid dots that reach into it, rather than everything in their bounding box.
    const std::vector<QRect> areas = RealViewGatherAreas(region);
    std::vector<CRect> clips;
    clips.reserve(areas.size());
    CRect reach;
    for (const QRect& area : areas) {
        CPoint corners[2] = {CPoint(area.left(), area.top()), CPoint(area.right() + 1, area.bottom() + 1)};
        ViewDPtoLP(corners, 2);
        clips.emplace_back(corners[0].x - 1, corners[0].y - 1, corners[1].x + 1, corners[1].y + 1);
        reach = clips.size() == 1
                    ? clips.back()
                    : CRect(std::min(reach.left, clips.back().left), std::min(reach.top, clips.back().top),
                            std::max(reach.right, clips.back().right), std::max(reach.bottom, clips.back().bottom));
    }
    // Nothing moves while one repaint draws its areas: where each root paints is found once, and
    // each root is matched only against the areas in the cells of the page it reaches into, so
    // an area draws the few roots that meet it and no area walks the whole drawing.
    m_paintItems.clear();
    std::vector<std::vector<std::size_t>> areaRoots(areas.size());
    if (m_pRealDoc) {
        constexpr int kCell = 256;
        const auto cellOf = [](int v) { return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell); };
        const auto cellKey = [](int cx, int cy) { return (std::int64_t(cx) << 32) ^ std::uint32_t(cy); };
        std::unordered_map<std::int64_t, std::vector<std::size_t>> cells;
        for (std::size_t a = 0; a < clips.size(); ++a)
            for (int cy = cellOf(clips[a].top); cy <= cellOf(clips[a].bottom); ++cy)
                for (int cx = cellOf(clips[a].left); cx <= cellOf(clips[a].right); ++cx)
                    cells[cellKey(cx, cy)].push_back(a);
        const std::vector<CObj*>& roots = m_pRealDoc->GetTree().Roots();
        m_paintItems.reserve(roots.size());
        for (std::size_t i = 0; i < roots.size(); ++i) {
            m_paintItems.push_back(PaintItemOf(roots[i]));
            const CRect& b = m_paintItems.back().m_bounds;
            if (!roots[i] || !RealViewIntersects(b, reach))
                continue;
            // Only the cells inside the areas' reach: a long wire spans many more.
            const int top = cellOf(std::max(b.top, reach.top)), bottom = cellOf(std::min(b.bottom, reach.bottom));
            const int left = cellOf(std::max(b.left, reach.left)), right = cellOf(std::min(b.right, reach.right));
            for (int cy = top; cy <= bottom; ++cy)
                for (int cx = left; cx <= right; ++cx) {
                    const auto cell = cells.find(cellKey(cx, cy));
                    if (cell == cells.end())
                        continue;
                    for (std::size_t a : cell->second)
                        if ((areaRoots[a].empty() || areaRoots[a].back() != i) && RealViewIntersects(b, clips[a]))
                            areaRoots[a].push_back(i);
                }
        }
    }
    for (std::size_t a = 0; a < areas.size(); ++a) {
        painter.save();
        painter.setClipRegion(region.intersected(areas[a]));
        m_pAreaRoots = m_pRealDoc ? &areaRoots[a] : nullptr;
        DrawContentsIn(painter, false, &clips[a]);
        m_pAreaRoots = nullptr;
        painter.restore();
    }
    m_paintItems.clear();
}

QRegion CRealView::TakeDirtyRegion()
{
    QRegion dirty = m_dirty;
    m_dirty = QRegion();
    return dirty;
}

void CRealView::paintEvent(QPaintEvent* event)
{
    const QSize size = viewport()->size();
    if (size.isEmpty())
        return;
    // One off-screen image of the client size, kept between paints: during a run only the areas
    // the step changed are painted into it again and copied to the window.
    QRegion region = event->region();
    if (m_backBuffer.size() != size) {
        // A new image holds nothing yet: all of it is painted, whatever part the window asked for.
        m_backBuffer = QImage(size, QImage::Format_RGB32);
        region = QRegion(0, 0, size.width(), size.height());
    }
    m_dirty -= region;
    {
        QPainter buffer(&m_backBuffer);
        PaintRegion(buffer, region);
    }
    QPainter window(viewport());
    for (const QRect& r : region)
        window.drawImage(r.topLeft(), m_backBuffer, r);
}
