#include "wiring/editor/ui/CRealView.h"

#include "model/CCircuitObj.h"
#include "platform/doc/MessageIds.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/CRealPageSetting.h"
#include "wiring/editor/CRealPartDragData.h"
#include "wiring/editor/CRealShareSlots.h"
#include "wiring/editor/CTitleBlock.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/WiringServices.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

CRealView::CRealView(QWidget* parent) : CRealZoomView(parent), m_command(nullptr)
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    // Painting covers the whole client area: nothing is erased first, so nothing flickers.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    m_command.Attach(nullptr, this);
    RegisterMessages();
}

CRealView::~CRealView()
{
    if (m_pRealDoc)
        m_command.Attach(nullptr, nullptr);
}

void CRealView::RegisterMessages()
{
    OnMessage(ZarvoMsg::ZoomChosen, [this](std::uintptr_t w, std::intptr_t) {
        OnZoomSelected(int(std::intptr_t(w)));
        return std::intptr_t(0);
    });
    OnMessage(ZarvoMsg::ZoomTyped, [this](std::uintptr_t w, std::intptr_t) {
        OnZoomEntered(int(std::intptr_t(w)));
        return std::intptr_t(0);
    });
    OnCommand(kPrintCommand, [this] { PrintWithDialog(); });
    OnCommand(kPrintDirectCommand, [this] { PrintWithDialog(); });
    OnCommand(kPrintPreviewCommand, [this] { PrintPreview(); });
}

// ---- Document ----

void CRealView::SetDocument(CRealDoc* document)
{
    if (document == m_pRealDoc)
        return;
    m_painted.clear();
    m_command.GetSelection().clear();
    CViewBase::SetDocument(document);
    m_pRealDoc = document;
    m_command.Attach(document, this);
    if (!document) {
        RedrawAll();
        return;
    }
    const std::int32_t step = document->GetGridStep();
    SetGridSpacing(step, step);
    // The view's undo history starts at the drawing as it is now: a drawing just opened or made new
    // cannot be undone into nothing.
    m_command.ResetUndo(document);
    OnInitialUpdate();
}

void CRealView::SetEditorHost(IRealEditorHost* host)
{
    m_command.SetHost(host);
}

void CRealView::OnDocumentGone()
{
    // The selection and the processor's document point into the drawing that is going.
    m_command.GetSelection().clear();
    m_command.Attach(nullptr, this);
    m_painted.clear();
    m_pRealDoc = nullptr;
    CViewBase::OnDocumentGone();
}

void CRealView::OnInitialUpdate()
{
    if (!m_pRealDoc)
        return;
    const CSize page = m_pRealDoc->GetPageSize();
    const CSize total(page.cx + 30, page.cy + 30);
    SetPrinterOrientation(2);
    SetZoomSizes(total, CSize(0, 0), CSize(0, 0));
    const CPoint origin(0, 0);
    SetZoomAt(&origin, m_pRealDoc->GetZoom());
    m_painted.clear();
    RedrawAll();
}

void CRealView::OnUpdate(IDocumentView*, std::intptr_t, void*)
{
    RedrawAll();
}

void CRealView::OnActivateView(bool active)
{
    m_bActive = active;
}

// ---- Zoom box ----

float CRealView::ZoomOfPercent(int percent)
{
    // In double, then stored as the float the document keeps: 100 gives exactly 0.75.
    const float zoom = static_cast<float>(double(percent) * 0.0075);
    // A percentage of 0 or below is left to the document, which takes 0.75 for it.
    if (zoom > 0.0f && zoom < kMinZoom)
        return kMinZoom;
    return zoom;
}

void CRealView::ZoomTo(float zoom)
{
    if (!m_pRealDoc)
        return;
    // One change of the document's zoom, so that its previous zoom is the one before the choice.
    m_pRealDoc->SetZoom(zoom);
    const CPoint origin(0, 0);
    SetZoomAt(&origin, m_pRealDoc->GetZoom());
}

void CRealView::OnZoomSelected(int percent)
{
    ZoomTo(ZoomOfPercent(percent));
}

void CRealView::OnZoomEntered(int percent)
{
    // A typed number has no list to keep it in range: the upper limit is the schematic view's.
    ZoomTo(std::min(ZoomOfPercent(percent), kMaxZoom));
}

int CRealView::GetZoomPercent() const
{
    return int(std::lround(double(GetZoomScale()) / 0.0075));
}

// ---- IRealEditView ----

void CRealView::SetGridSpacing(int x, int y)
{
    m_lattice.SetSpacing(x, y);
}

bool CRealView::GetClientPageOrigin(CPoint& origin) const
{
    origin = GetPageOrigin();
    return true;
}

void CRealView::RedrawAll()
{
    m_dirty = QRegion(viewport()->rect());
    viewport()->update();
}

bool CRealView::IsActiveView() const
{
    return m_bActive;
}

bool CRealView::IsCursorInClient() const
{
    if (m_bDragInside)
        return true;
    const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
    const QSize s = viewport()->size();
    return p.x() > 0 && p.y() > 0 && p.x() < s.width() - 1 && p.y() < s.height() - 1;
}

CPoint CRealView::ClientToScreen(CPoint client) const
{
    const QPoint p = viewport()->mapToGlobal(QPoint(client.x, client.y));
    return {p.x(), p.y()};
}

bool CRealView::IsNotice(const CObj* object) const
{
    return m_pOwner && m_pOwner->IsNotice(object);
}

IWiringDocument* CRealView::GetWiringDocument()
{
    return m_pRealDoc;
}

void CRealView::InvalidateDeviceRect(const CRect& rect)
{
    const CRect r = rect.Normalized();
    // One pixel round it: pens and ellipses reach the last row and column of their box.
    const QRect area = QRect(r.left - 1, r.top - 1, r.Width() + 3, r.Height() + 3).intersected(viewport()->rect());
    if (area.isEmpty())
        return;
    m_dirty += area;
    viewport()->update(area);
}

// ---- IWiringView: client pixels, the page's origin and the zoom ----

CPoint CRealView::ApplyScrollOffset(QPainter& dc)
{
    const CPoint origin = GetPageOrigin();
    dc.translate(origin.x, origin.y);
    m_appliedOrigin.x += origin.x;
    m_appliedOrigin.y += origin.y;
    return {-origin.x, -origin.y};
}

CRect CRealView::ScaleRect(const CRect& rect)
{
    const float zoom = GetZoomScale();
    const auto scale = [zoom](int v) { return static_cast<int>(std::trunc(static_cast<float>(v) * zoom)); };
    return {scale(rect.left), scale(rect.top), scale(rect.right), scale(rect.bottom)};
}

void CRealView::ResetWindowOrg(QPainter& dc)
{
    dc.translate(-m_appliedOrigin.x, -m_appliedOrigin.y);
    m_appliedOrigin = {0, 0};
}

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

// ---- Mouse and keys ----

unsigned CRealView::MouseFlags(const QMouseEvent* event) const
{
    unsigned flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= CCommand_m::kFlagLButton;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= CCommand_m::kFlagControl;
    return flags;
}

void CRealView::UpdateCursor()
{
    // The cross in connect mode, else the arrow; a part under the mouse may set its own after.
    const bool connect = m_pRealDoc && m_bActive && m_pRealDoc->GetToolMode() == CRealDoc::kToolConnect;
    viewport()->setCursor(connect ? Qt::CrossCursor : Qt::ArrowCursor);
}

void CRealView::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_pRealDoc) {
        if (event->button() == Qt::LeftButton)
            m_command.OnLButtonDown(MouseFlags(event), CPoint(p.x(), p.y()), m_pRealDoc, this);
        else if (event->button() == Qt::RightButton)
            m_command.OnRButtonDown(MouseFlags(event), CPoint(p.x(), p.y()), m_pRealDoc, this);
    }
    CRealZoomView::mousePressEvent(event);
}

void CRealView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_pRealDoc && event->button() == Qt::LeftButton)
        m_command.OnLButtonUp(MouseFlags(event), CPoint(p.x(), p.y()), m_pRealDoc, this);
    CRealZoomView::mouseReleaseEvent(event);
}

void CRealView::mouseMoveEvent(QMouseEvent* event)
{
    UpdateCursor();
    const QPoint p = event->position().toPoint();
    if (m_pRealDoc)
        m_command.OnMouseMove(MouseFlags(event), CPoint(p.x(), p.y()), m_pRealDoc, this);
    CRealZoomView::mouseMoveEvent(event);
}

void CRealView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_pRealDoc && event->button() == Qt::LeftButton)
        m_command.OnLButtonDblClk(MouseFlags(event), CPoint(p.x(), p.y()), m_pRealDoc, this);
    CRealZoomView::mouseDoubleClickEvent(event);
}

void CRealView::keyPressEvent(QKeyEvent* event)
{
    const bool escape = event->key() == Qt::Key_Escape;
    if (m_pRealDoc) {
        if (escape)
            m_command.OnKey(CCommand_m::kKeyEscape, m_pRealDoc, this);
        // Esc ends the tool in use, but never a run: the frame's stop command does that.
        if (escape && !m_pRealDoc->IsSimulating()) {
            if (m_pOwner)
                m_pOwner->ReturnToSelectMode();
            m_pRealDoc->SetToolMode(CRealDoc::kToolSelect);
            if (m_pOwner) {
                m_pOwner->RemoveDrawingLineMarker();
                m_pOwner->SetCurrentTool(kSelectToolId);
            }
            UpdateCursor();
        }
    }
    CRealZoomView::keyPressEvent(event);
}

void CRealView::focusInEvent(QFocusEvent* event)
{
    CRealZoomView::focusInEvent(event);
    m_command.ImportClipboard();
}

// ---- Parts dropped from the palette ----

void CRealView::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_pRealDoc && CRealPartDragData::ReadMimeData(event->mimeData())) {
        m_bDragInside = true;
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void CRealView::dragMoveEvent(QDragMoveEvent* event)
{
    // A running drawing or a drawing tool takes no part: the drag shows it cannot be dropped.
    if (m_pRealDoc && !m_pRealDoc->IsSimulating() && m_pRealDoc->GetToolMode() == CRealDoc::kToolSelect &&
        CRealPartDragData::ReadMimeData(event->mimeData())) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void CRealView::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_bDragInside = false;
    CRealZoomView::dragLeaveEvent(event);
}

bool CRealView::DropPart(int kind, CPoint client)
{
    if (!m_pRealDoc || m_pRealDoc->IsSimulating() || m_pRealDoc->GetToolMode() != CRealDoc::kToolSelect)
        return false;
    const int before = m_pRealDoc->GetTree().GetCount();
    // The palette's request, as the processor takes it on a mouse move over the view: the part is
    // placed under the point and dragged there, and the release makes it one undo step.
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, "true " + std::to_string(kind));
    const bool wasInside = m_bDragInside;
    const bool wasActive = m_bActive;
    m_bDragInside = true;
    m_bActive = true;
    m_command.OnMouseMove(CCommand_m::kFlagLButton, client, m_pRealDoc, this);
    m_command.OnLButtonUp(0, client, m_pRealDoc, this);
    m_bDragInside = wasInside;
    m_bActive = wasActive;
    // A kind the factory does not make leaves the request unused: it must not wait for the next move.
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, "");
    RedrawAll();
    return m_pRealDoc->GetTree().GetCount() > before;
}

void CRealView::dropEvent(QDropEvent* event)
{
    m_bDragInside = false;
    const std::optional<int> kind = CRealPartDragData::ReadMimeData(event->mimeData());
    const QPoint p = event->position().toPoint();
    if (kind && DropPart(*kind, CPoint(p.x(), p.y()))) {
        event->acceptProposedAction();
        setFocus();
        return;
    }
    event->ignore();
}

// ---- Printing ----

void CRealView::SetPrinterOrientation(int kind)
{
    if (kind == 1 || kind == 2)
        m_nPrinterOrientation = kind;
}

void CRealView::PrintPage(QPainter& painter, CSize printable)
{
    if (!m_pRealDoc)
        return;
    CTreeManager& tree = m_pRealDoc->GetTree();
    // Paper never shows the internal circuits; each object's own choice is back afterwards, so
    // printing changes nothing in the drawing.
    std::vector<std::pair<CObj*, std::int32_t>> saved;
    // The same objects the tree's set-for-all reaches: every root with what lies below it and the
    // objects linked after it.
    std::vector<CObj*> stack;
    for (CObj* root : tree.Roots()) {
        if (root)
            stack.push_back(root);
        while (!stack.empty()) {
            CObj* o = stack.back();
            stack.pop_back();
            saved.emplace_back(o, o->IsInternalCircuitHidden());
            if (o->GetNextSibling())
                stack.push_back(o->GetNextSibling());
            if (o->GetFirstChild())
                stack.push_back(o->GetFirstChild());
        }
    }
    tree.SetHideInternalAll(1);
    m_bPrinting = true;
    painter.save();
    painter.setTransform(GetPrintTransform(printable));
    DrawContents(painter, true);
    painter.restore();
    m_bPrinting = false;
    for (const auto& [object, flag] : saved)
        object->SetHideInternalCircuit(flag);
}

bool CRealView::PrintTo(QPrinter& printer)
{
    if (!m_pRealDoc)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    PrintPage(painter, CSize(page.width(), page.height()));
    painter.end();
    return true;
}

void CRealView::ApplyOrientation(QPrinter& printer) const
{
    printer.setPageOrientation(m_nPrinterOrientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

bool CRealView::PrintWithDialog()
{
    if (!m_pRealDoc)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    ApplyOrientation(printer);
    printer.setFromTo(1, 1); // one page
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, 1);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return PrintTo(printer);
}

void CRealView::PrintPreview()
{
    if (!m_pRealDoc)
        return;
    QPrinter printer(QPrinter::HighResolution);
    ApplyOrientation(printer);
    QPrintPreviewDialog dialog(&printer, this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintTo(*p); });
    dialog.exec();
}
