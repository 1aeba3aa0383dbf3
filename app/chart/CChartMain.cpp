/*
 * Joins a checkable list of traces, a plot and two scroll bars to one trace model inside a tool
 * window. The model takes names and samples even before Create has built the widgets, so the
 * methods check for them first. Each tick goes into the model, then to the plot, then into the
 * time bar's range. A change to the set of traces rebuilds the list, which in turn refreshes the
 * plot.
 */
#include "app/chart/CChartMain.h"

#include "app/chart/CTimingChartPlot.h"
#include "model/CNameTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QWidget>

CChartMain::CChartMain() = default;

CChartMain::~CChartMain() = default;

bool CChartMain::Create(QWidget* pParent)
{
    if (m_pWindow)
        return false;
    m_pWindow = std::make_unique<QWidget>(pParent, Qt::Tool);
    m_pWindow->setWindowTitle(QStringLiteral("변위선도"));
    m_pWindow->resize(760, 360);

    auto* splitter = new QSplitter(m_pWindow.get());
    m_pList = new QListWidget(splitter);
    m_pList->setMaximumWidth(180);
    auto* right = new QWidget(splitter);
    m_pPlot = new CTimingChartPlot(m_model, right);
    m_pScroll = new QScrollBar(Qt::Horizontal, right);
    // The rows' bar shows while more rows are shown than fit above the time axis.
    m_pRows = new QScrollBar(Qt::Vertical, right);
    m_pRows->setObjectName(QStringLiteral("TimingChartRows"));
    m_pRows->hide();
    auto* rightLayout = new QGridLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(m_pPlot, 0, 0);
    rightLayout->addWidget(m_pRows, 0, 1);
    rightLayout->addWidget(m_pScroll, 1, 0);
    rightLayout->setRowStretch(0, 1);
    rightLayout->setColumnStretch(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({150, 600});
    auto* layout = new QHBoxLayout(m_pWindow.get());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter);

    // List rows stand in the model's trace order, so the row is the trace index. FillList raises
    // this signal too; the flag stops it from writing back into the model.
    QObject::connect(m_pList, &QListWidget::itemChanged, m_pWindow.get(), [this](QListWidgetItem* item) {
        if (m_bFilling)
            return;
        m_model.SetShown(std::size_t(m_pList->row(item)), item->checkState() == Qt::Checked);
        m_pPlot->OnTracesChanged();
    });
    QObject::connect(m_pRows, &QScrollBar::valueChanged, m_pWindow.get(),
                     [this](int value) { m_pPlot->SetFirstRow(value); });
    QObject::connect(m_pPlot, &CTimingChartPlot::RowsChanged, m_pWindow.get(), [this] { UpdateRowsBar(); });
    QObject::connect(m_pScroll, &QScrollBar::valueChanged, m_pWindow.get(), [this](int value) {
        // Back at the newest tick the view follows the run again.
        m_pPlot->SetFollow(value >= m_pScroll->maximum());
        m_pPlot->SetViewStart(value);
    });
    FillList();
    return true;
}

void CChartMain::Show()
{
    if (!m_pWindow)
        return;
    FillList();
    m_pWindow->show();
    m_pWindow->raise();
}

void CChartMain::Hide()
{
    if (m_pWindow)
        m_pWindow->hide();
}

void CChartMain::SetSimulation(int nOn)
{
    m_model.SetSimulation(nOn);
    // The model is reset first because SetViewStart clamps to its first tick: a start of 0 holds
    // once the old samples are gone.
    if (m_pPlot && nOn) {
        m_pPlot->SetFollow(true);
        m_pPlot->SetViewStart(0);
        m_pPlot->OnTracesChanged();
    }
}

void CChartMain::RemoveSelection()
{
    m_model.RemoveSelection();
    FillList();
}

void CChartMain::MapDelete()
{
    m_model.MapDelete();
    FillList();
}

void CChartMain::AddNameTable(const CNameTable& record)
{
    m_model.AddNameTable(record);
    FillList();
}

void CChartMain::Sample(const CNameMaps& maps, const std::vector<std::string>& operatedSwitches)
{
    m_model.Sample(maps, operatedSwitches);
    // While the window is hidden or not yet made, the tick is still recorded above and just the
    // drawing is skipped.
    if (!m_pPlot || !m_pWindow->isVisible())
        return;
    m_pPlot->OnSampled();
    const std::int64_t first = m_model.GetFirstTick();
    // With 250 ticks held from tick 0 and 100 visible, the last start is 150; with 40 ticks, -60
    // is raised to 0.
    const int maxStart = int(std::max<std::int64_t>(first, m_model.GetTickCount() - m_pPlot->VisibleTicks()));
    // Read before setRange raises the maximum, or a bar resting at the end would no longer count
    // as being there.
    const bool atEnd = m_pScroll->value() >= m_pScroll->maximum();
    // Without the block, moving the bar here would run its handler and change the plot's follow
    // state and view start.
    const QSignalBlocker block(m_pScroll);
    m_pScroll->setRange(int(first), maxStart);
    m_pScroll->setPageStep(m_pPlot->VisibleTicks());
    if (atEnd)
        m_pScroll->setValue(int(m_pPlot->GetViewStart()));
}

void CChartMain::UpdateRowsBar()
{
    if (!m_pRows || !m_pPlot)
        return;
    // SetFirstRow emits RowsChanged, which leads here; blocked, the bar does not call SetFirstRow
    // in return.
    const QSignalBlocker block(m_pRows);
    const int last = m_pPlot->MaxFirstRow();
    m_pRows->setRange(0, last);
    m_pRows->setPageStep(m_pPlot->VisibleRows());
    m_pRows->setValue(m_pPlot->GetFirstRow());
    m_pRows->setVisible(last > 0);
}

void CChartMain::FillList()
{
    if (!m_pList)
        return;
    m_bFilling = true;
    m_pList->clear();
    for (const CTimingChartModel::Trace& t : m_model.GetTraces()) {
        auto* item = new QListWidgetItem(QString::fromStdString(t.m_strName), m_pList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(t.m_bShown ? Qt::Checked : Qt::Unchecked);
    }
    m_bFilling = false;
    // This also makes the plot emit RowsChanged, which refits the rows' bar to the traces now
    // shown.
    m_pPlot->OnTracesChanged();
}
