#include "model/DrawHelpers.h"

#include "model/DrawServices.h"
#include "platform/draw/FontMap.h"
#include "platform/draw/GdiConvert.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStaticText>
#include <QString>
#include <QTextOption>
#include <QTransform>

namespace {
// A line of text laid out as DrawTextTopLeft writes it.
QStaticText PrepareTopLeftText(const QString& text)
{
    QStaticText prepared(text);
    prepared.setTextFormat(Qt::PlainText);
    prepared.setPerformanceHint(QStaticText::AggressiveCaching);
    return prepared;
}

// The turn about (cx, cy): move by (-cx, -cy), rotate, move back.
QTransform TurnAbout(int angle, int cx, int cy)
{
    QTransform t;
    t.translate(cx, cy);
    t.rotate(angle);
    t.translate(-cx, -cy);
    return t;
}

// Whole units as the integer point transformation rounds them (halves away from minus infinity).
int RoundUnit(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

CPoint MapRounded(const QTransform& t, int x, int y)
{
    const QPointF p = t.map(QPointF(x, y));
    return {RoundUnit(p.x()), RoundUnit(p.y())};
}
} // namespace

CPoint RotatePointGdip(int x, int y, int angle, int cx, int cy)
{
    return MapRounded(TurnAbout(angle, cx, cy), x, y);
}

CRect RotateRectGdip(int left, int top, int right, int bottom, int angle, int cx, int cy)
{
    if (angle == 0)
        return {left, top, right, bottom};
    const QTransform t = TurnAbout(angle, cx, cy);
    return CRect(MapRounded(t, left, top), MapRounded(t, right, bottom));
}

void SetRotation(QPainter& g, int left, int top, int right, int bottom, int angle, int extraAngle)
{
    int a = angle + extraAngle;
    if (a >= 360)
        a -= 360;
    // Added to the transform in force: the wiring view draws its parts through a transform that
    // holds its zoom and scroll, and a symbol turned without it would land where the part would lie
    // at another zoom.
    g.translate(left, top);
    g.rotate(a);
    switch (a) {
    case 0: g.translate(-left, -top); break;
    case 90: g.translate(-left, -bottom); break;
    case 180: g.translate(-right, -bottom); break;
    case 270: g.translate(-right, -top); break;
    default: break; // turned about (left, top) and moved by (left, top), as the symbols expect
    }
}

void DrawTextGdip(QPainter& g, float x, float y, float width, float height, const std::string& text, bool centred,
                  std::uint32_t argb, float size, bool bold)
{
    g.save();
    g.setFont(MakeDrawFont("Arial", size, bold ? fontBold : fontRegular));
    g.setPen(QPen(ArgbColor(argb)));
    g.setBrush(Qt::NoBrush);
    const int flags = Qt::TextWordWrap | Qt::AlignTop | (centred ? Qt::AlignHCenter : Qt::AlignLeft);
    g.drawText(QRectF(x, y, width, height), flags, QString::fromStdString(text));
    g.restore();
}

void DrawTextGdipRect(QPainter& g, const QRectF& layout, const std::string& text, float size)
{
    DrawTextGdip(g, float(layout.x()), float(layout.y()), float(layout.width()), float(layout.height()), text, true,
                 0xFF000000u, size, true);
}

CPoint PolarPoint(int cx, int cy, int angle, int distance)
{
    const double theta = angle * 0.017453292519444445; // pi taken as 3.1415926535
    return {cx + static_cast<int>(std::trunc(distance * std::sin(theta))),
            cy - static_cast<int>(std::trunc(distance * std::cos(theta)))};
}

CRect ScaleRectToView(IWiringView& view, QPainter& dc, int left, int top, int right, int bottom)
{
    view.ApplyScrollOffset(dc);
    return view.ScaleRect(CRect(left, top, right, bottom));
}

void ResetViewWindowOrg(IWiringView& view, QPainter& dc)
{
    view.ResetWindowOrg(dc);
}

void NormalizeRectSize(int& x, int& y, int& width, int& height)
{
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
}

void NormalizeRectSize(float& x, float& y, float& width, float& height)
{
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
}

QColor ArgbColor(std::uint32_t argb)
{
    return ArgbToQColor(argb);
}

QColor OpaqueColor(COLORREF colour)
{
    return ArgbColor(ColorrefToArgb(colour));
}

QFont MakeDrawFont(const std::string& faceName, double pointSize, int style)
{
    return MakeFont(faceName, pointSize, (style & fontBold) != 0, (style & fontItalic) != 0,
                    (style & fontUnderline) != 0);
}

bool FillOneUnitFrame(QPainter& g, double x, double y, double w, double h, const QColor& colour)
{
    if (w < 1 || h < 1 || (g.renderHints() & QPainter::Antialiasing))
        return false;
    const QPaintEngine* engine = g.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QTransform t = g.combinedTransform();
    if (t.type() > QTransform::TxScale || std::abs(t.m11()) <= 1.0 || std::abs(t.m22()) <= 1.0)
        return false;
    // One brush object for every frame of a colour: the raster engine takes the brush it used last
    // as it stands, where a colour would be converted and set up again for every band.
    thread_local QBrush frameBrush;
    if (frameBrush.style() != Qt::SolidPattern || frameBrush.color() != colour)
        frameBrush = QBrush(colour);
    g.fillRect(QRectF(x - 0.5, y - 0.5, w + 1, 1), frameBrush);
    g.fillRect(QRectF(x - 0.5, y + h - 0.5, w + 1, 1), frameBrush);
    g.fillRect(QRectF(x - 0.5, y + 0.5, 1, h - 1), frameBrush);
    g.fillRect(QRectF(x + w - 0.5, y + 0.5, 1, h - 1), frameBrush);
    return true;
}

void DrawTextTopLeft(QPainter& g, double x, double y, const QString& text)
{
    const QPaintEngine* engine = g.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || text.contains(QLatin1Char('\n'))) {
        g.drawText(QRectF(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        return;
    }
    // Kept per size, which tells apart the fonts a drawing writes in; a text laid out in another
    // font than the painter's is laid out again by QStaticText itself, so the key need not name the
    // face. Bounded: a drawing with more different texts than this lays some of them out again.
    constexpr std::size_t kMaxTexts = 50000;
    thread_local std::vector<std::pair<double, std::unordered_map<QString, QStaticText>>> bySize;
    const double size = g.font().pointSizeF();
    auto sized = std::find_if(bySize.begin(), bySize.end(), [size](const auto& s) { return s.first == size; });
    if (sized == bySize.end()) {
        bySize.emplace_back(size, std::unordered_map<QString, QStaticText>());
        sized = bySize.end() - 1;
    }
    std::unordered_map<QString, QStaticText>& laidOut = sized->second;
    auto found = laidOut.find(text);
    if (found == laidOut.end()) {
        if (laidOut.size() >= kMaxTexts)
            laidOut.clear();
        found = laidOut.emplace(text, PrepareTopLeftText(text)).first;
    }
    g.drawStaticText(QPointF(x, y), found->second);
}

void DrawKeptTextTopLeft(QPainter& g, double x, double y, const std::string& text, CKeptText& kept)
{
    const QPaintEngine* engine = g.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || text.find('\n') != std::string::npos) {
        DrawTextTopLeft(g, x, y, QString::fromStdString(text));
        return;
    }
    const double size = g.font().pointSizeF();
    if (kept.m_dPoints != size || kept.m_strSource != text) {
        kept.m_laidOut = PrepareTopLeftText(QString::fromStdString(text));
        kept.m_strSource = text;
        kept.m_dPoints = size;
    }
    g.drawStaticText(QPointF(x, y), kept.m_laidOut);
}

void DrawDotLattice(QPainter& g, int x0, int x1, int stepX, int y0, int y1, int stepY, const QColor& colour)
{
    if (stepX <= 0 || stepY <= 0 || x0 >= x1 || y0 >= y1)
        return;
    QPen dot(colour, 0);
    dot.setCosmetic(true);
    g.setPen(dot);
    const QPaintEngine* engine = g.paintEngine();
    const QTransform t = g.combinedTransform();
    const bool strips = engine && engine->type() == QPaintEngine::Raster && t.type() <= QTransform::TxScale &&
                        colour.alpha() == 255 && g.compositionMode() == QPainter::CompositionMode_SourceOver &&
                        g.opacity() == 1.0;
    // The raster engine maps each point through its transform and rounds it; with axes upright a
    // column depends on x alone and a row on y alone. 64-bit steps: a step near the int limit must
    // not wrap round to a small coordinate.
    thread_local std::vector<int> columns;
    thread_local std::vector<int> rows;
    columns.clear();
    rows.clear();
    for (std::int64_t x = x0; x < x1; x += stepX)
        columns.push_back(qRound(t.map(QPointF(QPoint(int(x), y0))).x()));
    for (std::int64_t y = y0; y < y1; y += stepY)
        rows.push_back(qRound(t.map(QPointF(QPoint(x0, int(y)))).y()));
    const auto [low, high] = std::minmax_element(columns.begin(), columns.end());
    const int left = *low;
    const std::int64_t width = std::int64_t(*high) - left + 1;
    // Wider than any screen the strip would mostly lie outside the painted area: points then.
    if (!strips || width > (1 << 16)) {
        thread_local std::vector<QPoint> dots;
        dots.clear();
        for (std::int64_t y = y0; y < y1; y += stepY)
            for (std::int64_t x = x0; x < x1; x += stepX)
                dots.emplace_back(int(x), int(y));
        g.drawPoints(dots.data(), static_cast<int>(dots.size()));
        return;
    }
    // The strip of the last call is kept: a repaint after scrolling by whole steps finds the same.
    thread_local QImage strip;
    thread_local std::vector<int> stripColumns;
    thread_local QRgb stripColour = 0;
    const QRgb pixel = colour.rgba(); // opaque: premultiplied alike
    bool same = strip.width() == width && stripColour == pixel && stripColumns.size() == columns.size();
    for (std::size_t i = 0; same && i < columns.size(); ++i)
        same = stripColumns[i] == columns[i] - left;
    if (!same) {
        strip = QImage(int(width), 1, QImage::Format_ARGB32_Premultiplied);
        strip.fill(Qt::transparent);
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(0));
        stripColumns.clear();
        for (int column : columns) {
            line[column - left] = pixel;
            stripColumns.push_back(column - left);
        }
        stripColour = pixel;
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    g.save();
    g.setWorldTransform(QTransform());
    g.setViewTransformEnabled(false);
    for (int row : rows)
        g.drawImage(QPoint(left, row), strip);
    g.restore();
}

int SnapToStep(int v, int step)
{
    return step > 0 ? step * ((v + step / 2) / step) : v;
}
