#include "model/DrawHelpers.h"

#include "model/DrawServices.h"
#include "platform/draw/FontMap.h"
#include "platform/draw/GdiConvert.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QPaintEngine>
#include <QPainter>
#include <QStaticText>
#include <QString>
#include <QTextOption>
#include <QTransform>

namespace {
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
    // Only the world transform is replaced: a view's zoom lives in the painter's window and
    // viewport, as it lived in the page transform before.
    g.setWorldTransform(QTransform());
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
    g.fillRect(QRectF(x - 0.5, y - 0.5, w + 1, 1), colour);
    g.fillRect(QRectF(x - 0.5, y + h - 0.5, w + 1, 1), colour);
    g.fillRect(QRectF(x - 0.5, y + 0.5, 1, h - 1), colour);
    g.fillRect(QRectF(x + w - 0.5, y + 0.5, 1, h - 1), colour);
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
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.setPerformanceHint(QStaticText::AggressiveCaching);
        found = laidOut.emplace(text, std::move(prepared)).first;
    }
    g.drawStaticText(QPointF(x, y), found->second);
}
