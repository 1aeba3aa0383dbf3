#include "app/chart/CTimingChartPlot.h"

#include "app/chart/CTimingChartModel.h"
#include "platform/draw/FontMap.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QPainter>

#include <algorithm>

namespace {
const QColor kTraceColour(0, 110, 200);
const QColor kGridColour(225, 225, 225);
const QColor kCursorColour(220, 40, 40);
} // namespace

CTimingChartPlot::CTimingChartPlot(const CTimingChartModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(MakeFont("굴림", 9));
    setMinimumSize(kNameWidth + 20 * kTickWidth, kRowHeight + kAxisHeight);
}

QSize CTimingChartPlot::sizeHint() const
{
    return {kNameWidth + 100 * kTickWidth, 6 * kRowHeight + kAxisHeight};
}

int CTimingChartPlot::VisibleTicks() const
{
    return std::max(1, (width() - kNameWidth) / kTickWidth);
}

int CTimingChartPlot::ShownRows() const
{
    int n = 0;
    for (const CTimingChartModel::Trace& t : m_model.GetTraces())
        n += t.m_bShown ? 1 : 0;
    return n;
}

int CTimingChartPlot::VisibleRows() const
{
    return std::max(1, (height() - kAxisHeight) / kRowHeight);
}

int CTimingChartPlot::MaxFirstRow() const
{
    return std::max(0, ShownRows() - VisibleRows());
}

void CTimingChartPlot::SetFirstRow(int nRow)
{
    nRow = std::clamp(nRow, 0, MaxFirstRow());
    if (nRow != m_nFirstRow) {
        m_nFirstRow = nRow;
        update();
    }
    emit RowsChanged();
}

void CTimingChartPlot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Taller, the rows below come up to fill it; the first row is kept where it still can be.
    SetFirstRow(m_nFirstRow);
}

void CTimingChartPlot::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0 || MaxFirstRow() == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    // A touchpad or a fine-step wheel sends small parts of a notch: they add up to whole rows, and a
    // turn the other way starts afresh.
    if ((delta > 0) != (m_nWheelAngle > 0))
        m_nWheelAngle = 0;
    const std::int64_t angle = std::int64_t(m_nWheelAngle) + delta;
    const std::int64_t steps = angle / kWheelNotch;
    m_nWheelAngle = int(angle - steps * kWheelNotch);
    if (steps != 0)
        SetFirstRow(int(std::clamp<std::int64_t>(m_nFirstRow - steps, 0, MaxFirstRow())));
    event->accept();
}

void CTimingChartPlot::SetViewStart(std::int64_t nTick)
{
    // The time axis begins where the chart has states: a chart opened during a run shows no empty
    // stretch before its traces.
    nTick = std::max<std::int64_t>({0, m_model.GetFirstTick(), nTick});
    if (nTick == m_nViewStart)
        return;
    m_nViewStart = nTick;
    update();
}

void CTimingChartPlot::OnSampled()
{
    const std::int64_t last = m_model.GetTickCount() - 1;
    if (last < 0)
        return;
    const std::int64_t overflow = last - (m_nViewStart + VisibleTicks() - 1);
    if (m_bFollow && overflow > 0) {
        m_nViewStart += overflow;
        const int dx = int(overflow) * kTickWidth;
        const QRect area(kNameWidth, 0, width() - kNameWidth, height());
        if (dx < area.width()) {
            // Only the strip that the scroll exposes is painted anew, with the cursor's old place.
            scroll(-dx, 0, area);
            // The new tick's rising or falling edge is drawn with a pen two pixels wide, half of it
            // left of the strip the scroll exposes.
            update(QRect(area.right() + 1 - dx - kEdgeMargin, 0, dx + kEdgeMargin, height()));
            if (m_nCursorX >= 0)
                update(CursorRect(m_nCursorX).adjusted(-dx, 0, 0, 0));
        } else {
            update(area);
        }
        return;
    }
    const int x = TickX(last);
    update(QRect(x - 1, 0, kTickWidth + 2, height()));
    // A second's label runs to the right of its line, past the tick's strip.
    update(QRect(x - 1, height() - kAxisHeight, kAxisLabelWidth + kTickWidth + 2, kAxisHeight));
    if (m_nCursorX >= 0)
        update(CursorRect(m_nCursorX));
}

void CTimingChartPlot::OnTracesChanged()
{
    SetViewStart(m_nViewStart);
    updateGeometry();
    update();
    SetFirstRow(m_nFirstRow);
}

void CTimingChartPlot::SetCursorX(int x)
{
    if (x == m_nCursorX)
        return;
    if (m_nCursorX >= 0)
        update(CursorRect(m_nCursorX));
    m_nCursorX = x < kNameWidth ? -1 : x;
    if (m_nCursorX >= 0)
        update(CursorRect(m_nCursorX));
    // The box beside the cursor is the one readout: a tooltip, taken at the last mouse move, went
    // on reading the time that had scrolled away.
}

QRect CTimingChartPlot::CursorRect(int x) const
{
    // The line and the read-out box beside it.
    return QRect(x - 2, 0, 180, height());
}

QString CTimingChartPlot::CursorText() const
{
    if (m_nCursorX < 0)
        return {};
    const std::int64_t tick = m_nViewStart + (m_nCursorX - kNameWidth) / kTickWidth;
    QString text = QStringLiteral("%1 s").arg(double(tick) * CTimingChartModel::kSecondsPerTick, 0, 'f', 1);
    for (const CTimingChartModel::Trace& t : m_model.GetTraces()) {
        if (!t.m_bShown)
            continue;
        const int state = t.StateAt(tick);
        text += QStringLiteral("\n%1: %2")
                    .arg(QString::fromStdString(t.m_strName), state < 0 ? QStringLiteral("-")
                                                              : state   ? QStringLiteral("ON")
                                                                        : QStringLiteral("OFF"));
    }
    return text;
}

void CTimingChartPlot::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    Paint(painter, event->rect());
}

void CTimingChartPlot::Paint(QPainter& painter, const QRect& clip) const
{
    painter.fillRect(clip, Qt::white);
    const int w = width();
    const int axisTop = height() - kAxisHeight;
    // From the tick before the strip (or before the left edge), so an edge at the strip's first tick
    // knows the level it comes from.
    const std::int64_t firstTick =
        std::max<std::int64_t>(0, m_nViewStart + std::max(-1, (clip.left() - kNameWidth) / kTickWidth - 1));
    const std::int64_t lastTick = m_nViewStart + (clip.right() - kNameWidth) / kTickWidth + 1;

    // Second lines and labels of the time axis.
    const std::int64_t ticksPerSecond = std::int64_t(1.0 / CTimingChartModel::kSecondsPerTick + 0.5);
    // Each label starts right of its line and never reaches into the names' column: a repaint of
    // any strip draws every label that crosses it, so a strip exposed by a scroll completes the
    // labels the scroll brought in, and nothing of a label is left over the names when the chart
    // scrolls on.
    const QRect labelArea(kNameWidth, axisTop, std::max(0, w - kNameWidth), kAxisHeight);
    const std::int64_t firstLabelled = std::max<std::int64_t>(0, firstTick - ticksPerSecond);
    for (std::int64_t t = firstLabelled - firstLabelled % ticksPerSecond; t <= lastTick; t += ticksPerSecond) {
        const int x = TickX(t);
        if (x + kLabelInset + kAxisLabelWidth < kNameWidth)
            continue;
        if (x >= kNameWidth) {
            painter.setPen(kGridColour);
            painter.drawLine(x, 0, x, axisTop);
            painter.setPen(Qt::black);
            painter.drawLine(x, axisTop, x, axisTop + 4);
        }
        painter.save();
        painter.setClipRect(labelArea, Qt::IntersectClip);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x + kLabelInset, axisTop + 4, kAxisLabelWidth, kAxisHeight - 4),
                         Qt::AlignLeft | Qt::AlignTop, QString::number(t / ticksPerSecond) + QStringLiteral("s"));
        painter.restore();
    }
    painter.setPen(Qt::black);
    painter.drawLine(kNameWidth, axisTop, w, axisTop);

    // The rows from the first row on, as many as reach above the axis; a row cut by the axis is
    // drawn only above it.
    painter.save();
    painter.setClipRect(QRect(0, 0, w, std::max(0, axisTop)), Qt::IntersectClip);
    int row = -m_nFirstRow;
    for (const CTimingChartModel::Trace& t : m_model.GetTraces()) {
        if (!t.m_bShown)
            continue;
        if (row < 0) {
            ++row;
            continue;
        }
        if (row * kRowHeight >= axisTop)
            break;
        const int hi = HighY(row), lo = LowY(row);
        if (clip.left() < kNameWidth) {
            painter.setPen(Qt::black);
            painter.drawText(QRect(4, row * kRowHeight, kNameWidth - 8, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                             QString::fromStdString(t.m_strName));
        }
        painter.setPen(QPen(kTraceColour, 2));
        int prevY = -1;
        for (std::int64_t k = std::max(firstTick, t.m_nFirstTick); k <= lastTick; ++k) {
            const int s = t.StateAt(k);
            if (s < 0)
                break;
            const int y = s ? hi : lo;
            const int x0 = TickX(k);
            if (x0 + kTickWidth < kNameWidth)
                continue;
            if (prevY >= 0 && prevY != y)
                painter.drawLine(x0, prevY, x0, y);
            painter.drawLine(std::max(x0, kNameWidth), y, x0 + kTickWidth, y);
            prevY = y;
        }
        painter.setPen(kGridColour);
        painter.drawLine(kNameWidth, (row + 1) * kRowHeight - 1, w, (row + 1) * kRowHeight - 1);
        ++row;
    }
    painter.restore();
    painter.setPen(Qt::gray);
    painter.drawLine(kNameWidth - 1, 0, kNameWidth - 1, axisTop);

    if (m_nCursorX >= 0) {
        painter.setPen(QPen(kCursorColour, 1, Qt::DashLine));
        painter.drawLine(m_nCursorX, 0, m_nCursorX, axisTop);
        const QString text = CursorText();
        const QRect box =
            painter.fontMetrics().boundingRect(QRect(0, 0, 170, 400), Qt::AlignLeft, text).adjusted(-3, -2, 3, 2);
        const QRect at = box.translated(m_nCursorX + 6 - box.left(), 2 - box.top());
        painter.fillRect(at, QColor(255, 255, 225));
        painter.setPen(Qt::black);
        painter.drawRect(at.adjusted(0, 0, -1, -1));
        painter.drawText(at.adjusted(3, 2, -3, -2), Qt::AlignLeft, text);
    }
}

void CTimingChartPlot::mouseMoveEvent(QMouseEvent* event)
{
    SetCursorX(event->position().toPoint().x());
}

void CTimingChartPlot::leaveEvent(QEvent*)
{
    SetCursorX(-1);
}
