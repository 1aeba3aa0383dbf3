#pragma once
// The timing chart of a simulation run: a window that lists the named states of the run, lets the
// learner pick which to show, and draws their on and off states per tick. The main frame makes the
// object with itself and the window on first use; it tells the chart when a run starts and stops,
// hands it the named records when the learner opens it, and lets it sample every tick.
//
// Ownership: the window is owned here (its Qt parent, the frame, only keeps it on top); the chart
// never keeps a record it is handed, only its name.
#include "app/chart/CTimingChartModel.h"

#include <QPointer>

#include <memory>

class CNameMaps;
class CNameTable;
class CTimingChartPlot;
class QListWidget;
class QScrollBar;
class QWidget;

class CChartMain {
public:
    CChartMain();
    ~CChartMain();
    CChartMain(const CChartMain&) = delete;
    CChartMain& operator=(const CChartMain&) = delete;

    // Makes the window with the parent; false when it exists already.
    bool Create(QWidget* pParent);
    bool IsCreated() const { return m_pWindow != nullptr; }
    void Show();
    void Hide();
    QWidget* GetWindow() const { return m_pWindow.get(); }
    CTimingChartPlot* GetPlot() const { return m_pPlot; }

    void SetSimulation(int nOn);
    void RemoveSelection();
    void MapDelete();
    void AddNameTable(const CNameTable& record);
    // One tick of the run: every trace takes its state from the maps, a switch also from the
    // operated switches of a wiring run (CTimingChartModel::Sample).
    void Sample(const CNameMaps& maps, const std::vector<std::string>& operatedSwitches = {});

    CTimingChartModel& GetModel() { return m_model; }

private:
    void FillList();
    // The rows' scroll bar follows the rows the plot shows and fits.
    void UpdateRowsBar();

    CTimingChartModel m_model;
    std::unique_ptr<QWidget> m_pWindow;
    QListWidget* m_pList = nullptr; // children of the window
    CTimingChartPlot* m_pPlot = nullptr;
    QScrollBar* m_pScroll = nullptr;
    QScrollBar* m_pRows = nullptr;
    bool m_bFilling = false;
};
