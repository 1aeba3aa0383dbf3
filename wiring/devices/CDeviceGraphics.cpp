/*
 * Turns the symbols' integer coordinates into QPainter calls while keeping one current pen for the
 * symbol. The pen's colour and width are held here as well as in the painter, so ApplyPen can put
 * them back after something else has changed the painter's pen. Outline shapes clear the brush and
 * draw with that pen; fills and specially styled lines work between save and restore and leave it
 * untouched.
 */
#include "wiring/devices/CDeviceGraphics.h"

#include "model/DrawHelpers.h"
#include "platform/text/CodePage.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>

CDeviceGraphics::CDeviceGraphics(QPainter& painter, std::int32_t standard) : m_painter(painter), m_nStandard(standard)
{
    ApplyPen();
    m_painter.setBrush(Qt::NoBrush);
}

// Leaving the width out sets it back to 2.0, so passing GetPenArgb's value back restores the
// colour but not a special width.
void CDeviceGraphics::SetPenArgb(std::uint32_t argb, double width)
{
    m_nPen = argb;
    m_dWidth = width;
    ApplyPen();
}

void CDeviceGraphics::ApplyPen()
{
    // Flat caps and mitred joins keep the stroke ends where the coordinates say, as the symbols
    // were drawn.
    QPen pen(ArgbColor(m_nPen), m_dWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    m_painter.setPen(pen);
}

void CDeviceGraphics::Line(int x1, int y1, int x2, int y2)
{
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawLine(QPoint(x1, y1), QPoint(x2, y2));
}

void CDeviceGraphics::Lines(std::initializer_list<QPoint> points)
{
    m_painter.setBrush(Qt::NoBrush);
    // The polyline stays open: the last point is not joined to the first unless the caller repeats
    // it.
    m_painter.drawPolyline(QPolygon(QList<QPoint>(points.begin(), points.end())));
}

void CDeviceGraphics::Ellipse(int x, int y, int w, int h)
{
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(QRectF(x, y, w, h));
}

void CDeviceGraphics::FillEllipse(int x, int y, int w, int h, std::uint32_t argb)
{
    m_painter.save();
    // Without a pen the fill covers just w by h; an outline drawn afterwards with the 2.0 pen
    // reaches 1 unit further out on each side.
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(ArgbColor(argb));
    m_painter.drawEllipse(QRectF(x, y, w, h));
    m_painter.restore();
}

void CDeviceGraphics::Rect(int x, int y, int w, int h)
{
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRectF(x, y, w, h));
}

void CDeviceGraphics::FillRect(int x, int y, int w, int h, std::uint32_t argb)
{
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(ArgbColor(argb));
    m_painter.drawRect(QRectF(x, y, w, h));
    m_painter.restore();
}

void CDeviceGraphics::FillPolygon(std::initializer_list<QPoint> points, std::uint32_t argb)
{
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(ArgbColor(argb));
    m_painter.drawPolygon(QPolygon(QList<QPoint>(points.begin(), points.end())));
    m_painter.restore();
}

void CDeviceGraphics::Arc(int x, int y, int w, int h, double startDegrees, double sweepDegrees)
{
    // Qt counts angles counter-clockwise in sixteenths of a degree.
    m_painter.setBrush(Qt::NoBrush);
    // Both angles change sign because the symbols count clockwise. Start 180 and sweep 360 become
    // -2880 and -5760, a full ellipse begun at nine o'clock.
    m_painter.drawArc(QRectF(x, y, w, h), static_cast<int>(-startDegrees * 16), static_cast<int>(-sweepDegrees * 16));
}

void CDeviceGraphics::Bezier(QPoint p1, QPoint c1, QPoint c2, QPoint p2)
{
    QPainterPath path(p1);
    path.cubicTo(c1, c2, p2);
    // drawPath would fill even an open curve with whatever brush was set.
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(path);
}

void CDeviceGraphics::Text(int x, int y, int w, int h, const std::string& text, bool centred, float size, bool bold)
{
    DrawTextGdip(m_painter, float(x), float(y), float(w), float(h), text, centred, kBlack, size, bold);
    // Brings the symbol's pen back after the text, so the next stroke does not depend on what the
    // text drawing left in the painter.
    ApplyPen();
}

void CDeviceGraphics::DashedLine(int x1, int y1, int x2, int y2)
{
    // Dashes count in pen widths, so at width 2.0 this gives strokes of 4 units and gaps of 2.
    LineWith(kBlack, 2.0, {2.0, 1.0}, x1, y1, x2, y2);
}

void CDeviceGraphics::LineWith(std::uint32_t argb, double width, std::initializer_list<double> dashes, int x1, int y1,
                               int x2, int y2)
{
    QPen pen(ArgbColor(argb), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // An empty list leaves the pen solid. Otherwise the entries are dash and gap in turn, so their
    // number must be even.
    if (dashes.size() > 0)
        pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    m_painter.save();
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawLine(QPoint(x1, y1), QPoint(x2, y2));
    m_painter.restore();
}

int LabelWidth(const std::string& text)
{
    // "A1" gives 24, and so does a single Hangul syllable, which takes two bytes in CP949. An
    // empty text gives 0.
    return 12 * static_cast<int>(Cp949Length(text));
}
