#pragma once
// The drawing of the timing chart: one row per shown trace with its name at the left and its on
// and off states drawn as a classic timing diagram, a time axis in seconds at the bottom, and a
// cursor that reads the time and the states under the mouse. During a run the view follows the
// newest tick; a new tick repaints only the strip it adds. When more rows are shown than fit above
// the axis, the rows scroll (from a given first row), so that every row can be brought into view.
#include <QWidget>

#include <cstdint>

class CTimingChartModel;

class CTimingChartPlot : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNameWidth = 110;
    static constexpr int kRowHeight = 30;
    static constexpr int kAxisHeight = 24;
    static constexpr int kTickWidth = 6;       // pixels per tick: 60 per second
    static constexpr int kHighInset = 6;       // the on level, below the top of a row
    static constexpr int kLowInset = 6;        // the off level, above the bottom of a row
    static constexpr int kLabelInset = 3;      // a second's label starts this far right of its line
    static constexpr int kAxisLabelWidth = 48; // room for the widest label ("99999s")
    static constexpr int kEdgeMargin = 3;      // pixels left of a new tick's strip that its edge touches
    static constexpr int kWheelNotch = 120;    // a wheel's notch in eighths of a degree: one row

    explicit CTimingChartPlot(const CTimingChartModel& model, QWidget* parent = nullptr);

    // First tick at the left edge of the trace area.
    std::int64_t GetViewStart() const { return m_nViewStart; }
    void SetViewStart(std::int64_t nTick);
    // Whether the view keeps the newest tick in sight.
    void SetFollow(bool bFollow) { m_bFollow = bFollow; }
    // How many ticks fit in the trace area.
    int VisibleTicks() const;
    // The rows: how many traces are shown, how many rows fit whole above the axis, and the shown
    // trace drawn in the top row (at most the last that still fills the rows below it).
    int ShownRows() const;
    int VisibleRows() const;
    int GetFirstRow() const { return m_nFirstRow; }
    int MaxFirstRow() const;
    void SetFirstRow(int nRow);

    // A tick was sampled: repaints its strip, scrolling when the view follows.
    void OnSampled();
    // The traces or their selection changed.
    void OnTracesChanged();

    // The cursor at a widget x (-1: none), and what it reads.
    void SetCursorX(int x);
    QString CursorText() const;

    // Paints the whole chart at the widget's size; used by paintEvent and by tests.
    void Paint(QPainter& painter, const QRect& clip) const;
    // The vertical extent of the shown trace at a row (0 = first shown trace).
    static int HighY(int nRow) { return nRow * kRowHeight + kHighInset; }
    static int LowY(int nRow) { return (nRow + 1) * kRowHeight - kLowInset; }
    int TickX(std::int64_t nTick) const { return kNameWidth + int(nTick - m_nViewStart) * kTickWidth; }

    QSize sizeHint() const override;

signals:
    // The rows shown, the rows that fit or the first row changed: a rows' scroll bar follows.
    void RowsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect CursorRect(int x) const;

    const CTimingChartModel& m_model;
    std::int64_t m_nViewStart = 0;
    int m_nFirstRow = 0;
    bool m_bFollow = true;
    int m_nCursorX = -1;
    int m_nWheelAngle = 0; // eighths of a degree turned toward the next row, not yet a whole notch
};
