/*
 * Paints Qt drawing into a Windows enhanced metafile. The engine turns each QPainter call into GDI
 * calls on a libEMF device context, which go to a file under a temporary name, with coordinates
 * already mapped to whole device units. Pictures take a second route: their records are kept in
 * memory while a numbered pixel record marks each one's place in the stream. The device's Finish
 * closes the metafile, reads it back, swaps the markers for the pictures and only then saves the
 * result at the target path. Painting therefore has to be over before Finish, and a device
 * destroyed without Finish leaves the target untouched.
 */
#include "platform/emf/CEmfPaintDevice.h"

#include "platform/io/SafeSave.h"

#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

// libEMF brings the Windows GDI names along; they stay inside this file.
#include <libEMF/emf.h>

namespace {

// A COLORREF has red in its low byte, unlike QRgb with blue there, so the channels go through
// RGB() and are not copied as one number: pure red becomes 0x000000FF.
COLORREF ToColorref(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// QString already holds UTF-16, so the code units are copied as they are and size() counts units,
// not characters. Callers that pass the text without a length rely on a terminator after it.
std::u16string QtToUtf16(const QString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), s.size());
}

// Record types and fields of the metafile format that libEMF does not write itself.
constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrSetPixelV = 15;
constexpr std::uint32_t kEmrStretchDIBits = 81;
constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::size_t kEmfHeaderMinSize = 88;
constexpr std::size_t kStretchDIBitsFixedSize = 80;
constexpr std::size_t kBitmapInfoHeaderSize = 40;
// A picture of more bytes than this is refused rather than written into a record nobody reads.
constexpr std::size_t kEmfImageByteLimit = std::size_t(256) << 20;

// The colour of the pixel record that holds a picture's place: its number in 24 bits.
std::uint32_t EmfMarkerColour(std::size_t number)
{
    // RGB() puts its first argument in the low byte, so the colour equals the number itself:
    // picture 258 (0x102) gives red 2, green 1, blue 0, which is 0x000102. Numbers from 2^24 on
    // would repeat earlier colours, which kImageMarkerLimit prevents.
    return RGB(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

// Copies through memcpy because the byte buffer promises no alignment for a 32-bit read. There is
// no bounds check: the caller has to know that at + 4 lies within the bytes.
std::uint32_t EmfU32At(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

void EmfPutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v)
{
    std::memcpy(bytes.data() + at, &v, 4);
}

// The offset is taken before the resize, since afterwards size() already includes the four new
// bytes.
void EmfAppendU32(std::vector<std::uint8_t>& bytes, std::uint32_t v)
{
    const std::size_t at = bytes.size();
    bytes.resize(at + 4);
    EmfPutU32(bytes, at, v);
}

// An EMR_STRETCHDIBITS record that copies the whole of a 32-bit bottom-up DIB of the picture onto
// the device rectangle. A pixel the picture leaves (partly) transparent is laid over white in its
// colour and keeps its alpha, so a reader that ignores the alpha shows it on the white page and one
// that honours it shows what lies under it. Empty when the picture is empty or too large.
std::vector<std::uint8_t> EmfStretchDIBitsRecord(const QImage& picture, const QRect& target)
{
    // ARGB32 is not premultiplied, so the blending below can use each channel as the plain colour.
    // Every source format also ends up with four bytes a pixel, which the size calculation relies
    // on.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const auto width = static_cast<std::size_t>(image.width());
    const auto height = static_cast<std::size_t>(image.height());
    // The limit is divided rather than the sizes multiplied, so a huge picture cannot overflow the
    // test, and height is known to be nonzero by the time it divides. 256 MiB is 67108864 pixels:
    // 8192 x 8192 just fits, 8193 x 8192 is refused.
    if (image.isNull() || width == 0 || height == 0 || target.width() <= 0 || target.height() <= 0 ||
        width > kEmfImageByteLimit / 4 / height)
        return {};
    const std::size_t bits = width * height * 4;
    std::vector<std::uint8_t> record;
    record.reserve(kStretchDIBitsFixedSize + kBitmapInfoHeaderSize + bits);
    EmfAppendU32(record, kEmrStretchDIBits);
    EmfAppendU32(record, std::uint32_t(kStretchDIBitsFixedSize + kBitmapInfoHeaderSize + bits));
    // Bounds, inclusive.
    for (int v : {target.left(), target.top(), target.right(), target.bottom()})
        EmfAppendU32(record, std::uint32_t(v));
    // Destination corner, source corner and source size. The destination size is not next to them:
    // the format places it after the raster operation, further down.
    for (int v : {target.left(), target.top(), 0, 0, int(width), int(height)})
        EmfAppendU32(record, std::uint32_t(v));
    // The offsets count from the start of the record: the bitmap header begins at byte 80 and the
    // pixels at byte 120. A field added or dropped above would shift both.
    EmfAppendU32(record, std::uint32_t(kStretchDIBitsFixedSize));                         // header offset
    EmfAppendU32(record, std::uint32_t(kBitmapInfoHeaderSize));                           // header size
    EmfAppendU32(record, std::uint32_t(kStretchDIBitsFixedSize + kBitmapInfoHeaderSize)); // bits offset
    EmfAppendU32(record, std::uint32_t(bits));
    EmfAppendU32(record, 0); // DIB_RGB_COLORS
    EmfAppendU32(record, kSrcCopy);
    EmfAppendU32(record, std::uint32_t(target.width()));
    EmfAppendU32(record, std::uint32_t(target.height()));
    // BITMAPINFOHEADER: a positive height makes the rows bottom-up; 32 bits, BI_RGB.
    EmfAppendU32(record, std::uint32_t(kBitmapInfoHeaderSize));
    EmfAppendU32(record, std::uint32_t(width));
    EmfAppendU32(record, std::uint32_t(height));
    // Two 16-bit fields in one write: the low half is the plane count 1, the high half the 32 bits
    // per pixel.
    EmfAppendU32(record, 1u | (32u << 16)); // planes, bit count
    EmfAppendU32(record, 0);                // BI_RGB
    EmfAppendU32(record, std::uint32_t(bits));
    for (int i = 0; i < 4; ++i) // resolution and palette: none
        EmfAppendU32(record, 0);
    // Rows go out last first to match the positive height. The test comes before the decrement, so
    // the unsigned counter still handles row 0 and then stops without wrapping into the loop.
    for (std::size_t row = height; row-- > 0;) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(int(row)));
        for (std::size_t x = 0; x < width; ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            // Blend over white, rounded by the added 127. Black at alpha 128 gives (0 + 255 * 127
            // + 127) / 255 = 127; alpha 255 keeps the colour and alpha 0 gives 255.
            const auto over = [a](int c) { return std::uint8_t((c * a + 255 * (255 - a) + 127) / 255); };
            record.push_back(over(qBlue(p)));
            record.push_back(over(qGreen(p)));
            record.push_back(over(qRed(p)));
            record.push_back(std::uint8_t(a));
        }
    }
    return record;
}

} // namespace

// The paint engine behind the device. It owns the output file, the device context, the current pen
// and brush handles and the picture records. State changes from Qt are only stored, and the GDI
// objects are made by the next drawing call that needs them.
class CEmfPaintEngine : public QPaintEngine {
public:
    // With these features declared QPainter hands over shapes, pictures and paths in logical
    // coordinates and leaves the transform to the engine. Each draw method therefore has to map
    // its points exactly once.
    CEmfPaintEngine()
        : QPaintEngine(QPaintEngine::PaintEngineFeatures(QPaintEngine::PrimitiveTransform |
                                                         QPaintEngine::PixmapTransform | QPaintEngine::PainterPaths |
                                                         QPaintEngine::AlphaBlend))
    {
    }
    ~CEmfPaintEngine() override { Close(); }

    // Opens the output and starts the metafile. On failure m_dc stays 0, which is what IsOpen and
    // begin test; a file already created is closed but not removed, as the device deletes it by
    // its temporary name.
    bool Open(const std::string& path, QSize size, const std::string& description)
    {
        m_pFile = std::fopen(path.c_str(), "wb");
        if (!m_pFile)
            return false;
        // The frame is in hundredths of a millimetre; libEMF takes it as the picture's bounds.
        RECT frame{0, 0, size.width() * 2540 / 96, size.height() * 2540 / 96};
        // GDI wants the description to end in two null characters, as it is a list of strings
        // closed by an empty one.
        const std::u16string desc = QtToUtf16(QString::fromStdString(description)) + u'\0' + u'\0';
        m_dc = CreateEnhMetaFileWithFILEW(0, m_pFile, &frame, reinterpret_cast<LPCWSTR>(desc.c_str()));
        if (!m_dc) {
            std::fclose(m_pFile);
            m_pFile = nullptr;
            return false;
        }
        // Text is drawn without a filled box behind it, and its position is taken as the left end
        // of the baseline, which is the point Qt passes to drawTextItem.
        SetBkMode(m_dc, TRANSPARENT);
        SetTextAlign(m_dc, TA_BASELINE | TA_LEFT);
        return true;
    }

    // Closes the metafile and its file; false when writing failed.
    bool Close()
    {
        // A repeated call, such as the one from the destructor, only returns the stored result.
        // The result is also true for an engine that never opened, so success has to be judged
        // together with IsOpen.
        if (!m_dc)
            return m_bWriteOk;
        // The pen and brush need the live context to be deselected, so they go before it is
        // closed.
        ReleaseObjects();
        HENHMETAFILE metafile = CloseEnhMetaFileWithFILE(m_dc);
        m_dc = 0;
        if (!metafile)
            m_bWriteOk = false;
        else
            DeleteEnhMetaFile(metafile);
        if (m_pFile) {
            // Writes are buffered, so a full disk may show only at the flush or at the close; both
            // count as a failed metafile.
            if (std::fflush(m_pFile) != 0 || std::ferror(m_pFile))
                m_bWriteOk = false;
            if (std::fclose(m_pFile) != 0)
                m_bWriteOk = false;
            m_pFile = nullptr;
        }
        return m_bWriteOk;
    }
    bool IsOpen() const { return m_dc != 0; }

    // Refusing here makes QPainter::begin fail when the metafile could not be opened, so no
    // drawing call reaches a null context.
    bool begin(QPaintDevice*) override { return m_dc != 0; }
    // The end of a painter leaves the metafile open; Close is what completes it.
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Qt reports only what changed since the last call, so each value is copied when its flag is
    // set and keeps its earlier value otherwise.
    void updateState(const QPaintEngineState& state) override
    {
        const QPaintEngine::DirtyFlags flags = state.state();
        if (flags & DirtyTransform)
            m_transform = state.transform();
        // A new transform also makes the pen stale, because the width of a non-cosmetic pen is
        // scaled by the transform when the GDI pen is created.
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
            // GDI's Rectangle can only draw upright boxes, so under rotation or shear the corners
            // go through drawPolygon, which maps them. QPolygonF repeats the first corner as a
            // fifth point; four are enough because Polygon closes the shape.
            if (!IsAxisAligned()) {
                drawPolygon(QPolygonF(rects[i]).data(), 4, ConvexMode);
                continue;
            }
            SelectPen();
            SelectBrush();
            // mapRect returns a normalised rectangle, so a mirroring scale still yields left
            // before right. QRect::right() is left + width - 1, hence the added one: a rectangle
            // at 10 with width 10 passes 10 and 20.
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
        // An upright box cannot describe a turned ellipse, so it becomes a path. The path stays in
        // logical coordinates because drawPolygon applies the transform at the end.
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
        // A polyline is neither closed nor filled, so the brush is left unselected and stays dirty
        // for the next filled shape.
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
            // QPolygonF::isClosed only compares the first and last point; the size test keeps a
            // degenerate run of two equal points from counting as an area.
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
        // The square root of the determinant is the mean scale of the two axes: a scale of 2 by 2
        // gives 2, and 1 by 4 also gives 2.
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        // Fonts set in points report a pixel size of -1, so their size is converted at 96 units an
        // inch: 12 points become 16 pixels.
        const int pixelHeight =
            font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * 96.0 / 72.0));
        const int height = (std::max)(1, int(std::lround(pixelHeight * scale)));
        // GDI counts text angles in tenths of a degree counter-clockwise, while a positive Qt
        // rotation turns clockwise on the page, hence the minus: rotate(90) gives -900.
        const int angle = int(std::lround(-std::atan2(m_transform.m12(), m_transform.m11()) * 1800.0 / M_PI));
        const std::u16string face = QtToUtf16(font.family()) + u'\0';
        // A negative height asks GDI for the character height without internal leading, which
        // corresponds to Qt's pixel size; a positive one would mean the cell height and give
        // smaller letters.
        HFONT hfont = CreateFontW(-height, 0, angle, angle, font.bold() ? FW_BOLD : FW_NORMAL, font.italic() ? 1 : 0,
                                  font.underline() ? 1 : 0, font.strikeOut() ? 1 : 0, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  reinterpret_cast<LPCWSTR>(face.c_str()));
        HGDIOBJ old = SelectObject(m_dc, hfont);
        SetTextColor(m_dc, ToColorref(m_pen.color()));
        const POINT at = Map(p);
        TextOutW(m_dc, at.x, at.y, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()));
        // The earlier font goes back first, because a font should not be deleted while the context
        // still has it selected.
        SelectObject(m_dc, old);
        DeleteObject(hfont);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override
    {
        drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
    }

    // libEMF writes no bitmap record: the picture's record is made here and its place in the
    // stream held by a pixel record that carries its number in its colour; PutImagesInPlace puts
    // the pictures there once libEMF has written the file.
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        // A fractional source rectangle grows outward to whole pixels and is then cut to the
        // picture, so the copy below has no pixels from outside it.
        const QRect source = sr.toAlignedRect().intersected(image.rect());
        if (source.isEmpty() || r.isEmpty())
            return;
        QImage picture = image.copy(source);
        // The picture's own pixels onto the page rectangle r, then the painter's transform.
        const QTransform full = QTransform::fromScale(r.width() / source.width(), r.height() / source.height()) *
                                QTransform::fromTranslate(r.x(), r.y()) * m_transform;
        // The product applies its left factor first: scale, move to r, then the painter's
        // transform. A 100 x 50 picture drawn into a 200 x 100 rectangle at (10, 20) without a
        // transform gets exactly that rectangle as its target.
        QRect target = full.mapRect(QRectF(QPointF(0, 0), QSizeF(source.size()))).toRect();
        // The transform types are ordered by complexity, so anything above TxScale rotates, shears
        // or projects. Mirroring is still of type TxScale and shows only in a negative factor.
        if (full.type() > QTransform::TxScale || full.m11() < 0 || full.m22() < 0) {
            // Turned or mirrored: the turned picture, at its size, in its bounding rectangle.
            picture = picture.convertToFormat(QImage::Format_ARGB32).transformed(full, Qt::FastTransformation);
            target = QRect(target.topLeft(), picture.size());
        }
        if (target.isEmpty()) // smaller than a device pixel: nothing shows
            return;
        std::vector<std::uint8_t> record = EmfStretchDIBitsRecord(picture, target);
        if (record.empty() || m_images.size() >= kImageMarkerLimit) {
            // A drawing call has no return value, so the refusal is remembered here and makes
            // Close, and with it Finish, report failure instead of saving a metafile without the
            // picture.
            m_bWriteOk = false;
            return;
        }
        m_images.push_back(std::move(record));
        // The marker has to be written right after the push, in the same call, so that the order
        // of markers in the stream matches the order of m_images. SetPixel is reserved for this:
        // any other use would be taken for a marker.
        SetPixel(m_dc, target.left(), target.top(), EmfMarkerColour(m_images.size() - 1));
    }

    // Puts the pictures where their markers stand in the file libEMF wrote, and widens the
    // header's bounds by them. False when the file is not as written (a marker missing, out of
    // order or a record that leaves the file).
    bool PutImagesInPlace(std::vector<std::uint8_t>& bytes) const
    {
        if (m_images.empty())
            return true;
        // Checks that the file starts with a metafile header, since the bounds and the total size
        // are patched at fixed offsets further down.
        if (bytes.size() < kEmfHeaderMinSize || EmfU32At(bytes, 0) != kEmrHeader ||
            EmfU32At(bytes, 40) != kEmfSignature)
            return false;
        std::vector<std::uint8_t> out;
        std::size_t next = 0;
        std::size_t at = 0;
        while (at < bytes.size()) {
            if (bytes.size() - at < 8)
                return false;
            const std::uint32_t type = EmfU32At(bytes, at);
            const std::uint32_t size = EmfU32At(bytes, at + 4);
            // A record must at least hold its own type and size, which also guarantees that the
            // walk advances, must be a multiple of four bytes, and must end within the file.
            if (size < 8 || size % 4 != 0 || size > bytes.size() - at)
                return false;
            // A pixel record is five 32-bit values: type, size, x, y and colour, so 20 bytes with
            // the colour at offset 16.
            if (type == kEmrSetPixelV && size == 20) {
                const std::uint32_t colour = EmfU32At(bytes, at + 16);
                if (next >= m_images.size() || colour != EmfMarkerColour(next))
                    return false;
                const std::vector<std::uint8_t>& image = m_images[next++];
                out.insert(out.end(), image.begin(), image.end());
            } else {
                out.insert(out.end(), bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + size));
            }
            at += size;
        }
        // Every picture must have found its marker, and the total must fit the header's 32-bit
        // size field.
        if (next != m_images.size() || out.size() > (std::numeric_limits<std::uint32_t>::max)())
            return false;
        // The bounds (inclusive, device units) take in every picture.
        auto bound = [&out](std::size_t field) { return std::int32_t(EmfU32At(out, field)); };
        std::int32_t left = bound(8), top = bound(12), right = bound(16), bottom = bound(20);
        for (const std::vector<std::uint8_t>& image : m_images) {
            left = (std::min)(left, std::int32_t(EmfU32At(image, 8)));
            top = (std::min)(top, std::int32_t(EmfU32At(image, 12)));
            right = (std::max)(right, std::int32_t(EmfU32At(image, 16)));
            bottom = (std::max)(bottom, std::int32_t(EmfU32At(image, 20)));
        }
        EmfPutU32(out, 8, std::uint32_t(left));
        EmfPutU32(out, 12, std::uint32_t(top));
        EmfPutU32(out, 16, std::uint32_t(right));
        EmfPutU32(out, 20, std::uint32_t(bottom));
        // The header's total file size has grown with the pictures. Its record count stays valid,
        // because each marker was replaced by exactly one record.
        EmfPutU32(out, 48, std::uint32_t(out.size()));
        bytes = std::move(out);
        return true;
    }

private:
    // Rounds to the nearest device unit after the transform, not before, so scaling works on the
    // exact position: 10.4 at scale 10 lands on 104, not 100.
    POINT Map(const QPointF& p) const
    {
        const QPointF d = m_transform.map(p);
        return POINT{LONG(std::lround(d.x())), LONG(std::lround(d.y()))};
    }
    // True for no transform, translation and scaling, mirroring included: in these cases a mapped
    // rectangle is still an upright rectangle.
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
            // A cosmetic pen keeps its width whatever the transform. Another one is scaled: width
            // 3 at scale 2 becomes 6.
            const int width =
                m_pen.isCosmetic() ? int(std::lround(m_pen.widthF())) : int(std::lround(m_pen.widthF() * scale));
            pen = CreatePen(style, (std::max)(width, 0), ToColorref(m_pen.color()));
        }
        // The new pen is selected before the previous one is deleted, so the context never refers
        // to a deleted object.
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
            // The null brush is a stock object that GDI owns, so it is not kept in m_brush_handle;
            // the zero there means there is nothing to delete.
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

    // Selecting stock objects first frees the engine's own pen and brush from the context, so that
    // they can be deleted. It needs an open context, so Close calls it before closing the
    // metafile.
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

    // A marker's colour holds the picture's number in 24 bits.
    static constexpr std::size_t kImageMarkerLimit = std::size_t(1) << 24;

    std::FILE* m_pFile = nullptr;
    // Nonzero exactly while the metafile is open; Close resets it, which also makes later calls of
    // Close harmless.
    HDC m_dc = 0;
    // The pictures' records, in drawing order.
    std::vector<std::vector<std::uint8_t>> m_images;
    // Once false it stays false, so an early failure still reaches the result of Close.
    bool m_bWriteOk = true;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    // Both flags start true so that the first shape selects a pen and brush even if Qt reported no
    // change before it.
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

// Without Finish the drawing is abandoned: the metafile is closed first, then its temporary file
// is removed.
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

// Works once: a second call returns false and leaves the error text alone. On every way out after
// that the temporary file is gone, and a nonnull error receives the reason for a failure.
bool CEmfPaintDevice::Finish(std::string* error)
{
    if (m_bFinished)
        return false;
    m_bFinished = true;
    // Read before Close, which resets the context; afterwards a file that never opened could not
    // be told from one that was closed.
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
    // The content is in memory now, so the temporary file can go before the outcome of the
    // remaining steps is known.
    std::remove(m_strTempPath.c_str());
    if (bytes && !m_pEngine->PutImagesInPlace(*bytes)) {
        if (error)
            *error = "the metafile could not be written";
        return false;
    }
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
    // Millimetres in whole-number arithmetic, with 25.4 mm an inch written as 254 / 10: a width of
    // 960 at 96 dpi gives 243840 / 960 = 254.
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
