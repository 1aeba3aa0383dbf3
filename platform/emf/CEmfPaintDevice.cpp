#include "platform/emf/CEmfPaintDevice.h"

#include "platform/io/SafeSave.h"

#include <QFile>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>

#include <cmath>
#include <cstdio>
#include <vector>

// libEMF brings the Windows GDI names along; they stay inside this file.
#include <libEMF/emf.h>

namespace {

COLORREF ToColorref(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

std::u16string QtToUtf16(const QString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), s.size());
}

} // namespace

class CEmfPaintEngine : public QPaintEngine {
public:
    CEmfPaintEngine()
        : QPaintEngine(QPaintEngine::PaintEngineFeatures(QPaintEngine::PrimitiveTransform | QPaintEngine::PainterPaths |
                                                         QPaintEngine::AlphaBlend))
    {
    }
    ~CEmfPaintEngine() override { Close(); }

    bool Open(const std::string& path, QSize size, const std::string& description)
    {
        m_pFile = std::fopen(path.c_str(), "wb");
        if (!m_pFile)
            return false;
        // The frame is in hundredths of a millimetre; libEMF takes it as the picture's bounds.
        RECT frame{0, 0, size.width() * 2540 / 96, size.height() * 2540 / 96};
        const std::u16string desc = QtToUtf16(QString::fromStdString(description)) + u'\0' + u'\0';
        m_dc = CreateEnhMetaFileWithFILEW(0, m_pFile, &frame, reinterpret_cast<LPCWSTR>(desc.c_str()));
        if (!m_dc) {
            std::fclose(m_pFile);
            m_pFile = nullptr;
            return false;
        }
        SetBkMode(m_dc, TRANSPARENT);
        SetTextAlign(m_dc, TA_BASELINE | TA_LEFT);
        return true;
    }

    // Closes the metafile and its file; false when writing failed.
    bool Close()
    {
        if (!m_dc)
            return m_bWriteOk;
        ReleaseObjects();
        HENHMETAFILE metafile = CloseEnhMetaFileWithFILE(m_dc);
        m_dc = 0;
        if (!metafile)
            m_bWriteOk = false;
        else
            DeleteEnhMetaFile(metafile);
        if (m_pFile) {
            if (std::fflush(m_pFile) != 0 || std::ferror(m_pFile))
                m_bWriteOk = false;
            if (std::fclose(m_pFile) != 0)
                m_bWriteOk = false;
            m_pFile = nullptr;
        }
        return m_bWriteOk;
    }
    bool IsOpen() const { return m_dc != 0; }

    bool begin(QPaintDevice*) override { return m_dc != 0; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        const QPaintEngine::DirtyFlags flags = state.state();
        if (flags & DirtyTransform)
            m_transform = state.transform();
        if (flags & (DirtyPen | DirtyTransform))
            m_pen = state.pen(), m_bPenDirty = true;
        if (flags & DirtyBrush)
            m_brush = state.brush(), m_bBrushDirty = true;
        if (flags & DirtyFont)
            m_font = state.font();
    }

    void drawLines(const QLineF* lines, int count) override
    {
        SelectPen();
        for (int i = 0; i < count; ++i) {
            POINT pts[2] = {Map(lines[i].p1()), Map(lines[i].p2())};
            Polyline(m_dc, pts, 2);
        }
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            if (!IsAxisAligned()) {
                drawPolygon(QPolygonF(rects[i]).data(), 4, ConvexMode);
                continue;
            }
            SelectPen();
            SelectBrush();
            const QRect r = m_transform.mapRect(rects[i]).toRect();
            Rectangle(m_dc, r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        }
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }

    void drawEllipse(const QRectF& rect) override
    {
        if (!IsAxisAligned()) {
            QPainterPath path;
            path.addEllipse(rect);
            drawPath(path);
            return;
        }
        SelectPen();
        SelectBrush();
        const QRect r = m_transform.mapRect(rect).toRect();
        Ellipse(m_dc, r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    }
    void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 2)
            return;
        std::vector<POINT> pts;
        pts.reserve(count);
        for (int i = 0; i < count; ++i)
            pts.push_back(Map(points[i]));
        SelectPen();
        if (mode == PolylineMode) {
            Polyline(m_dc, pts.data(), count);
        } else {
            SelectBrush();
            Polygon(m_dc, pts.data(), count);
        }
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        std::vector<QPointF> pts(points, points + count);
        drawPolygon(pts.data(), count, mode);
    }

    void drawPath(const QPainterPath& path) override
    {
        // Curves become polygons: the metafile's readers all know those.
        const bool closed = m_brush.style() != Qt::NoBrush;
        for (const QPolygonF& polygon : path.toSubpathPolygons()) {
            const bool isClosed = polygon.size() > 2 && polygon.isClosed();
            drawPolygon(polygon.data(), static_cast<int>(polygon.size()),
                        closed || isClosed ? OddEvenMode : PolylineMode);
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const std::u16string text = QtToUtf16(item.text());
        if (text.empty())
            return;
        const QFont font = item.font();
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        const int pixelHeight =
            font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * 96.0 / 72.0));
        const int height = (std::max)(1, int(std::lround(pixelHeight * scale)));
        const int angle = int(std::lround(-std::atan2(m_transform.m12(), m_transform.m11()) * 1800.0 / M_PI));
        const std::u16string face = QtToUtf16(font.family()) + u'\0';
        HFONT hfont = CreateFontW(-height, 0, angle, angle, font.bold() ? FW_BOLD : FW_NORMAL, font.italic() ? 1 : 0,
                                  font.underline() ? 1 : 0, font.strikeOut() ? 1 : 0, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  reinterpret_cast<LPCWSTR>(face.c_str()));
        HGDIOBJ old = SelectObject(m_dc, hfont);
        SetTextColor(m_dc, ToColorref(m_pen.color()));
        const POINT at = Map(p);
        TextOutW(m_dc, at.x, at.y, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()));
        SelectObject(m_dc, old);
        DeleteObject(hfont);
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    POINT Map(const QPointF& p) const
    {
        const QPointF d = m_transform.map(p);
        return POINT{LONG(std::lround(d.x())), LONG(std::lround(d.y()))};
    }
    bool IsAxisAligned() const { return m_transform.type() <= QTransform::TxScale; }

    void SelectPen()
    {
        if (!m_bPenDirty)
            return;
        m_bPenDirty = false;
        HPEN pen;
        if (m_pen.style() == Qt::NoPen) {
            pen = CreatePen(PS_NULL, 0, 0);
        } else {
            int style = PS_SOLID;
            switch (m_pen.style()) {
            case Qt::DashLine: style = PS_DASH; break;
            case Qt::DotLine: style = PS_DOT; break;
            case Qt::DashDotLine: style = PS_DASHDOT; break;
            case Qt::DashDotDotLine: style = PS_DASHDOTDOT; break;
            default: break;
            }
            const double scale = std::sqrt(std::abs(m_transform.determinant()));
            const int width =
                m_pen.isCosmetic() ? int(std::lround(m_pen.widthF())) : int(std::lround(m_pen.widthF() * scale));
            pen = CreatePen(style, (std::max)(width, 0), ToColorref(m_pen.color()));
        }
        HGDIOBJ old = SelectObject(m_dc, pen);
        if (m_pen_handle)
            DeleteObject(m_pen_handle);
        (void)old;
        m_pen_handle = pen;
    }

    void SelectBrush()
    {
        if (!m_bBrushDirty)
            return;
        m_bBrushDirty = false;
        if (m_brush.style() == Qt::NoBrush) {
            SelectObject(m_dc, GetStockObject(NULL_BRUSH));
            if (m_brush_handle)
                DeleteObject(m_brush_handle);
            m_brush_handle = 0;
            return;
        }
        HBRUSH brush = CreateSolidBrush(ToColorref(m_brush.color()));
        SelectObject(m_dc, brush);
        if (m_brush_handle)
            DeleteObject(m_brush_handle);
        m_brush_handle = brush;
    }

    void ReleaseObjects()
    {
        SelectObject(m_dc, GetStockObject(BLACK_PEN));
        SelectObject(m_dc, GetStockObject(NULL_BRUSH));
        if (m_pen_handle)
            DeleteObject(m_pen_handle);
        if (m_brush_handle)
            DeleteObject(m_brush_handle);
        m_pen_handle = 0;
        m_brush_handle = 0;
    }

    std::FILE* m_pFile = nullptr;
    HDC m_dc = 0;
    bool m_bWriteOk = true;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    bool m_bPenDirty = true;
    bool m_bBrushDirty = true;
    HPEN m_pen_handle = 0;
    HBRUSH m_brush_handle = 0;
};

CEmfPaintDevice::CEmfPaintDevice(const std::string& path, QSize size, const std::string& description, int dpi)
    : m_pEngine(std::make_unique<CEmfPaintEngine>()), m_strPath(path), m_strTempPath(path + ".part"), m_size(size),
      m_nDpi(dpi)
{
    m_pEngine->Open(m_strTempPath, size, description);
}

CEmfPaintDevice::~CEmfPaintDevice()
{
    if (!m_bFinished) {
        m_pEngine->Close();
        std::remove(m_strTempPath.c_str());
    }
}

bool CEmfPaintDevice::IsOpen() const
{
    return m_pEngine->IsOpen();
}

bool CEmfPaintDevice::Finish(std::string* error)
{
    if (m_bFinished)
        return false;
    m_bFinished = true;
    const bool wasOpen = m_pEngine->IsOpen();
    const bool closed = m_pEngine->Close();
    if (!wasOpen || !closed) {
        std::remove(m_strTempPath.c_str());
        if (error)
            *error = wasOpen ? "the metafile could not be written" : "the file could not be created";
        return false;
    }
    // libEMF writes through a FILE*, so the metafile is made under the temporary name first and then
    // saved over the target like every other file, flushed and keeping a link that names it.
    auto bytes = ReadWholeFile(m_strTempPath);
    std::remove(m_strTempPath.c_str());
    if (!bytes || !SafeSaveFile(m_strPath, *bytes)) {
        if (error)
            *error = "the metafile could not be put in place";
        return false;
    }
    return true;
}

QPaintEngine* CEmfPaintDevice::paintEngine() const
{
    return m_pEngine.get();
}

int CEmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    case PdmWidthMM: return m_size.width() * 254 / (m_nDpi * 10);
    case PdmHeightMM: return m_size.height() * 254 / (m_nDpi * 10);
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return m_nDpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}
