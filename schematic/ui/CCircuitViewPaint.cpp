// The schematic view's painting and printing: the page with its grid, objects and junction dots,
// the tools' feedback over it, and the printed sheet with its border and title table.
#include "schematic/ui/CCircuitView.h"

#include "model/CElectricObj.h"
#include "model/CPort.h"
#include "model/DrawHelpers.h"
#include "platform/draw/PagePlacement.h"
#include "platform/ui/CPrinterDefaults.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitGrid.h"
#include "schematic/CCircuitObjectTree.h"
#include "schematic/ui/CSchematicHost.h"

#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

QColor Colour(COLORREF c)
{
    return QColor::fromRgba(ColorrefToArgb(c));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Painting

void CCircuitView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    m_dirty -= event->region();
    PaintRegion(painter, event->region());

    // Feedback of the tools, over the picture.
    painter.setWindow(0, 0, 1, 1);
    painter.setViewport(0, 0, 1, 1);
    painter.setViewTransformEnabled(false);
    painter.setWorldTransform(QTransform());
    if (m_rubberBand.size() >= 2) {
        painter.setPen(QPen(QColor(255, 0, 0), m_nRubberBandWidth));
        QPolygon band;
        for (const CPoint& p : m_rubberBand) {
            const CPoint d = DocToClient(p);
            band << QPoint(d.x, d.y);
        }
        painter.drawPolyline(band);
    }
    if (!m_rcFocus.isNull()) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_rcFocus);
    }
}

void CCircuitView::OnDraw(QPainter& painter)
{
    PaintRegion(painter, QRegion(viewport()->rect()));
}

void CCircuitView::PaintRegion(QPainter& painter, const QRegion& region)
{
    painter.save();
    painter.setClipRegion(region);
    GetScreenMapping().Apply(painter);
    std::vector<CRect> clips;
    for (const QRect& r : region) {
        CRect page = ClientToDocRect(CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1)).Normalized();
        page.InflateRect(1, 1);
        clips.push_back(page);
    }
    PaintPage(painter, clips);
    painter.restore();
}

void CCircuitView::PaintPage(QPainter& painter, const CRect& clipPage)
{
    PaintPage(painter, std::vector<CRect>{clipPage});
}

void CCircuitView::PaintPage(QPainter& painter, const std::vector<CRect>& clips)
{
    if (!Doc() || clips.empty())
        return;
    CRect bounds = clips.front();
    for (const CRect& clip : clips)
        bounds.UnionRect(bounds, clip);
    painter.save();
    const QColor background = Colour(Doc()->GetBackgroundColor());
    for (const CRect& clip : clips) {
        const QRect area(clip.left, clip.top, clip.Width(), clip.Height());
        if (clips.size() > 1)
            painter.setClipRect(area);
        painter.fillRect(area, background);
        if (!m_bPrinting)
            DrawGrid(painter, clip);
    }

    // A large selection is asked about as a set while painting.
    std::unordered_set<const CObject*> selected;
    if (m_selection.size() > 16) {
        selected.insert(m_selection.begin(), m_selection.end());
        t_pPaintSelection = &selected;
    }
    // Only what lies in the area to paint is drawn: a step of the simulation repaints the few
    // objects that changed, not the whole drawing. With several areas, each object is drawn clipped
    // to the areas it meets, so the painter never works through a clip of many pieces; the areas
    // are sorted into cells of the page so each object looks only at those near it.
    const bool whole = m_bPrinting;
    constexpr int kCell = 256;
    std::unordered_map<std::int64_t, std::vector<int>> cells;
    auto cellKey = [](int cx, int cy) {
        return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
    };
    auto cellOf = [](int v) { return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell); };
    const bool several = !whole && clips.size() > 1;
    if (several)
        for (int i = 0; i < static_cast<int>(clips.size()); ++i)
            for (int cy = cellOf(clips[i].top); cy <= cellOf(clips[i].bottom); ++cy)
                for (int cx = cellOf(clips[i].left); cx <= cellOf(clips[i].right); ++cx)
                    cells[cellKey(cx, cy)].push_back(i);
    std::vector<int> meets;
    // The roots that may paint in the area, from the document's index, in painting order; printing
    // takes every root.
    CCircuitObjectTree& tree = Doc()->GetObjectTree();
    CElectricObjList nearby;
    if (whole || m_bScanEveryRoot)
        nearby = tree.GetRoots();
    else
        tree.CollectInArea(bounds, nearby);
    painter.save();
    // The names' font, set once: each name then writes without setting a font of its own, which
    // would make a new font for every name.
    painter.setFont(CElectricObj::NameFont());
    for (CElectricObj* root : nearby) {
        if (!whole) {
            // The symbol with its pen and marks; the name beside it.
            CRect r = ObjectPaintRect(root).Normalized();
            r.InflateRect(6, 6);
            if (!root->GetName().empty())
                r.UnionRect(r, NameExtent(root));
            CRect overlap;
            if (!overlap.IntersectRect(r, bounds))
                continue;
            if (several) {
                meets.clear();
                for (int cy = cellOf(r.top); cy <= cellOf(r.bottom); ++cy)
                    for (int cx = cellOf(r.left); cx <= cellOf(r.right); ++cx) {
                        auto it = cells.find(cellKey(cx, cy));
                        if (it == cells.end())
                            continue;
                        for (int i : it->second)
                            if (std::find(meets.begin(), meets.end(), i) == meets.end() &&
                                overlap.IntersectRect(r, clips[static_cast<std::size_t>(i)]))
                                meets.push_back(i);
                    }
                for (int i : meets) {
                    const CRect& c = clips[static_cast<std::size_t>(i)];
                    painter.setClipRect(QRect(c.left, c.top, c.Width(), c.Height()));
                    if (m_bSimulating)
                        root->DrawSimulation(painter, this);
                    else
                        root->Draw(painter, this);
                }
                continue;
            }
        }
        if (m_bSimulating)
            root->DrawSimulation(painter, this);
        else
            root->Draw(painter, this);
    }
    painter.restore();
    t_pPaintSelection = nullptr;
    if (!m_bSimulating) {
        // Where two or more terminals meet, a dot. Only terminals that could carry a dot into the
        // painted area are counted: a window of a large drawing then sorts a few dozen points
        // instead of mapping every terminal of the drawing.
        std::vector<CPoint> terminals;
        for (CElectricObj* root : nearby)
            for (int i = 0; i < root->GetTerminalCount(); ++i)
                if (const CPort* port = root->GetTerminal(i)) {
                    const CPoint p(port->GetX(), port->GetY());
                    if (p.x >= bounds.left - 3 && p.x <= bounds.right + 3 && p.y >= bounds.top - 3 &&
                        p.y <= bounds.bottom + 3)
                        terminals.push_back(p);
                }
        std::sort(terminals.begin(), terminals.end(),
                  [](const CPoint& a, const CPoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        bool started = false;
        for (std::size_t i = 1; i < terminals.size(); ++i) {
            if (terminals[i] != terminals[i - 1] || (i >= 2 && terminals[i - 1] == terminals[i - 2]))
                continue; // not a junction, or its dot is already drawn
            if (!started) {
                started = true;
                painter.setWorldTransform(QTransform());
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setPen(QPen(QColor::fromRgba(0xFF000000u), 0.5));
                painter.setBrush(QBrush(Qt::black));
            }
            const CPoint& p = terminals[i];
            painter.drawEllipse(QRectF(p.x - 2, p.y - 2, 4, 4));
        }
    }
    painter.restore();
}

void CCircuitView::DrawGrid(QPainter& painter, const CRect& visiblePage)
{
    m_crGrid = 0x969696;
    if (!Doc() || Doc()->GetGridShown() == 0 || GetSchematicHost().IsSimulating() || m_bSimulating || m_bPrinting)
        return;
    const QSize client = viewport()->size();
    const CRect shown = ClientToDocRect(CRect(0, 0, client.width(), client.height())).Normalized();
    DrawCircuitGrid(painter, Doc()->GetGrid(), Doc()->GetViewSize(), shown, visiblePage, m_nZoomPercent,
                    Colour(Doc()->GetBackgroundColor()) == QColor(Qt::white), Colour(m_crGrid));
}

// ---------------------------------------------------------------------------------------------
// Printing

CZoomView::CMapping CCircuitView::GetPrintMapping(int dpiX, int dpiY, bool preview) const
{
    CMapping m = CZoomView::GetPrintMapping(dpiX, dpiY, preview);
    if (preview) {
        // The preview shows 90 page units per printer inch, the paper 100: the two scales differ on
        // purpose, as they always have.
        m.m_window = CSize(90, 90);
        return m;
    }
    // A page unit is 1.2 pixels of the printer's 120-dot-per-inch grid, that is a hundredth of an
    // inch at the printer's real resolution: the grid step is the resolution divided by its multiple
    // of 120, and the extent counts the printer's own pixels again, so an A4 or A3 page fills its
    // sheet whatever the printer. Below 120 dots per inch the device's own inch is used.
    const int divX = std::max(1, dpiX / 120);
    const int divY = std::max(1, dpiY / 120);
    m.m_viewport = CSize(std::max(1, dpiX / divX * divX), std::max(1, dpiY / divY * divY));
    return m;
}

CZoomView::CMapping CCircuitView::GetSheetMapping(int dpiX, int dpiY, QSize sheetPixels, bool preview) const
{
    const CMapping natural = GetPrintMapping(dpiX, dpiY, preview);
    if (!Doc())
        return natural;
    const CSize page(std::max(1, Doc()->GetPageSize().cx), std::max(1, Doc()->GetPageSize().cy));
    const auto toDevice = [](int units, int window, int viewport) {
        return static_cast<int>(std::lround(double(units) * viewport / std::max(1, window)));
    };
    const CSize size(toDevice(page.cx, natural.m_window.cx, natural.m_viewport.cx),
                     toDevice(page.cy, natural.m_window.cy, natural.m_viewport.cy));
    const CRect place = PlacePageOnSheet(
        size, CSize(sheetPixels.width(), sheetPixels.height()), Doc()->GetPrintOption(CCircuitDoc::printFitPaper) != 0,
        Doc()->GetPrintOption(CCircuitDoc::printKeepAspect) != 0, Doc()->GetPrintOption(CCircuitDoc::printCentre) != 0);
    CMapping m;
    m.m_window = page;
    m.m_viewport = CSize(place.Width(), place.Height());
    m.m_origin = place.TopLeft();
    return m;
}

CSize CCircuitView::SheetSizeTenthMm(int widthPx, int heightPx, int dpiX, int dpiY)
{
    // 20/47 is the ratio of a 600 dot-per-inch printer's pixel to a tenth of a millimetre; other
    // resolutions scale it, so the border stays on the sheet whatever the printer.
    const double fx = 20.0 / 47.0 * (dpiX > 0 ? 600.0 / dpiX : 1.0);
    const double fy = 20.0 / 47.0 * (dpiY > 0 ? 600.0 / dpiY : 1.0);
    return {static_cast<int>(widthPx * fx), static_cast<int>(heightPx * fy)};
}

void CCircuitView::DrawPageBorder(QPainter& painter, int w, int h)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    const QPoint a(30, -30), b(w - 30, -30), c(w - 30, 30 - h), d(30, 30 - h);
    painter.drawLine(a, b);
    painter.drawLine(b, c);
    painter.drawLine(c, d);
    painter.drawLine(d, a);
    painter.restore();
}

void CCircuitView::DrawTitleTable(QPainter& painter, int w, int h)
{
    if (!Doc())
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, 2));
    for (int x : {w - 730, w - 630, w - 30})
        painter.drawLine(QPoint(x, 270 - h), QPoint(x, 30 - h));
    for (int x : {w - 380, w - 280})
        painter.drawLine(QPoint(x, 270 - h), QPoint(x, 110 - h));
    for (int y : {270 - h, 190 - h, 110 - h, 30 - h})
        painter.drawLine(QPoint(w - 730, y), QPoint(w - 30, y));

    // Text stays upright: each anchor is taken to device pixels and the text drawn there.
    const QTransform toDevice = painter.combinedTransform();
    const double pixelsPerUnit = std::abs(toDevice.m22());
    QFont font(QStringLiteral("Verda"));
    font.setPixelSize(std::max(1, static_cast<int>(38 * pixelsPerUnit)));
    struct CCell {
        int x;
        int y;
        std::string text;
    };
    const CCell cells[] = {
        // The document keeps them as drawing name, name, drawing number, affiliation, date.
        {w - 710, 250 - h, "소속"}, {w - 617, 250 - h, Doc()->GetTitleText(3)},
        {w - 360, 250 - h, "날짜"}, {w - 270, 250 - h, Doc()->GetTitleText(4)},
        {w - 710, 168 - h, "성명"}, {w - 617, 168 - h, Doc()->GetTitleText(1)},
        {w - 360, 168 - h, "도번"}, {w - 270, 168 - h, Doc()->GetTitleText(2)},
        {w - 710, 89 - h, "도명"},  {w - 617, 89 - h, Doc()->GetTitleText(0)},
    };
    painter.resetTransform();
    painter.setFont(font);
    for (const CCell& cell : cells) {
        if (cell.text.empty())
            continue;
        const QPointF at = toDevice.map(QPointF(cell.x, cell.y));
        painter.drawText(QRectF(at, QSizeF(100000, 100000)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         QString::fromStdString(cell.text));
    }
    painter.restore();
}

void CCircuitView::PrintTo(QPrinter& printer, bool preview)
{
    if (!Doc())
        return;
    Doc()->UpdateViewSizes();
    GetSchematicHost().SetPrintMode(true);
    QPainter painter;
    if (painter.begin(&printer)) {
        const QRect sheet = printer.pageRect(QPrinter::DevicePixel).toRect();
        PrintSheet(painter, printer.logicalDpiX(), printer.logicalDpiY(), sheet.size(), preview);
        painter.end();
    }
    GetSchematicHost().SetPrintMode(false);
}

void CCircuitView::PrintSheet(QPainter& painter, int dpiX, int dpiY, QSize sheetPixels, bool preview)
{
    if (!Doc())
        return;
    m_bPrinting = true;
    m_bPreview = preview;
    painter.save();
    // Texts are sized in points: drawn straight onto the printer they would take its resolution and
    // then grow again with the page mapping. The page is first recorded in page units at the
    // screen's resolution, as the window shows it, and then replayed through the mapping.
    const CSize page = Doc()->GetPageSize();
    QPicture picture;
    {
        QPainter recorder(&picture);
        PaintPage(recorder, CRect(0, 0, std::max(1, page.cx), std::max(1, page.cy)));
    }
    GetSheetMapping(dpiX, dpiY, sheetPixels, preview).Apply(painter);
    // Replaying scales a picture from its resolution to the device's; the mapping has done that.
    if (const QPaintDevice* device = painter.device(); device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(double(picture.logicalDpiX()) / device->logicalDpiX(),
                      double(picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(QPoint(0, 0), picture);

    // The page's border and title table go with the page, as a wiring drawing's do: drawn in tenths
    // of a millimetre with y upward from the page's top-left, a page unit being a hundredth of an
    // inch, and placed on the sheet wherever the options put the page.
    const CSize wh(static_cast<int>(std::lround(page.cx * 2.54)), static_cast<int>(std::lround(page.cy * 2.54)));
    painter.setWorldTransform(QTransform::fromScale(100.0 / 254.0, -100.0 / 254.0));
    if (Doc()->GetPrintOption(CCircuitDoc::printBorder) == 1)
        DrawPageBorder(painter, wh.cx, wh.cy);
    if (Doc()->GetTitleFlag() == 1)
        DrawTitleTable(painter, wh.cx, wh.cy);
    painter.restore();
    m_bPrinting = false;
    m_bPreview = false;
}

bool CCircuitView::PrintWithDialog()
{
    return CPrinterDefaults::Program().PrintWithDialog(this, [this](QPrinter& printer) { PrintTo(printer); });
}

void CCircuitView::PrintPreview()
{
    CPrinterDefaults::Program().PrintPreview(this, [this](QPrinter& printer) { PrintTo(printer, true); });
}
