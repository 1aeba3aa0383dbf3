#include "app/chart/CChartMain.h"
#include "app/chart/CTimingChartModel.h"
#include "app/chart/CTimingChartPlot.h"
#include "model/CNameMaps.h"

#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Runs ticks with the given values of coil K1 and switch PB1 (-1: not published that tick).
void RunTicks(CChartMain& chart, CNameMaps& maps, const std::vector<std::pair<int, int>>& values)
{
    for (const auto& [k1, pb1] : values) {
        if (k1 >= 0)
            maps.FindOrAdd(maps.GetCoilMap(), "K1", 0, nullptr)->m_nValue = k1;
        if (pb1 >= 0)
            maps.FindOrAdd(maps.GetSwitchMap(), "PB1", 0, nullptr)->m_nValue = pb1;
        chart.Sample(maps);
    }
}

std::vector<int> States(const CTimingChartModel::Trace& t, std::int64_t from, std::int64_t to)
{
    std::vector<int> out;
    for (std::int64_t k = from; k <= to; ++k)
        out.push_back(t.StateAt(k));
    return out;
}
} // namespace

TEST(TimingChart, TracesFollowTheNamedRecordsTickByTick)
{
    CChartMain chart;
    CNameMaps maps;
    chart.SetSimulation(1);
    maps.FindOrAdd(maps.GetCoilMap(), "K1", 0, nullptr);
    maps.FindOrAdd(maps.GetSwitchMap(), "PB1", 0, nullptr);
    RunTicks(chart, maps, {{0, 0}, {0, 1}});
    // The learner opens the chart: first map, then the third, in map order.
    chart.RemoveSelection();
    chart.MapDelete();
    for (const auto& [n, r] : maps.GetCoilMap())
        chart.AddNameTable(*r);
    for (const auto& [n, r] : maps.GetSwitchMap())
        chart.AddNameTable(*r);
    chart.AddNameTable(*maps.GetCoilMap().begin()->second); // a name twice is one trace
    RunTicks(chart, maps, {{1, 1}, {1, 0}, {0, 0}});
    // Records deleted (the run stops): the chart keeps what it sampled and samples no more.
    maps.ClearNameMaps();
    chart.SetSimulation(0);
    chart.Sample(maps);

    const auto& traces = chart.GetModel().GetTraces();
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0].m_strName, "K1");
    EXPECT_EQ(traces[1].m_strName, "PB1");
    EXPECT_EQ(chart.GetModel().GetTickCount(), 5);
    EXPECT_EQ(States(traces[0], 1, 5), (std::vector<int>{-1, 1, 1, 0, -1}));
    EXPECT_EQ(States(traces[1], 2, 4), (std::vector<int>{1, 0, 0}));

    // A new run starts the ticks and the samples afresh; a name missing keeps its last state.
    chart.SetSimulation(1);
    RunTicks(chart, maps, {{-1, 1}, {-1, -1}});
    EXPECT_EQ(States(chart.GetModel().GetTraces()[0], 0, 1), (std::vector<int>{0, 0}));
    EXPECT_EQ(States(chart.GetModel().GetTraces()[1], 0, 1), (std::vector<int>{1, 1}));
}

TEST(TimingChart, PictureShowsEachShownTraceAtItsLevels)
{
    EnsureQtApplication();
    CTimingChartModel model;
    CNameMaps maps;
    model.SetSimulation(1);
    CNameTable* k1 = maps.FindOrAdd(maps.GetCoilMap(), "K1", 0, nullptr);
    CNameTable* k2 = maps.FindOrAdd(maps.GetCoilMap(), "K2", 0, nullptr);
    model.AddNameTable(*k1);
    model.AddNameTable(*k2);
    // K1: off for 10 ticks, then on for 10; K2 on throughout.
    k2->m_nValue = 1;
    for (int i = 0; i < 20; ++i) {
        k1->m_nValue = i >= 10 ? 1 : 0;
        model.Sample(maps);
    }
    CTimingChartPlot plot(model);
    plot.resize(CTimingChartPlot::kNameWidth + 40 * CTimingChartPlot::kTickWidth,
                3 * CTimingChartPlot::kRowHeight + 40);
    auto picture = [&] {
        QImage image(plot.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        plot.Paint(painter, plot.rect());
        return image;
    };
    auto isTrace = [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 80; };
    const int midOff = plot.TickX(5) + CTimingChartPlot::kTickWidth / 2;
    const int midOn = plot.TickX(15) + CTimingChartPlot::kTickWidth / 2;
    QImage image = picture();
    // Row 0 is K1: low before tick 10, high after; row 1 is K2: high all along.
    EXPECT_TRUE(isTrace(image.pixel(midOff, CTimingChartPlot::LowY(0))));
    EXPECT_FALSE(isTrace(image.pixel(midOff, CTimingChartPlot::HighY(0))));
    EXPECT_TRUE(isTrace(image.pixel(midOn, CTimingChartPlot::HighY(0))));
    EXPECT_FALSE(isTrace(image.pixel(midOn, CTimingChartPlot::LowY(0))));
    EXPECT_TRUE(isTrace(image.pixel(midOff, CTimingChartPlot::HighY(1))));
    // The rising edge of K1 is a vertical line at tick 10.
    EXPECT_TRUE(isTrace(image.pixel(plot.TickX(10), (CTimingChartPlot::HighY(0) + CTimingChartPlot::LowY(0)) / 2)));
    // Past the last sample nothing is drawn.
    EXPECT_FALSE(isTrace(image.pixel(plot.TickX(25), CTimingChartPlot::LowY(0))));

    // Hiding K1 moves K2 into the first row.
    model.SetShown(0, false);
    image = picture();
    EXPECT_TRUE(isTrace(image.pixel(midOff, CTimingChartPlot::HighY(0))));
    EXPECT_FALSE(isTrace(image.pixel(midOff, CTimingChartPlot::HighY(1))));

    // The cursor reads the time and the states under it.
    model.SetShown(0, true);
    plot.SetCursorX(midOn);
    EXPECT_EQ(plot.CursorText(), QString("1.5 s\nK1: ON\nK2: ON"));
}

// Regression: while the chart followed a run, each new strip painted only its own part of a second's
// label, so the labels lost their first digit after a scroll, and the first label's part over the
// names' column stayed behind there as a stale "0". What the screen holds after any number of
// sampled ticks must be the picture the chart paints afresh.
TEST(TimingChart, ScrollingWhileFollowingARunLeavesThePictureAFreshPaintGives)
{
    EnsureQtApplication();
    CTimingChartModel model;
    CNameMaps maps;
    model.SetSimulation(1);
    CNameTable* k1 = maps.FindOrAdd(maps.GetCoilMap(), "K1", 0, nullptr);
    model.AddNameTable(*k1);
    CTimingChartPlot plot(model);
    plot.resize(CTimingChartPlot::kNameWidth + 45 * CTimingChartPlot::kTickWidth,
                2 * CTimingChartPlot::kRowHeight + CTimingChartPlot::kAxisHeight);
    plot.show();
    QCoreApplication::processEvents();
    // The whole chart painted afresh onto a picture of the screen's kind, so the text is drawn alike.
    auto fresh = [&] { return plot.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    auto differing = [&] {
        const QImage screen = plot.screen()->grabWindow(plot.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = fresh();
        if (screen.size() != expected.size())
            return -1;
        int n = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                n += screen.pixel(x, y) != expected.pixel(x, y);
        // For looking at a difference: ZARVO_CHART_DUMP names where both pictures go.
        if (const char* dump = std::getenv("ZARVO_CHART_DUMP"); dump && n > 0) {
            screen.save(QString::fromLocal8Bit(dump) + "-screen.png");
            expected.save(QString::fromLocal8Bit(dump) + "-fresh.png");
        }
        return n;
    };
    for (int i = 0; i < 180; ++i) {
        k1->m_nValue = (i / 7) % 2;
        model.Sample(maps);
        plot.OnSampled();
        QCoreApplication::processEvents();
        if (i == 30 || i == 75 || i == 121 || i == 179) {
            EXPECT_EQ(differing(), 0) << "after tick " << i;
        }
    }
    EXPECT_GT(plot.GetViewStart(), 0);
}

// The fault: at the window's default size the chart has room for ten rows above its time axis; an
// eleventh trace (a star-delta starter's wiring run names more) was drawn under the axis, and no
// scroll bar reached it. Every row can be brought above the axis, at any number of traces.
TEST(TimingChart, EveryRowCanBeBroughtAboveTheTimeAxis)
{
    EnsureQtApplication();
    for (const int traces : {1, 6, 10, 11, 16, 40}) {
        SCOPED_TRACE(traces);
        CChartMain chart;
        CNameMaps maps;
        ASSERT_TRUE(chart.Create(nullptr));
        chart.SetSimulation(1);
        for (int i = 0; i < traces; ++i) {
            CNameTable* coil = maps.FindOrAdd(maps.GetCoilMap(), "K" + std::to_string(100 + i), 0, nullptr);
            coil->m_nValue = 1; // every trace on: its line runs at the row's on level
            chart.AddNameTable(*coil);
        }
        chart.Show();
        QCoreApplication::processEvents();
        for (int i = 0; i < 20; ++i)
            chart.Sample(maps);
        QCoreApplication::processEvents();
        CTimingChartPlot& plot = *chart.GetPlot();
        const int axisTop = plot.height() - CTimingChartPlot::kAxisHeight;
        // The rows' scroll bar, when the window shows one.
        QScrollBar* rows = chart.GetWindow()->findChild<QScrollBar*>(QStringLiteral("TimingChartRows"));
        if (rows && !rows->isVisible())
            rows = nullptr;
        const int last = rows ? rows->maximum() : 0;
        std::vector<bool> seen(std::size_t(traces), false);
        for (int first = 0; first <= last; ++first) {
            if (rows)
                rows->setValue(first);
            QImage image(plot.size(), QImage::Format_RGB32);
            QPainter painter(&image);
            plot.Paint(painter, plot.rect());
            painter.end();
            const int x = plot.TickX(10) + CTimingChartPlot::kTickWidth / 2;
            for (int r = 0; r < traces; ++r) {
                const int high = CTimingChartPlot::HighY(r - first);
                const int low = CTimingChartPlot::LowY(r - first);
                if (high < 0 || low >= axisTop)
                    continue;
                const QRgb c = image.pixel(x, high);
                if (qBlue(c) > 150 && qRed(c) < 80)
                    seen[std::size_t(r)] = true;
            }
        }
        for (int r = 0; r < traces; ++r)
            EXPECT_TRUE(seen[std::size_t(r)]) << "row " << r << " never shows above the axis";
    }
}

// The fault: a touchpad or a fine-step wheel sends parts of a notch (an angle under 120 eighths of
// a degree), and each part alone was dropped, so the rows never scrolled. The parts add up: every
// whole notch turned moves the rows by one, and a turn the other way starts afresh.
TEST(TimingChart, RowsScrollWithATouchpadsSmallSteps)
{
    EnsureQtApplication();
    CTimingChartModel model;
    CNameMaps maps;
    model.SetSimulation(1);
    for (int i = 0; i < 20; ++i)
        model.AddNameTable(*maps.FindOrAdd(maps.GetCoilMap(), "K" + std::to_string(100 + i), 0, nullptr));
    model.Sample(maps);
    struct SCase {
        const char* what;
        int firstRow;            // before the turn
        std::vector<int> angles; // each event's vertical angle, eighths of a degree (down: negative)
        int expected;
    };
    const SCase cases[] = {
        {"a wheel's notch down", 0, {-120}, 1},
        {"eight touchpad steps of 15 down", 0, {-15, -15, -15, -15, -15, -15, -15, -15}, 1},
        {"seven steps of 15: not yet a notch", 0, {-15, -15, -15, -15, -15, -15, -15}, 0},
        {"six steps of 40 down: two notches", 0, {-40, -40, -40, -40, -40, -40}, 2},
        {"four steps of 30 up", 5, {30, 30, 30, 30}, 4},
        {"100 and 100 down, then 40 up: the part left over is dropped", 5, {-100, -100, 40}, 6},
        {"60 down, then 120 up in small steps", 5, {-60, 40, 40, 40}, 4},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CTimingChartPlot plot(model);
        // Room for three rows: the first row goes from 0 to 17.
        plot.resize(CTimingChartPlot::kNameWidth + 40 * CTimingChartPlot::kTickWidth,
                    3 * CTimingChartPlot::kRowHeight + CTimingChartPlot::kAxisHeight);
        ASSERT_EQ(plot.MaxFirstRow(), 17);
        plot.SetFirstRow(c.firstRow);
        for (const int angle : c.angles) {
            QWheelEvent wheel(QPointF(200, 40), QPointF(200, 40), QPoint(0, 0), QPoint(0, angle), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&plot, &wheel);
        }
        EXPECT_EQ(plot.GetFirstRow(), c.expected);
    }
}

// The fault: opened during a run, the chart drew its traces from the moment it was opened while
// its time axis started at the run's start, an empty stretch before them; and while it scrolled,
// the tooltip read one time ("3.3 s") and the box beside the cursor another ("2.6 s"). The axis
// starts with the first state the chart holds, and the box is the one readout, of the time under
// the cursor whatever has scrolled.
TEST(TimingChart, AChartOpenedDuringARunStartsItsAxisWithItsTracesAndReadsOneTime)
{
    EnsureQtApplication();
    CTimingChartModel model;
    CNameMaps maps;
    model.SetSimulation(1);
    CNameTable* k1 = maps.FindOrAdd(maps.GetCoilMap(), "K1", 0, nullptr);
    for (int i = 0; i < 30; ++i)
        model.Sample(maps); // 3 s of the run before the chart is opened
    model.AddNameTable(*k1);
    CTimingChartPlot plot(model);
    plot.resize(CTimingChartPlot::kNameWidth + 40 * CTimingChartPlot::kTickWidth,
                2 * CTimingChartPlot::kRowHeight + CTimingChartPlot::kAxisHeight);
    plot.OnTracesChanged();
    k1->m_nValue = 1;
    model.Sample(maps);
    plot.OnSampled();
    EXPECT_EQ(plot.GetViewStart(), 30);
    plot.SetViewStart(0);
    EXPECT_EQ(plot.GetViewStart(), 30) << "nothing to show before the chart's first state";
    QImage image(plot.size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        plot.Paint(painter, plot.rect());
    }
    const int x = CTimingChartPlot::kNameWidth + CTimingChartPlot::kTickWidth / 2;
    EXPECT_TRUE(qBlue(image.pixel(x, CTimingChartPlot::HighY(0))) > 150 &&
                qRed(image.pixel(x, CTimingChartPlot::HighY(0))) < 80)
        << "the trace starts at the axis's start";

    plot.SetCursorX(plot.TickX(35) + 1);
    EXPECT_TRUE(plot.CursorText().startsWith("3.5 s"));
    for (int i = 0; i < 60; ++i) {
        model.Sample(maps);
        plot.OnSampled();
    }
    const std::int64_t under = plot.GetViewStart() + 5; // the cursor stays 5 ticks into the view
    EXPECT_TRUE(plot.CursorText().startsWith(QString("%1 s").arg(double(under) / 10, 0, 'f', 1)))
        << plot.CursorText().toStdString();
    EXPECT_TRUE(plot.toolTip().isEmpty()) << "one readout";
}
