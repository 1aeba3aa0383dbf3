#pragma once
// What the timing chart shows: one trace per named state of the running simulation (the coils,
// loads and switches that publish their state under a name), each with its on and off state per
// simulation tick. The chart keeps names, not the records behind them, because the records are
// deleted when a run stops; every tick it looks the names up again in the application's maps.
#include <cstdint>
#include <string>
#include <vector>

class CNameMaps;
class CNameTable;

class CTimingChartModel {
public:
    // One tick of the simulation clock, in seconds.
    static constexpr double kSecondsPerTick = 0.1;

    struct Trace {
        std::string m_strName;
        std::int32_t m_nKind = 0;
        bool m_bShown = true;
        // States of the ticks from m_nFirstTick on: 1 on, 0 off.
        std::int64_t m_nFirstTick = 0;
        std::vector<std::uint8_t> m_states;

        // The state at a tick; -1 before the trace began or after its last sample.
        int StateAt(std::int64_t nTick) const;
    };

    // 1 when a run starts: the samples of an earlier run are dropped and ticks count from 0.
    // 0 when it stops: sampling ends, the traces stay to be read.
    void SetSimulation(int nOn);
    bool IsSimulating() const { return m_bSimulating; }
    // Every trace is shown again.
    void RemoveSelection();
    // Forgets every trace.
    void MapDelete();
    // Adds a trace for the record's name after those added before (the caller hands the maps over
    // in their order); a name already there is kept as it is.
    void AddNameTable(const CNameTable& record);

    // Shows or hides one trace; false when the index is out of range.
    bool SetShown(std::size_t nIndex, bool bShown);

    // Records one tick: each trace takes the value under its name in the first map, else in the
    // third, as on (nonzero) or off; a name no longer published keeps its last state. A switch
    // among the operated ones (named by the running wiring drawing, whose switches the engine does
    // not publish) is on, also where a load of the same part publishes under its name. Nothing while no run is under
    // way.
    void Sample(const CNameMaps& maps, const std::vector<std::string>& operatedSwitches = {});

    const std::vector<Trace>& GetTraces() const { return m_traces; }
    // Ticks sampled since the run started.
    std::int64_t GetTickCount() const { return m_nTicks; }
    // The first tick the chart holds a state of: the earliest start of its traces (a chart opened
    // during a run starts then), the tick count when it has none.
    std::int64_t GetFirstTick() const;

private:
    std::vector<Trace> m_traces;
    std::int64_t m_nTicks = 0;
    bool m_bSimulating = false;
};
