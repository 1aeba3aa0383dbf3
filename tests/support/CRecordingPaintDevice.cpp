/*
 * Records QPainter calls as a list of primitives instead of drawing them. QPainter reports state
 * changes through updateState and then calls a draw method, which takes a snapshot of that state
 * with Make, fills in the untransformed geometry and hands it to Push, where the device
 * coordinates are computed. The device owns one engine, so recordings from successive painters
 * accumulate in the same list until Clear, and the query methods read that list.
 */
#include "CRecordingPaintDevice.h"

#include <QPaintEngine>
#include <QPixmap>
#include <QImage>

#include <cmath>
#include <sstream>

// Declares every feature, so QPainter passes primitives untransformed with the pen and brush as
// set, instead of flattening them into paths; the engine applies the transform as it records.
class CRecordingPaintEngine : public QPaintEngine {
public:
    CRecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::vector<CRecordedPrimitive> m_items;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Qt sends only what changed since the last call, so the members must hold everything else;
    // reading a field whose flag is not set is not allowed for.
    void updateState(const QPaintEngineState& state) override
    {
        QPaintEngine::DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        if (flags & DirtyTransform)
            m_transform = state.transform();
        if (flags & DirtyFont)
            m_font = state.font();
        if (flags & DirtyClipEnabled)
            m_bClip = state.isClipEnabled();
        if (flags & DirtyClipRegion) {
            m_clip = state.clipRegion();
            m_bClip = state.clipOperation() != Qt::NoClip;
        }
        // A path clip is reduced to its bounding rectangle, rounded outwards to whole units: a
        // triangle spanning 1.2 to 3.4 is recorded as a rectangle from 1 to 4.
        if (flags & DirtyClipPath) {
            m_clip = QRegion(state.clipPath().boundingRect().toAlignedRect());
            m_bClip = state.clipOperation() != Qt::NoClip;
        }
    }

    // Copies the state into the item, so later pen, brush or transform changes leave primitives
    // already recorded as they were.
    CRecordedPrimitive Make(CRecordedPrimitive::Kind kind)
    {
        CRecordedPrimitive p;
        p.kind = kind;
        p.pen = m_pen;
        p.brush = m_brush;
        p.transform = m_transform;
        p.font = m_font;
        p.clipEnabled = m_bClip;
        p.clipRegion = m_clip;
        return p;
    }

    // Last step for a new primitive: the caller has set localPoints, and localRect if the shape
    // has one. With a scale of 2, a line from (0,0) to (10,0) gets the points (0,0) and (20,0),
    // and its missing localRect is taken from the local points.
    void Push(CRecordedPrimitive p)
    {
        p.points = p.transform.map(p.localPoints);
        if (p.localRect.isNull() && !p.localPoints.isEmpty())
            p.localRect = p.localPoints.boundingRect();
        // Under rotation this is the box around the mapped corners, not the shape itself: a 10 by
        // 10 square turned by 45 degrees gives a box about 14.1 wide.
        p.rect = p.points.boundingRect();
        m_items.push_back(std::move(p));
    }

    static QPolygonF Corners(const QRectF& r)
    {
        QPolygonF poly;
        poly << r.topLeft() << r.topRight() << r.bottomRight() << r.bottomLeft();
        return poly;
    }

    void drawRects(const QRectF* rects, int rectCount) override
    {
        for (int i = 0; i < rectCount; ++i) {
            CRecordedPrimitive p = Make(CRecordedPrimitive::Kind::rect);
            p.localRect = rects[i];
            p.localPoints = Corners(rects[i]);
            Push(std::move(p));
        }
    }
    void drawRects(const QRect* rects, int rectCount) override
    {
        for (int i = 0; i < rectCount; ++i) {
            // QRectF keeps the width and height of the QRect, so a 10 by 10 rectangle at the
            // origin has its bottom right corner at (10,10), not at QRect's (9,9). The QRectF
            // pointer selects the other overload, which does the recording.
            QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawLines(const QLineF* lines, int lineCount) override
    {
        for (int i = 0; i < lineCount; ++i) {
            CRecordedPrimitive p = Make(CRecordedPrimitive::Kind::line);
            p.localPoints << lines[i].p1() << lines[i].p2();
            Push(std::move(p));
        }
    }
    void drawLines(const QLine* lines, int lineCount) override
    {
        for (int i = 0; i < lineCount; ++i) {
            QLineF l(lines[i]);
            drawLines(&l, 1);
        }
    }
    void drawEllipse(const QRectF& r) override
    {
        CRecordedPrimitive p = Make(CRecordedPrimitive::Kind::ellipse);
        p.localRect = r;
        p.localPoints = Corners(r);
        Push(std::move(p));
    }
    void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }
    void drawPath(const QPainterPath& path) override
    {
        CRecordedPrimitive p = Make(CRecordedPrimitive::Kind::path);
        p.localRect = path.boundingRect();
        // Curves are flattened and all subpaths joined into one polygon, so these points only
        // approximate the path; the path member keeps the exact elements.
        p.localPoints = path.toFillPolygon();
        p.path = p.transform.map(path);
        Push(std::move(p));
        // Push has just set rect from the flattened points. It is replaced by the bounds of the
        // mapped path, in the stored item because p has been moved from.
        m_items.back().rect = m_items.back().path.boundingRect();
    }
    void drawPoints(const QPointF* points, int pointCount) override
    {
        for (int i = 0; i < pointCount; ++i) {
            CRecordedPrimitive p = Make(CRecordedPrimitive::Kind::point);
            p.localPoints << points[i];
            Push(std::move(p));
        }
    }
    void drawPoints(const QPoint* points, int pointCount) override
    {
        for (int i = 0; i < pointCount; ++i) {
            QPointF pt(points[i]);
            drawPoints(&pt, 1);
        }
    }
    // Only the polyline mode is told apart; the odd-even, winding and convex modes are all
    // recorded as polygon, without the fill rule.
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override
    {
        CRecordedPrimitive p =
            Make(mode == PolylineMode ? CRecordedPrimitive::Kind::polyline : CRecordedPrimitive::Kind::polygon);
        for (int i = 0; i < pointCount; ++i)
            p.localPoints << points[i];
        Push(std::move(p));
    }
    void drawPolygon(const QPoint* points, int pointCount, PolygonDrawMode mode) override
    {
        QPolygonF poly;
        for (int i = 0; i < pointCount; ++i)
            poly << QPointF(points[i]);
        drawPolygon(poly.constData(), int(poly.size()), mode);
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        CRecordedPrimitive p = Make(CRecordedPrimitive::Kind::pixmap);
        p.localRect = r;
        p.localPoints = Corners(r);
        p.pixmapSize = pm.size();
        p.sourceRect = sr;
        Push(std::move(p));
    }
    // The whole tiled area becomes one pixmap item, and the tiling offset is not recorded. A 10 by
    // 10 tile over a 100 by 50 area gives a 100 by 50 target with a 10 by 10 source.
    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF&) override
    {
        drawPixmap(r, pm, QRectF(QPointF(0, 0), pm.size()));
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        CRecordedPrimitive p = Make(CRecordedPrimitive::Kind::image);
        p.localRect = r;
        p.localPoints = Corners(r);
        p.pixmapSize = image.size();
        p.sourceRect = sr;
        Push(std::move(p));
    }
    void drawTextItem(const QPointF& pos, const QTextItem& item) override
    {
        CRecordedPrimitive p = Make(CRecordedPrimitive::Kind::text);
        p.text = item.text();
        // The item's own font replaces the one Make took from the painter state. With a single
        // point recorded, the rectangles of a text have no size and say nothing of its extent.
        p.font = item.font();
        p.localPoints << pos;
        Push(std::move(p));
    }

private:
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    QFont m_font;
    bool m_bClip = false;
    QRegion m_clip;
};

// Without a pen the width is 0. A cosmetic pen ignores the transform, so 3 stays 3, and width 0
// counts as 1. Otherwise the width grows by the square root of the area scale: width 2 under a
// uniform scale of 3 has determinant 9 and gives 6, while scales of 2 and 8 give the factor 4.
double CRecordedPrimitive::DevicePenWidth() const
{
    if (pen.style() == Qt::NoPen)
        return 0;
    double w = pen.widthF();
    if (pen.isCosmetic() || w == 0)
        return w == 0 ? 1 : w;
    // The length a unit of width takes after the transform (equal in both axes without shear).
    return w * std::sqrt(std::abs(transform.determinant()));
}

const char* KindName(CRecordedPrimitive::Kind kind)
{
    switch (kind) {
    case CRecordedPrimitive::Kind::line: return "line";
    case CRecordedPrimitive::Kind::rect: return "rect";
    case CRecordedPrimitive::Kind::ellipse: return "ellipse";
    case CRecordedPrimitive::Kind::polygon: return "polygon";
    case CRecordedPrimitive::Kind::polyline: return "polyline";
    case CRecordedPrimitive::Kind::path: return "path";
    case CRecordedPrimitive::Kind::point: return "point";
    case CRecordedPrimitive::Kind::text: return "text";
    case CRecordedPrimitive::Kind::pixmap: return "pixmap";
    case CRecordedPrimitive::Kind::image: return "image";
    }
    // Reached only by a value outside the enumeration. Having no default label lets compilers warn
    // about a kind added without a name.
    return "?";
}

CRecordingPaintDevice::CRecordingPaintDevice(int width, int height, int dpi)
    : m_nWidth(width), m_nHeight(height), m_nDpi(dpi), m_pEngine(std::make_unique<CRecordingPaintEngine>())
{
}

// Defined here because destroying the unique_ptr needs the complete engine class, which the header
// only declares.
CRecordingPaintDevice::~CRecordingPaintDevice() = default;

QPaintEngine* CRecordingPaintDevice::paintEngine() const
{
    return m_pEngine.get();
}

// The reference is to the live list: further drawing or Clear invalidates references to its
// elements, whereas OfKind returns copies.
const std::vector<CRecordedPrimitive>& CRecordingPaintDevice::Items() const
{
    return m_pEngine->m_items;
}

std::vector<CRecordedPrimitive> CRecordingPaintDevice::OfKind(CRecordedPrimitive::Kind kind) const
{
    std::vector<CRecordedPrimitive> out;
    for (const auto& p : Items())
        if (p.kind == kind)
            out.push_back(p);
    return out;
}

std::size_t CRecordingPaintDevice::Count(CRecordedPrimitive::Kind kind) const
{
    std::size_t n = 0;
    for (const auto& p : Items())
        if (p.kind == kind)
            ++n;
    return n;
}

// Pieces are joined without a separator, so texts "R" and "10" drawn one after the other read
// "R10".
QString CRecordingPaintDevice::AllText() const
{
    QString s;
    for (const auto& p : Items())
        if (p.kind == CRecordedPrimitive::Kind::text)
            s += p.text;
    return s;
}

// Only the items go; the engine keeps its pen, brush, transform and clip, which Qt would not send
// again unless they changed.
void CRecordingPaintDevice::Clear()
{
    m_pEngine->m_items.clear();
}

// Points are in device coordinates, but the pen width is the one set on the pen, not scaled as in
// DevicePenWidth. Styles are printed as their Qt enum numbers.
std::string CRecordingPaintDevice::Dump() const
{
    std::ostringstream out;
    for (const auto& p : Items()) {
        out << KindName(p.kind);
        for (const QPointF& pt : p.points)
            out << " (" << pt.x() << "," << pt.y() << ")";
        if (!p.text.isEmpty())
            out << " \"" << p.text.toStdString() << "\"";
        out << " pen " << p.pen.color().name(QColor::HexArgb).toStdString() << " w" << p.pen.widthF() << " s"
            << int(p.pen.style());
        out << " brush " << int(p.brush.style()) << " " << p.brush.color().name(QColor::HexArgb).toStdString() << "\n";
    }
    return out.str();
}

// Sizes in millimetres follow from pixels and resolution, cut to whole numbers: 1000 pixels at 96
// dots per inch are 264.58 mm, reported as 264. Logical and physical resolution agree, and the
// pixel ratio is 1, so no hidden scaling enters the recorded coordinates.
int CRecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_nWidth;
    case PdmHeight: return m_nHeight;
    case PdmWidthMM: return int(m_nWidth * 25.4 / m_nDpi);
    case PdmHeightMM: return int(m_nHeight * 25.4 / m_nDpi);
    case PdmNumColors: return 0x7FFFFFFF;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return m_nDpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}
